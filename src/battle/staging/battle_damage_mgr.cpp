/*
 * Turns the result commands of one action into queued hit reactions and plays them on the models
 * and the HUD. setDamageData comes first and splits the group into sub-groups; calls such as
 * Damage or Buff then move the matching ones from the open list to the taken list and queue them
 * as ExecData. execResultCommand plays the front entry, and notifyUIDirectEnd, called when that
 * entry is over, plays the next. When the queue has run out and no open sub-group is left, the
 * data is cleared.
 */
#include "battle/staging/battle_damage_mgr.h"

#include "battle/defs/battle_defs.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/staging_values.h"
#include "battle/staging/battle_model_manage.h"

namespace battle {
namespace {

using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using TYPE = BattleDamageMgr::ExecData::TYPE;

bool isIn(Cmd cmd, std::initializer_list<Cmd> list) {
  return std::ranges::find(list, cmd) != list.end();
}

// The group must hold at least one command, as the first is dereferenced directly.
const ResultCmd& head(const ResultCmdGroup& group) { return *group.front(); }

// Heads that the presentation has staged already, so the HUD is not handed them.
bool isStagedHead(Cmd cmd) {
  return isIn(cmd,
              {Cmd::SKILL, Cmd::CARD_SKILL, Cmd::BUFF_EFFECT, Cmd::FIELD_SKILL, Cmd::SPHR_SKILL,
               Cmd::GIMMICK_SKILL, Cmd::HOLD_SKILL, Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE_EFFECT,
               Cmd::BURST_SKILL, Cmd::SUMMONS_EXEC});
}

// Whether a command of a sub-group gets a reaction of its own.
bool isReacting(Cmd cmd) {
  return cmd == Cmd::HP || cmd == Cmd::BUFF_EFFECT || cmd == Cmd::BUFF_EFFECT_COUNT ||
         BattleDefs::isResultCmdGroupChild(cmd);
}

using staging_values::memberOf;
using staging_values::roleIndexOf;

// A reflected blow joins the first blow whatever its value.
bool isReflection(const ResultCmd& command) {
  return command.is<cmd::DMG>() &&
         staging_values::leniently<cmd::DMG>(command).damage_type == BATTLE_DMG_TYPE::REFLECTION;
}

}  // namespace

void BattleDamageMgr::DamageData::clear() {
  member_type = Member::NONE;
  role_id = -1;
  // Reset rather than emptied: no list means no data was set, while an empty list means that every
  // sub-group has been taken.
  rescmdgrp_list.reset();
  old_rescmdgrp_list.clear();
}

// Also drops the two animation callbacks, which clearDamageData keeps, so they last from one
// action to the next.
bool BattleDamageMgr::initialize() {
  clearDamageData();
  m_anim_start_callback = {};
  m_anim_end_callback = {};
  return true;
}

void BattleDamageMgr::clearDamageData() {
  m_damage_data.clear();
  m_execdata_list.clear();
  m_is_exec = m_is_disp_sysmsg = m_is_dummy = false;
  // Rearms the hit effect for the next data; execResultCommand switches it off after the first
  // entry that plays.
  m_is_play_hit_fx = true;
}

void BattleDamageMgr::setDamageData(Member member_type, int32_t role_id,
                                    const ResultCmdGroup* res_cmd_grp) {
  // A null group keeps the earlier data and its queue; any other group discards both, entries not
  // yet played included.
  if (!res_cmd_grp) return;
  clearDamageData();
  m_damage_data.member_type = member_type;
  m_damage_data.role_id = role_id;
  m_damage_data.rescmdgrp_list = res_cmd_grp->split(1);
}

// Like the calls below, it appends to the queue and then plays the front, which may be an older
// entry that was still waiting. If nothing matched, the call still pushes the queue on.
void BattleDamageMgr::DummyAttack(DAMAGE_TYPE damage_type) {
  addExecDataTheDummyAttack(damage_type);
  execResultCommand();
}
void BattleDamageMgr::Damage(DAMAGE_TYPE damage_type) {
  addExecDataTheDamage(damage_type);
  execResultCommand();
}
void BattleDamageMgr::Heal(DAMAGE_TYPE damage_type) {
  addExecDataTheHeal(damage_type);
  execResultCommand();
}
void BattleDamageMgr::Buff(DAMAGE_TYPE damage_type) {
  addExecDataTheBuff(damage_type);
  execResultCommand();
}
void BattleDamageMgr::HpCut(DAMAGE_TYPE damage_type) {
  addExecDataTheHpCut(damage_type);
  execResultCommand();
}
void BattleDamageMgr::BuffRelease(DAMAGE_TYPE damage_type) {
  addExecDataTheBuffRelease(damage_type);
  execResultCommand();
}
void BattleDamageMgr::Trance(DAMAGE_TYPE damage_type) {
  addExecDataTheTrance(damage_type);
  execResultCommand();
}

// Queues effect, damage, heal and buff in that order but starts only the first; notifyUIDirectEnd
// brings on the others one by one.
void BattleDamageMgr::BuffEffect(DAMAGE_TYPE damage_type) {
  addExecDataTheBuffEffect(damage_type);
  addExecDataTheDamage(damage_type);
  addExecDataTheHeal(damage_type);
  addExecDataTheBuff(damage_type);
  execResultCommand();
}

// Moves each open sub-group whose head is listed into new entries. A single head gets an entry of
// its own; a merged one joins an entry of the same command and role index. With DMG merged, the
// heads DMG 0, HEAL, DMG 0, DMG 1 give two entries, one with both DMG 0 and one with DMG 1, while
// HEAL stays open for a later call.
void BattleDamageMgr::take(TYPE type, const Heads& heads, DAMAGE_TYPE damage_type) {
  if (!m_damage_data.isValid()) return;
  std::vector<ExecData> made;
  const auto open = [&](ResultCmdGroup group) {
    made.push_back({.type = type, .role_id = m_damage_data.role_id, .damage_type = damage_type});
    made.back().rescmdgrp_list.push_back(std::move(group));
  };
  std::vector<ResultCmdGroup>& current = *m_damage_data.rescmdgrp_list;
  for (auto group = current.begin(); group != current.end();) {
    const ResultCmd& first = head(*group);
    if (isIn(first.cmd, heads.single)) {
      open(*group);
    } else if (isIn(first.cmd, heads.merged)) {
      const bool is_any = isReflection(first);
      // Searches only the entries made by this call, so blows of two separate calls never share an
      // entry.
      const auto joined = std::ranges::find_if(made, [&](const ExecData& data) {
        const ResultCmd& other = head(data.rescmdgrp_list.front());
        return other.cmd == first.cmd && (is_any || roleIndexOf(other) == roleIndexOf(first));
      });
      if (joined == made.end()) {
        open(*group);
      } else {
        joined->rescmdgrp_list.push_back(*group);
      }
    } else {
      ++group;
      continue;
    }
    // The entry already has its copy, so the original can move to the taken list, where
    // DummyAttack and getResultCmdGroupList still find it. The reference first must not be used
    // after this.
    m_damage_data.old_rescmdgrp_list.push_back(std::move(*group));
    group = current.erase(group);
  }
  // Appended behind the entries already waiting, in the order in which their first sub-groups
  // stood.
  for (ExecData& data : made) m_execdata_list.push_back(std::move(data));
}

// Unlike take, this only copies: the lists stay as they are, so the real damage can still be taken
// later, and blows already taken are shown again.
void BattleDamageMgr::addExecDataTheDummyAttack(DAMAGE_TYPE damage_type) {
  if (!m_damage_data.isValid()) return;
  std::vector<ExecData> made;
  const auto visit = [&](const ResultCmdGroup& group) {
    const ResultCmd& first = head(group);
    if (first.cmd != Cmd::DMG && first.cmd != Cmd::HP_CUT) return;
    const auto joined = std::ranges::find_if(made, [&](const ExecData& data) {
      const ResultCmd& other = head(data.rescmdgrp_list.front());
      if (other.cmd != first.cmd || roleIndexOf(other) != roleIndexOf(first)) return false;
      // An entry holds each member at most once. Blows of one role index on members A, B, A give a
      // first entry with A and B and a second with A.
      return std::ranges::none_of(data.rescmdgrp_list, [&](const ResultCmdGroup& taken) {
        return head(taken).firstMember() == first.firstMember();
      });
    });
    if (joined != made.end()) return joined->rescmdgrp_list.push_back(group);
    made.push_back({.type = TYPE::DUMMYATTACK,
                    .role_id = m_damage_data.role_id,
                    .damage_type = damage_type,
                    .is_dummy = true});
    made.back().rescmdgrp_list.push_back(group);
  };
  for (const ResultCmdGroup& group : *m_damage_data.rescmdgrp_list) visit(group);
  for (const ResultCmdGroup& group : m_damage_data.old_rescmdgrp_list) visit(group);
  for (ExecData& data : made) m_execdata_list.push_back(std::move(data));
}

void BattleDamageMgr::addExecDataTheDamage(DAMAGE_TYPE damage_type) {
  const size_t before = m_execdata_list.size();
  take(TYPE::DAMAGE, {.single = {Cmd::PARTS_BREAK, Cmd::ENEMY_BREAK}, .merged = {Cmd::DMG}},
       damage_type);
  // Looks only at what take has just added: with two entries waiting and three added, indexes 2 to
  // 4. Breaks become a type of their own so that execResultCommand makes them wait for a running
  // message.
  for (size_t index = before; index < m_execdata_list.size(); ++index) {
    ExecData& data = m_execdata_list[index];
    const Cmd first = head(data.rescmdgrp_list.front()).cmd;
    if (first == Cmd::PARTS_BREAK || first == Cmd::ENEMY_BREAK) data.type = TYPE::BREAK;
  }
}

void BattleDamageMgr::addExecDataTheHeal(DAMAGE_TYPE damage_type) {
  // A revive never shares an entry with a heal, since merging needs the same command.
  take(TYPE::HEAL, {.single = {}, .merged = {Cmd::HEAL, Cmd::SKILL_REVIVE}}, damage_type);
}

void BattleDamageMgr::addExecDataTheBuff(DAMAGE_TYPE damage_type) {
  take(TYPE::BUFF,
       {.single = {Cmd::BASE_PARAM, Cmd::BATTLE_PARAM, Cmd::REWRITE, Cmd::DEBUFF_FAILED,
                   Cmd::BUFF_LOST_ONE, Cmd::BUFF_LOST, Cmd::BUFF_VALUE_UP_FAILED,
                   Cmd::OVER_HEAT_TURN_ADD_FAILED, Cmd::HOLD_LOST},
        .merged = {Cmd::BUFF, Cmd::BUFF_VALUE_UP, Cmd::OVER_HEAT_TURN_ADD, Cmd::TRANCE_GAUGE_ADD,
                   Cmd::APPEND_CARD_TURN_ADD, Cmd::BURST_GAUGE_VALUE, Cmd::BURST_SKILL_RECHARGE_ADD,
                   Cmd::CARD_NEED_COST_UP, Cmd::HOLD_SET, Cmd::TOKEN_SET}},
       damage_type);
}

void BattleDamageMgr::addExecDataTheHpCut(DAMAGE_TYPE damage_type) {
  take(TYPE::HPCUT, {.single = {}, .merged = {Cmd::HP_CUT}}, damage_type);
}

void BattleDamageMgr::addExecDataTheBuffRelease(DAMAGE_TYPE damage_type) {
  // The three parameter heads are also on the list of addExecDataTheBuff, so whichever of the two
  // runs first gets them.
  take(TYPE::BUFFRELEASE,
       {.single = {Cmd::BASE_PARAM, Cmd::BATTLE_PARAM, Cmd::REWRITE, Cmd::BUFF_RELEASE_FAILED},
        .merged = {Cmd::BUFF_RELEASE, Cmd::HOLD_RELEASE}},
       damage_type);
}

void BattleDamageMgr::addExecDataTheBuffEffect(DAMAGE_TYPE damage_type) {
  take(TYPE::BUFFEFFECT, {.single = {}, .merged = {Cmd::BUFF_EFFECT}}, damage_type);
}

void BattleDamageMgr::addExecDataTheTrance(DAMAGE_TYPE damage_type) {
  take(TYPE::TRANCE, {.single = {Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE}, .merged = {}}, damage_type);
}

void BattleDamageMgr::execResultCommand() {
  if (m_execdata_list.empty()) return;
  const TYPE type = m_execdata_list.front().type;
  if (type == TYPE::BREAK || type == TYPE::BUFF || type == TYPE::BUFFRELEASE ||
      type == TYPE::TRANCE) {
    // These types play one at a time. While one is showing, the entry stays at the front and holds
    // back everything behind it, until notifyUIDirectEnd clears the flag and calls again.
    if (m_is_disp_sysmsg) return;
    m_is_disp_sysmsg = true;
  }
  m_is_exec = true;
  const ExecData data = std::move(m_execdata_list.front());
  // Off the queue before anything plays, because notifyUIDirectEnd calls back into this method and
  // would otherwise meet the same entry again.
  m_execdata_list.pop_front();
  m_is_dummy = data.is_dummy;
  bool played = false;
  const Ref<BattleDirectionMgr> direction = BattleDirectionMgr::getInstance();
  for (const ResultCmdGroup& group : data.rescmdgrp_list) {
    const ResultCmd& first = head(group);
    if (data.is_dummy) {
      // A dummy blow shows the reaction of the head alone, and its sub-group is not passed to the
      // HUD.
      if (!isReacting(first.cmd)) continue;
      playAction(memberOf(first), nullptr, first, data.role_id, data.damage_type, true);
      played = true;
      continue;
    }
    bool is_head = true;
    for (const ResultCmd& command : group.res_cmd_list) {
      if (isReacting(command.cmd)) {
        // The head plays without a parent; every later command gets the head as its parent. In a
        // sub-group of SKILL and HP, HP plays with SKILL as parent.
        playAction(memberOf(command), is_head ? nullptr : &first, command, data.role_id,
                   data.damage_type, false);
        played = true;
      }
      // Set even when the head itself does not react, so the command after it is not mistaken for
      // the head.
      is_head = false;
    }
    if (!isStagedHead(first.cmd) && direction) direction->notifyBtlActResultCmd(group);
  }
  // Changed only after the whole entry, so all reactions of the first one played carry the hit
  // effect and those of later entries do not.
  if (played) m_is_play_hit_fx = false;
  // Nothing is awaited for a dummy, so the next entry starts within this same call.
  if (data.is_dummy) return notifyUIDirectEnd();
  // m_is_exec stays set until the end is reported. Without a direction manager to do so, it is
  // reported here, or the queue would stall.
  if (direction) {
    direction->notifyBtlActResultCmdEnd();
  } else {
    notifyUIDirectEnd();
  }
}

void BattleDamageMgr::notifyUIDirectEnd() {
  if (!m_damage_data.isValid()) return;
  m_is_exec = m_is_disp_sysmsg = false;
  if (!m_execdata_list.empty()) return execResultCommand();
  // If sub-groups are still open, the data is kept for the calls that will take them.
  if (m_damage_data.isEmpty()) clearDamageData();
}

// The type's name may stand anywhere in the text: "hit_Lower" gives Lower. Upper is tried first,
// so it wins when both occur, and it is also the answer when neither does.
DAMAGE_TYPE BattleDamageMgr::cnvDamageType(std::string_view name) {
  for (const DAMAGE_TYPE type : {DAMAGE_TYPE::Upper, DAMAGE_TYPE::Lower}) {
    if (name.find(enumName(type)) != std::string_view::npos) return type;
  }
  return DAMAGE_TYPE::Upper;
}

Member BattleDamageMgr::getTargetTop() const {
  const std::vector<Member> targets = getTargetList();
  return targets.empty() ? Member::NONE : targets.front();
}

// Reads only the open sub-groups, so the answer shrinks as they are taken and getTargetTop ends at
// NONE. Members come once each, in order of first appearance: A, B, A gives A, B.
std::vector<Member> BattleDamageMgr::getTargetList() const {
  std::vector<Member> targets;
  if (!m_damage_data.isValid()) return targets;
  for (const ResultCmdGroup& group : *m_damage_data.rescmdgrp_list) {
    if (!BattleDefs::isResultCmdGroupChild(head(group).cmd)) continue;
    const Member member = memberOf(head(group));
    if (std::ranges::find(targets, member) == targets.end()) targets.push_back(member);
  }
  return targets;
}

std::vector<ResultCmdGroup> BattleDamageMgr::getResultCmdGroupList(Cmd cmd) const {
  std::vector<ResultCmdGroup> found;
  if (!m_damage_data.isValid()) return found;
  // Open sub-groups come before the taken ones, so the result need not follow the order of the
  // original group.
  for (const auto* list : {&*m_damage_data.rescmdgrp_list, &m_damage_data.old_rescmdgrp_list}) {
    for (const ResultCmdGroup& group : *list) {
      if (head(group).cmd == cmd) found.push_back(group);
    }
  }
  return found;
}

void BattleDamageMgr::playAction(Member member_type, const ResultCmd* res_cmd_parent,
                                 const ResultCmd& res_cmd, int32_t role_id, DAMAGE_TYPE damage_type,
                                 bool is_dummy) {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  if (!models) return;
  const bool is_enemy = BattleDefs::isEnemyMember(member_type);
  // A member that is neither enemy nor commander has no model to react, and the command is passed
  // over.
  if (!is_enemy && !BattleDefs::isUserMember(member_type)) return;
  const auto* model = models->GetModelInfo(is_enemy ? Member::ENEMY1 : member_type);
  const Ref<ModelControlBase> control = model ? model->control() : nullptr;
  if (!control) return;
  // All enemy members share the model of ENEMY1, so motion_no carries which one was hit; for a
  // commander it carries the damage type instead. An enemy member of index 2 is recorded as ENEMY1
  // with motion_no 2.
  ModelControlBase::DirectionData record{
      .owner_member_type = m_damage_data.member_type,
      .member_type = is_enemy ? Member::ENEMY1 : member_type,
      .res_cmd_parent = res_cmd_parent ? std::optional(*res_cmd_parent) : std::nullopt,
      .res_cmd = res_cmd,
      .role_id = role_id,
      .motion_no = is_enemy ? BattleDefs::getEnemyMemberTypeIndex(member_type) : toInt(damage_type),
      .is_play_hit_fx = m_is_play_hit_fx,
      .is_dummy = is_dummy,
  };
  control->playDirection(record, m_anim_start_callback, m_anim_end_callback);
}

}  // namespace battle
