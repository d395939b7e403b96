#pragma once

#include "net/api/quest/pvp.h"
#include "net/api/records/card.h"
#include "rules/battle_plugin_impl_playback_log.h"
#include "shared/singleton/singleton.h"

namespace battle {
struct BattleSetup;
}  // namespace battle
namespace teamslpl {
struct PartnerData;
}  // namespace teamslpl

// The battles against other players' decks: the arena's requests and their replies, the log of a
// battle that the server fought, and its end, skip and replay. Screens that start a battle make it;
// everyone else asks `getInstance` and does nothing without one.
class PvPMgr : public TSingleton<PvPMgr> {
 public:
  using Envelope = proto::CommonReceiveData;
  // Called with the reply's envelope, or with none when the request was not sent.
  using EndCallback = Callback<void(const Envelope*)>;
  using Partners = std::vector<teamslpl::PartnerData>;

  // The log of the last battle, which its replay plays.
  using PvPInitLogData = battle::PvPBattleLog::PvPInitLogData;
  using PvPTurnLogData = battle::PvPBattleLog::PvPTurnLogData;

  // What the result screen shows of the last battle.
  struct PvPEndData {
    int32_t battle_mode = 0;  // a PVP_BATTLE_TYPE
    int32_t bf_pvp_point = 0;
    int32_t af_pvp_point = 0;
    bool is_win = false;
  };

  PvPMgr();

  // One request is on its way at a time: a request made meanwhile is not sent, and its callback
  // hears at once of no envelope. A reply answers only the manager that sent its request: one that
  // a released manager waited for is let pass.
  bool isBusy() const { return static_cast<bool>(m_soc_proto_callback); }
  bool setSocProtEndCallback(EndCallback callback);
  void pvpShow(EndCallback callback);
  void pvpStartSend(PVP_BATTLE_TYPE type, const Partners& partners, EndCallback callback);
  void pvpEntrySend(PVP_BATTLE_TYPE type, const Partners& partners, EndCallback callback);
  void pvpEntrySendRetry(EndCallback callback);
  proto::PvpDeckInfo createPvPDeckInfo(DRAVEL_TYPE type, int8_t deck_idx, bool is_add);

  // Ends the replayed battle with its result, or goes home without one.
  void PvPEnd();
  void PvPSkip() { PvPEnd(); }
  // Stages the last battle again.
  void PvPReplay();
  // The battle scene, on the field, which stages the stored battle.
  static void goToBattle();
  battle::BattleSetup battleSetup() const;
  // The battle scene of a live battle, whose room the online session holds.
  static void goToOnlineBattle();
  battle::BattleSetup onlineBattleSetup() const;
  static void release();

  // The decks of the last start or entry, in commander-type order; a type without one is left out.
  std::vector<proto::DeckInfo> mp_select_deck_list() const;
  const proto::PvpShowReceiveData& mp_pvp_show_data() const { return m_show_data; }
  // Show data that is set is known, as a reply's is.
  void set_mp_pvp_show_data(proto::PvpShowReceiveData data);
  bool has_show_data() const { return m_has_show_data; }

 private:
  // The kinds of the arena's requests, each answered by its own reply.
  enum class Kind { SHOW, START, ENTRY };
  // The request that is on its way: its kind, and its number among the requests of that kind.
  struct Ticket {
    Kind kind = Kind::SHOW;
    uint64_t number = 0;
  };

  void takeTicket(Kind kind);
  // Counts the reply of that kind, and tells whether it answers this manager's request.
  bool isOwnReply(Kind kind);
  void socProtEndCallback(const Envelope& cmndata);
  void onPvpShow(const Ptr<proto::PvpShowReceiveData>& data, const Envelope& cmndata);
  void onPvPOnlineEntry(const Ptr<proto::PvpOnlineEntryReceiveData>& data, const Envelope& cmndata);
  void onPvpStart(const Ptr<proto::PvpStart2ReceiveData>& data, const Envelope& cmndata);
  // The old debug start is never asked for: its reply changes nothing.
  void onDebugPvpStart(const Ptr<proto::DebugPvpStartReceiveData>& data, const Envelope& cmndata);
  void onGivenUp();
  void selectDecks(PVP_BATTLE_TYPE type, const Partners& partners);
  void sendEntry(std::vector<int8_t> deck_idx);
  int32_t costumeId() const;
  // The kept log as the replay plays it; none before a battle has started.
  Ptr<const battle::PvPBattleLog> replayLog() const;

  EndCallback m_soc_proto_callback;
  std::optional<Ticket> m_ticket;
  // By commander type, from the first one on.
  std::array<std::optional<proto::DeckInfo>, 4> m_select_deck_list;
  proto::PvpShowReceiveData m_show_data;
  bool m_has_show_data = false;

 public:
  proto::PvpStart2ReceiveData mp_pvp_start_data;
  proto::PvpOnlineEntryReceiveData mp_pvp_entry_data;
  PVP_BATTLE_TYPE mp_pvp_battle_mode = PVP_BATTLE_TYPE::FREE;
  // The raw `DRAVEL_TYPE` value.
  int8_t mp_select_dravel_type = 0;
  int32_t mp_show_cnt = 0;
  bool mp_is_rank_btl_session = false;
  bool mp_is_change_schedule = false;
  bool mp_is_replay = false;
  bool mp_is_retry = false;

 private:
  // Only the start reply writes them, and only the battle's end and replay read them.
  std::optional<PvPInitLogData> pvpInitLogData;
  std::vector<PvPTurnLogData> pvpTrunLogDataList;
  std::optional<PvPEndData> pvpEndData;
};
