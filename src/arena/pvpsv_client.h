#pragma once

#include "raid/rooms/battlesv_client.h"
#include "ui/dialogs/dialog_mgr.h"

// The client of a live arena battle's room: the arena's forms of the room, member, comeback and
// input time records, and the retire answer, matching progress and server change besides. The
// link's notices and each of these records go straight to the arena's room session that owns
// this client; the result commands go to the running battle's interpreter.
class PvPsvClient : public room::BattlesvClient {
 public:
  using CardPlays = std::array<room::CardPlaySlot, room::kCardPlayMax>;

  PvPsvClient();

  // The arena's room forms. The room type is the arena's battle mode; a ranked battle's room has no
  // password.
  bool SendRoomCreateRequestPvP(int32_t userid, int32_t room_type, std::string room_pass,
                                DRAVEL_TYPE dravel_type, int32_t fieldid, int32_t pvp_rank,
                                std::string auth_token, std::string signature);
  bool SendRoomEnterRequestPvP(int32_t userid, int64_t roomid, std::string room_pass,
                               DRAVEL_TYPE dravel_type, int32_t rank, std::string auth_token,
                               std::string signature);
  // A member's plays, its own or those made for it; member and target types are the host's.
  bool SendCardPlayPvP(room::Member member_type, const CardPlays& cards, int32_t sphr_slot,
                       int32_t sphr_target);
  bool SendCardPlayTimeupPvP(room::Member member_type, const CardPlays& cards, int32_t sphr_slot,
                             int32_t sphr_target);
  bool SendCardPlayPlanPvP(room::Member member_type,
                           const std::array<int32_t, room::kCardPlayMax>& cards, int32_t sphr);
  bool SendCardPlayAutoPvP(room::Member member_type);
  bool SendCardPlayFinishPvP();

  // A record that reads well but cannot be taken ends the link as a malformed one does.
  void refuse(std::string complaint) { failMalformed(std::move(complaint)); }

 protected:
  void onConnected() override;
  void onClosed() override;
  // A refused reconnect also says so, and its window's close goes home.
  void onException(room::TBP_EXCEPTION except, const std::string& e) override;
  void onMalformed(const std::string& complaint) override;

  // The arena's forms of the room's records.
  int32_t RecvRoomCreateRequestResult(std::string_view csvdata) override;
  int32_t RecvRoomEnterRequestResult(std::string_view csvdata) override;
  int32_t RecvRoomMember(std::string_view csvdata) override;
  int32_t RecvRoomDelete(std::string_view csvdata) override;
  int32_t RecvRoomCountdownFinish(std::string_view csvdata) override;
  int32_t RecvRoomCountdownFailed(std::string_view csvdata) override;
  int32_t RecvApiGameStart(std::string_view csvdata) override;
  int32_t RecvGameClose(std::string_view csvdata) override;
  int32_t RecvRoomComeback(std::string_view csvdata) override;
  int32_t RecvRoomComebackFailed(std::string_view csvdata) override;
  int32_t RecvComebackResult(std::string_view csvdata) override;
  int32_t RecvUserPhaseLimitTime(std::string_view csvdata) override;
  int32_t RecvDisconnect(std::string_view csvdata) override;
  // What an arena room only notes: its countdown's start and cancel, the matching conditions, the
  // stamps, the next battle and the continues.
  int32_t RecvRoomCountdownStart(std::string_view csvdata) override;
  int32_t RecvRoomCountdownCancel(std::string_view csvdata) override;
  int32_t RecvRoomMatchingConditionReset(std::string_view csvdata) override;
  int32_t RecvMemberChat(std::string_view csvdata) override;
  int32_t RecvGameNextStart(std::string_view csvdata) override;
  int32_t RecvContinueResult(std::string_view csvdata) override;

 private:
  int32_t RecvRetireResult(std::string_view csvdata);
  int32_t RecvMatchingProgress(std::string_view csvdata);
  int32_t RecvPvpsvChange(std::string_view csvdata);

  // The refused reconnect window's close: made once, handed to each window.
  DialogMgr::CloseAction m_error_close;
};
