/*
 * Stages the commanders' bursts and carries a script's model action from registration to its
 * start. An action first waits in a list beside the script it belongs to. When that script
 * signals, `preregistOwn` hands the action to the battle action manager and `playPreRegistAction`
 * starts it, with the presentation's own counter tracking what runs. `stageBurst` reorders and
 * merges the waiting burst changes before it loads a script, then connects the signals, sets the
 * values and runs it last.
 */
#include "battle/presentation/field_actions.h"

#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_base.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_damage_mgr.h"

namespace battle {

using Cmd = BATTLE5_RESULT_CMD;
using State = USER_BURST_GAUGE_STATE;
using TYPE = BattleActionMgr::ACTION_TYPE;
using staging_values::setText;

namespace {

State stateOf(const ResultCmd& head) { return head.as<cmd::USER_BURST_GAUGE_STATE_CHANGE>().state; }

bool isUserSide(const ResultCmd& head) {
  return BattleDefs::isUserMember(
      staging_values::viewed(head.as<cmd::USER_BURST_GAUGE_STATE_CHANGE>().member));
}

}  // namespace

// The qualified call picks the base's own set-up even where a presentation overrides it, so an
// override can call this function without recursing. The 3D folder has to go in before the mode's
// `initialize`, or it would end up in front of the mode's folder.
bool FieldActions::initialize(BattleDirectionBase& direction, BATTLE5_MODE battle_mode) {
  if (!direction.BattleDirectionBase::initialize(battle_mode)) return false;
  direction.insertHeadPath(std::string(DIRECT_3D_HEAD_PATH));
  if (!direction.m_extend_direction) return true;
  // The mode puts its own folder in front of the others.
  return direction.m_extend_direction->initialize();
}

// An empty name is the answer for a state without a script, and `stageBurst` takes it as the sign
// to show nothing.
std::string_view FieldActions::playerBurstScriptName(State state, bool /*is_user*/) {
  using Base = BattleDirectionBase;
  switch (state) {
    case State::NORMAL: return Base::DIRECT_PLAYER_BURST_NORMAL_FILE_PATH;
    case State::BURST: return Base::DIRECT_PLAYER_BURST_ENTRY_FILE_PATH;
    case State::BREAK: return Base::DIRECT_PLAYER_BURST_BREAK_FILE_PATH;
    default: return {};
  }
}

void FieldActions::notifyHudShown() {
  if (const auto damage = BattleDamageMgr::getInstance()) damage->notifyUIDirectEnd();
}

// Model actions.

void FieldActions::registerAction(const BattleDirectionBase& direction, int32_t action_type,
                                  const ResultCmdGroup& group, const Ptr<ScriptorBase>& scriptor) {
  // What a script left unstarted went with it.
  std::erase_if(m_registered, [&](const Registered& entry) {
    return !direction.isSuspendedBy(entry.scriptor) || entry.scriptor->isDestroy();
  });
  // Appending keeps the entries in order of registration, which `preregistOwn` relies on to find
  // the oldest one first.
  m_registered.push_back({.scriptor = scriptor, .action_type = action_type, .group = group});
}

bool FieldActions::preregistAction(int32_t action_type, const ResultCmdGroup& group,
                                   Action on_end) {
  const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance();
  // Without the manager `on_end` is dropped uncalled, so the caller must act on the false result
  // rather than wait.
  if (!actions) return false;
  actions->preregistAction(static_cast<TYPE>(action_type), group, std::move(on_end));
  return true;
}

bool FieldActions::preregistOwn(const ScriptorBase& scriptor, Action on_end) {
  // Scripts are told apart by address, and the first match is the oldest entry of this script.
  const auto own = std::ranges::find_if(
      m_registered, [&](const Registered& entry) { return entry.scriptor.get() == &scriptor; });
  if (own == m_registered.end()) return false;
  // The entry leaves the list before the manager sees it, so it cannot be handed over twice. It is
  // gone even when the manager is missing and the result is false.
  const Registered entry = std::move(*own);
  m_registered.erase(own);
  return preregistAction(entry.action_type, entry.group, std::move(on_end));
}

void FieldActions::playPreRegistAction(int32_t& action_num) {
  const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance();
  // With nothing registered nothing starts, and nothing is waited for.
  if (!actions || actions->preregistered() == 0) return;
  // Counted before the start, because the end may be reported inside the call. From 0 the count
  // goes to 1; a refused action that has reported brings it back to 0, which differs from
  // `before`, so nothing more is taken off. An entry dropped silently leaves it at 1, and the next
  // step lowers it.
  const int32_t before = ++action_num;
  const bool started = actions->playPreRegistAction();
  // An entry that was dropped unplayed never reports; one refused has reported already.
  if (!started && action_num == before) --action_num;
}

void FieldActions::clearStaging(BattleDirectionBase& direction) {
  direction.m_direct_list.clear();
  direction.m_rescmdgrp_list.clear();
  direction.m_postpone_rescmdgrp_list.clear();
  direction.m_skilldirection.clear();
  m_registered.clear();
}

// Bursts.

// A break among the burst changes that follow is staged first.
void FieldActions::takeBreakFirst(Staging& staging) {
  // The group must have a burst change at its head, since the head is read without a check.
  if (stateOf(*staging.group.front()) == State::BREAK) return;
  for (auto it = staging.list.begin(); it != staging.list.end(); ++it) {
    const ResultCmd* head = it->front();
    // The search ends at the first group of another kind, so a break never jumps ahead of other
    // commands.
    if (!head || head->cmd != Cmd::USER_BURST_GAUGE_STATE_CHANGE) break;
    if (stateOf(*head) != State::BREAK) continue;
    // With NORMAL in hand and BURST, BREAK waiting, BREAK is taken out and NORMAL goes to the
    // front, leaving NORMAL, BURST. The return must follow at once, as the iterator is no longer
    // valid.
    ResultCmdGroup breaking = std::move(*it);
    staging.list.erase(it);
    staging.list.push_front(std::move(staging.group));
    staging.group = std::move(breaking);
    return;
  }
}

// The changes of one state play as one presentation, or those of one side only.
void FieldActions::mergeSameState(Staging& staging, bool merges_by_side) {
  const ResultCmd& first = *staging.group.front();
  const State state = stateOf(first);
  const bool is_user = isUserSide(first);
  // Unlike the search for a break, this goes through the whole list and also gathers matching
  // groups from behind other commands.
  for (auto it = staging.list.begin(); it != staging.list.end();) {
    const ResultCmd* head = it->front();
    if (head && head->cmd == Cmd::USER_BURST_GAUGE_STATE_CHANGE && stateOf(*head) == state &&
        (!merges_by_side || isUserSide(*head) == is_user)) {
      std::ranges::move(it->res_cmd_list, std::back_inserter(staging.group.res_cmd_list));
      it = staging.list.erase(it);
    } else {
      ++it;
    }
  }
}

void FieldActions::stageBurst(BattleDirectionBase& direction, Staging& staging,
                              const BurstLooks& looks, Callback<void(ScriptorBase&)> play_signal) {
  using Base = BattleDirectionBase;
  takeBreakFirst(staging);
  mergeSameState(staging, looks.merges_by_side);
  // Read only now, because the break may have replaced the group that came in.
  const State state = stateOf(*staging.group.front());
  const bool is_user = isUserSide(*staging.group.front());
  const std::string_view file_name = looks.script_name(state, is_user);
  if (file_name.empty()) return;
  const Ptr<BattleScriptor> scriptor = direction.loadBurstScriptor(file_name, staging.group);
  if (!scriptor) return;
  // A burst entry on the other side gives true whatever the looks say, one on the player's side
  // follows `moves_user_model`, and a return to NORMAL gives false.
  const bool moves_model = state != State::NORMAL && (!is_user || looks.moves_user_model);
  if (moves_model) registerAction(direction, toInt(TYPE::Burst), staging.group, scriptor);
  // Where the player's side moves its models, every burst script may start one; otherwise only
  // the script whose model moves.
  if (moves_model || looks.moves_user_model) {
    scriptor->AddSignalFunc("PlayPreRegistAction", std::move(play_signal));
  }
  scriptor->AddSignalFunc("BurstCutin", bind(&direction, &Base::notifySignalBurstCutin));
  scriptor->AddSignalFunc("BurstChangeModel",
                          bind(&direction, &Base::notifySignalBurstChangeModel));
  scriptor->AddSignalFunc("GetResultCmdTarget",
                          bind(&direction, &Base::notifySignalGetResultCmdTarget));
  scriptor->AddSignalFunc("ExecResultCmd", bind(&direction, &Base::notifySignalExecResultCmd));
  setText(*scriptor, Base::DIRECT_TARGET_RESULTCMD_VALUE_NAME, "USER_BURST_GAUGE_STATE_CHANGE");
  Base::setResultCmdValue(*scriptor, staging.group);
  direction.run(staging, scriptor);
}

}  // namespace battle
