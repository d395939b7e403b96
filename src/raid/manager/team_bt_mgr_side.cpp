// Schedules, key unlocks, the boss's side requests and the deck limits.

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "net/proto_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "shop/items/item_cache.h"
#include "ui/dialogs/dialog_mgr.h"

void TeamBtMgr::TeamBattleScheduleShowSend(bool is_solo, RecvCallback callback) {
  m_recv_callback = std::move(callback);
  m_deck_dravel_type = cardMgr().select_deck_dravel_type();
  api().TeamBattleScheduleShowSend(
      {.is_solo = is_solo ? 1 : 0, .active_dravel_type = m_deck_dravel_type});
}

void TeamBtMgr::onTeamBattleScheduleShow(const Ptr<proto::TeamBattleScheduleShowReceiveData>& data,
                                         const Envelope& cmndata) {
  if (cmndata.ok()) SetScheduleInfo(data->schedules);
  answer(cmndata);
}

void TeamBtMgr::SetScheduleInfo(const std::vector<proto::TeamBattleBossScheduleInfo>& schedules) {
  // The schedule list is rebuilt from nothing, so an empty reply empties it. Entries that SetInfo
  // turns down are left out.
  BossList& schedule = m_boss_list.at(toInt(BOSS_TYPE::SCHEDULE));
  schedule.clear();
  for (const proto::TeamBattleBossScheduleInfo& info : schedules) {
    TeamBtBossData entry;
    if (entry.SetInfo(info)) schedule.push_back(std::move(entry));
  }
}

void TeamBtMgr::TeamBattleScheduleUpdateSend(bool is_solo, int32_t group_id,
                                             RecvCallback callback) {
  m_recv_callback = std::move(callback);
  api().TeamBattleScheduleUpdateSend({.is_solo = is_solo ? 1 : 0, .boss_groupid = group_id});
}

void TeamBtMgr::onTeamBattleScheduleUpdate(
    const Ptr<proto::TeamBattleScheduleUpdateReceiveData>& data, const Envelope& cmndata) {
  if (cmndata.ok()) UpdateScheduleInfo(data->upd_info);
  answer(cmndata);
}

// Refreshes entries in place by boss group id, which keeps their order. Unlike SetScheduleInfo it
// neither adds nor removes: an update for a group that is not in the list is ignored.
void TeamBtMgr::UpdateScheduleInfo(const std::vector<proto::TeamBattleBossScheduleInfo>& updates) {
  BossList& schedule = m_boss_list.at(toInt(BOSS_TYPE::SCHEDULE));
  for (const proto::TeamBattleBossScheduleInfo& info : updates) {
    const auto found = std::ranges::find_if(schedule, [&](const TeamBtBossData& entry) {
      return entry.mp_group_info.boss_groupid == info.info.boss_groupid;
    });
    if (found != schedule.end()) found->SetInfo(info);
  }
}

void TeamBtMgr::UserBuffExecSend(int32_t buff_id, RecvCallback callback) {
  m_recv_callback = std::move(callback);
  api().UserBuffExecSend({.user_buff_id = buff_id});
}

void TeamBtMgr::onUserBuffExec(const Ptr<proto::UserBuffExecReceiveData>& data,
                               const Envelope& cmndata) {
  if (cmndata.ok()) {
    // Bosses and items are brought up to date before answer() runs, so the callback already sees
    // the new state.
    UpdateBossInfo(data->unlock_bosses);
    itemCache().UpdateItemInfoCacheFromArray(data->update_items);
  }
  answer(cmndata);
}

void TeamBtMgr::ChallengeShowSend(int32_t boss_id, RecvCallback callback) {
  m_recv_callback = std::move(callback);
  // Dropped before sending, so the list of a boss asked about earlier cannot be taken for this
  // one's while the reply is on its way or after it fails.
  mp_challenge_show_data = nullptr;
  api().ChallengeShowSend({.bossid = boss_id, .target_time = mp_game_start_time});
}

void TeamBtMgr::onChallengeShow(const Ptr<proto::ChallengeShowReceiveData>& data,
                                const Envelope& cmndata) {
  // A refusal's record is blank: the windows then find no challenge list.
  if (cmndata.ok()) mp_challenge_show_data = data;
  if (auto callback = std::exchange(m_recv_callback, {})) callback(cmndata);
}

void TeamBtMgr::onDailyClearRankShowSend(RecvCallback callback) {
  // This request and the clear deck request have callback slots of their own, so they can wait
  // side by side, and next to a request that uses m_recv_callback, without replacing each other's
  // callback.
  m_rank_callback = std::move(callback);
  // Without a selected boss nothing is sent, and the callback is not called from here.
  if (!mp_select_boss_info) return;
  api().DailyClearRankShowSend(
      {.bossid = mp_select_boss_info->bossid, .is_multi = mp_play_mode == PLAY_MODE::SOLO ? 0 : 1});
}

void TeamBtMgr::onTeamBattleClearDeckShowSend(RecvCallback callback) {
  m_clear_deck_callback = std::move(callback);
  if (!mp_select_boss_info) return;
  api().TeamBattleClearDeckShowSend({.bossid = mp_select_boss_info->bossid});
}

void TeamBtMgr::onDailyClearRankShow(const Ptr<proto::DailyClearRankShowReceiveData>& data,
                                     const Envelope& cmndata) {
  if (cmndata.ok()) {
    mp_dailyClearRankShowData = data;
    // Both this reply and the clear deck reply feed the same card list. The last one with entries
    // wins, and an empty list leaves the earlier cards in place until ClearGetCardList.
    if (!data->how_to_list.empty()) mp_notHaveCardList = data->how_to_list;
  }
  if (auto callback = std::exchange(m_rank_callback, {})) callback(cmndata);
}

void TeamBtMgr::onTeamBattleClearDeckShow(
    const Ptr<proto::TeamBattleClearDeckShowReceiveData>& data, const Envelope& cmndata) {
  if (cmndata.ok()) {
    mp_clearDeckShowData = data;
    if (!data->how_to_list.empty()) mp_notHaveCardList = data->how_to_list;
  }
  if (auto callback = std::exchange(m_clear_deck_callback, {})) callback(cmndata);
}

// Tells whether the card is named in the list kept from the last rank or clear deck reply. With no
// list held the answer is false for every card.
bool TeamBtMgr::isNotHaveCard(int32_t card_id) const {
  return mp_notHaveCardList &&
         std::ranges::find(*mp_notHaveCardList, card_id, &proto::HowToGetCardList::cardid) !=
             mp_notHaveCardList->end();
}

void TeamBtMgr::ClearGetCardList() { mp_notHaveCardList.reset(); }

void TeamBtMgr::TeamBattleScoreRewardLineup(int32_t bossid, RecvCallback callback) {
  m_recv_callback = std::move(callback);
  // Lineup requests may overlap. Each one adds to this count, and only the reply that brings it
  // back to 0 calls the callback, which is the one given last.
  ++m_lineups_out;
  api().TeamBattleScoreRewardLineupSend({.bossid = bossid});
}

void TeamBtMgr::onTeamBattleScoreRewardLineup(
    const Ptr<proto::TeamBattleScoreRewardLineupReceiveData>& data, const Envelope& cmndata) {
  // A refusal is a blank record, which would show the boss as never scored.
  if (cmndata.ok()) mp_score_reward_lineup_data = data;
  // Lowered for refusals too, since a failed request is also finished; otherwise the count would
  // never return to 0 and the callback would not run.
  m_lineups_out = std::max(m_lineups_out - 1, 0);
  if (m_lineups_out == 0) answer(cmndata);
}

void TeamBtMgr::DeckLimitShowSend(RecvCallback callback) {
  m_recv_callback = std::move(callback);
  api().DeckLimitShowSend({});
}

void TeamBtMgr::onDeckLimitShow(const Ptr<proto::DeckLimitShowReceiveData>& data,
                                const Envelope& cmndata) {
  mp_deckLimitShowData = data;
  if (auto callback = std::exchange(m_recv_callback, {})) callback(cmndata);
}

// Looks the boss up in the last deck limit reply and returns a copy of its entry. The result is
// empty for an id of 0 or less, before any reply has come, and for a boss that is not listed.
std::optional<proto::DeckLimitInfo> TeamBtMgr::getDeckLimitInfo(int32_t bossid) const {
  if (bossid <= 0 || !mp_deckLimitShowData) return std::nullopt;
  const auto& infos = mp_deckLimitShowData->infos;
  const auto found = std::ranges::find(infos, bossid, &proto::DeckLimitInfo::bossid);
  if (found == infos.end()) return std::nullopt;
  return *found;
}

bool TeamBtMgr::isDeckLimitBossInBossGroup(
    const std::optional<proto::TeamBattleBossGroupInfo>& group) const {
  if (!group || !mp_deckLimitShowData) return false;
  return std::ranges::any_of(group->bosses, [&](const proto::TeamBattleBossInfo& boss) {
    return isDeckLimitBoss(boss.bossid);
  });
}

// Finds the server's verdict on one deck against one boss. An empty result means that there is no
// verdict, which is not the same as a deck that passes.
std::optional<proto::DeckLimitDeckInfo> TeamBtMgr::getDeckLimitDeckInfo(int32_t bossid,
                                                                        DRAVEL_TYPE dravel_type,
                                                                        int32_t deck_idx) const {
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // Deck indexes start at 0 and end below the player's own maximum: with deck_max_per_dravel at
  // 10, index 9 is accepted and 10 is not. The user check has to come before the maximum is read.
  if (dravel_type == DRAVEL_TYPE::NULL_ || deck_idx < 0 || !user ||
      deck_idx >= user->deck_max_per_dravel) {
    return std::nullopt;
  }
  const auto limit = getDeckLimitInfo(bossid);
  if (!limit) return std::nullopt;
  for (const proto::DeckLimitDeckInfo& deck : limit->decks) {
    if (deck.dravel_type == dravel_type && deck.idx == deck_idx) return deck;
  }
  return std::nullopt;
}

bool TeamBtMgr::isWarningDeckForDeckLimitInfo(int32_t bossid, DRAVEL_TYPE dravel_type,
                                              int32_t deck_idx) const {
  const auto verdict = getDeckLimitDeckInfo(bossid, dravel_type, deck_idx);
  // Either part failing is enough for a warning. Without a verdict there is none, so bosses
  // without a limit do not warn.
  return verdict && (verdict->is_deck_ok == 0 || verdict->is_avatar_ok == 0);
}

bool TeamBtMgr::isWarningDeckForDeckLimitBossGroup(int32_t groupid, DRAVEL_TYPE dravel_type,
                                                   int32_t deck_idx) const {
  const auto group = GetBossGroupInfo(groupid);
  // This check also rejects a group without bosses, for which the all_of below would otherwise be
  // true.
  if (!group || !isDeckLimitBossInBossGroup(group)) return false;
  // The deck is flagged for the group only if it fails against each boss in it. In a group of two
  // where one boss has no verdict, isWarningDeckForDeckLimitInfo is false for that boss and so is
  // the whole result.
  return std::ranges::all_of(group->bosses, [&](const proto::TeamBattleBossInfo& boss) {
    return isWarningDeckForDeckLimitInfo(boss.bossid, dravel_type, deck_idx);
  });
}

void TeamBtMgr::DeckLimitCardShowSend(
    int32_t bossid, Callback<void(const proto::DeckLimitCardShowReceiveData&)> callback) {
  // Kept apart from m_recv_callback because this callback takes the reply's data and not the
  // envelope.
  m_resDeckLimitCardShowFunc = std::move(callback);
  api().DeckLimitCardShowSend({.bossid = bossid});
}

void TeamBtMgr::onDeckLimitCardShow(const Ptr<proto::DeckLimitCardShowReceiveData>& data,
                                    const Envelope& cmndata) {
  // A failed request is reported in an error dialog here, so the callback needs no error path and
  // runs only with a good reply.
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
    return;
  }
  if (auto callback = std::exchange(m_resDeckLimitCardShowFunc, {})) callback(*data);
}
