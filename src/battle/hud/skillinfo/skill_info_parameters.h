#pragma once

#include "rules/skills/skill_parameter_cache_runner.h"

namespace ui::battle {

// The one parameter creator shared by the items that show a skill info panel: the (skill id,
// level) of every skill that the battle's panels can show.
const ::battle::SkillParameterCacheRunner::ParameterFunc& skillInfoParameterCreator();

}  // namespace ui::battle
