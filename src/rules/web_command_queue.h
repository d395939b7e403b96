#pragma once

#include "net/api/core/libbattle.h"
#include "net/api/proto_gen.h"
#include "rules/rules_enums.h"

namespace battle {

// Carries the server battle calls to the game server one request at a time, and hands each reply's
// result text to the callback that waits for it. It waits from the moment a command is sent until
// its reply has been handed on, so that a command added by a reply's callback waits its turn.
class WebCommandQueue : public Object {
 public:
  NAMED_ENUM(ProtocolType, int32_t, Parameter, TeamSolo, Story, PvPSolo, StoryAlchemist);
  using TextCallback = Callback<void(const std::string& result_cmd)>;
  using RecoverableErrorCalback = Action;
  using FailureCallback = Callback<void(const proto::CommonReceiveData& cmndata)>;

  class Command {
   public:
    virtual ~Command() = default;
    // False when nothing was sent, so that no reply will come.
    virtual bool Execute(Action callbackAfter, Action recoverableErrorCb,
                         FailureCallback failedCb) = 0;
  };

  class BattleAPICommand final : public Command {
   public:
    // Builds a request without sending it, to keep its text.
    class RetryDataFook final : public proto::ProtoGen {
     public:
      std::string result;

     protected:
      int32_t SendCall(std::string jsonstr, PROTO_METHOD_DEF, ProtoRecvFunc) override {
        result = std::move(jsonstr);
        return 0;
      }
    };

    BattleAPICommand(ProtocolType type_, std::string command_, BATTLE5_MODE mode_,
                     TextCallback callback_)
        : type(type_), command(std::move(command_)), mode(mode_), callback(std::move(callback_)) {}

    bool Execute(Action callbackAfter, Action recoverableErrorCb,
                 FailureCallback failedCb) override;
    // The body of the second attempt: the same record, marked as a retry.
    static std::string GetRetryData(proto::LibbattleTeamBattleSendData data);
    static std::string GetRetryData(proto::LibbattlePvpSendData data);

    ProtocolType type;
    std::string command;
    BATTLE5_MODE mode;
    TextCallback callback;

   private:
    void SendParameter(Action callbackAfter, FailureCallback failedCb);
    void SendTeamSolo(Action callbackAfter, Action recoverableErrorCb, FailureCallback failedCb,
                      int8_t is_story_alchemist);
    void SendPvPSolo(Action callbackAfter, Action recoverableErrorCb, FailureCallback failedCb);
    void OnReceiveBattle(const std::string& response, bool isDisappearCache,
                         const proto::CommonReceiveData& cmndata, const Action& callbackAfter,
                         const Action& recoverableErrorCb, const FailureCallback& failedCb) const;
    static void LockBattleDirectionWait();
    static void UnockBattleDirectionWait();
  };

  void AddBattleAPICommand(ProtocolType type, std::string command, BATTLE5_MODE mode,
                           TextCallback callback);
  void AddCommand(std::shared_ptr<Command> command);
  bool IsWaitingCommand() const;
  // At once while idle; otherwise after the last waiting command has been answered.
  void SetCallbackFinishAll(Action callback);
  // Forgets the command in flight, whose reply will not be handed on, and the finish-all callback.
  // The waiting commands stay.
  void Abandon();

  RecoverableErrorCalback recoverableErrorCallback;

 private:
  void EnqueueCommand(std::shared_ptr<Command> command) {
    waitCommand.push_back(std::move(command));
  }
  void ExecuteCommand(const std::shared_ptr<Command>& command);
  void OnFinishCommand();
  void OnRecoverableError();
  // An error reply stops the battle: nothing more is sent, and the player is told.
  void OnFailedCommand(const proto::CommonReceiveData& cmndata);

  std::deque<std::shared_ptr<Command>> waitCommand;
  Action finishAllCallback;
  bool m_in_flight = false;
};

}  // namespace battle
