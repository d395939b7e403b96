/*
 * Fills three raid windows and the rows of their lists: the defeat ranking, the score rewards and
 * the cards of a deck limit. A window keeps the data and the current choice and sets the item
 * count of its list; each row then asks for its entry by index in updateItem and returns false
 * when there is none. A choice must therefore be stored before the list is refreshed, or the rows
 * would read the former one. Ranking and reward rows find their window among their parents, while
 * the deck limit rows go through callbacks shared by all of them.
 */
#include "raid/stage_select/team_sl_st_windows.h"

#include "app/session/game_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "engine/input/box_collider.h"
#include "home/friends/friend_mgr.h"
#include "home/honors/honor_deck.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(TeamSlStDefeatRankingWindow);
REGISTER_COMPONENT(TeamSlStDefeatRankingListItem);
REGISTER_COMPONENT(TeamSlStPetitRaidRewardWindow);
REGISTER_COMPONENT(TeamSlStPetitRaidRewardWindowListItem);
REGISTER_COMPONENT(TeamSlStPetitRaidRewardWindowScoreListItem);
REGISTER_COMPONENT(TeamSlStDeckLimitCardInfoWindow);
REGISTER_COMPONENT(TeamSlStDeckLimitCardInfoListItem);

namespace {

constexpr std::string_view kCardIconTemplate = "Card/Card20_00";
// A reward lineup with any other number of grades hides both lists, see setupRewardList.
constexpr int32_t kGrades = 9;
// The grade rows, the highest first, as deck rank pictures.
constexpr int32_t kGradeRanks[kGrades] = {14, 13, 12, 10, 8, 6, 4, 2, 0};

// Writes the value as two digits over the last two characters: "Btn_00" with 1 gives "Btn_01".
// Values must stay within 0 to 99, or the next call would cut off the wrong characters.
std::string withSuffix(const std::string& name, int32_t value) {
  return fmt::format("{}{:02d}", name.substr(0, name.size() >= 2 ? name.size() - 2 : 0), value);
}

}  // namespace

// The defeat ranking.

bool TeamSlStDefeatRankingWindow::DoInitialize() {
  // Stays hidden until OnOpenAndSetData turns the object on, which it does just before Open.
  object()->setActive(false);
  return true;
}

// Takes the boss, its group and the ranking from the manager, so all of them must be there
// beforehand; without a chosen boss or group nothing changes. On a window that is already open it
// only refreshes the contents.
void TeamSlStDefeatRankingWindow::OnOpenAndSetData() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !teams->mp_select_boss_group || !teams->mp_select_boss_info) return;
  const auto& group = *teams->mp_select_boss_group;
  isSolo = teams->mp_select_boss_info->is_only_my_deck != 0;
  typeButtonSetObj->setActive(!isSolo);
  // The icon comes from the list entry of the same group. If several match, the last one stays; if
  // none does, the sprite keeps its former picture.
  for (const TeamBtBossData& entry : teams->mp_boss_list()) {
    if (entry.mp_group_info.boss_groupid == group.boss_groupid) {
      enemyTypeSprite->set_spriteName(entry.mp_stage_icon_sprite_name);
    }
  }
  enemyName->set_text(group.name);
  enemyDifficulty->set_text(teams->mp_select_boss_info->difficulty);
  UpdateDravelTypeButton(JOB_TYPE::MERCENARY);
  rankData = teams->mp_dailyClearRankShowData;
  // Comes after the solo flag, the type and the ranking are set, since all three decide which list
  // is counted.
  OnSetListData();
  if (!isOpen()) {
    object()->setActive(true);
    Open();
  }
}

void TeamSlStDefeatRankingWindow::UpdateDravelTypeButton(JOB_TYPE type) {
  selectJobType = type;
  // Button t - 1 stands for the type with the number t, so type 3 lights the third button with
  // "01" and sets the others to "00". The size check allows for a layout with fewer buttons.
  for (int32_t t = 1; t <= 5 && t <= std::ssize(typeButtonSprite); ++t) {
    const Ref<Sprite>& sprite = typeButtonSprite[t - 1];
    sprite->set_spriteName(withSuffix(sprite->spriteName(), t == toInt(type) ? 1 : 0));
  }
}

// Null when there is no data, no list for the chosen type or no such place in it. The pointer
// leads into rankData, so use it at once and don't keep it past a change of the ranking.
const proto::DailyClearRank* TeamSlStDefeatRankingWindow::rankAt(int32_t index) const {
  if (!rankData) return nullptr;
  const int32_t list = GetSelectDeckIndex();
  if (list < 0 || list >= std::ssize(rankData->deck)) return nullptr;
  const auto& ranks = rankData->deck[list].ranks;
  return index >= 0 && index < std::ssize(ranks) ? &ranks[index] : nullptr;
}

void TeamSlStDefeatRankingWindow::OnSetListData() {
  // Without data the list and the empty label stay as they were; a list missing from the data
  // counts as empty and shows the label.
  if (!rankData) return;
  int32_t count = 0;
  const int32_t list = GetSelectDeckIndex();
  if (list >= 0 && list < std::ssize(rankData->deck)) {
    count = static_cast<int32_t>(rankData->deck[list].ranks.size());
  }
  rankingList->setItemCount(count, true);
  // An empty list has no entry 0 to go to.
  if (count > 0) rankingList->setItemIndex(0, false);
  emptyLabel->object()->setActive(count == 0);
}

std::vector<proto::PartnerDeckInfo> TeamSlStDefeatRankingWindow::GetDailyClearRankDeckList(
    int32_t index) const {
  std::vector<proto::PartnerDeckInfo> decks;
  if (!rankData) return decks;
  // Collects the deck at the same place in every list, which counts on that place belonging to the
  // same player throughout. Shorter lists are skipped: with lists of 10 and 8 entries, index 9
  // gives one deck.
  for (const proto::DailyClearRankList& list : rankData->deck) {
    if (index >= 0 && index < std::ssize(list.ranks))
      decks.push_back(list.ranks[index].partner_deck);
  }
  return decks;
}

void TeamSlStDefeatRankingWindow::SetForrowUser(int32_t userid) {
  if (!rankData) return;
  // Changes only the received data, so that rows drawn later show the new state without another
  // request. A follower who is followed back becomes a friend, and a user without an entry gets
  // one as followed.
  auto& states = rankData->friend_state_list;
  const auto found = std::ranges::find(states, userid, &proto::FriendStateInfo::userid);
  if (found == states.end()) {
    states.push_back({.userid = userid, .friend_state = FRIEND_STATE::FOLLOW});
  } else {
    found->friend_state =
        found->friend_state == FRIEND_STATE::FOLLOWER ? FRIEND_STATE::FRIEND : FRIEND_STATE::FOLLOW;
  }
}

void TeamSlStDefeatRankingWindow::DoClose() {
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance()) teams->ClearGetCardList();
  CmnWindowBase::DoClose();
}

Ref<TeamSlStDefeatRankingWindow> TeamSlStDefeatRankingListItem::window() const {
  return getComponentInParents<TeamSlStDefeatRankingWindow>();
}

// Must run before SetRank moves anything. Measuring again after a rank 10 would take the shifted
// places as the base and let the parts drift by 18 more each time.
void TeamSlStDefeatRankingListItem::InitBasePos() {
  positionAdjustmentNum = rankNum->object()->localPosition();
  positionAdjustmentFrame = rankFrame->object()->localPosition();
  positionAdjustmentOrd = rankOrd->object()->localPosition();
  isInit = true;
}

// Fills the row from the window's entry at m_index and returns false if there is none. The deck
// and the user id are kept as copies, because the follow and view presses come later.
bool TeamSlStDefeatRankingListItem::updateItem() {
  if (!isInit) InitBasePos();
  const Ref<TeamSlStDefeatRankingWindow> owner = window();
  const proto::DailyClearRank* entry = owner ? owner->rankAt(m_index) : nullptr;
  if (!entry) return false;
  m_partner_deck_info = entry->partner_deck;
  m_userid = entry->userid;
  playerName->set_text(entry->name);
  deckName->set_text(m_partner_deck_info.name);
  deckRank->SetInfo(m_partner_deck_info);
  SetRank(entry->rank);
  // A player counts as OTHER unless it is the user or has an entry in the received friend states.
  FRIEND_STATE state = FRIEND_STATE::OTHER;
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  if (user && user->userid == entry->userid) {
    state = FRIEND_STATE::MYSELF;
  } else if (owner->GetDailyClearRankShowReceiveData()) {
    const auto& states = owner->GetDailyClearRankShowReceiveData()->friend_state_list;
    const auto found = std::ranges::find(states, entry->userid, &proto::FriendStateInfo::userid);
    if (found != states.end()) state = found->friend_state;
  }
  // Reads m_userid to ask whether this player was followed already, so the id has to be set by
  // now.
  SetFriendState(state);
  SetCard(m_partner_deck_info.deck, m_partner_deck_info.leader_card_idx);
  SetHonor(honor::HonorDefs::getHonorDeckName(entry->deck_honorids));
  return DynamicPickerItem::updateItem();
}

// A row may have shown another rank before, so the ordinal and all three positions are reset
// first. Ranks 1 to 3 have pictures of their own, 4 to 10 share one set, and from 11 on there is
// another frame and no ordinal.
void TeamSlStDefeatRankingListItem::SetRank(int32_t rank) {
  rankOrd->object()->setActive(true);
  rankNum->set_paramNum(rank);
  rankNum->object()->set_localPosition(positionAdjustmentNum);
  rankFrame->object()->set_localPosition(positionAdjustmentFrame);
  rankOrd->object()->set_localPosition(positionAdjustmentOrd);
  // The pictures count from 0: rank 1 takes "TowerQRank_Head_00" and rank 3 takes
  // "TowerQRank_Head_02".
  if (rank >= 1 && rank <= 3) {
    playerHead->set_spriteName(fmt::format("TowerQRank_Head_0{}", rank - 1));
    rankFrame->set_spriteName(fmt::format("TowerQRank_Rank_0{}", rank - 1));
    rankOrd->set_spriteName(fmt::format("TowerQRank_Ord_0{}", rank - 1));
    return;
  }
  playerHead->set_spriteName("TowerQRank_Head_03");
  if (rank >= 11) {
    rankFrame->set_spriteName("TowerQRank_Rank_04");
    rankOrd->object()->setActive(false);
    return;
  }
  rankFrame->set_spriteName("TowerQRank_Rank_03");
  rankOrd->set_spriteName("TowerQRank_Ord_03");
  // Rank 10 is the one two-digit rank with an ordinal, so the number moves 18 to the left and the
  // frame and ordinal 18 to the right.
  if (rank == 10) {
    rankNum->object()->set_localPosition(positionAdjustmentNum - Vec3{18, 0, 0});
    rankFrame->object()->set_localPosition(positionAdjustmentFrame + Vec3{18, 0, 0});
    rankOrd->object()->set_localPosition(positionAdjustmentOrd + Vec3{18, 0, 0});
  }
}

void TeamSlStDefeatRankingListItem::SetFriendState(FRIEND_STATE state) {
  const bool is_marked = state == FRIEND_STATE::FOLLOW || state == FRIEND_STATE::FRIEND;
  friendMark->object()->setActive(is_marked);
  if (is_marked) {
    friendMark->set_spriteName(state == FRIEND_STATE::FOLLOW ? FOLLOW_ICON_SPRITE_NAME
                                                             : FRIEND_ICON_SPRITE_NAME);
  }
  // A player who only follows the user can still be followed, which makes the two friends.
  canFollow = !is_marked && state != FRIEND_STATE::MYSELF;
  // One followed from a deck on show is followed here as well.
  const Ref<DeckSl> decks = DeckSl::getInstance();
  if (decks && decks->followButton() && decks->followButton()->IsAddUserList(m_userid))
    canFollow = false;
  followBtn->set_spriteName(canFollow ? "Cmn_Btn21_00" : "Cmn_Btn21_02");
}

void TeamSlStDefeatRankingListItem::SetCard(const std::vector<proto::PartnerCardInfo>& cards,
                                            int32_t leader) {
  // An empty deck ends here too, since no leader index is in range.
  if (leader < 0 || leader >= std::ssize(cards)) return SetCardHide(true);
  SetCard(cards[static_cast<size_t>(leader)].cardid);
}

// The icon is made once; a row refreshed again before it arrives shows its latest card on arrival.
void TeamSlStDefeatRankingListItem::SetCard(int32_t cardid) {
  m_card_id = cardid;
  if (cardIcon) return OnSetCard(cardid);
  if (std::exchange(m_is_card_icon_asked, true)) return;
  UIMgr::create<ui::common::CardIcon20_00>(
      kCardIconTemplate, Placement(cardLink),
      bind(this, &TeamSlStDefeatRankingListItem::onCardIconCreated), this);
}

void TeamSlStDefeatRankingListItem::onCardIconCreated(Ref<ui::common::CardIcon20_00> icon) {
  // The collider of the icon is turned off so that the icon itself takes no presses within the
  // row.
  if (const Ref<BoxCollider> collider = icon->object()->getComponentInChildren<BoxCollider>())
    collider->set_enabled(false);
  cardIcon = icon;
  cardIcon->set_viewMode(ui::common::IconViewMode::None);
  // An id of -1 means that the row lost its card while the icon was being made, so the icon starts
  // hidden.
  if (m_card_id != -1) return OnSetCard(m_card_id);
  SetCardHide(true);
}

void TeamSlStDefeatRankingListItem::OnSetCard(int32_t cardid) {
  cardIcon->object()->setActive(true);
  cardIcon->setDataFromID(cardid);
}

void TeamSlStDefeatRankingListItem::SetCardHide(bool is_hide) {
  // Forgetting the id keeps an icon that arrives later from showing the former card.
  if (is_hide) m_card_id = -1;
  if (cardIcon) cardIcon->object()->setActive(!is_hide);
}

void TeamSlStDefeatRankingListItem::onDestroyed() {
  if (cardIcon) destroy(cardIcon->object());
  DynamicPickerItem::onDestroyed();
}

void TeamSlStDefeatRankingListItem::SetHonor(const std::string& text) {
  honor_grp.obj->setActive(!text.empty());
  if (!text.empty()) honor_grp.lbl->set_text(text);
}

// The deck select's follow button sends it; the row is marked as followed once the server agrees.
void TeamSlStDefeatRankingListItem::OnClickFollow() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  if (!canFollow || !decks || !decks->followButton()) return;
  // Copied, since the row may show another player by the time the server answers; the player who
  // was asked for gets marked.
  const int32_t userid = m_userid;
  decks->followButton()->AddFollowUser(
      userid, bind(this, [this, userid] {
        const Ref<FriendMgr> friends = ServiceLocator<FriendMgr>::getInstance();
        const Ref<TeamSlStDefeatRankingWindow> owner = window();
        if (friends && friends->common_data().res_code == 0 && owner) owner->SetForrowUser(userid);
        // Runs after the window's data has changed, because the row reads its friend state from
        // there. After a failure it just draws the row as before.
        updateItem();
      }));
}

void TeamSlStDefeatRankingListItem::OnClickViewDeck() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  const Ref<TeamSlStDefeatRankingWindow> owner = window();
  if (!decks || !owner) {
    Dbg::LogWarning(
        "TeamSlStDefeatRankingListItem::OnClickViewDeck() : Cannot use without DeckSl Scene.");
    return;
  }
  const Ref<TeamSlSt> scene = TeamSlSt::getInstance();
  // Either way of showing the decks will do: the callback of another screen or the raid stage
  // select. With neither, the press is only logged and the window stays visible.
  if (!scene && !owner->open_deck_view) {
    Dbg::LogWarning(
        "TeamSlStDefeatRankingListItem::OnClickViewDeck() : Check this function source.");
    return;
  }
  // Only hidden, not closed, so DoClose is not called here and the manager's card list is not
  // cleared.
  owner->object()->setActive(false);
  DeckSl::PartnerDecks list;
  int32_t user_id = 0;
  int32_t max_decks = 1;
  // A solo boss passes the player's decks from all the lists, with user id 0 and a maximum of 1.
  // Otherwise it is the one deck of this row, with its owner's id and a maximum of 0.
  if (owner->isSoloQuest()) {
    for (const proto::PartnerDeckInfo& deck : owner->GetDailyClearRankDeckList(m_index)) {
      list.push_back(makePtr<proto::PartnerDeckInfo>(deck));
    }
  } else {
    list.push_back(makePtr<proto::PartnerDeckInfo>(m_partner_deck_info));
    user_id = m_partner_deck_info.userid;
    max_decks = 0;
  }
  // The callback wins when both exist. Past this line the scene is known to be there from the
  // check above.
  if (owner->open_deck_view) return owner->open_deck_view(list, user_id, max_decks);
  scene->OpenRankingDeckView(list, user_id, max_decks);
}

// The score rewards.

void TeamSlStPetitRaidRewardWindow::SetData(
    Ptr<proto::TeamBattleScoreRewardLineupReceiveData> lineup, proto::TeamBattleBossInfo boss,
    proto::TeamBattleBossGroupInfo group) {
  // DoOpen starts filling the lists only when all three are set, so this has to come before
  // opening.
  linupData = std::move(lineup);
  bossInfo = std::move(boss);
  bossGroupInfo = std::move(group);
}

bool TeamSlStPetitRaidRewardWindow::DoInitialize() {
  // The back key goes through DoNotifyBack, which may have to close a detail on top first.
  isBackButtonAutoClose = false;
  return CmnWindowBase::DoInitialize();
}

void TeamSlStPetitRaidRewardWindow::DoOpen() {
  // Started before the base opens the window; the routine itself waits until the lists are active.
  if (linupData && bossInfo && bossGroupInfo) startRoutine(setupRewardList());
  CmnWindowBase::DoOpen();
}

Routine TeamSlStPetitRaidRewardWindow::setupRewardList() {
  // Rows and grades are matched by position, which works only with exactly nine grades. Otherwise
  // the lists and the condition are hidden and nothing is filled.
  const bool active = linupData->rewards.size() == kGrades;
  m_reward_list->object()->setActive(active);
  m_rank_list->object()->setActive(active);
  m_cond_point_label->object()->setActive(active);
  if (!active) co_return;
  // Turning on the list's own object is not enough: its parents must be active too, which may come
  // only with the opening.
  co_await until([&] { return m_reward_list->object()->activeInHierarchy(); });
  co_await until([&] { return m_rank_list->object()->activeInHierarchy(); });
  m_rank_list->setItemCount(kGrades, true);
  m_rank_list->setItemIndex(0, false);
  m_rank_list->updateItems();
  // Without this reset a reopened window whose index is still 8 would take the first row as
  // already shown and keep the old rewards.
  showLinupIdx = -1;
  OnSelectScoreRank(0);
}

// Turns a row into an index of the lineup, which runs the other way: row 0 is entry 8, row 8 is
// entry 0. Choosing the row already shown does nothing.
void TeamSlStPetitRaidRewardWindow::OnSelectScoreRank(int32_t idx) {
  if (!linupData || showLinupIdx == kGrades - 1 - idx) return;
  showLinupIdx = kGrades - 1 - idx;
  // A grade that the lineup lacks shows no rewards and no condition, rather than the last one's.
  const bool has_grade = showLinupIdx >= 0 && showLinupIdx < std::ssize(linupData->rewards);
  const proto::TeamBattleScoreRewardInfo* grade =
      has_grade ? &linupData->rewards[showLinupIdx] : nullptr;
  // The rows fetch their rewards through showLinupIdx, so it is set before the list is refreshed.
  m_reward_list->setItemCount(grade ? static_cast<int32_t>(grade->reward.size()) : 0, true);
  m_reward_list->setItemIndex(0, false);
  m_reward_list->updateItems();
  m_cond_point_label->set_text(
      grade ? StrTable::format(StrTable::TEAM_BATTLE, 40, 16, Global::groupDigits(grade->score))
            : "");
}

// Null without the stage select scene, without a lineup, before a grade is chosen or past the last
// reward. The pointer leads into linupData and must not be kept once SetData replaces it.
const proto::TeamBattleScoreReward* TeamSlStPetitRaidRewardWindow::rewardAt(int32_t index) const {
  if (!TeamSlSt::getInstance() || !linupData || showLinupIdx < 0 ||
      showLinupIdx >= std::ssize(linupData->rewards)) {
    return nullptr;
  }
  const auto& rewards = linupData->rewards[showLinupIdx].reward;
  return index >= 0 && index < std::ssize(rewards) ? &rewards[index] : nullptr;
}

// A card or sphere shown over the lineup takes the back key first; another reward detail open over
// it keeps the lineup open.
void TeamSlStPetitRaidRewardWindow::DoNotifyBack() {
  if (const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::getInstance();
      info && info->isOpen()) {
    return info->notifyBack();
  }
  if (const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
      sphere && sphere->isOpen()) {
    return sphere->notifyBack();
  }
  const Ref<TeamSlSt> scene = TeamSlSt::getInstance();
  if (scene && scene->IsOpenRewardWindow()) return;
  Close();
}

void TeamSlStPetitRaidRewardWindow::DoClose() {
  const Ref<TeamSlSt> scene = TeamSlSt::getInstance();
  // Closing leads back to the stage info of the boss that was given to SetData, not of whichever
  // boss the manager has selected now.
  if (scene && bossInfo && bossGroupInfo) scene->OpenStageInfoWindow(*bossInfo, *bossGroupInfo);
  CmnWindowBase::DoClose();
}

bool TeamSlStPetitRaidRewardWindowListItem::updateItem() {
  if (!m_owner_window) m_owner_window = getComponentInParents<TeamSlStPetitRaidRewardWindow>();
  const proto::TeamBattleScoreReward* entry =
      m_owner_window ? m_owner_window->rewardAt(m_index) : nullptr;
  if (!entry) return false;
  m_reward_icon->setReward(entry->reward, true, false);
  m_fix_icon->setActive(entry->is_fixed == 1);
  const bool is_card =
      entry->reward.type == REWARD_TYPE::CARD || entry->reward.type == REWARD_TYPE::CARD_STACK;
  m_bg_sprite->set_spriteName(is_card ? "Result_CardBase" : "ListBaseItem");
  // The acquired mark is for cards and card stacks alone; other rewards go without it whatever
  // is_new holds.
  m_acquired_icon->setActive(is_card && entry->is_new == 0);
  return DynamicListItem::updateItem();
}

// Only while the row still stands for a reward of the lineup.
void TeamSlStPetitRaidRewardWindowListItem::onLongPress() {
  const proto::TeamBattleScoreReward* entry =
      m_owner_window ? m_owner_window->rewardAt(m_index) : nullptr;
  if (!entry) return;
  if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) scene->OpenRewardWindow(entry->reward);
}

bool TeamSlStPetitRaidRewardWindowScoreListItem::updateItem() {
  if (!m_owner_window) m_owner_window = getComponentInParents<TeamSlStPetitRaidRewardWindow>();
  if (!m_owner_window || !m_owner_window->linupData) return false;
  // Row 0 shows "Deck_Rank_14" and row 8 "Deck_Rank_00"; an index outside the table also falls
  // back to 0.
  const int32_t rank = m_index >= 0 && m_index < kGrades ? kGradeRanks[m_index] : 0;
  m_score_rank_sprite->set_spriteName(fmt::format("Deck_Rank_{:02d}", rank));
  return DynamicPickerItem::updateItem();
}

void TeamSlStPetitRaidRewardWindowScoreListItem::notifySelect(bool selected) {
  // Only the row that becomes selected reports; the one losing the selection would otherwise bring
  // its old grade back.
  if (!selected) return;
  if (!m_owner_window) m_owner_window = getComponentInParents<TeamSlStPetitRaidRewardWindow>();
  if (m_owner_window) m_owner_window->OnSelectScoreRank(m_index);
}

// The deck limit's cards.

void TeamSlStDeckLimitCardInfoWindow::Open(Action close_callback) {
  CmnWindowBase::Open();
  // Callbacks add up until the window closes, so opening it twice before that runs both.
  if (close_callback) m_closeCallback += std::move(close_callback);
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (teams && teams->mp_select_boss_info && teams->mp_select_boss_group) {
    m_infoLabel->set_text(
        StrTable::format(StrTable::TEAM_BATTLE, 110, 0, teams->mp_select_boss_info->difficulty));
  }
}

void TeamSlStDeckLimitCardInfoWindow::onCreate() {
  using Row = TeamSlStDeckLimitCardInfoListItem;
  // Set before the base onCreate, so that rows made from then on find them. A window made while
  // another one lives leaves that one's callbacks in place.
  if (!Row::OnGetCardInfoFunc)
    Row::OnGetCardInfoFunc = bind(this, &TeamSlStDeckLimitCardInfoWindow::cardAt);
  if (!Row::OnOpenRewardInfoFunc)
    Row::OnOpenRewardInfoFunc =
        bind(this, &TeamSlStDeckLimitCardInfoWindow::OnOpenRewardInfoWindow);
  CmnWindowBase::onCreate();
}

// Cards, spheres and buddies show their details at their highest level; nothing else has any.
void TeamSlStDeckLimitCardInfoWindow::OnOpenRewardInfoWindow(const proto::RewardInfo& reward) {
  TeamSlSt::openRewardView(reward, true);
}

void TeamSlStDeckLimitCardInfoWindow::DoOpen() {
  // Each opening starts with all the cards, whichever type was chosen last time.
  onChangeDravelSelectType(DRAVEL_SELECT_TYPE::MIX);
  CmnWindowBase::DoOpen();
}

void TeamSlStDeckLimitCardInfoWindow::DoClose() {
  // The callbacks are taken out before they run, so one that opens this window again can add a new
  // callback without it being run or cleared here. The clear is needed because a moved-from object
  // need not be empty.
  Event<> callbacks = std::move(m_closeCallback);
  m_closeCallback.clear();
  callbacks();
  CmnWindowBase::DoClose();
}

std::vector<proto::DeckLimitCardInfo> TeamSlStDeckLimitCardInfoWindow::getSelectDravelCardInfoList(
    DRAVEL_SELECT_TYPE type) const {
  // The mix returns the list as it came, even cards without a row in the card table; the single
  // types drop those.
  if (type == DRAVEL_SELECT_TYPE::MIX) return m_cardInfoList;
  std::vector<proto::DeckLimitCardInfo> picked;
  const Ref<CardDataContainer> cards = CardDataContainer::Instance();
  for (const proto::DeckLimitCardInfo& info : m_cardInfoList) {
    const auto row = cards->getCardCsvData(info.reward.reward_typeid);
    // The two enums are compared by number, so the values of DRAVEL_SELECT_TYPE must stay in line
    // with those of the card table.
    if (row && toInt(row->GetDravelType()) == toInt(type)) picked.push_back(info);
  }
  return picked;
}

std::optional<proto::DeckLimitCardInfo> TeamSlStDeckLimitCardInfoWindow::cardAt(
    int32_t index) const {
  // Filters the whole list anew for each row asked for. The result is local, so the entry is
  // returned as a copy rather than a pointer.
  const auto list = getSelectDravelCardInfoList(m_type);
  if (index < 0 || index >= std::ssize(list)) return std::nullopt;
  return list[index];
}

void TeamSlStDeckLimitCardInfoWindow::onToggleChangeFunc(int32_t idx) {
  // Toggle 0 gives MERCENARY, which is 1, and toggle 4 gives MIX, which is 5.
  onChangeDravelSelectType(static_cast<DRAVEL_SELECT_TYPE>(idx + 1));
}

void TeamSlStDeckLimitCardInfoWindow::onChangeDravelSelectType(DRAVEL_SELECT_TYPE type) {
  // Stored first, because the refreshed rows come back through cardAt, which filters by it.
  m_type = type;
  for (int32_t i = 0; i < std::ssize(m_toggles); ++i) {
    // The toggles stand for the types from the first commander on, the mix last.
    const int32_t shown = i == std::ssize(m_toggles) - 1 ? toInt(DRAVEL_SELECT_TYPE::MIX) : i + 1;
    m_toggles[i]->set_spriteName(
        withSuffix(m_toggles[i]->spriteName(), shown == toInt(type) ? 1 : 0));
  }
  m_lineupList->setItemCount(static_cast<int32_t>(getSelectDravelCardInfoList(type).size()), true);
  m_lineupList->setItemIndex(0, false);
  m_lineupList->updateItems();
}

bool TeamSlStDeckLimitCardInfoListItem::updateItem() {
  // With no window to ask, the row keeps its present look and still counts as filled.
  if (!OnGetCardInfoFunc) return DynamicListItem::updateItem();
  const auto info = OnGetCardInfoFunc(m_index);
  if (!info) return false;
  m_rewardInfo = info->reward;
  m_rewardIcon->setReward(info->reward, false, info->is_new != 1);
  return DynamicListItem::updateItem();
}

void TeamSlStDeckLimitCardInfoListItem::onLongPress() {
  // Opens the reward of the last successful fill; a row that was never filled has none and ignores
  // the press.
  if (m_rewardInfo && OnOpenRewardInfoFunc) OnOpenRewardInfoFunc(*m_rewardInfo);
}
