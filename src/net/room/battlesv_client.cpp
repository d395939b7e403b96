#include "net/room/battlesv_client.h"

namespace room {
namespace {

// Messages whose body is a group of result commands, and how the battle takes each.
struct GroupMessage {
  std::string_view name;
  std::string_view group;
  bool is_immediate = false;
  bool is_force_wait = false;
  bool is_self_only = false;
};

constexpr GroupMessage kGroups[] = {
    {"ApiTurnPhase", "RecvApiTurnPhase"},
    {"ApiUserPhase", "RecvApiUserPhase"},
    {"ApiCardPlayR", "RecvApiCardPlayR"},
    {"ApiCardPlayPlanR", "RecvApiCardPlayPlanR"},
    {"ApiUserAttack", "RecvApiUserAttack"},
    {"ApiGimmickSkillExec", "RecvApiGimmickSkillExec"},
    {"ApiEnemyPhase", "RecvApiEnemyPhase"},
    {"ApiContinuePhaseStart", "RecvApiContinuePhaseStart"},
    {"ApiContinue", "RecvApiContinue"},
    {"ApiGameOver", "RecvApiGameOver"},
    {"ApiGameEnd", "RecvApiGameEnd"},
    {"ApiChaliceSphrReserve", "RecvChaliceSphrReserve", true},
    {"ApiChaliceSphrExecUserPhase", "RecvApiChaliceSphrExecUserPhase"},
    {"ApiChaliceSphrExecEnemyPhase", "RecvApiChaliceSphrExecEnemyPhase"},
    {"ApiBurstSkillExecR", "RecvApiBurstSkillExecR", false, true, true},
    {"GimmickAttackPhaseEnd", "RecvGimmickAttackPhaseEnd"},
};

// Messages that are only heard.
constexpr std::string_view kNoted[] = {"MessageTest", "MemberGameOver", "GamePause",
                                       "GimmickTriggerMessage", "GimmickTriggerMessageEnd"};

}  // namespace

BattlesvClient::BattlesvClient(Layout layout) : m_layout(layout) {
  listenAll<RoomCreateRequestResult, RoomEnterRequestResult, RoomMemberReserveInfo, RoomDelete,
            RoomCountDownStartRequest, RoomCountdownStart, RoomCountdownFailed, RoomCountdownCancel,
            RoomMatchingConditionReset, GameEndResult, GameNextStart, RoomComeback,
            RoomComebackFailed, ComebackResult, ContinueResult, ContinueFailed, TimeupResult,
            AwakeSkipExec, ChaliceSphrSkipExec, GimmickPreview, GimmickFix, GimmickComeback,
            RaceMessage, Disconnect>();
  if (layout == Layout::TEAMBATTLE) {
    listenAll<RoomMemberInfo, MemberChat, RoomCountdownFinish>();
  } else {
    listenAll<TmRaceRoomMemberInfo, TmRaceMemberChat, TeamRaceRoomCountdownFinish>();
  }
  listenForGroups();
}

void BattlesvClient::listenForGroups() {
  for (const GroupMessage& each : kGroups) {
    RegistRecvMethod(std::string(each.name), [this, each](std::string_view csvdata) {
      resultGroup({std::string(each.group), std::string(csvdata), each.is_immediate,
                   each.is_force_wait, each.is_self_only});
      return true;
    });
  }
  listen<ApiGameStart>();
  received<ApiGameStart>() += bind(this, [this](const ApiGameStart& start) {
    resultGroup({.name = "RecvApiGameStart", .text = start.result_cmd});
  });
  // The gimmick's record first, then the same text for the battle to stage.
  auto gimmicks = std::make_shared<Event<const GimmickAction&>>();
  m_events.emplace(typeid(GimmickAction), gimmicks);
  RegistRecvMethod(std::string(GimmickAction::kName), [this, gimmicks](std::string_view csvdata) {
    return readMessage(GimmickAction::kName, [&] {
      GimmickAction action;
      std::string error = decode(csvdata, action);
      if (!error.empty()) return error;
      (*gimmicks)(action);
      resultGroup({.name = "RecvGimmickAttackPhase", .text = std::string(csvdata)});
      return error;
    });
  });
  for (const std::string_view name : kNoted) {
    RegistRecvMethod(std::string(name), [](std::string_view) { return true; });
  }
}

bool BattlesvClient::readMessage(std::string_view name,
                                 const std::function<std::string()>& decodeAndRaise) {
  const std::string error = decodeAndRaise();
  if (error.empty()) return true;
  failMalformed(fmt::format("{}: {}", name, error));
  return false;
}

}  // namespace room
