#pragma once

#include "net/api/raid/rooms.h"
#include "net/room/room_messages.h"

// The messages of a live arena room, where they differ from a team room's. Every integer but those
// of the comeback answers is read strictly, and a record that ends before its last number is
// malformed; a text after that number may be left out.

namespace room {

inline constexpr size_t kPvPMemberMax = Const::PVP_ROOM_MEMBER_MAX;

// The room as its create or enter answer describes it.
struct PvPRoomInfo {
  int64_t roomid = 0;
  Member owner_member_type = Member::NONE;
  TEAMBATTLE_ROOM_TYPE room_type = TEAMBATTLE_ROOM_TYPE::NORMAL;  // no message carries it
  int32_t game_speed = 0;                                         // percent
  std::string comeback_token;
};

// Server messages.

struct PvPRoomCreateRequestResult {
  static constexpr std::string_view kName = "RoomCreateRequestResult";
  static constexpr bool kStrict = true;
  static constexpr bool kHoldsToken = true;
  int32_t res_code = 0;
  std::string res_str;
  PvPRoomInfo room_info;
  FIELDS(res_code, res_str, room_info.roomid, room_info.owner_member_type, room_info.game_speed,
         room_info.comeback_token);
};

struct PvPRoomEnterRequestResult : PvPRoomCreateRequestResult {
  static constexpr std::string_view kName = "RoomEnterRequestResult";
};

// A team room's member, without the rookie mark, honors and buddy, and with the commander type
// that the member entered with and its arena rank.
struct PvPRoomMemberInfo : RoomMemberInfo {
  static constexpr bool kStrict = true;
  DRAVEL_TYPE init_dravel_type = DRAVEL_TYPE::NULL_;
  int32_t pvp_rank = 0;
  FIELDS(member_type, userid, lv, dravel_type, job_type, hp_max, atkp, intp, mndp, is_cpu, name,
         leader_cardid, leader_fame, leader_lv, deck_rank, is_room_loading, is_first_matching,
         costume_id, parts_ids, init_dravel_type, pvp_rank);
};

ROOM_SIGNAL_OF(PvPRoomCountdownFinish, "RoomCountdownFinish");

struct PvPRoomCountdownFailed : RoomCountdownFailed {
  static constexpr bool kStrict = true;
};

// The token, then everything after its comma: the battle as it stands.
struct PvPRoomComeback {
  static constexpr std::string_view kName = "RoomComeback";
  static constexpr bool kTakesRest = true;
  static constexpr bool kHoldsToken = true;
  std::string comeback_token;
  Lines result_cmd;
  FIELDS(comeback_token, result_cmd);
  int32_t battle_idx = 0;
  int32_t progress = 0;
};

// The answers to a comeback, read as leniently as a team room's.
struct PvPRoomComebackFailed : RoomComebackFailed {};
struct PvPComebackResult : ComebackResult {};

// The input time of a user phase, in whole seconds.
struct LimitTime {
  static constexpr std::string_view kName = "UserPhaseLimitTime";
  static constexpr bool kStrict = true;
  int32_t time = 0;
  FIELDS(time);
};

// The answer to "Retire": below 0 it failed.
struct RetireResult {
  static constexpr std::string_view kName = "RetireResult";
  static constexpr bool kStrict = true;
  int32_t res_code = 0;
  FIELDS(res_code);
};

// What the matching screen says while the server looks for an opponent.
struct MatchingProgress {
  static constexpr std::string_view kName = "MatchingProgress";
  static constexpr bool kStrict = true;
  int32_t progress = 0;
  std::string message;
  FIELDS(progress, message);
};

// The room goes on at another server, which these passes open.
struct PvPsvChange {
  static constexpr std::string_view kName = "PvpsvChange";
  static constexpr bool kStrict = true;
  static constexpr bool kHoldsToken = true;
  std::string host;
  uint16_t port = 0;
  std::string nginx_host;
  uint16_t nginx_port = 0;
  int64_t roomid = 0;
  int32_t fieldid = 0;
  std::string auth_token;
  std::string signature;
  FIELDS(host, port, nginx_host, nginx_port, roomid, fieldid, auth_token, signature);
};

// Client messages.

struct PvPRoomCreateRequest {
  static constexpr std::string_view kName = "RoomCreateRequest";
  int32_t userid = 0;
  int32_t room_type = 0;  // PVP_BATTLE_TYPE
  std::string room_pass;
  DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
  int32_t fieldid = 0;
  int32_t pvp_rank = 0;
  std::string auth_token;
  std::string signature;
  FIELDS(userid, room_type, room_pass, dravel_type, fieldid, pvp_rank, auth_token, signature);

  // What the diagnostics note of it: the password, token and signature left out.
  struct Noted {
    static constexpr std::string_view kName = "RoomCreateRequest";
    int32_t userid = 0;
    int32_t room_type = 0;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    int32_t fieldid = 0;
    int32_t pvp_rank = 0;
    FIELDS(userid, room_type, dravel_type, fieldid, pvp_rank);
  };
  Noted redacted() const { return {userid, room_type, dravel_type, fieldid, pvp_rank}; }
};

struct PvPRoomEnterRequest {
  static constexpr std::string_view kName = "RoomEnterRequest";
  int32_t userid = 0;
  int64_t roomid = 0;
  std::string room_pass;
  DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
  int32_t rank = 0;
  std::string auth_token;
  std::string signature;
  FIELDS(userid, roomid, room_pass, dravel_type, rank, auth_token, signature);

  // What the diagnostics note of it: the password, token and signature left out.
  struct Noted {
    static constexpr std::string_view kName = "RoomEnterRequest";
    int32_t userid = 0;
    int64_t roomid = 0;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    int32_t rank = 0;
    FIELDS(userid, roomid, dravel_type, rank);
  };
  Noted redacted() const { return {userid, roomid, dravel_type, rank}; }
};

// A member's plays: its five cards with their targets, then the sphere and its target. Member and
// target types are the host's.
struct PvPCardPlay {
  static constexpr std::string_view kName = "CardPlay";
  Member member_type = Member::NONE;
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
  FIELDS(member_type, card_type0, target0, card_type1, target1, card_type2, target2, card_type3,
         target3, card_type4, target4, sphr_slot, sphr_target);
};
struct PvPCardPlayTimeup : PvPCardPlay {
  static constexpr std::string_view kName = "CardPlayTimeup";
};

struct PvPCardPlayPlan {
  static constexpr std::string_view kName = "CardPlayPlan";
  Member member_type = Member::NONE;
  int32_t card_type0 = 0;
  int32_t card_type1 = 0;
  int32_t card_type2 = 0;
  int32_t card_type3 = 0;
  int32_t card_type4 = 0;
  int32_t sphr = 0;
  FIELDS(member_type, card_type0, card_type1, card_type2, card_type3, card_type4, sphr);

  // The planned cards, by their slot.
  std::array<int32_t, kCardPlayMax> cardTypes() const {
    return {card_type0, card_type1, card_type2, card_type3, card_type4};
  }
  void setCardTypes(const std::array<int32_t, kCardPlayMax>& cards) {
    card_type0 = cards[0];
    card_type1 = cards[1];
    card_type2 = cards[2];
    card_type3 = cards[3];
    card_type4 = cards[4];
  }
};

// The server plays the member's cards.
struct CardPlayAuto {
  static constexpr std::string_view kName = "CardPlayAuto";
  static constexpr bool kNotesSend = true;
  Member member_type = Member::NONE;
  FIELDS(member_type);
};

ROOM_NOTED_SIGNAL_OF(CardPlayFinish, "CardPlayFinish");

}  // namespace room
