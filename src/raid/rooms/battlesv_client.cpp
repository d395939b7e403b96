#include "raid/rooms/battlesv_client.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/session/battle_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "shared/text/str_table.h"

namespace {

// The room text that tells of a refused reconnect.
constexpr int32_t kRefusedConnectSub = 1;
constexpr int32_t kRefusedConnectText = 10;

// The session hears only the client that it owns; a client that it has let go, or one of the
// arena's, says nothing to it.
Ref<BattlesvMgr> ownerOf(const room::BattlesvClient* client) {
  const Ref<BattlesvMgr> session = BattlesvMgr::getInstance();
  return session && session->owns(client) ? session : nullptr;
}

}  // namespace

namespace room {

// A handler that hands its record to one operation of the session.
#define ROOM_TO_SESSION(Handler, Record, Operation)           \
  int32_t BattlesvClient::Handler(std::string_view csvdata) { \
    return toSession<Record>(csvdata, Operation);             \
  }

// A handler of a message that goes to no session: only noted, or staged as result commands.
#define ROOM_RECEIVER(Handler, Record) \
  int32_t BattlesvClient::Handler(std::string_view csvdata) { return receive<Record>(csvdata); }

template <Message M, class Operation>
int32_t BattlesvClient::toSession(std::string_view csvdata, Operation operation) {
  return receiveWith<M>(csvdata, [this, operation](const M& message) {
    if (const Ref<BattlesvMgr> session = ownerOf(this)) operation(*session, message);
  });
}

template <Message M, class Operation>
int32_t BattlesvClient::receiveThenStage(std::string_view csvdata, std::string_view group,
                                         std::string (*commandsOf)(const M&), Operation operation) {
  noteReceived<M>(csvdata);
  M message;
  if (const std::string error = decode(csvdata, message); !error.empty()) {
    return refuse(M::kName, error);
  }
  if (const Ref<BattlesvMgr> session = ownerOf(this)) operation(*session, message);
  addResultGroup({.name = std::string(group), .text = commandsOf(message)});
  return kTaken;
}

BattlesvClient::BattlesvClient(Layout layout)
    : m_layout(layout),
      m_error_close([asks_result = layout == Layout::TEAMBATTLE](Ref<SceneObject> dialog) {
        BattlesvMgr::closeRetireError(dialog, asks_result);
      }) {
  registHandlers();
}

// In the order in which the server's messages were first offered; a subclass's handler is the one
// called, as it is looked up when the message arrives.
void BattlesvClient::registHandlers() {
  using C = BattlesvClient;
  regist("MessageTest", &C::RecvMessageTest);
  regist("RoomCreateRequestResult", &C::RecvRoomCreateRequestResult);
  regist("RoomEnterRequestResult", &C::RecvRoomEnterRequestResult);
  regist("RoomMember", &C::RecvRoomMember);
  regist("RoomMemberReserve", &C::RecvRoomMemberReserve);
  regist("RoomDelete", &C::RecvRoomDelete);
  regist("RoomCountdownStartRequestRes", &C::RecvRoomCountdownStartRequestRes);
  regist("RoomCountdownStart", &C::RecvRoomCountdownStart);
  regist("RoomCountdownFinish", &C::RecvRoomCountdownFinish);
  regist("RoomCountdownFailed", &C::RecvRoomCountdownFailed);
  regist("RoomCountdownCancel", &C::RecvRoomCountdownCancel);
  regist("RoomMatchingConditionReset", &C::RecvRoomMatchingConditionReset);
  regist("MemberChat", &C::RecvMemberChat);
  regist("MemberGameOver", &C::RecvMemberGameOver);
  regist("ApiGameStart", &C::RecvApiGameStart);
  regist("ApiTurnPhase", &C::RecvApiTurnPhase);
  regist("ApiUserPhase", &C::RecvApiUserPhase);
  regist("ApiCardPlayR", &C::RecvApiCardPlayR);
  regist("ApiUserAttack", &C::RecvApiUserAttack);
  regist("ApiGimmickSkillExec", &C::RecvApiGimmickSkillExec);
  regist("ApiEnemyPhase", &C::RecvApiEnemyPhase);
  regist("GamePause", &C::RecvGamePause);
  regist("GameNextStart", &C::RecvGameNextStart);
  regist("GameClose", &C::RecvGameClose);
  regist("RoomComeback", &C::RecvRoomComeback);
  regist("RoomComebackFailed", &C::RecvRoomComebackFailed);
  regist("ComebackResult", &C::RecvComebackResult);
  regist("ApiContinuePhaseStart", &C::RecvApiContinuePhaseStart);
  regist("ApiContinue", &C::RecvApiContinue);
  regist("ApiGameOver", &C::RecvApiGameOver);
  regist("ApiGameEnd", &C::RecvApiGameEnd);
  regist("ContinueResult", &C::RecvContinueResult);
  regist("ContinueFailed", &C::RecvContinueFailed);
  regist("ApiCardPlayPlanR", &C::RecvApiCardPlayPlanR);
  regist("UserPhaseLimitTime", &C::RecvUserPhaseLimitTime);
  regist("AwakeSkipExec", &C::RecvAwakeSkipExec);
  regist("ApiChaliceSphrReserve", &C::RecvChaliceSphrReserve);
  regist("ApiChaliceSphrExecUserPhase", &C::RecvApiChaliceSphrExecUserPhase);
  regist("ApiChaliceSphrExecEnemyPhase", &C::RecvApiChaliceSphrExecEnemyPhase);
  regist("ChaliceSphrSkipExec", &C::RecvChaliceSphrSkipExec);
  regist("ApiBurstSkillExecR", &C::RecvApiBurstSkillExecR);
  regist("GimmickAttackPhase", &C::RecvGimmickAttackPhase);
  regist("GimmickAttackPhaseEnd", &C::RecvGimmickAttackPhaseEnd);
  regist("GimmickMessage", &C::RecvGimmickMessage);
  regist("GimmickTriggerMessage", &C::RecvGimmickTriggerMessage);
  regist("GimmickTriggerMessageEnd", &C::RecvGimmickTriggerMessageEnd);
  regist("GimmickPreview", &C::RecvGimmickPreview);
  regist("GimmickFix", &C::RecvGimmickFix);
  regist("GimmickComeback", &C::RecvGimmickComeback);
  regist("Disconnect", &C::RecvDisconnect);
}

// The room's entry and lobby.

ROOM_TO_SESSION(RecvRoomCreateRequestResult, RoomCreateRequestResult,
                std::mem_fn(&BattlesvMgr::OnRoomCreateRequestResult))
ROOM_TO_SESSION(RecvRoomEnterRequestResult, RoomEnterRequestResult,
                std::mem_fn(&BattlesvMgr::OnRoomEnterRequestResult))
// A race room's member and stamp carry their room id; the session reads them as the team room's.
int32_t BattlesvClient::RecvRoomMember(std::string_view csvdata) {
  return toSessionByLayout<RoomMemberInfo, TmRaceRoomMemberInfo>(
      csvdata,
      [](BattlesvMgr& session, const RoomMemberInfo& info) { session.OnRoomMember(info); });
}
ROOM_TO_SESSION(RecvRoomMemberReserve, RoomMemberReserveInfo,
                std::mem_fn(&BattlesvMgr::OnRoomMemberReserve))
ROOM_TO_SESSION(RecvRoomDelete, RoomDelete,
                [](BattlesvMgr& session, const RoomDelete&) { session.OnRoomDelete(); })
ROOM_TO_SESSION(RecvRoomCountdownStartRequestRes, RoomCountDownStartRequest,
                std::mem_fn(&BattlesvMgr::OnRoomCountdownStartRequestRes))
ROOM_TO_SESSION(RecvRoomCountdownStart, RoomCountdownStart,
                std::mem_fn(&BattlesvMgr::OnRoomCountdownStart))
// A race room's start data is a start data of its own layout.
int32_t BattlesvClient::RecvRoomCountdownFinish(std::string_view csvdata) {
  return toSessionByLayout<RoomCountdownFinish, TeamRaceRoomCountdownFinish>(
      csvdata, [](BattlesvMgr& session, const RoomCountdownFinish& start) {
        session.OnRoomCountdownFinish(start);
      });
}
ROOM_TO_SESSION(RecvRoomCountdownFailed, RoomCountdownFailed,
                std::mem_fn(&BattlesvMgr::OnRoomCountdownFailed))
ROOM_TO_SESSION(RecvRoomCountdownCancel, RoomCountdownCancel,
                [](BattlesvMgr& session, const RoomCountdownCancel&) {
                  session.OnRoomCountdownCancel();
                })
ROOM_TO_SESSION(RecvRoomMatchingConditionReset, RoomMatchingConditionReset,
                [](BattlesvMgr& session, const RoomMatchingConditionReset&) {
                  session.OnRoomMatchingConditionReset();
                })
int32_t BattlesvClient::RecvMemberChat(std::string_view csvdata) {
  return toSessionByLayout<MemberChat, TmRaceMemberChat>(
      csvdata, [](BattlesvMgr& session, const MemberChat& chat) { session.OnMemberChat(chat); });
}
ROOM_RECEIVER(RecvMessageTest, MessageTest)
ROOM_RECEIVER(RecvMemberGameOver, MemberGameOver)
ROOM_RECEIVER(RecvGamePause, GamePause)

// A battle's course.

// The record first, then its result commands: the battle's start time is known before they are
// staged.
int32_t BattlesvClient::RecvApiGameStart(std::string_view csvdata) {
  return receiveThenStage<ApiGameStart>(
      csvdata, "RecvApiGameStart",
      [](const ApiGameStart& start) -> std::string { return start.result_cmd; },
      [](BattlesvMgr& session, const ApiGameStart& start) {
        session.OnApiGameStart(start.sv_time);
      });
}
ROOM_RECEIVER(RecvApiTurnPhase, ApiTurnPhase)
ROOM_RECEIVER(RecvApiUserPhase, ApiUserPhase)
ROOM_RECEIVER(RecvApiCardPlayR, ApiCardPlayR)
ROOM_RECEIVER(RecvApiCardPlayPlanR, ApiCardPlayPlanR)
ROOM_RECEIVER(RecvApiUserAttack, ApiUserAttack)
ROOM_RECEIVER(RecvApiGimmickSkillExec, ApiGimmickSkillExec)
ROOM_RECEIVER(RecvApiEnemyPhase, ApiEnemyPhase)
ROOM_RECEIVER(RecvApiContinuePhaseStart, ApiContinuePhaseStart)
ROOM_RECEIVER(RecvApiContinue, ApiContinue)
ROOM_RECEIVER(RecvApiGameOver, ApiGameOver)
ROOM_RECEIVER(RecvApiGameEnd, ApiGameEnd)
ROOM_RECEIVER(RecvChaliceSphrReserve, ApiChaliceSphrReserve)
ROOM_RECEIVER(RecvApiChaliceSphrExecUserPhase, ApiChaliceSphrExecUserPhase)
ROOM_RECEIVER(RecvApiChaliceSphrExecEnemyPhase, ApiChaliceSphrExecEnemyPhase)
ROOM_RECEIVER(RecvApiBurstSkillExecR, ApiBurstSkillExecR)
ROOM_TO_SESSION(RecvGameNextStart, GameNextStart, std::mem_fn(&BattlesvMgr::OnGameNextStart))
// A race's or an arena's close says how the battle ended; a team battle's carries nothing that its
// room reads, so whatever its body holds, the battle's end is told.
int32_t BattlesvClient::RecvGameClose(std::string_view csvdata) {
  if (m_layout != Layout::TEAMBATTLE) {
    return toSession<GameEndResult>(csvdata, std::mem_fn(&BattlesvMgr::OnGameClose));
  }
  return toSession<TeamGameClose>(csvdata, [](BattlesvMgr& session, const TeamGameClose&) {
    session.OnGameClose(GameEndResult{});
  });
}
ROOM_TO_SESSION(RecvUserPhaseLimitTime, TimeupResult,
                std::mem_fn(&BattlesvMgr::OnUserPhaseLimitTime))
ROOM_TO_SESSION(RecvAwakeSkipExec, AwakeSkipExec, std::mem_fn(&BattlesvMgr::OnAwakeSkipExec))
ROOM_TO_SESSION(RecvChaliceSphrSkipExec, ChaliceSphrSkipExec,
                std::mem_fn(&BattlesvMgr::OnChaliceSphrSkipExec))

// Continues and comebacks.

ROOM_TO_SESSION(RecvRoomComeback, RoomComeback, std::mem_fn(&BattlesvMgr::OnRoomComeback))
ROOM_TO_SESSION(RecvRoomComebackFailed, RoomComebackFailed,
                std::mem_fn(&BattlesvMgr::OnRoomComebackFailed))
ROOM_TO_SESSION(RecvComebackResult, ComebackResult, std::mem_fn(&BattlesvMgr::OnComebackResult))
ROOM_TO_SESSION(RecvContinueResult, ContinueResult, std::mem_fn(&BattlesvMgr::OnContinueResult))
ROOM_TO_SESSION(RecvContinueFailed, ContinueFailed, std::mem_fn(&BattlesvMgr::OnContinueFailed))
ROOM_TO_SESSION(RecvDisconnect, Disconnect, std::mem_fn(&BattlesvMgr::OnDisconnect))

// A race's gimmicks.

// The gimmicks' counts are the session's record, not result commands: the group only marks where
// their phase begins.
int32_t BattlesvClient::RecvGimmickAttackPhase(std::string_view csvdata) {
  return receiveThenStage<GimmickAction>(
      csvdata, "RecvGimmickAttackPhase", [](const GimmickAction&) { return std::string(); },
      std::mem_fn(&BattlesvMgr::OnGimmickAction));
}
ROOM_RECEIVER(RecvGimmickAttackPhaseEnd, GimmickAttackPhaseEnd)
ROOM_TO_SESSION(RecvGimmickMessage, RaceMessage, std::mem_fn(&BattlesvMgr::OnRaceMessage))
int32_t BattlesvClient::RecvGimmickTriggerMessage(std::string_view csvdata) {
  return noteOnly("RecvGimmickTriggerMessage: ", csvdata);
}
int32_t BattlesvClient::RecvGimmickTriggerMessageEnd(std::string_view csvdata) {
  return noteOnly("RecvGimmickTriggerMessageEnd: ", csvdata);
}
ROOM_TO_SESSION(RecvGimmickPreview, GimmickPreview, std::mem_fn(&BattlesvMgr::OnGimmickPreview))
ROOM_TO_SESSION(RecvGimmickFix, GimmickFix, std::mem_fn(&BattlesvMgr::OnGimmickFix))
ROOM_TO_SESSION(RecvGimmickComeback, GimmickComeback, std::mem_fn(&BattlesvMgr::OnGimmickComeback))

int32_t BattlesvClient::noteOnly(std::string_view note, std::string_view csvdata) const {
  noteReceived(note, csvdata, false);
  return kTaken;
}

// The link's own notices are noted, then told to the session that owns the client.
void BattlesvClient::noteLinkNotice(std::string_view line) const { Log(line); }

void BattlesvClient::onConnected() {
  noteLinkNotice("onConnected");
  if (const Ref<BattlesvMgr> session = ownerOf(this)) session->OnConnected();
}

// A close tells the session what a connect would have, and then that the link has gone: a mode
// that waits for the connect's end reads `IsConnected`, which is false by then.
void BattlesvClient::onClosed() {
  noteLinkNotice("onClosed");
  const Ref<BattlesvMgr> session = ownerOf(this);
  if (!session) return;
  session->OnConnected();
  session->OnClosed();
}

// A link that fails outside a battle is closed; a reconnect that the server refused gives the
// battle up.
void BattlesvClient::onException(TBP_EXCEPTION except, const std::string& e) {
  noteLinkNotice("onException");
  const Ref<BattlesvMgr> session = ownerOf(this);
  if (session) session->OnException(enumName(except), e);
  if (!battle::BattleMgr::getInstance()) Close();
  if (!session) return;
  if (except != TBP_EXCEPTION::CONNECT_REFUSED || !session->IsComeback()) return;
  DialogMgr::Instance()->openErrorDialog(
      StrTable::getString(StrTable::MAIN_ID::BATTLE, kRefusedConnectSub, kRefusedConnectText),
      m_error_close);
}

void BattlesvClient::onRecvPong() { noteLinkNotice("onRecvPong"); }

void BattlesvClient::onMalformed(const std::string& complaint) {
  if (const Ref<BattlesvMgr> session = ownerOf(this)) session->OnMalformed(complaint);
}

void BattlesvClient::addResultGroup(const ResultGroup& group) {
  const Ref<battle::BattleResultCmdMgr> results = battle::BattleResultCmdMgr::getInstance();
  if (!results) return;
  results->onRecvAdd(group.name, group.text, group.is_immediate, group.is_force_wait,
                     group.is_self_only);
}

void BattlesvClient::noteReceived(std::string_view head, std::string_view csvdata,
                                  bool holds_token) const {
  if (holds_token) {
    // The body holds the room's token: only the name is noted.
    if (head.ends_with(kNoteSeparator)) head.remove_suffix(kNoteSeparator.size());
    return Log(head);
  }
  Log(fmt::format("{}{}", head, csvdata));
}

int32_t BattlesvClient::refuse(std::string_view name, std::string_view error) {
  failMalformed(fmt::format("{}: {}", name, error));
  return kRefused;
}

}  // namespace room
