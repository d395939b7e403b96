#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "fusion/result/result_window_parts.h"
#include "net/api/records/fusion_result.h"
#include "shared/singleton/singleton.h"

namespace ui::common {
class CardIcon10_00;
class TouchScreen;
}  // namespace ui::common

namespace fusion {

class ExpFusionResultStatusDisp;
class ExpFusionResultStatusBonusDisp;

// The card's status before and after an experience fusion, one page at a time: its skills, its
// parameters, and its summon's when it has one, with the fame-max page first when its caller asks.
// A touch on the tap catcher moves on; materials that came back are told last.
class CardFusionResult : public TComponentSingleton<CardFusionResult> {
 public:
  NAMED_ENUM(PlayType, int32_t, NONE, FAME, FUSION, ALL);
  NAMED_ENUM(StateType, int32_t, NONE, FAME, FUSION);
  using StateEnd = Callback<void(StateType)>;

  // The window's parts.
  struct UIDesc {
    Ref<ExpFusionResultStatusBonusDisp> m_status_disp;
    Ref<ExpFusionResultStatusDisp> m_skill_disp;
    Ref<TextureWidget> m_chara_image;
    Ref<Animation> m_chara_image_anim;
    Ref<Label> m_chara_comment_lbl;
    Ref<Animation> m_chara_comment_anim, m_skill_anim, m_status_anim;
    Ref<SceneObject> m_skill_obj, m_grow_obj, m_level_obj, m_summon_skill_obj;
    Ref<Label> m_summon_comment_lbl;
    Ref<SceneObject> m_fame_max_card_link, m_background;
    Ref<ui::common::TouchScreen> m_touch_screen;
    Ref<ui::common::CardIcon10_00> m_card_icon;
  };

  // One run's page, which moves on at touches and then tells that it has ended.
  class IState : public Object {
   public:
    explicit IState(const UIDesc& ui_desc) : m_ui_desc(ui_desc) {}
    virtual void Dispose() {}
    virtual StateType getStateType() const { return StateType::NONE; }
    virtual void update() {}
    virtual void onClick() {}

   protected:
    UIDesc m_ui_desc;

   public:
    Event<> m_on_state_end_callback;

   protected:
    void sendStateEndEvent() { m_on_state_end_callback(); }
    // The next touch goes to this state's `onClick`.
    void armTouchScreen();
  };

  class StatusState : public IState {
   public:
    NAMED_ENUM(Step, int32_t, SKILL_UI_IN, SKILL, STATUS_UI_IN, STATUS, SUMMON_UI_IN, SUMMON,
               UI_OUT, END);
    using IState::IState;
    StateType getStateType() const override { return StateType::FUSION; }
    void update() override;
    void onClick() override;
    Step step() const { return m_current_step; }

   private:
    Step m_current_step = Step::SKILL_UI_IN;
  };

  class FameMaxState : public IState {
   public:
    NAMED_ENUM(Step, int32_t, UI_IN, WAIT, END);
    using IState::IState;
    ~FameMaxState() override { Dispose(); }
    void Dispose() override;
    Step step() const { return m_current_step; }
    StateType getStateType() const override { return StateType::FAME; }
    void update() override;
    void onClick() override;

   private:
    Step m_current_step = Step::UI_IN;
    Ref<SceneObject> m_fame_max_fx;
    bool m_is_ended = false;
  };

  // Makes the tap catcher, and the card icon when the template has none, then calls back.
  void initialize(Action init_end_callback = {});
  void startEffect(PlayType play_type, const proto::FusionResultCardInfo& result_card_info,
                   bool is_return, StateEnd state_end_callback, Action effect_end_callback);
  bool isPlaying() const { return static_cast<bool>(m_current_state); }
  // The page shown now, for whoever waits on it.
  StateType currentState() const {
    return m_current_state ? m_current_state->getStateType() : StateType::NONE;
  }
  const IState* state() const { return m_current_state.get(); }

  void onCreate() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  void adoptCardIcon();
  void beginState(std::unique_ptr<IState> state);
  void retireState();
  void onStateEnd();
  void endEffect();
  void _endEffect();

  UIDesc m_ui_desc;
  // This window started the rules bridge that its displays read skill texts through, and ends it.
  bool m_is_battleplugin_init = false;
  PlayType m_play_type = PlayType::NONE;
  std::unique_ptr<IState> m_current_state;
  bool m_is_return = false;
  StateEnd m_on_state_end_callback;
  Action m_on_effect_end_callback;

  Ref<ExpFusionResultStatusBonusDisp> m_status_disp;
  Ref<ExpFusionResultStatusDisp> m_skill_disp;
  Ref<TextureWidget> m_chara_image;
  Ref<Animation> m_chara_image_anim, m_chara_comment_anim, m_skill_anim, m_status_anim;
  Ref<Label> m_chara_comment_lbl, m_summon_comment_lbl;
  Ref<SceneObject> m_skill_obj, m_grow_obj, m_level_obj, m_summon_skill_obj, m_fame_max_card_link,
      m_background;
  Ref<ui::common::CardIcon10_00> m_card_icon;
  PendingParts m_pending_parts;
  COMPONENT(CardFusionResult, TComponentSingleton<CardFusionResult>,
            BIND(m_status_disp, m_skill_disp, m_chara_image, m_chara_image_anim,
                 m_chara_comment_anim, m_skill_anim, m_status_anim, m_chara_comment_lbl,
                 m_summon_comment_lbl, m_skill_obj, m_grow_obj, m_level_obj, m_summon_skill_obj,
                 m_fame_max_card_link, m_background),
            BIND_OPTIONAL(m_card_icon));
};

}  // namespace fusion
