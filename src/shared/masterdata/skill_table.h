#pragma once

#include "shared/global/const.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/lazy_rows.h"
#include "shared/masterdata/skill_enums.h"
#include "shared/types/lazy.h"

// A skill of a card, sphere, buddy or enemy. Its first line in the files fills it, and each line
// gives one extend set.
struct SkillCsvData {
  // A condition.
  struct EXTEND_ORDER {
    SKILL_EXTEND_EXEC_ORDER order = SKILL_EXTEND_EXEC_ORDER::NONE;
    std::array<int64_t, Const::SKILL_EXTEND_ORDER_PARAM_MAX> order_params{};
  };

  // The role row that runs while both conditions hold.
  struct EXTEND {
    std::array<EXTEND_ORDER, Const::SKILL_EXTEND_ORDER_MAX> extend_orders;
    int32_t priority = 0;
    int32_t skill_value_role_no = 0;
    int32_t roleid = 0;
  };

  // Which cards of the hand the skill may pick. A 0 does not restrict.
  struct TARGET_HAND_ORDER {
    int32_t num = 0;
    ATTR attr = ATTR::NULL_;
    SKILL_KIND skill_kind = SKILL_KIND::NULL_;
    int32_t cost_min = 0;
    int32_t cost_max = 0;
    std::array<int32_t, Const::BATTLE5_CARD_TARGET_PARAM_TAG_MAX> group_ids{};
    FIELDS(num, attr, skill_kind, cost_min, cost_max, group_ids);
  };

  struct HOLD {
    int32_t turn = 0;
    EXTEND_ORDER extend_order;
  };

  int32_t set_cnt = 0;  // the last filled slot of `extends`
  int32_t id = 0;
  std::string name;
  std::string sub_name;
  std::string lazyExplan;  // as written; `set_explan` stores it
  // The parameter that icons show: its number in the parameter text, a factor, and its look.
  int32_t skill_info_param_no = -1;
  float skill_info_param_multi_num = 1;
  SKILL_INFO_PARAM_SHOW_TYPE skill_info_param_show_type = SKILL_INFO_PARAM_SHOW_TYPE::NULL_;
  int32_t voice_no = 0;
  SKILL_TYPE type = SKILL_TYPE::NORMAL;
  SKILL_KIND kind = SKILL_KIND::NULL_;
  ATTR attr = ATTR::NULL_;
  JOB_TYPE job_type = JOB_TYPE::NULL_;
  SKILL_PHYSICS_TYPE physics_type = SKILL_PHYSICS_TYPE::PHYSICS;
  int32_t cost = 0;
  int32_t priority_pve = 0;
  int32_t priority_pvp = 0;
  SKILL_RANK_POINT rank_point = SKILL_RANK_POINT::RANK1;
  int32_t hate_rate = 0;
  SKILL_TARGET target = SKILL_TARGET::SELF;
  TARGET_HAND_ORDER target_hand_order;  // filled only when `targetsHand`
  SKILL_EXEC_TIMING timing = SKILL_EXEC_TIMING::NORMAL;
  HOLD hold;
  std::array<std::optional<EXTEND>, Const::SKILL_EXTEND_MAX> extends;
  System::Ex::Lazy<std::string> m_explan;

  // With its tags converted at the first read, and with placeholders for `CardRules::GetSkillInfo`
  // to fill.
  std::string explan() const { return m_explan.Value(); }
  void set_explan(std::string raw);
  DRAVEL_TYPE GetDravelType() const { return static_cast<DRAVEL_TYPE>(job_type); }
  bool targetsHand() const {
    return target == SKILL_TARGET::HAND_SELECT || target == SKILL_TARGET::HAND_ALL;
  }
  bool isDelay() const { return timing != SKILL_EXEC_TIMING::NORMAL; }
  // Whether it adds a curse or a blessing to the hand.
  bool isAppendCard() const;
};

// What a skill does, a role for each line of the id, and how that is presented.
struct SkillRoleCsvData {
  struct DIRECT {
    std::string script2d_name;
    std::string cutin_script_name;
    std::string playlist_name;
    std::string effect_fx_name;
    BUFF_EFFECT_POS effect_fx_pos = BUFF_EFFECT_POS::TARGET;
    std::string charge_playlist_name;
    std::string movie_name;
  };

  struct SKILL_TARGET_RULE {
    bool is_ignore_self = false;
    int32_t attr_bit = 0;  // bit n for the ATTR of value n
  };

  struct ROLE {
    SKILL_ROLE role = SKILL_ROLE::NULL_;
    SKILL_ROLE_TARGET role_target = SKILL_ROLE_TARGET::SELECT;
    SKILL_TARGET_RULE target_rule;
    std::array<int32_t, Const::SKILL_ROLE_PARAM_MAX> role_params{};
    int32_t deck_combo_rate_per_card = 0;
    int32_t hate_limit = Const::HATE_LIMIT_MAX;
    int32_t pvp_rate = 0;
    int32_t is_role_value_up_use = 0;
  };
  // A role without a parameter rule leaves its slot empty.
  using Roles = std::array<std::optional<ROLE>, Const::SKILL_ROLE_MAX>;

  int32_t set_cnt = 0;  // the slot of the last line
  int32_t id = 0;
  DIRECT direct;
  Roles roles;

  bool isAppendCard() const;
};

// How the parameters of a role are written.
struct SkillRoleParamRuleCsvData {
  SKILL_ROLE role = SKILL_ROLE::NULL_;
  int32_t pvp_rate = 0;
  int32_t is_role_value_up_use = 0;
  std::array<SKILL_ROLE_PARAM, Const::SKILL_ROLE_PARAM_MAX> param{};
  FIELDS(role, pvp_rate, is_role_value_up_use, param);
};

// Every skill and role row. An id means the same in all the files.
class SkillDataContainer : public DataContainerBase<SkillDataContainer> {
 public:
  using Skill = Ptr<const SkillCsvData>;
  using Role = Ptr<const SkillRoleCsvData>;

  SkillDataContainer();
  void clear() override;

  Skill getSkillCsvData(int32_t id) const { return m_skills.find(id); }
  Skill getPlayerSkillCsvData(int32_t id) const { return getSkillCsvData(id); }
  Role getSkillRoleCsvData(int32_t id) const { return m_roles.find(id); }
  Role getPlayerSkillRoleCsvData(int32_t id) const { return getSkillRoleCsvData(id); }
  Ptr<const SkillRoleParamRuleCsvData> getSkillRoleParamRuleCsvData(SKILL_ROLE role) const;

  // The server may send rows for a battle's enemies, which hide those of the files.
  Skill getEnemySkillCsvData(int32_t id) const;
  Role getEnemySkillRoleCsvData(int32_t id) const;
  Skill getEnemySkillExtensionData(int32_t id) const { return m_extension_skills.find(id); }
  Role getEnemySkillRoleExtensionData(int32_t id) const { return m_extension_roles.find(id); }
  void SetExtensionSkillCsvData(std::string_view strCsv);
  void SetExtensionSkillCsvRollData(std::string_view strCsv);
  void ClearExtentionSkillCsvData();

  // The value of a role parameter's cell. "ALL" is -1.
  static int32_t getRoleParam(std::string_view cell, SKILL_ROLE_PARAM kind);

 private:
  LazyRows<SkillRoleCsvData>::Reader roleReader() const;
  void onRoleCsvParser(CSV& line, Ptr<SkillRoleCsvData>& row) const;
  std::optional<SkillRoleCsvData::ROLE> ParseRole(CSV& line) const;
  void onRoleParamRuleCsvParser(CSV& line);

  std::map<SKILL_ROLE, Ptr<const SkillRoleParamRuleCsvData>> m_roleparamrule_datacontainer;
  LazyRows<SkillCsvData> m_skills, m_extension_skills;
  LazyRows<SkillRoleCsvData> m_roles, m_extension_roles;
};

// The row in the game's own table.
inline Ptr<const SkillCsvData> findSkill(int32_t id) {
  return SkillDataContainer::Instance()->getSkillCsvData(id);
}
