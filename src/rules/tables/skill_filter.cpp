/*
 * Loads filter choices, along with the groups of roles and targets that they name, and tests
 * skills against them. `SkillFilterContainer` keeps a list of choices for each kind of skill, and
 * callers pick a choice by its position in that list. `CardListSkillFilter` merges the picked
 * choices, then follows a skill's extends to their role rows, where `CheckSkillData` tests target,
 * role group and parameters. The tables must be loaded before any filtering, because a group that
 * isn't found sets no limit in `CheckSkillData`.
 */
#include "rules/tables/skill_filter.h"

#include "net/api/records/card.h"
#include "shared/masterdata/card_csv_data.h"
#include "shared/types/element_or.h"

REGISTER_FIXED_TABLE(SkillFilterContainer);

using namespace skill_filter;

namespace {

constexpr int32_t kWantedValueCells = 2;

// What is logged, before the path, when one of the files has no text.
std::string missingWarning(std::string_view kind) {
  return fmt::format("not found {} csv data!! file_path=", kind);
}

// Both value cells are taken from the line even when they are empty, so that the exclusion columns
// after them stay aligned.
FilterCsvData readChoice(CSV& line) {
  FilterCsvData choice;
  FilterSkillParam& skill = choice.skill;
  line.read(choice.name, choice.target, skill.type, skill.param_type);
  for (int32_t i = 0; i < kWantedValueCells; ++i) {
    const std::string_view cell = line.popParam();
    // VALUE keeps both cells, because `judgeParams` reads them as the two ends of a range. For
    // other kinds an empty cell is no wanted value and is left out.
    if (!cell.empty() || skill.param_type == SKILL_ROLE_PARAM::VALUE) {
      skill.param.push_back(SkillFilterContainer::getRoleParam(cell, skill.param_type));
    }
  }
  line.read(skill.exc_param_type);
  skill.exc_param = SkillFilterContainer::getRoleParam(line.popParam(), skill.exc_param_type);
  return choice;
}

// The members that the rest of the line names.
template <NamedEnum E>
std::set<E> popMembers(CSV& line) {
  std::set<E> members;
  for (; !line.isParamEnd(); line.nextParam()) {
    if (!line.isParamEmpty()) members.insert(line.getEnum<E>());
  }
  return members;
}

// Passes and Excluded settle the matter for the whole role row. HasNextValue means that the role
// supplied the value now looked for, and Undecided that the search goes on.
enum class Verdict { Passes, Excluded, HasNextValue, Undecided };

// What a role's parameters say to a choice of whose values `found` have been met already.
Verdict judgeParams(const SkillRoleCsvData::ROLE& role, const FilterSkillParam& wanted,
                    size_t found) {
  const auto rule = SkillDataContainer::Instance()->getSkillRoleParamRuleCsvData(role.role);
  if (!rule) return Verdict::Undecided;

  // The rule names the kind of each parameter by position, and the first NULL_ ends the list. An
  // exclusion of type NULL_ therefore never applies.
  for (size_t i = 0; i < rule->param.size() && rule->param[i] != SKILL_ROLE_PARAM::NULL_; ++i) {
    const SKILL_ROLE_PARAM kind = rule->param[i];
    const int32_t value = role.role_params[i];
    // Exclusion is tested before the wanted kind, so a parameter that fits both excludes. It is
    // seen only up to the parameter that settles the role.
    if (kind == wanted.exc_param_type && value == wanted.exc_param) return Verdict::Excluded;
    if (kind != wanted.param_type) continue;
    // Keeps the index below in range once all the values have been met.
    if (found >= wanted.param.size()) break;

    if (kind == SKILL_ROLE_PARAM::VALUE) {
      const int32_t low = wanted.param.front();
      // With cells 10 and 20, values from 10 to 20 pass. If the second is below the first, as with
      // 10 and 0, only 10 passes.
      if (value >= low && value <= std::max(low, wanted.param.back())) return Verdict::Passes;
    } else if (value == wanted.param[found]) {
      return Verdict::HasNextValue;
    }
  }
  return Verdict::Undecided;
}

}  // namespace

SkillFilterContainer::SkillFilterContainer() {
  addChoices("Container/skill/skill_filter.csv", Target::NORMAL_SKILL, "SkillFilter");
  addFile("Container/skill/skill_same_role.csv",
          bind(this, &SkillFilterContainer::loadSameRoleData));
  setMissingFileWarning("Container/skill/skill_same_role.csv", missingWarning("SameRole"));
  // Taken as a whole file because each group spans two lines, which a callback for single lines
  // couldn't join.
  addWholeFile("Container/skill/skill_same_target.csv",
               bind(this, &SkillFilterContainer::loadSameTargetData));
  setMissingFileWarning("Container/skill/skill_same_target.csv", missingWarning("SameTarget"));
  addChoices("Container/skill/support_skill_filter.csv", Target::SUPPORT_SKILL, "ExSkillFilter");
  addChoices("Container/skill/buddy_skill_filter.csv", Target::BUDDY_SKILL, "BuddySkillFilter");
  addChoices("Container/skill/buddy_passive_skill_filter.csv", Target::BUDDY_PASSIVE_SKILL,
             "BuddyPassiveSkillFilter");
}

void SkillFilterContainer::clear() {
  m_choices = {};
  m_role_datacontainer.clear();
  m_target_datacontainer.clear();
  DataContainerBase::clear();
}

SkillFilterContainer::Choice SkillFilterContainer::choice(Target target, int32_t type_idx) const {
  return elementOr(choices(target), type_idx);
}

Ptr<const SameSkillRole> SkillFilterContainer::getSameRole(std::string_view role) const {
  const auto found = m_role_datacontainer.find(role);
  return found == m_role_datacontainer.end() ? nullptr : found->second;
}

Ptr<const SameSkillTarget> SkillFilterContainer::getSameRoleTarget(SKILL_SAME_TARGET target) const {
  const auto found = m_target_datacontainer.find(target);
  return found == m_target_datacontainer.end() ? nullptr : found->second;
}

// TRANCE_GAUGE_STATE gives -1 whatever the text says; other kinds are left to
// `SkillDataContainer`.
int32_t SkillFilterContainer::getRoleParam(std::string_view str, SKILL_ROLE_PARAM param) {
  return param == SKILL_ROLE_PARAM::TRANCE_GAUGE_STATE
             ? -1
             : SkillDataContainer::getRoleParam(str, param);
}

// The position of a line among its file's choices becomes the index for `choice`, so reordering a
// file changes what a stored index means.
void SkillFilterContainer::addChoices(const std::string& path, Target target,
                                      std::string_view kind) {
  addFile(path, bind(this, [this, target](CSV& line) {
            m_choices[toInt(target)].push_back(makePtr<FilterCsvData>(readChoice(line)));
          }));
  setMissingFileWarning(path, missingWarning(kind));
}

void SkillFilterContainer::loadSameRoleData(CSV& line) {
  const std::string name = line.popString();
  // The first line of a name holds, and a later one with the same name is ignored.
  m_role_datacontainer.try_emplace(name, makePtr<SameSkillRole>(popMembers<SKILL_ROLE>(line)));
}

// A group is two lines: its key with the role targets, and any one cell with the skill targets.
bool SkillFilterContainer::loadSameTargetData(std::string_view text) {
  CSV csv;
  for (csv.setData(text, ','); !csv.isLineEnd(); csv.nextLine()) {
    // Blank and `#` lines are skipped only between groups. One placed inside a group would be read
    // as its second line.
    if (csv.isParamEmpty() || csv.getParam().starts_with('#')) continue;
    const auto key = csv.popEnum<SKILL_SAME_TARGET>();
    const auto group = makePtr<SameSkillTarget>();
    group->role_target = popMembers<SKILL_ROLE_TARGET>(csv);
    csv.nextLine();
    // Steps over the first cell of the second line, whose content doesn't matter.
    csv.nextParam();
    group->skill_target = popMembers<SKILL_TARGET>(csv);
    m_target_datacontainer.try_emplace(key, group);
  }
  return true;
}

// A role aimed at SELECT follows the target of the skill itself, so the skill's target is tested
// in its place.
bool SameSkillTarget::isReachedBy(const SkillCsvData& skill,
                                  const SkillRoleCsvData::ROLE& role) const {
  return role.role_target == SKILL_ROLE_TARGET::SELECT ? skill_target.contains(skill.target)
                                                       : role_target.contains(role.role_target);
}

// An empty list passes, and so do indices that name no choice or the one for all.
bool CardListSkillFilter::filter(const Skill& skill, const std::vector<int32_t>& type_list,
                                 FILTER_TARGET filter_target, const Card& card_info) {
  FilterCsvData current;
  for (const int32_t index : type_list) {
    const auto choice = SkillFilterContainer::Instance()->choice(filter_target, index);
    if (!choice || index == SkillFilterContainer::SKILL_FILTER_TYPE_ALL_IDX) continue;
    // Choices add up: if the first sets only a target and the second only a role group, the second
    // test needs both in one role. A later skill part replaces the earlier one, which has already
    // been tested by then.
    if (choice->target != SKILL_SAME_TARGET::NONE) current.target = choice->target;
    if (!choice->skill.type.empty()) current.skill = choice->skill;
    if (!FilterFunc(skill, current, card_info)) return false;
  }
  return true;
}

// One skill has to pass the whole list by itself; two skills can't share the choices between them.
bool CardListSkillFilter::filter(const std::vector<Skill>& skills,
                                 const std::vector<int32_t>& type_list,
                                 FILTER_TARGET filter_target) {
  return std::ranges::any_of(
      skills, [&](const Skill& skill) { return filter(skill, type_list, filter_target); });
}

// The card is judged by its bonus skill when its normal skill belongs to `dravel`. The first
// choice with the given name decides, and an unknown name gives false.
bool CardListSkillFilter::isMatchFilter(const CardCsvData& card, DRAVEL_TYPE dravel,
                                        std::string_view filtername) {
  const auto normal = findSkill(card.GetNormalSkillID());
  const bool has_bonus = normal && normal->GetDravelType() == dravel;
  for (const auto& choice : SkillFilterContainer::Instance()->datacontainer()) {
    if (choice->name != filtername) continue;
    return FilterFunc(has_bonus ? card.GetBonusSkillID() : card.GetNormalSkillID(), *choice);
  }
  return false;
}

// An empty role slot or a missing ALL group gives false. An index outside the slots throws,
// through `at`.
bool CardListSkillFilter::isTargetAll(const SkillCsvData& skill, const SkillRoleCsvData& role_data,
                                      int32_t role_idx) {
  const auto& slot = role_data.roles.at(role_idx);
  const auto all = SkillFilterContainer::Instance()->getSameRoleTarget(SKILL_SAME_TARGET::ALL);
  return slot && all && all->isReachedBy(skill, *slot);
}

bool CardListSkillFilter::isTargetAll(const SkillCsvData& skill,
                                      const SkillRoleCsvData& role_data) {
  for (int32_t i = 0; i < Const::SKILL_ROLE_MAX; ++i) {
    if (isTargetAll(skill, role_data, i)) return true;
  }
  return false;
}

// One passing extend is enough, and an exclusion in one doesn't stop the others. The first empty
// extend ends the list.
bool CardListSkillFilter::FilterFunc(const Skill& skill_data, const FilterCsvData& filter_param,
                                     const Card& card_info) {
  if (!skill_data) return false;
  for (const auto& extend : skill_data->extends) {
    if (!extend) break;
    const auto row = SkillDataContainer::Instance()->getSkillRoleCsvData(extend->roleid);
    if (row && CheckSkillData(*skill_data, row->roles, filter_param, card_info)) return true;
  }
  return false;
}

bool CardListSkillFilter::FilterFunc(int32_t skill_id, const FilterCsvData& filter_param) {
  // No card is passed, so the summons shortcut in `CheckSkillData` can't apply.
  return FilterFunc(findSkill(skill_id), filter_param, {});
}

// Without wanted values, the first role with a fitting target and group is enough. With two, each
// must come from a different slot, in any slot order.
bool CardListSkillFilter::CheckSkillData(const SkillCsvData& skill_data,
                                         const SkillRoleCsvData::Roles& roles,
                                         const FilterCsvData& filter_data, const Card& card_info) {
  const FilterSkillParam& wanted = filter_data.skill;
  const auto targets = SkillFilterContainer::Instance()->getSameRoleTarget(filter_data.target);
  const auto group = SkillFilterContainer::Instance()->getSameRole(wanted.type);
  // For this group, a card with summons parameters passes as soon as one role has a fitting
  // target, whatever that role is.
  const bool summons =
      wanted.type == kSummonsGroup && card_info && !card_info->summons_param.empty();

  size_t found = 0;
  std::optional<size_t> last_giver;
  for (size_t next = 0; next < roles.size();) {
    const size_t slot = next++;
    const auto& role = roles[slot];
    // The slot that gave the last value is passed over, so that one role can't supply both.
    if (!role || slot == last_giver || role->role == SKILL_ROLE::ATK_OP_DAMAGE_INCREASE) continue;
    if (targets && !targets->isReachedBy(skill_data, *role)) continue;
    if (!group || summons) return true;
    if (!group->contains(role->role)) continue;
    if (wanted.param_type == SKILL_ROLE_PARAM::NULL_) return true;

    switch (judgeParams(*role, wanted, found)) {
      case Verdict::Passes: return true;
      case Verdict::Excluded: return false;
      case Verdict::Undecided: break;
      case Verdict::HasNextValue:
        // The value after it may be in an earlier slot.
        ++found;
        // Say A and B are wanted, with B in slot 0 and A in slot 2. Slot 2 gives A, the scan
        // restarts, and slot 0 now gives B. Restarts end because `found` can't grow past the
        // number of wanted values.
        last_giver = slot;
        next = 0;
    }
  }
  // Reached only after a full scan, so a role can still exclude the skill after the last value is
  // met. A choice that names a parameter type but no values fails here.
  return found > 0 && found >= wanted.param.size();
}
