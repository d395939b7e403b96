/*
 * Queues the rules' replies as named groups and works through them in steps: a step closes the
 * front group once it is empty, opens the next, then applies commands up to a batch boundary and
 * raises them as one batch. A batch or waiting notice sets m_wait_direction, which holds later
 * steps back until its stage is over. That end runs notifyDirectionEnd(), where the battle mode
 * may ask for the next phase. A non-empty m_res_cmd_grp_name marks the front group as open.
 */
#include "battle/commands/battle_result_cmd_function_base.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/session/battle_mgr.h"
#include "rules/battle_plugin.h"
#include "ui/effects/screen_effect_mgr.h"

namespace battle {

using Base = BattleResultCmdFunctionBase;
using Cmd = BATTLE5_RESULT_CMD;

bool Base::initialize() {
  // A new serial makes the ends of stages still being shown count for nothing. m_is_updating stays
  // as it is, since a clear can come from within a step whose update() is still running.
  ++m_stage_serial;
  m_res_cmd_grp_list.clear();
  m_res_cmd_grp_name.clear();
  m_last_res_cmd_grp_name.clear();
  m_wait_direction = m_ignore_wait_direction = m_wait_comeback = false;
  canDoNextPhase = true;
  return true;
}

void Base::add(const std::string& res_cmd_grp_name, const std::vector<std::string>& res_cmd_strs,
               bool is_immediate, bool is_force_wait_direction, bool is_self_only) {
  std::string error;
  ResultCmdGroup reply = ResultCmdGroup::decodeLeading(res_cmd_grp_name, res_cmd_strs, error);
  if (!error.empty()) {
    if (!keepsCommandsBeforeAShortLine()) return refuse(error);
    logWarning("{}; the reply is applied up to that line", error);
  }
  if (is_immediate) {
    while (!reply.isEmpty()) _exec(&reply, true, true);
    return;
  }
  // Only the back of the queue is looked at, which keeps the replies in order: with A and B
  // queued, a reply named A opens a third group. A reply that joins a combo group also replaces
  // its two flags.
  const bool joins = !m_res_cmd_grp_list.empty() && m_res_cmd_grp_list.back().isCombo() &&
                     m_res_cmd_grp_list.back().name == res_cmd_grp_name;
  ResultCmdGroup& group =
      joins ? m_res_cmd_grp_list.back() : m_res_cmd_grp_list.emplace_back(res_cmd_grp_name);
  group.is_force_wait_direction = is_force_wait_direction;
  group.is_self_only = is_self_only;
  for (ResultCmd& command : reply.res_cmd_list) group.res_cmd_list.push_back(std::move(command));
  if (!group.is_self_only) return;
  for (const ResultCmd& command : group.res_cmd_list) {
    if (!BattleDefs::isResultCmdGroup(command.cmd)) continue;
    if (BattleDefs::isPlayerMemberType(command.firstMember())) group.is_self = true;
    break;
  }
}

// A reply that cannot be read leaves the state out of step with the rules: nothing more of the
// battle is applied, and it ends.
void Base::refuse(const std::string& error) {
  logError("{}; the battle ends", error);
  initialize();
  if (const auto battles = BattleMgr::getInstance()) battles->abandon();
}

bool Base::isWait() const {
  if (m_wait_comeback) return true;
  // While the ignore flag is set, a stage holds the queue only if the front group is force-wait.
  const bool forced =
      !m_res_cmd_grp_list.empty() && m_res_cmd_grp_list.front().is_force_wait_direction;
  return (!m_ignore_wait_direction || forced) && m_wait_direction;
}

void Base::update() {
  // A step may end in a call that asks for another; that one runs when this one is done.
  if (m_is_updating) {
    m_is_update_asked = true;
    return;
  }
  m_is_updating = true;
  do {
    m_is_update_asked = false;
    step();
  } while (m_is_update_asked && alive());
  m_is_updating = false;
}

void Base::step() {
  if (isWait()) return;
  // A group that arrives empty is still opened first, so its start and end both run, the end in a
  // later step.
  if (!m_res_cmd_grp_list.empty() && !m_res_cmd_grp_name.empty() &&
      m_res_cmd_grp_list.front().isEmpty()) {
    if (holdsGroupEnd()) return;
    if (isWalled(m_res_cmd_grp_list.front())) {
      if (const auto effects = ScreenEffectMgr::getInstance()) effects->clearWall();
    }
    // Taken off first: the end may already ask for the next phase, whose reply joins the queue.
    m_res_cmd_grp_list.pop_front();
    execResultCmdGrpEnd();
    if (isWait()) return;
  }
  if (!m_res_cmd_grp_list.empty() && m_res_cmd_grp_name.empty()) {
    if (isWalled(m_res_cmd_grp_list.front())) {
      if (const auto effects = ScreenEffectMgr::getInstance()) effects->wall();
    }
    execResultCmdGrpStart();
    if (isWait()) return;
  }
  exec();
}

void Base::exec() {
  if (!m_res_cmd_grp_list.empty()) _exec(&m_res_cmd_grp_list.front(), true, false);
}

// Ends a batch after a command that isResultCmdSingle() accepts or before one that
// isResultCmdPartition() accepts, but does not split a run of the last combo kind seen. With A, A,
// B, where A is both combo and single, the first call takes both A and the second starts at B.
void Base::_exec(ResultCmdGroup* res_cmd_grp, bool is_notify, bool is_immediate) {
  if (!res_cmd_grp) return;
  ResultCmdGroup batch(res_cmd_grp->name);
  std::optional<Cmd> combo;
  auto& list = res_cmd_grp->res_cmd_list;
  while (!list.empty()) {
    if (BattleDefs::isResultCmdDebug(list.front().cmd)) {
      list.pop_front();
      continue;
    }
    // Moved into the batch first, so that it is not copied; the batch's end stays in place.
    const ResultCmd& command = batch.res_cmd_list.emplace_back(std::move(list.front()));
    list.pop_front();
    execResultCmd(command);
    raiseChanges(command);
    const ResultCmd* next = list.empty() ? nullptr : &list.front();
    if (command.isCombo()) combo = command.cmd;
    if (combo && next && next->cmd == *combo) continue;
    if (BattleDefs::isResultCmdSingle(command.cmd) ||
        (next && BattleDefs::isResultCmdPartition(next->cmd))) {
      break;
    }
  }
  // A group with nothing but debug commands leaves the batch empty, so no stage is raised and no
  // wait begins.
  if (!is_notify || batch.isEmpty()) return;
  // The batch is a local that ends with this call: a subscriber that shows it for longer must copy
  // the commands it needs.
  const CommandBatch staged{.group = &batch, .immediate = is_immediate};
  uint32_t serial = 0;
  if (!is_immediate) {
    // Set before the event is raised, so that a subscriber that clears the queue during it makes
    // the serial stale and awaitStage() then ends no wait.
    m_wait_direction = true;
    serial = ++m_stage_serial;
  }
  const Ptr<BattleEvents> events = m_events;
  events->batch(staged);
  if (!is_immediate) awaitStage(staged.stage, serial);
}

void Base::awaitStage(const Stage& stage, uint32_t serial) {
  stage.whenOver(bind(this, [this, serial] {
    // With stages 5 and 6 begun in turn, the end of 5 is dropped and that of 6 passes, unless a
    // direct notifyDirectionEnd() has already ended the wait.
    if (serial != m_stage_serial || !m_wait_direction) return;
    notifyDirectionEnd();
    // A staging that ends outside a step is followed in the same frame, not in the next: the
    // battle's phases then follow each other without a pause. One that ends within a step leaves
    // the next to the next frame, as the step's caller expects.
    if (m_is_updating) return;
    const auto results = BattleResultCmdMgr::getInstance();
    const auto function = results ? results->function() : nullptr;
    if (function.get() == this) function->update();
  }));
}

// Applies the front group's commands of one kind ahead of their turn, as immediate so that no wait
// begins. Even with is_notify false, raiseChanges() still runs for each.
void Base::execExtract(Cmd extract_cmd, bool is_delete, bool is_notify) {
  if (m_res_cmd_grp_list.empty()) return;
  ResultCmdGroup group;
  for (ResultCmd& command : m_res_cmd_grp_list.front().extract(extract_cmd, is_delete)) {
    group.res_cmd_list.push_back(std::move(command));
  }
  while (!group.isEmpty()) _exec(&group, is_notify, true);
}

void Base::execExtractGroup(const std::string& extract_cmd_grp_name, bool is_delete,
                            bool is_notify) {
  const auto found =
      std::ranges::find(m_res_cmd_grp_list, extract_cmd_grp_name, &ResultCmdGroup::name);
  if (found == m_res_cmd_grp_list.end()) return;
  ResultCmdGroup group = *found;
  if (is_delete) {
    m_res_cmd_grp_list.erase(found);
  } else {
    // The emptied group keeps its place, so its end, and its start if not yet open, still run.
    found->res_cmd_list.clear();
  }
  while (!group.isEmpty()) _exec(&group, is_notify, true);
}

bool Base::isExistResCmd(Cmd cmd) const {
  return !m_res_cmd_grp_list.empty() && m_res_cmd_grp_list.front().isExistResCmd(cmd);
}

void Base::notifyDirectionEnd() {
  // Dropped first: execDirectionEnd() may raise a notice that waits, and clearing the flag after
  // it would lose that wait.
  m_wait_direction = false;
  execDirectionEnd();
}

void Base::notifyRoomComeback() {
  // Comes first, as initialize() resets m_wait_comeback too. From then on steps do nothing, but
  // add() still queues replies until execComeback().
  clear();
  m_wait_comeback = true;
}

void Base::execResultCmdGrpStart() {
  if (!m_res_cmd_grp_list.empty()) m_res_cmd_grp_name = m_res_cmd_grp_list.front().name;
}

void Base::execResultCmdGrpEnd() {
  m_last_res_cmd_grp_name = std::exchange(m_res_cmd_grp_name, {});
  canDoNextPhase = true;
}

void Base::execPreComeback() {
  if (!m_wait_comeback) return;
  execExtract(Cmd::BUDDY, false, false);
  execExtract(Cmd::USER_BURST_GAUGE_STATE, false, false);
}

void Base::execComeback() {
  if (!m_wait_comeback) return;
  m_wait_direction = m_ignore_wait_direction = m_wait_comeback = false;
  applyComeback();
  // The battle has been rebuilt and caught up: what shows it starts again from the battle state.
  const Ptr<BattleEvents> events = m_events;
  events->comeback();
}

void Base::DisableCanDoNextPhase() {
  const auto battles = BattleMgr::getInstance();
  if (battles && BattlePlugin::IsEnableWeb(battles->_battle_mode())) canDoNextPhase = false;
}

// When nobody holds the stage, awaitStage() ends the wait at once, so execDirectionEnd() can run
// before direct() returns to its caller.
void Base::direct(DIRECTION_NOTICE notice, bool waits) {
  const PhaseNotice phase{.notice = notice};
  uint32_t serial = 0;
  if (waits) {
    m_wait_direction = true;
    serial = ++m_stage_serial;
  }
  const Ptr<BattleEvents> events = m_events;
  events->phase(phase);
  if (waits) awaitStage(phase.stage, serial);
}

void Base::applyTurnPhase() {
  const Ref<BattleParamMgr> battle = params();
  if (battle) battle->notifyTurnPhase();
  execExtract(Cmd::TURN, false, false);
  if (battle && battle->is_first_turn) execExtract(Cmd::COST, false, false);
}

void Base::startUserPhase() {
  if (const Ref<BattleParamMgr> battle = params()) battle->notifyUserPhase();
  execExtract(Cmd::CARD_HAND_SLOT, true, false);
  execExtract(Cmd::CARD_DEAL, true, false);
  execExtract(Cmd::CARD_COST, true, false);
  direct(DIRECTION_NOTICE::USER_PHASE);
}

void Base::startUserAttack() {
  m_ignore_wait_direction = false;
  direct(DIRECTION_NOTICE::USER_ATTACK);
}

void Base::endUserPhase() {
  if (const Ref<BattleParamMgr> battle = params()) battle->notifyInputStart();
  // From here batches and notices no longer hold the queue, unless the front group is force-wait,
  // until startUserAttack() sets the flag back.
  m_ignore_wait_direction = true;
  direct(DIRECTION_NOTICE::INPUT_START, false);
}

bool Base::startRoomGroup(const std::string& name) {
  if (name == "RecvApiGameStart") {
    direct(DIRECTION_NOTICE::BATTLE_START, false);
  } else if (name == "RecvApiTurnPhase") {
    direct(DIRECTION_NOTICE::CLOSE_SYNCHRO_WAIT, false);
    applyTurnPhase();
    direct(DIRECTION_NOTICE::TURN_PHASE);
  } else if (name == "RecvApiUserPhase") {
    startUserPhase();
  } else if (name == "RecvApiCardPlayPlanR") {
    if (const Ref<BattleParamMgr> battle = params()) battle->notifyCardPlayPlan();
  } else if (name == "RecvApiUserAttack") {
    execExtract(Cmd::CHALICE_SPHR_PLAYABLE, true, false);
    startUserAttack();
  } else {
    return false;
  }
  return true;
}

bool Base::endRoomGroup(const std::string& name) {
  if (name == "RecvApiGameStart") {
    direct(DIRECTION_NOTICE::BATTLE_START_END);
  } else if (name == "RecvApiTurnPhase") {
    direct(DIRECTION_NOTICE::TURN_PHASE_END);
  } else if (name == "RecvApiUserPhase") {
    endUserPhase();
  } else if (name == "RecvApiUserAttack") {
    direct(DIRECTION_NOTICE::USER_PHASE_END);
  } else if (name == "RecvApiGameEnd") {
    // This group's end raises no notice whose stage could end, so the mode's reaction is called
    // directly.
    notifyDirectionEnd();
  } else {
    return false;
  }
  return true;
}

}  // namespace battle
