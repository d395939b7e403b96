#pragma once

#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/state/buff_data.h"
#include "rules/battle_enums.h"
#include "rules/commands/result_commands.h"
#include "rules/rules_enums.h"
#include "rules/tables/enemy_tables.h"
#include "ui/factory/group.h"
#include "ui/parts/pictures/enemy_image.h"

class Scriptor;
class ScriptorBase;
namespace battle {
class MemberData;
}

namespace ui::battle {

// The battle-screen panel of one enemy member, whole or a part of a larger one. It draws nothing
// itself: it holds the enemy's HP display, a copy of what it last showed (HP, buffs, held curse
// and bless cards, whether its entry and break were staged), and the marks it puts over the enemy:
// target, target number, charge and attack sign. The presentation calls its `direct*` members.
class Enemy : public ui::common::Group {
 public:
  NAMED_ENUM(STATUS_STATE, int32_t, ENTRY, BREAK);

  static constexpr std::string_view TARGET00_FX_NAME = "ef_Btl_Target_00";
  static constexpr std::string_view TARGET01_FX_NAME = "ef_Btl_Target_01";
  static constexpr std::string_view TARGETLOW00_FX_NAME = "ef_Btl_TargetLow_00";
  static constexpr std::string_view TARGETLOW01_FX_NAME = "ef_Btl_TargetLow_01";
  static constexpr std::string_view TARGETBAN00_FX_NAME = "ef_Btl_TargetBan_00";
  static constexpr std::string_view TARGETBAN01_FX_NAME = "ef_Btl_TargetBan_01";
  static constexpr std::string_view TARGETNUM00_FX_NAME_FMT = "ef_Btl_TargetNumber{0:D2}";
  static constexpr std::string_view CHARGE_FX_NAME = "ef_Btl_EnemySkillCharge_02";
  static constexpr std::array<std::string_view, 3> ATTACK_SIGN_FX_NAME{"ef_Btl_TargetPhysical00",
                                                                       "ef_Btl_TargetMagic00", ""};
  static constexpr std::string_view BARRIERWAIT00_FX_NAME = "ef_Btl_2D_EnmBarrierWait00";
  static constexpr std::string_view BARRIERWAIT10_FX_NAME = "ef_Btl_2D_BarrierWait00";

  class Status {
   public:
    struct TARGET {
      Ptr<const EnemyTargetCsvData> target_data;
      ::battle::TARGET_STATE state = ::battle::TARGET_STATE::OFF;
    };
    struct CHARGE {
      int32_t turn = 0;
      int32_t role_id = -1;
      void initialize() { *this = {}; }
    };

    void initialize();
    void setHP(int64_t hp_);
    bool isState(STATUS_STATE state) const { return state_flags & bitOf(state); }
    bool isStateDirect(STATUS_STATE state) const { return statedirect_flags & bitOf(state); }
    void setState(STATUS_STATE state, bool b);
    void setStateDirect(STATUS_STATE state, bool b);

    int64_t hp = 0;
    ::battle::BuffData buff_data;
    uint32_t state_flags = 0;
    uint32_t statedirect_flags = 0;
    TARGET target;
    CHARGE charge;
    int32_t attack_sign = 0;

   private:
    static uint32_t bitOf(STATUS_STATE state);
  };

  // The curse and bless cards that the enemy holds.
  class TerritoryUIData {
   public:
    struct Hold {
      BATTLE5_CARD_TYPE card_type = BATTLE5_CARD_TYPE::NONE;
      BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
      int32_t append_card_index = 0;
      bool operator==(const Hold&) const = default;
    };
    void clear() { hold_list.clear(); }
    bool isExistCurse() const { return has(BATTLE5_CARD_TYPE::APPEND_CARD_CURSE); }
    bool isExistBless() const { return has(BATTLE5_CARD_TYPE::APPEND_CARD_BLESS); }
    std::vector<Hold> hold_list;

   private:
    bool has(BATTLE5_CARD_TYPE type) const;
  };

  // Its presentation scripts, and the names under which they see their values.
  static constexpr std::string_view DIRECT_ENEMY_BREAK_FILE_PATH = "enemy_break";
  static constexpr std::string_view DIRECT_ENEMY_PART_BREAK_FILE_PATH = "enemy_part_break";
  static constexpr std::string_view DIRECT_ENEMY_CHARGE_FILE_PATH = "enemy_charge";
  static constexpr std::string_view DIRECT_ENEMY_DAMAGE_FILE_PATH = "enemy_damage";
  static constexpr std::string_view DIRECT_ENEMY_HPCUT_FILE_PATH = "enemy_hpcut";
  static constexpr std::string_view DIRECT_ENEMY_HEAL_FILE_PATH = "enemy_heal";
  static constexpr std::string_view DIRECT_ENEMY_REVIVE_FILE_PATH = "enemy_revive";
  static constexpr std::string_view DIRECT_ENEMY_BUFF_FILE_PATH = "enemy_buff";
  static constexpr std::string_view DIRECT_ENEMY_BUFF_RELEASE_FILE_PATH = "enemy_buff_release";
  static constexpr std::string_view DIRECT_ENEMY_BUFF_VALUEUP_FILE_PATH = "enemy_buff_valueup";
  static constexpr std::string_view DIRECT_ENEMY_ACT_FILE_PATH = "enemy_act";
  static constexpr std::string_view DIRECT_ENEMY_TRANCE_STATE_CHANGE_FILE_PATH =
      "enemy_trance_state_change";
  static constexpr std::string_view DIRECT_ENEMY_OVERHEAT_TURN_ADD_FILE_PATH =
      "enemy_overheat_turn_add";
  static constexpr std::string_view DIRECT_ENEMY_APPENDCARD_TURN_ADD_FILE_PATH =
      "enemy_appendcard_turn_add";
  static constexpr std::string_view DIRECT_ENEMY_BUFFEFFECT_COUNT_FILE_PATH_FMT =
      "enemy_buffeffect_count_{0:d3}";
  static constexpr std::string_view DIRECT_ATTR_RATE_VALUE_NAME = "attr_rate";
  static constexpr std::string_view DIRECT_ATTR_VALUE_NAME = "attr";
  static constexpr std::string_view DIRECT_BUFFEFFECT_REST_COUNT_VALUE_NAME =
      "buffeffect_rest_count";
  static constexpr std::string_view DIRECT_BUFF_FAILED_VALUE_NAME = "buff_failed";
  static constexpr std::string_view DIRECT_BUFF_KIND_VALUE_NAME = "buff_kind";
  static constexpr std::string_view DIRECT_BUFF_VALUE_NAME = "buff";
  static constexpr std::string_view DIRECT_CRITICAL_VALUE_NAME = "critical";
  static constexpr std::string_view DIRECT_DAMAGE_TYPE_VALUE_NAME = "damage_type";
  static constexpr std::string_view DIRECT_DAMAGE_VALUE_NAME = "damage";
  static constexpr std::string_view DIRECT_DROP_VALUE_NAME = "drop";
  static constexpr std::string_view DIRECT_DROP_RANK_VALUE_NAME = "drop_rank";
  static constexpr std::string_view DIRECT_DROP_TYPE_VALUE_NAME = "drop_type";
  static constexpr std::string_view DIRECT_DROP_NUM_VALUE_NAME = "drop_num";
  static constexpr std::string_view DIRECT_ENEMY_OVERHEAT_TURN_VALUE_NAME = "enemy_overheat_turn";
  static constexpr std::string_view DIRECT_ENEMY_TRANCE_MAX_VALUE_NAME = "enemy_trance_max";
  static constexpr std::string_view DIRECT_ENEMY_TRANCE_STATE_VALUE_NAME = "enemy_trance_state";
  static constexpr std::string_view DIRECT_ENEMY_TRANCE_VALUE_VALUE_NAME = "enemy_trance_value";
  static constexpr std::string_view DIRECT_HEAL_VALUE_NAME = "heal";
  static constexpr std::string_view DIRECT_HP_VALUE_NAME = "hp";
  static constexpr std::string_view DIRECT_IS_BURST_SKILL_VALUE_NAME = "is_burst_skill";
  static constexpr std::string_view DIRECT_IS_DISPMSG_VALUE_NAME = "is_dispmsg";
  static constexpr std::string_view DIRECT_TARGET_NAME_VALUE_NAME = "target_name";
  static constexpr std::string_view DIRECT_PHYSICS_VALUE_NAME = "physics";
  static constexpr std::string_view DIRECT_TARGET_COUNT_VALUE_NAME = "target_count";
  static constexpr std::string_view DIRECT_ENEMY_ENTRY_FILE_PATH = "enemy_entry";
  // A held card's presentations, which only the opponent of a battle between players stages.
  static constexpr std::string_view DIRECT_ENEMY_HOLD_STORE_FILE_PATH = "enemy_hold_store";
  static constexpr std::string_view DIRECT_ENEMY_HOLD_STORE_APPENDCARD_FILE_PATH =
      "enemy_hold_store_appendcard";
  static constexpr std::string_view DIRECT_ENEMY_HOLD_RELEASE_FILE_PATH = "enemy_hold_release";
  static constexpr std::string_view DIRECT_IS_2D_VALUE_NAME = "is_2d";
  static constexpr std::string_view DIRECT_NAME_VALUE_NAME = "name";
  static constexpr std::string_view DIRECT_MEMBER_TYPE_VALUE_NAME = "member_type";
  static constexpr std::string_view DIRECT_SPHR_SLOT_VALUE_NAME = "sphr_slot";
  // What a held card does, for the held-card presentations of the opponent of a duel.
  static constexpr std::string_view DIRECT_CARD_TYPE_VALUE_NAME = "card_type";
  static constexpr std::string_view DIRECT_SKILL_ID_VALUE_NAME = "skill_id";
  static constexpr std::string_view DIRECT_SKILL_LV_VALUE_NAME = "skill_lv";
  static constexpr std::string_view DIRECT_POWER_VALUE_NAME = "power";
  static constexpr std::string_view DIRECT_HOLD_TURN_VALUE_NAME = "hold_turn";
  static constexpr std::string_view DIRECT_ENEMY_VALUE_NAME = "enemy";
  static constexpr std::string_view DIRECT_ENEMY_PART_VALUE_NAME = "enemy_part{0:d}";
  static constexpr std::string_view DIRECT_ENEMY_ICON_VALUE_NAME = "enemy_icon";
  static constexpr std::string_view DIRECT_ENEMY_ANIMICON_VALUE_NAME = "enemy_animicon";
  static constexpr std::string_view DIRECT_ENEMY_COLORANIMICON_VALUE_NAME = "enemy_coloranimicon";
  static constexpr std::string_view DIRECT_ENEMY_HPSET_VALUE_NAME = "enemy_hpset";
  static constexpr std::string_view DIRECT_ENEMY_IS_BOSS_VALUE_NAME = "enemy_is_boss";
  static constexpr std::string_view DIRECT_ENEMY_TARGET_POS_VALUE_NAME = "enemy_tgt_pos";
  static constexpr std::string_view DIRECT_DISP_POS_VALUE_NAME = "disp_pos";
  static constexpr std::string_view DIRECT_ENEMY_VOICE_ID_VALUE_NAME = "enemy_voice_id";
  static constexpr std::string_view DIRECT_SKILL_ROLL_KIND_BUFF_VALUE_NAME_FMT =
      "skill_role_kind_buff{0:d2}";
  static constexpr std::string_view DIRECT_SKILL_ROLL_KIND_DEBUFF_VALUE_NAME_FMT =
      "skill_role_kind_debuff{0:d2}";

  virtual bool initialize(BATTLE5_MEMBER_TYPE member_type, BATTLE5_MEMBER_TYPE parent_member_type,
                          int32_t enemy_id, Action end_cb);
  virtual void release();
  virtual void setRootObj(Ref<SceneObject> root) { m_root_obj = root; }
  virtual Ref<SceneObject> getRootObj() const { return m_root_obj; }
  virtual Vec3 getTargetPos() const { return getTargetRevisePos(); }
  virtual Vec3 getTargetRevisePos() const { return {}; }
  virtual Vec3 getDispPos() const { return {}; }
  virtual void setScriptorCommonValue(ScriptorBase*) {}
  // Each gives the presentation script that it started, or nothing when there is none to play.
  virtual Ptr<Scriptor> directEntry();
  virtual Ptr<Scriptor> directBreak(int32_t drop, int32_t drop_type, int32_t drop_num);
  virtual Ptr<Scriptor> directDeath() { return nullptr; }
  virtual Ptr<Scriptor> directCharge();
  virtual Ptr<Scriptor> directDamage(int64_t damage, int64_t hp, ATTR attr, int32_t attr_rate,
                                     int32_t critical, int32_t cnt, int32_t physics,
                                     ::battle::BATTLE_DMG_TYPE damage_type);
  virtual Ptr<Scriptor> directHpCut(int64_t damage, int64_t hp);
  virtual Ptr<Scriptor> directHeal(int64_t heal, int64_t hp);
  virtual Ptr<Scriptor> directBuff(bool is_dispmsg, std::string_view target_name, BATTLE_BUFF buff,
                                   BATTLE_BUFF_KIND buff_kind, bool is_failed, bool is_burst_skill);
  virtual Ptr<Scriptor> directBuffRelease(bool is_dispmsg, std::string_view target_name,
                                          const std::vector<SKILL_ROLE_KIND_BUFF>* buffs,
                                          const std::vector<SKILL_ROLE_KIND_DEBUFF>* debuffs,
                                          bool is_failed, bool is_burst_skill);
  virtual Ptr<Scriptor> directRevive(int64_t heal, int64_t hp);
  virtual Ptr<Scriptor> directBuffEffectCount(BATTLE_BUFF buff, int32_t rest_count);
  virtual Ptr<Scriptor> directBuffValueUp(bool is_dispmsg, std::string_view target_name,
                                          bool is_failed, bool is_burst_skill);
  // The held cards of an enemy: only the commander of the other side in a duel has them.
  virtual Ptr<Scriptor> directHoldStore() { return nullptr; }
  virtual Ptr<Scriptor> directAppendHoldStore(bool /*is_dispmsg*/, std::string_view /*target_name*/,
                                              BATTLE5_CARD_TYPE /*card_type*/, int32_t /*skill_id*/,
                                              int32_t /*skill_lv*/, int32_t /*power*/,
                                              int32_t /*turn*/, bool /*is_burst_skill*/) {
    return nullptr;
  }
  virtual Ptr<Scriptor> directHoldRelease(bool /*is_dispmsg*/, std::string_view /*target_name*/,
                                          bool /*is_burst_skill*/) {
    return nullptr;
  }
  virtual Ptr<Scriptor> directAct();
  virtual Ptr<Scriptor> directTranceStateChange(ENEMY_TRANCE_GAUGE_STATE trance_state,
                                                int32_t trance, int32_t mtrance, int32_t ohturn);
  virtual Ptr<Scriptor> directOverHeatTurnAdd(bool is_dispmsg, std::string_view target_name,
                                              bool is_failed, bool is_burst_skill);
  virtual Ptr<Scriptor> directAppendCardTurnAdd(bool is_dispmsg, std::string_view target_name,
                                                bool is_burst_skill);
  virtual void notifyTurnEnd() {}
  virtual void notifyRoomComeback();
  virtual void notifyBtlDbgCmd();
  virtual void notifySignalTranceStateChange(ScriptorBase& scriptor);
  virtual std::string_view getBarrierWaitFxName() const { return BARRIERWAIT00_FX_NAME; }

  void setHP(int64_t hp, int64_t hp_max);
  void setDamage(int64_t damage, int64_t hp, ATTR attr, int32_t attr_rate, int32_t critical);
  void setHeal(int64_t heal, int64_t hp);
  void updateHP();
  void updateBuffData();
  void setBuff(BATTLE5_BUFFLIST_TYPE bufflist_type, BATTLE_BUFF battle_buff, int32_t param_flag,
               int32_t attr_flag, const ::battle::BuffData::Params* buff_params, bool b);
  void setBuffCount(BATTLE5_BUFFLIST_TYPE bufflist_type, BATTLE_BUFF battle_buff,
                    int32_t param_flag, int32_t attr_flag,
                    const ::battle::BuffData::Params* buff_params, int32_t count);
  void updateAttr(ATTR attr);
  void SetDebuffValue();
  void setHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index,
               bool b, bool is_update_btn);
  void updateHoldUI();
  void setTrance(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance, int32_t mtrance,
                 int32_t ohturn);
  void reactionTrance(int32_t trance, int32_t ohturn);
  void setTarget(::battle::TARGET_STATE target_state);
  void notifyInputStart();
  void onClickTarget();
  void onMouseOverTarget();
  void onMouseOutTarget();

  BATTLE5_MEMBER_TYPE _member_type() const { return m_member_type; }
  BATTLE5_MEMBER_TYPE _parent_member_type() const { return m_parent_member_type; }
  Ref<SceneObject> _obj() const { return m_obj; }
  Ref<EnemyHPSet> _hpset() const { return m_hpset; }
  Status& _status() { return m_status; }
  const Status& _status() const { return m_status; }
  Ref<SceneObject> _target_fx() const { return m_target_fx; }
  Ref<SceneObject> _targetnum_fx() const { return m_targetnum_fx; }
  Ref<SceneObject> _charge_fx() const { return m_charge_fx; }
  Ref<SceneObject> _attack_sign() const { return m_attack_sign; }
  const TerritoryUIData& territory_data() const { return m_territory_data; }
  bool _is_parent() const { return m_parent_member_type == BATTLE5_MEMBER_TYPE::NONE; }
  bool _is_boss() const;
  int32_t _index() const;
  int32_t _parts_index() const;
  bool _is_live() const { return !m_status.isState(STATUS_STATE::BREAK); }
  // On the field as the battle stands: neither it nor, for a part, its body has fallen.
  bool isPresent() const;
  Ptr<const EnemyCsvData> _enemy_csvdata() const;
  Ptr<const EnemyVoiceCsvData> _enemy_voice_csvdata() const;
  const Ptr<::battle::MemberData>& member_data() const { return m_member_data; }
  // A presentation script from the script folders, running under the script manager; false and
  // none when it cannot be loaded.
  bool _loadScriptor(Ptr<Scriptor>& scriptor, std::string_view file_name);

  void onFrame() override;
  void onEnabled() override { showMarks(true); }
  void onDisabled() override { showMarks(false); }
  void onDestroyed() override;

 protected:
  // Looks the member up and sets up its HP display; false without member data.
  bool bindMember(BATTLE5_MEMBER_TYPE member_type, BATTLE5_MEMBER_TYPE parent_member_type);
  // The HP display at the member's HP, naming it `name` on its plate.
  void initHPSet(std::string_view name);
  // Puts the HP display under the top edge at its layout place, and finds the enemy's target row
  // and scripts (those of `script_folder` first).
  void placeHPSetAndTarget(int32_t enemy_id, std::string_view script_folder, std::string_view name);
  // Defers the set-up once, until the template's parts exist; true when it did.
  bool deferUntilParts(BATTLE5_MEMBER_TYPE member_type, BATTLE5_MEMBER_TYPE parent_member_type,
                       int32_t enemy_id, const Action& end_cb);
  // Of one standing on the 3D field: the offset of its target row's mark, its mark where the
  // presentation's camera sees its model (the offset alone without that camera), and the values
  // that each of its presentations is given.
  Vec3 fieldTargetRevisePos() const;
  Vec3 fieldTargetPos() const;
  void setFieldCommonValues(ScriptorBase& scriptor, bool is_boss);
  // The common frame of a presentation: load, common values, the caller's values, start.
  // A break's script, by whether this is a whole enemy or a part, and the drop that it shows.
  std::string_view breakFileName() const;
  // The break is staged: the flag is set and the marks go.
  void markBroken();
  static void setBreakValues(ScriptorBase& scriptor, int32_t drop, int32_t drop_type,
                             int32_t drop_num);
  Ptr<Scriptor> startDirect(std::string_view file_name,
                            const std::function<void(ScriptorBase&)>& values);
  void updateBuffUI(BATTLE_BUFF battle_buff);
  void updateCharge();
  void createAttackSign();
  void deleteAttackSign();
  void showMarks(bool b);
  void createMark(std::string_view name, ::battle::TARGET_STATE state, bool is_number);

  Ptr<::battle::MemberData> m_member_data;
  BATTLE5_MEMBER_TYPE m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  BATTLE5_MEMBER_TYPE m_parent_member_type = BATTLE5_MEMBER_TYPE::NONE;
  Ref<SceneObject> m_obj;
  Ref<EnemyHPSet> m_hpset;
  Status m_status;
  TerritoryUIData m_territory_data;
  Ref<SceneObject> m_target_fx;
  Ref<SceneObject> m_targetnum_fx;
  Ref<SceneObject> m_charge_fx;
  Ref<SceneObject> m_attack_sign;
  int32_t m_playing_attack_sign = 0;
  std::vector<std::string> m_head_path_list;
  Ref<SceneObject> m_root_obj;

  COMPONENT(Enemy, ui::common::Group, BIND_OPTIONAL(m_hpset),
            HANDLERS(onClickTarget, onMouseOverTarget, onMouseOutTarget));
};

// An enemy of a flat battle: its picture on the battle screen.
class Enemy2D : public Enemy {
 public:
  bool initialize(BATTLE5_MEMBER_TYPE member_type, BATTLE5_MEMBER_TYPE parent_member_type,
                  int32_t enemy_id, Action end_cb) override;
  Vec3 getTargetPos() const override;
  Vec3 getTargetRevisePos() const override;
  Vec3 getDispPos() const override { return {84, 57, 1}; }
  void setScriptorCommonValue(ScriptorBase* scriptor) override;
  Ptr<Scriptor> directEntry() override;
  Ptr<Scriptor> directBreak(int32_t drop, int32_t drop_type, int32_t drop_num) override;
  Ref<SceneObject> _color_anim_obj() const;
  Ref<ui::common::EnemyIcon50_00> icon() const { return m_icon; }
  // The voice of a break: the enemy's own for place 0, else that of the part's place after its
  // enemy; none for a place beyond the voice row.
  static std::optional<int32_t> breakVoiceId(const EnemyVoiceCsvData& voices, int32_t part_place);

 private:
  // The parent's panel when this is a part of a flat enemy, else this one.
  const Enemy2D& iconOwner() const;

  Ref<ui::common::EnemyIcon50_00> m_icon;
  COMPONENT(Enemy2D, Enemy, BIND_OPTIONAL(m_icon));
};

// An enemy of a battle staged with models: the panel follows the model's target node.
class Enemy3D : public Enemy {
 public:
  bool initialize(BATTLE5_MEMBER_TYPE member_type, BATTLE5_MEMBER_TYPE parent_member_type,
                  int32_t enemy_id, Action end_cb) override;
  Vec3 getTargetPos() const override;
  Vec3 getTargetRevisePos() const override;
  Vec3 getDispPos() const override { return getTargetPos(); }
  void setScriptorCommonValue(ScriptorBase* scriptor) override;
  // Its script, and the entry play list of the field's enemy model.
  Ptr<Scriptor> directEntry() override;
  // The fall of the last whole enemy on the field's enemy model: what the presentation stages
  // stops at once, the death play list of the model's action tag plays, and the presentation waits
  // for it. The enemy's row may let a tap skip it.
  Ptr<Scriptor> directDeath() override;
  // The charge's script, and the charge play list that the enemy's role names on the field's enemy
  // model; the presentation's charge waits are over when the play list is, or at once without one.
  Ptr<Scriptor> directCharge() override;

  // Counts the entries staged on the field by any panel, so that an earlier one's end leaves a
  // later one be.
  static int32_t entry_number() { return s_entry_number; }

  COMPONENT(Enemy3D, Enemy);

 private:
  static inline int32_t s_entry_number = 0;
};

}  // namespace ui::battle
