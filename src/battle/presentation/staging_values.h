#pragma once

#include "battle/defs/battle_defs.h"
#include "rules/result_cmd.h"
#include "script/scriptor_base.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"

// What the stagings read from a command and hand to their scripts.

namespace battle::staging_values {

// A member that a command names, in this side's view.
inline BATTLE5_MEMBER_TYPE viewed(BATTLE5_MEMBER_TYPE sent) {
  return BattleDefs::cnvMemberType(sent);
}

// The member that a command of any kind names first, in this side's view; none for a command
// without arguments.
inline BATTLE5_MEMBER_TYPE memberOf(const ResultCmd& command) {
  return command.args.empty() ? BATTLE5_MEMBER_TYPE::NONE : viewed(command.firstMember());
}

// The command as its kind's record, also one shorter than its kind, as a test may make: what it
// lacks reads as 0. A command from the rules is never that short (`ResultCmd::decode`).
template <cmd::CommandRecord R>
R leniently(const ResultCmd& command) {
  return cmd::read<R>(command.args);
}

template <class R>
int32_t roleOf(const ResultCmd& command) {
  return leniently<R>(command).role_index;
}

// The index of the role that caused a child command, or that a buff effect belongs to; 0 for a
// kind that carries none.
inline int32_t roleIndexOf(const ResultCmd& command) {
  using Cmd = BATTLE5_RESULT_CMD;
  switch (command.cmd) {
    case Cmd::BUFF_EFFECT: return roleOf<cmd::BUFF_EFFECT>(command);
    case Cmd::DMG: return roleOf<cmd::DMG>(command);
    case Cmd::HEAL: return roleOf<cmd::HEAL>(command);
    case Cmd::BUFF: return roleOf<cmd::BUFF>(command);
    case Cmd::HP_CUT: return roleOf<cmd::HP_CUT>(command);
    case Cmd::DEBUFF_FAILED: return roleOf<cmd::DEBUFF_FAILED>(command);
    case Cmd::BUFF_RELEASE: return roleOf<cmd::BUFF_RELEASE>(command);
    case Cmd::BUFF_RELEASE_FAILED: return roleOf<cmd::BUFF_RELEASE_FAILED>(command);
    case Cmd::SKILL_REVIVE: return roleOf<cmd::SKILL_REVIVE>(command);
    case Cmd::PASSIVE_BUFF: return roleOf<cmd::PASSIVE_BUFF>(command);
    case Cmd::BUFF_VALUE_UP: return roleOf<cmd::BUFF_VALUE_UP>(command);
    case Cmd::BUFF_VALUE_UP_FAILED: return roleOf<cmd::BUFF_VALUE_UP_FAILED>(command);
    case Cmd::OVER_HEAT_TURN_ADD: return roleOf<cmd::OVER_HEAT_TURN_ADD>(command);
    case Cmd::OVER_HEAT_TURN_ADD_FAILED: return roleOf<cmd::OVER_HEAT_TURN_ADD_FAILED>(command);
    case Cmd::TRANCE_GAUGE_ADD: return roleOf<cmd::TRANCE_GAUGE_ADD>(command);
    case Cmd::APPEND_CARD_TURN_ADD: return roleOf<cmd::APPEND_CARD_TURN_ADD>(command);
    case Cmd::BURST_GAUGE_VALUE: return roleOf<cmd::BURST_GAUGE_VALUE>(command);
    case Cmd::BURST_SKILL_RECHARGE_ADD: return roleOf<cmd::BURST_SKILL_RECHARGE_ADD>(command);
    case Cmd::CARD_NEED_COST_UP: return roleOf<cmd::CARD_NEED_COST_UP>(command);
    case Cmd::HOLD_SET: return roleOf<cmd::HOLD_SET>(command);
    case Cmd::HOLD_RELEASE: return roleOf<cmd::HOLD_RELEASE>(command);
    case Cmd::CARD_BUFF: return roleOf<cmd::CARD_BUFF>(command);
    case Cmd::TOKEN_SET: return roleOf<cmd::TOKEN_SET>(command);
    default: return 0;
  }
}

inline void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

inline void setText(ScriptorBase& scriptor, std::string_view name, std::string value) {
  scriptor.setValue(name, makePtr<ScriptorVariableString>(std::move(value)));
}

// What the head of a skill's group tells its staging, whatever the kind of skill: the members in
// this side's view, and what only some kinds carry.
struct SkillHead {
  BATTLE5_RESULT_CMD kind = BATTLE5_RESULT_CMD::SKILL;
  BATTLE5_MEMBER_TYPE member = BATTLE5_MEMBER_TYPE::NONE;
  BATTLE5_MEMBER_TYPE target = BATTLE5_MEMBER_TYPE::NONE;  // a held card's holder
  int32_t skill_id = 0;
  int32_t skill_lv = 0;
  int32_t skill_target = 0;
  int32_t role_id = 0;
  bool passive = false;
  std::optional<BATTLE5_CARD_TYPE> card_type;  // a card's skill, or a held card's
  BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  std::optional<int32_t> chain;
  std::optional<bool> boost;
  bool card_buff = false;
};

template <class Skill>
SkillHead skillHead(const Skill& skill) {
  SkillHead head{.kind = cmd::kindOf<Skill>,
                 .member = viewed(skill.member),
                 .skill_id = skill.skill_id,
                 .skill_lv = skill.skill_lv,
                 .skill_target = skill.skill_target,
                 .role_id = skill.role_id};
  if constexpr (requires { skill.holder; }) {
    head.target = viewed(skill.holder);
  } else {
    head.target = viewed(skill.target);
  }
  if constexpr (requires { skill.passive; }) head.passive = skill.passive;
  if constexpr (requires { skill.card_type; }) head.card_type = skill.card_type;
  if constexpr (requires { skill.sphr_slot; }) head.sphr_slot = skill.sphr_slot;
  if constexpr (requires { skill.chain; }) head.chain = skill.chain;
  if constexpr (requires { skill.boost; }) head.boost = skill.boost;
  if constexpr (requires { skill.card_buff; }) head.card_buff = skill.card_buff;
  return head;
}

// The head of a skill's group; a plain skill's, empty, for a kind that is no skill.
inline SkillHead skillHeadOf(const ResultCmd& command) {
  using Cmd = BATTLE5_RESULT_CMD;
  switch (command.cmd) {
    case Cmd::SKILL: return skillHead(command.as<cmd::SKILL>());
    case Cmd::CARD_SKILL: return skillHead(command.as<cmd::CARD_SKILL>());
    case Cmd::SPHR_SKILL: return skillHead(command.as<cmd::SPHR_SKILL>());
    case Cmd::GIMMICK_SKILL: return skillHead(command.as<cmd::GIMMICK_SKILL>());
    case Cmd::HOLD_SKILL: return skillHead(command.as<cmd::HOLD_SKILL>());
    case Cmd::BURST_SKILL: return skillHead(command.as<cmd::BURST_SKILL>());
    default: return {};
  }
}

}  // namespace battle::staging_values
