/*
 * Picks one of six result controllers by the type stored in the fusion data pool, initialises it
 * and destroys the rest. Touches and the back key are then forwarded to that controller. The type
 * is read from the pool separately for the added scene and for the controller, so the two agree
 * only while the pool keeps its value. With no current controller, input pops the scene instead.
 * Creation takes the pointer fall-through and may start the battle bridge; destruction gives back
 * what this scene still holds.
 */
#include "fusion/result/fusion_result.h"

#include "app/scene/simple_scene_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/input/pointer.h"
#include "fusion/result/evo_fusion_gear_result_ui_controller.h"
#include "fusion/result/evo_fusion_result_ui_controller.h"
#include "fusion/result/exp_fusion_result.h"
#include "fusion/result/exp_gear_fusion_result.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "rules/battle_plugin_mgr.h"

REGISTER_COMPONENT(fusion::FusionResultUIController);
REGISTER_COMPONENT(fusion::FusionResult);

namespace fusion {
namespace {

// The scene that each kind of result shows its info view in, if any.
std::string_view addSceneOf(FusionResultType type) {
  switch (type) {
    case FusionResultType::Exp:
    case FusionResultType::Evolution: return ui::cardinfo::CardInfoWindow::kScene;
    case FusionResultType::SphereEvolution: return ui::sphrinfo::SphrInfoScene::kScene;
    case FusionResultType::BuddyEvolution: return ui::buddyinfo::BuddyInfoScene::kScene;
    // The empty view covers `SphereExp`, `BuddyExp` and unknown values; `registAddScenes` then
    // adds nothing.
    default: return {};
  }
}

FusionResultType storedType() {
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  return pool ? pool->fusionResultType : FusionResultType{};
}

}  // namespace

// The fields differ in type, so the visitor must be generic. They are passed by reference, which
// lets a visitor taking `auto&` clear the field itself.
template <class Visit>
void FusionResult::eachController(Visit visit) {
  visit(FusionResultType::Exp, expUIController);
  visit(FusionResultType::Evolution, evoUIController);
  visit(FusionResultType::SphereExp, expSphereUIController);
  visit(FusionResultType::SphereEvolution, evoSphereUIController);
  visit(FusionResultType::BuddyExp, expBuddyUIController);
  visit(FusionResultType::BuddyEvolution, evoBuddyUIController);
}

void FusionResult::onCreate() {
  Pointer::set_fallThrough(object());
  SceneBaseBehaviour::onCreate();
  // The result windows fill their skill texts through the rules; a bridge that another screen
  // started stays its.
  is_battleplugin_init = battle::BattlePluginMgr::startForScreen();
  const FusionResultType type = storedType();
  // Kept apart from `currentController`, because a known kind can still have an unbound field: the
  // bindings are optional.
  bool is_known = false;
  eachController([&](FusionResultType kind, const auto& controller) {
    if (kind != type) return;
    is_known = true;
    currentController = controller;
  });
  // An unknown kind leaves all the controllers in place and none current, so the next touch leaves
  // the scene.
  if (!is_known) return;
  if (currentController && !currentController->Initialize()) currentController = nullptr;
  eachController([&](FusionResultType kind, auto& controller) {
    if (kind == type) return;
    if (controller) destroy(Ref<Component>(controller));
    controller = nullptr;
  });
}

void FusionResult::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  const std::string_view scene = addSceneOf(storedType());
  if (!scene.empty()) m_addscene_list.emplace_back(scene, true);
}

// Without a presentation to play, a touch or the back key leaves at once, so that the player is
// never held on an empty screen.
void FusionResult::OnClick() {
  if (currentController) {
    // Sent by name, since the base controller type declares no `OnClick`.
    currentController->object()->sendMessage("OnClick");
    return;
  }
  leave();
}

void FusionResult::notifyBack() {
  if (currentController) return currentController->notifyBack();
  leave();
}

void FusionResult::leave() {
  // The first call finds false and pops; a second touch before the scene is gone finds true and
  // pops nothing more.
  if (std::exchange(m_is_leaving, true)) return;
  sceneMgr().pop(true);
}

void FusionResult::onDestroyed() {
  // Cleared only while it is still this object, so that another object set since then keeps its
  // place.
  if (Pointer::fallThrough() == object()) Pointer::set_fallThrough({});
  battle::BattlePluginMgr::releaseForScreen(is_battleplugin_init);
  SceneBaseBehaviour::onDestroyed();
}

}  // namespace fusion
