#pragma once

#include "net/api/core/libbattle.h"
#include "net/api/proto_gen.h"
#include "rules/rules_enums.h"

namespace battle {

// Carries the server battle calls to the game server one request at a time, and hands each reply's
// result text to the callback that waits for it. It waits while the dispatcher holds a reply
// handler for a battle call, and while that reply's callback runs, so that a step added there
// goes after the steps already waiting. A battle step that the server refuses stops the queue:
// the steps behind it are dropped and the player is shown the error.
class WebCommandQueue : public Object {
 public:
  NAMED_ENUM(ProtocolType, int32_t, Parameter, TeamSolo, Story, PvPSolo, StoryAlchemist);
  using TextCallback = Callback<void(const std::string& result_cmd)>;
  using RecoverableErrorCalback = Action;

  class Command {
   public:
    virtual ~Command() = default;
    using FailedCallback = Callback<void(const proto::CommonReceiveData& cmndata)>;
    virtual void Execute(Action callbackAfter, Action recoverableErrorCb,
                         FailedCallback failedCb) = 0;
  };

  class BattleAPICommand final : public Command {
   public:
    // Builds a request without sending it, to keep its text.
    class RetryDataFook final : public proto::ProtoGen {
     public:
      std::string result;

     protected:
      void SendCall(std::string jsonstr, PROTO_METHOD_DEF) override { result = std::move(jsonstr); }
    };

    BattleAPICommand(ProtocolType type_, std::string command_, BATTLE5_MODE mode_,
                     TextCallback callback_)
        : type(type_), command(std::move(command_)), mode(mode_), callback(std::move(callback_)) {}

    void Execute(Action callbackAfter, Action recoverableErrorCb, FailedCallback failedCb) override;
    // The body of the second attempt: the same record, marked as a retry.
    static std::string GetRetryData(proto::LibbattleTeamBattleSendData data);
    static std::string GetRetryData(proto::LibbattlePvpSendData data);

    ProtocolType type;
    std::string command;
    BATTLE5_MODE mode;
    TextCallback callback;

   private:
    void SendParameter(Action callbackAfter);
    void SendTeamSolo(Action callbackAfter, Action recoverableErrorCb, FailedCallback failedCb,
                      int8_t is_story_alchemist);
    void SendPvPSolo(Action callbackAfter, Action recoverableErrorCb, FailedCallback failedCb);
    void OnReceiveBattle(const std::string& response, bool isDisappearCache,
                         const proto::CommonReceiveData& cmndata, const Action& callbackAfter,
                         const Action& recoverableErrorCb, const FailedCallback& failedCb) const;
    static void LockBattleDirectionWait();
    static void UnockBattleDirectionWait();
  };

  void AddBattleAPICommand(ProtocolType type, std::string command, BATTLE5_MODE mode,
                           TextCallback callback);
  void AddCommand(std::shared_ptr<Command> command);
  bool IsWaitingCommand() const;
  // At once while idle; otherwise after the last waiting command has been answered.
  void SetCallbackFinishAll(Action callback);

  RecoverableErrorCalback recoverableErrorCallback;

 private:
  void EnqueueCommand(std::shared_ptr<Command> command) {
    waitCommand.push_back(std::move(command));
  }
  void ExecuteCommand(const std::shared_ptr<Command>& command);
  void OnFinishCommand();
  void OnRecoverableError();
  void OnFailedCommand(const proto::CommonReceiveData& cmndata);

  std::deque<std::shared_ptr<Command>> waitCommand;
  Action finishAllCallback;
  bool m_in_reply = false;  // a reply's callback runs
};

}  // namespace battle
