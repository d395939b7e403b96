#pragma once

#include "battle/setup/battle_setup.h"
#include "net/api/cards/decks.h"
#include "net/api/core/user_buff.h"
#include "net/api/quest/tower_quest.h"
#include "net/api/raid/boss_details.h"
#include "net/api/raid/lobby.h"
#include "net/api/raid/partners.h"
#include "net/api/raid/rooms.h"
#include "net/api/raid/solo_battle.h"
#include "net/api/records/envelope.h"
#include "net/api/records/how_to_get.h"
#include "net/room/tbp_client.h"
#include "raid/manager/team_bt_boss_data.h"
#include "raid/partner_select/partner_data.h"
#include "shared/singleton/singleton.h"

class BattlesvMgr;

// The state of one team battle play, from the boss choice to the battle and back: the boss tabs,
// the selection, the replies that the screens share and the continue settings of the coming battle.
// Every request keeps one completion callback; a later request replaces the earlier one's.
class TeamBtMgr : public TSingleton<TeamBtMgr> {
 public:
  // What the stage and tower quests, which start team battles from above, tell of the battle:
  // the boss picked on the stage, and the stage and floor that the way back leads to. Start-up
  // sets these.
  static inline Callback<void(TeamBtMgr&)> select_stage_boss;
  static inline Callback<void(proto::TeamBattleSceneTransitionInfo&)> add_quest_place;

  enum class PLAY_MODE { SOLO, ROOM_CREATE, ROOM_ENTER, ALCHEMIST };
  enum class BOSS_TYPE { NORMAL, SPECIAL, KEY, SCHEDULE, TOWER, EVENT, ALCHEMIST };
  static constexpr int32_t sizeof_BOSS_TYPE = 7;
  using Envelope = proto::CommonReceiveData;
  using RecvCallback = Callback<void(const Envelope&)>;
  // The card list of a boss's deck limit, blank when the envelope is a refusal.
  using DeckLimitCardShowCallback =
      Callback<void(const Envelope&, const proto::DeckLimitCardShowReceiveData&)>;
  using BossList = std::vector<TeamBtBossData>;

  TeamBtMgr();

  bool Initialize(PLAY_MODE mode);
  void onFrame();

  // The current tab's list.
  BossList& mp_boss_list() { return m_boss_list.at(toInt(mp_boss_type)); }
  const BossList& bossList(BOSS_TYPE type) const { return m_boss_list.at(toInt(type)); }
  bool mp_is_only_my_deck() const {
    return mp_select_boss_info && mp_select_boss_info->is_only_my_deck != 0;
  }
  const std::vector<proto::PartnerInfo>& mp_select_partner_list() const {
    return m_select_partner_list;
  }

  // Selection.
  void SetBossType(BOSS_TYPE boss_type);
  void SetBossSelectGroupIndex(int32_t idx);
  void SetBossSelectBossID(int32_t bossid);
  void SetStorySelectStoryID(int32_t storyid);
  // The player has seen the boss's challenges: every list that shows the boss drops their "new"
  // mark.
  void ClearChallengeNew(int32_t bossid);
  void SetBossSelectDiffIndex(int32_t idx);
  void SetStageBossSelect() { select_stage_boss(*this); }
  void SetStageBossInfo(const proto::TeamBattleBossInfo& boss_info);
  bool SearchBossGroupID(int32_t group_id);
  bool SearchBossID(int32_t boss_id);
  bool SearchStoryID(int32_t story_id);
  bool SetBossData(int32_t bossid);
  std::optional<proto::TeamBattleBossGroupInfo> GetBossGroupSelectIdx(int32_t group_idx) const;
  std::optional<proto::TeamBattleBossGroupInfo> GetBossGroupInfo(int32_t group_id) const;
  std::optional<proto::TeamBattleBossInfo> GetBossInfo(int32_t group_idx, int32_t diff_idx) const;
  std::optional<proto::TeamBattleBossInfo> GetBossInfoFromBossID(int32_t group_idx, int32_t bossid);
  std::optional<proto::StoryTeamBattleInfo> GetStoryInfoFromStoryID(int32_t group_idx,
                                                                    int32_t storyid);
  bool IsAllClearNormalBossGroup() const;
  bool IsEventBossGroup() const { return !bossList(BOSS_TYPE::EVENT).empty(); }

  // Tabs.
  void SetBossInfo(const std::vector<proto::TeamBattleBossGroupInfo>& normal_groups,
                   const std::vector<proto::TeamBattleBossGroupInfo>& special_groups,
                   const std::vector<proto::TeamBattleBossGroupInfo>& key_groups,
                   const std::vector<proto::TeamBattleBossGroupInfo>& event_groups,
                   const std::vector<proto::TeamBattleBossGroupInfo>& alchemist_groups);
  void UpdateBossInfo(const std::vector<proto::TeamBattleBossInfo>& boss_infos);
  // The key groups that are open, then those that are sealed, each in the order given.
  static BossList CreateKeyBossDataList(const BossList& master);
  void SetScheduleInfo(const std::vector<proto::TeamBattleBossScheduleInfo>& schedules);
  // Entries of groups that the schedule tab lacks are left out.
  void UpdateScheduleInfo(const std::vector<proto::TeamBattleBossScheduleInfo>& updates);

  // Solo battles.
  void TeamBattleSoloShowSend(RecvCallback callback);
  void TeamBattleSoloShowSend(RecvCallback callback, DRAVEL_TYPE active_dravel_type);
  void TeamBattleSoloPartnerShowSend(RecvCallback callback);
  void TeamBattleSoloStartSend(DRAVEL_TYPE deck_dravel_type, int8_t deck_dravel_type_idx,
                               const std::vector<teamslpl::PartnerData>& partners,
                               RecvCallback callback);
  void TeamBattleSoloStartSend(DRAVEL_TYPE deck_dravel_type, int8_t deck_dravel_type_idx,
                               RecvCallback callback);
  void TeamBattleSoloContinueSend(RecvCallback callback);
  // The callback hears every reply; only a good one replaces the kept state and the tower's bosses.
  void TowerQuestShowSend(int32_t towerid, RecvCallback callback);
  int32_t GetChallengeTowerBossID() const;
  std::optional<proto::TowerQuestFloorInfo> GetTowerFloorInfoFromBossID(int32_t bossid) const;
  std::optional<proto::TowerQuestRankInfo> GetTowerRankInfoFromBossID(int32_t bossid) const;
  void GoToBattleScene();
  // The battle that the last solo start reply describes.
  battle::BattleSetup battleSetup(bool is_2d) const;
  // A room's battles, as its countdown announced them.
  battle::BattleSetup roomBattleSetup(bool is_2d) const;
  battle::CONTINUE_MODE continueMode() const;
  void SetNowTeamBattleSceneTransitionInfo();

  // Schedules, keys and the boss's side requests.
  void TeamBattleScheduleShowSend(bool is_solo, RecvCallback callback);
  void TeamBattleScheduleUpdateSend(bool is_solo, int32_t group_id, RecvCallback callback);
  void UserBuffExecSend(int32_t buff_id, RecvCallback callback);
  void ChallengeShowSend(int32_t boss_id, RecvCallback callback);
  // Without a selected boss nothing is sent.
  void onDailyClearRankShowSend(RecvCallback callback);
  void onTeamBattleClearDeckShowSend(RecvCallback callback);
  void TeamBattleScoreRewardLineup(int32_t bossid, RecvCallback callback);
  bool isNotHaveCard(int32_t card_id) const;
  void ClearGetCardList();

  // Rooms with other players. The search record grows over the searches of one manager's life.
  void TeamBattleMultiShowSend(RecvCallback callback);
  void TeamBattleMultiRoomCreateSend(DRAVEL_TYPE deck_dravel_type, int8_t deck_dravel_type_idx,
                                     RecvCallback callback);
  struct RoomSearch {
    std::string pass;
    int32_t is_rookie = 0;
    int32_t searchid = 0;
    int32_t boss_groupid = 0;
    int32_t bossid = 0;
    bool is_auto_matching = false;
  };
  void TeamBattleMultiRoomSearchSend(const RoomSearch& search, RecvCallback callback);
  // False, selecting nothing, for an index outside the last search's rooms.
  bool SetRoomIdx(int32_t idx);
  void TeamBattleMultiRoomReserveSend(RecvCallback callback);
  void TeamBattleMultiRoomReserveCancelSend(RecvCallback callback);
  void TeamBattleMultiRoomEnterSend(RecvCallback callback);
  // The battle room server: the connection from the last create or enter reply, and the room's
  // create or enter message. A socket that fails while one is pending fails it too.
  struct RoomAnswer {
    int32_t res_code = 0;
    std::string res_str;
  };
  using ConnectCallback = Callback<void(bool)>;
  // What the player is told when the battle server cannot be reached.
  static constexpr std::string_view BATTLE_SV_CONNECT_FAILED = "バトルサーバー接続失敗";
  using RoomCallback = Callback<void(RoomAnswer)>;
  void BattleSvConnect(ConnectCallback callback, bool reconnection);
  void BattleSvReConnect(ConnectCallback callback);
  void BattleSvRoomCreateRequest(RoomCallback callback);
  void BattleSvRoomEnterRequest(RoomCallback callback);
  void onBattleSvConnect();
  void onBattleSvRoomCreateRequest(RoomAnswer answer);
  void onBattleSvRoomEnterRequest(RoomAnswer answer);
  // The room's own answers: a refusal without a word of its own, with the link gone, is a failed
  // link.
  void onBattleSvRoomCreateRequest(int32_t res_code, const std::string& res_str);
  void onBattleSvRoomEnterRequest(int32_t res_code, const std::string& res_str);
  // The commander type of the last show, search, reserve, cancel or enter request.
  DRAVEL_TYPE deck_dravel_type() const { return m_deck_dravel_type; }

  // Deck limits.
  void DeckLimitShowSend(RecvCallback callback);
  void clearDeckLimitInfo() { mp_deckLimitShowData = nullptr; }
  std::optional<proto::DeckLimitInfo> getDeckLimitInfo() const {
    return getDeckLimitInfo(mp_select_bossid);
  }
  std::optional<proto::DeckLimitInfo> getDeckLimitInfo(int32_t bossid) const;
  bool isDeckLimitBoss(int32_t bossid) const { return getDeckLimitInfo(bossid).has_value(); }
  bool isDeckLimitBossInBossGroup(const std::optional<proto::TeamBattleBossGroupInfo>& group) const;
  std::optional<proto::DeckLimitDeckInfo> getDeckLimitDeckInfo(int32_t bossid,
                                                               DRAVEL_TYPE dravel_type,
                                                               int32_t deck_idx) const;
  bool isWarningDeckForDeckLimitInfo(int32_t bossid, DRAVEL_TYPE dravel_type,
                                     int32_t deck_idx) const;
  bool isWarningDeckForDeckLimitBossGroup(int32_t groupid, DRAVEL_TYPE dravel_type,
                                          int32_t deck_idx) const;
  void DeckLimitCardShowSend(int32_t bossid, DeckLimitCardShowCallback callback);

  // Raised when a limit timer of the current tab refreshed its text.
  Event<> me_boss_data_update_callback;

  PLAY_MODE mp_play_mode = PLAY_MODE::SOLO;
  BOSS_TYPE mp_boss_type = BOSS_TYPE::NORMAL;
  BOSS_TYPE mp_prev_boss_type = BOSS_TYPE::NORMAL;
  bool mp_is_normal_pass = false;
  int32_t mp_select_boss_group_index = 0;
  int32_t mp_select_boss_diff_index = 0;
  int32_t mp_select_bossid = 0;
  std::optional<proto::TeamBattleBossGroupInfo> mp_select_boss_group;
  std::optional<proto::TeamBattleBossInfo> mp_select_boss_info;
  int32_t mp_select_storyid = 0;
  std::optional<proto::StoryTeamBattleInfo> mp_select_story_info;
  int32_t mp_select_story_diff_index = 0;
  int32_t mp_game_start_time = 0;
  int64_t mp_room_id = 0;
  // The room to create, as the set-up window left it; a joined room's terms after `SetRoomIdx`.
  std::string mp_password;
  TEAMBATTLE_ROOM_TYPE mp_room_type = TEAMBATTLE_ROOM_TYPE::NORMAL;
  DECK_RANK mp_room_deck_rank_limit = DECK_RANK::F;
  int32_t mp_room_hp = 0;
  int32_t mp_room_fame = 0;
  std::string mp_room_comment;
  std::optional<proto::TeamBattleRoomInfo> mp_select_room_info;
  Ptr<proto::TeamBattleMultiShowReceiveData> mp_multi_show_data;
  Ptr<proto::TeamBattleMultiRoomSearchReceiveData> mp_multi_search_data;
  // The last search reply brought boss lists that the lobby's filter has not taken yet.
  bool mp_is_multi_search_data = false;
  int32_t mp_reserve_limit_time = 0;
  proto::BattleSvInfo mp_battlesv;
  bool mp_is_busy_multi_room_create_req = false;
  bool mp_is_busy_room_enter_req = false;
  bool eventHolding = false;
  Ptr<proto::TeamBattleSoloShowReceiveData> mp_solo_show_data;
  int32_t mp_solo_partner_show_data_boss_id = 0;
  Ptr<proto::TeamBattleSoloPartnerShowReceiveData> mp_solo_partner_show_data;
  Ptr<proto::TeamBattleSoloStartReceiveData> mp_solo_start_data;
  bool mp_is_busy_multi_enter = false;
  bool mp_is_busy_connect = false;
  bool mp_is_unlimited_free_continue = false;
  int32_t mp_unlimited_free_continue_lv = 0;
  int32_t mp_rookie_continue_remain = 0;
  int32_t mp_rookie_continue_max = 0;
  Ptr<proto::ChallengeShowReceiveData> mp_challenge_show_data;
  Ptr<proto::DailyClearRankShowReceiveData> mp_dailyClearRankShowData;
  Ptr<proto::TeamBattleClearDeckShowReceiveData> mp_clearDeckShowData;
  std::optional<std::vector<proto::HowToGetCardList>> mp_notHaveCardList;
  Ptr<proto::TowerQuestShowReceiveData> mp_tower_show_data;
  Ptr<proto::TeamBattleScoreRewardLineupReceiveData> mp_score_reward_lineup_data;
  Ptr<proto::DeckLimitShowReceiveData> mp_deckLimitShowData;

 private:
  template <class Each>
  bool searchAll(Each each);
  void selectGroupAt(BOSS_TYPE tab, int32_t entry);
  // The tabs and the key master list, whose entries the key tab copies.
  std::array<BossList*, sizeof_BOSS_TYPE + 1> allLists();
  void forgetPartners();
  void takeBackKeyTab();
  void rebuildKeyTab(int32_t group_id);
  int32_t selectedGroupId();
  void SetBossInfoForTowerQuest(const std::vector<proto::TowerQuestFloorInfo>& floors);
  void answer(const Envelope& cmndata);

  void onTeamBattleSoloShow(const Ptr<proto::TeamBattleSoloShowReceiveData>& data,
                            const Envelope& cmndata);
  void onTeamBattleSoloPartnerShow(const Ptr<proto::TeamBattleSoloPartnerShowReceiveData>& data,
                                   const Envelope& cmndata);
  void onTeamBattleSoloStart(const Ptr<proto::TeamBattleSoloStartReceiveData>& data,
                             const Envelope& cmndata);
  void onTeamBattleSoloContinue(const Ptr<proto::TeamBattleSoloContinueReceiveData>& data,
                                const Envelope& cmndata);
  void onTowerQuestShowSend(const Ptr<proto::TowerQuestShowReceiveData>& data,
                            const Envelope& cmndata);
  void onTeamBattleScheduleShow(const Ptr<proto::TeamBattleScheduleShowReceiveData>& data,
                                const Envelope& cmndata);
  void onTeamBattleScheduleUpdate(const Ptr<proto::TeamBattleScheduleUpdateReceiveData>& data,
                                  const Envelope& cmndata);
  void onUserBuffExec(const Ptr<proto::UserBuffExecReceiveData>& data, const Envelope& cmndata);
  void onChallengeShow(const Ptr<proto::ChallengeShowReceiveData>& data, const Envelope& cmndata);
  void onDailyClearRankShow(const Ptr<proto::DailyClearRankShowReceiveData>& data,
                            const Envelope& cmndata);
  void onTeamBattleClearDeckShow(const Ptr<proto::TeamBattleClearDeckShowReceiveData>& data,
                                 const Envelope& cmndata);
  void onTeamBattleScoreRewardLineup(const Ptr<proto::TeamBattleScoreRewardLineupReceiveData>& data,
                                     const Envelope& cmndata);
  void onTeamBattleMultiShow(const Ptr<proto::TeamBattleMultiShowReceiveData>& data,
                             const Envelope& cmndata);
  void onTeamBattleMultiRoomCreate(const Ptr<proto::TeamBattleMultiRoomCreateReceiveData>& data,
                                   const Envelope& cmndata);
  void onTeamBattleMultiRoomSearch(const Ptr<proto::TeamBattleMultiRoomSearchReceiveData>& data,
                                   const Envelope& cmndata);
  void onTeamBattleMultiRoomReserve(const Ptr<proto::TeamBattleMultiRoomReserveReceiveData>& data,
                                    const Envelope& cmndata);
  void onTeamBattleMultiRoomReserveCancel(const Envelope& cmndata) { answer(cmndata); }
  void onTeamBattleMultiRoomEnter(const Ptr<proto::TeamBattleMultiRoomEnterReceiveData>& data,
                                  const Envelope& cmndata);
  void takeRoomAccess(const proto::TeamBattleRoomAccess& access);
  void onDeckLimitShow(const Ptr<proto::DeckLimitShowReceiveData>& data, const Envelope& cmndata);
  void onDeckLimitCardShow(const Ptr<proto::DeckLimitCardShowReceiveData>& data,
                           const Envelope& cmndata);

  DRAVEL_TYPE m_deck_dravel_type{};
  RecvCallback m_recv_callback;
  // Searches sent and not yet answered: only the last one's reply answers, so that what is shown
  // and what is selected by its index come from the same reply.
  int32_t m_searches_out = 0;
  // Score lineups asked for and not yet answered: only the last reply answers, so that a boss's
  // info window never opens with the lineup of the boss asked for before it.
  int32_t m_lineups_out = 0;
  ConnectCallback m_res_callback;
  RoomCallback m_res_str_callback;
  // The boss info's ranking and winning decks can both be out at once: each hears its own reply.
  RecvCallback m_rank_callback;
  RecvCallback m_clear_deck_callback;
  DeckLimitCardShowCallback m_resDeckLimitCardShowFunc;
  std::vector<proto::PartnerInfo> m_select_partner_list;
  std::vector<proto::PartnerDeckSelectInfo> m_select_partner_selects;
  std::array<BossList, sizeof_BOSS_TYPE> m_boss_list;
  BossList m_key_boss_master_list;
};
