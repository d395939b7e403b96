#pragma once

#include "battle/hud/commanders/dravel_panel_base.h"
#include "home/chat/chat_play.h"
#include "ui/looks/color_change.h"

namespace ui::battle {

// The select or decided icon of a member's panel; shown only in team battles.
class DravelMemberSelectAnimCtrl : public OZMComponent {
 public:
  bool initialize();
  void setVisible(bool b);
  void setSelect(bool b);
  // Which pill shows: the one that says the member is choosing, or the one that says it is ready.
  bool isSelectShown() const { return isShown(m_select_icon); }
  bool isDecideShown() const { return isShown(m_decide_icon); }

 private:
  bool isShown(const Ref<Sprite>& icon) const { return object()->activeSelf() && icon->enabled(); }

  Ref<Sprite> m_select_icon;
  Ref<Sprite> m_decide_icon;
  bool m_enabled = false;
  COMPONENT(DravelMemberSelectAnimCtrl, OZMComponent, BIND(m_select_icon, m_decide_icon));
};

// The panel of a commander that the player does not operate now: a choosing mark while it has not
// played, the row of what it played, which a tap opens, and its grail sphere's readiness. A tap on
// its face makes it the operated commander, where the battle allows that.
class DravelMemberPanel : public DravelPanelBase {
 public:
  NAMED_ENUM(PLAYER_TYPE, int32_t, SELF, NPC, ONLINE);
  static constexpr std::string_view CARD_SELECT_ANIM_NAME = "Party_MemberSelect_Loop_00";
  static constexpr std::string_view CARD_OPEN_ANIM_NAME = "Party_MemberCard_In_00";
  static constexpr std::string_view CARD_CLOSE_ANIM_NAME = "Party_MemberCard_Out_00";
  static constexpr std::string_view INFO_SHOW_ANIM_NAME = "Party_DravelInfo_Show_00";
  static constexpr std::string_view DIRECT_SUMMONS_GAMEOVER_FILE_PATH = "player_summons_gameover";
  static constexpr std::string_view DIRECT_VOICE_ID_VALUE_NAME = "voice_id";
  static constexpr std::string_view SUMMONS_JOB_ICON_FMT = "Battle_Al_Job{0:d2}_01";

  using DravelPanelBase::initialize;
  bool initialize(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                  std::string_view dravel_name, int64_t hp_max, int32_t costume_id,
                  bool is_cpu) override;
  PANEL_TYPE getPanelType() const override { return PANEL_TYPE::MEMBER; }
  // A room's seat: a computer's stamps are never heard, another player's as the player chose.
  void RoomIn(const room::RoomMemberInfo& room_member_info) override;
  void setDisplay(DISPLAY display) override;
  Ptr<ScriptorBase> setHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                            int32_t handslotstate_flags, int32_t state_flags, bool is_wait,
                            bool is_direction) override;
  void resetHand() override;
  void pass() override;
  void battleEnd() override;
  void changePlayer(BATTLE5_MEMBER_TYPE member_type) override;
  void notifyUserPhase() override { selectHand(); }
  void notifyUserAttack() override;
  // A grail sphere that has fired is ready no longer.
  void notifyChaliceSphrExecUserPhase() override { setGrailSphrReady(false); }
  void notifyChaliceSphrExecEnemyPhase() override { setGrailSphrReady(false); }
  void notifyGameOver() override { setGrailSphrReady(false); }
  void notifyRoomComeback() override;
  void notifySelectCardClick() override;
  void setSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard) override;
  Ptr<ScriptorBase> directGameOver() override;
  Ptr<ScriptorBase> directContinueRevive(bool old_is_live, bool is_live) override;
  void onMouseOverDravelImg() override;

  // A free place of an alchemist's party becomes the panel of a summons: made ready hidden, it
  // shows when the presentation brings the summons in. The panel stays as it was when the
  // summons, the alchemist or its card is not known.
  void setSummonsPanel(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                       int32_t summons_id);
  void showSummonsPanel(bool is_show);
  void removeSummonsPanel();
  bool isSummonsPanelShown() const { return is_show_summons_panel; }
  const Ptr<const CardCsvData>& summon_base_csvdata() const { return m_summon_base_csvdata; }

  void setPlayerType(PLAYER_TYPE player_type);
  void setStampSoundState(bool is_stamp_sound, bool is_alway_mute);
  void setGrailSphrReady(bool b);
  void selectHand();
  void setCardSelectObj(bool is_visible);
  void setCardSelectAnimCtrl(bool is_visible, bool is_apply_hand_play_state);
  void openSelectCards(bool is_open, bool is_force);
  void cbCardOpen();
  float getCardSelectAnimationTime() const;
  void setCardSelectAnimationTime(float time);
  void syncCardSelectAnimationTime();

  bool isChoosingShown() const { return m_card_select_obj->activeSelf(); }
  const Ref<DravelMemberSelectAnimCtrl>& selectAnimCtrl() const { return m_card_select_anim_ctrl; }
  bool isRowOpen() const { return m_is_cardopen; }

  void onFrame() override;

 private:
  bool isVisibleMember(bool is_visible) const;
  // The member's play of this turn has been made, not only planned.
  bool hasPlayed() const;
  bool isSummons() const;
  // The stamp mute window is made once, beside the panel, and goes with it.
  void createMuteWindow();
  void onMuteWindowMade(Ref<SceneObject> obj);

  Ref<SceneObject> m_card_select_obj;
  Ref<DravelMemberSelectAnimCtrl> m_card_select_anim_ctrl;
  Ref<SceneObject> m_link_skillinfo_obj;
  Ref<Sprite> m_grailsphr_ready_icon;
  // Over the panel's widgets while a summons panel is hidden or fades in; its alpha hides them.
  Ref<WidgetChildColorChange> m_panel_color;
  Action m_animend_cb;
  Ptr<const CardCsvData> m_summon_base_csvdata;
  bool is_show_summons_panel = true;
  // The choosing mark's clips.
  Ref<Animation> m_card_select_anim;
  // The row's opening clip plays and will count it open when it ends.
  bool m_is_opening = false;
  bool m_is_mute_window_loading = false;
  PLAYER_TYPE m_player_type = PLAYER_TYPE::SELF;

  COMPONENT(DravelMemberPanel, DravelPanelBase,
            BIND(m_card_select_obj, m_card_select_anim_ctrl, m_card_select_anim,
                 m_link_skillinfo_obj, m_grailsphr_ready_icon));
};

}  // namespace ui::battle
