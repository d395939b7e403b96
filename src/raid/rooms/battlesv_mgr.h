#pragma once

#include "battle/setup/battle_setup.h"
#include "raid/rooms/battlesv_client.h"
#include "rules/rules_enums.h"
#include "shared/singleton/singleton.h"

// The session with the battle room server of a team battle or a team race: it owns the room's
// client and keeps what the server said of the room and its members. Every room notice, connection
// event and comeback request goes to the notifier of the play mode (`TeamBattleMode`,
// `TeamRaceMode`), which keeps that mode's state, tells the raid's manager and the room's screen
// while that screen exists, and tells other flows through `notices`. A flow subscribes with `bind`,
// so it hears only while it lives.
//
//   const auto rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMBATTLE, false);
//   rooms->notices.connectFinished += bind(this, &TeamStMake::OnConnected);
//   rooms->Connect(team_bt_mgr.mp_battlesv);
//   ... rooms->SendRoomCreateRequest({...});
//   if (!rooms->mp_battlesv_client->SendChat(stamp)) ... the stamp did not go
//
// Nothing here deletes itself or its client inside a callback of the link: `Disconnect` is a
// request, carried out after the poll that closes the link.
namespace battle {
struct CommandBatch;
}

class BattlesvMgr : public TSingleton<BattlesvMgr> {
 public:
  NAMED_ENUM(PLAY_MODE, int32_t, TEAMBATTLE, TEAMRACE);
  NAMED_ENUM(COMEBACK_STATE, int32_t, NONE, EXEC, WAIT, READY, FAILED);
  using Member = room::Member;
  using MemberInfo = std::optional<room::RoomMemberInfo>;

  static constexpr float CARD_SELECT_INIT_TIME = 30.0f;
  static constexpr int32_t TEAMRACE_MAX_TEAM_NUM = 2;
  static constexpr size_t kMemberSlots = static_cast<size_t>(Member::sizeof_BATTLE5_MEMBER_TYPE);

  // What the flows that wait on the room hear, beside its screens, which the notifier of the play
  // mode tells itself.
  struct RoomNotices {
    // The connect that `Connect` started has ended: `IsConnected` tells how.
    Event<bool> connectFinished;
    // The answers to `SendRoomCreateRequest` and `SendRoomEnterRequest`; a lost link answers
    // a pending one with a failure.
    Event<int32_t, const std::string&> roomCreateResult;
    Event<int32_t, const std::string&> roomEnterResult;
    // The link closed, for whatever reason, after the room's screen has heard of it.
    Event<> closed;
    Event<const room::RoomMemberInfo&> membersEntry;
    Event<int32_t> countdownStart;
    Event<int32_t> countdownStartRequest;  // 0: started
    Event<> countdownFinish;               // `mp_multi_start_data` holds the battles
    Event<> countdownCancel;
  };

  // The notifiers of the play modes (notify_mode_base.h, team_battle_mode.h, team_race_mode.h).
  class NotifyModeBase;
  class TeamBattleMode;
  class TeamRaceMode;

  BattlesvMgr();
  ~BattlesvMgr() override;

  // A fresh session; an earlier one's client is dropped.
  static Ref<BattlesvMgr> Initialize(PLAY_MODE mode, bool reconnection);

  RoomNotices notices;

  void onFrame();
  // Starts to connect to the server of a room reply; `connectFinished` follows.
  void Connect(const proto::BattleSvInfo& server);
  // Closes the link, then calls `callback` and drops the session when `is_delete`. Without a link
  // that happens now; otherwise the poll that closes the link calls `callback` before `closed`,
  // and the drop follows that poll.
  void Disconnect(bool is_delete, Action callback = {});
  void retire();
  bool IsConnected() const;
  bool IsComeback() const { return mp_comeback_state != COMEBACK_STATE::NONE; }

  // The room's own requests; false when they could not go, and then nothing is pending.
  bool SendRoomCreateRequest(const room::RoomCreateRequest& request);
  bool SendRoomEnterRequest(const room::RoomEnterRequest& request);

  // The battle's own messages; each says whether it went.
  bool SendCardPlay();
  bool SendCardPlayTimeup();
  bool SendCardPlayPlan();
  bool SendBurstSkillExecReserve();
  bool SendComeback();
  // "LoadingFinish" before the first battle; before a later one "GameNextFinish", once both the
  // battle and the server are ready for it.
  bool SendGameStartSetupFinish();
  bool SendAwakeSkip();
  bool SendChaliceSphrSkip();
  // The room answers a reservation by marking it; one that could not go is never marked, so the
  // caller is told true either way.
  bool SendChaliceSphrReserve(BATTLE5_SPHR_SLOT slot);
  // A message of the running battle that could not go: the reconnect window, once.
  void notifyLinkLost();

  // None outside 0..11.
  const MemberInfo& GetRoomMemberInfo(Member type) const;
  const MemberInfo& GetRoomMemberInfoPlayer() const {
    return GetRoomMemberInfo(mp_member_type_player);
  }
  bool IsRoomMemberMinimum() const;
  bool IsRoomMemberGathered() const;
  Member IsRoomMemberReserve() const;
  bool IsHostMember(Member type) const { return type == mp_room_info.owner_member_type; }
  bool IsHostSelf() const { return IsHostMember(mp_member_type_player); }
  float GetBattleGameSpeed() const { return static_cast<float>(mp_room_info.game_speed) * 0.01f; }
  bool GetMuteState(DRAVEL_TYPE type) const;
  void SetMuteState(DRAVEL_TYPE type, bool is_mute);

  // The battles of the start data, as a battle's set-up fights them.
  std::vector<battle::BattleWave> startWaves() const;
  // The team race (battlesv_mgr_race.cpp): the members of each race room on the floor, the
  // race points, the race messages and the gimmicks that the server announced.
  struct RoomMemberInfoList {
    explicit RoomMemberInfoList(int64_t roomid);
    // None for other than the four users.
    const MemberInfo& getMember(Member type) const;
    // A record without a user id over a placeholder stays a placeholder.
    void addMember(room::RoomMemberInfo info);
    void removeMember(Member type);
    int64_t getRoomID() const { return m_roomid; }
    void setRoomID(int64_t roomid);

   private:
    int64_t m_roomid = 0;
    std::array<MemberInfo, Const::BATTLE5_USER_MAX> m_list;
  };
  bool SendRaceRoomCreateRequest(const room::RaceRoomCreateRequest& request);
  bool SendRaceRoomEnterRequest(const room::RaceRoomEnterRequest& request);
  const std::vector<RoomMemberInfoList>& mp_tm_member_info_list() const {
    return m_tm_member_info_list;
  }
  const MemberInfo& GetRaceRoomMemberInfo(Member idx, int64_t roomid) const;
  const MemberInfo& GetRaceRoomMemberInfoPlayer() const;
  // 0 past the last list; -1 for a room without one.
  int64_t getOrderOfRaceRoomID(int32_t idx) const;
  int32_t getOrderOfRaceIndex(int64_t roomid) const;
  int32_t mp_team_num() const { return static_cast<int32_t>(m_tm_member_info_list.size()); }
  bool IsRaceRoomMemberGathered() const;
  bool IsRaceHostMember(Member type, int64_t roomid) const;
  bool IsRaceHostSelf() const;
  bool isStackRaceMessage() const { return !m_race_msg_list.empty(); }
  const std::optional<room::RaceMessage>& popRaceMessage();
  void endRaceMessage() { mp_race_message.reset(); }
  int32_t getTeamRacePt() const { return m_teamrace_pt; }
  // Never below 0.
  void sumTeamRacePt(int32_t pt);
  // The points of the battle now fought; 0 outside a battle and past the race's battles.
  int32_t getWinTeamRacePt() const;
  void endGimmickPreview() { mp_gimmick_prev.reset(); }
  void endGimmickFix() { mp_gimmick_fix.reset(); }
  void endGimmickAction() { mp_gimmick_action.reset(); }
  void endGimmickComeback() { mp_gimmick_comeback.reset(); }
  // A race battle's end has come from the server and waits for the presentation to be idle.
  bool mp_wait_teamrace_btl_end() const;

  // The link's notices, which the client that the session owns tells it as they come.
  void OnConnected();
  void OnClosed();
  // `except` names the kind of the link's failure (`room::TBP_EXCEPTION`).
  void OnException(std::string_view except, const std::string& error);
  // The close of a window after which the battle cannot go on: it is given up, and a team battle's
  // result, which the room may have kept for the player, is asked for.
  static void closeRetireError(Ref<SceneObject> dialog, bool asks_result);
  bool owns(const room::BattlesvClient* client) const { return mp_battlesv_client.get() == client; }

  // The room's messages, each record as the client that the session owns reads it. The room's
  // notices are handed as they are to the notifier of the play mode; a race room's member and
  // stamp carry their room id, and its start data comes in the form that the session keeps.
  void OnRoomCreateRequestResult(const room::RoomCreateRequestResult& result);
  void OnRoomEnterRequestResult(const room::RoomEnterRequestResult& result);
  void OnRoomMember(const room::RoomMemberInfo& info);
  void OnRoomMemberReserve(const room::RoomMemberReserveInfo& reserve);
  void OnRoomDelete();
  void OnRoomCountdownStartRequestRes(const room::RoomCountDownStartRequest& answer);
  void OnRoomCountdownStart(const room::RoomCountdownStart& start);
  void OnRoomCountdownFinish(const room::RoomCountdownFinish& start);
  void OnRoomCountdownFailed(const room::RoomCountdownFailed& failure);
  void OnRoomCountdownCancel();
  void OnRoomMatchingConditionReset();
  void OnMemberChat(const room::MemberChat& chat);
  void OnGameClose(const room::GameEndResult& end);
  void OnGameNextStart(const room::GameNextStart& next);
  // The server's clock at the battle's start; its result commands the client stages itself.
  void OnApiGameStart(int32_t sv_time);
  void OnContinueResult(const room::ContinueResult& result);
  void OnContinueFailed(const room::ContinueFailed& failure);
  void OnUserPhaseLimitTime(const room::TimeupResult& timeup);
  void OnChaliceSphrSkipExec(const room::ChaliceSphrSkipExec&);
  void OnDisconnect(const room::Disconnect&);
  void OnAwakeSkipExec(const room::AwakeSkipExec&);
  void OnComebackResult(const room::ComebackResult& result);
  void OnRoomComeback(const room::RoomComeback& comeback);
  void OnRoomComebackFailed(const room::RoomComebackFailed& failure);
  // What the race announces; each record replaces the last of its kind.
  void OnGimmickAction(const room::GimmickAction& action);
  void OnRaceMessage(const room::RaceMessage& message);
  void OnGimmickPreview(const room::GimmickPreview& preview);
  void OnGimmickFix(const room::GimmickFix& fix);
  void OnGimmickComeback(const room::GimmickComeback& comeback);
  // A frame of the link that could not be read: the link is closing.
  void OnMalformed(const std::string& error);

 private:
  // A member record as it is read: the seat is the player's own when it holds the logged-in user
  // and the computer does not play it. A race room's members are read the same way.
  static room::RoomMemberInfo readMember(const room::RoomMemberInfo& info);
  void finishConnect();
  // The drop of a requested close that has happened; true when it dropped the session.
  bool carryOutDisconnect();
  // The notifier of a play mode, for this session.
  std::unique_ptr<NotifyModeBase> makeNotifier(PLAY_MODE mode);
  // The chat scene's stamps go out over this session's link.
  void bindStampLine();
  bool sendStamp(int32_t id);
  // The race notifier, none in a team battle.
  TeamRaceMode* raceMode() const;

  // "Comeback" as the room takes it: the player, the room, its token and the battle now fought.
  room::Comeback comebackMessage() const;
  void stepComeback();
  void openRetireError(const std::string& text);
  template <class M>
  bool sendPlay(std::string_view no_hand, bool (room::BattlesvClient::*send)(const M&));

  // The room is the race room of the player's entry.
  static bool isOwnRaceRoom(int64_t roomid);
  // The player's own race room first, then one without a room (id 0), each full of placeholders;
  // a member of a room not yet listed adds that room's list.
  void makeRaceRoomLists();
  // The batch in which a comeback's catch-up is staged.
  static constexpr std::string_view kComebackBatch = "RecvRoomComeback";
  // A comeback's catch-up, once it is staged, says how the race stands.
  void onRaceCatchUp(const battle::CommandBatch& batch);

  std::array<MemberInfo, kMemberSlots> m_member_info_list;
  std::array<std::optional<room::RoomMemberReserveInfo>, kMemberSlots> m_member_reserve_list;
  std::vector<RoomMemberInfoList> m_tm_member_info_list;
  // A requested close: its callback runs as the link closes, its drop once that poll has returned.
  Action m_disconnect_callback;
  bool m_disconnect_delete = false;
  bool m_disconnect_notify = false;
  std::unique_ptr<NotifyModeBase> m_notify_mode;
  int32_t m_teamrace_pt = 0;
  std::deque<room::RaceMessage> m_race_msg_list;

 public:
  // The client of the current connection: every message that the session does not send itself goes
  // straight through it, and its `send` says whether it went.
  std::unique_ptr<room::BattlesvClient> mp_battlesv_client;
  room::RoomInfo mp_room_info;
  Member mp_member_type_player = Member::NONE;
  room::RoomCountdownFinish mp_multi_start_data;
  bool mp_gameend = false;
  bool mp_disconnected = false;
  bool mp_gamenextstart_cl = false;
  bool mp_gamenextstart_sv = false;
  COMEBACK_STATE mp_comeback_state = COMEBACK_STATE::NONE;
  float mp_select_time = CARD_SELECT_INIT_TIME;
  PLAY_MODE mp_play_mode = PLAY_MODE::TEAMBATTLE;
  // The race's gimmicks as last announced; none once presented.
  std::optional<room::GimmickPreview> mp_gimmick_prev;
  std::optional<room::GimmickFix> mp_gimmick_fix;
  std::optional<room::GimmickAction> mp_gimmick_action;
  std::optional<room::GimmickComeback> mp_gimmick_comeback;
  std::optional<room::RaceMessage> mp_race_message;
  int32_t muteDravalTypeFlag = 0;

 private:
  // An earlier client or notifier may be the one whose callback asks for a new session: it goes
  // after the poll.
  std::vector<std::unique_ptr<room::BattlesvClient>> m_old_clients;
  std::vector<std::unique_ptr<NotifyModeBase>> m_old_notify_modes;
  bool m_is_connecting = false;
  bool m_is_create_pending = false;
  bool m_is_enter_pending = false;
  bool m_is_drop_due = false;
  // A comeback's catch-up is under way: a pending end waits for it.
  bool m_is_race_catching_up = false;
  // The room has refused the comeback: its window gives the battle up, so the link that the room
  // closes after it offers no reconnect.
  bool m_is_comeback_refused = false;
};
