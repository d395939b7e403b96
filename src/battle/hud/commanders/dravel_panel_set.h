#pragma once

#include "battle/hud/commanders/dravel_panel_base.h"
#include "shared/masterdata/skill_enums.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

class DravelMemberPanel;

// The commander panels of the battle screen, the one way the battle reaches them: it passes the
// phases on, keeps their shared display, marks allies as targets, and changes which commander the
// player operates, so that the first panel always shows that one.
class DravelPanelSet : public TComponentSingleton<DravelPanelSet> {
 public:
  using DISPLAY = DRAVEL_PANEL_DISPLAY;
  static constexpr std::string_view ALLTARGET_FX_NAME = "ef_Btl_Target_04";

  const std::vector<Ref<DravelPanelBase>>& dravelpanels() const { return m_dravelpanels; }
  // Shows the panel of place `index` only when a commander takes that place (an empty slot keeps
  // its commander record, without hit points), so that no empty panel reads as a commander. True
  // when the panel is there and shown.
  bool showPlace(size_t index, const ::battle::MemberData* member) const;
  DISPLAY _display() const { return m_display; }
  Ref<DravelPanelBase> getDravelPanel(BATTLE5_MEMBER_TYPE member_type) const;
  Ref<DravelPanelBase> getDravelPanel(DRAVEL_TYPE dravel_type) const;
  Ref<DravelPanelBase> getSelfDravelPanel() const;

  // The summons of an alchemist's battle take the free places: the first panel without a member
  // becomes the summons' and is returned; none when every place is taken.
  Ref<DravelMemberPanel> addSummonsMember(BATTLE5_MEMBER_TYPE member_type,
                                          BATTLE5_CARD_TYPE card_type, int32_t summons_id);
  void showSummonsPanel(BATTLE5_MEMBER_TYPE member_type, bool is_show);
  void removeSummonsPanel(BATTLE5_MEMBER_TYPE member_type);
  bool isInitialized() const;
  bool isAllCardPlay() const;
  bool isAnimEnd() const;

  void setDisplay(DISPLAY display);
  void notifySwitchDisplay();
  void setLock(bool b);
  void setLockDravelChange(bool b);
  void setShowParamPanel(bool b);
  void resetHand();
  void inout(bool is_in);
  void battleEnd();
  void setAnimEndCallback(Action cb) { m_anim_end_cb = std::move(cb); }
  void notifyBtlDbgCmd();

  void setTarget(::battle::TARGET_STATE target_state);
  void setAllTarget(::battle::TARGET_STATE target_state);
  ::battle::TARGET_STATE all_target_state() const { return m_target_state; }
  Ref<SceneObject> alltarget_fx() const { return m_alltarget_fx; }
  void selectTarget(BATTLE5_MEMBER_TYPE target_member_type);
  void onClickAllTarget() { selectTarget(BATTLE5_MEMBER_TYPE::NONE); }
  void notifySelectDecide(SKILL_TARGET skill_target);
  void notifySelectCancel();
  void notifyUpdateTarget();
  void setTargetChangePlayer(::battle::TARGET_STATE target_state,
                             Callback<void(BATTLE5_MEMBER_TYPE)> cb_select);
  // A commander has been chosen: the choice marks go.
  void notifyTargetChangePlayerDecide();
  void updateHoldUI();
  void notifyTargetDecide(::battle::SELECT_KIND select_kind);

  int32_t changePlayer(BATTLE5_MEMBER_TYPE member_type);
  int32_t changePlayerSelectEnd();
  int32_t changePlayerDead();
  // The time to choose the next commander has run out: the first other commander who stands,
  // from the second panel on, is chosen.
  void notifySelectDravelTimerEnd();
  void notifySelectAuto();

  // The phases, in the order of a turn.
  void notifyTurnPhase();
  void notifyUserPhase();
  void notifyInputStart();
  void notifyInput();
  void notifyInputEnd();
  void notifyUserAttack();
  void notifyUserPhaseEnd();
  void notifyChaliceSphrExecUserPhase();
  void notifyChaliceSphrExecEnemyPhase();
  void notifyEnemyAttack();
  void notifyEnemyPhaseEnd();
  void notifyTurnEnd();
  void notifyRoomComeback();

  bool isWaitCardPlay = false;

  void onFrame() override;
  void onDestroyed() override;

 private:
  template <class F>
  void each(F f) const {
    for (const Ref<DravelPanelBase>& panel : m_dravelpanels) {
      if (panel) f(*panel);
    }
  }

  std::vector<Ref<DravelPanelBase>> m_dravelpanels;
  // The drawing panels that the screen gives the set; they go with it.
  std::vector<Ref<Panel>> m_ui_panel;
  DISPLAY m_display = DISPLAY::NONE;
  Ref<SceneObject> m_alltarget_fx;
  ::battle::TARGET_STATE m_target_state = ::battle::TARGET_STATE::OFF;
  Action m_anim_end_cb;

  COMPONENT(DravelPanelSet, OZMComponent, BIND(m_dravelpanels, m_ui_panel),
            HANDLERS(onClickAllTarget));
};

}  // namespace ui::battle
