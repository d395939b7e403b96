#pragma once

#include "net/room/pvp_messages.h"
#include "net/room/tbp_client.h"
#include "shared/log/dbg.h"
#include "ui/dialogs/dialog_mgr.h"

namespace room {

// A group of result commands that the room server computed, for the battle's interpreter.
struct ResultGroup {
  std::string name;  // "Recv" and the message's name, by which the battle answers it
  std::string text;
  bool is_immediate = false;
  bool is_force_wait = false;
  bool is_self_only = false;
};

// The client of a team battle's, team race's or live arena battle's room (whose own forms a
// subclass of the arena reads): it reads each server message into its record and hands the record
// to the operation of the room session that owns it (`BattlesvMgr::OnRoomMember` and the others),
// and then the result commands to the running battle's interpreter. The link's connect, close,
// failure and malformed frames it tells that session too. A client that no team session owns (an
// arena's, or one let go) hands the team session nothing.
//
//   if (!client.SendChat(stamp)) ...
class BattlesvClient : public TbpClient {
 public:
  enum class Layout { TEAMBATTLE, TEAMRACE, PVP };

  explicit BattlesvClient(Layout layout = Layout::TEAMBATTLE);

  Layout layout() const { return m_layout; }

  // The room's entry.
  bool SendRoomCreateRequest(const RoomCreateRequest& request) { return send(request); }
  bool SendRaceRoomCreateRequest(const RaceRoomCreateRequest& request) { return send(request); }
  bool SendRoomEnterRequest(const RoomEnterRequest& request) { return send(request); }
  bool SendRaceRoomEnterRequest(const RaceRoomEnterRequest& request) { return send(request); }
  // The room's lobby.
  bool SendRoomLoadingFinish() { return send(RoomLoadingFinish{}); }
  bool SendRoomCountdownStartRequest() { return send(RoomCountdownStartRequest{}); }
  bool SendRoomCountdownCancelRequest() { return send(RoomCountdownCancelRequest{}); }
  bool SendRoomMatchingConditionResetRequest() { return send(RoomMatchingConditionResetRequest{}); }
  bool SendRoomLeaveRequest() { return send(RoomLeaveRequest{}); }
  bool SendChat(int32_t msg_id) { return send(Chat{.msg_id = msg_id}); }
  // A battle's set-up and plays.
  bool SendLoadingFinish() { return send(LoadingFinish{}); }
  bool SendGameNextFinish() { return send(GameNextFinish{}); }
  bool SendGameStartFinish() { return send(GameStartFinish{}); }
  bool SendCardPlay(const CardPlay& play) { return send(play); }
  bool SendCardPlayTimeup(const CardPlayTimeup& play) { return send(play); }
  bool SendCardPlayPlan(const CardPlayPlan& play) { return send(play); }
  bool SendChaliceSphrReserve(int32_t slot) { return send(ChaliceSphrReserve{.slot = slot}); }
  bool SendBurstSkillExec(const BurstSkillExec& exec) { return send(exec); }
  // The end of each phase's presentation.
  bool SendTurnPhaseFinish() { return send(TurnPhaseFinish{}); }
  bool SendUserAttackFinish() { return send(UserAttackFinish{}); }
  bool SendEnemyPhaseFinish() { return send(EnemyPhaseFinish{}); }
  bool SendChaliceSphrExecUserPhaseFinish() { return send(ChaliceSphrExecUserPhaseFinish{}); }
  bool SendChaliceSphrExecEnemyPhaseFinish() { return send(ChaliceSphrExecEnemyPhaseFinish{}); }
  bool SendGameOverPhaseFinish() { return send(GameOverPhaseFinish{}); }
  bool SendGimmickAttackPhaseFinish() { return send(GimmickAttackPhaseFinish{}); }
  // A defeat's continue, or its refusal.
  bool SendContinue() { return send(Continue{}); }
  bool SendContinuePhaseFinish() { return send(ContinuePhaseFinish{}); }
  // The way back into a room whose link was lost; a race's session sends it by its own name.
  bool SendComeback(const Comeback& message) { return send(message); }
  bool SendComeback2(const Comeback& message) { return SendComeback(message); }
  bool SendReadyToComeback() { return send(ReadyToComeback{}); }
  bool SendRetire() { return send(Retire{}); }
  // The host's skips of a presentation.
  bool SendAwakeSkip() { return send(AwakeSkip{}); }
  bool SendChaliceSphrSkip() { return send(ChaliceSphrSkip{}); }
  bool SendAdminCmd(std::string cmdline) { return send(AdminCmd{.cmdline = std::move(cmdline)}); }
  // For trying a room server's reading by hand: a fixed body, and the empty one.
  bool SendTest() { return send(Test{}); }
  bool SendTest2() { return send(Test2{}); }

 protected:
  void onConnected() override;
  void onClosed() override;
  void onException(TBP_EXCEPTION except, const std::string& e) override;
  void onRecvPong() override;
  void onMalformed(const std::string& complaint) override;

  // Hands a group to the running battle's interpreter; outside a battle nobody presents it.
  static void addResultGroup(const ResultGroup& group);

  // The handlers of the server's messages. Each notes the message, reads it into its record and
  // hands that to the session's operation; one that carries result commands then stages them.
  virtual int32_t RecvRoomCreateRequestResult(std::string_view csvdata);
  virtual int32_t RecvRoomEnterRequestResult(std::string_view csvdata);
  virtual int32_t RecvRoomMember(std::string_view csvdata);
  virtual int32_t RecvRoomMemberReserve(std::string_view csvdata);
  virtual int32_t RecvRoomDelete(std::string_view csvdata);
  virtual int32_t RecvRoomCountdownStartRequestRes(std::string_view csvdata);
  virtual int32_t RecvRoomCountdownStart(std::string_view csvdata);
  virtual int32_t RecvRoomCountdownFinish(std::string_view csvdata);
  virtual int32_t RecvRoomCountdownFailed(std::string_view csvdata);
  virtual int32_t RecvRoomCountdownCancel(std::string_view csvdata);
  virtual int32_t RecvRoomMatchingConditionReset(std::string_view csvdata);
  virtual int32_t RecvMemberChat(std::string_view csvdata);
  virtual int32_t RecvApiGameStart(std::string_view csvdata);
  virtual int32_t RecvGameNextStart(std::string_view csvdata);
  virtual int32_t RecvGameClose(std::string_view csvdata);
  virtual int32_t RecvRoomComeback(std::string_view csvdata);
  virtual int32_t RecvRoomComebackFailed(std::string_view csvdata);
  virtual int32_t RecvComebackResult(std::string_view csvdata);
  virtual int32_t RecvContinueResult(std::string_view csvdata);
  virtual int32_t RecvUserPhaseLimitTime(std::string_view csvdata);
  virtual int32_t RecvAwakeSkipExec(std::string_view csvdata);
  virtual int32_t RecvChaliceSphrReserve(std::string_view csvdata);
  virtual int32_t RecvApiChaliceSphrExecUserPhase(std::string_view csvdata);
  virtual int32_t RecvApiChaliceSphrExecEnemyPhase(std::string_view csvdata);
  virtual int32_t RecvChaliceSphrSkipExec(std::string_view csvdata);
  virtual int32_t RecvApiBurstSkillExecR(std::string_view csvdata);
  virtual int32_t RecvDisconnect(std::string_view csvdata);

  // Reads a message into its record and stages its result commands; the record goes no further.
  template <Message M>
  int32_t receive(std::string_view csvdata);
  // As `receive`, with the record handed to `deliver` before its result commands are staged.
  template <Message M, class Deliver>
  int32_t receiveWith(std::string_view csvdata, Deliver&& deliver);
  // Binds a name to a handler, which is looked up when the message arrives.
  template <class Client>
  void regist(std::string_view method_name, int32_t (Client::*recv)(std::string_view)) {
    RegistRecvMethod(std::string(method_name), [this, recv](std::string_view csvdata) {
      return (static_cast<Client*>(this)->*recv)(csvdata);
    });
  }
  // A message only noted, under the text given.
  int32_t noteOnly(std::string_view note, std::string_view csvdata) const;

 private:
  // The handlers that no subclass replaces.
  int32_t RecvMessageTest(std::string_view csvdata);
  int32_t RecvMemberGameOver(std::string_view csvdata);
  int32_t RecvApiTurnPhase(std::string_view csvdata);
  int32_t RecvApiUserPhase(std::string_view csvdata);
  int32_t RecvApiCardPlayR(std::string_view csvdata);
  int32_t RecvApiUserAttack(std::string_view csvdata);
  int32_t RecvApiGimmickSkillExec(std::string_view csvdata);
  int32_t RecvApiEnemyPhase(std::string_view csvdata);
  int32_t RecvGamePause(std::string_view csvdata);
  int32_t RecvApiContinuePhaseStart(std::string_view csvdata);
  int32_t RecvApiContinue(std::string_view csvdata);
  int32_t RecvApiGameOver(std::string_view csvdata);
  int32_t RecvApiGameEnd(std::string_view csvdata);
  int32_t RecvContinueFailed(std::string_view csvdata);
  int32_t RecvApiCardPlayPlanR(std::string_view csvdata);
  int32_t RecvGimmickAttackPhase(std::string_view csvdata);
  int32_t RecvGimmickAttackPhaseEnd(std::string_view csvdata);
  int32_t RecvGimmickMessage(std::string_view csvdata);
  int32_t RecvGimmickTriggerMessage(std::string_view csvdata);
  int32_t RecvGimmickTriggerMessageEnd(std::string_view csvdata);
  int32_t RecvGimmickPreview(std::string_view csvdata);
  int32_t RecvGimmickFix(std::string_view csvdata);
  int32_t RecvGimmickComeback(std::string_view csvdata);

  // Reads a message into its record and hands it to the session that owns this client, if one
  // does.
  template <Message M, class Operation>
  int32_t toSession(std::string_view csvdata, Operation operation);
  // The record of a message whose form differs by the room's layout, handed to one operation.
  template <Message Team, Message Race, class Operation>
  int32_t toSessionByLayout(std::string_view csvdata, Operation operation) {
    return m_layout == Layout::TEAMRACE ? toSession<Race>(csvdata, operation)
                                        : toSession<Team>(csvdata, operation);
  }
  void registHandlers();
  void noteLinkNotice(std::string_view line) const;
  // A message read into its record whose body, or part of it, is then staged as a group.
  template <Message M, class Operation>
  int32_t receiveThenStage(std::string_view csvdata, std::string_view group,
                           std::string (*commandsOf)(const M&), Operation operation);
  // Ends the link for a message that cannot be read; the handler's answer.
  int32_t refuse(std::string_view name, std::string_view error);
  // The log line of a message that arrived, after its head; a body that holds a token is left
  // out of it.
  void noteReceived(std::string_view head, std::string_view csvdata, bool holds_token) const;
  // What the head of a received message's line puts between its name and its body.
  static constexpr std::string_view kNoteSeparator = ": ";
  // A group is noted by the name of its group; a message may name its note otherwise.
  template <Message M>
  static std::string noteHead() {
    if constexpr (Group<M>) {
      return fmt::format("{}{}", M::kGroup, kNoteSeparator);
    } else if constexpr (requires { M::kNoteHead; }) {
      return std::string(M::kNoteHead);
    } else {
      return fmt::format("Recv{}{}", M::kName, kNoteSeparator);
    }
  }
  template <Message M>
  void noteReceived(std::string_view csvdata) const {
    if (LogPrinter) noteReceived(noteHead<M>(), csvdata, HoldsToken<M>);
  }

  Layout m_layout;
  // The close of the window of a refused reconnect: made once, handed to each window.
  DialogMgr::CloseAction m_error_close;
};

template <Message M>
int32_t BattlesvClient::receive(std::string_view csvdata) {
  return receiveWith<M>(csvdata, [](const M&) {});
}

template <Message M, class Deliver>
int32_t BattlesvClient::receiveWith(std::string_view csvdata, Deliver&& deliver) {
  noteReceived<M>(csvdata);
  M message;
  if (const std::string error = decode(csvdata, message); !error.empty()) {
    return refuse(M::kName, error);
  }
  deliver(message);
  if constexpr (Group<M>) {
    addResultGroup({std::string(M::kGroup), std::move(message.result_cmd), M::kTraits.is_immediate,
                    M::kTraits.is_force_wait, M::kTraits.is_self_only});
  }
  return kTaken;
}

}  // namespace room
