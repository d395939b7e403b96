#pragma once

#include "net/api/raid/team_race.h"
#include "net/api/records/envelope.h"
#include "net/room/tbp_client.h"
#include "shared/global/date_time.h"
#include "shared/singleton/singleton.h"

namespace engine {
class Texture;
}
class BattlesvMgr;

// One visit to the team race, from its entry screen through the matching room to the end of the
// race battle: the race's two game server requests, the connection to its room server and the
// race room there, and the gimmick icons of the race battle. Each transmission puts up the wait
// wall and holds a bit of `is_busy` until its answer.
//
//   const Ref<TeamRaceMgr> race = TeamRaceMgr::Instance();
//   race->teamraceShowSend(bind(this, &TeamRaceEntry::onTeamRaceShowReceive));
class TeamRaceMgr : public TSingleton<TeamRaceMgr> {
 public:
  struct TRANSMISSION {
    enum : int32_t {
      NONE = 0,
      PROTO_TM_SHOW = 1,
      PROTO_TM_ENTRY = 2,
      BTL_SV_CONNECT = 4,
      BTL_SV_RM_CREATE = 8,
      BTL_SV_RM_ENTER = 16,
    };
  };
  NAMED_ENUM(PLAY_MODE, int32_t, ROOM_CREATE, ROOM_ENTER);

  // What a room request reports when the room server is not connected.
  static constexpr int32_t BTL_SV_CONNECT_ERR = -10000000;

  using ProtoCallback = Callback<bool(const proto::CommonReceiveData&)>;
  using ConnectCallback = Callback<void(bool)>;
  using EndCallback = Callback<void(int32_t, const std::string&)>;

  TeamRaceMgr();

  void initialize();
  void release();
  void clearCallBack();

  bool is_busy() const { return m_is_busy > 0; }
  bool isPending(int32_t bit) const { return (m_is_busy & bit) != 0; }
  PLAY_MODE play_mode() const { return m_play_mode; }
  int64_t floor_id() const { return m_tm_entry_data.floorid; }
  int64_t my_roomid() const { return m_tm_entry_data.roomid; }
  const proto::TeamRaceEntryReceiveData& entry_data() const { return m_tm_entry_data; }

  // The race being held, kept from the last successful show reply; the asker hears a refusal too.
  void teamraceShowSend(ProtoCallback cb);
  void onTeamRaceShowReceive(const Ptr<proto::TeamRaceShowReceiveData>& receive_data,
                             const proto::CommonReceiveData& cmn_data);
  // Enters the race with the selected deck and the last saved password; the asker reads the code.
  void teamRaceEntrySend(ProtoCallback cb);
  void onTeamRaceEntryReceive(const Ptr<proto::TeamRaceEntryReceiveData>& recv_data,
                              const proto::CommonReceiveData& cmn_data);

  // To the room server of the entry reply; `reconnection` keeps the player's seat.
  void connectBtlSVSend(ConnectCallback cb, bool reconnection);
  void onConnectBtlSVReceive(bool is_connect);
  void connectError(bool is_delete);
  // The race room of the entry reply; only a code of 0 is success.
  void roomCreateBtlSVSend(EndCallback cb);
  void roomEnterBtlSVSend(EndCallback cb);
  void onRoomCreateBtlSVReceive(int32_t res_code, const std::string& res_str);
  void onRoomEnterBtlSVReceive(int32_t res_code, const std::string& res_str);
  void endError(int32_t res_code, const std::string& res_str);
  void onException(std::string_view except, const std::string& e);

  // The icons of the race battle's gimmicks, by gimmick type; false without a gimmick row.
  void loadGimmickIcon(Callback<void(bool)> end_cb);
  // That type's icon, else the empty slot's, else none.
  Ptr<engine::Texture> getGimmickIcon(int32_t gimmick_type) const;

  void goToBattleScene();

  int32_t mp_show_cnt = 0;
  bool mp_is_race_session = false;
  bool mp_is_change_schedule = false;
  std::string mp_password;
  proto::TeamRaceShowReceiveData mp_race_show_data;
  // What the room server said of the countdown, also while no matching room was there to hear
  // it: when it ends on the device's clock, and whether it has ended.
  std::optional<DateTime> mp_countdown_end;
  bool mp_is_countdown_finished = false;

 private:
  void startTransmission(int32_t bit);
  void endTransmission(int32_t bit);
  bool protoCb(const proto::CommonReceiveData& cmn_data);
  void listenTo(BattlesvMgr& rooms);
  void roomRequest(int32_t bit, EndCallback cb);
  void onRoomAnswer(int32_t bit, int32_t res_code, const std::string& res_str);

  int32_t m_is_busy = TRANSMISSION::NONE;
  PLAY_MODE m_play_mode = PLAY_MODE::ROOM_CREATE;
  proto::TeamRaceEntryReceiveData m_tm_entry_data;
  std::map<int32_t, Ptr<engine::Texture>> m_gimmick_icon_list;
  ProtoCallback m_proto_cb;
  ConnectCallback m_connect_cb;
  EndCallback m_end_cb;
};
