/*
 * Searches for other players' raid rooms and lists those that admit the chosen deck. The search
 * conditions live in the side button; RoomSearch only raises a flag, and OnUpdate sends those
 * conditions once the last search is old enough, while the filter window's OK sends at once. Both
 * ways meet in RoomSearchSend, which checks the deck first, and the reply comes back to
 * onSearched. The reply itself stays in TeamBtMgr, where the list trims it and a picked row's
 * index is looked up. PostStart has to run before Open, which reads the event focus that it sets.
 */
#include "raid/rooms/team_lo.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "raid/flow/team_st.h"
#include "shared/text/str_table.h"
#include "shop/eventpage/event_page_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_title.h"

REGISTER_COMPONENT(TeamLo);
REGISTER_COMPONENT(TeamLoRoomList);
REGISTER_COMPONENT(TeamLoBackBtn);
REGISTER_COMPONENT(TeamLoUpdateBtn);
REGISTER_COMPONENT(TeamLoSideBtn);

namespace {

constexpr int32_t kNoteSub = 20;
constexpr int32_t kNoRoomsNote = 110;
constexpr int32_t kDeckLimitNote = 111;
constexpr int32_t kEventSearchId = 4;

// Whether the boss turns the chosen deck away.
bool refusesDeck(const TeamBtMgr& mgr, int32_t bossid) {
  // No verdict counts as accepted; either flag at 0, for the deck or for the avatar, is enough to
  // refuse.
  const auto verdict = mgr.getDeckLimitDeckInfo(bossid, cardMgr().select_deck_dravel_type(),
                                                cardMgr().select_deck_dravel_type_idx);
  return verdict && (verdict->is_deck_ok == 0 || verdict->is_avatar_ok == 0);
}

// Leaves is_auto_matching out: RoomSearchSend and AutoRoomReserve each set it before they send.
TeamBtMgr::RoomSearch searchOf(const proto::TeamBattleMultiRoomSearchSendData& record) {
  return {.pass = record.pass,
          .is_rookie = record.is_rookie,
          .searchid = record.searchid,
          .boss_groupid = record.boss_groupid,
          .bossid = record.bossid};
}

}  // namespace

// The list.

void TeamLoRoomList::SetItem() {
  const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance();
  if (!mgr || !mgr->mp_multi_search_data) return SetItemCount(0, false);
  std::vector<proto::TeamBattleRoomInfo>& rooms = mgr->mp_multi_search_data->rooms;
  const auto removed = std::erase_if(
      rooms, [&](const proto::TeamBattleRoomInfo& room) { return refusesDeck(*mgr, room.bossid); });
  // With five rooms found and all five refused, n is 0 and the deck limit note shows; with two
  // refused, three rows show and the note, though set, stays hidden.
  SetItemCount(static_cast<int32_t>(rooms.size()), removed > 0);
}

void TeamLoRoomList::SetItemCount(int32_t n, bool is_warning_deck_limit) {
  m_count = n;
  m_picker->setItemCount(n, true);
  m_picker->setItemIndex(0, false);
  m_brank_lbl->set_text(StrTable::format(StrTable::TEAM_BATTLE, kNoteSub,
                                         is_warning_deck_limit ? kDeckLimitNote : kNoRoomsNote));
  m_brank_obj->setActive(n == 0);
}

void TeamLoBackBtn::OnClick() {
  if (const Ref<TeamLo> lobby = TeamLo::getInstance()) lobby->notifyBack();
}

void TeamLoUpdateBtn::OnClick() {
  if (const Ref<TeamLo> lobby = TeamLo::getInstance()) lobby->RoomSearch();
}

// The side button and its filter window.

void TeamLoSideBtn::onFirstFrame() {
  const Ref<TeamLo> lobby = TeamLo::getInstance();
  const Ref<EventPageMgr> events = EventPageMgr::getInstance();
  // Either sign of the event will do, as the lobby's own flag is set only in PostStart. Without
  // this, a refresh would lose the condition that Open searched with.
  if ((lobby && lobby->isEventFocus()) || (events && events->eventFocusFlg())) {
    m_senddata.searchid = kEventSearchId;
  }
}

void TeamLoSideBtn::onCreate() {
  UI_InOutObject::onCreate();
  // Once: a search that completes while the window is on its way must not add a second OK.
  m_password_window.created += bind(this, [this](Ref<TeamLo_PassWindow> window) {
    window->onOKButtonFunc += bind(this, &TeamLoSideBtn::onOKButtonFunc);
  });
}

void TeamLoSideBtn::updateSearchWindow() {
  m_password_window.use([](Ref<TeamLo_PassWindow> window) { window->updateSearchWindow(); });
}

void TeamLoSideBtn::OnClickSearch() {
  if (const Ref<TeamLo_PassWindow> window = m_password_window.get()) window->Open();
}

Ref<TeamLo_PassWindow> TeamLoSideBtn::window() const { return m_password_window.get(); }

void TeamLoSideBtn::onOKButtonFunc() {
  const Ref<TeamLo_PassWindow> window = m_password_window.get();
  const Ref<TeamLo> lobby = TeamLo::getInstance();
  if (!window || !lobby) return;
  // Kept before the sending, so that a later refresh repeats what the window asked for.
  window->getSearchData(m_senddata);
  lobby->RoomSearchSend(searchOf(m_senddata));
}

void TeamLoSideBtn::Close(Action callback) {
  if (const Ref<TeamLo_PassWindow> window = m_password_window.get()) {
    // The window is reset first and read afterwards, which leaves the defaults in m_senddata; the
    // other way round, the old filter would last into the next visit.
    window->resetRoomSearch();
    window->getSearchData(m_senddata);
  }
  UI_InOutObject::Close(std::move(callback));
}

// The lobby.

Routine TeamLo::PostStart() {
  SetMenuCallback();
  if (const Ref<EventPageMgr> events = EventPageMgr::Instance())
    eventFocus = events->eventFocusFlg();
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", "Bg_Deck00/Bg_Deck00");
  co_await nextFrame();
}

// The walls are the screen's, not the lobby's: a lobby left in the middle takes its own down. Its
// menu callbacks die with it; clearing them here would clear those of the scene that follows.
void TeamLo::onDestroyed() {
  if (const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance()) {
    if (std::exchange(m_is_walled, false)) effects->clearWall();
    if (m_update_request) effects->clearWaitWall();
  }
  TSceneBaseBehaviourSingleton<TeamLo>::onDestroyed();
}

void TeamLo::SetMenuCallback() {
  const Ref<menu::Menu> bar = menu::Menu::getInstance();
  if (!bar) return;
  bar->menu_open_callback = bind(this, &TeamLo::OnMenuOpen);
  bar->menu_close_callback = bind(this, &TeamLo::OnMenuClose);
  bar->menu_scene_change_callback = bind(this, &TeamLo::OnMenuSceneChg);
}

void TeamLo::ResetMenuCallback() {
  const Ref<menu::Menu> bar = menu::Menu::getInstance();
  if (!bar) return;
  bar->menu_open_callback = {};
  bar->menu_close_callback = {};
  bar->menu_scene_change_callback = {};
}

void TeamLo::OnMenuOpen() {
  if (m_is_open && m_update_btn->is_open) m_update_btn->Close();
}

void TeamLo::OnMenuClose() {
  // m_is_open keeps a menu that closes after the lobby has closed from bringing the button back.
  if (m_is_open && !m_update_btn->is_open) m_update_btn->Open();
}

void TeamLo::Open() {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  effects->wall();
  m_is_walled = true;
  m_is_open = true;
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance()) {
    bar->title()->SetTitle(menu::Title::TeamLobbyFriendSearch, true);
  }
  m_side_btn->Open();
  m_back_btn->Open();
  // This callback and onDestroyed both take the flag before they clear the wall, so that whichever
  // comes first is the only one to clear it.
  m_update_btn->Open(bind(this, [this] {
    if (std::exchange(m_is_walled, false)) ScreenEffectMgr::Instance()->clearWall();
  }));
  RoomSearchSend({.searchid = eventFocus ? kEventSearchId : 0});
}

void TeamLo::Close() {
  m_is_open = false;
  const auto closeIfOpen = [](UI_InOutObject& part) {
    // Close is virtual: for the side button this also puts the search conditions back.
    if (part.is_open) part.Close();
  };
  closeIfOpen(*m_list);
  closeIfOpen(*m_side_btn);
  closeIfOpen(*m_back_btn);
  closeIfOpen(*m_update_btn);
}

bool TeamLo::passDeckLimit(const Search& search) {
  const Ref<TeamBtMgr> mgr = TeamBtMgr::Instance();
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  const int32_t idx = cardMgr().select_deck_dravel_type_idx;
  // A given boss decides alone, and the group is looked at only when bossid is 0. With neither,
  // the search passes whatever the deck is.
  if (search.bossid != 0) {
    const auto verdict = mgr->getDeckLimitDeckInfo(search.bossid, type, idx);
    if (!verdict || (verdict->is_deck_ok != 0 && verdict->is_avatar_ok != 0)) return true;
    const auto limit = mgr->getDeckLimitInfo(search.bossid);
    if (!limit) return false;
    if (mp_master) {
      mp_master->openDeckLimitWarningWindow(limit->text, verdict->is_deck_ok == 1,
                                            verdict->is_avatar_ok == 1);
    }
  } else if (search.boss_groupid != 0 &&
             mgr->isWarningDeckForDeckLimitBossGroup(search.boss_groupid, type, idx)) {
    if (mp_master) mp_master->openDeckLimitWarningWindow("", false, false);
  } else {
    return true;
  }
  m_list->Open();
  m_list->SetItemCount(0, true);
  return false;
}

void TeamLo::RoomSearchSend(const Search& search) {
  m_search_boss_id = search.bossid;
  // The list is emptied and hidden before the check, since passDeckLimit may open it again with
  // its own note; hiding it afterwards would cover that note.
  m_list->SetItemCount(0, false);
  m_list->Hide();
  if (!passDeckLimit(search) || !mp_master) return;
  // Set before the call, so that an answer that came at once would still find it to clear.
  m_is_busy = true;
  Search sent = search;
  sent.is_auto_matching = false;
  mp_master->RoomShowSend(sent, bind(this, &TeamLo::onSearched));
}

// A refused search has shown its error; the list stays hidden, but the lobby may be left.
void TeamLo::onSearched(bool is_ok) {
  m_is_busy = false;
  if (!is_ok) return;
  m_last_update_time = Time::realNow();
  m_list->Open();
  m_list->SetItem();
  if (m_side_btn) m_side_btn->updateSearchWindow();
}

TeamLo::Search TeamLo::currentSearch() const { return searchOf(m_side_btn->getSearchData()); }

void TeamLo::RoomSearch() {
  // One wait wall stands for one refresh: a second press would raise another, while OnUpdate
  // clears just one.
  if (m_update_request) return;
  m_update_request = true;
  ScreenEffectMgr::Instance()->waitWall();
}

void TeamLo::OnUpdate() {
  // A refresh asked for 1.2 seconds after the last search goes out about 1.8 seconds later; after
  // 3 seconds or more it goes out on the next update.
  if (!m_update_request || Time::realNow() - m_last_update_time < SEARCH_UPDATE_TIME) return;
  RoomSearchSend(currentSearch());
  m_update_request = false;
  // Counted from the sending as well, so that a refused search also holds back the next refresh;
  // onSearched counts again from a good reply.
  m_last_update_time = Time::realNow();
  ScreenEffectMgr::Instance()->clearWaitWall();
}

void TeamLo::notifySelectRoom(int32_t idx) {
  if (TeamBtMgr::Instance()->SetRoomIdx(idx)) me_next_callback();
}

void TeamLo::notifyBack() {
  // A press during a search or a pending refresh is dropped, not kept for later.
  if (m_is_busy || m_update_request) return;
  me_back_callback();
}

void TeamLo::AutoRoomReserve(Callback<void(bool)> res_callback) {
  if (!mp_master) return res_callback(false);
  m_is_busy = true;
  // This search goes straight to mp_master, past RoomSearchSend, so the visible list and the
  // refresh time stay as they are. It keeps the current conditions but takes the boss of the
  // selected room, or 0 when no room is selected.
  Search search = currentSearch();
  const auto& room = TeamBtMgr::Instance()->mp_select_room_info;
  search.bossid = room ? room->bossid : 0;
  search.is_auto_matching = true;
  // A refused search finds nothing, so that the matching goes on or gives up in its time.
  mp_master->RoomShowSend(search,
                          bind(this, [this, res_callback = std::move(res_callback)](bool is_ok) {
                            // Cleared before the answer is passed on, so that the callback may
                            // already leave the lobby.
                            m_is_busy = false;
                            const Ref<TeamBtMgr> mgr = TeamBtMgr::Instance();
                            res_callback(is_ok && mgr->SetRoomIdx(0));
                          }));
}
