/*
 * Finds a player by id and shows them in a second window, from which their profile can be opened.
 * The search window checks the length, sends the request through `FriendMgr` and closes itself
 * once a player is found. The result window is loaded in the background and may arrive after the
 * reply, so the found player waits in `m_search_user` until both are there. Closing the result
 * brings the search window back.
 */
#include "home/friends/friend_search_window.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "engine/core/text.h"
#include "engine/input/box_collider.h"
#include "home/friends/friend.h"
#include "home/friends/friend_mgr.h"
#include "home/profile/profile.h"
#include "shared/global/const.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(ui::friend_::FriendSearchWindow);
REGISTER_COMPONENT(ui::friend_::FriendSearchResultWindow);

namespace ui::friend_ {
namespace {

// "A player ID has {0} characters.": (FRIEND, 0, 10).
constexpr int32_t kInputTexts = 0, kWrongLength = 10;

}  // namespace

bool FriendSearchWindow::DoInitialize() {
  InitWait();
  UIMgr::create2DAsync("Cmn_WindowSearch02", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, &FriendSearchWindow::adoptResultWindow), this);
  // The result window needs the rank table to turn points into a rank. `DoDestroy` deletes it
  // again.
  if (!PvPRankContainer::getInstance()) PvPRankContainer::Instance()->initialize();
  if (const Ptr<proto::UserInfo>& user = gameMgr().user_info())
    m_player_id->set_text(::friends::inviteIdText(user->inviteid));
  m_input->submitted += bind(this, &FriendSearchWindow::onSubmitIDInput);
  object()->setActive(false);
  return true;
}

void FriendSearchWindow::adoptResultWindow(Ref<SceneObject> made) {
  // Ends the wait begun in `DoInitialize`. It comes before the checks, so that a failed load does
  // not leave the window waiting forever.
  InitWaitEnd();
  if (!made) return;
  made->setActive(false);
  m_result_window = made->getComponent<FriendSearchResultWindow>();
  if (!m_result_window) return;
  m_result_window->set_owner(this);
  // The reply came before this window did, so the player it found is shown now.
  if (m_search_user) OnOpenResultWindow();
}

void FriendSearchWindow::DoDestroy() {
  // The result window was created as an object of its own under the anchor, so it is destroyed
  // here by hand.
  if (m_result_window) destroy(m_result_window->object());
  if (PvPRankContainer::getInstance()) PvPRankContainer::delete_();
  CmnWindowBase::DoDestroy();
}

void FriendSearchWindow::DoOpen() {
  m_input->set_text("");
  m_input->set_defaultText("");
  m_input->label->set_text("");
}

void FriendSearchWindow::onFrame() {
  CmnWindowBase::onFrame();
  // Looked at in every frame, so the hint also returns when code clears the text, as `DoOpen`
  // does.
  const bool is_empty = m_input->text().empty();
  m_default_msg->object()->setActive(is_empty);
  m_input->label->object()->setActive(!is_empty);
}

bool FriendSearchWindow::InputSearchCheck(std::string_view id) {
  // Counts UTF-16 units and not bytes: a kana takes three bytes in UTF-8 but counts as one here.
  // Only the length is checked; whether the id exists is for the server to say.
  if (utf16Length(id) == Const::USER_INVITEID_LEN) return true;
  Error(StrTable::format(StrTable::FRIEND, kInputTexts, kWrongLength, Const::USER_INVITEID_LEN));
  return false;
}

void FriendSearchWindow::Error(const std::string& msg) {
  DialogMgr::Instance()->openErrorDialog(msg, &DialogMgr::onErrorDialogClose);
}

void FriendSearchWindow::SendSearch() {
  const std::string id = m_input->text();
  if (!InputSearchCheck(id)) return;
  // Kept for the result window, because the input field is cleared each time this window opens.
  m_searched_id = id;
  ServiceLocator<FriendMgr>::Instance()->FriendSearchSend(
      id, bind(this, &FriendSearchWindow::onSearched));
}

void FriendSearchWindow::onSearched() {
  const Ref<FriendMgr> friends = ServiceLocator<FriendMgr>::getInstance();
  // The manager also runs this callback after an error window has closed, so the code has to be
  // checked. With an error or no match, the search window stays open for another try.
  if (!friends || friends->common_data().res_code != 0 || friends->search_data().user.empty())
    return;
  Close();
  // Copied, so that a later search reply cannot change the player while the result window is still
  // loading.
  m_search_user = friends->search_data().user.front();
  if (m_result_window) OnOpenResultWindow();
}

void FriendSearchWindow::OnOpenResultWindow() {
  m_result_window->SetData(*m_search_user, m_searched_id);
  m_result_window->Open();
  // An empty value marks the player as shown.
  m_search_user.reset();
}

void FriendSearchResultWindow::SetData(const proto::FriendUserInfo& user,
                                       std::string_view search_id) {
  SetID(search_id);
  SetLv(user.lv);
  SetName(user.name);
  SetRank(user.pvp_point);
  SetCard(user.leader_cardid, user.leader_card_lv);
  m_user_info = user;
}

void FriendSearchResultWindow::SetID(std::string_view search_id) {
  m_search_id->set_text(::friends::inviteIdText(search_id));
}

void FriendSearchResultWindow::SetRank(int32_t pvp_point) {
  // Points that reach no rank are shown as rank 0.
  m_pvp_rank->set_text(std::to_string(::friends::pvpRankOf(pvp_point).value_or(0)));
}

void FriendSearchResultWindow::SetCard(int32_t card_id, int32_t card_lv) {
  // Remembered even while the icon is loading. If card 5 and then card 8 are set before it
  // arrives, one icon is created, and `adoptIcon` gives it card 8.
  m_card_id = card_id;
  m_card_lv = card_lv;
  if (m_card_icon) {
    m_card_icon->setDataFromID(card_id);
    m_card_icon->setLevel(card_lv);
  } else if (!std::exchange(m_is_icon_asked, true)) {
    UIMgr::create2DAsync("Card/Card20_00", m_card_link,
                         bind(this, &FriendSearchResultWindow::adoptIcon), this);
  }
}

void FriendSearchResultWindow::adoptIcon(Ref<SceneObject> made) {
  if (!made) return;
  m_card_icon = made->getComponentInChildren<common::CardIcon20_00>();
  if (!m_card_icon) return;
  // The icon is only for show here, so its collider is switched off and takes no taps.
  if (const Ref<BoxCollider> collider = made->getComponentInChildren<BoxCollider>())
    collider->set_enabled(false);
  m_card_icon->set_viewMode(common::IconViewMode::Level);
  if (m_card_id != -1) SetCard(m_card_id, m_card_lv);
}

void FriendSearchResultWindow::onClickClose() {
  Close();
  if (m_owner) m_owner->Open();
}

void FriendSearchResultWindow::onClickDetail() {
  Close();
  if (const Ref<profile::Profile> shown = profile::Profile::getInstance()) {
    // Closed first, so that a profile already on show starts again with the found player. The
    // value passed to `Open` records whether the search was made from the friend scene or from
    // elsewhere.
    shown->Close();
    shown->Open(sceneMgr().isNowSceneID(SCENE_FRIEND) ? profile::USER::Others_SearchFriend
                                                      : profile::USER::Others_SearchMenu,
                m_user_info.userid);
  } else {
    // With no profile to reuse, the scene is changed and the user id goes along as its argument.
    sceneMgr().pushNowAndChange(SCENE_PROFILE_BG, m_user_info.userid);
  }
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) menu->CloseMenu();
}

void FriendSearchResultWindow::DoDestroy() {
  if (m_card_icon) destroy(m_card_icon->object());
  CmnWindowBase::DoDestroy();
}

}  // namespace ui::friend_
