#pragma once

#include "net/api/raid/rooms.h"
#include "net/room/room_wire.h"
#include "shared/global/const.h"
#include "shared/masterdata/game_enums.h"

// The messages of a battle room, each a record in the order of its fields on the wire. Those
// that the room server sends come first, then those that the client sends. A message without
// fields is a signal: `ROOM_SIGNAL_OF(RoomDelete, "RoomDelete")`, the record and its message.

#define ROOM_SIGNAL_OF(Name, text)                  \
  struct Name {                                     \
    static constexpr std::string_view kName = text; \
    FIELDS();                                       \
  }
#define ROOM_SIGNAL(Name) ROOM_SIGNAL_OF(Name, #Name)

#define ROOM_NOTED_SIGNAL_OF(Name, text)            \
  struct Name {                                     \
    static constexpr std::string_view kName = text; \
    static constexpr bool kNotesSend = true;        \
    FIELDS();                                       \
  }

namespace room {

using Member = BATTLE5_MEMBER_TYPE;

// How a race battle ended.
NAMED_ENUM(BATTLE_END, int32_t, STAY, USER_WIN, ENEMY_WIN, DRAW, AWAKE, ESCAPE);

inline constexpr size_t kBattleMax = Const::TEAMBATTLE_BATTLE_MAX;
inline constexpr size_t kGimmickMax = 3;
inline constexpr size_t kPartsMax = 7;
inline constexpr size_t kHonorMax = 4;
inline constexpr size_t kCardPlayMax = 5;

// The room as the answer to its create or enter request describes it.
struct RoomInfo {
  int64_t roomid = 0;
  int32_t bossid = 0;
  Member owner_member_type = Member::NONE;  // the host's seat
  TEAMBATTLE_ROOM_TYPE room_type = TEAMBATTLE_ROOM_TYPE::NORMAL;
  int32_t game_speed = 0;  // percent
  std::string comeback_token;
  int32_t game_start_member_num = 0;
  FIELDS(roomid, bossid, owner_member_type, room_type, game_speed, comeback_token,
         game_start_member_num);
};

// A room server's address and the pass into one of its rooms, in the order of an entry's answer.
// No message is read into it; the name serves the complaints about a body read into it.
struct SvEnterResult {
  static constexpr std::string_view kName = "SvEnterResult";
  static constexpr bool kHoldsToken = true;
  int32_t res_code = 0;
  std::string res_str;
  std::string host;
  uint16_t port = 0;
  int64_t roomid = 0;
  std::string auth_token;
  FIELDS(res_code, res_str, host, port, roomid, auth_token);
};

// Server messages.

// The answer to the host's create request, which holds the room as the server made it.
struct RoomCreateRequestResult {
  static constexpr std::string_view kName = "RoomCreateRequestResult";
  static constexpr bool kHoldsToken = true;
  int32_t res_code = 0;
  std::string res_str;
  RoomInfo room_info;
  FIELDS(res_code, res_str, room_info.roomid, room_info.bossid, room_info.owner_member_type,
         room_info.game_speed, room_info.comeback_token, room_info.game_start_member_num);
};

// The answer to a player's enter request; it does not say how many players may start.
struct RoomEnterRequestResult {
  static constexpr std::string_view kName = "RoomEnterRequestResult";
  static constexpr bool kHoldsToken = true;
  int32_t res_code = 0;
  std::string res_str;
  RoomInfo room_info;
  FIELDS(res_code, res_str, room_info.roomid, room_info.bossid, room_info.owner_member_type,
         room_info.game_speed, room_info.comeback_token);
};

struct RoomMemberInfo {
  static constexpr std::string_view kName = "RoomMember";
  Member member_type = Member::NONE;
  int32_t userid = 0;
  int32_t lv = 0;
  int32_t dravel_type = 0;  // a `DRAVEL_TYPE`'s number
  int32_t job_type = 0;     // a `JOB_TYPE`'s number
  int32_t hp_max = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  int32_t is_cpu = 0;  // not 0: the arbiter plays this seat
  std::string name;
  int32_t leader_cardid = 0;
  int32_t leader_fame = 0;
  int32_t leader_lv = 0;
  DECK_RANK deck_rank = DECK_RANK::F;
  int32_t is_room_loading = 0;
  bool is_first_matching = false;
  int32_t costume_id = 0;
  std::array<int32_t, kPartsMax> parts_ids{};
  bool is_rookie = false;
  std::array<int32_t, kHonorMax> deck_honorids{};
  bool is_buddy = false;
  FIELDS(member_type, userid, lv, dravel_type, job_type, hp_max, atkp, intp, mndp, is_cpu, name,
         leader_cardid, leader_fame, leader_lv, deck_rank, is_room_loading, is_first_matching,
         costume_id, parts_ids, is_rookie, deck_honorids, is_buddy);

  // The commander and job types name members of their enumerations.
  std::string check() const;
  DRAVEL_TYPE dravelType() const { return static_cast<DRAVEL_TYPE>(dravel_type); }
  JOB_TYPE jobType() const { return static_cast<JOB_TYPE>(job_type); }

  // Not on the wire: set by whoever reads the record.
  int64_t roomid = 0;
  bool is_player = false;     // the logged-in user's own seat
  bool is_temp_data = false;  // a placeholder of a race room
};

// A race room's member: the room first, and nothing after the avatar parts.
struct TmRaceRoomMemberInfo : RoomMemberInfo {
  FIELDS(roomid, member_type, userid, lv, dravel_type, job_type, hp_max, atkp, intp, mndp, is_cpu,
         name, leader_cardid, leader_fame, leader_lv, deck_rank, is_room_loading, is_first_matching,
         costume_id, parts_ids);
};

struct RoomMemberReserveInfo {
  static constexpr std::string_view kName = "RoomMemberReserve";
  Member member_type = Member::NONE;
  FlagOfOne isReserve;
  FIELDS(member_type, isReserve);
  bool reserves() const { return isReserve; }
};

struct MemberChat {
  static constexpr std::string_view kName = "MemberChat";
  Member member_type = Member::NONE;
  int32_t msg_id = 0;  // the stamp
  FIELDS(member_type, msg_id);
  int64_t roomid = 0;
};

struct TmRaceMemberChat : MemberChat {
  FIELDS(roomid, member_type, msg_id);
};

struct RoomCountdownStart {
  static constexpr std::string_view kName = "RoomCountdownStart";
  int32_t count = 0;
  FIELDS(count);
};

// The answer to the host's start request: 0 when the countdown starts.
struct RoomCountDownStartRequest {
  static constexpr std::string_view kName = "RoomCountdownStartRequestRes";
  int32_t flag = 0;
  FIELDS(flag);
};

struct RoomCountdownFailed {
  static constexpr std::string_view kName = "RoomCountdownFailed";
  int32_t res_code = 0;
  std::string res_str;
  FIELDS(res_code, res_str);
};

// The start of a room's battles, when its countdown has run out: per battle its enemy party and
// type and the talks before and after it, battle after battle. A race's battles carry points.
struct RoomCountdownFinish {
  template <class T>
  using PerBattle = std::array<T, kBattleMax>;
  static constexpr std::string_view kName = "RoomCountdownFinish";
  static constexpr bool kExact = true;
  int32_t battle_num = 0;
  PerBattle<int32_t> enemy_partyid{};
  PerBattle<int32_t> enemy_type{};
  PerBattle<int32_t> start_talkid{};
  PerBattle<std::string> start_talkscript{};
  PerBattle<int32_t> end_talkid{};
  PerBattle<std::string> end_talkscript{};
  PerBattle<int32_t> enemy_pt{};
  int32_t gimmickid = 0;
  int32_t tmrc_clear_pt = 0;
  FIELDS(battle_num, enemy_partyid[0], enemy_type[0], start_talkid[0], start_talkscript[0],
         end_talkid[0], end_talkscript[0], enemy_partyid[1], enemy_type[1], start_talkid[1],
         start_talkscript[1], end_talkid[1], end_talkscript[1], enemy_partyid[2], enemy_type[2],
         start_talkid[2], start_talkscript[2], end_talkid[2], end_talkscript[2], enemy_partyid[3],
         enemy_type[3], start_talkid[3], start_talkscript[3], end_talkid[3], end_talkscript[3],
         enemy_partyid[4], enemy_type[4], start_talkid[4], start_talkscript[4], end_talkid[4],
         end_talkscript[4]);

  std::string check() const;
};

// A race room's start: its gimmick set and clear points, then per battle its enemy party, type
// and points. It has no talks.
struct TeamRaceRoomCountdownFinish : RoomCountdownFinish {
  static constexpr size_t kLeastPieces = 3;  // the count, the gimmick and the clear points
  FIELDS(battle_num, gimmickid, tmrc_clear_pt, enemy_partyid[0], enemy_type[0], enemy_pt[0],
         enemy_partyid[1], enemy_type[1], enemy_pt[1], enemy_partyid[2], enemy_type[2], enemy_pt[2],
         enemy_partyid[3], enemy_type[3], enemy_pt[3], enemy_partyid[4], enemy_type[4],
         enemy_pt[4]);
};

struct GameNextStart {
  static constexpr std::string_view kName = "GameNextStart";
  int32_t nextbattle_idx = -1;
  int32_t progress = -1;
  FIELDS(nextbattle_idx, progress);
};

struct GameEndResult {
  static constexpr std::string_view kName = "GameClose";
  BATTLE_END end_type = BATTLE_END::STAY;
  FIELDS(end_type);
};

struct RoomComeback {
  static constexpr std::string_view kName = "RoomComeback";
  static constexpr bool kTakesRest = true;
  static constexpr bool kHoldsToken = true;
  int32_t battle_idx = -1;
  int32_t progress = -1;
  std::string comeback_token;
  Lines result_cmd;
  FIELDS(battle_idx, progress, comeback_token, result_cmd);
};

struct RoomComebackFailed {
  static constexpr std::string_view kName = "RoomComebackFailed";
  int32_t res_code = -1;
  std::string res_str;
  FIELDS(res_code, res_str);
};

struct ComebackResult : RoomComebackFailed {
  static constexpr std::string_view kName = "ComebackResult";
};

struct ContinueResult {
  static constexpr std::string_view kName = "ContinueResult";
  bool is_continue = false;
  int32_t coin = 0;
  int32_t coin_free = 0;
  int32_t free_continue_remain = 0;
  FIELDS(is_continue, coin, coin_free, free_continue_remain);
};

struct ContinueFailed {
  static constexpr std::string_view kName = "ContinueFailed";
  int32_t res_code = 0;
  std::string res_str;
  FIELDS(res_code, res_str);
};

struct TimeupResult {
  static constexpr std::string_view kName = "UserPhaseLimitTime";
  static constexpr bool kStrict = true;
  float select_time = 0;
  FIELDS(select_time);
};

// Gimmicks by slot, below `kGimmickMax`: a type and a count each, `PARSE_NUM` pieces a slot.
// Pieces past the last slot are left unread.
struct GimmickAction {
  static constexpr std::string_view kName = "GimmickAttackPhase";
  static constexpr size_t PARSE_NUM = 2;
  std::array<int32_t, kGimmickMax> gimmick_type_list{};
  std::array<int32_t, kGimmickMax> num_list{};
  FIELDS(gimmick_type_list[0], num_list[0], gimmick_type_list[1], num_list[1], gimmick_type_list[2],
         num_list[2]);
};
struct GimmickPreview : GimmickAction {
  static constexpr std::string_view kName = "GimmickPreview";
};
struct GimmickComeback : GimmickAction {
  static constexpr std::string_view kName = "GimmickComeback";
};

// As a gimmick action, with the message of each slot.
struct GimmickFix {
  static constexpr std::string_view kName = "GimmickFix";
  static constexpr size_t PARSE_NUM = 3;
  std::array<int32_t, kGimmickMax> gimmick_type_list{};
  std::array<int32_t, kGimmickMax> num_list{};
  std::array<std::string, kGimmickMax> msg_list{};
  FIELDS(gimmick_type_list[0], num_list[0], msg_list[0], gimmick_type_list[1], num_list[1],
         msg_list[1], gimmick_type_list[2], num_list[2], msg_list[2]);
};

struct RaceMessage {
  static constexpr std::string_view kName = "GimmickMessage";
  int32_t type = 0;
  std::string msg;
  FIELDS(type, msg);
};

// The server's clock, then the first result commands of the battle.
struct ApiGameStart {
  static constexpr std::string_view kName = "ApiGameStart";
  static constexpr bool kTakesRest = true;
  static constexpr bool kStrict = true;
  int32_t sv_time = 0;
  Lines result_cmd;
  FIELDS(sv_time, result_cmd);
};

// How the battle takes a group of result commands.
struct GroupTraits {
  bool is_immediate = false;   // presented at once, before what is queued
  bool is_force_wait = false;  // waited for even when the battle runs fast
  bool is_self_only = false;   // for the player's own seat only
};

// A message whose whole body is result commands that the room server computed. The battle
// presents it as the group `kGroup` and answers, where the group asks for it, with that group's
// finish message.
#define ROOM_GROUP(Name, text, Group, ...)             \
  struct Name {                                        \
    static constexpr std::string_view kName = text;    \
    static constexpr std::string_view kGroup = Group;  \
    static constexpr GroupTraits kTraits{__VA_ARGS__}; \
    static constexpr bool kTakesRest = true;           \
    Lines result_cmd;                                  \
    FIELDS(result_cmd);                                \
  }

template <class T>
concept Group = Message<T> && requires {
  { T::kGroup } -> std::convertible_to<std::string_view>;
};

ROOM_GROUP(ApiTurnPhase, "ApiTurnPhase", "RecvApiTurnPhase");
ROOM_GROUP(ApiUserPhase, "ApiUserPhase", "RecvApiUserPhase");
ROOM_GROUP(ApiCardPlayR, "ApiCardPlayR", "RecvApiCardPlayR");
ROOM_GROUP(ApiCardPlayPlanR, "ApiCardPlayPlanR", "RecvApiCardPlayPlanR");
ROOM_GROUP(ApiUserAttack, "ApiUserAttack", "RecvApiUserAttack");
ROOM_GROUP(ApiGimmickSkillExec, "ApiGimmickSkillExec", "RecvApiGimmickSkillExec");
ROOM_GROUP(ApiEnemyPhase, "ApiEnemyPhase", "RecvApiEnemyPhase");
ROOM_GROUP(ApiContinuePhaseStart, "ApiContinuePhaseStart", "RecvApiContinuePhaseStart");
ROOM_GROUP(ApiContinue, "ApiContinue", "RecvApiContinue");
ROOM_GROUP(ApiGameOver, "ApiGameOver", "RecvApiGameOver");
ROOM_GROUP(ApiGameEnd, "ApiGameEnd", "RecvApiGameEnd");
ROOM_GROUP(ApiChaliceSphrReserve, "ApiChaliceSphrReserve", "RecvChaliceSphrReserve",
           .is_immediate = true);
ROOM_GROUP(ApiChaliceSphrExecUserPhase, "ApiChaliceSphrExecUserPhase",
           "RecvApiChaliceSphrExecUserPhase");
ROOM_GROUP(ApiChaliceSphrExecEnemyPhase, "ApiChaliceSphrExecEnemyPhase",
           "RecvApiChaliceSphrExecEnemyPhase");
ROOM_GROUP(ApiBurstSkillExecR, "ApiBurstSkillExecR", "RecvApiBurstSkillExecR",
           .is_force_wait = true, .is_self_only = true);
ROOM_GROUP(GimmickAttackPhaseEnd, "GimmickAttackPhaseEnd", "RecvGimmickAttackPhaseEnd");

ROOM_SIGNAL_OF(Pong, "Pong");
ROOM_SIGNAL_OF(MessageTest, "MessageTest");
ROOM_SIGNAL_OF(MemberGameOver, "MemberGameOver");  // a member lost while the others fight on
ROOM_SIGNAL_OF(GamePause, "GamePause");
ROOM_SIGNAL_OF(RoomDelete, "RoomDelete");
ROOM_SIGNAL_OF(TeamGameClose, "GameClose");  // a team battle's, read no further
ROOM_SIGNAL_OF(RoomCountdownCancel, "RoomCountdownCancel");
ROOM_SIGNAL_OF(RoomMatchingConditionReset, "RoomMatchingConditionReset");
// The skips that the host asked for, noted by the names of the asks.
struct AwakeSkipExec {
  static constexpr std::string_view kName = "AwakeSkipExec";
  static constexpr std::string_view kNoteHead = "RecvAwakeSkip: ";
  FIELDS();
};
struct ChaliceSphrSkipExec {
  static constexpr std::string_view kName = "ChaliceSphrSkipExec";
  static constexpr std::string_view kNoteHead = "RecvChaliceSphrSkip: ";
  FIELDS();
};
ROOM_SIGNAL_OF(Disconnect, "Disconnect");

// Client messages. Those that are noted in the diagnostics when sent say so with `kNotesSend`; a
// request that carries the room's password and the server's token and signature is noted in its
// `redacted()` form, which leaves those three out.

struct RoomCreateRequest {
  static constexpr std::string_view kName = "RoomCreateRequest";
  int32_t userid = 0;
  int32_t bossid = 0;
  TEAMBATTLE_ROOM_TYPE room_type = TEAMBATTLE_ROOM_TYPE::NORMAL;
  std::string room_pass;
  DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
  DECK_RANK need_deck_rank = DECK_RANK::F;
  int32_t need_hp = 0;
  int32_t need_fame = 0;
  std::string auth_token;
  std::string signature;
  std::string os = "Android";
  FIELDS(userid, bossid, room_type, room_pass, dravel_type, need_deck_rank, need_hp, need_fame,
         auth_token, signature, os);

  struct Noted {
    static constexpr std::string_view kName = "RoomCreateRequest";
    int32_t userid = 0;
    int32_t bossid = 0;
    TEAMBATTLE_ROOM_TYPE room_type = TEAMBATTLE_ROOM_TYPE::NORMAL;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    DECK_RANK need_deck_rank = DECK_RANK::F;
    int32_t need_hp = 0;
    int32_t need_fame = 0;
    std::string os;
    FIELDS(userid, bossid, room_type, dravel_type, need_deck_rank, need_hp, need_fame, os);
  };
  Noted redacted() const {
    return {userid, bossid, room_type, dravel_type, need_deck_rank, need_hp, need_fame, os};
  }
};

struct RaceRoomCreateRequest {
  static constexpr std::string_view kName = "RoomCreateRequest";
  int32_t userid = 0;
  int64_t roomid = 0;
  std::string room_pass;
  DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
  int32_t rating = 0;
  std::string auth_token;
  std::string signature;
  FIELDS(userid, roomid, room_pass, dravel_type, rating, auth_token, signature);

  struct Noted {
    static constexpr std::string_view kName = "RoomCreateRequest";
    int32_t userid = 0;
    int64_t roomid = 0;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    int32_t rating = 0;
    FIELDS(userid, roomid, dravel_type, rating);
  };
  Noted redacted() const { return {userid, roomid, dravel_type, rating}; }
};

struct RoomEnterRequest {
  static constexpr std::string_view kName = "RoomEnterRequest";
  int32_t userid = 0;
  int64_t roomid = 0;
  std::string room_pass;
  DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
  std::string auth_token;
  std::string signature;
  std::string os = "Android";
  FIELDS(userid, roomid, room_pass, dravel_type, auth_token, signature, os);

  struct Noted {
    static constexpr std::string_view kName = "RoomEnterRequest";
    int32_t userid = 0;
    int64_t roomid = 0;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    std::string os;
    FIELDS(userid, roomid, dravel_type, os);
  };
  Noted redacted() const { return {userid, roomid, dravel_type, os}; }
};

struct RaceRoomEnterRequest : RaceRoomCreateRequest {
  static constexpr std::string_view kName = "RoomEnterRequest";
};

struct Chat {
  static constexpr std::string_view kName = "Chat";
  int32_t msg_id = 0;
  FIELDS(msg_id);
};

struct CardPlaySlot {
  int32_t card_type = 0;
  int32_t target = 0;
  FIELDS(card_type, target);
};

// The plays of a turn: five cards with their targets, then the sphere and its target.
struct CardPlay {
  static constexpr std::string_view kName = "CardPlay";
  int32_t card_type0 = 0;
  int32_t target0 = 0;
  int32_t card_type1 = 0;
  int32_t target1 = 0;
  int32_t card_type2 = 0;
  int32_t target2 = 0;
  int32_t card_type3 = 0;
  int32_t target3 = 0;
  int32_t card_type4 = 0;
  int32_t target4 = 0;
  int32_t sphr_slot = 0;
  int32_t sphr_target = 0;
  FIELDS(card_type0, target0, card_type1, target1, card_type2, target2, card_type3, target3,
         card_type4, target4, sphr_slot, sphr_target);
};
struct CardPlayTimeup : CardPlay {
  static constexpr std::string_view kName = "CardPlayTimeup";
};
struct CardPlayPlan : CardPlay {
  static constexpr std::string_view kName = "CardPlayPlan";
};

struct Comeback {
  static constexpr std::string_view kName = "Comeback";
  int32_t userid = 0;
  int64_t roomid = 0;
  std::string comeback_token;
  int32_t progress = 0;
  FIELDS(userid, roomid, comeback_token, progress);
};

struct ChaliceSphrReserve {
  static constexpr std::string_view kName = "ChaliceSphrReserve";
  static constexpr bool kNotesSend = true;
  int32_t slot = 0;
  FIELDS(slot);
};

struct BurstSkillExec {
  static constexpr std::string_view kName = "BurstSkillExec";
  static constexpr bool kNotesSend = true;
  int32_t target = 0;
  int32_t card1 = 0;
  int32_t card2 = 0;
  int32_t card3 = 0;
  int32_t card4 = 0;
  int32_t card5 = 0;
  int32_t slot = 0;
  FIELDS(target, card1, card2, card3, card4, card5, slot);
};

struct AdminCmd {
  static constexpr std::string_view kName = "AdminCmd";
  static constexpr bool kNotesSend = true;
  std::string cmdline;
  FIELDS(cmdline);
};

// A fixed body of several fields, for trying a room server's reading by hand; nothing sends it,
// nor `Test2`, its empty form.
struct Test {
  static constexpr std::string_view kName = "Test";
  std::string word = "test";
  int32_t number = 123;
  int64_t wide = 1234567890123;
  std::string end = "end";
  FIELDS(word, number, wide, end);
};

ROOM_SIGNAL_OF(Ping, "Ping");
ROOM_NOTED_SIGNAL_OF(RoomLoadingFinish, "RoomLoadingFinish");
ROOM_SIGNAL_OF(RoomCountdownStartRequest, "RoomCountdownStartRequest");
ROOM_SIGNAL_OF(RoomCountdownCancelRequest, "RoomCountdownCancelRequest");
ROOM_SIGNAL_OF(RoomMatchingConditionResetRequest, "RoomMatchingConditionResetRequest");
ROOM_SIGNAL_OF(RoomLeaveRequest, "RoomLeaveRequest");
ROOM_SIGNAL_OF(Test2, "Test2");
ROOM_SIGNAL_OF(LoadingFinish, "LoadingFinish");
ROOM_SIGNAL_OF(GameNextFinish, "GameNextFinish");
ROOM_SIGNAL_OF(GameStartFinish, "GameStartFinish");
ROOM_SIGNAL_OF(TurnPhaseFinish, "TurnPhaseFinish");
ROOM_SIGNAL_OF(UserAttackFinish, "UserAttackFinish");
ROOM_SIGNAL_OF(EnemyPhaseFinish, "EnemyPhaseFinish");
ROOM_SIGNAL_OF(ChaliceSphrExecUserPhaseFinish, "ChaliceSphrExecUserPhaseFinish");
ROOM_SIGNAL_OF(ChaliceSphrExecEnemyPhaseFinish, "ChaliceSphrExecEnemyPhaseFinish");
ROOM_SIGNAL_OF(GameOverPhaseFinish, "GameOverPhaseFinish");
ROOM_SIGNAL_OF(GimmickAttackPhaseFinish, "GimmickAttackPhaseFinish");
ROOM_SIGNAL_OF(Continue, "Continue");
ROOM_SIGNAL_OF(ContinuePhaseFinish, "ContinuePhaseFinish");
ROOM_SIGNAL_OF(ReadyToComeback, "ReadyToComeback");
ROOM_NOTED_SIGNAL_OF(Retire, "Retire");
ROOM_SIGNAL_OF(AwakeSkip, "AwakeSkip");
ROOM_SIGNAL_OF(ChaliceSphrSkip, "ChaliceSphrSkip");

// The card and target of a play's slot, below `kCardPlayMax`, by the slot's number.
template <class Play>
CardPlaySlot slotOf(const Play& play, size_t slot) {
  const std::array<CardPlaySlot, kCardPlayMax> slots{{{play.card_type0, play.target0},
                                                      {play.card_type1, play.target1},
                                                      {play.card_type2, play.target2},
                                                      {play.card_type3, play.target3},
                                                      {play.card_type4, play.target4}}};
  return slots.at(slot);
}
template <class Play>
void setSlot(Play& play, size_t slot, CardPlaySlot value) {
  const std::array<std::pair<int32_t*, int32_t*>, kCardPlayMax> slots{{
      {&play.card_type0, &play.target0},
      {&play.card_type1, &play.target1},
      {&play.card_type2, &play.target2},
      {&play.card_type3, &play.target3},
      {&play.card_type4, &play.target4},
  }};
  *slots.at(slot).first = value.card_type;
  *slots.at(slot).second = value.target;
}
// The cards of a burst, by their place from 0.
inline std::array<int32_t*, kCardPlayMax> cardsOf(BurstSkillExec& exec) {
  return {&exec.card1, &exec.card2, &exec.card3, &exec.card4, &exec.card5};
}
inline std::array<int32_t, kCardPlayMax> cardsOf(const BurstSkillExec& exec) {
  return {exec.card1, exec.card2, exec.card3, exec.card4, exec.card5};
}

}  // namespace room
