#pragma once

#include "shared/masterdata/skill_table.h"

struct CardCsvData;
namespace proto {
struct CardInfo;
}

namespace skill_filter {

// The role group that also stands for the cards that carry a summons, whatever their skill.
inline constexpr std::string_view kSummonsGroup = "SUMMONS";

NAMED_ENUM(SKILL_SAME_TARGET, int32_t, NONE, ONE, ALL);
NAMED_ENUM(FILTER_TARGET, int32_t, NORMAL_SKILL, SUPPORT_SKILL, SPHERE_SKILL, BUDDY_SKILL,
           BUDDY_PASSIVE_SKILL);

// The roles that a choice asks for, and the values that they must and must not carry.
struct FilterSkillParam {
  std::string type;  // a role group's name
  SKILL_ROLE_PARAM param_type = SKILL_ROLE_PARAM::NULL_;
  std::vector<int32_t> param;  // for VALUE a range; else up to two, each from a role of its own
  SKILL_ROLE_PARAM exc_param_type = SKILL_ROLE_PARAM::NULL_;
  int32_t exc_param = 0;
};

// One choice of a filter menu.
struct FilterCsvData {
  std::string name;
  SKILL_SAME_TARGET target = SKILL_SAME_TARGET::NONE;
  FilterSkillParam skill;
};

// The targets that count as one, or as all.
struct SameSkillTarget {
  std::set<SKILL_ROLE_TARGET> role_target;
  std::set<SKILL_TARGET> skill_target;

  bool isReachedBy(const SkillCsvData& skill, const SkillRoleCsvData::ROLE& role) const;
};

using SameSkillRole = std::set<SKILL_ROLE>;

// Whether skills pass the choices of the card lists' filters.
class CardListSkillFilter {
 public:
  using Skill = Ptr<const SkillCsvData>;
  using Card = Ptr<const proto::CardInfo>;

  // Whether it passes every choice, given by its index. A choice without a target or a role group
  // takes that of the one before it.
  static bool filter(const Skill& skill, const std::vector<int32_t>& type_list,
                     FILTER_TARGET filter_target, const Card& card_info = {});
  // Whether any of them does.
  static bool filter(const std::vector<Skill>& skills, const std::vector<int32_t>& type_list,
                     FILTER_TARGET filter_target);
  // The normal-skill choice of that name, on the skill that the card has under that commander.
  static bool isMatchFilter(const CardCsvData& card, DRAVEL_TYPE dravel,
                            std::string_view filtername);

  static bool isTargetAll(const SkillCsvData& skill, const SkillRoleCsvData& role_data,
                          int32_t role_idx);
  static bool isTargetAll(const SkillCsvData& skill, const SkillRoleCsvData& role_data);

  // One choice against any of a skill's role rows, and against one of them.
  static bool FilterFunc(const Skill& skill_data, const FilterCsvData& filter_param,
                         const Card& card_info);
  static bool FilterFunc(int32_t skill_id, const FilterCsvData& filter_param);
  static bool CheckSkillData(const SkillCsvData& skill_data, const SkillRoleCsvData::Roles& roles,
                             const FilterCsvData& filter_data, const Card& card_info);
};

}  // namespace skill_filter

// The choices of the four skill filter menus, and the groups of roles and targets that they name.
class SkillFilterContainer : public DataContainerBase<SkillFilterContainer> {
 public:
  using Choice = Ptr<const skill_filter::FilterCsvData>;
  using Choices = std::vector<Choice>;

  // Each list begins with the choice that passes everything.
  static constexpr int32_t SKILL_FILTER_TYPE_ALL_IDX = 0;
  static constexpr int32_t EX_SKILL_FILTER_TYPE_ALL_IDX = 0;
  static constexpr int32_t BUDDY_SKILL_FILTER_TYPE_ALL_IDX = 0;
  static constexpr int32_t BUDDY_PASSIVE_SKILL_FILTER_TYPE_ALL_IDX = 0;

  SkillFilterContainer();
  void clear() override;

  const Choices& datacontainer() const { return choices(Target::NORMAL_SKILL); }
  const Choices& ex_skill_filter_datacontainer() const { return choices(Target::SUPPORT_SKILL); }
  const Choices& buddy_skill_filter_datacontainer() const { return choices(Target::BUDDY_SKILL); }
  const Choices& buddy_passive_skill_filter_datacontainer() const {
    return choices(Target::BUDDY_PASSIVE_SKILL);
  }
  // Spheres have none.
  const Choices& choices(skill_filter::FILTER_TARGET target) const {
    return m_choices.at(toInt(target));
  }

  // Absent outside the list.
  Choice choice(skill_filter::FILTER_TARGET target, int32_t type_idx) const;
  Choice getFilterCsvData(int32_t idx) const { return choice(Target::NORMAL_SKILL, idx); }
  Choice getExSkillFilterCsvData(int32_t idx) const { return choice(Target::SUPPORT_SKILL, idx); }
  Choice getBuddySkillFilterCsvData(int32_t idx) const { return choice(Target::BUDDY_SKILL, idx); }
  Choice getBuddyPassiveSkillFilterCsvData(int32_t idx) const {
    return choice(Target::BUDDY_PASSIVE_SKILL, idx);
  }

  Ptr<const skill_filter::SameSkillRole> getSameRole(std::string_view role) const;
  Ptr<const skill_filter::SameSkillTarget> getSameRoleTarget(
      skill_filter::SKILL_SAME_TARGET target) const;

  static int32_t getRoleParam(std::string_view str, SKILL_ROLE_PARAM param);

 private:
  using Target = skill_filter::FILTER_TARGET;

  void addChoices(const std::string& path, Target target, std::string_view kind);
  void loadSameRoleData(CSV& line);
  bool loadSameTargetData(std::string_view text);

  std::array<Choices, toInt(Target::BUDDY_PASSIVE_SKILL) + 1> m_choices;
  std::map<std::string, Ptr<const skill_filter::SameSkillRole>, std::less<>> m_role_datacontainer;
  std::map<skill_filter::SKILL_SAME_TARGET, Ptr<const skill_filter::SameSkillTarget>>
      m_target_datacontainer;
};
