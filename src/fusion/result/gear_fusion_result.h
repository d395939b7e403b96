#pragma once

#include "engine/anim/animation.h"
#include "fusion/result/exp_fusion_result_gear_disp.h"
#include "fusion/result/result_window_parts.h"
#include "net/api/cards/buddies.h"
#include "net/api/cards/spheres.h"
#include "shared/singleton/ozm_component.h"
#include "shared/singleton/singleton.h"

namespace ui::common {
class Sphere10_00;
class BuddyIcon10_00;
class TouchScreen;
}  // namespace ui::common

namespace fusion {

// What a sphere's and a buddy's status windows share: the tap catcher and the icon, made once; one
// state of pages stepped each frame and moved on at touches; then a notice of the materials that
// came back, then the caller's end. Each window keeps its run in fields of its own names, which
// this reaches through `runFields`.
class GearFusionResult : public OZMComponent {
 public:
  NAMED_ENUM(PlayType, int32_t, NONE, FAME, FUSION, SPHERE_FUSION, ALL);
  NAMED_ENUM(StateType, int32_t, NONE, FAME, FUSION, SPHERE_FUSION);
  using StateEnd = Callback<void(StateType)>;

  // One run's pages, which move on at touches and then tell that they have ended.
  class IState : public Object {
   public:
    virtual void Dispose() {}
    virtual StateType getStateType() const { return StateType::NONE; }
    virtual void update() {}
    virtual void onClick() {}
    // The event that tells the window that the pages have ended.
    virtual Event<>& stateEndEvent() = 0;

   protected:
    void sendStateEndEvent() { stateEndEvent()(); }
    // The next touch goes to this state's `onClick`.
    void armTouchScreen(const Ref<ui::common::TouchScreen>& touch_screen);
  };

  // Makes the tap catcher, and the icon when the template has none, then calls back.
  void initialize(Action init_end_callback = {});
  void onCreate() override;
  void onFrame() override;
  void onDestroyed() override;

 protected:
  // Where a window keeps its run.
  struct RunFields {
    std::unique_ptr<IState>& current_state;
    bool& is_return;
    // This window started the rules bridge that its displays read skill texts through, and ends it.
    bool& is_battleplugin_init;
    StateEnd& on_state_end_callback;
    Action& on_effect_end_callback;
    Ref<ui::common::TouchScreen>& touch_screen;
  };
  virtual RunFields runFields() = 0;

  // The parts are there: a run can start.
  bool isReady() { return runFields().touch_screen && iconObject(); }
  void begin(std::unique_ptr<IState> state, bool is_return, StateEnd on_state_end,
             Action on_effect_end);
  virtual Ref<SceneObject> background() const = 0;
  virtual Ref<SceneObject> iconObject() const = 0;
  // Makes the icon under its link, adopting it and counting it in `parts`.
  virtual void loadIcon(PendingParts& parts) = 0;
  // Hides the icon's lock mark; the icon takes no touch and hides until a page shows it.
  virtual void adoptIcon() = 0;
  // The notice of the materials that came back.
  virtual std::string returnedMaterialsText() const = 0;

 private:
  void onStateEnd();
  void endEffect();
  void _endEffect();
  void retireState();

  PendingParts m_pending_parts;
  COMPONENT(GearFusionResult, OZMComponent);
};

class SphereFusionResult;
class BuddyFusionResult;
// Each window exists once, as the card's does.
using SphereFusionResultBase = TComponentSingleton<SphereFusionResult, GearFusionResult>;
using BuddyFusionResultBase = TComponentSingleton<BuddyFusionResult, GearFusionResult>;

// A sphere's level and skills after an experience fusion, on one page.
class SphereFusionResult : public SphereFusionResultBase {
 public:
  // The window's parts.
  struct UIDesc {
    Ref<ExpFusionResultSphereStatusDisp> m_sphere_skill_disp;
    Ref<SceneObject> m_sphere_icon_link;
    Ref<Animation> m_chara_image_anim, m_skill_anim;
    Ref<SceneObject> m_skill_obj, m_background;
    Ref<ui::common::TouchScreen> m_touch_screen;
    Ref<ui::common::Sphere10_00> m_sphere_icon;
  };

  class IState : public GearFusionResult::IState {
   public:
    explicit IState(const UIDesc& ui_desc) : m_ui_desc(ui_desc) {}
    Event<>& stateEndEvent() override { return m_on_state_end_callback; }

   protected:
    UIDesc m_ui_desc;

   public:
    Event<> m_on_state_end_callback;
  };

  class StatusState : public IState {
   public:
    NAMED_ENUM(Step, int32_t, SKILL_UI_IN, SKILL, UI_OUT, END);
    using IState::IState;
    StateType getStateType() const override { return StateType::FUSION; }
    void update() override;
    void onClick() override;
    Step step() const { return m_current_step; }

   private:
    Step m_current_step = Step::SKILL_UI_IN;
  };
  using Step = StatusState::Step;

  void startEffect(const proto::SphrInfo& before_sphr_info, const proto::SphrInfo& after_sphr_info,
                   bool is_return, StateEnd on_state_end, Action on_effect_end);
  bool isPlaying() const { return static_cast<bool>(m_current_state); }
  // The step of the run's page; `END` between runs.
  Step currentStep() const;
  void onCreate() override;

 private:
  RunFields runFields() override {
    return {m_current_state,          m_is_return,
            m_is_battleplugin_init,   m_on_state_end_callback,
            m_on_effect_end_callback, m_ui_desc.m_touch_screen};
  }
  Ref<SceneObject> background() const override { return m_ui_desc.m_background; }
  Ref<SceneObject> iconObject() const override;
  void loadIcon(PendingParts& parts) override;
  void adoptIcon() override;
  std::string returnedMaterialsText() const override;

  UIDesc m_ui_desc;
  bool m_is_battleplugin_init = false;
  std::unique_ptr<GearFusionResult::IState> m_current_state;
  bool m_is_return = false;
  StateEnd m_on_state_end_callback;
  Action m_on_effect_end_callback;

  // The template's parts, which `m_ui_desc` takes on creation.
  Ref<ExpFusionResultSphereStatusDisp> m_sphere_skill_disp;
  Ref<SceneObject> m_sphere_icon_link, m_skill_obj, m_background;
  Ref<Animation> m_chara_image_anim, m_skill_anim;
  Ref<ui::common::Sphere10_00> m_sphere_icon;
  COMPONENT(SphereFusionResult, SphereFusionResultBase,
            BIND(m_sphere_skill_disp, m_sphere_icon_link, m_skill_obj, m_background,
                 m_chara_image_anim, m_skill_anim),
            BIND_OPTIONAL(m_sphere_icon));
};

// A buddy's level and passive skill, then its skill slots, with a notice when the new level
// released a skill.
class BuddyFusionResult : public BuddyFusionResultBase {
 public:
  // The window's parts.
  struct UIDesc {
    Ref<ExpFusionResultBuddyStatusDisp> buddyStatusDisp;
    Ref<ExpFusionResultBuddySkillDisp> buddySkillDisp;
    Ref<SceneObject> buddyIconLink;
    Ref<Animation> charaImageAnim, statusAnim, skillAnim;
    Ref<SceneObject> skillObj, backGround;
    Ref<ui::common::TouchScreen> touchScreen;
    Ref<ui::common::BuddyIcon10_00> buddyIcon;
    bool isSkillRelease = false;
    // One new-skill mark per skill slot.
    std::vector<Ref<SceneObject>> newImage;
  };

  class IState : public GearFusionResult::IState {
   public:
    explicit IState(const UIDesc& ui_desc) : uiDesc(ui_desc) {}
    Event<>& stateEndEvent() override { return onStateEndCallback; }

   protected:
    UIDesc uiDesc;

   public:
    Event<> onStateEndCallback;
  };

  class StatusState : public IState {
   public:
    NAMED_ENUM(Step, int32_t, STATUS_UI_IN, STATUS, SKILL_RELEASE_START, SKILL_RELEASE_OPEN,
               SKILL_UI_IN, SKILL, UI_OUT, END);
    using IState::IState;
    StateType getStateType() const override { return StateType::FUSION; }
    void update() override;
    void onClick() override;
    Step step() const { return currentStep; }

   private:
    void onReleaseNoticeGone();

    Step currentStep = Step::STATUS_UI_IN;
  };
  using Step = StatusState::Step;

  void startEffect(const proto::BuddyInfo& before_buddy_info,
                   const proto::BuddyInfo& after_buddy_info, bool is_return, StateEnd on_state_end,
                   Action on_effect_end);
  bool isPlaying() const { return static_cast<bool>(currentState); }
  // The step of the run's page; `END` between runs.
  Step currentStep() const;
  bool skillReleased() const { return uiDesc.isSkillRelease; }
  void onCreate() override;

 private:
  RunFields runFields() override {
    return {currentState,        isReturn,          isBattlePluginInit, onStateEndCallback,
            onEffectEndCallback, uiDesc.touchScreen};
  }
  Ref<SceneObject> background() const override { return uiDesc.backGround; }
  Ref<SceneObject> iconObject() const override;
  void loadIcon(PendingParts& parts) override;
  void adoptIcon() override;
  std::string returnedMaterialsText() const override;
  void markReleasedSkills(const proto::BuddyInfo& before, const proto::BuddyInfo& after);

  UIDesc uiDesc;
  bool isBattlePluginInit = false;
  std::unique_ptr<GearFusionResult::IState> currentState;
  bool isReturn = false;
  StateEnd onStateEndCallback;
  Action onEffectEndCallback;

  // The template's parts, which `uiDesc` takes on creation.
  Ref<ExpFusionResultBuddyStatusDisp> buddyStatusDisp;
  Ref<ExpFusionResultBuddySkillDisp> buddySkillDisp;
  Ref<SceneObject> buddyIconLink, skillObj, backGround;
  Ref<Animation> charaImageAnim, statusAnim, skillAnim;
  Ref<ui::common::BuddyIcon10_00> buddyIcon;
  std::vector<Ref<SceneObject>> newImage;
  COMPONENT(BuddyFusionResult, BuddyFusionResultBase,
            BIND(buddyStatusDisp, buddySkillDisp, buddyIconLink, skillObj, backGround,
                 charaImageAnim, statusAnim, skillAnim, newImage),
            BIND_OPTIONAL(buddyIcon));
};

}  // namespace fusion
