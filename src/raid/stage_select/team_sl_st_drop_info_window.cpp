/*
 * Shows a boss before the fight, with its hint, drops and score, and leads on to the entry, the
 * rankings, the cleared decks or the conditions. SetBossInfo fills the window and switches its
 * parts on or off, and DoOpen goes by those switches, so the filling has to come before the
 * opening. The drops pass through two static lists, which the row's entries read by index when
 * they update. The later steps read the selection from TeamBtMgr again. Ranking, cleared decks and
 * challenges are requested first: a refusal leaves the window open, a usable reply closes it and
 * hands over to the host's action if one is set, otherwise to TeamSlSt.
 */
#include "raid/stage_select/team_sl_st_drop_info_window.h"

#include "app/scene/simple_scene_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "net/api/shop/web_events.h"
#include "net/proto_mgr.h"
#include "raid/challenges/challenge_confirm_window.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(TeamSlStDropList);
REGISTER_COMPONENT(TeamSlStDropInfoWindow);
REGISTER_COMPONENT(TeamSlStDropItem);

namespace {

constexpr int32_t kNoDataText = 0;
// Deck ranks by grade of score: F to SSS.
constexpr int32_t kRankOfGrade[] = {0, 2, 4, 6, 8, 10, 12, 13, 14};

TeamBtMgr& teams() { return *TeamBtMgr::Instance(); }

std::string noDataText() { return StrTable::getString(StrTable::TEAM_BATTLE, 40, kNoDataText); }

bool isScoreStage(const std::optional<proto::TeamBattleBossGroupInfo>& group) {
  return group &&
         (group->stage_type == STAGE_TYPE::SCORE || group->stage_type == STAGE_TYPE::MAIN_SCORE);
}

}  // namespace

// The reward lists are replaced as a whole, even for a score stage, whose drop list stays hidden.
void TeamSlStDropInfoWindow::SetBossInfo(
    const proto::TeamBattleBossInfo& boss_info,
    const std::optional<proto::TeamBattleBossGroupInfo>& boss_group_info) {
  SetNaviCommentText(boss_info.hint);
  if (m_title_label) {
    m_title_label->set_text(boss_group_info
                                ? fmt::format("{}  {}", boss_group_info->name, boss_info.difficulty)
                                : boss_info.difficulty);
  }
  SetStageType(boss_group_info);
  SetRewardCard(boss_info.reward_cardids);
  SetRewardSphere(boss_info.reward_sphrids);
  SetConfirmBtn(boss_info);
  m_challengeRankingBtn->setActive(!boss_info.score_ranking_reward_url.empty());
}

void TeamSlStDropInfoWindow::SetNaviCommentText(const std::string& text) {
  if (m_navi_comment) {
    m_navi_comment->set_text(StrTable::BattleHintAutoColor(StrTable::convTag(text)));
  }
}

void TeamSlStDropInfoWindow::SetRewardCard(
    const std::vector<proto::TeamBattleBossRewardCardIdInfo>& cards) {
  reward_list = cards;
}

void TeamSlStDropInfoWindow::SetRewardSphere(
    const std::vector<proto::TeamBattleBossRewardSphrIdInfo>& spheres) {
  reward_sphere_list = spheres;
}

// The score comes from the manager's reward line-up, not from the group passed in; without a
// line-up it counts as 0 and shows as a dash.
void TeamSlStDropInfoWindow::SetStageType(
    const std::optional<proto::TeamBattleBossGroupInfo>& group) {
  const bool is_score = isScoreStage(group);
  m_rewardConfBtn->setActive(is_score);
  m_scoreObj->setActive(is_score);
  m_dropInfoListObj->setActive(!is_score);
  m_clearDeckBtn->setActive(!is_score);
  if (!is_score) return;
  // An ordinary stage leaves this button to setupCardList, which a score stage does not start, so
  // it is hidden here.
  m_defeatRankingBtn->setActive(false);
  const auto& lineup = teams().mp_score_reward_lineup_data;
  const int64_t high = lineup ? lineup->high_score : 0;
  m_scoreLabel->set_text(high > 0 ? Global::groupDigits(high) : "-");
  m_scoreRankSprite->object()->setActive(high > 0);
  if (high <= 0) return;
  int32_t rank = 0;
  // Walking from the back, the first reward whose score is not above the player's best decides.
  // With rewards listed by rising score, say 100, 500 and 900, and a best of 600, the one at 500
  // gives the grade.
  for (auto reward = lineup->rewards.rbegin(); reward != lineup->rewards.rend(); ++reward) {
    if (reward->score > high) continue;
    const int32_t grade = toInt(reward->grade);
    // The grade is an index into the table: grade 3 gives 6, hence the sprite Deck_Rank_06. A
    // grade outside the table, like no reward reached, gives rank 0.
    rank = grade >= 0 && grade < std::ssize(kRankOfGrade) ? kRankOfGrade[grade] : 0;
    break;
  }
  m_scoreRankSprite->set_spriteName(fmt::format("Deck_Rank_{:02d}", rank));
}

void TeamSlStDropInfoWindow::SetConfirmBtn(const proto::TeamBattleBossInfo& boss) {
  m_confirmType = CONFIRM_TYPE::NONE;
  if (boss.challenge && !boss.challenge->empty()) m_confirmType = CONFIRM_TYPE::CHALLENGE;
  // A deck limit overrides a challenge because it is tested second, so a boss with both offers the
  // limit's cards behind the button.
  if (teams().getDeckLimitInfo(boss.bossid)) m_confirmType = CONFIRM_TYPE::DECK_LIMIT;
  m_confirmBtn->setActive(m_confirmType != CONFIRM_TYPE::NONE);
  m_confirmBtnSprite->set_spriteName(
      m_confirmType == CONFIRM_TYPE::DECK_LIMIT  ? m_deckLimitBtnSpriteName
      : m_confirmType == CONFIRM_TYPE::CHALLENGE ? m_challengeBtnSpriteName
                                                 : "");
  if (m_confirmType != CONFIRM_TYPE::NONE) {
    m_confirmLabel->set_text(StrTable::getString(StrTable::TEAM_BATTLE, 40,
                                                 m_confirmType == CONFIRM_TYPE::CHALLENGE ? 1 : 2));
  }
}

void TeamSlStDropInfoWindow::DoOpen() {
  m_setup_routine.stop();
  // A score stage shows no drops, and its hidden list would be waited for in vain.
  if (m_dropInfoListObj->activeSelf()) m_setup_routine = startRoutine(setupCardList());
  CmnWindowBase::DoOpen();
}

void TeamSlStDropInfoWindow::DoClose() {
  // Handlers belong to one opening: without this, whoever subscribed for the last boss would also
  // be called for the next one.
  onEntryCallBack.clear();
  CmnWindowBase::DoClose();
}

// The count comes from the boss selected in the manager, while the entries read the static reward
// lists, so both must describe the same boss. With no boss selected the list is emptied.
Routine TeamSlStDropInfoWindow::setupCardList() {
  // DoOpen starts this before the base class opens the window, so the list may not be active under
  // its parents yet.
  co_await until([&] { return m_card_list->object()->activeInHierarchy(); });
  int32_t count = 0;
  if (const auto& boss = teams().mp_select_boss_info) {
    count = static_cast<int32_t>(boss->reward_cardids.size() + boss->reward_sphrids.size());
    SetNaviCommentText(boss->hint);
    m_defeatRankingBtn->setActive(boss->is_daily_ranking != 0 && m_clearDeckBtn->activeSelf());
  }
  // Arrows appear when the entries are wider than the list: at 96 per entry and a list 400 wide, 4
  // entries take 384 and need none, 5 take 480 and do.
  const bool arrows = m_card_list->size().x < static_cast<float>(count) * m_card_list->item_w();
  m_leftBtn->setActive(arrows);
  m_rightBtn->setActive(arrows);
  m_card_list->setItemCount(count, count, true);
  m_card_list->setItemIndex(0, false);
  m_card_list->updateItems();
}

// Going left pulls the row to the right by one entry's width, hence the plus; OnRightButton
// mirrors it.
void TeamSlStDropList::OnLeftButton() { setTarget(getScrollPos() + Vec3{m_item_w, 0, 0}, true); }

void TeamSlStDropList::OnRightButton() { setTarget(getScrollPos() - Vec3{m_item_w, 0, 0}, true); }

// The list moves to the entry before or after the one it shows.
void TeamSlStDropInfoWindow::OnLeftButton() {
  m_card_list->setItemIndex(m_card_list->item_index() - 1, true);
}

void TeamSlStDropInfoWindow::OnRightButton() {
  m_card_list->setItemIndex(m_card_list->item_index() + 1, true);
}

// Finds the selected boss in its group by id: with ids 11, 12 and 13, boss 12 gives 1. A missing
// selection or an id not in the group gives 0, the same as the first boss.
int32_t TeamSlStDropInfoWindow::diffIndex() const {
  const TeamBtMgr& mgr = *TeamBtMgr::Instance();
  if (!mgr.mp_select_boss_group || !mgr.mp_select_boss_info) return 0;
  const auto& bosses = mgr.mp_select_boss_group->bosses;
  const auto found = std::ranges::find(bosses, mgr.mp_select_boss_info->bossid,
                                       &proto::TeamBattleBossInfo::bossid);
  return found == bosses.end() ? 0 : static_cast<int32_t>(found - bosses.begin());
}

void TeamSlStDropInfoWindow::OnEntryButton() {
  const int32_t index = diffIndex();
  // DoClose clears the event, so the handlers are moved out before Close and called from the local
  // one, after the window has been told to close.
  Event<int32_t> handlers = std::move(onEntryCallBack);
  onEntryCallBack.clear();
  Close();
  handlers(index);
}

void TeamSlStDropInfoWindow::OnRankingButton() {
  teams().onDailyClearRankShowSend(bind(this, [this](const proto::CommonReceiveData& cmndata) {
    if (!cmndata.ok()) {
      DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
      return;
    }
    const auto& data = teams().mp_dailyClearRankShowData;
    // Lists may arrive empty, so at least one must hold a rank. Past this test data is also known
    // to be non-null.
    const bool has_ranks =
        data && std::ranges::any_of(data->deck, [](const proto::DailyClearRankList& list) {
          return !list.ranks.empty();
        });
    if (!has_ranks) {
      DialogMgr::Instance()->openErrorDialogDefault(noDataText(), ERROR_DIALOG_CB::CLOSE);
      return;
    }
    Close();
    if (const Ref<DeckSl> decks = DeckSl::getInstance(); decks && decks->followButton())
      decks->followButton()->SetFriendInfo(data->friend_state_list);
    if (m_host.open_ranking) return m_host.open_ranking();
    if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) scene->OpenDefeatRankingWindow();
  }));
}

void TeamSlStDropInfoWindow::OnClearDeckButton() {
  teams().onTeamBattleClearDeckShowSend(bind(this, [this](const proto::CommonReceiveData& cmndata) {
    if (!cmndata.ok()) {
      DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
      return;
    }
    const auto& data = teams().mp_clearDeckShowData;
    // Answers false when there is no data, so a complete set also proves that data can be
    // dereferenced further down.
    const auto has_type = [&](DRAVEL_TYPE type) {
      return data &&
             std::ranges::find(data->partner_deck, type, &proto::PartnerDeckInfo::dravel_type) !=
                 data->partner_deck.end();
    };
    const bool is_tower = sceneMgr().now_scene_id() == SCENE_TOWER_QUEST_ENTRY;
    bool complete = false;
    try {
      // The tower needs a deck of one type, any other scene a deck of each of the four types; with
      // three of them present the reply still counts as no data.
      complete =
          is_tower ? has_type(DRAVEL_TYPE::ALCHEMIST)
                   : std::ranges::all_of(std::array{DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                                    DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER},
                                         has_type);
    } catch (const std::exception& error) {
      // An exception leaves complete at false, so after the log entry the player sees the no-data
      // message.
      Dbg::LogError(fmt::format("■onTeamBattleClearDeckShow Error\n{}", error.what()));
    }
    if (!complete) {
      DialogMgr::Instance()->openErrorDialogDefault(noDataText(), ERROR_DIALOG_CB::CLOSE);
      return;
    }
    Close();
    const Ref<DeckSl> decks = DeckSl::getInstance();
    // Players met here may be followed from their decks, whichever screen shows them.
    if (decks && decks->followButton())
      decks->followButton()->SetFriendInfo(data->friend_state_list);
    if (m_host.open_clear_decks) return m_host.open_clear_decks();
    const Ref<TeamSlSt> scene = TeamSlSt::getInstance();
    if (!scene || !decks) return;
    scene->Close();
    DeckSl::PartnerDecks list;
    // Each deck is copied into an object of its own, so the view does not point into the manager's
    // reply data.
    for (const proto::PartnerDeckInfo& deck : data->partner_deck) {
      list.push_back(makePtr<proto::PartnerDeckInfo>(deck));
    }
    scene->OpenClearDeckView(list);
  }));
}

// The window closes in any case; the reward window follows if the scene, the boss and its group
// are all at hand.
void TeamSlStDropInfoWindow::OnRewardConfButton() {
  Close();
  const Ref<TeamSlSt> scene = TeamSlSt::getInstance();
  const TeamBtMgr& mgr = teams();
  if (scene && mgr.mp_select_boss_info && mgr.mp_select_boss_group) {
    scene->OpenPetitRaidRewardWindow(mgr.mp_score_reward_lineup_data, *mgr.mp_select_boss_info,
                                     *mgr.mp_select_boss_group);
  }
}

// The ranking's page opens in the browser when the reply arrives (the web pages' manager).
void TeamSlStDropInfoWindow::OnChallengeRankingButton() {
  Close();
  if (const auto& boss = teams().mp_select_boss_info) {
    api().WebScoreRankingShowSend({.score_rankingid = boss->bossid});
  }
}

void TeamSlStDropInfoWindow::OnConfirmButton() {
  switch (m_confirmType) {
    case CONFIRM_TYPE::DECK_LIMIT: return OnDeckLimitCardListConfirmButton();
    case CONFIRM_TYPE::CHALLENGE: return OnChallengeConfirmButton();
    case CONFIRM_TYPE::NONE: return;
  }
}

void TeamSlStDropInfoWindow::OnDeckLimitCardListConfirmButton() {
  const auto onCards = [this](const proto::CommonReceiveData& cmndata,
                              const proto::DeckLimitCardShowReceiveData& data) {
    // A refusal is told by the error window; this window stays for another try.
    if (!cmndata.ok()) return;
    Close();
    if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance())
      scene->OpenDeckLimitCardListWindow(data);
  };
  teams().DeckLimitCardShowSend(teams().mp_select_bossid, bind(this, onCards));
}

void TeamSlStDropInfoWindow::OnChallengeConfirmButton() {
  const auto shown = teams().mp_select_boss_info;
  if (!shown) return;
  // The boss is copied into the callback, because the selection in the manager may have changed by
  // the time the reply arrives.
  teams().ChallengeShowSend(
      shown->bossid, bind(this, [this, seen = *shown](const proto::CommonReceiveData& cmndata) {
        if (!cmndata.ok()) {
          DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
          return;
        }
        const auto& data = teams().mp_challenge_show_data;
        if (!data || data->infos.empty()) return;
        // The new mark is cleared in the manager and again on the copy's first challenge, as the
        // stage info window is reopened with that copy.
        teams().ClearChallengeNew(seen.bossid);
        proto::TeamBattleBossInfo boss = seen;
        if (boss.challenge && !boss.challenge->empty()) boss.challenge->front().is_new = 0;
        Close();
        if (m_host.open_challenges) return m_host.open_challenges();
        if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) {
          // The callback looks up the scene and the group afresh, since either may be gone when it
          // runs; then nothing is reopened.
          scene->OpenChallengeConfirmWindow(bind(scene.get(), [boss] {
            const Ref<TeamSlSt> again = TeamSlSt::getInstance();
            const auto& group = TeamBtMgr::Instance()->mp_select_boss_group;
            if (again && group) again->OpenStageInfoWindow(boss, *group);
          }));
        }
      }));
}

// Drops.

bool TeamSlStDropItem::updateItem() {
  // Cards and spheres share one run of indices, cards first: with 3 cards, index 4 has sphere_at
  // 1, the second sphere. An index beyond both lists, or an id of 0, leaves the slot empty.
  const auto& cards = TeamSlStDropInfoWindow::reward_list;
  const auto& spheres = TeamSlStDropInfoWindow::reward_sphere_list;
  const int32_t sphere_at = m_index - static_cast<int32_t>(cards.size());
  bool shown = false;
  if (m_index >= 0 && m_index < std::ssize(cards)) {
    shown = cards[m_index].cardid != 0;
    if (shown) SetRewardCardID(cards[m_index].cardid, cards[m_index].is_new != 1);
  } else if (sphere_at >= 0 && sphere_at < std::ssize(spheres)) {
    shown = spheres[sphere_at].sphrid != 0;
    if (shown) SetRewardSphereID(spheres[sphere_at].sphrid, spheres[sphere_at].is_new != 1);
  }
  if (m_card_base) m_card_base->setActive(!shown);
  if (!shown && m_card_icon) m_card_icon->object()->setActive(false);
  return DynamicListItem::updateItem();
}

void TeamSlStDropItem::SetRewardCardID(int32_t cardid, bool is_get) {
  showReward({.type = REWARD_TYPE::CARD, .num = 1, .reward_typeid = cardid}, is_get);
}

void TeamSlStDropItem::SetRewardSphereID(int32_t sphrid, bool is_get) {
  showReward({.type = REWARD_TYPE::SPHR, .num = 1, .reward_typeid = sphrid}, is_get);
}

void TeamSlStDropItem::showReward(const proto::RewardInfo& reward, bool is_get) {
  if (!m_card_icon) return;
  m_card_icon->object()->setActive(true);
  m_card_icon->setReward(reward, false, is_get);
  m_card_icon->SetCardIconViewMode(ui::common::IconViewMode::Rarity);
}

void TeamSlStDropItem::onLongPress() {
  // An empty slot keeps its icon's last reward behind the empty face.
  if (!m_card_icon || !m_card_icon->object()->activeSelf() || !m_card_icon->reward_info()) return;
  // A card as it first comes, a sphere in its own view.
  proto::RewardInfo shown = *m_card_icon->reward_info();
  shown.card_lv = 1;
  shown.card_fame = 1;
  shown.card_love = 0;
  TeamSlSt::openRewardView(shown, false);
}
