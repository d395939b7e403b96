/*
 * Loads two icon tables and picks from them the icons that stand for a skill's roles. The first
 * table is keyed by role; the second is a list searched in file order, because one role can have
 * several rows told apart by a parameter. Both lookups over a whole skill pass over bonus roles.
 * The burst lookup also needs the role parameter rules of SkillDataContainer, and a role without a
 * rule gets no burst icon.
 */
#include "rules/tables/skill_type_icon_table.h"

REGISTER_FIXED_TABLE(SkillTypeIconDataContainer);

namespace {

constexpr int32_t kNone = -1;

bool isBonus(SKILL_ROLE role) {
  return role == SKILL_ROLE::PARAM_UP_SKILL_BONUS || role == SKILL_ROLE::LIMIT_BREAK_BONUS ||
         role == SKILL_ROLE::BURST_GAUGE_UP_BONUS;
}

}  // namespace

bool BurstSkillTypeIconData::isEqual(SKILL_ROLE type, int32_t param) const {
  // All negative values count as "no parameter": a row with -1 matches a param of -1 but not 3,
  // and a row with 3 matches only 3.
  return skill_type == type && (param_type < 0 ? param < 0 : param == param_type);
}

SkillTypeIconDataContainer::SkillTypeIconDataContainer() {
  addFile("Container/icon/skill_type_icon.csv", bind(this, [this](CSV& line) {
            const auto row = line.readRow<SkillTypeIconData>();
            add(row.skill_type, row);
          }));
  addFile("Container/icon/burst_skill_type_icon.csv", bind(this, [this](CSV& line) {
            m_burst_datacontainer.push_back(
                {.skill_type = line.popEnum(SKILL_ROLE::NONE),
                 .param_type = line.popEnum2Int<SKILL_ROLE_BATTLE_PARAM>(kNone),
                 .icon_id = line.popInt(kNone)});
          }));
  setMissingFileWarning("not found skill_type csv data!! file_path=");
}

void SkillTypeIconDataContainer::clear() {
  // Loading appends, so rows left here would come before the reloaded ones and win the search.
  m_burst_datacontainer.clear();
  DataContainerBase::clear();
}

Ptr<const SkillTypeIconData> SkillTypeIconDataContainer::getSkillTypeIconData(
    const SkillRoleCsvData::Roles& roles) const {
  for (const auto& slot : roles) {
    // The first such role decides, even if it has no icon; later roles are not tried.
    if (slot && !isBonus(slot->role)) return find(slot->role);
  }
  return nullptr;
}

std::array<int32_t, 2> SkillTypeIconDataContainer::GetBurstSkillTypeIcons(
    const SkillRoleCsvData::Roles& roles) const {
  std::array icons{kNone, kNone};
  size_t count = 0;
  for (const auto& slot : roles) {
    if (!slot || slot->role == SKILL_ROLE::NULL_ || isBonus(slot->role)) continue;
    // A role without a row takes no place: if the second of three roles has none, the result is
    // the icons of the first and third.
    if (const auto icon = burstIconOf(*slot)) icons[count++] = *icon;
    if (count == icons.size()) break;
  }
  return icons;
}

std::optional<int32_t> SkillTypeIconDataContainer::burstIconOf(
    const SkillRoleCsvData::ROLE& role) const {
  const auto rule = SkillDataContainer::Instance()->getSkillRoleParamRuleCsvData(role.role);
  if (!rule) return std::nullopt;

  const auto named = std::ranges::find(rule->param, SKILL_ROLE_PARAM::SKILL_ROLE_BATTLE_PARAM);
  // The rule's kinds and the role's values run in parallel: a kind found at index 1 means the
  // value is role_params[1].
  const int32_t param =
      named == rule->param.end() ? kNone : role.role_params[named - rule->param.begin()];
  for (const BurstSkillTypeIconData& row : m_burst_datacontainer) {
    if (row.isEqual(role.role, param)) return row.icon_id;
  }
  return std::nullopt;
}
