#pragma once

#include "battle/results/result_data.h"
#include "net/api/records/envelope.h"
#include "rules/rules_enums.h"
#include "shared/singleton/singleton.h"

// The device's save of a play whose end request is not answered yet, kept by the title's save
// manager; the application connects these.
struct ResumeSave {
  static inline Action save_solo_battle;
  static inline Action save_team_battle;
  static inline Action save_team_race;
  static inline Action delete_all;
};

// Stands between the end of a play (a battle, a story, an explore run) and the result screen. It
// keeps the facts of the battle that has just ended, from which alone its end request is built,
// and the result data of the last finished play, which the result screen plays back.
class ResultMgr : public TSingleton<ResultMgr> {
 public:
  using RESULT_KIND = results::RESULT_KIND;
  using ResultData = results::ResultData;
  using ExploreResultData = results::ExploreResultData;
  using TeamBattleResultData = results::TeamBattleResultData;
  using StoryResultData = results::StoryResultData;
  using PvPResultData = results::PvPResultData;
  using TeamRaceResultData = results::TeamRaceResultData;
  using Envelope = proto::CommonReceiveData;

  // The facts of the battle that has just ended. The resume save keeps them, so that the same
  // request can be sent again after a restart.
  struct TempInfo {
    int64_t room_id = -1;
    std::string boss_name;
    int32_t boss_id = 0;
    int32_t progress = 0;
    std::vector<std::string> input_cmds;
    std::vector<int32_t> enemy_dead_bits;
    bool is_win = true;
    bool is_pvp_retire = true;
    bool is_retry = false;  // an explore retry or a PvP replay keeps the manager into the next play
    int32_t battle_id = 0;
    int32_t costume_id = 0;
    int32_t pvp_battle_mode = 0;  // a PVP_BATTLE_TYPE
    int64_t floor_id = -1;
    bool is_tower = false;
    int32_t tower_id = 0;
    BATTLE5_MODE battle_mode = BATTLE5_MODE::EXPLORE;
    bool is_2d = false;
  };

  // The arena's and the race's part in the facts of a battle that ends: the room, and the
  // arena's kind of battle or the race's floor. Both lie above the battle, so start-up sets these;
  // the race's is false without a race.
  static inline Callback<void(TempInfo&)> add_pvp_online_facts;
  static inline Callback<bool(TempInfo&)> add_team_race_facts;

  ResultMgr();

  const Ptr<ResultData>& res_data() const { return m_res_data; }
  TempInfo& temp_info() { return *m_temp_info; }
  bool has_temp_info() const { return static_cast<bool>(m_temp_info); }

  bool initialize();
  void release();
  void clear();

  void setTempInfoBattle(bool is_win);
  void setTempInfoExplore(const Ptr<proto::ExploreStartReceiveData>& start_data);

  void TeamBattleSoloEndSend(bool clearFlg);
  // `is_given_up`: the player left the room's battle before its end, which the room may have
  // reached meanwhile; a room that holds no result for the player sends it home without a word.
  void TeamBattleResultSend(bool is_given_up = false);
  void PvPEndSend();
  void PvPOnlineResultSend();
  void TeamRaceResultSend();

  void onTeamBattleSoloEnd(const Ptr<proto::TeamBattleSoloEndReceiveData>& data,
                           const Envelope& cmndata);
  void onTeamBattleResult(const Ptr<proto::TeamBattleResultReceiveData>& data,
                          const Envelope& cmndata);
  void onPvpEnd(const Ptr<proto::PvpEndReceiveData>& data, const Envelope& cmndata);
  void onPvPOnlineResult(const Ptr<proto::PvpOnlineResultReceiveData>& data,
                         const Envelope& cmndata);
  void onTeamRaceResult(const Ptr<proto::TeamRaceResultReceiveData>& data, const Envelope& cmndata);
  // The end of both PvP paths; an asynchronous battle also ends here directly, with no request.
  void onPvPEnd(PVP_BATTLE_TYPE battle_mode, int32_t af_pvp_point, int32_t bf_pvp_point,
                int32_t costume_id, bool is_win);

  void setExploreEndData(const Ptr<proto::ExploreEndReceiveData>& data);
  void setStoryEndData(const Ptr<proto::StoryMainEndReceiveData>& data);
  void setStoryEndData(const Ptr<proto::StorySubEndReceiveData>& data);
  void setStoryEndData(const Ptr<proto::StoryTeamBattleEndReceiveData>& data, bool is_solo);
  void setTeamBattleResultData(const Ptr<proto::TeamBattleSoloEndReceiveData>& data);
  void setTeamBattleResultData(const Ptr<proto::TeamBattleResultReceiveData>& data);
  void setPvPData(const Ptr<proto::PvpOnlineResultReceiveData>& data);
  void setTeamRaceData(const Ptr<proto::TeamRaceResultReceiveData>& data);

 private:
  // Deletes the resume save and reports a server error; false after an error.
  bool acceptEnd(const Envelope& cmndata);
  // The record of a solo end that nothing recorded: no win, so nothing cleared.
  static const TempInfo& nothingRecorded();
  void clearExtensionTables();
  template <class Data, class Reply>
  void applyBattleEnd(const Ptr<Reply>& data);
  template <class Reply, class... Args>
  void applyStoryEnd(const Ptr<Reply>& data, Args... args);

  Ptr<ResultData> m_res_data;
  Ptr<TempInfo> m_temp_info;
  // The last solo end request reported a clear.
  bool m_is_clear_sent = false;
  // The last team battle result request was for a battle that the player gave up.
  bool m_is_given_up = false;
};
