/*
 * Keeps the boss lists of the team battles, one for each tab, and the player's selection in them.
 * SetBossInfo fills the tabs from the server's groups; the Search and Set methods then find an
 * entry and copy its group and boss out as the selection, so later changes to a list don't reach
 * those copies by themselves. Selecting a group by index or search also forgets the partners
 * fetched before. The key tab is derived: it is sorted from a master list, and rebuildKeyTab
 * carries its changes back before sorting anew.
 */
#include "raid/manager/team_bt_mgr.h"

#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "raid/challenges/challenge_confirm_window.h"

TeamBtMgr::TeamBtMgr() {
  // Replies reach the manager through these events. They are bound once, in the constructor, since
  // a second binding would handle each reply twice.
  api().onTeamBattleSoloShow += bind(this, &TeamBtMgr::onTeamBattleSoloShow);
  api().onTeamBattleSoloPartnerShow += bind(this, &TeamBtMgr::onTeamBattleSoloPartnerShow);
  api().onTeamBattleSoloStart += bind(this, &TeamBtMgr::onTeamBattleSoloStart);
  api().onTeamBattleSoloContinue += bind(this, &TeamBtMgr::onTeamBattleSoloContinue);
  api().onTowerQuestShow += bind(this, &TeamBtMgr::onTowerQuestShowSend);
  api().onTeamBattleScheduleShow += bind(this, &TeamBtMgr::onTeamBattleScheduleShow);
  api().onTeamBattleScheduleUpdate += bind(this, &TeamBtMgr::onTeamBattleScheduleUpdate);
  api().onUserBuffExec += bind(this, &TeamBtMgr::onUserBuffExec);
  api().onChallengeShow += bind(this, &TeamBtMgr::onChallengeShow);
  api().onDailyClearRankShow += bind(this, &TeamBtMgr::onDailyClearRankShow);
  api().onTeamBattleClearDeckShow += bind(this, &TeamBtMgr::onTeamBattleClearDeckShow);
  api().onTeamBattleScoreRewardLineup += bind(this, &TeamBtMgr::onTeamBattleScoreRewardLineup);
  api().onTeamBattleMultiShow += bind(this, &TeamBtMgr::onTeamBattleMultiShow);
  api().onTeamBattleMultiRoomCreate += bind(this, &TeamBtMgr::onTeamBattleMultiRoomCreate);
  api().onTeamBattleMultiRoomSearch += bind(this, &TeamBtMgr::onTeamBattleMultiRoomSearch);
  api().onTeamBattleMultiRoomReserve += bind(this, &TeamBtMgr::onTeamBattleMultiRoomReserve);
  api().onTeamBattleMultiRoomReserveCancel +=
      bind(this, &TeamBtMgr::onTeamBattleMultiRoomReserveCancel);
  api().onTeamBattleMultiRoomEnter += bind(this, &TeamBtMgr::onTeamBattleMultiRoomEnter);
  api().onDeckLimitShow += bind(this, &TeamBtMgr::onDeckLimitShow);
  api().onDeckLimitCardShow += bind(this, &TeamBtMgr::onDeckLimitCardShow);
  // Given as a function, so that the host reads the data as it stands when asked, not as it was at
  // construction.
  ChallengeHost::show_data = bind(this, [this] { return mp_challenge_show_data; });
  // Nothing answers what the transport gave up: the next reply answers its own request.
  HttpMgr::Instance()->requests_given_up += bind(this, [this] {
    m_searches_out = 0;
    m_lineups_out = 0;
  });
}

bool TeamBtMgr::Initialize(PLAY_MODE mode) {
  mp_play_mode = mode;
  mp_boss_type = BOSS_TYPE::NORMAL;
  mp_password.clear();
  mp_room_type = TEAMBATTLE_ROOM_TYPE::NORMAL;
  mp_room_deck_rank_limit = DECK_RANK::F;
  mp_room_hp = 0;
  mp_room_fame = 0;
  mp_room_comment.clear();
  mp_is_busy_multi_enter = false;
  mp_is_busy_connect = false;
  mp_game_start_time = 0;
  mp_deckLimitShowData = nullptr;
  mp_select_bossid = 0;
  // Empties the tabs only. The master list of the key tab is separate and stays until SetBossInfo
  // clears it.
  for (BossList& list : m_boss_list) list = {};
  return true;
}

void TeamBtMgr::onFrame() {
  int32_t refreshed = 0;
  // Each entry has to be stepped, so the results are counted and the loop doesn't stop at the
  // first change. Listeners are called once, however many texts changed.
  for (TeamBtBossData& entry : mp_boss_list()) refreshed += entry.Update() ? 1 : 0;
  if (refreshed > 0) me_boss_data_update_callback();
}

void TeamBtMgr::SetBossType(BOSS_TYPE boss_type) {
  // The tab being left decides this: NORMAL sets it, SPECIAL clears it, and the others keep it.
  // Going from NORMAL to KEY and on to EVENT leaves it true.
  if (mp_boss_type == BOSS_TYPE::NORMAL) mp_is_normal_pass = true;
  if (mp_boss_type == BOSS_TYPE::SPECIAL) mp_is_normal_pass = false;
  mp_prev_boss_type = mp_boss_type;
  mp_boss_type = boss_type;
  // Positions and copies belong to the old tab and would point at unrelated entries in the new
  // one.
  mp_select_boss_group_index = 0;
  mp_select_boss_diff_index = 0;
  mp_select_boss_group.reset();
  mp_select_boss_info.reset();
  // Steps the timers at once, so that the times left needn't wait for the next tick.
  onFrame();
}

// One slot more than there are tabs: the last holds the key master list. The slots are pointers,
// so callers change the lists in place.
std::array<TeamBtMgr::BossList*, TeamBtMgr::sizeof_BOSS_TYPE + 1> TeamBtMgr::allLists() {
  std::array<BossList*, sizeof_BOSS_TYPE + 1> lists{};
  for (int32_t tab = 0; tab < sizeof_BOSS_TYPE; ++tab) lists.at(tab) = &m_boss_list.at(tab);
  lists.back() = &m_key_boss_master_list;
  return lists;
}

void TeamBtMgr::forgetPartners() {
  // The boss id says whose partners are held, so it is cleared together with the data.
  mp_solo_partner_show_data_boss_id = 0;
  mp_solo_partner_show_data = nullptr;
}

void TeamBtMgr::SetBossSelectGroupIndex(int32_t idx) {
  mp_select_boss_info.reset();
  mp_select_boss_group_index = idx;
  mp_select_boss_diff_index = 0;
  // An index outside the list gives an empty selection; the index itself is kept as given.
  mp_select_boss_group = GetBossGroupSelectIdx(idx);
  forgetPartners();
}

std::optional<proto::TeamBattleBossGroupInfo> TeamBtMgr::GetBossGroupSelectIdx(
    int32_t group_idx) const {
  const BossList& list = bossList(mp_boss_type);
  if (group_idx < 0 || group_idx >= std::ssize(list)) return std::nullopt;
  return list[group_idx].mp_group_info;
}

void TeamBtMgr::SetBossSelectBossID(int32_t bossid) {
  mp_select_bossid = bossid;
  // A boss and a story exclude each other as the selection, so choosing one clears the other;
  // SetStorySelectStoryID does the reverse.
  mp_select_storyid = 0;
  // On success this also moves mp_select_boss_diff_index to the boss's place in its group.
  mp_select_boss_info = GetBossInfoFromBossID(mp_select_boss_group_index, bossid);
  // A stage quest's group is selected without a tab; its bosses are looked up in it.
  if (!mp_select_boss_info && mp_select_boss_group) {
    const auto& bosses = mp_select_boss_group->bosses;
    const auto found = std::ranges::find(bosses, bossid, &proto::TeamBattleBossInfo::bossid);
    if (found != bosses.end()) mp_select_boss_info = *found;
  }
  mp_select_story_info.reset();
}

namespace {

void clearChallengeNew(proto::TeamBattleBossInfo& boss) {
  // Only the first challenge's mark is cleared; a boss without challenges is left alone.
  if (boss.challenge && !boss.challenge->empty()) boss.challenge->front().is_new = 0;
}

void clearChallengeNew(proto::TeamBattleBossGroupInfo& group, int32_t bossid) {
  for (proto::TeamBattleBossInfo& boss : group.bosses) {
    if (boss.bossid == bossid) clearChallengeNew(boss);
  }
}

}  // namespace

void TeamBtMgr::ClearChallengeNew(int32_t bossid) {
  // The same boss lives in several copies: the selected boss, the selected group and the lists.
  // Each has to be cleared, or the mark would show again wherever a missed copy is read.
  if (mp_select_boss_info && mp_select_boss_info->bossid == bossid) {
    clearChallengeNew(*mp_select_boss_info);
  }
  if (mp_select_boss_group) clearChallengeNew(*mp_select_boss_group, bossid);
  // The key tab is rebuilt from the master list, which must not bring the mark back.
  for (BossList* list : allLists()) {
    for (TeamBtBossData& entry : *list) clearChallengeNew(entry.mp_group_info, bossid);
  }
}

std::optional<proto::TeamBattleBossInfo> TeamBtMgr::GetBossInfoFromBossID(int32_t group_idx,
                                                                          int32_t bossid) {
  const BossList& list = bossList(mp_boss_type);
  if (group_idx < 0 || group_idx >= std::ssize(list)) return std::nullopt;
  const auto& bosses = list[group_idx].mp_group_info.bosses;
  const auto found = std::ranges::find(bosses, bossid, &proto::TeamBattleBossInfo::bossid);
  if (found == bosses.end()) return std::nullopt;
  // A search by id also sets the position: the third boss of the group gives 2. When the boss is
  // not found, the position stays as it was.
  mp_select_boss_diff_index = static_cast<int32_t>(found - bosses.begin());
  return *found;
}

void TeamBtMgr::SetStorySelectStoryID(int32_t storyid) {
  mp_select_bossid = 0;
  mp_select_storyid = storyid;
  mp_select_story_info = GetStoryInfoFromStoryID(mp_select_boss_group_index, storyid);
  mp_select_boss_info.reset();
}

std::optional<proto::StoryTeamBattleInfo> TeamBtMgr::GetStoryInfoFromStoryID(int32_t group_idx,
                                                                             int32_t storyid) {
  const BossList& list = bossList(mp_boss_type);
  if (group_idx < 0 || group_idx >= std::ssize(list)) return std::nullopt;
  const auto& stories = list[group_idx].mp_group_info.stories;
  const auto found =
      std::ranges::find(stories, storyid, &proto::StoryTeamBattleInfo::story_teambattleid);
  if (found == stories.end()) return std::nullopt;
  // As with bosses, the position is set only on success; stories have an index of their own.
  mp_select_story_diff_index = static_cast<int32_t>(found - stories.begin());
  return *found;
}

void TeamBtMgr::SetBossSelectDiffIndex(int32_t idx) {
  mp_select_boss_diff_index = idx;
  // Takes the boss from the group at the selected index. A position outside that group clears the
  // selected boss, though the index is still stored.
  mp_select_boss_info = GetBossInfo(mp_select_boss_group_index, idx);
}

std::optional<proto::TeamBattleBossInfo> TeamBtMgr::GetBossInfo(int32_t group_idx,
                                                                int32_t diff_idx) const {
  const BossList& list = bossList(mp_boss_type);
  if (group_idx < 0 || group_idx >= std::ssize(list)) return std::nullopt;
  const auto& bosses = list[group_idx].mp_group_info.bosses;
  if (diff_idx < 0 || diff_idx >= std::ssize(bosses)) return std::nullopt;
  return bosses[diff_idx];
}

void TeamBtMgr::SetStageBossInfo(const proto::TeamBattleBossInfo& boss_info) {
  // Selects a boss that needn't be in any tab, so the group and the positions are left as they
  // are.
  mp_select_boss_info = boss_info;
  forgetPartners();
}

void TeamBtMgr::selectGroupAt(BOSS_TYPE tab, int32_t entry) {
  // Has to come first, because it resets the index and the selection that the next lines set.
  SetBossType(tab);
  mp_select_boss_info.reset();
  mp_select_boss_group_index = entry;
  mp_select_boss_diff_index = 0;
  // The entry must exist, as at() throws otherwise; the searches pass a position they have just
  // found.
  mp_select_boss_group = bossList(tab).at(entry).mp_group_info;
  forgetPartners();
}

// Calls `each(group, tab, entry)` over every entry of every tab in order until it answers true.
template <class Each>
bool TeamBtMgr::searchAll(Each each) {
  // Tabs are taken in enum order, so an id present in two tabs is found in the earlier one. The
  // walk ends as soon as `each` answers true, after which it may have changed the selection.
  for (int32_t tab = 0; tab < sizeof_BOSS_TYPE; ++tab) {
    const BossList& list = m_boss_list.at(tab);
    for (int32_t entry = 0; entry < std::ssize(list); ++entry) {
      if (each(list[entry].mp_group_info, static_cast<BOSS_TYPE>(tab), entry)) return true;
    }
  }
  return false;
}

bool TeamBtMgr::SearchBossGroupID(int32_t group_id) {
  return searchAll([&](const proto::TeamBattleBossGroupInfo& group, BOSS_TYPE tab, int32_t entry) {
    // A group that doesn't match leaves the selection alone, so a search that finds nothing
    // changes nothing.
    if (group.boss_groupid != group_id) return false;
    selectGroupAt(tab, entry);
    return true;
  });
}

bool TeamBtMgr::SearchBossID(int32_t boss_id) {
  return searchAll([&](const proto::TeamBattleBossGroupInfo& group, BOSS_TYPE tab, int32_t entry) {
    if (std::ranges::find(group.bosses, boss_id, &proto::TeamBattleBossInfo::bossid) ==
        group.bosses.end()) {
      return false;
    }
    selectGroupAt(tab, entry);
    // Needs the group selected first: the boss is looked up in the current tab at the selected
    // index. The same order holds for stories.
    SetBossSelectBossID(boss_id);
    return true;
  });
}

bool TeamBtMgr::SearchStoryID(int32_t story_id) {
  return searchAll([&](const proto::TeamBattleBossGroupInfo& group, BOSS_TYPE tab, int32_t entry) {
    if (std::ranges::find(group.stories, story_id,
                          &proto::StoryTeamBattleInfo::story_teambattleid) == group.stories.end()) {
      return false;
    }
    selectGroupAt(tab, entry);
    SetStorySelectStoryID(story_id);
    return true;
  });
}

bool TeamBtMgr::SetBossData(int32_t bossid) {
  return searchAll([&](const proto::TeamBattleBossGroupInfo& group, BOSS_TYPE tab, int32_t entry) {
    const auto found = std::ranges::find(group.bosses, bossid, &proto::TeamBattleBossInfo::bossid);
    if (found == group.bosses.end()) return false;
    const auto position = static_cast<int32_t>(found - group.bosses.begin());
    selectGroupAt(tab, entry);
    // Selects by position and leaves mp_select_bossid as it is, where SearchBossID sets it too.
    mp_select_boss_diff_index = position;
    mp_select_boss_info = GetBossInfo(entry, position);
    return true;
  });
}

std::optional<proto::TeamBattleBossGroupInfo> TeamBtMgr::GetBossGroupInfo(int32_t group_id) const {
  // Looks through the tabs without touching the selection and returns a copy. The master list
  // needn't be searched, since the key tab is made from its entries.
  for (const BossList& list : m_boss_list) {
    for (const TeamBtBossData& entry : list) {
      if (entry.mp_group_info.boss_groupid == group_id) return entry.mp_group_info;
    }
  }
  return std::nullopt;
}

bool TeamBtMgr::IsAllClearNormalBossGroup() const {
  const BossList& normal = bossList(BOSS_TYPE::NORMAL);
  // Only the first group of the tab is looked at, and an empty tab doesn't count as clear.
  return !normal.empty() && normal.front().mp_is_clear;
}

int32_t TeamBtMgr::selectedGroupId() {
  const auto group = GetBossGroupSelectIdx(mp_select_boss_group_index);
  // Zero when the index selects nothing. The id outlasts a rebuilt list, where the index may point
  // at another group.
  return group ? group->boss_groupid : 0;
}

TeamBtMgr::BossList TeamBtMgr::CreateKeyBossDataList(const BossList& master) {
  BossList keys;
  // Two passes put the open groups before the locked ones and keep the master's order within each
  // part: A locked, B open, C locked becomes B, A, C.
  for (const bool locked : {false, true}) {
    for (const TeamBtBossData& entry : master) {
      if (entry.mp_is_group_lock == locked) keys.push_back(entry);
    }
  }
  return keys;
}

// The key tab stands for the master list's entries: what the screens changed on its entries (a
// lock that its time ended, a bonus that ran out) is taken back before the tab is sorted again.
void TeamBtMgr::takeBackKeyTab() {
  const BossList& keys = m_boss_list.at(toInt(BOSS_TYPE::KEY));
  for (TeamBtBossData& entry : m_key_boss_master_list) {
    const auto shown = std::ranges::find_if(keys, [&](const TeamBtBossData& key) {
      return key.mp_group_info.boss_groupid == entry.mp_group_info.boss_groupid;
    });
    // Matched by group id, and the whole entry is taken, marks and timer included. A master entry
    // without a counterpart in the tab stays as it is.
    if (shown != keys.end()) entry = *shown;
  }
}

void TeamBtMgr::rebuildKeyTab(int32_t group_id) {
  // Must come before the tab is overwritten, or the changes made on its entries would be lost.
  takeBackKeyTab();
  BossList& keys = m_boss_list.at(toInt(BOSS_TYPE::KEY));
  keys = CreateKeyBossDataList(m_key_boss_master_list);
  const auto found = std::ranges::find_if(keys, [&](const TeamBtBossData& entry) {
    return entry.mp_group_info.boss_groupid == group_id;
  });
  // Sorting may move the selected group, so the index follows it by id: a group at 2 that has
  // become the only open one is now at 0. When the id is not in the key tab, the index is left
  // alone.
  if (found != keys.end()) mp_select_boss_group_index = static_cast<int32_t>(found - keys.begin());
}

void TeamBtMgr::SetBossInfo(const std::vector<proto::TeamBattleBossGroupInfo>& normal_groups,
                            const std::vector<proto::TeamBattleBossGroupInfo>& special_groups,
                            const std::vector<proto::TeamBattleBossGroupInfo>& key_groups,
                            const std::vector<proto::TeamBattleBossGroupInfo>& event_groups,
                            const std::vector<proto::TeamBattleBossGroupInfo>& alchemist_groups) {
  // Read before the lists are cleared, because the id is found through the index into the current
  // tab.
  const int32_t group_id = selectedGroupId();
  // The key tab has to be emptied too: rebuildKeyTab would otherwise copy its old entries over the
  // new ones in the master list.
  for (BossList& list : m_boss_list) list.clear();
  m_key_boss_master_list.clear();
  const auto fill = [](BossList& list, const std::vector<proto::TeamBattleBossGroupInfo>& groups) {
    for (const proto::TeamBattleBossGroupInfo& group : groups) {
      TeamBtBossData entry;
      // Refused groups are skipped, so positions can differ from the server's: with the second of
      // three refused, the third lands at index 1.
      if (entry.SetInfo(group)) list.push_back(std::move(entry));
    }
  };
  fill(m_boss_list.at(toInt(BOSS_TYPE::NORMAL)), normal_groups);
  fill(m_boss_list.at(toInt(BOSS_TYPE::SPECIAL)), special_groups);
  fill(m_boss_list.at(toInt(BOSS_TYPE::EVENT)), event_groups);
  fill(m_boss_list.at(toInt(BOSS_TYPE::ALCHEMIST)), alchemist_groups);
  // Key groups go to the master list only; rebuildKeyTab makes the tab from it below.
  fill(m_key_boss_master_list, key_groups);
  eventHolding = !bossList(BOSS_TYPE::EVENT).empty();
  rebuildKeyTab(group_id);
}

void TeamBtMgr::UpdateBossInfo(const std::vector<proto::TeamBattleBossInfo>& boss_infos) {
  const int32_t group_id = selectedGroupId();
  const auto replace = [&](BossList& list, const proto::TeamBattleBossInfo& given) {
    for (TeamBtBossData& entry : list) {
      bool changed = false;
      for (proto::TeamBattleBossInfo& boss : entry.mp_group_info.bosses) {
        if (boss.bossid != given.bossid) continue;
        // The loop goes on after a match, so a boss listed more than once is replaced at each
        // place.
        boss = given;
        changed = true;
      }
      // The group's lock depends on its bosses and is computed again only where one was replaced;
      // rebuildKeyTab sorts by it.
      if (changed) entry.UpdateLockInfo();
    }
  };
  for (const proto::TeamBattleBossInfo& given : boss_infos) {
    // The key tab and its master list must both get the new boss. The rebuild copies the tab back
    // over the master list, which would undo a change made in the master list alone.
    for (BossList* list : allLists()) replace(*list, given);
  }
  rebuildKeyTab(group_id);
}
