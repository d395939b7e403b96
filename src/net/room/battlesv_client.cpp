/*
 * Connects a battle room's named server messages to handlers, which read each text into a typed
 * record and raise that record's event; two race messages are only logged. The base constructor
 * makes the events that the layout can raise and maps names to handlers, so a record that a
 * handler reads must be in one of its lists. PvPsvClient keeps the shared names, overrides the
 * handlers whose arena record differs, and adds three names and the arena's sends. ApiGameStart
 * and GimmickAttackPhase go through `receiveThenStage`, which raises the record before it hands
 * out a result group.
 */
#include "net/room/battlesv_client.h"

#include "shared/log/dbg.h"

namespace room {

// Logs the message, decodes it, raises its event, and then hands out a group whose text
// `commandsOf` takes from the same record. The group's name comes from the caller, so M needs no
// group name or traits of its own. `commandsOf` is a plain function pointer: a lambda given for it
// cannot capture, and the caller has to name M, as it cannot be deduced from a lambda.
template <Message M>
int32_t BattlesvClient::receiveThenStage(std::string_view csvdata, std::string_view group,
                                         std::string (*commandsOf)(const M&)) {
  noteReceived<M>(csvdata);
  M message;
  // A failed decode leaves here before the event, so subscribers never get a half-read record and
  // no group is staged for it.
  if (const std::string error = decode(csvdata, message); !error.empty()) {
    return refuse(M::kName, error);
  }
  // `received` throws for a type without an event. ApiGameStart and GimmickAction get theirs in
  // `listenForGroups`, which every layout calls.
  received<M>()(message);
  // The three flags are not given and keep their default of false. The group goes out even when
  // its text is empty, which RecvGimmickAttackPhase depends on.
  resultGroup({.name = std::string(group), .text = commandsOf(message)});
  return kTaken;
}

// A further message needs both halves of this setup: its record's type in a list here or in
// `listenForGroups`, and its name in `registHandlers` or in the subclass's constructor. A type
// listed under the wrong layout shows only at run time, when `received` throws for it.
BattlesvClient::BattlesvClient(Layout layout) : m_layout(layout) {
  // This runs before anyone outside can subscribe to the link's events, which is what puts the log
  // line ahead of the other handlers.
  noteLinkNotices();
  if (layout == Layout::PVP) {
    // The arena's own forms stand here in place of the common room, member, comeback and time
    // limit records. The base handlers for those names read the common types, which have no event
    // in this layout, so it works only with PvPsvClient's overrides: "RoomMember" has to reach
    // PvPRoomMemberInfo, because RoomMemberInfo is not listed.
    listenAll<PvPRoomCreateRequestResult, PvPRoomEnterRequestResult, PvPRoomMemberInfo, RoomDelete,
              PvPRoomCountdownFinish, PvPRoomCountdownFailed, RoomCountdownStart,
              RoomCountdownCancel, RoomMatchingConditionReset, MemberChat, GameNextStart,
              ContinueResult, ContinueFailed, GameEndResult, PvPRoomComeback, PvPRoomComebackFailed,
              PvPComebackResult, LimitTime, Disconnect, RetireResult, MatchingProgress, PvPsvChange,
              RoomMemberReserveInfo, RoomCountDownStartRequest, AwakeSkipExec, ChaliceSphrSkipExec,
              MessageTest, MemberGameOver, GamePause, RaceMessage, GimmickPreview, GimmickFix,
              GimmickComeback>();
  } else {
    listenAll<RoomCreateRequestResult, RoomEnterRequestResult, RoomMemberReserveInfo, RoomDelete,
              RoomCountDownStartRequest, RoomCountdownStart, RoomCountdownFailed,
              RoomCountdownCancel, RoomMatchingConditionReset, GameEndResult, GameNextStart,
              RoomComeback, RoomComebackFailed, ComebackResult, ContinueResult, ContinueFailed,
              TimeupResult, AwakeSkipExec, ChaliceSphrSkipExec, GimmickPreview, GimmickFix,
              GimmickComeback, RaceMessage, MessageTest, MemberGameOver, GamePause, Disconnect>();
    if (layout == Layout::TEAMBATTLE) {
      // These three and the race's three below are the pairs that RecvRoomMember, RecvMemberChat
      // and RecvRoomCountdownFinish give to `receiveByLayout`. Change a pair in both places
      // together.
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
  // The names are the server's, and several differ from the record that is read: "GameClose" is
  // read as GameEndResult, "GimmickMessage" as RaceMessage, and "RoomCountdownStartRequestRes" as
  // RoomCountDownStartRequest. To find what to subscribe to, follow the handler and not the name.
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

int32_t BattlesvClient::RecvRoomCreateRequestResult(std::string_view csvdata) {
  return receive<RoomCreateRequestResult>(csvdata);
}
int32_t BattlesvClient::RecvRoomEnterRequestResult(std::string_view csvdata) {
  return receive<RoomEnterRequestResult>(csvdata);
}
int32_t BattlesvClient::RecvRoomMember(std::string_view csvdata) {
  // The constructor makes an event for at most one of these two types, so a screen for both kinds
  // of room has to subscribe by layout. The arena has neither and overrides this handler.
  return receiveByLayout<RoomMemberInfo, TmRaceRoomMemberInfo>(csvdata);
}
int32_t BattlesvClient::RecvRoomMemberReserve(std::string_view csvdata) {
  return receive<RoomMemberReserveInfo>(csvdata);
}
int32_t BattlesvClient::RecvRoomDelete(std::string_view csvdata) {
  return receive<RoomDelete>(csvdata);
}
int32_t BattlesvClient::RecvRoomCountdownStartRequestRes(std::string_view csvdata) {
  return receive<RoomCountDownStartRequest>(csvdata);
}
int32_t BattlesvClient::RecvRoomCountdownStart(std::string_view csvdata) {
  return receive<RoomCountdownStart>(csvdata);
}
int32_t BattlesvClient::RecvRoomCountdownFinish(std::string_view csvdata) {
  return receiveByLayout<RoomCountdownFinish, TeamRaceRoomCountdownFinish>(csvdata);
}
int32_t BattlesvClient::RecvRoomCountdownFailed(std::string_view csvdata) {
  return receive<RoomCountdownFailed>(csvdata);
}
int32_t BattlesvClient::RecvRoomCountdownCancel(std::string_view csvdata) {
  return receive<RoomCountdownCancel>(csvdata);
}
int32_t BattlesvClient::RecvRoomMatchingConditionReset(std::string_view csvdata) {
  return receive<RoomMatchingConditionReset>(csvdata);
}
int32_t BattlesvClient::RecvMemberChat(std::string_view csvdata) {
  // PvPsvClient has no chat handler of its own, and its layout lists MemberChat, so the arena
  // depends on the first type being chosen here for everything but a race.
  return receiveByLayout<MemberChat, TmRaceMemberChat>(csvdata);
}
int32_t BattlesvClient::RecvMessageTest(std::string_view csvdata) {
  return receive<MessageTest>(csvdata);
}
int32_t BattlesvClient::RecvMemberGameOver(std::string_view csvdata) {
  return receive<MemberGameOver>(csvdata);
}
int32_t BattlesvClient::RecvGamePause(std::string_view csvdata) {
  return receive<GamePause>(csvdata);
}

// A battle's course.

// The record first, then its result commands: the battle's start time is known before they are
// staged.
int32_t BattlesvClient::RecvApiGameStart(std::string_view csvdata) {
  return receiveThenStage<ApiGameStart>(
      csvdata, "RecvApiGameStart",
      [](const ApiGameStart& start) -> std::string { return start.result_cmd; });
}
int32_t BattlesvClient::RecvApiTurnPhase(std::string_view csvdata) {
  return receive<ApiTurnPhase>(csvdata);
}
int32_t BattlesvClient::RecvApiUserPhase(std::string_view csvdata) {
  return receive<ApiUserPhase>(csvdata);
}
int32_t BattlesvClient::RecvApiCardPlayR(std::string_view csvdata) {
  return receive<ApiCardPlayR>(csvdata);
}
int32_t BattlesvClient::RecvApiCardPlayPlanR(std::string_view csvdata) {
  return receive<ApiCardPlayPlanR>(csvdata);
}
int32_t BattlesvClient::RecvApiUserAttack(std::string_view csvdata) {
  return receive<ApiUserAttack>(csvdata);
}
int32_t BattlesvClient::RecvApiGimmickSkillExec(std::string_view csvdata) {
  return receive<ApiGimmickSkillExec>(csvdata);
}
int32_t BattlesvClient::RecvApiEnemyPhase(std::string_view csvdata) {
  return receive<ApiEnemyPhase>(csvdata);
}
int32_t BattlesvClient::RecvApiContinuePhaseStart(std::string_view csvdata) {
  return receive<ApiContinuePhaseStart>(csvdata);
}
int32_t BattlesvClient::RecvApiContinue(std::string_view csvdata) {
  return receive<ApiContinue>(csvdata);
}
int32_t BattlesvClient::RecvApiGameOver(std::string_view csvdata) {
  return receive<ApiGameOver>(csvdata);
}
int32_t BattlesvClient::RecvApiGameEnd(std::string_view csvdata) {
  return receive<ApiGameEnd>(csvdata);
}
int32_t BattlesvClient::RecvChaliceSphrReserve(std::string_view csvdata) {
  return receive<ApiChaliceSphrReserve>(csvdata);
}
int32_t BattlesvClient::RecvApiChaliceSphrExecUserPhase(std::string_view csvdata) {
  return receive<ApiChaliceSphrExecUserPhase>(csvdata);
}
int32_t BattlesvClient::RecvApiChaliceSphrExecEnemyPhase(std::string_view csvdata) {
  return receive<ApiChaliceSphrExecEnemyPhase>(csvdata);
}
int32_t BattlesvClient::RecvApiBurstSkillExecR(std::string_view csvdata) {
  return receive<ApiBurstSkillExecR>(csvdata);
}
int32_t BattlesvClient::RecvGameNextStart(std::string_view csvdata) {
  return receive<GameNextStart>(csvdata);
}
int32_t BattlesvClient::RecvGameClose(std::string_view csvdata) {
  return receive<GameEndResult>(csvdata);
}
int32_t BattlesvClient::RecvUserPhaseLimitTime(std::string_view csvdata) {
  // The same message name brings a TimeupResult in team rooms and a LimitTime in the arena, whose
  // subclass overrides this.
  return receive<TimeupResult>(csvdata);
}
int32_t BattlesvClient::RecvAwakeSkipExec(std::string_view csvdata) {
  return receive<AwakeSkipExec>(csvdata);
}
int32_t BattlesvClient::RecvChaliceSphrSkipExec(std::string_view csvdata) {
  return receive<ChaliceSphrSkipExec>(csvdata);
}

// Continues and comebacks.

int32_t BattlesvClient::RecvRoomComeback(std::string_view csvdata) {
  return receive<RoomComeback>(csvdata);
}
int32_t BattlesvClient::RecvRoomComebackFailed(std::string_view csvdata) {
  return receive<RoomComebackFailed>(csvdata);
}
int32_t BattlesvClient::RecvComebackResult(std::string_view csvdata) {
  return receive<ComebackResult>(csvdata);
}
int32_t BattlesvClient::RecvContinueResult(std::string_view csvdata) {
  return receive<ContinueResult>(csvdata);
}
int32_t BattlesvClient::RecvContinueFailed(std::string_view csvdata) {
  return receive<ContinueFailed>(csvdata);
}
int32_t BattlesvClient::RecvDisconnect(std::string_view csvdata) {
  return receive<Disconnect>(csvdata);
}

// A race's gimmicks.

// The gimmicks' counts are the session's record, not result commands: the group only marks where
// their phase begins.
int32_t BattlesvClient::RecvGimmickAttackPhase(std::string_view csvdata) {
  // The message is named GimmickAttackPhase but its record is GimmickAction. Subscribers to the
  // record have the counts before the group with the empty text arrives.
  return receiveThenStage<GimmickAction>(csvdata, "RecvGimmickAttackPhase",
                                         [](const GimmickAction&) { return std::string(); });
}
int32_t BattlesvClient::RecvGimmickAttackPhaseEnd(std::string_view csvdata) {
  return receive<GimmickAttackPhaseEnd>(csvdata);
}
int32_t BattlesvClient::RecvGimmickMessage(std::string_view csvdata) {
  return receive<RaceMessage>(csvdata);
}
int32_t BattlesvClient::RecvGimmickTriggerMessage(std::string_view csvdata) {
  // The two trigger messages have no record and no event, so nothing outside the log learns of
  // them.
  return noteOnly("RecvGimmickTriggerMessage: ", csvdata);
}
int32_t BattlesvClient::RecvGimmickTriggerMessageEnd(std::string_view csvdata) {
  return noteOnly("RecvGimmickTriggerMessageEnd: ", csvdata);
}
int32_t BattlesvClient::RecvGimmickPreview(std::string_view csvdata) {
  return receive<GimmickPreview>(csvdata);
}
int32_t BattlesvClient::RecvGimmickFix(std::string_view csvdata) {
  return receive<GimmickFix>(csvdata);
}
int32_t BattlesvClient::RecvGimmickComeback(std::string_view csvdata) {
  return receive<GimmickComeback>(csvdata);
}

// The caller's note is already complete, with its ": " at the end. The `false` lets the body into
// the log, so a message that carries a token must not be handled this way. The answer is the same
// as for a message that was read.
int32_t BattlesvClient::noteOnly(std::string_view note, std::string_view csvdata) {
  noteReceived(note, csvdata, false);
  return kTaken;
}

// The base has by now registered the shared names with pointers to its own handlers. They reach
// the overrides below through virtual lookup, so an override has to keep the base's exact
// signature. Only names that the base does not register are added here; the events of their
// records come from the base's PVP list.
PvPsvClient::PvPsvClient() : BattlesvClient(Layout::PVP) {
  using C = PvPsvClient;
  regist("RetireResult", &C::RecvRetireResult);
  regist("MatchingProgress", &C::RecvMatchingProgress);
  regist("PvpsvChange", &C::RecvPvpsvChange);
}

// From here to RecvUserPhaseLimitTime, each override reads the arena's record under an unchanged
// message name. Subscribers must ask for that type too: `received<PvPRoomMemberInfo>()` works
// here, while `received<RoomMemberInfo>()` throws.
int32_t PvPsvClient::RecvRoomCreateRequestResult(std::string_view csvdata) {
  return receive<PvPRoomCreateRequestResult>(csvdata);
}
int32_t PvPsvClient::RecvRoomEnterRequestResult(std::string_view csvdata) {
  return receive<PvPRoomEnterRequestResult>(csvdata);
}
int32_t PvPsvClient::RecvRoomMember(std::string_view csvdata) {
  return receive<PvPRoomMemberInfo>(csvdata);
}
int32_t PvPsvClient::RecvRoomCountdownFinish(std::string_view csvdata) {
  return receive<PvPRoomCountdownFinish>(csvdata);
}
int32_t PvPsvClient::RecvRoomCountdownFailed(std::string_view csvdata) {
  return receive<PvPRoomCountdownFailed>(csvdata);
}
int32_t PvPsvClient::RecvRoomComeback(std::string_view csvdata) {
  return receive<PvPRoomComeback>(csvdata);
}
int32_t PvPsvClient::RecvRoomComebackFailed(std::string_view csvdata) {
  return receive<PvPRoomComebackFailed>(csvdata);
}
int32_t PvPsvClient::RecvComebackResult(std::string_view csvdata) {
  return receive<PvPComebackResult>(csvdata);
}
int32_t PvPsvClient::RecvUserPhaseLimitTime(std::string_view csvdata) {
  return receive<LimitTime>(csvdata);
}
int32_t PvPsvClient::RecvRetireResult(std::string_view csvdata) {
  return receive<RetireResult>(csvdata);
}
int32_t PvPsvClient::RecvMatchingProgress(std::string_view csvdata) {
  return receive<MatchingProgress>(csvdata);
}
int32_t PvPsvClient::RecvPvpsvChange(std::string_view csvdata) {
  return receive<PvPsvChange>(csvdata);
}

// `fieldid` and `pvp_rank` are neighbours of the same integer type, so swapped arguments would
// compile without a warning.
bool PvPsvClient::SendRoomCreateRequestPvP(int32_t userid, int32_t room_type, std::string room_pass,
                                           DRAVEL_TYPE dravel_type, int32_t fieldid,
                                           int32_t pvp_rank, std::string auth_token,
                                           std::string signature) {
  // Designated initializers must follow the order in which the record declares its fields, so
  // moving a field there breaks the build here and does not silently send wrong values.
  return send(PvPRoomCreateRequest{.userid = userid,
                                   .room_type = room_type,
                                   .room_pass = std::move(room_pass),
                                   .dravel_type = dravel_type,
                                   .fieldid = fieldid,
                                   .pvp_rank = pvp_rank,
                                   .auth_token = std::move(auth_token),
                                   .signature = std::move(signature)});
}

// `roomid` is 64 bits wide, unlike the other numbers. A caller that narrowed it to 32 bits would
// turn 4294967297 into 1 and ask for another room.
bool PvPsvClient::SendRoomEnterRequestPvP(int32_t userid, int64_t roomid, std::string room_pass,
                                          DRAVEL_TYPE dravel_type, int32_t rank,
                                          std::string auth_token, std::string signature) {
  return send(PvPRoomEnterRequest{.userid = userid,
                                  .roomid = roomid,
                                  .room_pass = std::move(room_pass),
                                  .dravel_type = dravel_type,
                                  .rank = rank,
                                  .auth_token = std::move(auth_token),
                                  .signature = std::move(signature)});
}

bool PvPsvClient::SendCardPlayPvP(Member member_type, const CardPlays& cards, int32_t sphr_slot,
                                  int32_t sphr_target) {
  PvPCardPlay message{
      .member_type = member_type, .sphr_slot = sphr_slot, .sphr_target = sphr_target};
  // Every one of the kCardPlayMax entries is passed on by its index, cards[0] as slot 0 and so on.
  // An entry that the caller does not use is not skipped, so it must already hold what an empty
  // slot should say.
  for (size_t i = 0; i < cards.size(); ++i) setSlot(message, i, cards[i]);
  return send(message);
}

// Takes the same arguments as SendCardPlayPvP but sends them as a message type of its own, so a
// change to how plays are filled in belongs in both.
bool PvPsvClient::SendCardPlayTimeupPvP(Member member_type, const CardPlays& cards,
                                        int32_t sphr_slot, int32_t sphr_target) {
  PvPCardPlayTimeup message;
  message.member_type = member_type;
  for (size_t i = 0; i < cards.size(); ++i) setSlot(message, i, cards[i]);
  message.sphr_slot = sphr_slot;
  message.sphr_target = sphr_target;
  return send(message);
}

// A plan has one plain number for each card, not a CardPlaySlot, and a single `sphr` without a
// target.
bool PvPsvClient::SendCardPlayPlanPvP(Member member_type,
                                      const std::array<int32_t, kCardPlayMax>& cards,
                                      int32_t sphr) {
  PvPCardPlayPlan message{.member_type = member_type, .sphr = sphr};
  message.setCardTypes(cards);
  return send(message);
}

bool PvPsvClient::SendCardPlayAutoPvP(Member member_type) {
  return send(CardPlayAuto{.member_type = member_type});
}

// No field is set: unlike the automatic play above, this message does not say which member it is
// for.
bool PvPsvClient::SendCardPlayFinishPvP() { return send(CardPlayFinish{}); }

// The link's own notices are noted before a room's manager hears them.
void BattlesvClient::noteLinkNotices() {
  // Makes a handler that fits any of the events, since `auto&&...` accepts and ignores whatever
  // they pass. It keeps a view of the line and not a copy, so the text must outlive the client, as
  // the literals below do.
  const auto note = [](std::string_view line) {
    return [line](auto&&...) {
      // This is tested at each notice and not when subscribing, so the handlers are in place
      // whether or not the log is on at construction.
      if (Dbg::enabled()) Dbg::LogBattleSV(line);
    };
  };
  connected += note("onConnected");
  closed += note("onClosed");
  failed += note("onException");
  pong += note("onRecvPong");
}

// These records are read in all three layouts. ApiGameStart and GimmickAction have to be among
// them because `receiveThenStage` asks `received` for their events.
void BattlesvClient::listenForGroups() {
  listenAll<ApiTurnPhase, ApiUserPhase, ApiCardPlayR, ApiCardPlayPlanR, ApiUserAttack,
            ApiGimmickSkillExec, ApiEnemyPhase, ApiContinuePhaseStart, ApiContinue, ApiGameOver,
            ApiGameEnd, ApiChaliceSphrReserve, ApiChaliceSphrExecUserPhase,
            ApiChaliceSphrExecEnemyPhase, ApiBurstSkillExecR, GimmickAttackPhaseEnd, ApiGameStart,
            GimmickAction>();
}

// For a record, `holds_token` comes from its type through `HoldsToken<M>`. A new record with a
// token must satisfy that concept, or its whole body is written to the log.
void BattlesvClient::noteReceived(std::string_view head, std::string_view csvdata,
                                  bool holds_token) {
  if (!Dbg::enabled()) return;
  if (holds_token) {
    // The body holds the room's token: only the name is noted.
    if (head.ends_with(kNoteSeparator)) head.remove_suffix(kNoteSeparator.size());
    return Dbg::LogBattleSV(std::string(head));
  }
  // One line feed is cut from the end, as a frame's body has one after each line: the body "1,2"
  // and its feed under "RecvGimmickTriggerMessage: " is noted as "RecvGimmickTriggerMessage: 1,2".
  // Feeds between the lines of a longer body stay.
  if (csvdata.ends_with('\n')) csvdata.remove_suffix(1);
  Dbg::LogBattleSV(fmt::format("{}{}", head, csvdata));
}

// Puts the message's name before the decoder's complaint, so the failure tells which record could
// not be read. The caller returns the result at once, as its record may be only partly filled.
int32_t BattlesvClient::refuse(std::string_view name, std::string_view error) {
  failMalformed(fmt::format("{}: {}", name, error));
  return kRefused;
}

}  // namespace room
