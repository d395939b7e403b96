#pragma once

#include "fusion/result/fusion_result_presenter.h"

namespace fusion {

// A presentation as a table of steps, each an ordered list of routines that play one after
// another. A touch skips to the next step; what the stopped routine started plays on.
class FusionEffectSteps : public FusionResultPresenter {
 public:
  FusionEffectStep currentStep() { return sequence().nowStep; }
  // The first step has begun: until then the back key does nothing, and a touch leaves.
  bool isStarted() const { return m_is_started; }
  void OnClick() override;
  const std::vector<std::string>& routinesOf(FusionEffectStep step) {
    return sequence().effectFuncList[step];
  }

 protected:
  static constexpr std::string_view kDriver = "PlayResultEffects";

  using EffectFuncList = std::map<FusionEffectStep, std::vector<std::string>>;
  // The step table and where the sequence stands: fields of each presentation's own, which start
  // at `Ended`, no routine and `Fusion`.
  struct Sequence {
    EffectFuncList& effectFuncList;
    FusionEffectStep& nowStep;
    std::string& nowFuncName;
    FusionEffectStep& nextStep;
  };
  virtual Sequence sequence() = 0;

  // Every step starts without routines.
  void clearEffectFuncs();
  void startEffects() { startRoutine(PlayResultEffects(), kDriver); }
  // The routine of a name in the table; by default none has one.
  virtual Routine runStep(std::string name);
  virtual void OnBackButton();
  // The parts of the presentation, hidden until it is the one kept.
  void showStage() {
    if (stage) stage->setActive(true);
  }
  void skipTo(FusionEffectStep step);
  static Routine holdForGood();
  static bool playsAny(std::initializer_list<Ref<SceneObject>> objects);
  static void play(const Ref<SceneObject>& object, std::string_view clip);
  // Poses the animation at the start of the clip.
  Routine PlayAnimationOnlyOneFrame(Ref<Animation> anim, std::string name);
  // Makes an icon that takes no touches, which move the presentation on; `ready` is set when it
  // has come, or failed to.
  void loadIcon(std::string_view template_name, Ref<SceneObject> parent,
                Callback<void(Ref<SceneObject>)> on_loaded);
  // A card icon turns its collider on again whenever it shows a card.
  static void untouchable(const Ref<SceneObject>& icon);
  // The icon flies into the machine, with its sound.
  Routine flyIn(Ref<SceneObject> icon);
  // The icon stands in the end pose of its flight, then comes forward.
  Routine comeForward(Ref<SceneObject> icon);
  Routine goBack(Ref<SceneObject> icon);
  // The icon and its materials go into the machine under the glow of the base, then the glow of
  // the rarity comes; the effects are kept in `base_glow` and `rarity_glow`.
  Routine fuseInMachine(Ref<SceneObject> icon, std::string base_effect, int32_t materials,
                        Ref<SceneObject>& base_glow, Ref<SceneObject>& rarity_glow);
  void onDestroyed() override;

  bool m_is_started = false;
  bool m_is_leaving = false;
  Ref<SceneObject> stage;

 private:
  Routine PlayResultEffects();

  COMPONENT(FusionEffectSteps, FusionResultPresenter, BIND(stage));
};

}  // namespace fusion
