#pragma once

#include "battle/defs/battle_defs.h"
#include "rules/result_cmd.h"
#include "script/scriptor_base.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"

// What the stagings read from a command and hand to their scripts.

namespace battle::staging_values {

// Argument `index` of the command; 0 where the command is too short to have it.
inline int64_t arg(const ResultCmd& command, size_t index) {
  return index < command.args.size() ? command.args[index] : 0;
}

// The member that argument `index` names; none where the command is too short to have it.
inline BATTLE5_MEMBER_TYPE memberAt(const ResultCmd& command, size_t index = 0) {
  return index < command.args.size()
             ? BattleDefs::cnvMemberType(static_cast<int32_t>(command.args[index]))
             : BATTLE5_MEMBER_TYPE::NONE;
}

inline void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

inline void setText(ScriptorBase& scriptor, std::string_view name, std::string value) {
  scriptor.setValue(name, makePtr<ScriptorVariableString>(std::move(value)));
}

// Where a skill command keeps its numbers.
struct SkillArgs {
  size_t skill_id, target, level, skill_target, role_id, passive;
  std::optional<size_t> card_type, chain, boost, card_buff;
};

// The places of the skill command's numbers; a plain skill's for a kind that is no skill.
inline const SkillArgs& skillArgs(BATTLE5_RESULT_CMD cmd) {
  using Cmd = BATTLE5_RESULT_CMD;
  static const SkillArgs kSkill{1, 2, 3, 4, 5, 6, {}, {}, {}, {}};
  static const SkillArgs kCardSkill{2, 3, 4, 5, 8, 10, 1, 7, 9, 11};
  static const SkillArgs kSphrSkill{2, 3, 4, 5, 8, 10, {}, 7, 9, {}};
  static const SkillArgs kHoldSkill{3, 4, 5, 6, 8, 10, 1, 7, 9, {}};
  static const SkillArgs kBurstSkill{2, 3, 4, 5, 8, 10, {}, 7, 9, {}};
  switch (cmd) {
    case Cmd::CARD_SKILL: return kCardSkill;
    case Cmd::SPHR_SKILL: return kSphrSkill;
    case Cmd::HOLD_SKILL: return kHoldSkill;
    case Cmd::BURST_SKILL: return kBurstSkill;
    default: return kSkill;
  }
}

}  // namespace battle::staging_values
