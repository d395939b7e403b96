#include "rules/web_command_queue.h"

#include "net/net_host.h"
#include "net/proto_mgr.h"
#include "rules/battle_host.h"
#include "shared/log/dbg.h"

namespace battle {

using Queue = WebCommandQueue;
using proto::LibbattleParamSendData;
using proto::LibbattlePvpSendData;
using proto::LibbattleTeamBattleSendData;

namespace {

// The envelope's own error dialog leads home or to the title; any other needs one here.
constexpr int32_t kErrActionNone = 0;

}  // namespace

void Queue::AddBattleAPICommand(ProtocolType type, std::string command, BATTLE5_MODE mode,
                                TextCallback callback) {
  TextCallback answered = bind(this, [this, callback](const std::string& result_cmd) {
    m_in_reply = true;
    callback(result_cmd);
  });
  AddCommand(
      std::make_shared<BattleAPICommand>(type, std::move(command), mode, std::move(answered)));
}

void Queue::AddCommand(std::shared_ptr<Command> command) {
  if (!command) return;
  if (IsWaitingCommand()) return EnqueueCommand(std::move(command));
  ExecuteCommand(command);
}

bool Queue::IsWaitingCommand() const {
  if (m_in_reply) return true;
  const auto proto = proto_cl::ProtoMgr::getInstance();
  return proto && bool(proto->OnLibbattleParam);
}

void Queue::ExecuteCommand(const std::shared_ptr<Command>& command) {
  command->Execute(bind(this, &Queue::OnFinishCommand), bind(this, &Queue::OnRecoverableError),
                   bind(this, &Queue::OnFailedCommand));
}

void Queue::SetCallbackFinishAll(Action callback) {
  if (IsWaitingCommand()) {
    finishAllCallback = std::move(callback);
  } else {
    callback();
  }
}

void Queue::OnFinishCommand() {
  m_in_reply = false;
  if (!waitCommand.empty()) {
    const std::shared_ptr<Command> next = std::move(waitCommand.front());
    waitCommand.pop_front();
    return ExecuteCommand(next);
  }
  finishAllCallback.take()();
}

void Queue::OnFailedCommand(const proto::CommonReceiveData& cmndata) {
  m_in_reply = false;
  waitCommand.clear();
  finishAllCallback = nullptr;
  Dbg::LogError(fmt::format("A battle step was refused ({}): the battle stops", cmndata.res_code));
  if (cmndata.res_err_action == kErrActionNone) {
    NetHost::Instance()->openErrorDialog(cmndata.res_str, ERROR_DIALOG_CB::GOTO_HOME);
  }
}

void Queue::OnRecoverableError() {
  m_in_reply = false;
  waitCommand.clear();
  finishAllCallback = nullptr;
  recoverableErrorCallback.take()();
}

void Queue::BattleAPICommand::Execute(Action callbackAfter, Action recoverableErrorCb,
                                      FailedCallback failedCb) {
  switch (type) {
    case ProtocolType::Parameter: return SendParameter(std::move(callbackAfter));
    case ProtocolType::TeamSolo:
    case ProtocolType::Story:
      return SendTeamSolo(std::move(callbackAfter), std::move(recoverableErrorCb),
                          std::move(failedCb), 0);
    case ProtocolType::StoryAlchemist:
      return SendTeamSolo(std::move(callbackAfter), std::move(recoverableErrorCb),
                          std::move(failedCb), 1);
    case ProtocolType::PvPSolo:
      return SendPvPSolo(std::move(callbackAfter), std::move(recoverableErrorCb),
                         std::move(failedCb));
    default: return;
  }
}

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

void Queue::BattleAPICommand::SendParameter(Action callbackAfter) {
  const LibbattleParamSendData data{.cmd = command, .mode = toInt(mode)};
  api().EnableRetry();
  api().OnLibbattleParam = [callback = callback, callbackAfter](const std::string& response, bool,
                                                                const proto::CommonReceiveData&) {
    if (response.empty()) Dbg::LogError("Invalid response.");
    callback(response);
    callbackAfter();
  };
  api().LibbattleParamSend(data);
}

void Queue::BattleAPICommand::SendTeamSolo(Action callbackAfter, Action recoverableErrorCb,
                                           FailedCallback failedCb, int8_t is_story_alchemist) {
  LockBattleDirectionWait();
  const LibbattleTeamBattleSendData data{
      .cmd = command, .is_retry = 0, .is_story_alchemist = is_story_alchemist};
  api().needRetry = [data] { return std::optional(GetRetryData(data)); };
  api().OnLibbattleParam = [self = *this, callbackAfter, recoverableErrorCb, failedCb](
                               const std::string& response, bool isDisappearCache,
                               const proto::CommonReceiveData& cmndata) {
    self.OnReceiveBattle(response, isDisappearCache, cmndata, callbackAfter, recoverableErrorCb,
                         failedCb);
  };
  api().LibbattleTeamBattleSend(data);
}

void Queue::BattleAPICommand::SendPvPSolo(Action callbackAfter, Action recoverableErrorCb,
                                          FailedCallback failedCb) {
  LockBattleDirectionWait();
  const LibbattlePvpSendData data{.cmd = command, .is_retry = 0};
  api().needRetry = [data] { return std::optional(GetRetryData(data)); };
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
                                              const FailedCallback& failedCb) const {
  UnockBattleDirectionWait();
  if (!cmndata.ok()) return failedCb(cmndata);
  if (response.empty()) Dbg::LogError("Invalid response.");
  if (isDisappearCache) return recoverableErrorCb();
  callback(response);
  callbackAfter();
}

// The presentation holds its end notices back while it waits (BeginWaitEndCallback and
// EndWaitEndCallback of the active presentation), on the interpreter's web wait event.
void Queue::BattleAPICommand::LockBattleDirectionWait() { BattleHost::web_wait_changed(true); }

void Queue::BattleAPICommand::UnockBattleDirectionWait() { BattleHost::web_wait_changed(false); }

}  // namespace battle
