/*
 * Gives the result presentations their shared machinery: it loads the machine, its camera rig and
 * the background, plays their clips together, spawns effects and binds the card voice archives.
 * The objects arrive asynchronously and are stored through `machineUnit()` and `machineCamera()`,
 * which the derived presentation backs with its own fields. The animations are looked up from
 * those fields at each use, so a clip asked for before arrival is simply skipped. A presentation
 * plays a clip with `playMachine` and can then await `machineEnded`. Voice archives bound here are
 * unbound on destruction.
 */
#include "fusion/result/fusion_result_presenter.h"

#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/file_loader.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "fx/game/effect_mgr.h"
#include "fx/game/key_event_inspector.h"
#include "fx/game/particle_components.h"
#include "fx/runtime/zob_fx.h"
#include "ui/factory/scene_object_mgr.h"

namespace fusion {
namespace {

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

}  // namespace

void FusionResultPresenter::bindCardVoices() {
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance();
  // A filled list means that the archives are already bound, so a repeated call does nothing.
  // After an empty result a later call asks again.
  if (!archives || !sound || !m_voice_archives.empty()) return;
  m_voice_archives = archives->getCpkFileNameList(CPK_FILE_TYPE::CARD_VOICE);
  sound->bindCpks(m_voice_archives);
}

void FusionResultPresenter::createMachineObjects() {
  // The name serves twice: alone it names the object, and behind the path it names the template,
  // so "a/" and "b" load "a/b".
  const auto create = [this](std::string_view path, std::string_view name, auto on_arrival) {
    SceneObjectMgr::create3DAsync(name, fmt::format("{}{}", path, name),
                                  Placement(Ref<SceneObject>()), bind(this, on_arrival), this);
  };
  // The background needs no handling on arrival, and no reference to it is kept here.
  create(MachineAssets::GACHA_BG_TEMPLATE_PATH, MachineAssets::GACHA_BG_TEMPLATE_NAMES.front(),
         [](Ref<SceneObject>) {});
  create(MachineAssets::GACHA_UNIT_TEMPLATE_PATH, MachineAssets::GACHA_UNIT_TEMPLATE_NAMES.front(),
         [this](Ref<SceneObject> unit) {
           // Set before the object is looked at, so that whoever waits for the unit also goes on
           // when it came back null.
           m_is_unit_arrived = true;
           machineUnit() = unit;
           // The field must be assigned first, because `machineAnimation` reads the unit from it.
           if (const Ref<Animation> animation = machineAnimation()) animation->stop();
         });
  create(MachineAssets::GACHA_UNIT_TEMPLATE_PATH, MachineAssets::GACHA_UNIT_CAMERA_NAME,
         [this](Ref<SceneObject> rig) {
           machineCamera() = rig;
           if (const Ref<Animation> animation = cameraAnimation()) animation->stop();
         });
}

void FusionResultPresenter::dressMachineObjects(std::string_view material_name) {
  // The unit is read when the material arrives, not when it is requested. If it is missing at that
  // moment the material is dropped and nothing tries again, so the unit has to be there first.
  const auto arrived = bind(this, [this](const std::string&, const Ptr<Asset>& asset) {
    const Ptr<Material> material = asset.as<Material>();
    const Ref<SceneObject>& unit = machineUnit();
    if (!material || !unit) return;
    for (const auto& renderer : unit->getComponentsInChildren<Renderer>(Search::All)) {
      // The number of slots is kept: a renderer with three materials gets the new one three times,
      // and one with none gets it once.
      renderer->set_sharedMaterials(std::vector<Ptr<Material>>(
          std::max<size_t>(1, renderer->sharedMaterials().size()), material));
    }
  });
  fileLoader().loadAsync(
      std::string(MachineAssets::GACHA_UNIT_MATERIAL_PATH) + std::string(material_name), arrived,
      {}, 0, false);
}

Ref<Animation> FusionResultPresenter::machineAnimation() {
  // The unit carries its animation on its own root, unlike the rig, whose children are searched.
  const Ref<SceneObject>& unit = machineUnit();
  return unit ? unit->getComponent<Animation>() : nullptr;
}

Ref<Animation> FusionResultPresenter::cameraAnimation() { return animationBelow(machineCamera()); }

Ref<SceneObject> FusionResultPresenter::createReleasingEffect(std::string_view name) {
  const Ref<SceneObject> effect = EffectMgr::Instance()->create3D(name, Ref<SceneObject>());
  KeyEventInspector::autoReleaseAll(effect);
  return effect;
}

void FusionResultPresenter::destroyEffect(Ref<SceneObject>& effect) {
  // The slot is emptied before `destroy` is entered, so code reached from there already finds no
  // effect.
  if (effect) destroy(std::exchange(effect, nullptr));
}

Ref<SceneObject> FusionResultPresenter::createPassingEffect(std::string_view name,
                                                            Global::LAYER layer) {
  const Ref<SceneObject> effect = EffectMgr::Instance()->create2D(name, Global::ANCHOR::C, layer);
  if (effect) effect->getOrAddComponent<ParticleStopToDestroy>();
  return effect;
}

void FusionResultPresenter::flyMaterials(int32_t count) {
  constexpr float kMostMaterialDelay = 0.4f;
  for (int32_t i = 0; i < count; ++i) {
    const Ref<SceneObject> effect =
        createPassingEffect("ef_Cmn_CompositeCard01", Global::LAYER::N_FX);
    if (!effect) continue;
    if (const auto player = effect->getComponentInChildren<zorbe::zobFX>(Search::All)) {
      // Each effect draws its own wait between 0 and 0.4. An effect without a player is still
      // shown, just without the stagger.
      player->Wait = Random::range(0.f, kMostMaterialDelay);
    }
  }
}

void FusionResultPresenter::playMachine(MachineAssets::CLIP clip) {
  // The clip's number indexes both name tables, so each must hold its names in the order of
  // `CLIP`. `at` checks the range.
  const auto at = static_cast<size_t>(toInt(clip));
  playFromStart(machineAnimation(), MachineAssets::GACHA_UNIT_ANIM_NAMES.at(at));
  playFromStart(cameraAnimation(), MachineAssets::GACHA_UNIT_CAMERA_ANIM_NAMES.at(at));
}

void FusionResultPresenter::stopMachine() {
  for (const Ref<Animation>& animation : {machineAnimation(), cameraAnimation()}) {
    if (animation) animation->stop();
  }
}

bool FusionResultPresenter::isMachinePlaying() {
  // Either one keeps the machine busy: if the unit's clip ends before the camera's, `machineEnded`
  // waits for the camera.
  return plays(machineAnimation()) || plays(cameraAnimation());
}

Routine FusionResultPresenter::machineEnded() {
  co_await until([this] { return !isMachinePlaying(); });
}

void FusionResultPresenter::onDestroyed() {
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    // The list is emptied as it is taken, so each archive is unbound once for its binding.
    for (const std::string& archive : std::exchange(m_voice_archives, {})) {
      sound->unbindCpk(archive);
    }
  }
  FusionResultUIController::onDestroyed();
}

}  // namespace fusion
