/*
 * Drives a fusion presentation through its step table and offers the icon and machine moves that
 * presentations build on. PlayResultEffects is the driver: it walks the steps in enum order and
 * runs their routines one at a time under their own names. skipTo uses those names to stop the
 * current routine and the driver, then starts a new driver at another step. Where the sequence
 * stands is kept in the derived class and reached through the references of sequence().
 */
#include "fusion/result/fusion_effect_steps.h"

#include "app/scene/simple_scene_mgr.h"
#include "engine/anim/animation.h"
#include "engine/input/box_collider.h"
#include "fx/game/effect_mgr.h"
#include "shared/sound/sound.h"
#include "ui/factory/ui_mgr.h"

namespace fusion {
namespace {

using Step = FusionEffectStep;

constexpr char kMachineIn[] = "Card10_Machine_In_00";
constexpr char kAllIn[] = "Card10_All_In_00";
constexpr char kAllOut[] = "Card10_All_Out_00";

Ref<Animation> animationOf(const Ref<SceneObject>& object) {
  return object ? object->getComponent<Animation>() : nullptr;
}

}  // namespace

// Gives every step from 0 to Ended an entry, replacing whatever list it had.
void FusionEffectSteps::clearEffectFuncs() {
  EffectFuncList& effectFuncList = sequence().effectFuncList;
  for (int32_t step = 0; step <= toInt(Step::Ended); ++step) effectFuncList[Step(step)] = {};
}

// Plays the steps from `nextStep` on. A stopped routine ends the run that waited for it.
Routine FusionEffectSteps::PlayResultEffects() {
  m_is_started = true;
  // The members of Sequence are references, so assigning to these names writes the presentation's
  // own fields, which OnClick and skipTo read.
  const auto [effectFuncList, nowStep, nowFuncName, nextStep] = sequence();
  for (nowStep = nextStep; nowStep <= Step::ShowCardDetail; nowStep = Step(toInt(nowStep) + 1)) {
    // A copy, so that a change to the table during a wait cannot disturb the loop.
    const std::vector<std::string> names = effectFuncList[nowStep];
    for (const std::string& name : names) {
      nowFuncName = name;
      // Started under its own name, which is also stored in nowFuncName, so that skipTo can stop
      // it.
      const RoutineHandle run = startRoutine(runStep(name), name);
      co_await until([&] { return !run.isRunning(); });
      // Leaves nowStep where it was; Ended is set only when the whole run has played out.
      if (!run.isFinished()) co_return;
    }
  }
  nowStep = Step::Ended;
}

Routine FusionEffectSteps::runStep(std::string) { co_return; }

// Until the first step has begun the step is `Ended`, so a touch then leaves the result.
void FusionEffectSteps::OnClick() {
  switch (sequence().nowStep) {
    case Step::Fusion: return skipTo(Step::Success);
    case Step::Success: return skipTo(Step::Result);
    case Step::Result: return skipTo(Step::ShowCardDetail);
    // The last step takes no touch and goes on until its routines end.
    case Step::ShowCardDetail: return;
    default: return OnBackButton();
  }
}

// For a touch during FusionEffect, that routine and the driver stop, nextStep becomes Success, and
// a new driver begins with the first routine of Success. nextStep must be set before startEffects,
// because the driver reads it as it starts.
void FusionEffectSteps::skipTo(Step step) {
  const Sequence steps = sequence();
  stopRoutine(steps.nowFuncName);
  stopRoutine(kDriver);
  steps.nextStep = step;
  startEffects();
}

// Back to the screen that pushed its page before the change.
void FusionEffectSteps::OnBackButton() {
  // Only the first call pops the scene. The end of a presentation and a touch may both ask to
  // leave, and a second pop would remove another page.
  if (std::exchange(m_is_leaving, true)) return;
  sceneMgr().pop(true);
}

// Does not finish by itself, so a step that runs it stays current until it is stopped.
Routine FusionEffectSteps::holdForGood() {
  while (true) co_await nextFrame();
}

// Missing objects and objects without an animation count as not playing, so waits on them end.
bool FusionEffectSteps::playsAny(std::initializer_list<Ref<SceneObject>> objects) {
  return std::ranges::any_of(objects, [](const Ref<SceneObject>& object) {
    const Ref<Animation> animation = animationOf(object);
    return animation && animation->isPlaying();
  });
}

void FusionEffectSteps::play(const Ref<SceneObject>& object, std::string_view clip) {
  if (const Ref<Animation> animation = animationOf(object)) animation->play(clip);
}

Routine FusionEffectSteps::PlayAnimationOnlyOneFrame(Ref<Animation> anim, std::string name) {
  if (!anim) co_return;
  anim->play(name);
  // Posed at once: the scene may not run its clips before the frame is over.
  anim->sample();
  co_await nextFrame();
  anim->stop();
}

void FusionEffectSteps::loadIcon(std::string_view template_name, Ref<SceneObject> parent,
                                 Callback<void(Ref<SceneObject>)> on_loaded) {
  UIMgr::create2DAsync(template_name, Placement{parent},
                       bind(this,
                            [on_loaded](Ref<SceneObject> icon) {
                              // Done before the callback, which also runs with a null icon so that
                              // the caller's wait can end.
                              if (icon) untouchable(icon);
                              on_loaded(icon);
                            }),
                       this);
}

// The icon must not be null; callers test it first.
void FusionEffectSteps::untouchable(const Ref<SceneObject>& icon) {
  for (const auto& collider : icon->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
  if (const auto own = icon->getComponent<BoxCollider>()) own->set_enabled(false);
}

// The glows are written through references across several waits, so the caller must keep them in
// fields that outlive the routine. After a stop midway it can still destroy them there.
Routine FusionEffectSteps::fuseInMachine(Ref<SceneObject> icon, std::string base_effect,
                                         int32_t materials, Ref<SceneObject>& base_glow,
                                         Ref<SceneObject>& rarity_glow) {
  playMachine(MachineAssets::CLIP::Intro);
  co_await flyIn(icon);
  base_glow = EffectMgr::Instance()->create3D(base_effect, Ref<SceneObject>());
  flyMaterials(materials);
  // A machine or rig that could not be made holds nothing up.
  co_await until([this] { return !isMachinePlaying(); });
  destroyEffect(base_glow);
  playMachine(MachineAssets::CLIP::Charge);
  rarity_glow = createReleasingEffect("ef_Cmn_Composite01");
  co_await until([this] { return !isMachinePlaying(); });
}

Routine FusionEffectSteps::flyIn(Ref<SceneObject> icon) {
  const Ref<Animation> animation = animationOf(icon);
  if (animation) animation->play(kMachineIn);
  // The sound plays even without an icon; only the wait depends on the animation.
  Sound::onShotSE(Sound::SE_ID::MIXED_CARD_FLY, 1.0f);
  if (animation) co_await until([&] { return !animation->isPlaying(); });
}

Routine FusionEffectSteps::comeForward(Ref<SceneObject> icon) {
  const Ref<Animation> animation = animationOf(icon);
  if (!animation) co_return;
  if (const Ref<AnimationState> state = animation->state(kMachineIn)) {
    animation->play(kMachineIn);
    // Jumps to the end of the flight, so the icon comes forward from the same pose even if the
    // flight was cut short.
    state->time = state->length();
  }
  co_await nextFrame();
  animation->play(kAllIn);
  co_await until([&] { return !animation->isPlaying(); });
}

Routine FusionEffectSteps::goBack(Ref<SceneObject> icon) {
  const Ref<Animation> animation = animationOf(icon);
  // If the clip does not start there is nothing to wait for.
  if (!animation || !animation->play(kAllOut)) co_return;
  co_await until([&] { return !animation->isPlaying(); });
}

void FusionEffectSteps::onDestroyed() {
  // Stopped before the base class cleans up, so that no further step starts.
  stopRoutine(kDriver);
  FusionResultPresenter::onDestroyed();
}

}  // namespace fusion
