#include "raid/rooms/battlesv_client.h"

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

// A handler whose whole work is the common one: it reads its message into the record and raises
// that record's event.
#define ROOM_RECEIVER(Client, Handler, Record) \
  int32_t Client::Handler(std::string_view csvdata) { return receive<Record>(csvdata); }

template <Message M>
int32_t BattlesvClient::receiveThenStage(std::string_view csvdata, std::string_view group,
                                         std::string (*commandsOf)(const M&)) {
  noteReceived<M>(csvdata);
  M message;
  if (const std::string error = decode(csvdata, message); !error.empty()) {
    return refuse(M::kName, error);
  }
  received<M>()(message);
  resultGroup({.name = std::string(group), .text = commandsOf(message)});
  return kTaken;
}

BattlesvClient::BattlesvClient(Layout layout)
    : m_layout(layout),
      m_error_close([asks_result = layout == Layout::TEAMBATTLE](Ref<SceneObject> dialog) {
        BattlesvMgr::closeRetireError(dialog, asks_result);
      }) {
  if (layout == Layout::PVP) {
    // The arena's own records go to the arena's session directly; these are the team room's
    // messages that an arena room reads alike.
    listenAll<ContinueFailed, RoomMemberReserveInfo, RoomCountDownStartRequest, AwakeSkipExec,
              ChaliceSphrSkipExec, MessageTest, MemberGameOver, GamePause, RaceMessage,
              GimmickPreview, GimmickFix, GimmickComeback>();
  } else {
    listenAll<RoomCreateRequestResult, RoomEnterRequestResult, RoomMemberReserveInfo, RoomDelete,
              RoomCountDownStartRequest, RoomCountdownStart, RoomCountdownFailed,
              RoomCountdownCancel, RoomMatchingConditionReset, GameEndResult, GameNextStart,
              RoomComeback, RoomComebackFailed, ComebackResult, ContinueResult, ContinueFailed,
              TimeupResult, AwakeSkipExec, ChaliceSphrSkipExec, GimmickPreview, GimmickFix,
              GimmickComeback, RaceMessage, MessageTest, MemberGameOver, GamePause, Disconnect>();
    if (layout == Layout::TEAMBATTLE) {
      listenAll<RoomMemberInfo, MemberChat, RoomCountdownFinish>();
    } else {
      listenAll<TmRaceRoomMemberInfo, TmRaceMemberChat, TeamRaceRoomCountdownFinish>();
    }
  }
  listenForGroups();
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

ROOM_RECEIVER(BattlesvClient, RecvRoomCreateRequestResult, RoomCreateRequestResult);
ROOM_RECEIVER(BattlesvClient, RecvRoomEnterRequestResult, RoomEnterRequestResult);
int32_t BattlesvClient::RecvRoomMember(std::string_view csvdata) {
  return receiveByLayout<RoomMemberInfo, TmRaceRoomMemberInfo>(csvdata);
}
ROOM_RECEIVER(BattlesvClient, RecvRoomMemberReserve, RoomMemberReserveInfo);
ROOM_RECEIVER(BattlesvClient, RecvRoomDelete, RoomDelete);
ROOM_RECEIVER(BattlesvClient, RecvRoomCountdownStartRequestRes, RoomCountDownStartRequest);
ROOM_RECEIVER(BattlesvClient, RecvRoomCountdownStart, RoomCountdownStart);
int32_t BattlesvClient::RecvRoomCountdownFinish(std::string_view csvdata) {
  return receiveByLayout<RoomCountdownFinish, TeamRaceRoomCountdownFinish>(csvdata);
}
ROOM_RECEIVER(BattlesvClient, RecvRoomCountdownFailed, RoomCountdownFailed);
ROOM_RECEIVER(BattlesvClient, RecvRoomCountdownCancel, RoomCountdownCancel);
ROOM_RECEIVER(BattlesvClient, RecvRoomMatchingConditionReset, RoomMatchingConditionReset);
int32_t BattlesvClient::RecvMemberChat(std::string_view csvdata) {
  return receiveByLayout<MemberChat, TmRaceMemberChat>(csvdata);
}
ROOM_RECEIVER(BattlesvClient, RecvMessageTest, MessageTest);
ROOM_RECEIVER(BattlesvClient, RecvMemberGameOver, MemberGameOver);
ROOM_RECEIVER(BattlesvClient, RecvGamePause, GamePause);

// A battle's course.

// The record first, then its result commands: the battle's start time is known before they are
// staged.
int32_t BattlesvClient::RecvApiGameStart(std::string_view csvdata) {
  return receiveThenStage<ApiGameStart>(
      csvdata, "RecvApiGameStart",
      [](const ApiGameStart& start) -> std::string { return start.result_cmd; });
}
ROOM_RECEIVER(BattlesvClient, RecvApiTurnPhase, ApiTurnPhase);
ROOM_RECEIVER(BattlesvClient, RecvApiUserPhase, ApiUserPhase);
ROOM_RECEIVER(BattlesvClient, RecvApiCardPlayR, ApiCardPlayR);
ROOM_RECEIVER(BattlesvClient, RecvApiCardPlayPlanR, ApiCardPlayPlanR);
ROOM_RECEIVER(BattlesvClient, RecvApiUserAttack, ApiUserAttack);
ROOM_RECEIVER(BattlesvClient, RecvApiGimmickSkillExec, ApiGimmickSkillExec);
ROOM_RECEIVER(BattlesvClient, RecvApiEnemyPhase, ApiEnemyPhase);
ROOM_RECEIVER(BattlesvClient, RecvApiContinuePhaseStart, ApiContinuePhaseStart);
ROOM_RECEIVER(BattlesvClient, RecvApiContinue, ApiContinue);
ROOM_RECEIVER(BattlesvClient, RecvApiGameOver, ApiGameOver);
ROOM_RECEIVER(BattlesvClient, RecvApiGameEnd, ApiGameEnd);
ROOM_RECEIVER(BattlesvClient, RecvChaliceSphrReserve, ApiChaliceSphrReserve);
ROOM_RECEIVER(BattlesvClient, RecvApiChaliceSphrExecUserPhase, ApiChaliceSphrExecUserPhase);
ROOM_RECEIVER(BattlesvClient, RecvApiChaliceSphrExecEnemyPhase, ApiChaliceSphrExecEnemyPhase);
ROOM_RECEIVER(BattlesvClient, RecvApiBurstSkillExecR, ApiBurstSkillExecR);
ROOM_RECEIVER(BattlesvClient, RecvGameNextStart, GameNextStart);
ROOM_RECEIVER(BattlesvClient, RecvGameClose, GameEndResult);
ROOM_RECEIVER(BattlesvClient, RecvUserPhaseLimitTime, TimeupResult);
ROOM_RECEIVER(BattlesvClient, RecvAwakeSkipExec, AwakeSkipExec);
ROOM_RECEIVER(BattlesvClient, RecvChaliceSphrSkipExec, ChaliceSphrSkipExec);

// Continues and comebacks.

ROOM_RECEIVER(BattlesvClient, RecvRoomComeback, RoomComeback);
ROOM_RECEIVER(BattlesvClient, RecvRoomComebackFailed, RoomComebackFailed);
ROOM_RECEIVER(BattlesvClient, RecvComebackResult, ComebackResult);
ROOM_RECEIVER(BattlesvClient, RecvContinueResult, ContinueResult);
ROOM_RECEIVER(BattlesvClient, RecvContinueFailed, ContinueFailed);
ROOM_RECEIVER(BattlesvClient, RecvDisconnect, Disconnect);

// A race's gimmicks.

// The gimmicks' counts are the session's record, not result commands: the group only marks where
// their phase begins.
int32_t BattlesvClient::RecvGimmickAttackPhase(std::string_view csvdata) {
  return receiveThenStage<GimmickAction>(csvdata, "RecvGimmickAttackPhase",
                                         [](const GimmickAction&) { return std::string(); });
}
ROOM_RECEIVER(BattlesvClient, RecvGimmickAttackPhaseEnd, GimmickAttackPhaseEnd);
ROOM_RECEIVER(BattlesvClient, RecvGimmickMessage, RaceMessage);
int32_t BattlesvClient::RecvGimmickTriggerMessage(std::string_view csvdata) {
  return noteOnly("RecvGimmickTriggerMessage: ", csvdata);
}
int32_t BattlesvClient::RecvGimmickTriggerMessageEnd(std::string_view csvdata) {
  return noteOnly("RecvGimmickTriggerMessageEnd: ", csvdata);
}
ROOM_RECEIVER(BattlesvClient, RecvGimmickPreview, GimmickPreview);
ROOM_RECEIVER(BattlesvClient, RecvGimmickFix, GimmickFix);
ROOM_RECEIVER(BattlesvClient, RecvGimmickComeback, GimmickComeback);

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
  if (!session) return;
  session->OnException(except, e);
  if (!battle::BattleMgr::getInstance()) Close();
  if (except != TBP_EXCEPTION::CONNECT_REFUSED || !session->IsComeback()) return;
  // The comeback has failed: nothing steps it on while the window is up.
  session->mp_comeback_state = BattlesvMgr::COMEBACK_STATE::FAILED;
  DialogMgr::Instance()->openErrorDialog(
      StrTable::getString(StrTable::MAIN_ID::BATTLE, kRefusedConnectSub, kRefusedConnectText),
      m_error_close);
}

void BattlesvClient::onRecvPong() { noteLinkNotice("onRecvPong"); }

void BattlesvClient::listenForGroups() {
  listenAll<ApiTurnPhase, ApiUserPhase, ApiCardPlayR, ApiCardPlayPlanR, ApiUserAttack,
            ApiGimmickSkillExec, ApiEnemyPhase, ApiContinuePhaseStart, ApiContinue, ApiGameOver,
            ApiGameEnd, ApiChaliceSphrReserve, ApiChaliceSphrExecUserPhase,
            ApiChaliceSphrExecEnemyPhase, ApiBurstSkillExecR, GimmickAttackPhaseEnd, ApiGameStart,
            GimmickAction>();
}

void BattlesvClient::noteReceived(std::string_view head, std::string_view csvdata,
                                  bool holds_token) const {
  if (holds_token) {
    // The body holds the room's token: only the name is noted.
    if (head.ends_with(kNoteSeparator)) head.remove_suffix(kNoteSeparator.size());
    return Log(head);
  }
  if (csvdata.ends_with('\n')) csvdata.remove_suffix(1);
  Log(fmt::format("{}{}", head, csvdata));
}

int32_t BattlesvClient::refuse(std::string_view name, std::string_view error) {
  failMalformed(fmt::format("{}: {}", name, error));
  return kRefused;
}

}  // namespace room
