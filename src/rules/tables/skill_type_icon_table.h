#pragma once

#include "shared/masterdata/skill_table.h"

struct SkillTypeIconData {
  SKILL_ROLE skill_type = SKILL_ROLE::NONE;
  int32_t icon_id = -1;
  FIELDS(skill_type, icon_id);
};

struct BurstSkillTypeIconData {
  SKILL_ROLE skill_type = SKILL_ROLE::NONE;
  int32_t param_type = -1;  // a SKILL_ROLE_BATTLE_PARAM, for the roles that have one
  int32_t icon_id = -1;

  bool isEqual(SKILL_ROLE type, int32_t param) const;
};

// The marks that say at a glance what a skill does.
class SkillTypeIconDataContainer
    : public DataContainerBase<SkillTypeIconDataContainer, SKILL_ROLE, SkillTypeIconData> {
 public:
  SkillTypeIconDataContainer();
  void clear() override;

  Ptr<const SkillTypeIconData> getSkillTypeIconData(SKILL_ROLE skill_type) const {
    return find(skill_type);
  }
  // That of the first role which is more than a bonus.
  Ptr<const SkillTypeIconData> getSkillTypeIconData(const SkillRoleCsvData::Roles& roles) const;
  // The first two icons that the roles have; -1 where there is none.
  std::array<int32_t, 2> GetBurstSkillTypeIcons(const SkillRoleCsvData::Roles& roles) const;

 private:
  std::optional<int32_t> burstIconOf(const SkillRoleCsvData::ROLE& role) const;

  std::vector<BurstSkillTypeIconData> m_burst_datacontainer;
};
