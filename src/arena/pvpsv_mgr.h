#pragma once

#include "arena/pvpsv_client.h"
#include "rules/commands/result_commands.h"
#include "rules/rules_enums.h"
#include "shared/singleton/singleton.h"

// The session with the room server of a live arena battle: one player a side, four commanders
// each. It connects to the server that the arena's entry named, makes or enters the room, gathers
// the eight members, and then carries the battle's plays and acknowledgements. The room speaks in
// its host's view, where the host's commanders are the users; the session turns every member and
// end type into the player's own view.
//
//   const Ref<PvPsvMgr> session = PvPsvMgr::Instance();
//   session->Initialize();
//   session->SetConnectCb(bind(this, &PvPStNPC::onConnect));
//   session->SetSvInfo(entry.pvpsv);
//   session->Connect();
//
// Nothing here deletes itself or its client inside a callback of the link: a close with delete is
// a request, carried out after the poll that closed the link.
class PvPsvMgr : public TSingleton<PvPsvMgr> {
 public:
  using Member = room::Member;
  using MemberInfo = std::optional<room::PvPRoomMemberInfo>;
  using ConnectCb = Callback<void(bool)>;
  using EntryCb = Callback<void(int32_t, const std::string&)>;

  NAMED_ENUM(TRANS_FLAG, int32_t, NONE = 0, CONNECT = 2, CREATE = 4, ENTER = 8);
  NAMED_ENUM(COMEBACK_STATE, int32_t, NONE, EXEC, WAIT, READY, FAILED);

  static constexpr size_t kMemberSlots = room::kPvPMemberMax;

  // Once per session: later calls keep the first client and members.
  void Initialize();
  bool isInit() const { return m_is_init; }

  // Each is kept only when none is; a removal takes the stored one only when it is the same.
  void SetConnectCb(ConnectCb cb);
  void SetCloseCb(Action cb);
  void SetEntryCb(EntryCb cb);
  void RemoveConnectCb(const ConnectCb& cb);
  void RemoveCloseCb(const Action& cb);
  void RemoveEntry(const EntryCb& cb);

  // The server of the arena's entry, until the room moves the match to another.
  void SetSvInfo(const proto::BattleSvInfo& info);
  const proto::BattleSvInfo& svInfo() const { return m_sv_info; }
  void Connect();
  bool IsConnected() const;
  // Ends the link; the close callback follows, after the poll that closed it, or now without one.
  // With `is_delete` the session is dropped then.
  void Close(bool is_delete);
  // Drops the client, the server and the callbacks, and then the session itself.
  void Delete();
  void Reset();
  void onFrame();

  // Starts the transfers of `flag` with the wait wall up when none of them runs, or ends them.
  void flagCtrl(int32_t flag);
  bool isTrans(int32_t flag) const { return (m_trans_flag & flag) != 0; }
  bool isSession() const { return m_trans_flag != 0; }
  bool IsComeback() const { return mp_comeback_state != COMEBACK_STATE::NONE; }

  void RoomCreateSend();
  void RoomEnterSend();

  // The slot of a member type in the player's view; none outside the eight.
  const MemberInfo& getRoomMemberInfo(Member type) const;
  // The opponent himself: the first enemy member still of the commander type it entered with.
  const MemberInfo& getEnemyRoomMemberInfo() const;
  bool IsRoomMemberGathered() const;
  float GetBattleGameSpeed() const { return static_cast<float>(roomInfo().game_speed) * 0.01f; }

  // Between the host's view and the player's, which are the same for the host. Other than the
  // eight member types, NONE.
  Member convMemberType(Member type) const;
  // For the guest, the user types k become the enemy types k, and back.
  Member convMemberTypeUserToEnemy(Member type) const;
  Member convMemberTypeEnemyToUser(Member type) const;
  // For the guest, a win of either side is the other's.
  battle::BATTLE_END convBattleEndType(battle::BATTLE_END type) const;
  battle::BATTLE_END convBattleEndTypeEnemyToUser(battle::BATTLE_END type) const;

  // The battle's messages. A send over a lost link is dropped: the frame's lost-link check offers
  // the reconnect. The plan and the comeback say whether they went.
  void SendCardPlay(Member member_type);
  void SendCardPlayTimeup(Member member_type);
  bool SendCardPlayPlan(Member member_type);
  void SendCardPlayAuto(Member member_type);
  void SendCardPlayFinish();
  void SendLoadingFinish();
  void SendGameStartFinish();
  void SendTurnPhaseFinish();
  void SendUserAttackFinish();
  bool SendComeback();
  void SendReadyToComeback();
  void SendRetire();
  // A command line for the room server's operators.
  void SendAdminCmd(const std::string& cmdline);

  // The battle's result request, once per battle: from its end presentation, from the room's
  // answer to a retire, or from its close after a retire, whichever comes first.
  void sendResult(bool is_win);
  bool isResultSent() const { return m_is_result_sent; }

  bool isHost() const { return m_is_host; }
  bool isRetire() const { return m_is_retire; }
  bool isGameEnd() const { return m_is_gameend; }
  bool isDisconnected() const { return m_is_disconnected; }
  // 0 until a room answer has given the room's record.
  int64_t roomID() const { return roomInfo().roomid; }
  // The room's record, or an empty one without it.
  const room::PvPRoomInfo& roomInfo() const;
  Member selectMemberType() const { return convMemberType(m_select_member_type); }
  int32_t limitTime() const { return m_limit_time; }
  PvPsvClient& client();
  // A client let go (at a deletion) is no longer this session's.
  bool owns(const PvPsvClient* client) const { return m_pvpsv_client.get() == client; }

 private:
  // Clears bits without their transfer's answer; the wall goes with the last of them.
  void dropTrans(int32_t flag);
  void syncWall();
  // The one close step: run by `onFrame` after the poll that closed the link, or by `Close` at
  // once when no link is open.
  void close();
  void forgetRoom();

  // The client's reports; it gives them only while this session owns it.
  friend class PvPsvClient;
  void OnConnect();
  void OnClose();
  void OnException(std::string_view except, const std::string& error);
  void OnMalformed(const std::string& error);
  void RecvRoomCreateRequestResult(const room::PvPRoomCreateRequestResult& result);
  void RecvRoomEnterRequestResult(const room::PvPRoomEnterRequestResult& result);
  void RecvRoomMember(const room::PvPRoomMemberInfo& info);
  void RecvRoomDelete();
  void RecvRoomCountdownFinish();
  void RecvRoomCountdownFailed(const room::PvPRoomCountdownFailed& failure);
  void RecvApiGameStart(const room::ApiGameStart& start);
  void RecvGameClose(const room::GameEndResult& end);
  void RecvRoomComeback(const room::PvPRoomComeback& comeback);
  void RecvRoomComebackFailed(const room::PvPRoomComebackFailed& failure);
  void RecvComebackResult(const room::PvPComebackResult& result);
  void RecvMatchingProgress(const room::MatchingProgress& progress);
  void RecvPvpsvChange(const room::PvPsvChange& change);
  void RecvUserPhaseLimitTime(const room::LimitTime& limit);
  void RecvRetireResult(const room::RetireResult& result);
  void OnDisconnect();
  void stepComeback();
  // The battle's end as the result request will report it; false outside a battle.
  bool recordResult(bool is_win);
  // A member's confirmed plays, or those sent as its input time ran out.
  void sendPlay(std::string_view no_hand, Member member_type, bool is_timeup);

  std::array<MemberInfo, kMemberSlots> m_member_info_list;
  std::optional<room::PvPRoomInfo> m_room_info;
  std::optional<room::PvPsvChange> m_sv_change;
  std::unique_ptr<PvPsvClient> m_pvpsv_client;
  // Clients let go inside their own poll, freed after it.
  std::vector<std::unique_ptr<PvPsvClient>> m_old_clients;
  proto::BattleSvInfo m_sv_info;
  int32_t m_trans_flag = toInt(TRANS_FLAG::NONE);
  bool m_is_wall_up = false;
  Member m_select_member_type = Member::NONE;
  int32_t m_limit_time = 0;
  bool m_close_notify = false;
  bool m_is_delete = false;
  bool m_is_gameend = false;
  bool m_is_disconnected = false;
  bool m_is_host = false;
  bool m_is_retire = false;
  bool m_is_init = false;
  bool m_is_result_sent = false;
  // The link has closed: the close step runs after the poll.
  bool m_is_close_pending = false;
  bool m_is_in_close_step = false;
  // The close step has run since the last connect: the link's own close event adds nothing.
  bool m_is_close_run = false;
  // A server change in a running battle: the new link comes back into the match.
  bool m_is_moving_match = false;
  ConnectCb m_connect_cb;
  Action m_close_cb;
  EntryCb m_entry_cb;

 public:
  COMEBACK_STATE mp_comeback_state = COMEBACK_STATE::NONE;
  // The battle's commander choice is open.
  bool isDravelSelect = false;
  // A lost link has come while the commander choice was open: a reconnect window is due.
  bool isOpenComebackWin = false;
};
