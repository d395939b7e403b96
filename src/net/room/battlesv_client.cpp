#include "net/room/battlesv_client.h"

#include "shared/log/dbg.h"

namespace room {
namespace {

// Messages that are only heard.
constexpr std::string_view kNoted[] = {"GimmickTriggerMessage", "GimmickTriggerMessageEnd"};

}  // namespace

template <Message M>
void BattlesvClient::listenThenStage(std::string_view group,
                                     std::string (*commandsOf)(const M&, std::string_view)) {
  auto event = std::make_shared<Event<const M&>>();
  m_events.emplace(typeid(M), event);
  RegistRecvMethod(
      std::string(M::kName), [this, event, group, commandsOf](std::string_view csvdata) {
        noteReceived<M>(csvdata);
        M message;
        if (const std::string error = decode(csvdata, message); !error.empty()) {
          return refuse(M::kName, error);
        }
        (*event)(message);
        resultGroup({.name = std::string(group), .text = commandsOf(message, csvdata)});
        return kTaken;
      });
}

BattlesvClient::BattlesvClient(Layout layout) : m_layout(layout) {
  noteLinkNotices();
  if (layout == Layout::PVP) {
    listenAll<PvPRoomCreateRequestResult, PvPRoomEnterRequestResult, PvPRoomMemberInfo, RoomDelete,
              PvPRoomCountdownFinish, PvPRoomCountdownFailed, RoomCountdownStart,
              RoomCountdownCancel, RoomMatchingConditionReset, MemberChat, GameNextStart,
              ContinueResult, ContinueFailed, GameEndResult, PvPRoomComeback, PvPRoomComebackFailed,
              PvPComebackResult, LimitTime, Disconnect, RetireResult, MatchingProgress, PvPsvChange,
              RoomMemberReserveInfo, RoomCountDownStartRequest, AwakeSkipExec, ChaliceSphrSkipExec,
              MessageTest, MemberGameOver, GamePause, RaceMessage, GimmickPreview, GimmickFix,
              GimmickComeback>();
    listenForGroups();
    return;
  }
  listenAll<RoomCreateRequestResult, RoomEnterRequestResult, RoomMemberReserveInfo, RoomDelete,
            RoomCountDownStartRequest, RoomCountdownStart, RoomCountdownFailed, RoomCountdownCancel,
            RoomMatchingConditionReset, GameEndResult, GameNextStart, RoomComeback,
            RoomComebackFailed, ComebackResult, ContinueResult, ContinueFailed, TimeupResult,
            AwakeSkipExec, ChaliceSphrSkipExec, GimmickPreview, GimmickFix, GimmickComeback,
            RaceMessage, MessageTest, MemberGameOver, GamePause, Disconnect>();
  if (layout == Layout::TEAMBATTLE) {
    listenAll<RoomMemberInfo, MemberChat, RoomCountdownFinish>();
  } else {
    listenAll<TmRaceRoomMemberInfo, TmRaceMemberChat, TeamRaceRoomCountdownFinish>();
  }
  listenForGroups();
}

PvPsvClient::PvPsvClient() : BattlesvClient(Layout::PVP) {}

bool PvPsvClient::SendRoomCreateRequestPvP(int32_t userid, int32_t room_type, std::string room_pass,
                                           DRAVEL_TYPE dravel_type, int32_t fieldid,
                                           int32_t pvp_rank, std::string auth_token,
                                           std::string signature) {
  return send(PvPRoomCreateRequest{.userid = userid,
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
  return send(PvPCardPlay{.member_type = member_type,
                          .cards = cards,
                          .sphr_slot = sphr_slot,
                          .sphr_target = sphr_target});
}

bool PvPsvClient::SendCardPlayTimeupPvP(Member member_type, const CardPlays& cards,
                                        int32_t sphr_slot, int32_t sphr_target) {
  PvPCardPlayTimeup message;
  message.member_type = member_type;
  message.cards = cards;
  message.sphr_slot = sphr_slot;
  message.sphr_target = sphr_target;
  return send(message);
}

bool PvPsvClient::SendCardPlayPlanPvP(Member member_type,
                                      const std::array<int32_t, kCardPlayMax>& cards,
                                      int32_t sphr) {
  return send(PvPCardPlayPlan{.member_type = member_type, .cards = cards, .sphr = sphr});
}

bool PvPsvClient::SendCardPlayAutoPvP(Member member_type) {
  return send(CardPlayAuto{.member_type = member_type});
}

bool PvPsvClient::SendCardPlayFinishPvP() { return send(CardPlayFinish{}); }

// The link's own notices are noted before a room's manager hears them.
void BattlesvClient::noteLinkNotices() {
  const auto note = [](std::string_view line) {
    return [line](auto&&...) {
      if (Dbg::enabled()) Dbg::LogBattleSV(line);
    };
  };
  connected += note("onConnected");
  closed += note("onClosed");
  failed += note("onException");
  pong += note("onRecvPong");
}

void BattlesvClient::listenForGroups() {
  listenAll<ApiTurnPhase, ApiUserPhase, ApiCardPlayR, ApiCardPlayPlanR, ApiUserAttack,
            ApiGimmickSkillExec, ApiEnemyPhase, ApiContinuePhaseStart, ApiContinue, ApiGameOver,
            ApiGameEnd, ApiChaliceSphrReserve, ApiChaliceSphrExecUserPhase,
            ApiChaliceSphrExecEnemyPhase, ApiBurstSkillExecR, GimmickAttackPhaseEnd>();
  // The record first, then its result commands: the battle's start time is known before they
  // are staged.
  listenThenStage<ApiGameStart>(
      "RecvApiGameStart",
      [](const ApiGameStart& start, std::string_view) -> std::string { return start.result_cmd; });
  // The gimmicks' counts are the session's record, not result commands: the group only marks
  // where their phase begins.
  listenThenStage<GimmickAction>(
      "RecvGimmickAttackPhase",
      [](const GimmickAction&, std::string_view) { return std::string(); });
  for (const std::string_view name : kNoted) {
    RegistRecvMethod(std::string(name), [name](std::string_view csvdata) {
      noteReceived(name, csvdata, false);
      return kTaken;
    });
  }
}

void BattlesvClient::noteReceived(std::string_view name, std::string_view csvdata,
                                  bool holds_token) {
  if (!Dbg::enabled()) return;
  if (csvdata.ends_with('\n')) csvdata.remove_suffix(1);
  Dbg::LogBattleSV(holds_token ? fmt::format("{}{}", kReceivedPrefix, name)
                               : fmt::format("{}{}: {}", kReceivedPrefix, name, csvdata));
}

int32_t BattlesvClient::refuse(std::string_view name, std::string_view error) {
  failMalformed(fmt::format("{}: {}", name, error));
  return kRefused;
}

}  // namespace room
