#pragma once

#include "battle/hud/commanders/param_panel.h"
#include "battle/hud/panels/battle_cond_icon.h"
#include "battle/state/buff_data.h"
#include "battle/state/member_data.h"
#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "home/chat/chat_play.h"
#include "rules/battle_enums.h"
#include "rules/commands/result_commands.h"
#include "rules/rules_enums.h"
#include "shared/global/const.h"
#include "ui/factory/group.h"
#include "ui/gauges/bar_base.h"
#include "ui/parts/pictures/character_images.h"

class Scriptor;
class ScriptorBase;

namespace battle {
class BattleScriptor;
}

namespace ui::battle {
class MuteSwitchWindow;
}  // namespace ui::battle

namespace room {
struct RoomMemberInfo;
struct RoomMemberReserveInfo;
}  // namespace room

namespace ui::battle {
class DravelMemberInfo;
class DravelPanelBuddyGroup;
class DravelPlayerInfo;
class DravelSelectCard;
}  // namespace ui::battle

namespace ui::battle {

// Which rows of cards the commander panels show: none, the cards played this turn, or the held.
NAMED_ENUM(DRAVEL_PANEL_DISPLAY, int32_t, NONE, INIT, NORMAL, HOLD);

// One commander's panel: face, name, job, HP gauge, and the slides that bring it in and out. The
// face follows the HP: calm above half, strained above a quarter, hurt below, fallen at none. It
// reads the member's battle state and never writes it.
class DravelPanelBase : public ui::common::GroupClone {
 public:
  NAMED_ENUM(PANEL_TYPE, int32_t, NONE, SELF, MEMBER);
  using DISPLAY = DRAVEL_PANEL_DISPLAY;

  // The names of the parts that the panel picks out of those its template makes.
  static constexpr std::string_view SELECTCARD_PARTS_NAME = "SelectCard";
  static constexpr std::string_view HOLDCARD_PARTS_NAME = "HoldCard";
  static constexpr std::string_view CONDICON_PARTS_NAME = "CondIcon";
  static constexpr std::string_view PARAMPANEL_PARTS_NAME = "ParamPanel";
  static constexpr size_t kSelectCardCount = Const::BATTLE5_PLAY_MAX;
  static constexpr size_t kHoldCardCount = Const::DECK_SPHR_MAX + Const::BATTLE5_CARD_DECK_MAX;
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In01_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out01_00";
  static constexpr std::string_view INFO_IN_ANIM_NAME = "Party_DravelInfo_In_00";
  static constexpr std::string_view INFO_OUT_ANIM_NAME = "Party_DravelInfo_Out_00";
  static constexpr std::string_view HOST_IN_ANIM_NAME = "Party_DravelHost_In_00";
  static constexpr std::string_view HOST_OUT_ANIM_NAME = "Party_DravelHost_Out_00";
  static constexpr std::string_view FACE_COLOR00_ANIM_NAME = "Party_DravelFace_Color_00";
  static constexpr std::string_view FACE_COLOR01_ANIM_NAME = "Party_DravelFace_Color_01";
  static constexpr std::string_view FACE_COLOR02_ANIM_NAME = "Party_DravelFace_Color_02";
  static constexpr std::string_view TARGET00_FX_NAME = "ef_Btl_Target_03";
  static constexpr std::string_view MEMBER_INFO_TEMPLATE = "Party_MemInfo";
  static constexpr std::string_view PLAYER_INFO_TEMPLATE = "Party_PlayerInfo";
  static constexpr std::string_view JOB_ICON_FMT = "BattleLo_Job{0:d2}_01";
  static constexpr std::string_view JOB_BUDDY_ICON_FMT = "Battle_T_Job{0:d2}_01";

  static constexpr std::string_view DIRECT_PLAYER_DAMAGECOUNT_FILE_PATH = "player_damage";
  static constexpr std::string_view DIRECT_PLAYER_HEALCOUNT_FILE_PATH = "player_heal";
  static constexpr std::string_view DIRECT_PLAYER_CARDPLAY_FILE_PATH = "player_cardplay";
  static constexpr std::string_view DIRECT_PLAYER_GAMEOVER_FILE_PATH = "player_gameover";
  static constexpr std::string_view DIRECT_PLAYER_CONTINUE_FILE_PATH = "player_continue";
  static constexpr std::string_view DIRECT_PLAYER_CONTINUE_REVIVE_FILE_PATH =
      "player_continuerevive";
  static constexpr std::string_view DIRECT_PLAYER_BUFF_FILE_PATH = "player_buff";
  static constexpr std::string_view DIRECT_PLAYER_BUFF_RELEASE_FILE_PATH = "player_buff_release";
  static constexpr std::string_view DIRECT_PLAYER_BUFFEFFECT_COUNT_FILE_PATH_FMT =
      "player_buffeffect_count_{0:d3}";
  static constexpr std::string_view DIRECT_PLAYER_BUFF_VALUEUP_FILE_PATH = "player_buff_valueup";
  static constexpr std::string_view DIRECT_PLAYER_HPCUT_FILE_PATH = "player_hpcut";
  static constexpr std::string_view DIRECT_PLAYER_HOLD_STORE_FILE_PATH = "player_hold_store";
  static constexpr std::string_view DIRECT_PLAYER_HOLD_STORE_APPENDCARD_FILE_PATH =
      "player_hold_store_appendcard";
  static constexpr std::string_view DIRECT_PLAYER_HOLD_RELEASE_FILE_PATH = "player_hold_release";
  static constexpr std::string_view DIRECT_PLAYER_ACT_FILE_PATH = "player_act";
  static constexpr std::string_view DIRECT_PLAYER_APPENDCARD_TURN_ADD_FILE_PATH =
      "player_appendcard_turn_add";
  static constexpr std::string_view DIRECT_PLAYER_BURST_GAGE_ADD_FILE_PATH = "player_burst_add";
  static constexpr std::string_view DIRECT_PLAYER_BURST_SKILL_RECHARGE_ADD_FILE_PATH =
      "player_burst_skill_recharge_add";
  static constexpr std::string_view DIRECT_PLAYER_NEED_COST_UP_FILE_PATH = "player_need_cost_up";
  static constexpr std::string_view DIRECT_PLAYER_TOKEN_SET_FILE_PATH = "player_token_set";
  // The names under which its presentation scripts see their values.
  static constexpr std::string_view DIRECT_ATTR_RATE_VALUE_NAME = "attr_rate";
  static constexpr std::string_view DIRECT_ATTR_VALUE_NAME = "attr";
  static constexpr std::string_view DIRECT_BUFFEFFECT_REST_COUNT_VALUE_NAME =
      "buffeffect_rest_count";
  static constexpr std::string_view DIRECT_BUFF_FAILED_VALUE_NAME = "buff_failed";
  static constexpr std::string_view DIRECT_BUFF_KIND_VALUE_NAME = "buff_kind";
  static constexpr std::string_view DIRECT_BUFF_VALUE_NAME = "buff";
  static constexpr std::string_view DIRECT_CARD_ICON_VALUE_NAME = "card_icon";
  static constexpr std::string_view DIRECT_CARD_GROUP_NAME_VALUE_NAME = "card_group_name{0}";
  static constexpr std::string_view DIRECT_CHAIN_NUM_VALUE_NAME = "chain_num";
  static constexpr std::string_view DIRECT_COSTUME_ID_NAME = "costume_id";
  static constexpr std::string_view DIRECT_DRAVEL_TYPE_NAME = "dravel_type";
  static constexpr std::string_view DIRECT_HOLD_BTN_VALUE_NAME = "hold_btn";
  static constexpr std::string_view DIRECT_IS_HOLD_STORE_VALUE_NAME = "is_hold_store";
  static constexpr std::string_view DIRECT_IS_SELF_VALUE_NAME = "is_self";
  static constexpr std::string_view DIRECT_LINK_NUM_VALUE_NAME = "link_num";
  static constexpr std::string_view DIRECT_MEMBER_TYPE_VALUE_NAME = "member_type";
  static constexpr std::string_view DIRECT_NAME_VALUE_NAME = "name";
  static constexpr std::string_view DIRECT_PLAYER_FACE_VALUE_NAME = "player_face";
  static constexpr std::string_view DIRECT_PLAYER_PANEL_VALUE_NAME = "player_panel";
  static constexpr std::string_view DIRECT_SKILL_ROLL_KIND_BUFF_VALUE_NAME_FMT =
      "skill_role_kind_buff{0:d2}";
  static constexpr std::string_view DIRECT_SKILL_ROLL_KIND_DEBUFF_VALUE_NAME_FMT =
      "skill_role_kind_debuff{0:d2}";
  static constexpr std::string_view DIRECT_CARD_TYPE_VALUE_NAME = "card_type";
  static constexpr std::string_view DIRECT_CRITICAL_VALUE_NAME = "critical";
  static constexpr std::string_view DIRECT_DAMAGE_TYPE_VALUE_NAME = "damage_type";
  static constexpr std::string_view DIRECT_DAMAGE_VALUE_NAME = "damage";
  static constexpr std::string_view DIRECT_HEAL_VALUE_NAME = "heal";
  static constexpr std::string_view DIRECT_HOLD_LIMIT_NUM_VALUE_NAME = "hold_limit_num";
  static constexpr std::string_view DIRECT_HOLD_TURN_VALUE_NAME = "hold_turn";
  static constexpr std::string_view DIRECT_HP_VALUE_NAME = "hp";
  static constexpr std::string_view DIRECT_IS_BURST_SKILL_VALUE_NAME = "is_burst_skill";
  static constexpr std::string_view DIRECT_IS_DISPMSG_VALUE_NAME = "is_dispmsg";
  static constexpr std::string_view DIRECT_IS_TEAMRACE_VALUE_NAME = "is_teamrace";
  static constexpr std::string_view DIRECT_IS_VOICE_VALUE_NAME = "is_voice";
  static constexpr std::string_view DIRECT_MAX_COST_VALUE_NAME = "max_cost";
  static constexpr std::string_view DIRECT_MIN_COST_VALUE_NAME = "min_cost";
  static constexpr std::string_view DIRECT_PHYSICS_VALUE_NAME = "physics";
  static constexpr std::string_view DIRECT_POWER_VALUE_NAME = "power";
  static constexpr std::string_view DIRECT_SKILL_ID_VALUE_NAME = "skill_id";
  static constexpr std::string_view DIRECT_SKILL_KIND_VALUE_NAME = "skill_kind";
  static constexpr std::string_view DIRECT_SKILL_LV_VALUE_NAME = "skill_lv";
  static constexpr std::string_view DIRECT_TARGET_COUNT_VALUE_NAME = "target_count";
  static constexpr std::string_view DIRECT_TARGET_NAME_VALUE_NAME = "target_name";
  static constexpr std::string_view DIRECT_TOKEN_LINKE_VALUE_NAME = "token_link";

  struct Status {
    ::battle::BuffData buff_data;
  };
  struct SWITCHHOLDBTN_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
    FIELDS(obj, lbl);
  };
  struct PLAYLOG_GROUP {
    Ref<SceneObject> obj;
    Ref<Sprite> icon;
    Ref<Sprite> warning_icon;
    FIELDS(obj, icon, warning_icon);
  };
  // The cards that the panel shows as held.
  struct TerritoryUIData {
    struct Hold {
      BATTLE5_CARD_TYPE card_type = BATTLE5_CARD_TYPE::NONE;
      BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
      int32_t append_card_index = 0;
      bool operator==(const Hold&) const = default;
    };
    void clear() { hold_list.clear(); }
    void setHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                 int32_t append_card_index, bool b);
    bool isExistHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                     int32_t append_card_index) const;
    bool isExistCurse() const;
    bool isExistBless() const;
    std::vector<Hold> hold_list;
  };

  virtual bool initialize(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                          std::string_view dravel_name, int64_t hp_max, int32_t costume_id,
                          bool is_cpu);
  bool initialize(BATTLE5_MEMBER_TYPE member_type, const ::battle::MemberData& member_data,
                  bool is_cpu = false);
  // A battle room's seat, before its battle: a seat without a user is the computer's.
  bool initialize(BATTLE5_MEMBER_TYPE member_type, const room::RoomMemberInfo& room_member_info);
  virtual void release();
  virtual PANEL_TYPE getPanelType() const { return PANEL_TYPE::NONE; }
  const Ref<MuteSwitchWindow>& _mute_window() const { return m_mute_window; }
  virtual void setDisplay(DISPLAY display);
  virtual void setHP(int64_t hp);
  void setHP(int64_t hp, int64_t hp_max);
  void updateHP();
  virtual void setBurstGauge(int64_t burst, bool lerp);
  virtual void resetHand();
  Ref<DravelSelectCard> getSelectCard(BATTLE5_CARD_TYPE card_type,
                                      BATTLE5_SPHR_SLOT sphr_slot) const;
  Ref<DravelSelectCard> getHoldCard(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                    int32_t append_card_index) const;
  void setCardState(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                    int32_t handslotstate_flags, int32_t state_flags);
  void updateCard();
  void updateCard(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void updateCard2(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void setHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index,
               bool b, bool is_update_btn);
  void updateHoldUI();
  void onClickSwitchHoldBtn();
  bool _is_cardplay() const { return m_cardplay_num != 0; }
  bool _is_cardopen() const;
  bool _is_cardopen_real() const { return m_cardplay_num != 0 && m_is_cardopen; }
  Ref<SceneObject> _switch_hold_btn() const { return m_switchholdbtn_grp.obj; }
  const std::vector<Ref<DravelSelectCard>>& _selectcards() const { return m_selectcards; }
  const std::vector<Ref<DravelSelectCard>>& holdcards() const { return m_holdcards; }
  const TerritoryUIData& territory_data() const { return m_territory_data; }
  virtual void notifySelectCardClick() {}

  // Presentation scripts of the panel, from the first of its script folders that has the file;
  // false, and no script, when the load cannot start. A script whose file turns out to be missing
  // ends at once.
  bool _loadScriptor(Ptr<::battle::BattleScriptor>& scriptor, std::string_view file_name);
  void setScriptorCommonValue(ScriptorBase* scriptor) const;
  void onCardPlayScriptorEnd(ScriptorBase& scriptor);
  // The next free place of the played row takes the card; none when no place is free.
  Ref<DravelSelectCard> placeCard(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                  int32_t handslotstate_flags, int32_t state_flags);
  // The placed card comes in on the panel, in the normal display; the script that brings it, or
  // none.
  Ptr<ScriptorBase> presentCardPlay(const Ref<DravelSelectCard>& place);
  void notifySignalHoldStore(ScriptorBase& scriptor);

  // Presentations of what happened to the commander: each loads its script, hands it the panel's
  // values and its own, starts it and returns it; none when the script cannot be loaded, and then
  // only the panel's own change (its HP) is shown.
  Ptr<ScriptorBase> directDamage(int64_t damage, int64_t hp, ATTR attr, int32_t attr_rate,
                                 int32_t critical, int32_t cnt, int32_t physics,
                                 ::battle::BATTLE_DMG_TYPE damage_type);
  Ptr<ScriptorBase> directHeal(int64_t heal, int64_t hp);
  Ptr<ScriptorBase> directRevive(int64_t heal, int64_t hp) { return directHeal(heal, hp); }
  Ptr<ScriptorBase> directHpCut(int64_t damage, int64_t hp);
  Ptr<ScriptorBase> directBurst(bool is_dispmsg, std::string_view target_name, bool is_burst_skill);
  Ptr<ScriptorBase> directBuff(bool is_dispmsg, std::string_view target_name,
                               BATTLE_BUFF battle_buff, BATTLE_BUFF_KIND buff_kind, bool is_failed,
                               bool is_burst_skill);
  Ptr<ScriptorBase> directBuffRelease(bool is_dispmsg, std::string_view target_name,
                                      const std::vector<SKILL_ROLE_KIND_BUFF>* buffs,
                                      const std::vector<SKILL_ROLE_KIND_DEBUFF>* debuffs,
                                      bool is_failed, bool is_burst_skill);
  Ptr<ScriptorBase> directBuffValueUp(bool is_dispmsg, std::string_view target_name, bool is_failed,
                                      bool is_burst_skill);
  Ptr<ScriptorBase> directBuffEffectCount(BATTLE_BUFF battle_buff, int32_t rest_count);
  virtual Ptr<ScriptorBase> directGameOver();
  virtual Ptr<ScriptorBase> directContinueRevive(bool old_is_live, bool is_live);
  Ptr<ScriptorBase> directExecContinue();
  Ptr<ScriptorBase> directHoldStore();
  Ptr<ScriptorBase> directAppendHoldStore(bool is_dispmsg, std::string_view target_name,
                                          BATTLE5_CARD_TYPE card_type, int32_t skill_id,
                                          int32_t skill_lv, int32_t power, int32_t turn,
                                          bool is_burst_skill);
  Ptr<ScriptorBase> directHoldRelease(bool is_dispmsg, std::string_view target_name,
                                      bool is_burst_skill);
  Ptr<ScriptorBase> directTokenSet(std::string_view target_name);
  Ptr<ScriptorBase> directAct();
  virtual Ptr<ScriptorBase> directAppendCardTurnAdd(bool is_dispmsg, std::string_view target_name,
                                                    bool is_burst_skill);
  virtual Ptr<ScriptorBase> directBurstSkillRechargeAdd(bool is_dispmsg,
                                                        std::string_view target_name,
                                                        bool is_burst_skill);
  Ptr<ScriptorBase> directCardNeedCostUp(bool is_dispmsg, std::string_view target_name,
                                         std::string_view attr_name, std::string_view kind_name,
                                         std::string_view tagid1_name, std::string_view tagid2_name,
                                         int32_t min_cost, int32_t max_cost, bool is_burst_skill);
  virtual void changePlayer(BATTLE5_MEMBER_TYPE) {}
  virtual void changeBurstGaugeState(USER_BURST_GAUGE_STATE state);
  virtual void SetBuddy();
  void SetJobIcon(bool is_burst);
  Ref<DravelPanelBuddyGroup> buddy_group() const { return m_buddy_group; }
  virtual void setHolds();
  virtual void resetHolds();
  virtual void battleEnd();

  void setParam(const ::battle::MemberData::BATTLE_PARAM& battle_param);
  // The parameters that the rules report, before the battle changes them or as it has: the
  // parameter panel's values, and the hit points.
  void setParam(int64_t hp, int64_t hp_max, int64_t atkp, int64_t intp, int64_t mndp, int64_t def,
                int64_t mdef, int64_t limit_atkp, int64_t limit_intp, int64_t limit_mndp);
  void setBattleParam(int64_t hp, int64_t hp_max, int64_t atkp, int64_t intp, int64_t mndp,
                      int64_t def, int64_t mdef, int64_t limit_atkp, int64_t limit_intp,
                      int64_t limit_mndp);
  void setDravel(const ::battle::MemberData::Dravel& dravel);
  // The parameter panel's attribute defences, from the member's battle values.
  void SetAttrBuff();
  void setBuffData(const ::battle::MemberData& member_data);
  void updateBuffData();
  void setBuff(BATTLE5_BUFFLIST_TYPE bufflist_type, BATTLE_BUFF battle_buff, int32_t param_flag,
               int32_t attr_flag, const ::battle::BuffData::Params* buff_params, bool b);
  void setBuffCount(BATTLE5_BUFFLIST_TYPE bufflist_type, BATTLE_BUFF battle_buff,
                    int32_t param_flag, int32_t attr_flag,
                    const ::battle::BuffData::Params* buff_params, int32_t count);
  // The condition icons show the buff copy.
  void updateBuffUI();
  Ref<BattleCondIcon> cond_icon() const { return m_cond_icon; }
  void setDamage(int64_t, int64_t hp, ATTR, int32_t, int32_t) { setHP(hp); }
  void setHeal(int64_t, int64_t hp) { setHP(hp); }
  void setCostume(int32_t costume_id);
  void updateAttr(ATTR attr);
  void setAttr(ATTR attr);
  void setActive(bool is_active);
  void inout(bool is_in);
  void show(bool is_show);
  void setHost(bool is_host);
  void SetHpEnableColor(bool b);
  // A battle room's seat: a member entered, changed or left it, or a player reserved it.
  virtual void RoomIn(const room::RoomMemberInfo& room_member_info);
  // Whether the member holds the battle room (in a team race, its own room).
  virtual bool isHost(BATTLE5_MEMBER_TYPE member_type);
  // In a battle, the computer runs the seat from now on: it bears its commander's name, as the
  // computer's seats do.
  void takenByComputer();
  // The player whose seat the computer ran while it was away is back in it, under its name.
  void takenBackBy(std::string_view name);
  virtual void RoomReserve(const room::RoomMemberReserveInfo& reserve_info);
  Ref<DravelMemberInfo> _member_info() const { return m_member_info; }
  // A chat stamp, on panels that show them.
  void say(int32_t id);
  void updatePlaylog();
  void setLock(bool b) { m_is_lock = b; }
  void setLockDravelChange(bool b) { m_is_lock_dravelchange = b; }
  void setTarget(::battle::TARGET_STATE target_state);
  // A tap on the panel's target mark chooses its member.
  void onClickTarget();
  bool isAnimEnd() const;

  // The phase notices, which the panel set passes on.
  virtual void notifyTurnPhase() { updatePlaylog(); }
  virtual void notifyUserPhase() {}
  virtual void notifyInputStart();
  virtual void notifyInput() {}
  virtual void notifyInputEnd() {}
  virtual void notifyUserAttack();
  virtual void notifyUserPhaseEnd() {}
  virtual void notifyChaliceSphrExecUserPhase() {}
  virtual void notifyEnemyAttack() {}
  virtual void notifyEnemyPhaseEnd() {}
  virtual void notifyChaliceSphrExecEnemyPhase() {}
  virtual void notifyTurnEnd();
  virtual void notifyGameOver() {}
  virtual void notifyRoomComeback();

  bool _is_initialized() const { return m_is_initialized; }
  BATTLE5_MEMBER_TYPE _member_type() const { return m_member_type; }
  DRAVEL_TYPE _dravel_type() const { return m_dravel_type; }
  const std::string& _dravel_name() const { return m_dravel_name_lbl->text(); }
  bool _is_host() const { return m_is_host; }
  bool _is_live() const;
  bool _is_lock() const { return m_is_lock; }
  bool _is_lock_dravelchange() const { return m_is_lock_dravelchange; }
  int32_t _cardplay_num() const { return m_cardplay_num; }
  bool _is_card_played() const { return _is_card_played_; }
  void set_is_card_played(bool b) { _is_card_played_ = b; }
  bool _is_card_play_direction() const { return _is_card_play_direction_; }
  void set_is_card_play_direction(bool b) { _is_card_play_direction_ = b; }
  // Marks the member as having played, or passed (-1), this turn.
  void setCardPlayedFlag(bool b);
  virtual void pass();
  // Shows a played card on the panel, and counts a play; the script that stages it, or none.
  virtual Ptr<ScriptorBase> setHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                    int32_t handslotstate_flags, int32_t state_flags, bool is_wait,
                                    bool is_direction);
  // Shows a card that the member means to play, without counting it as played: a plan tells,
  // and the member still plays when its turn to choose comes. The script that brings the card
  // in, or none; nobody waits for it.
  virtual Ptr<ScriptorBase> setPlannedHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                           int32_t handslotstate_flags, int32_t state_flags);

  // Target marks and touches.
  void setTarget(::battle::TARGET_STATE target_state, std::string_view function_name);
  void setTargetChangePlayer(::battle::TARGET_STATE target_state,
                             Callback<void(BATTLE5_MEMBER_TYPE)> cb_select);
  void onClickTargetChangePlayer();
  // The time to choose the next commander has run out: this panel's commander is the choice.
  void notifySelectDravelTimerEnd();
  void notifyUpdateTarget();
  virtual void onMouseOverDravelImg();
  void onMouseOutDravelImg();
  // Shows or hides the parameter panel, when the panel has one.
  void setShowParamPanel(bool is_show);
  void onChangeDravel();
  void showSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard, bool is_used_summons);
  virtual void setSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard);
  virtual void setSummonsSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard);
  Ref<SceneObject> _panel_obj() const { return m_panel_obj; }
  Ref<ui::common::DravelImage> _dravel_img() const { return m_dravel_img; }
  const std::vector<std::string>& head_path_list() const { return m_head_path_list; }
  ::battle::TARGET_STATE target_state() const { return m_target_state; }
  Ref<SceneObject> target_fx() const { return m_target_fx; }
  // The face's colour clip that the next frame starts, or empty.
  const std::string& pending_face_color() const { return m_face_color_anim_name; }
  double hpValue() const;
  double hpMax() const;
  Ptr<::battle::MemberData> member_data() const;
  // The face picture, for a presentation that shows it elsewhere.
  Ref<SceneObject> faceObject() const { return faceTexture(); }

  DravelPanelBase();
  void onCreate() override;
  void onFrame() override;
  void onDestroyed() override;

 protected:
  void updateHPAnim();
  // The face picture's texture, which scripts move.
  Ref<SceneObject> faceTexture() const;
  // The common frame of a presentation: load, common values, the caller's values, start.
  Ptr<ScriptorBase> startDirect(std::string_view file_name,
                                const std::function<void(ScriptorBase&)>& values);
  // The hold maximum when the holds exceed it, else 0.
  int32_t holdLimitNum(int32_t holds) const;
  // Hands the member info part to use, making it first when the seat has none yet.
  void withMemberInfo(std::function<void(DravelMemberInfo&)> use);
  void showPlayerInfo();

  Ref<SceneObject> m_panel_obj;
  Ref<ui::common::DravelImage> m_dravel_img;
  Ref<Label> m_dravel_name_lbl;
  Ref<Sprite> m_dravel_type_icon;
  Ref<Sprite> m_dravel_type_buddy_icon;
  Ref<ui::common::BarBase> m_hp_bar;
  Ref<SceneObject> m_info_obj;
  Ref<SceneObject> m_host_obj;
  Ref<Sprite> m_panel_base;
  Ref<Sprite> m_face_frame;
  // The parts of the HP gauge that a computer member of a room greys.
  Ref<Sprite> m_hp_bar_sprite;
  Ref<Sprite> m_hp_base_sprite;
  Ref<Sprite> m_hp_frame_sprite;
  Ref<SceneObject> m_link_num_obj;
  // Where the player's own seat shows the player's title in a battle room.
  Ref<SceneObject> m_link_player_info;
  // Where a battle room's seat shows what it holds; the part is made with the first room message.
  Ref<SceneObject> m_link_member_info;
  Ref<SceneObject> m_attr_obj;
  // Each plays the face colour clips on its animation.
  Ref<SceneObject> m_face_anm_color_obj;
  Ref<SceneObject> m_panel_anm_color_obj;
  // The member's chat stamps, on panels that show them.
  Ref<ChatPlay> m_chat;
  SWITCHHOLDBTN_GROUP m_switchholdbtn_grp;
  Ref<SceneObject> m_selectcards_obj;
  Ref<SceneObject> m_holdcards_obj;
  // The mark that another player's stamps are not heard; the member panel sets it.
  Ref<Sprite> m_mute_sprite;
  PLAYLOG_GROUP m_playlog_grp;
  Ref<SceneObject> m_token_ef_link;
  // The animation components of the panel body, the info part and the host mark.
  Ref<Animation> m_panel_anim;
  Ref<Animation> m_info_anim;
  Ref<Animation> m_host_anim;

  Ref<DravelPanelBuddyGroup> m_buddy_group;
  bool m_is_initialized = false;
  BATTLE5_MEMBER_TYPE m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  bool m_is_host = false;
  bool m_is_lock = true;
  bool m_is_lock_dravelchange = true;
  ::battle::TARGET_STATE m_target_state = ::battle::TARGET_STATE::OFF;
  Ref<SceneObject> m_target_fx;
  // Fixed lengths; a place that the template does not make stays empty.
  std::vector<Ref<DravelSelectCard>> m_selectcards;
  std::vector<Ref<DravelSelectCard>> m_holdcards;
  Ref<BattleCondIcon> m_cond_icon;
  Ref<ParamPanel> m_parampanel;
  int32_t m_cardplay_num = 0;
  bool m_is_cardopen = false;
  Ref<DravelPlayerInfo> m_player_info;
  Ref<DravelMemberInfo> m_member_info;
  Status m_status;
  TerritoryUIData m_territory_data;
  std::vector<std::string> m_head_path_list;
  Ref<Sprite> m_attr_icon;
  Callback<void(BATTLE5_MEMBER_TYPE)> m_cb_select_member;
  std::string m_face_color_anim_name;
  bool m_is_mouse_over = false;
  bool m_is_use_stamp_mute = false;
  // Another player's stamp mute window; the member panel makes it.
  Ref<MuteSwitchWindow> m_mute_window;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  bool _is_card_played_ = false;
  bool _is_card_play_direction_ = false;
  // A room info part on its way, and what arrived for the member info meanwhile.
  bool m_is_member_info_loading = false;
  std::vector<std::function<void(DravelMemberInfo&)>> m_member_info_waiting;
  bool m_is_player_info_loading = false;

  COMPONENT(DravelPanelBase, ui::common::GroupClone,
            BIND(m_panel_obj, m_panel_anim, m_dravel_img, m_dravel_name_lbl, m_dravel_type_icon,
                 m_hp_bar, m_info_obj, m_info_anim, m_panel_base, m_face_frame, m_playlog_grp,
                 m_link_num_obj, m_token_ef_link),
            BIND_OPTIONAL(m_dravel_type_buddy_icon, m_host_obj, m_host_anim, m_hp_bar_sprite,
                          m_hp_base_sprite, m_hp_frame_sprite, m_attr_obj, m_face_anm_color_obj,
                          m_panel_anm_color_obj, m_selectcards_obj, m_holdcards_obj,
                          m_switchholdbtn_grp, m_chat, m_link_member_info, m_link_player_info,
                          m_mute_sprite),
            HANDLERS(onClickTarget, onClickTargetChangePlayer, onClickSwitchHoldBtn,
                     onMouseOverDravelImg, onMouseOutDravelImg, onChangeDravel));
};

}  // namespace ui::battle
