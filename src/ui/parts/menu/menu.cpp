/*
 * Runs the menu across scenes. arrangementOf maps a scene to a starting arrangement, which tells
 * IsCreate whether a menu is wanted and SetupScene what to show. PostStart hooks the menu to user
 * data and scene changes, then fills it with what is already known. A click passes through
 * onClick_Menu to SwitchMenu, which moves bar, title, items and filter together. Home has its own
 * rules in several of these steps, and the slides of bar and button go through Menu_InOut.
 */
#include "ui/parts/menu/menu.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "shared/sound/sound.h"
#include "ui/parts/menu/menu_item_mgr.h"
#include "ui/parts/menu/menu_status.h"

namespace menu {

REGISTER_COMPONENT(Menu);
REGISTER_COMPONENT(Menu_InOut);

namespace {

// How the menu starts in a scene; nothing for a scene without it.
std::optional<int32_t> arrangementOf(SCENE_ID scene_id) {
  constexpr SCENE_ID kWithStatus[] = {SCENE_STORY_SELECT,
                                      SCENE_SUBSTORY_SELECT,
                                      SCENE_FRIEND,
                                      SCENE_PROFILE_BG,
                                      SCENE_SHOP,
                                      SCENE_ITEMINVENTORY,
                                      SCENE_PRESENT,
                                      SCENE_TEAM_START_ONE,
                                      SCENE_TEAM_START_MAKE,
                                      SCENE_PVP_START_NPC,
                                      SCENE_MISSION,
                                      SCENE_AVATAR,
                                      SCENE_AVATAR_SHOP,
                                      SCENE_CHAT_EDIT,
                                      SCENE_STAGE_START,
                                      SCENE_CARD_EXCHANGE,
                                      SCENE_TOWER_QUEST_ENTRY,
                                      SCENE_STORY_MENU,
                                      SCENE_EVENT_PAGE,
                                      SCENE_TEAM_START_ALCHEMIST,
                                      SCENE_MENU,
                                      SCENE_PROFILE,
                                      SCENE_TEAMLOBBY};
  constexpr SCENE_ID kWithoutStatus[] = {
      SCENE_DECK,   SCENE_CARDEXPFUSION,     SCENE_CARDEVOFUSION,  SCENE_CARDSELL,
      SCENE_CARDCL, SCENE_TEAM_START_SEARCH, SCENE_TEAMRACE_ENTRY, SCENE_GACHA};

  if (scene_id == SCENE_HOME) return Menu::kUnchanged;
  if (scene_id == SCENE_RESULT || scene_id == SCENE_AVATAR_RESULT) return Menu::kHidden;
  if (std::ranges::count(kWithStatus, scene_id) != 0) return Menu::kWithStatus;
  if (std::ranges::count(kWithoutStatus, scene_id) != 0) return Menu::kWithoutStatus;
  // Not the same as kHidden: here IsCreate makes no menu at all, though one that already exists is
  // hidden by SetupScene.
  return std::nullopt;
}

bool isAtHome() { return sceneMgr().isNowSceneID(SCENE_HOME); }

}  // namespace

bool Menu_InOut::Move(ANIMATION anim, Ref<SceneObject> next_open_menu) {
  // Replaces whatever was still waiting from an earlier move, so only the latest request is
  // followed up.
  m_open_object = next_open_menu;
  return ChangeInOut(anim, bind(this, &Menu_InOut::EndCallback));
}

void Menu_InOut::EndCallback() {
  if (!m_open_object || IsPlaying()) return;
  // The reference is cleared before the next slide starts, so one request opens the next object
  // once. An object without a Menu_InOut is passed over.
  const auto next = std::exchange(m_open_object, nullptr)->getComponent<Menu_InOut>();
  if (next) next->Move(ANIMATION::In);
}

bool Menu::IsCreate() {
  const auto scenes = scene::SimpleSceneMgr::getInstance();
  // What counts is that an arrangement exists, not its value: the result screen has kHidden and
  // still gets a menu.
  return !Instance() && scenes && arrangementOf(scenes->now_scene_id());
}

Routine Menu::PostStart() {
  gameMgr().onUserInfoReceiveCallback += bind(this, &Menu::SetStatus);
  sceneMgr().rendition_s_start_callback += bind(this, &Menu::ChangeScene);

  // The callback reports later changes, so user data that is already there has to be applied by
  // hand. It may still be null, which SetStatus ignores.
  SetStatus(gameMgr().user_info());
  // Home does these itself, once its request is answered.
  if (!isAtHome()) {
    SetNotification(gameMgr().notification_info());
    SetBanner();
    SetRookie();
  }
  SetupScene(sceneMgr().now_scene_id());
  co_await nextFrame();
}

void Menu::SetupScene(SCENE_ID scene_id) {
  SetupOpen(arrangementOf(scene_id).value_or(kHidden), false);
  m_title->SetupScene(scene_id);
}

// The widgets go before this root does, and a reply or a key may come in between.
bool Menu::is_open() const { return m_itemm_mgr && m_itemm_mgr->is_open(); }

void Menu::SetStatus(const Ptr<proto::UserInfo>& user_info) {
  if (user_info && m_status) m_status->SetParam(user_info);
}

void Menu::SetNotification(const Ptr<proto::HomeNotificationInfo>& info) {
  if (m_itemm_mgr) m_itemm_mgr->SetNotification(info);
}

void Menu::ChangeScene() {
  // Listeners hear of the change before the menu is closed.
  menu_scene_change_callback();
  if (m_itemm_mgr) CloseMenu();
}

void Menu::SetTowerID() { m_itemm_mgr->SetTowerID(); }

void Menu::SetRookie() { m_status->SetRookie(); }

void Menu::SetBanner() { m_itemm_mgr->SetBanner(); }

void Menu::OpenMenuItems(ITEM item_type) {
  OpenMenuBtn();
  OpenStatus();
  OpenMainMenu(item_type);
  m_title->Open();
  // Moves the bar at home only; in other scenes _OpenMenuBar refuses, because this is not the
  // first arrangement.
  _OpenMenuBar(true, false);
  if (!isAtHome()) return;
  SetNotification(gameMgr().notification_info());
  SetBanner();
}

void Menu::CloseMenuItems() {
  CloseMenuBtn();
  CloseStatus();
  CloseMenu();
  m_title->Close();
  _OpenMenuBar(false, false);
}

void Menu::AllOpenMenu(bool is_open) {
  _OpenStatus(is_open);
  // Goes to OpenObj directly, past the rule in _OpenMenuBar, so the bar moves in every scene.
  OpenObj(is_open, m_menu_bar);
  _OpenMenuBtn(is_open);
  if (is_open) {
    m_title->Open();
    if (isAtHome()) OpenMainMenu(ITEM::None);
  } else {
    if (m_title->is_open()) m_title->Close();
    CloseMenu();
  }
}

void Menu::SetupOpen(int32_t type, bool is_title_open) {
  if (type == kWithStatus || type == kWithoutStatus) {
    // A button that is already in is not slid in again when the next scene wants it too.
    if (!m_menu_btn_open) OpenMenuBtn();
    if (type == kWithStatus && !m_status->is_open) OpenStatus();
    _OpenMenuBar(true, true);
  } else if (type != kUnchanged) {
    Hide();
  }
  if (is_title_open) m_title->Open();
}

// The hidden button is out, so that a later arrangement slides it in again. A part that is gone
// has nothing to hide.
void Menu::Hide() {
  if (m_menu_btn) m_menu_btn->setActive(false);
  m_menu_btn_open = false;
  if (m_filter) m_filter->Hide();
  if (m_menu_bar) m_menu_bar->setActive(false);
  if (m_itemm_mgr) m_itemm_mgr->Hide();
}

void Menu::SwitchMenu() {
  if (m_title->is_playing()) return;
  // Read once, before anything moves, because _OpenMainMenu changes what is_open() returns.
  // Outside home, opening puts up the Menu title and closing goes through restoreTitle; at home,
  // closing just closes the title.
  const bool open = !is_open();
  _OpenMenuBar(open, false);
  if (open) {
    m_title->SetTitle(isAtHome() ? Title::Home : Title::Menu, true);
  } else if (!isAtHome()) {
    restoreTitle();
  } else if (m_title->is_open()) {
    m_title->Close();
  }
  _OpenMainMenu(open);
}

// Back to the screen's own title, shown if it was.
void Menu::restoreTitle() {
  if (m_title->is_prev_open()) {
    m_title->SetPrevTitle(true);
  } else if (m_title->is_open()) {
    m_title->ClosePrevTitle();
  } else {
    m_title->SetPrevTitle(false);
  }
}

bool Menu::OpenObj(bool open, Ref<SceneObject> obj) {
  using enum UI_InOut::ANIMATION;
  return obj && obj->getOrAddComponent<Menu_InOut>()->Move(open ? In : Out);
}

bool Menu::_OpenMenuBtn(bool open) {
  if (!OpenObj(open, m_menu_btn)) return false;
  // Set only after the slide was accepted. After a refusal the flag keeps its old value, so
  // SetupOpen can try again.
  m_menu_btn_open = open;
  return true;
}

void Menu::_OpenStatus(bool open) { open ? m_status->Open() : m_status->Close(); }

// At home the bar and the status panel come and go with the main menu. Elsewhere they stay.
bool Menu::_OpenMenuBar(bool open, bool first) {
  // Without a bar the status panel is left alone too, even at home.
  if (!m_menu_bar) return false;
  if (scene::SimpleSceneMgr::getInstance()) {
    if (isAtHome()) {
      _OpenStatus(open);
    } else if (!first) {
      return false;
    }
  }
  return OpenObj(open, m_menu_bar);
}

void Menu::_OpenFilter(bool open) {
  // At home the filter is not opened, but a request to close it still goes through.
  if (!m_filter || open == m_filter->is_open || (open && isAtHome())) return;
  open ? m_filter->Open() : m_filter->Close();
}

void Menu::_OpenMainMenu(bool open, ITEM open_sub_menu) {
  open ? m_itemm_mgr->Open(open_sub_menu) : m_itemm_mgr->Close();
  _OpenFilter(open);
  // Asks for the state after the call, so listeners are told what the item manager really did and
  // not what was requested.
  is_open() ? menu_open_callback() : menu_close_callback();
}

void Menu::OpenFriendSearchWindow() { m_friend_search_window.open(); }

void Menu::onClick_Menu() {
  // The callback can veto the click by returning false, and then there is no sound either. With no
  // callback set, the click goes through.
  if (menu_click_prev_callback && !menu_click_prev_callback()) return;
  SwitchMenu();
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00);
}

void Menu::OnClick_Eventbanner() { sceneMgr().setNextSceneID(SCENE_EVENT_PAGE); }

}  // namespace menu
