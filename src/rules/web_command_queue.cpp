/*
 * Sends battle commands to the server one at a time and queues those that arrive while one is
 * under way. A command executes with three callbacks, and the reply handler picks one: finishing
 * starts the next command or, when none waits, runs the finish-all callback, while a recoverable
 * error or a failure drops everything that waits. Battle commands also raise a web wait before
 * sending and lower it on the reply; parameter queries do not. All requests share the one
 * OnLibbattleParam handler, which is why two must not overlap.
 */
#include "rules/web_command_queue.h"

#include "net/net_host.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "rules/battle_host.h"
#include "shared/log/dbg.h"

namespace battle {

using Queue = WebCommandQueue;
using proto::LibbattleParamSendData;
using proto::LibbattlePvpSendData;
using proto::LibbattleTeamBattleSendData;

namespace {

// Without a running_flow hook, no battle counts as running.
bool isBattleRunning() { return BattleHost::running_flow && BattleHost::running_flow(); }

}  // namespace

void Queue::AddBattleAPICommand(ProtocolType type, std::string command, BATTLE5_MODE mode,
                                TextCallback callback) {
  AddCommand(
      std::make_shared<BattleAPICommand>(type, std::move(command), mode, std::move(callback)));
}

void Queue::AddCommand(std::shared_ptr<Command> command) {
  // A null command is dropped without touching the queue.
  if (!command) return;
  if (IsWaitingCommand()) return EnqueueCommand(std::move(command));
  ExecuteCommand(command);
}

bool Queue::IsWaitingCommand() const { return m_in_flight; }

void Queue::ExecuteCommand(const std::shared_ptr<Command>& command) {
  // Set before Execute: if a callback came back during the call, setting it afterwards would mark
  // an idle queue as busy for good.
  m_in_flight = true;
  if (command->Execute(bind(this, &Queue::OnFinishCommand), bind(this, &Queue::OnRecoverableError),
                       bind(this, &Queue::OnFailedCommand))) {
    return;
  }
  // Nothing was sent, so no reply will move the queue on.
  OnFinishCommand();
}

// On an idle queue the callback runs at once, before this returns. Otherwise it replaces the one
// set earlier, so only the latest is called.
void Queue::SetCallbackFinishAll(Action callback) {
  if (IsWaitingCommand()) {
    finishAllCallback = std::move(callback);
  } else {
    callback();
  }
}

void Queue::Abandon() {
  m_in_flight = false;
  finishAllCallback = nullptr;
  // Removing the handler keeps a late reply from reaching the callbacks of a queue that has been
  // given up.
  if (const auto proto = proto_cl::ProtoMgr::getInstance()) proto->OnLibbattleParam = nullptr;
}

void Queue::OnFinishCommand() {
  m_in_flight = false;
  if (!waitCommand.empty()) {
    // Taken out of the queue before it runs, because Execute can lead straight back here when
    // nothing is sent; the local pointer keeps the command alive meanwhile.
    const std::shared_ptr<Command> next = std::move(waitCommand.front());
    waitCommand.pop_front();
    return ExecuteCommand(next);
  }
  // take() empties the member before the call, so the callback runs once and may itself set a new
  // one or add commands.
  finishAllCallback.take()();
}

// The finish-all callback is discarded, not called, as the commands did not all finish. The state
// is reset first, so the recovery callback finds an idle queue and can send again.
void Queue::OnRecoverableError() {
  m_in_flight = false;
  waitCommand.clear();
  finishAllCallback = nullptr;
  recoverableErrorCallback.take()();
}

// Ends the whole queue and leads back to the title, unless the error has already been shown.
// Neither the finish-all nor the recovery callback is called.
void Queue::OnFailedCommand(const proto::CommonReceiveData& cmndata) {
  m_in_flight = false;
  waitCommand.clear();
  finishAllCallback = nullptr;
  if (!isErrorShown(cmndata)) {
    NetHost::Instance()->openErrorDialog(cmndata.res_str, ERROR_DIALOG_CB::GOTO_TITLE);
  }
}

// Returns true once a request is handed over, after which the queue waits for a callback. An
// unhandled type returns false with no callback used, and the queue then moves on by itself.
bool Queue::BattleAPICommand::Execute(Action callbackAfter, Action recoverableErrorCb,
                                      FailureCallback failedCb) {
  switch (type) {
    case ProtocolType::Parameter:
      SendParameter(std::move(callbackAfter), std::move(failedCb));
      break;
    // Team and story battles share one request; only the last argument, 0 or 1, tells an
    // alchemist's story apart.
    case ProtocolType::TeamSolo:
    case ProtocolType::Story:
      SendTeamSolo(std::move(callbackAfter), std::move(recoverableErrorCb), std::move(failedCb), 0);
      break;
    case ProtocolType::StoryAlchemist:
      SendTeamSolo(std::move(callbackAfter), std::move(recoverableErrorCb), std::move(failedCb), 1);
      break;
    case ProtocolType::PvPSolo:
      SendPvPSolo(std::move(callbackAfter), std::move(recoverableErrorCb), std::move(failedCb));
      break;
    default: return false;
  }
  return true;
}

// Takes the data by value, so raising is_retry changes only this copy and the first request keeps
// 0. The builder goes through the same send method, but its text is returned here.
std::string Queue::BattleAPICommand::GetRetryData(LibbattleTeamBattleSendData data) {
  data.is_retry = 1;
  RetryDataFook builder;
  builder.LibbattleTeamBattleSend(data);
  return builder.result;
}

std::string Queue::BattleAPICommand::GetRetryData(LibbattlePvpSendData data) {
  data.is_retry = 1;
  RetryDataFook builder;
  builder.LibbattlePvpSend(data);
  return builder.result;
}

void Queue::BattleAPICommand::SendParameter(Action callbackAfter, FailureCallback failedCb) {
  const LibbattleParamSendData data{.cmd = command, .mode = toInt(mode)};
  api().EnableRetry();
  // Captures copies rather than the command itself, which the queue may release before the reply
  // comes. The handler is in place before the request is sent.
  api().OnLibbattleParam = [callback = callback, callbackAfter, failedCb](
                               const std::string& response, bool,
                               const proto::CommonReceiveData& cmndata) {
    if (!cmndata.ok() && !isBattleRunning()) {
      // A card screen's query fails alone: the player is told and stays, the asker gets no
      // values, and what waits is sent.
      if (!isErrorShown(cmndata)) {
        NetHost::Instance()->openErrorDialog(cmndata.res_str, ERROR_DIALOG_CB::CLOSE);
      }
      if (callback) callback({});
      // Even after a failure the queue must hear that the command is over, or it would stay busy
      // and hold back the rest.
      return callbackAfter();
    }
    if (!cmndata.ok()) return failedCb(cmndata);
    // An empty response is logged but still passed on, so the callback has to cope with it.
    if (response.empty()) Dbg::LogError("Invalid response.");
    callback(response);
    callbackAfter();
  };
  api().LibbattleParamSend(data);
}

void Queue::BattleAPICommand::SendTeamSolo(Action callbackAfter, Action recoverableErrorCb,
                                           FailureCallback failedCb, int8_t is_story_alchemist) {
  LockBattleDirectionWait();
  const LibbattleTeamBattleSendData data{
      .cmd = command, .is_retry = 0, .is_story_alchemist = is_story_alchemist};
  // The retry text is built only when asked for, from a copy of the data that outlives this call.
  api().set_needRetry([data] { return std::optional(GetRetryData(data)); });
  // Copies the whole command, so its callback is still there when the reply arrives.
  api().OnLibbattleParam = [self = *this, callbackAfter, recoverableErrorCb, failedCb](
                               const std::string& response, bool isDisappearCache,
                               const proto::CommonReceiveData& cmndata) {
    self.OnReceiveBattle(response, isDisappearCache, cmndata, callbackAfter, recoverableErrorCb,
                         failedCb);
  };
  api().LibbattleTeamBattleSend(data);
}

void Queue::BattleAPICommand::SendPvPSolo(Action callbackAfter, Action recoverableErrorCb,
                                          FailureCallback failedCb) {
  LockBattleDirectionWait();
  const LibbattlePvpSendData data{.cmd = command, .is_retry = 0};
  api().set_needRetry([data] { return std::optional(GetRetryData(data)); });
  api().OnLibbattleParam = [self = *this, callbackAfter, recoverableErrorCb, failedCb](
                               const std::string& response, bool isDisappearCache,
                               const proto::CommonReceiveData& cmndata) {
    self.OnReceiveBattle(response, isDisappearCache, cmndata, callbackAfter, recoverableErrorCb,
                         failedCb);
  };
  api().LibbattlePvpSend(data);
}

void Queue::BattleAPICommand::OnReceiveBattle(const std::string& response, bool isDisappearCache,
                                              const proto::CommonReceiveData& cmndata,
                                              const Action& callbackAfter,
                                              const Action& recoverableErrorCb,
                                              const FailureCallback& failedCb) const {
  // Comes before every return, since the wait raised before sending must end on failures too.
  UnockBattleDirectionWait();
  if (!cmndata.ok()) return failedCb(cmndata);
  if (response.empty()) Dbg::LogError("Invalid response.");
  // The battle callback gets no response in this case, and the queue is emptied instead of moving
  // on.
  if (isDisappearCache) return recoverableErrorCb();
  // The response is handled before the queue moves on, so a command that the callback adds to this
  // queue waits behind those already there.
  callback(response);
  callbackAfter();
}

// The presentation holds its end notices back while it waits (BeginWaitEndCallback and
// EndWaitEndCallback of the active presentation), on the interpreter's web wait event.
void Queue::BattleAPICommand::LockBattleDirectionWait() { BattleHost::web_wait_changed(true); }

void Queue::BattleAPICommand::UnockBattleDirectionWait() { BattleHost::web_wait_changed(false); }

}  // namespace battle
