/*
 * Fills the group picker and the boss picker from TeamBtMgr and keeps their selections in step
 * with it. The group list indexes the manager's boss list directly, while the boss list builds its
 * own order of ids, which its rows query through GetID and IsStory.
 */
#include "raid/stage_select/team_sl_st_lists.h"

#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st_items.h"

REGISTER_COMPONENT(TeamSlStLItemList);
REGISTER_COMPONENT(TeamSlStMItemList);

void TeamSlStLItemList::Open(int32_t top_idx, bool is_first_page) {
  UI_InOutObject::Open();
  if (is_first_page) m_picker->setItemIndex(top_idx, false);
}

void TeamSlStLItemList::UpdateItemCount() {
  Show();
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  m_picker->setItemCount(teams ? static_cast<int32_t>(teams->mp_boss_list().size()) : 0, true);
  Hide();
}

void TeamSlStLItemList::NotifySelectItem(const Ref<TeamSlStLItemPickerItem>& item) {
  if (item == m_select_item) return;
  // The old item is still stored while it redraws, so if it reports itself from notifyScroll, the
  // check above ends the nested call.
  if (m_select_item) m_select_item->notifyScroll();
  m_select_item = item;
}

void TeamSlStMItemList::Open(int32_t id) {
  // Built before the picker gets its count, because rows turn their index into an id through this
  // list.
  m_sort_list.clear();
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (teams && teams->mp_select_boss_group) {
    for (const auto& boss : teams->mp_select_boss_group->bosses) m_sort_list.push_back(boss.bossid);
    for (const auto& story : teams->mp_select_boss_group->stories) {
      m_sort_list.push_back(story.story_teambattleid);
    }
  }
  // Highest id first, bosses and stories mixed: 3, 12 and 7 become 12, 7, 3.
  std::ranges::sort(m_sort_list, std::greater());
  UI_InOutObject::Open();
  m_picker->setItemCount(static_cast<int32_t>(m_sort_list.size()), true);
  const auto at = std::ranges::find(m_sort_list, id);
  // An id that is not in the group gives -1.
  m_picker->setItemIndex(
      at == m_sort_list.end() ? -1 : static_cast<int32_t>(at - m_sort_list.begin()), false);
}

void TeamSlStMItemList::UpdateItemCount() {
  Show();
  m_picker->setItemCount(0);
  Hide();
}

int32_t TeamSlStMItemList::GetID(int32_t idx) const {
  return idx >= 0 && idx < std::ssize(m_sort_list) ? m_sort_list[idx] : 0;
}

bool TeamSlStMItemList::IsStory(int32_t idx) const {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !teams->mp_select_boss_group) return false;
  const auto& stories = teams->mp_select_boss_group->stories;
  return std::ranges::find(stories, GetID(idx), &proto::StoryTeamBattleInfo::story_teambattleid) !=
         stories.end();
}

void TeamSlStMItemList::setItemIndex(int32_t idx) {
  m_picker->setItemIndex(idx, true);
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance()) teams->SetBossSelectBossID(GetID(idx));
}
