#include "rules/web_command_queue.h"

#include "net/proto_mgr.h"
#include "shared/log/dbg.h"

namespace battle {

using Queue = WebCommandQueue;
using proto::LibbattleParamSendData;
using proto::LibbattlePvpSendData;
using proto::LibbattleTeamBattleSendData;

void Queue::AddBattleAPICommand(ProtocolType type, std::string command, BATTLE5_MODE mode,
                                TextCallback callback) {
  AddCommand(
      std::make_shared<BattleAPICommand>(type, std::move(command), mode, std::move(callback)));
}

void Queue::AddCommand(std::shared_ptr<Command> command) {
  if (!command) return;
  if (IsWaitingCommand()) return EnqueueCommand(std::move(command));
  ExecuteCommand(command);
}

bool Queue::IsWaitingCommand() const {
  const auto proto = proto_cl::ProtoMgr::getInstance();
  return proto && bool(proto->OnLibbattleParam);
}

void Queue::ExecuteCommand(const std::shared_ptr<Command>& command) {
  command->Execute(bind(this, &Queue::OnFinishCommand), bind(this, &Queue::OnRecoverableError));
}

void Queue::SetCallbackFinishAll(Action callback) {
  if (IsWaitingCommand()) {
    finishAllCallback = std::move(callback);
  } else {
    callback();
  }
}

void Queue::OnFinishCommand() {
  if (!waitCommand.empty()) {
    const std::shared_ptr<Command> next = std::move(waitCommand.front());
    waitCommand.pop_front();
    return ExecuteCommand(next);
  }
  finishAllCallback.take()();
}

void Queue::OnRecoverableError() {
  waitCommand.clear();
  finishAllCallback = nullptr;
  recoverableErrorCallback.take()();
}

void Queue::BattleAPICommand::Execute(Action callbackAfter, Action recoverableErrorCb) {
  switch (type) {
    case ProtocolType::Parameter: return SendParameter(std::move(callbackAfter));
    case ProtocolType::TeamSolo:
    case ProtocolType::Story:
      return SendTeamSolo(std::move(callbackAfter), std::move(recoverableErrorCb), 0);
    case ProtocolType::StoryAlchemist:
      return SendTeamSolo(std::move(callbackAfter), std::move(recoverableErrorCb), 1);
    case ProtocolType::PvPSolo:
      return SendPvPSolo(std::move(callbackAfter), std::move(recoverableErrorCb));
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
  api().OnLibbattleParam = [callback = callback, callbackAfter](const std::string& response, bool) {
    if (response.empty()) Dbg::LogError("Invalid response.");
    callback(response);
    callbackAfter();
  };
  api().LibbattleParamSend(data);
}

void Queue::BattleAPICommand::SendTeamSolo(Action callbackAfter, Action recoverableErrorCb,
                                           int8_t is_story_alchemist) {
  LockBattleDirectionWait();
  const LibbattleTeamBattleSendData data{
      .cmd = command, .is_retry = 0, .is_story_alchemist = is_story_alchemist};
  api().needRetry = [data] { return std::optional(GetRetryData(data)); };
  api().OnLibbattleParam = [self = *this, callbackAfter, recoverableErrorCb](
                               const std::string& response, bool isDisappearCache) {
    self.OnReceiveBattle(response, isDisappearCache, callbackAfter, recoverableErrorCb);
  };
  api().LibbattleTeamBattleSend(data);
}

void Queue::BattleAPICommand::SendPvPSolo(Action callbackAfter, Action recoverableErrorCb) {
  LockBattleDirectionWait();
  const LibbattlePvpSendData data{.cmd = command, .is_retry = 0};
  api().needRetry = [data] { return std::optional(GetRetryData(data)); };
  api().OnLibbattleParam = [self = *this, callbackAfter, recoverableErrorCb](
                               const std::string& response, bool isDisappearCache) {
    self.OnReceiveBattle(response, isDisappearCache, callbackAfter, recoverableErrorCb);
  };
  api().LibbattlePvpSend(data);
}

void Queue::BattleAPICommand::OnReceiveBattle(const std::string& response, bool isDisappearCache,
                                              const Action& callbackAfter,
                                              const Action& recoverableErrorCb) const {
  if (response.empty()) Dbg::LogError("Invalid response.");
  UnockBattleDirectionWait();
  if (isDisappearCache) return recoverableErrorCb();
  callback(response);
  callbackAfter();
}

void Queue::BattleAPICommand::LockBattleDirectionWait() {
  // TODO(BattleDirectionMgr): BeginWaitEndCallback on the active presentation, when there is one.
}

void Queue::BattleAPICommand::UnockBattleDirectionWait() {
  // TODO(BattleDirectionMgr): EndWaitEndCallback on the active presentation, when there is one.
}

}  // namespace battle
