#include "fusion/result/fusion_result.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/core/random.h"
#include "engine/input/pointer.h"
#include "engine/io/resources.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fx/game/effect_mgr.h"
#include "fx/game/key_event_inspector.h"
#include "fx/game/particle_components.h"
#include "fx/runtime/zob_fx.h"

REGISTER_COMPONENT(fusion::FusionResultUIController);
REGISTER_COMPONENT(fusion::FusionResult);

namespace fusion {
namespace {

// The scene that each kind of result shows its info view in, if any.
std::string_view addSceneOf(FusionResultType type) {
  switch (type) {
    case FusionResultType::Exp:
    case FusionResultType::Evolution: return ui::cardinfo::CardInfoWindow::kScene;
    case FusionResultType::SphereEvolution: return "SphereInfo";
    case FusionResultType::BuddyEvolution: return "BuddyInfo";
    default: return {};
  }
}

FusionResultType storedType() {
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  return pool ? pool->fusionResultType : FusionResultType::None_;
}

}  // namespace

void FusionResultUIController::bindCardVoices() {
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance();
  if (!archives || !sound || !m_voice_archives.empty()) return;
  m_voice_archives = archives->getCpkFileNameList(CPK_FILE_TYPE::CARD_VOICE);
  sound->bindCpks(m_voice_archives);
}

Routine FusionResultUIController::loadMachine(std::string material) {
  if (!machine) co_return;
  const Pending<> loaded =
      machine->load(material.empty() ? std::vector<std::string>{} : std::vector{material});
  co_await loaded;
  machine->show(SummonMachine::UNIT::Standard, SummonMachine::BG::Standard, material);
  machine->stop();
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
  if (machine) machine->play(clip);
}

Routine FusionResultUIController::machineEnded() {
  constexpr float kWithoutMachine = 1.0f;
  if (!machine) {
    co_await waitSeconds(kWithoutMachine);
    co_return;
  }
  co_await machine->ended();
}

void FusionResultUIController::onDestroyed() {
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    for (const std::string& archive : std::exchange(m_voice_archives, {})) {
      sound->unbindCpk(archive);
    }
  }
  OZMComponent::onDestroyed();
}

void FusionResult::onCreate() {
  Pointer::set_fallThrough(object());
  SceneBaseBehaviour::onCreate();
  const std::array<std::pair<FusionResultType, Ref<FusionResultUIController>*>, 6> kinds{{
      {FusionResultType::Exp, &expUIController},
      {FusionResultType::Evolution, &evoUIController},
      {FusionResultType::SphereExp, &expSphereUIController},
      {FusionResultType::SphereEvolution, &evoSphereUIController},
      {FusionResultType::BuddyExp, &expBuddyUIController},
      {FusionResultType::BuddyEvolution, &evoBuddyUIController},
  }};
  const FusionResultType type = storedType();
  const auto kept = std::ranges::find(kinds, type, [](const auto& kind) { return kind.first; });
  if (kept == kinds.end()) return;
  m_current_controller = *kept->second;
  if (m_current_controller && !m_current_controller->Initialize()) m_current_controller = nullptr;
  for (const auto& [kind, controller] : kinds) {
    if (kind == type) continue;
    if (*controller) destroy(Ref<Component>(*controller));
    *controller = nullptr;
  }
}

void FusionResult::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  // A kind whose info view is not built yet goes without it.
  const std::string_view scene = addSceneOf(storedType());
  if (!scene.empty() && Resources::contains(fmt::format("scenes/{}", scene))) {
    m_addscene_list.emplace_back(scene, true);
  }
}

// Without a presentation to play, a touch or the back key leaves at once, so that the player is
// never held on an empty screen.
void FusionResult::OnClick() {
  if (m_current_controller) return m_current_controller->OnClick();
  leave();
}

void FusionResult::notifyBack() {
  if (m_current_controller) return m_current_controller->notifyBack();
  leave();
}

void FusionResult::leave() {
  if (std::exchange(m_is_leaving, true)) return;
  sceneMgr().pop(true);
}

void FusionResult::onDestroyed() {
  if (Pointer::fallThrough() == object()) Pointer::set_fallThrough({});
  SceneBaseBehaviour::onDestroyed();
}

}  // namespace fusion
