/*
 * Shows the tower's ranking page and fills its reused rows. Opening sends a request through the
 * tower manager, and the page slides in when onOpen is called with the outcome. The page's counts
 * and the rows' records both come from rows(), which picks an array of the manager's reply by
 * ranking type. So a change of rankingtype has to be followed by a new item count and an update of
 * the picker. A tapped row opens the player's profile and restores the menu title when that page
 * closes.
 */
#include "quest/tower/tower_quest_ranking.h"

#include "app/session/game_mgr.h"
#include "home/honors/honor_deck.h"
#include "home/profile/profile.h"
#include "quest/tower/tower_quest_entry.h"
#include "quest/tower/tower_quest_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(tower_quest::TowerQuestRanking);
REGISTER_COMPONENT(tower_quest::RankerListItem);

namespace tower_quest {
using menu::Menu;
using menu::Title;

namespace {

constexpr int32_t kTexts = 0;
constexpr int32_t kEmptyText = 14;
constexpr int32_t kAllText = 20;
constexpr int32_t kFriendText = 21;

using In = UI_InOut::ANIMATION;

void setTitle(Title title) {
  if (const Ref<Menu> menu = Menu::getInstance()) menu->title()->SetTitle(title, true);
}

// Points into the manager's reply, so the result must not be kept once that reply can be replaced.
// It is null until there is a manager with a reply; countOf turns that into 0 and updateItem
// refuses the row.
const std::vector<proto::TowerRankingUserInfo>* rows(TowerQuestRanking::TowerRankingType type) {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr || !mgr->m_rankData) return nullptr;
  return type == TowerQuestRanking::TowerRankingType::Friend ? &mgr->m_rankData->friend_ranking
                                                             : &mgr->m_rankData->ranking;
}

}  // namespace

void TowerQuestRanking::onCreate() {
  TSceneBaseBehaviourSingleton<TowerQuestRanking>::onCreate();
  if (errorLabelText)
    errorLabelText->set_text(StrTable::format(StrTable::TOWER_QUEST, 0, kEmptyText));
  rankingtype = TowerRankingType::All;
}

int32_t TowerQuestRanking::countOf(TowerRankingType type) const {
  const auto* shown = rows(type);
  return shown ? static_cast<int32_t>(shown->size()) : 0;
}

// Sends the request and shows nothing yet; the parts slide in from onOpen.
void TowerQuestRanking::Open() {
  TowerQuestMgr::Instance()->TowerRankingShowSend(gameMgr().towerid);
}

void TowerQuestRanking::onOpen(bool is_open) {
  // Remembered so that Close slides out the same parts that came in here: the list, or the error
  // label.
  loadCheck = is_open;
  setTitle(Title::TowerQuestRanking);
  // The page opens on everyone's ranking, also when it was left in the friends' view without its
  // back button: the rows must read the array that they are counted from.
  rankingtype = TowerRankingType::All;
  setSwitchSprite(0);
  if (loadCheck) {
    // The count goes in before the rows are updated, and the picker then starts from the first
    // row.
    rankerListPicker->setItemCount(countOf(TowerRankingType::All));
    rankerListPicker->updateItems();
    rankerListPicker->setItemIndex(0, false);
    rankerList->ChangeInOut(In::In);
    // The switch button comes in only when there are friend rows to switch to; Close repeats the
    // test.
    if (countOf(TowerRankingType::Friend) > 0) frendButton->ChangeInOut(In::In);
  } else {
    errorLabel->ChangeInOut(In::In);
  }
  backButton->ChangeInOut(In::In);
  open = true;
}

void TowerQuestRanking::Close() {
  open = false;
  if (loadCheck) {
    rankerList->ChangeInOut(In::Out);
    if (countOf(TowerRankingType::Friend) > 0) frendButton->ChangeInOut(In::Out);
  } else {
    errorLabel->ChangeInOut(In::Out);
  }
  backButton->ChangeInOut(In::Out);
}

// The sprite's last two characters name the view that the button leads back from.
void TowerQuestRanking::setSwitchSprite(int32_t suffix) {
  if (frendButtonSprite) {
    const std::string& name = frendButtonSprite->spriteName();
    // Takes a copy of the name without its last two characters, or an empty stem for a shorter
    // name. With suffix 1, a name ending in 00 becomes the same name ending in 01.
    const std::string stem = name.substr(0, name.size() < 2 ? 0 : name.size() - 2);
    frendButtonSprite->set_spriteName(fmt::format("{0}{1:02d}", stem, suffix));
  }
  if (frendButtonText) {
    // The label offers the other view: suffix 0, used while everyone's ranking is shown, puts the
    // friends' text on the button.
    frendButtonText->set_text(
        StrTable::format(StrTable::TOWER_QUEST, 0, suffix == 0 ? kFriendText : kAllText));
  }
}

// Leaves the friends' view before closing, so the button sprite, item count and rows are back on
// everyone's ranking.
void TowerQuestRanking::ReturnTower() {
  if (rankingtype == TowerRankingType::Friend) {
    rankingtype = TowerRankingType::All;
    setSwitchSprite(0);
    rankerListPicker->setItemCount(countOf(TowerRankingType::All));
    rankerListPicker->updateItems();
  }
  Close();
}

void TowerQuestRanking::onClickBackButton() {
  ReturnTower();
  if (const Ref<TowerQuestEntry> entry = TowerQuestEntry::getInstance()) entry->notifyBack();
}

void TowerQuestRanking::onClickChangeFriendBtn() {
  const bool to_friends = rankingtype == TowerRankingType::All;
  // Must change before the count is taken and the rows are updated, since each row picks its array
  // by the page's rankingtype.
  rankingtype = to_friends ? TowerRankingType::Friend : TowerRankingType::All;
  setTitle(to_friends ? Title::TowerQuestRankingFriend : Title::TowerQuestRanking);
  const int32_t count = countOf(rankingtype);
  rankerListPicker->setItemCount(count);
  setSwitchSprite(to_friends ? 1 : 0);
  // Keeps the selected place across the switch unless the new list is too short. From index 40 to
  // a list of 12 friends, the selection moves to 11. An empty list has no last row to move to, so
  // the index is left alone.
  if (rankerListPicker->item_select_index() >= count && count > 0) {
    rankerListPicker->setItemIndex(count - 1, true);
  }
  rankerListPicker->updateItems();
  rankerList->ChangeInOut(In::In);
  frendButton->ChangeInOut(In::In);
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
}

void TowerQuestRanking::onReturnFromProfile() { setTitle(Title::TowerQuestRanking); }

void RankerListItem::notifyClick(bool hit) {
  DynamicPickerItem::notifyClick(hit);
  if (hit) OnOpenProfile();
}

void RankerListItem::OpenProfile() {
  const Ref<profile::Profile> page = profile::Profile::getInstance();
  // A row whose user id is 0 has no profile to open.
  if (playerUserId == 0 || !page) return;
  // Drops this row's earlier handler first, or every further tap would add another one to the
  // profile page.
  page->closed.removeAll(this);
  page->closed += bind(this, [] {
    if (const Ref<TowerQuestRanking> ranking = TowerQuestRanking::getInstance()) {
      ranking->onReturnFromProfile();
    }
  });
  page->Open(profile::USER::Others_SearchFriend, playerUserId);
}

bool RankerListItem::updateItem() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  const Ref<TowerQuestRanking> page = TowerQuestRanking::getInstance();
  if (!mgr || !mgr->m_loadCheck || !page) return false;
  const auto* source = rows(page->rankingtype);
  if (!source) return false;
  // An index past the end is drawn from a default record instead of failing, so a reused row loses
  // its former player.
  const proto::TowerRankingUserInfo data =
      m_index < std::ssize(*source) ? source->at(m_index) : proto::TowerRankingUserInfo{};
  SetData(data);
  SetMainData(data);
  SetCard(data);
  playerUserId = data.userid;
  return true;
}

void RankerListItem::SetData(const proto::TowerRankingUserInfo& data) {
  // The template's places, once the list has laid the row out.
  if (!std::exchange(m_has_places, true)) {
    // Read only once, because the code below moves these objects. Reading them again after place
    // 10 was drawn would take the shifted positions for the template's and add up the shifts.
    adjustNum = ranking->object()->localPosition();
    adjustFrame = rankFrame->object()->localPosition();
    adjustOrd = rankingOrd->object()->localPosition();
    adjustName = username->object()->localPosition();
  }
  username->set_text(data.name);
  ranking->set_paramNum(data.rank_number);
  const std::string honor_name = honor::HonorDefs::getHonorDeckName(data.deck_honorids);
  honor->set_text(honor_name);
  // Without an honor its object is hidden, and the name is set NAME_ADJUST away from its template
  // place to fill the gap.
  honorObj->setActive(!honor_name.empty());
  username->object()->set_localPosition(honor_name.empty() ? adjustName + Vec3{0, NAME_ADJUST, 0}
                                                           : adjustName);
  // Undoes what a former player in this row may have left: place 10 shifts these three objects,
  // and places above 10 hide the ordinal mark.
  rankingOrd->object()->setActive(true);
  ranking->object()->set_localPosition(adjustNum);
  rankFrame->object()->set_localPosition(adjustFrame);
  rankingOrd->object()->set_localPosition(adjustOrd);
  // The first three places have marks of their own; the rest share one.
  const int32_t look = data.rank_number >= 1 && data.rank_number <= 3 ? data.rank_number - 1 : 3;
  // Place 2 gives look 1 and so TowerQRank_Head_01. Place 4 and beyond, like a place below 1, give
  // look 3.
  playerHead->set_spriteName(fmt::format("TowerQRank_Head_0{}", look));
  rankFrame->set_spriteName(fmt::format("TowerQRank_Rank_0{}", look));
  rankingOrd->set_spriteName(fmt::format("TowerQRank_Ord_0{}", look));
  // Replaces the shared frame chosen just above with a fifth one and drops the ordinal mark. Place
  // 10 itself still has frame 03.
  if (data.rank_number > 10) {
    rankFrame->set_spriteName("TowerQRank_Rank_04");
    rankingOrd->object()->setActive(false);
  } else if (data.rank_number == 10) {
    // The number goes 18 to one side while the frame and the ordinal go 18 to the other, each
    // measured from the template's place.
    ranking->object()->set_localPosition(adjustNum - Vec3{RANK_ADJUST, 0, 0});
    rankFrame->object()->set_localPosition(adjustFrame + Vec3{RANK_ADJUST, 0, 0});
    rankingOrd->object()->set_localPosition(adjustOrd + Vec3{RANK_ADJUST, 0, 0});
  }
}

void RankerListItem::SetMainData(const proto::TowerRankingUserInfo& data) {
  // Despite the label's name, this is the name of the tower rank that the player reached.
  floorBoss->set_text(data.rank_name);
  floor->set_paramNum(data.floor);
  score->set_paramNumLong(data.score);
}

void RankerListItem::SetCard(const proto::TowerRankingUserInfo& data) {
  // The rows are reused: one without a leader card must not keep the card of the row before.
  leaderCardIcon->set_viewMode(ui::common::IconViewMode::Level);
  // The lookup's result decides whether the icon is visible, so an id that gives no card hides it.
  // The values set below then go to a hidden icon.
  leaderCardIcon->object()->setActive(leaderCardIcon->setDataFromID(data.leader_cardid));
  leaderCardIcon->setLevel(data.leader_card_lv);
  leaderCardIcon->setFame(data.leader_card_fame);
  leaderCardIcon->setLoveIconVisible(false);
}

}  // namespace tower_quest
