/*
 * Gathers the id and level of each skill that the battle parameters report for the panels, and
 * hands out that collector as one shared function object.
 */
#include "battle/hud/skillinfo/skill_info_parameters.h"

#include "battle/session/battle_param_mgr.h"

namespace ui::battle {

namespace {

::battle::CacheInfo collectPanelSkills(::battle::SkillParameterCacheRunner::Cache) {
  ::battle::CacheInfo keys;
  // Without a BattleParamMgr the result is empty.
  if (const auto params = ::battle::BattleParamMgr::getInstance()) {
    params->GetSkillDataAllForSkillInfoPanel([&](const ::battle::SkillData& skill) {
      // Id 0 gets no key.
      if (skill.skill_base.skillid != 0) keys.emplace(skill.skill_base.skillid, skill.lv);
    });
  }
  return keys;
}

}  // namespace

const ::battle::SkillParameterCacheRunner::ParameterFunc& skillInfoParameterCreator() {
  static const ::battle::SkillParameterCacheRunner::ParameterFunc creator = collectPanelSkills;
  return creator;
}

}  // namespace ui::battle
