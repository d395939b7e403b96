#include "fusion/result/fusion_result.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/file_loader.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/core/random.h"
#include "engine/input/pointer.h"
#include "engine/render/renderer.h"
#include "fusion/result/evo_fusion_gear_result_ui_controller.h"
#include "fusion/result/evo_fusion_result_ui_controller.h"
#include "fusion/result/exp_fusion_result.h"
#include "fusion/result/exp_gear_fusion_result.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fx/game/effect_mgr.h"
#include "fx/game/key_event_inspector.h"
#include "fx/game/particle_components.h"
#include "fx/runtime/zob_fx.h"
#include "rules/battle_plugin_mgr.h"
#include "ui/factory/scene_object_mgr.h"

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
    default: return {};
  }
}

// A clip of the machine or its rig, played from its start.
void playFromStart(const Ref<Animation>& animation, std::string_view clip) {
  if (!animation) return;
  animation->stop();
  animation->replay(clip);
}

bool plays(const Ref<Animation>& animation) { return animation && animation->isPlaying(); }

// The rig's clips play on the camera below its root.
Ref<Animation> animationBelow(const Ref<SceneObject>& rig) {
  if (!rig) return nullptr;
  const auto found = rig->getComponentsInChildren<Animation>(Search::All);
  return found.empty() ? nullptr : found.front();
}

FusionResultType storedType() {
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  return pool ? pool->fusionResultType : FusionResultType{};
}

}  // namespace

void FusionResultUIController::bindCardVoices() {
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance();
  if (!archives || !sound || !m_voice_archives.empty()) return;
  m_voice_archives = archives->getCpkFileNameList(CPK_FILE_TYPE::CARD_VOICE);
  sound->bindCpks(m_voice_archives);
}

void FusionResultUIController::createMachineObjects() {
  const auto create = [this](std::string_view path, std::string_view name, auto on_arrival) {
    SceneObjectMgr::create3DAsync(name, fmt::format("{}{}", path, name),
                                  Placement(Ref<SceneObject>()), bind(this, on_arrival), this);
  };
  create(SummonMachine::GACHA_BG_TEMPLATE_PATH, SummonMachine::GACHA_BG_TEMPLATE_NAMES.front(),
         [](Ref<SceneObject>) {});
  create(SummonMachine::GACHA_UNIT_TEMPLATE_PATH, SummonMachine::GACHA_UNIT_TEMPLATE_NAMES.front(),
         [this](Ref<SceneObject> unit) {
           m_is_unit_arrived = true;
           gachaSphereObject = unit;
           if (const Ref<Animation> animation = machineAnimation()) animation->stop();
         });
  create(SummonMachine::GACHA_UNIT_TEMPLATE_PATH, SummonMachine::GACHA_UNIT_CAMERA_NAME,
         [this](Ref<SceneObject> rig) {
           gachaCameraObject = rig;
           if (const Ref<Animation> animation = cameraAnimation()) animation->stop();
         });
}

void FusionResultUIController::dressMachineObjects(std::string_view material_name) {
  const auto arrived = bind(this, [this](const std::string&, const Ptr<Asset>& asset) {
    const Ptr<Material> material = asset.as<Material>();
    if (!material || !gachaSphereObject) return;
    for (const auto& renderer : gachaSphereObject->getComponentsInChildren<Renderer>(Search::All)) {
      renderer->set_sharedMaterials(std::vector<Ptr<Material>>(
          std::max<size_t>(1, renderer->sharedMaterials().size()), material));
    }
  });
  fileLoader().loadAsync(
      std::string(SummonMachine::GACHA_UNIT_MATERIAL_PATH) + std::string(material_name), arrived,
      {}, 0, false);
}

Ref<Animation> FusionResultUIController::machineAnimation() const {
  return gachaSphereObject ? gachaSphereObject->getComponent<Animation>() : nullptr;
}

Ref<Animation> FusionResultUIController::cameraAnimation() const {
  return animationBelow(gachaCameraObject);
}

Ref<SceneObject> FusionResultUIController::createReleasingEffect(std::string_view name) {
  const Ref<SceneObject> effect = EffectMgr::Instance()->create3D(name, Ref<SceneObject>());
  KeyEventInspector::autoReleaseAll(effect);
  return effect;
}

void FusionResultUIController::destroyEffect(Ref<SceneObject>& effect) {
  if (effect) destroy(std::exchange(effect, nullptr));
}

Ref<SceneObject> FusionResultUIController::createPassingEffect(std::string_view name,
                                                               Global::LAYER layer) {
  const Ref<SceneObject> effect = EffectMgr::Instance()->create2D(name, Global::ANCHOR::C, layer);
  if (effect) effect->getOrAddComponent<ParticleStopToDestroy>();
  return effect;
}

void FusionResultUIController::flyMaterials(int32_t count) {
  constexpr float kMostMaterialDelay = 0.4f;
  for (int32_t i = 0; i < count; ++i) {
    const Ref<SceneObject> effect =
        createPassingEffect("ef_Cmn_CompositeCard01", Global::LAYER::N_FX);
    if (!effect) continue;
    if (const auto player = effect->getComponentInChildren<zorbe::zobFX>(Search::All)) {
      player->Wait = Random::range(0.f, kMostMaterialDelay);
    }
  }
}

void FusionResultUIController::playMachine(SummonMachine::CLIP clip) {
  const auto at = static_cast<size_t>(toInt(clip));
  playFromStart(machineAnimation(), SummonMachine::GACHA_UNIT_ANIM_NAMES.at(at));
  playFromStart(cameraAnimation(), SummonMachine::GACHA_UNIT_CAMERA_ANIM_NAMES.at(at));
}

void FusionResultUIController::stopMachine() {
  for (const Ref<Animation>& animation : {machineAnimation(), cameraAnimation()}) {
    if (animation) animation->stop();
  }
}

bool FusionResultUIController::isMachinePlaying() const {
  return plays(machineAnimation()) || plays(cameraAnimation());
}

Routine FusionResultUIController::machineEnded() {
  co_await until([this] { return !isMachinePlaying(); });
}

void FusionResultUIController::onDestroyed() {
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    for (const std::string& archive : std::exchange(m_voice_archives, {})) {
      sound->unbindCpk(archive);
    }
  }
  OZMComponent::onDestroyed();
}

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
  bool is_known = false;
  eachController([&](FusionResultType kind, const auto& controller) {
    if (kind != type) return;
    is_known = true;
    currentController = controller;
  });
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
  if (currentController) return currentController->OnClick();
  leave();
}

void FusionResult::notifyBack() {
  if (currentController) return currentController->notifyBack();
  leave();
}

void FusionResult::leave() {
  if (std::exchange(m_is_leaving, true)) return;
  sceneMgr().pop(true);
}

void FusionResult::onDestroyed() {
  if (Pointer::fallThrough() == object()) Pointer::set_fallThrough({});
  battle::BattlePluginMgr::releaseForScreen(is_battleplugin_init);
  SceneBaseBehaviour::onDestroyed();
}

}  // namespace fusion
