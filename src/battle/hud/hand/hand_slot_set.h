#pragma once

#include "battle/hud/hand/hand.h"
#include "battle/hud/panels/info_belt_dravel_change.h"
#include "engine/anim/animation.h"
#include "rules/battle_enums.h"
#include "shared/masterdata/skill_enums.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

// The player's hand on the battle screen and the input of a turn on it: the row of hand slots
// that slides in, out, up and down, what it shows (cards, spheres or summons), and each step of a
// choice: a card, its target among the enemies or commanders, a cancel. The choices live in the
// hand data; this keeps only what is shown.
class HandSlotSet : public TComponentSingleton<HandSlotSet> {
 public:
  NAMED_ENUM(MODE, int32_t, NONE, SHOW, HIDE, IN, OUT, UP, DOWN);
  using DISPLAY = HAND_DISPLAY;
  NAMED_ENUM(TARGET, int32_t, CARD, SPHERE, ALL);

  static constexpr std::string_view IN_ANIM_NAME = "Battle_CardSelPanel_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_CardSelPanel_Out_00";
  static constexpr std::string_view LOOP_ANIM_NAME = "Battle_CardSelPanel_Loop_00";
  static constexpr std::string_view UP_ANIM_NAME = "Battle_CardSelPanel_Up_00";
  static constexpr std::string_view DOWN_ANIM_NAME = "Battle_CardSelPanel_Down_00";
  static constexpr std::string_view ALLTARGET_FX_NAME = "ef_Btl_Target_05";
  static constexpr float AUTO_WAIT_TIME = 1.0f;
  static constexpr int32_t kCardTargetBeltText = 100;

  bool initialize();
  void release();
  MODE mode() const { return m_mode; }
  DISPLAY _display() const { return m_display; }
  bool isInputMode() const;
  bool isAnimEnd() const;
  bool isAnimEndHands() const;
  bool isOpenEndBtn() const;
  bool isModeChange() const { return m_is_modechange; }
  float autoWait() const { return m_auto_wait; }
  // By the card type, else by the sphere slot; none for neither.
  Ref<Hand> getHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const;
  Ref<Hand> getHandForCardType(BATTLE5_CARD_TYPE card_type) const;
  Ref<Hand> getHandForSphrSlot(BATTLE5_SPHR_SLOT sphr_slot) const;
  Ref<HandSlot> getHandSlotFromDrawTarget() const;
  int32_t getTargetNum() const;
  bool checkTarget(TARGET target) const;
  const std::vector<Ref<HandSlot>>& handslots() const { return m_handslots; }

  void setMode(MODE mode);
  void setDisplay(DISPLAY display, bool is_notify);
  void setLockHand(bool b);
  void setHandSlots(TARGET target);
  void updateHandSlots(TARGET target);
  void updateHandSlot(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void updateCostOver();
  void updateDecide();
  void updateTarget();
  void updateCannotSummons();
  void updateHandSelect();

  void selectDecide(Ref<Hand> hand);
  void selectCancel(Ref<Hand> hand);
  void cancelHandSlots(bool is_update);
  void selectCancelAll(bool is_send);
  void selectTarget(BATTLE5_MEMBER_TYPE target_member_type);
  void selectTarget(BATTLE5_CARD_TYPE target_card_type);
  void setTarget(::battle::TARGET_STATE target_state);
  void setAllTarget(::battle::TARGET_STATE target_state);
  void onClickAllTarget() { selectTarget(BATTLE5_CARD_TYPE::NONE); }

  void notifyTurnPhase();
  void notifyInputStart();
  void notifyInput();
  void notifyInputEnd();
  void notifyUpDownHandSlotSet();
  void notifyCardPlayDirection();
  void notifySelectDecide(SKILL_TARGET skill_target);
  void notifySelectCancel();
  void notifyUpdateTarget();
  void notifyTargetDecide(::battle::SELECT_KIND select_kind);
  void notifySelectAuto();
  void notifySelectEnd();
  void notifyDravelSelectEnd(bool is_play);
  void notifyRoomComeback();
  void notifyBtlDbgCmd() { setHandSlots(TARGET::ALL); }

  void onFrame() override;
  void onDestroyed() override;

 private:
  template <class F>
  void eachHand(F f) const;
  void refreshMarks();
  void closeCardTargetBelt();
  // The sphere button, or in alchemist battles the summons button, goes with the hand, and is
  // locked with it.
  void slideSideButton(bool is_in);
  void lockSideButton(bool is_lock);

  std::vector<Ref<HandSlot>> m_handslots;
  // Opened when a skill aimed at hand cards finds none that it may take.
  Ref<InfoBeltDravelChange> m_cardtarget_infobelt;
  Ref<Animation> m_anim;
  MODE m_mode = MODE::NONE;
  DISPLAY m_display = DISPLAY::CARD;
  bool m_is_modechange = false;
  bool m_has_wall = false;
  float m_auto_wait = -1;
  Ref<SceneObject> m_alltarget_fx;
  ::battle::TARGET_STATE m_target_state = ::battle::TARGET_STATE::OFF;

  COMPONENT(HandSlotSet, OZMComponent, BIND(m_handslots, m_anim),
            BIND_OPTIONAL(m_cardtarget_infobelt), HANDLERS(onClickAllTarget));
};

}  // namespace ui::battle
