/*
 * Turns the records of an arena room's link into calls on the PvPsvMgr that owns the client, and
 * the session's wishes into room messages. receiveWith parses the incoming text, and ownerOf looks
 * the session up at the moment of delivery, so a client that was let go drops what still arrives.
 * The client holds no match state: the player's side, the pending requests and the reconnect are
 * the session's. A sender returns false when its message did not go, which the session uses to
 * withdraw a pending room request.
 */
#include "arena/pvpsv_client.h"

#include "app/scene/simple_scene_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "shared/text/str_table.h"

namespace {

using room::Member;
using room::TBP_EXCEPTION;

// The room text that tells of a refused reconnect.
constexpr int32_t kRefusedConnectSub = 1;
constexpr int32_t kRefusedConnectText = 10;

// The session hears only the client that it owns; one that it has let go says nothing more.
Ref<PvPsvMgr> ownerOf(const PvPsvClient* client) {
  const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
  // Both tests are needed: after Delete the session may be gone, or a new one may stand in its
  // place with another client, while this one lives until its poll returns.
  return session && session->owns(client) ? session : nullptr;
}

void hideThenGoHome(Ref<SceneObject> dialog) {
  DialogMgr::onErrorDialogClose(dialog);
  sceneMgr().setNextSceneID(SCENE_HOME, {.is_force_change = true, .is_clear_stack = true});
}

}  // namespace

// A handler that hands its record to the session that owns the client.
#define ARENA_TO_SESSION(Handler, Record, ...)                                           \
  int32_t PvPsvClient::Handler(std::string_view csvdata) {                               \
    return receiveWith<Record>(csvdata, [this]([[maybe_unused]] const Record& message) { \
      if (const Ref<PvPsvMgr> session = ownerOf(this)) session->__VA_ARGS__;             \
    });                                                                                  \
  }

// An arena room's note names its handler, as the others' notes do.
#define ARENA_NOTER(Handler)                               \
  int32_t PvPsvClient::Handler(std::string_view csvdata) { \
    return noteOnly(#Handler ": ", csvdata);               \
  }

// The three handlers tied to record names here are new to this class, not overrides, so each has
// to be registered by hand.
PvPsvClient::PvPsvClient() : BattlesvClient(Layout::PVP), m_error_close(&hideThenGoHome) {
  using C = PvPsvClient;
  regist("RetireResult", &C::RecvRetireResult);
  regist("MatchingProgress", &C::RecvMatchingProgress);
  regist("PvpsvChange", &C::RecvPvpsvChange);
}

// The link's notices.

void PvPsvClient::onConnected() {
  // The base's part is done before the session hears of it, because OnConnect may send a room
  // request through this client at once.
  BattlesvClient::onConnected();
  if (const Ref<PvPsvMgr> session = ownerOf(this)) session->OnConnect();
}

void PvPsvClient::onClosed() {
  BattlesvClient::onClosed();
  // OnClose just marks the close; the session runs its close step from onFrame, once the poll has
  // returned.
  if (const Ref<PvPsvMgr> session = ownerOf(this)) session->OnClose();
}

// Whether the link closes is the session's to decide, so the team room's close is not run here.
void PvPsvClient::onException(TBP_EXCEPTION except, const std::string& e) {
  Log("onException");
  const Ref<PvPsvMgr> session = ownerOf(this);
  if (!session) return;
  session->OnException(enumName(except), e);
  // The session reacts to the failure first, and reports an ordinary refused connect through its
  // own callback. The window here is added just when a connect was refused while a comeback was
  // under way.
  if (except != TBP_EXCEPTION::CONNECT_REFUSED || !session->IsComeback()) return;
  DialogMgr::Instance()->openErrorDialog(
      StrTable::getString(StrTable::MAIN_ID::BATTLE, kRefusedConnectSub, kRefusedConnectText),
      m_error_close);
}

void PvPsvClient::onMalformed(const std::string& complaint) {
  if (const Ref<PvPsvMgr> session = ownerOf(this)) session->OnMalformed(complaint);
}

// The room.

ARENA_TO_SESSION(RecvRoomCreateRequestResult, room::PvPRoomCreateRequestResult,
                 RecvRoomCreateRequestResult(message))
ARENA_TO_SESSION(RecvRoomEnterRequestResult, room::PvPRoomEnterRequestResult,
                 RecvRoomEnterRequestResult(message))
ARENA_TO_SESSION(RecvRoomMember, room::PvPRoomMemberInfo, RecvRoomMember(message))
ARENA_TO_SESSION(RecvRoomDelete, room::RoomDelete, RecvRoomDelete())
ARENA_TO_SESSION(RecvRoomCountdownFinish, room::PvPRoomCountdownFinish, RecvRoomCountdownFinish())
ARENA_TO_SESSION(RecvRoomCountdownFailed, room::PvPRoomCountdownFailed,
                 RecvRoomCountdownFailed(message))

// The battle.

// The start time goes to the session before the start's result commands are staged.
int32_t PvPsvClient::RecvApiGameStart(std::string_view csvdata) {
  // The session's part notes the start time and lowers the last battle's end mark. The commands
  // are added even when no session owns the client.
  return receiveWith<room::ApiGameStart>(csvdata, [this](const room::ApiGameStart& start) {
    if (const Ref<PvPsvMgr> session = ownerOf(this)) session->RecvApiGameStart(start);
    addResultGroup({.name = "RecvApiGameStart", .text = start.result_cmd});
  });
}
// The macro's last argument is the call made on the session, with message as the parsed record. A
// record whose arrival alone counts, like Disconnect below, is still parsed first but passes
// nothing on.
ARENA_TO_SESSION(RecvGameClose, room::GameEndResult, RecvGameClose(message))
ARENA_TO_SESSION(RecvUserPhaseLimitTime, room::LimitTime, RecvUserPhaseLimitTime(message))
ARENA_TO_SESSION(RecvRetireResult, room::RetireResult, RecvRetireResult(message))
ARENA_TO_SESSION(RecvDisconnect, room::Disconnect, OnDisconnect())

// Comebacks, matching and server changes.

ARENA_TO_SESSION(RecvRoomComeback, room::PvPRoomComeback, RecvRoomComeback(message))
ARENA_TO_SESSION(RecvRoomComebackFailed, room::PvPRoomComebackFailed,
                 RecvRoomComebackFailed(message))
ARENA_TO_SESSION(RecvComebackResult, room::PvPComebackResult, RecvComebackResult(message))
ARENA_TO_SESSION(RecvMatchingProgress, room::MatchingProgress, RecvMatchingProgress(message))
ARENA_TO_SESSION(RecvPvpsvChange, room::PvPsvChange, RecvPvpsvChange(message))

ARENA_NOTER(RecvRoomCountdownStart)
ARENA_NOTER(RecvRoomCountdownCancel)
ARENA_NOTER(RecvRoomMatchingConditionReset)
ARENA_NOTER(RecvMemberChat)
ARENA_NOTER(RecvGameNextStart)
ARENA_NOTER(RecvContinueResult)

// The arena's sends.

bool PvPsvClient::SendRoomCreateRequestPvP(int32_t userid, int32_t room_type, std::string room_pass,
                                           DRAVEL_TYPE dravel_type, int32_t fieldid,
                                           int32_t pvp_rank, std::string auth_token,
                                           std::string signature) {
  // The answer comes later, through RecvRoomCreateRequestResult. On false the session lowers its
  // CREATE flag and reports the failure itself.
  return send(room::PvPRoomCreateRequest{.userid = userid,
                                         .room_type = room_type,
                                         .room_pass = std::move(room_pass),
                                         .dravel_type = dravel_type,
                                         .fieldid = fieldid,
                                         .pvp_rank = pvp_rank,
                                         .auth_token = std::move(auth_token),
                                         .signature = std::move(signature)});
}

bool PvPsvClient::SendRoomEnterRequestPvP(int32_t userid, int64_t roomid, std::string room_pass,
                                          DRAVEL_TYPE dravel_type, int32_t rank,
                                          std::string auth_token, std::string signature) {
  // Unlike a create, an enter names the room by its id and carries no field id.
  return send(room::PvPRoomEnterRequest{.userid = userid,
                                        .roomid = roomid,
                                        .room_pass = std::move(room_pass),
                                        .dravel_type = dravel_type,
                                        .rank = rank,
                                        .auth_token = std::move(auth_token),
                                        .signature = std::move(signature)});
}

bool PvPsvClient::SendCardPlayPvP(Member member_type, const CardPlays& cards, int32_t sphr_slot,
                                  int32_t sphr_target) {
  // member_type, the card targets and sphr_target have to be in the host's view before they get
  // here; PvPsvMgr::sendPlay turns them with convMemberType.
  room::PvPCardPlay message{
      .member_type = member_type, .sphr_slot = sphr_slot, .sphr_target = sphr_target};
  // The array has a fixed length, so unused slots are sent too, with the defaults the caller left
  // in them.
  for (size_t i = 0; i < cards.size(); ++i) setSlot(message, i, cards[i]);
  return send(message);
}

bool PvPsvClient::SendCardPlayTimeupPvP(Member member_type, const CardPlays& cards,
                                        int32_t sphr_slot, int32_t sphr_target) {
  // The same fields as a normal play go out under another record type, which is how the room can
  // tell the two apart.
  room::PvPCardPlayTimeup message;
  message.member_type = member_type;
  for (size_t i = 0; i < cards.size(); ++i) setSlot(message, i, cards[i]);
  message.sphr_slot = sphr_slot;
  message.sphr_target = sphr_target;
  return send(message);
}

bool PvPsvClient::SendCardPlayPlanPvP(Member member_type,
                                      const std::array<int32_t, room::kCardPlayMax>& cards,
                                      int32_t sphr) {
  // A plan carries card types and a sphere slot but no targets, unlike a play.
  room::PvPCardPlayPlan message{.member_type = member_type, .sphr = sphr};
  message.setCardTypes(cards);
  return send(message);
}

bool PvPsvClient::SendCardPlayAutoPvP(Member member_type) {
  return send(room::CardPlayAuto{.member_type = member_type});
}

bool PvPsvClient::SendCardPlayFinishPvP() { return send(room::CardPlayFinish{}); }
