/*
 * Runs the friend screen: it fetches the rank table, the follows and the first page of followers
 * one after the other, and only then picks a tab and slides in. SetTab sizes the list from the
 * data FriendMgr holds, and each row looks its record up there by its own index and the current
 * tab. Both tabs share one list, so the scroll position of each is remembered on switching.
 * Leaving for home deletes FriendMgr, while the rank table goes when the scene is destroyed.
 */
#include "home/friends/friend.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/input/box_collider.h"
#include "home/friends/friend_mgr.h"
#include "home/honors/honor_deck.h"
#include "home/profile/profile.h"
#include "shared/global/sv_time.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(Friend);
REGISTER_COMPONENT(FriendListItem);

namespace friends {

std::optional<int32_t> pvpRankOf(int32_t pvp_point) {
  const Ref<PvPRankContainer> table = PvPRankContainer::getInstance();
  if (!table) return std::nullopt;
  const auto row = table->getRankDataByTotalPoint(pvp_point);
  return row ? std::optional(row->rank) : std::nullopt;
}

// Cuts the id into threes: 123456789 gives "123,456,789" and 12345 gives "123,45," with an empty
// last part. The size test is needed because substr throws when it starts past the end; characters
// after the ninth are left out.
std::string inviteIdText(std::string_view inviteid) {
  const auto part = [&](size_t at) {
    return at < inviteid.size() ? inviteid.substr(at, 3) : std::string_view();
  };
  return fmt::format("{0},{1},{2}", part(0), part(3), part(6));
}

}  // namespace friends

namespace {

using In = UI_InOut::ANIMATION;
using menu::Title;

constexpr int32_t kEmptyTexts = 0, kNoFollows = 30, kNoFollowers = 31;
constexpr int32_t kLoginTexts = 1, kMinutesAgo = 0, kHoursAgo = 1, kDaysAgo = 2;

Ref<FriendMgr> friendMgr() { return ServiceLocator<FriendMgr>::getInstance(); }

void setTitle(Title title) {
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) menu->title()->SetTitle(title, true);
}

Title titleOf(Friend::TAB tab) {
  switch (tab) {
    case Friend::TAB::Follow: return Title::Friend_List;
    case Friend::TAB::Follower: return Title::Friend_Notice;
    default: return Title::None;
  }
}

}  // namespace

void Friend::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back("Profile");
}

Routine Friend::PostStart() {
  // The ranks come first because the rows show them. The flag is ignored, so the lists are asked
  // for whatever it says.
  PvPRankContainer::Instance()->initialize(bind(this, [this](bool) { FollowShowSend(); }));
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg_Friend00/Bg_Friend00", this);
  co_await nextFrame();
}

void Friend::onDestroyed() {
  if (PvPRankContainer::getInstance()) PvPRankContainer::delete_();
  TSceneBaseBehaviourSingleton<Friend>::onDestroyed();
}

void Friend::FollowShowSend() {
  ServiceLocator<FriendMgr>::Instance()->FollowShowSend(
      bind(this, [this] { FollowerShowSend(0); }));
}

void Friend::FollowerShowSend(int32_t page) {
  // SetTab refuses until both lists are there, so this reply is the earliest point in the chain at
  // which it can work. It comes before Open so that the list is set up when the parts start to
  // slide in.
  ServiceLocator<FriendMgr>::Instance()->FollowerShowSend(page, bind(this, [this] {
                                                            SetTab(TAB::Follow, true);
                                                            Open();
                                                          }));
}

void Friend::ShowSend() {
  ServiceLocator<FriendMgr>::Instance()->FollowShowSend(
      bind(this, [this] { SetTab(m_tab_type, true); }));
}

void Friend::Open() { InOut(In::In); }
void Friend::Close() { InOut(In::Out); }

void Friend::InOut(UI_InOut::ANIMATION anim) {
  for (const Ref<UI_InOut>& part :
       {m_list_inout, m_num_info_inout, m_search_btn_inout, m_back_btn_inout}) {
    part->ChangeInOut(anim);
  }
}

void Friend::SetTab(TAB tab, bool init) {
  const Ref<FriendMgr> friends = friendMgr();
  if (tab == TAB::None || (!init && tab == m_tab_type) || !friends || !friends->has_follow_data() ||
      !friends->has_follower_data()) {
    return;
  }
  // Must come before m_tab_type changes, or the position would be filed under the new tab, and
  // before the item count is set to 0 below. On a refresh of the same tab it is read back further
  // down.
  m_tab_scr_idx.at(toInt(m_tab_type)) = m_friend_list->item_select_index();
  m_tab_type = tab;

  int32_t items = 0, shown = 0;
  std::string count_text, empty_text, picture;
  if (tab == TAB::Follow) {
    items = shown = static_cast<int32_t>(friends->show_follow_data().friends.size());
    count_text = fmt::format("{0:d}/{1:d}", shown, friends->show_follow_data().follow_max);
    empty_text = StrTable::format(StrTable::FRIEND, kEmptyTexts, kNoFollows);
    picture = "SideBtn_NoticeFr_00";
  } else {
    // Two counts: items is the number of records held and sizes the list, shown is the reported
    // total and decides the label and the empty notice. With 20 held of 45, the list has 20 rows
    // and the label says 45.
    items = static_cast<int32_t>(friends->show_follower_data().friends.size());
    shown = friends->show_follower_data().follower_num;
    count_text = fmt::format("{0}", shown);
    empty_text = StrTable::format(StrTable::FRIEND, kEmptyTexts, kNoFollowers);
    picture = "SideBtn_NoticeFr_01";
  }
  m_notice_btn_sprite->set_spriteName(picture);
  m_friend_list->setItemCount(0);
  m_friend_list->setItemCount(items);
  int32_t& remembered = m_tab_scr_idx.at(toInt(tab));
  remembered = std::min(remembered, shown);
  // The list may have shrunk or be held only in part. A remembered 7 with 5 follows becomes 5, and
  // the list goes to index 4; an empty list gets 0, not -1.
  m_friend_list->setItemIndex(std::min(remembered, std::max(items - 1, 0)), false);
  m_friend_list->updateItems();
  SetNotificationNum(0);
  m_num_info_label->object()->setActive(true);
  SetInfoNum(count_text);
  m_brank_label->object()->parent()->setActive(shown < 1);
  m_brank_label->set_text(empty_text);
  m_list_inout->ChangeInOut(In::In);
  setTitle(titleOf(tab));
}

void Friend::SwitchTab() {
  if (m_tab_type == TAB::Follow) return SetTab(TAB::Follower, false);
  if (m_tab_type == TAB::Follower) SetTab(TAB::Follow, false);
}

void Friend::SetNotificationNum(int32_t num) {
  m_notice_pop_lable->object()->parent()->setActive(num >= 1);
  if (num >= 1) m_notice_pop_lable->set_text(std::to_string(num));
}

void Friend::SetInfoNum(int32_t num, int32_t max) {
  SetInfoNum(fmt::format("{0:d}/{1:d}", num, max));
}

void Friend::onProfileClose() { setTitle(titleOf(m_tab_type)); }

void Friend::onClickSearch() {
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) menu->OpenFriendSearchWindow();
}

void Friend::onClickBack() { ReturnHome(); }

void Friend::notifyBack() {
  const Ref<profile::Profile> shown = profile::Profile::getInstance();
  // An open profile takes the back action for itself; the scene is left only when none is open.
  if (shown && shown->is_open()) return shown->onClickBack();
  ReturnHome();
}

void Friend::ReturnHome() {
  sceneMgr().setNextSceneID(SCENE_HOME);
  Close();
  ServiceLocator<FriendMgr>::delete_();
}

// Null when the manager, the scene or the record is missing, which the callers treat as nothing to
// show. The pointer leads into a list FriendMgr owns, so it is for use at once and not to be kept.
const proto::FriendUserInfo* FriendListItem::entry() const {
  const Ref<FriendMgr> friends = friendMgr();
  const Ref<Friend> scene = Friend::getInstance();
  if (!friends || !friends->has_follow_data() || !scene) return nullptr;
  const std::vector<proto::FriendUserInfo>* list = nullptr;
  if (scene->tab() == Friend::TAB::Follower) list = &friends->follower_list();
  if (scene->tab() == Friend::TAB::Follow) list = &friends->show_follow_data().friends;
  if (!list || m_index < 0 || m_index >= std::ssize(*list)) return nullptr;
  return &list->at(static_cast<size_t>(m_index));
}

bool FriendListItem::updateItem() {
  if (!m_is_icon_asked) {
    // Set before the request, since updateItem may run again while the icon is still loading; a
    // row asks for one icon only.
    m_is_icon_asked = true;
    UIMgr::create2DAsync("Card/Card20_00", m_player_card_link,
                         bind(this, &FriendListItem::adoptIcon), this);
  }
  const Ref<Friend> scene = Friend::getInstance();
  if (!scene || scene->tab() == Friend::TAB::None) return false;
  m_info_btn->setActive(true);
  m_ok_btn->setActive(false);
  const proto::FriendUserInfo* shown = entry();
  if (!shown) return false;
  SetFriend(shown->state == FRIEND_STATE::FRIEND);
  SetPlayerLv(shown->lv);
  SetPlayerName(shown->name);
  SetPlayerRequestTime(shown->last_login_time);
  SetPlayerComment(shown->comment);
  SetPlayerCard(shown->leader_cardid, shown->leader_card_lv);
  SetPvPPoint(shown->pvp_point);
  SetHonor(honor::HonorDefs::getHonorDeckName(shown->deck_honorids));
  m_player_user_id = shown->userid;
  return true;
}

void FriendListItem::adoptIcon(Ref<SceneObject> made) {
  if (!made) return;
  // The card's own collider is switched off so that taps on it reach the row.
  if (const Ref<BoxCollider> collider = made->getComponentInChildren<BoxCollider>())
    collider->set_enabled(false);
  m_player_card_icon = made->getComponentInChildren<ui::common::CardIcon20_00>();
  if (!m_player_card_icon) return;
  m_player_card_icon->set_viewMode(ui::common::IconViewMode::Level);
  // The icon may arrive after updateItem has set the card, so the id and level stored meanwhile
  // are applied now; -1 stands for no card given yet.
  if (m_player_card_id != -1) SetPlayerCard(m_player_card_id, m_player_card_lv);
}

void FriendListItem::onDestroyed() {
  if (m_player_card_icon) destroy(m_player_card_icon->object());
  DynamicPickerItem::onDestroyed();
}

void FriendListItem::SetPlayerRequestTime(int32_t time) {
  const int64_t passed = SVTime::Instance()->GetNow().unixSeconds() - time;
  // A login stamped ahead of the server clock counts as 0 minutes ago. Only the largest unit is
  // shown: 90000 seconds are 1 day and 1 hour and read as 1 day, while 7199 seconds read as 1
  // hour.
  const TimeSpan span = TimeSpan::FromSeconds(static_cast<double>(std::max<int64_t>(passed, 0)));
  std::string text;
  if (span.Days() >= 1) {
    text = StrTable::format(StrTable::FRIEND, kLoginTexts, kDaysAgo, span.Days());
  } else if (span.Hours() >= 1) {
    text = StrTable::format(StrTable::FRIEND, kLoginTexts, kHoursAgo, span.Hours());
  } else {
    text = StrTable::format(StrTable::FRIEND, kLoginTexts, kMinutesAgo, span.Minutes());
  }
  m_player_time_num->set_text(text);
}

void FriendListItem::SetPlayerCard(int32_t card_id, int32_t card_lv) {
  m_player_card_id = card_id;
  m_player_card_lv = card_lv;
  if (!m_player_card_icon) return;
  m_player_card_icon->setDataFromID(card_id);
  m_player_card_icon->setLevel(card_lv);
}

void FriendListItem::SetPvPPoint(int32_t pvp_point) {
  if (!PvPRankContainer::getInstance()) return m_rank_label->set_text("");
  if (const auto rank = friends::pvpRankOf(pvp_point))
    m_rank_label->set_text(std::to_string(*rank));
}

void FriendListItem::SetHonor(const std::string& honor_name) {
  m_player_honor_obj->setActive(!honor_name.empty());
  if (!honor_name.empty()) m_player_honor_lbl->set_text(honor_name);
}

void FriendListItem::notifyClick(bool b) {
  DynamicPickerItem::notifyClick(b);
  if (b) OpenProfile();
}

void FriendListItem::OpenProfile() {
  const Ref<profile::Profile> shown = profile::Profile::getInstance();
  const Ref<Friend> scene = Friend::getInstance();
  // Testing entry() keeps a row without a record from opening anything; the id passed on below is
  // the one updateItem stored.
  if (!shown || !scene || !entry()) return;
  using profile::USER;
  const USER kind = scene->tab() == Friend::TAB::Follow     ? USER::Follow
                    : scene->tab() == Friend::TAB::Follower ? USER::Follower
                                                            : USER::Others_SearchFriend;
  shown->Open(kind, m_player_user_id);
}
