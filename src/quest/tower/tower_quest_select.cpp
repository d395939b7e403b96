/*
 * Runs the tower's floor page, which shows either the floor to challenge or the list of floors in
 * a past rank, and plays the effects after a battle. Initialize prepares the views and picks the
 * first one from the battle's result; Open and Close slide the page, and ShowQuest switches
 * between the views. The chosen floor and past rank live in the tower manager, where the list rows
 * and reward icons read them, so they must be set before a list is updated. The effect routines
 * hold a created wall while they run, then move the page on to the next floor and call
 * endedEffectFunc. Entering a battle, a sub story or the ranking is handed to the tower entry.
 */
#include "quest/tower/tower_quest_select.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "fx/game/effect_mgr.h"
#include "quest/tower/tower_quest_entry.h"
#include "quest/tower/tower_quest_mgr.h"
#include "raid/stage_select/team_sl_st.h"
#include "shared/masterdata/item_table.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"

REGISTER_COMPONENT(tower_quest::TowerQuestSelect);
REGISTER_COMPONENT(tower_quest::PastQuestListItem);
REGISTER_COMPONENT(tower_quest::FirstRewardListItem);

namespace tower_quest {
namespace {

using In = UI_InOut::ANIMATION;
using Floor = proto::TowerQuestFloorInfo;

constexpr int32_t kTexts = 0;
constexpr int32_t kItemCostText = 0;
constexpr int32_t kPlayText = 1;
constexpr int32_t kExplainText = 2;
constexpr int32_t kNoRewardText = 3;
constexpr int32_t kPastRankText = 4;
constexpr int32_t kBpText = 15;
constexpr int32_t kStoryPlayText = 16;
constexpr int32_t kFixAllClearText = 13;
constexpr int32_t kAllClearText = 17;
// Of one loss mark's slot, before its scale.
constexpr float kLoseSlotWidth = 58;
// The endings of a sub story row's background, unselected and selected.
constexpr int32_t kStoryBg = 10;
constexpr int32_t kStoryBgSelected = 11;

// A floor with a talk id is a sub story: it takes its title from the story instead of the boss,
// and is entered through onSubStoryEnter.
bool isStory(const Floor& floor) { return floor.story.talkid != 0; }

// Callers test the result: with an item the cost is shown in that item, without one in BP.
Ptr<const ItemCsvData> itemOf(const Floor& floor) {
  return ItemDataContainer::Instance()->getItemCsvData(floor.itemid);
}

std::string text(int32_t id) { return StrTable::format(StrTable::TOWER_QUEST, 0, id); }

// Starts an animation only when the part is not already in the wanted state, so the views can be
// asked for repeatedly without replaying their slides. Code that needs an end callback calls
// ChangeInOut directly.
void slide(const Ref<UI_InOut>& part, bool is_in) {
  if (part->mp_animation_stat() != (is_in ? In::In : In::Out))
    part->ChangeInOut(is_in ? In::In : In::Out);
}

}  // namespace

void TowerQuestSelect::Initialize(Action callback) {
  // The marks' resting position has to be read before AdjustLoseCount moves them, as the shift is
  // computed from it.
  lose_obj_pos_x = objLoseAll->localPosition().x;
  // Held until the home button has finished sliding in, when Open runs it once.
  callbackResultEffect = std::move(callback);
  isFirstOpen = true;
  effectObject.resize(objLose.size());
  slide(objChallenge, false);
  slide(objPastQuest, false);
  slide(objHint, false);
  slide(objImageBossEnemy, false);
  slide(objListPastQuest, true);
  isAllClear = false;
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  numLoseMax = mgr ? mgr->numLoseMax : 1;
  labelAllClearText->set_text(text(kAllClearText));
  labelFixAllClearText->set_text(text(kFixAllClearText));
  const std::string explain =
      StrTable::format(StrTable::TOWER_QUEST, kTexts, kExplainText, numLoseMax);
  labelExplain->set_text(explain);
  labelExplainPlay->set_text(explain);
  AdjustLoseCount(numLoseMax);
  is_lose_effect_end = false;
  // Sets the window from the cleared flag first, because SetTowerQuestShowInfo has paths that
  // return without doing so.
  UpdateChallangeMode();
  SetTowerQuestShowInfo();
  // The show reply may have opened the page already: it opens once more on the prepared views.
  Close();
  const Ref<TowerQuestEntry> entry = TowerQuestEntry::getInstance();
  if (!entry) return;
  // Back from editing a deck: straight on to the deck select of the floor chosen before.
  const int32_t floor = gameMgr().TowerDeckSelectFloor;
  if (sceneMgr().page_data() != 0 && floor != 0 && mgr) {
    mgr->SelectQuest(floor);
    // Keeps the past list as the view to open on when the player comes back from the deck select,
    // since the chosen floor is not the one being challenged.
    if (floor != mgr->challengeFloor) lastStatusShow = ShowStatus::Past;
    // While the entry is connecting, or is already beyond the deck select, it is not moved on
    // again, and the floor page is not opened either.
    if (!entry->isConnecting() &&
        entry->GetStatusTowerQuest() <= TowerQuestEntry::TowerQuestStatus::SelectDeck) {
      return entry->notifyNext();
    }
    return;
  }
  entry->OpenPage(TowerQuestEntry::TowerQuestStatus::SelectQuest);
}

// Chooses the floor and the view to open on. Without a battle just fought it is the challenge
// floor, or the cleared state if that floor is 0. After a battle it is the fought floor: a win or
// lose reply stays on the challenge view, and a battle with neither goes to the past list.
void TowerQuestSelect::SetTowerQuestShowInfo() {
  ShowQuest(ShowStatus::None);
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr) return;
  lastStatusShow = ShowStatus::Challenge;
  const auto win = mgr->GetWinInfo();
  const auto lose = mgr->GetLoseInfo();
  if (mgr->lastBattleFloor < 1) {
    if (mgr->challengeFloor != 0) return mgr->SelectQuest(mgr->challengeFloor);
    isAllClear = true;
  } else {
    mgr->SelectQuest(mgr->lastBattleFloor);
    // There is a result to present and a floor still to challenge, so the window stays in its
    // normal mode.
    if ((win || lose) && mgr->challengeFloor > 0) return;
    if (!win && !lose) lastStatusShow = ShowStatus::Past;
    // A rank-up with no floor left returns before the cleared state is set.
    // OnStartShowQuestAfterEffect sets it after the effect, so the fought floor is still on view
    // until then.
    if (win && win->is_rank_up != 0) return slide(buttonChallenge, true);
    if (mgr->challengeFloor == 0) isAllClear = true;
  }
  UpdateChallangeMode();
}

void TowerQuestSelect::UpdateChallangeMode() {
  objCallangeWindow->setActive(!isAllClear);
  objCallangeAllClear->setActive(isAllClear);
}

// Does nothing on an open page. The wall raised here is cleared by the home button's end callback,
// so that slide must be started on every path that gets this far.
void TowerQuestSelect::Open() {
  if (m_is_open) return;
  m_is_open = true;
  ScreenEffectMgr::Instance()->wall();
  ShowQuest(lastStatusShow);
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  // Until the effects have moved the page on, the marks show the battle's own count. A rank-up
  // takes the win's count with looping effects, and a loss not yet played takes the lose info's
  // count. Otherwise the manager's current count is used.
  if (mgr && isFirstOpen) {
    const auto win = mgr->GetWinInfo();
    const auto lose = mgr->GetLoseInfo();
    if (win && win->is_rank_up != 0) {
      ShowChallengeQuestLoseCount(win->lose_count, true);
    } else if (!lose || is_lose_effect_end) {
      ShowChallengeQuestLoseCount(mgr->numLose, false);
    } else {
      ShowChallengeQuestLoseCount(lose->lose_count, false);
    }
  }
  buttonHome->ChangeInOut(In::In, bind(this, [this] {
                            ScreenEffectMgr::Instance()->clearWall();
                            // The member is emptied before the call, so reopening the page does
                            // not run the callback again.
                            if (auto callback = std::exchange(callbackResultEffect, {})) callback();
                          }));
  if (mgr && mgr->IsExistPastQuest()) slide(buttonChallenge, true);
  slide(buttonRanking, true);
  slide(buttonDeckEdit, true);
}

void TowerQuestSelect::Close() {
  if (!m_is_open) return;
  m_is_open = false;
  ScreenEffectMgr::Instance()->wall();
  // The view on show is remembered across the close, so the next Open returns to it.
  const ShowStatus kept = lastStatusShow;
  ShowQuest(ShowStatus::None);
  lastStatusShow = kept;
  buttonHome->ChangeInOut(In::Out, bind(this, [] { ScreenEffectMgr::Instance()->clearWall(); }));
  slide(buttonChallenge, false);
  slide(buttonRanking, false);
  slide(buttonDeckEdit, false);
  slide(objImageBossEnemy, false);
}

// Slides out what the wanted view does not need before bringing its parts in. An already shown
// challenge view stays in place while its contents are replaced. With None everything goes out,
// and the remembered view is left as it was.
void TowerQuestSelect::ShowQuest(ShowStatus status) {
  if (status != ShowStatus::Challenge) slide(objChallenge, false);
  slide(objPastQuest, false);
  slide(objHint, false);
  slide(objImageBossEnemy, false);
  if (status == ShowStatus::Challenge) slide(objChallenge, true);
  if (status == ShowStatus::Past) slide(objPastQuest, true);
  if (status == ShowStatus::None) {
    slide(buttonChallenge, false);
    slide(buttonRanking, false);
    slide(buttonDeckEdit, false);
    return;
  }
  // Each image is active while the opposite view is on show.
  imageChallenge->setActive(status == ShowStatus::Past);
  imagePastQuest->setActive(status == ShowStatus::Challenge);
  // The cleared challenge view has no boss to picture.
  slide(objImageBossEnemy, !(status == ShowStatus::Challenge && isAllClear));
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr) return;
  if (status == ShowStatus::Challenge) {
    int32_t floor = mgr->challengeFloor;
    const auto win = mgr->GetWinInfo();
    const bool is_presenting = mgr->GetLoseInfo() || (win && win->is_rank_up != 0);
    // While a loss or a rank-up is still to be presented, the page shows the floor just fought.
    // With floor 10 fought and 11 next, it opens on 10, and OnStartShowQuestAfterEffect clears
    // isFirstOpen and shows 11.
    if (isFirstOpen && is_presenting && mgr->lastBattleFloor != 0) floor = mgr->lastBattleFloor;
    if (const auto record = mgr->GetQuest(floor)) ShowChallengeQuest(*record);
  } else {
    // Floor 0 asks ShowPastQuest for the top floor of the highest past rank.
    ShowPastQuest(std::max(mgr->selectFloor, 0));
  }
  // Reached only for the two real views, so a None never becomes the view to reopen.
  lastStatusShow = status;
}

void TowerQuestSelect::showBoss(const Floor& info) {
  const int32_t pict_id = isStory(info) ? STORY_PICT_ID : info.boss.pictid;
  // Hidden until the new texture arrives, so the former floor's boss is not seen beside this
  // floor's texts. If no texture comes, the picture stays hidden.
  bossPicture->set_enabled(false);
  TextureMgr::loadCardIconPictIDAsync(pict_id, 20, TextureMgr::kPlain,
                                      bind(this, [this](const Ptr<Texture>& texture) {
                                        if (!texture) return;
                                        bossPicture->set_texture(texture);
                                        bossPicture->set_enabled(true);
                                      }));
}

// Fills the challenge view from one floor's record. It uses the manager without a test, relying on
// ShowQuest having checked it before the call.
void TowerQuestSelect::ShowChallengeQuest(const Floor& info) {
  numRank->set_paramNum(info.rank);
  numFloor->set_paramNum(info.floor);
  if (isStory(info)) {
    labelTarget->set_text(info.story.title);
    labelPlayBtn->set_text(text(kStoryPlayText));
    labelHint->set_text(StrTable::format(StrTable::STORY, 70, 0));
    buttonHint->setActive(false);
  } else {
    labelTarget->set_text(info.boss.difficulty);
    labelPlayBtn->set_text(text(kPlayText));
    labelHint->set_text(StrTable::convTag(info.boss.hint));
    buttonHint->setActive(true);
  }
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  // The reward rows look up their floor through the manager's selectFloor, so the floor is
  // selected before the list below is updated.
  mgr->SelectQuest(info.floor);
  slide(objHint, true);
  labelNoFirstReward->set_text(info.clear_rewards.empty() ? text(kNoRewardText) : "");
  listFirstReward->setItemCount(static_cast<int32_t>(info.clear_rewards.size()));
  listFirstReward->setItemIndex(0, false);
  listFirstReward->updateItems();
  // With a lose info the marks are left to Open and the failure routine, which show the new loss
  // in steps. Otherwise they follow the manager's count, looping once the first presentation is
  // over.
  if (!mgr->GetLoseInfo()) ShowChallengeQuestLoseCount(mgr->numLose, !isFirstOpen);
  showBoss(info);
  // An item cost takes precedence over BP, and a BP cost below 1 leaves the line empty.
  if (const Ptr<const ItemCsvData> item = itemOf(info)) {
    labelPlayItem->set_text(
        StrTable::format(StrTable::TOWER_QUEST, kTexts, kItemCostText, item->name, info.item_use));
  } else {
    labelPlayItem->set_text(
        info.bp_use >= 1 ? StrTable::format(StrTable::TOWER_QUEST, kTexts, kBpText, info.bp_use)
                         : "");
  }
}

// Shows the rank that holds the given floor, with that floor selected in the list. A floor of 0 or
// less, one without a record, or one whose rank is not among the past ranks falls back to the top
// past floor.
void TowerQuestSelect::ShowPastQuest(int32_t floor) {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr || !mgr->IsExistPastQuest()) return;
  const auto top = mgr->GetRankTopQuest(0);
  if (!top) return;
  // The fallback is stored first and is overwritten below only when the wanted floor qualifies.
  mgr->selectPastQuestRank = top->rank;
  mgr->selectFloor = top->floor;
  const std::vector<proto::TowerQuestRankInfo> past = mgr->GetListPastRank();
  if (floor > 0) {
    const auto record = mgr->GetQuest(floor);
    if (record &&
        std::ranges::find(past, record->rank, &proto::TowerQuestRankInfo::rank) != past.end()) {
      mgr->selectPastQuestRank = record->rank;
      mgr->selectFloor = record->floor;
    }
  }
  const std::vector<Floor> floors = mgr->GetRankQuest(mgr->selectPastQuestRank);
  const auto at = std::ranges::find(floors, mgr->selectFloor, &Floor::floor);
  // A general text stands on the rank button unless the rank's own name is found.
  labelFloorBtn->set_text(text(kPastRankText));
  const auto rank =
      std::ranges::find(past, mgr->selectPastQuestRank, &proto::TowerQuestRankInfo::rank);
  if (rank != past.end()) labelFloorBtn->set_text(rank->rank_name);
  labelHint->set_text("");
  // Without the selected floor in the rank's list there is no row to point at, so the list and the
  // picture are left untouched and the hint stays empty.
  if (at == floors.end()) return;
  labelHint->set_text(StrTable::convTag(at->boss.hint));
  slide(objHint, true);
  listPastQuest->setItemCount(static_cast<int32_t>(floors.size()));
  listPastQuest->setItemIndex(static_cast<int32_t>(at - floors.begin()), false);
  listPastQuest->updateItems();
  showBoss(*at);
  slide(objImageBossEnemy, true);
}

// Redraws every slot from scratch. With a limit of 3 and 2 losses, slots 0 to 2 are visible and
// slots 0 and 1 are marked, either by the plain mark or by a looping effect, not both.
void TowerQuestSelect::ShowChallengeQuestLoseCount(int32_t num_lose, bool is_effect) {
  effectObject.resize(objLose.size());
  for (int32_t i = 0; i < std::ssize(objLose); ++i) {
    objLose[i]->setActive(i < numLoseMax);
    Ref<SceneObject>& effect = effectObject.at(i);
    // The old effect goes before a new one is made, or each redraw would stack another on the
    // slot.
    if (effect) destroy(effect);
    effect = nullptr;
    const bool is_lost = i < num_lose;
    loseMarks.at(i)->setActive(!is_effect && is_lost);
    loseEffectPos.at(i)->setActive(is_effect && is_lost);
    if (is_effect && is_lost) {
      effect = EffectMgr::Instance()->create2D("ef_Cmn_TowerCrossLoop00", loseEffectPos[i]);
    }
  }
}

// The slots in use stay centred.
void TowerQuestSelect::AdjustLoseCount(int32_t count) {
  // The shift is half a slot for each unused one. With 5 slots, a count of 3 and a scale of 1, it
  // is 58 * 0.5 * 2 = 58. It is added to the stored resting position and not to the current one,
  // so a second call does not add up.
  const float width = objLose.empty() ? 0 : objLose.front()->localScale().x * kLoseSlotWidth;
  const Vec3 at = objLoseAll->localPosition();
  objLoseAll->set_localPosition(
      {lose_obj_pos_x + width * 0.5f * static_cast<float>(std::ssize(objLose) - count), at.y,
       at.z});
}

// Moves the page on from the floor just fought, once the effect has covered enough of it. The
// marks switch to the manager's current count in any case; the view changes only if there is a
// different floor to challenge.
void TowerQuestSelect::OnStartShowQuestAfterEffect() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr) return;
  ShowChallengeQuestLoseCount(mgr->numLose, true);
  if (mgr->challengeFloor == mgr->lastBattleFloor) return;
  // Cleared before ShowQuest, which would otherwise pick the fought floor again.
  isFirstOpen = false;
  lastStatusShow = ShowStatus::Challenge;
  int32_t floor = mgr->challengeFloor;
  // No floor is left to challenge: the last fought one stays selected and the cleared window
  // replaces the challenge window.
  if (floor < 1) {
    floor = mgr->lastBattleFloor;
    isAllClear = true;
    UpdateChallangeMode();
  }
  mgr->SelectQuest(floor);
  const auto win = mgr->GetWinInfo();
  // A win that did not raise the rank leaves the current view alone; a rank-up or a battle without
  // a win redraws the challenge view.
  if (!win || win->is_rank_up != 0) ShowQuest(ShowStatus::Challenge);
}

Routine TowerQuestSelect::waitForFade() {
  co_await until([] { return !ScreenEffectMgr::Instance()->isFade(Global::LAYER::FADE); });
}

// The smoke after the rank effect; the quests show a second into it, or when it ends sooner.
Routine TowerQuestSelect::playSmoke() {
  if (smokeEffect) destroy(smokeEffect);
  smokeEffect = EffectMgr::Instance()->create2D("ef_Cmn_TowerFailedSmoke00", Global::ANCHOR::C,
                                                Global::LAYER::FX_TOP);
  const double smoked = Time::now();
  // Ensures that the quests are moved on exactly once, whether by the timer in the loop or by the
  // check after it.
  bool is_shown = false;
  // The reference becomes empty when the effect object is gone, which ends the loop.
  while (smokeEffect) {
    if (!is_shown && Time::now() - smoked > 1) {
      is_shown = true;
      OnStartShowQuestAfterEffect();
    }
    co_await nextFrame();
  }
  if (!is_shown) OnStartShowQuestAfterEffect();
}

// The wall is created before the routine starts, so it already stands while playRankUp waits for
// the fade. The routine removes it at its end.
void TowerQuestSelect::SetPlayRankUpEffect() {
  ScreenEffectMgr::Instance()->createWall();
  startRoutine(playRankUp());
}

Routine TowerQuestSelect::playRankUp() {
  co_await waitForFade();
  if (resultEffect) destroy(resultEffect);
  resultEffect = EffectMgr::Instance()->create2D("ef_Cmn_TowerRankUp00", Global::ANCHOR::C,
                                                 Global::LAYER::FX, 5);
  const double started = Time::now();
  // Goes on after 3 seconds even if the effect is still there, or at once when it has ended
  // sooner.
  co_await until([&] { return !resultEffect || Time::now() - started > 3; });
  co_await playSmoke();
  // The wall is gone before endedEffectFunc runs, so whatever that starts does not begin behind
  // this one.
  ScreenEffectMgr::Instance()->clearCreateWall();
  endedEffectFunc();
}

// The index must lie within both the allowed losses and the effect places. With a limit of 3 and 5
// places, 0 to 2 are accepted.
bool TowerQuestSelect::isLoseMark(int32_t lose_count) const {
  return lose_count >= 0 && lose_count < std::min<int32_t>(numLoseMax, std::ssize(loseEffectPos));
}

void TowerQuestSelect::SetPlayFailedEffect(int32_t lose_count) {
  // Tested before the wall is created, because playFailed is what takes the wall down and it does
  // not run for a rejected count.
  if (!isLoseMark(lose_count)) return;
  ScreenEffectMgr::Instance()->createWall();
  effectLoseCount = lose_count;
  // The count is also the index of the mark about to be struck. For 1, slot 0 shows its plain
  // mark, the cross falls on slot 1, and then both loop.
  ShowChallengeQuestLoseCount(lose_count, false);
  startRoutine(playFailed(lose_count));
}

Routine TowerQuestSelect::playFailed(int32_t mark_index) {
  const double started = Time::now();
  co_await waitForFade();
  // Measured from the start of the routine, so the time spent on the fade counts towards this
  // second.
  co_await until([&] { return Time::now() - started >= 1; });
  Ref<SceneObject>& mark = effectObject.at(mark_index);
  if (mark) destroy(mark);
  mark = EffectMgr::Instance()->create2D("ef_Cmn_TowerCross00", loseEffectPos.at(mark_index));
  // The redraw before the routine switched this place off, since its mark was not yet counted as
  // lost.
  loseEffectPos[mark_index]->setActive(true);
  const double struck = Time::now();
  co_await until([&] { return !effectObject.at(mark_index) || Time::now() - struck > 0.3; });
  // Replaces the single cross with the looping effects, now counting the new loss.
  ShowChallengeQuestLoseCount(mark_index + 1, true);
  // Below the limit the page moves on directly. On the last allowed loss, such as index 2 with a
  // limit of 3, the failure effect and the smoke come first, and playSmoke itself moves the page
  // on.
  if (mark_index + 1 != numLoseMax) {
    OnStartShowQuestAfterEffect();
  } else {
    if (resultEffect) destroy(resultEffect);
    resultEffect = EffectMgr::Instance()->create2D("ef_Cmn_TowerFailed00", Global::ANCHOR::C,
                                                   Global::LAYER::FX, 3);
    const double failed = Time::now();
    co_await until([&] { return !resultEffect || Time::now() - failed > 2; });
    co_await playSmoke();
  }
  effectLoseCount = -1;
  ScreenEffectMgr::Instance()->clearCreateWall();
  // From here on Open takes the manager's count instead of the lose info's older one. It is set
  // before endedEffectFunc so that a reopening from there already sees it.
  is_lose_effect_end = true;
  endedEffectFunc();
}

// Removes the mark, result and smoke effects that the page created, so none of them outlives it.
void TowerQuestSelect::onDestroyed() {
  for (const auto& effect : effectObject) {
    if (effect) destroy(effect);
  }
  if (resultEffect) destroy(resultEffect);
  if (smokeEffect) destroy(smokeEffect);
  TSceneBaseBehaviourSingleton<TowerQuestSelect>::onDestroyed();
}

void TowerQuestSelect::OnChangePastQuestList(const Floor& info) {
  // Rows also report a selection while the list slides or is being refilled. Ignoring those keeps
  // a passing row from replacing the picture and hint of the floor on view.
  if (objPastQuest->mp_animation_stat() != In::In || !listPastQuest->enabled()) return;
  // Only the picture and the hint follow the selected row; the floor is chosen in the manager when
  // the row is tapped.
  showBoss(info);
  slide(objImageBossEnemy, true);
  labelHint->set_text(StrTable::convTag(info.boss.hint));
}

void TowerQuestSelect::OnClickChangeRank() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr || !mgr->IsExistPastQuest()) return;
  const std::vector<proto::TowerQuestRankInfo> past = mgr->GetListPastRank();
  std::vector<std::string> texts;
  for (const auto& rank : past) texts.push_back(rank.rank_name);
  const auto current =
      std::ranges::find(past, mgr->selectPastQuestRank, &proto::TowerQuestRankInfo::rank);
  if (current == past.end() || current->rank_name.empty()) return;
  // The texts keep the order of the past ranks, so this position is also the rank's index, which
  // OnDecideRank relies on.
  const auto index =
      static_cast<int32_t>(std::ranges::find(texts, current->rank_name) - texts.begin());
  // An existing window keeps its texts and its decision handler and needs just the new index.
  // Going through the setup again would add the handler a second time.
  if (windowPastQuestRank.get()) return windowPastQuestRank.get()->OpenWithIndex(index);
  windowPastQuestRank.use(
      bind(this, [this, texts, index](Ref<ui::cmn::CmnTextPickerWindow> window) {
        window->OnDecisionButtonFunc += bind(this, &TowerQuestSelect::OnDecideRank);
        window->OpenWithTextsAndIndex(texts, index);
      }));
}

void TowerQuestSelect::OnDecideRank(int32_t index) {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr) return;
  const std::vector<proto::TowerQuestRankInfo> past = mgr->GetListPastRank();
  // The picked position is looked up in a freshly built list, which must have the order of the
  // texts given to the window. An index outside it is ignored.
  if (index >= 0 && index < std::ssize(past)) changePastQuestRank(past[index].rank);
}

void TowerQuestSelect::changePastQuestRank(int32_t rank) {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  // Choosing the rank already on show does nothing, so neither the wall nor the slide is started.
  if (!mgr || lastStatusShow != ShowStatus::Past || rank == mgr->selectPastQuestRank) return;
  mgr->selectPastQuestRank = rank;
  const std::vector<proto::TowerQuestRankInfo> past = mgr->GetListPastRank();
  const auto found = std::ranges::find(past, rank, &proto::TowerQuestRankInfo::rank);
  if (!past.empty())
    labelFloorBtn->set_text(found != past.end() ? found->rank_name : past.front().rank_name);
  ScreenEffectMgr::Instance()->createWall();
  // With the list disabled, OnChangePastQuestList ignores the selections reported while the rows
  // are swapped. slideRank enables it again.
  listPastQuest->set_enabled(false);
  startRoutine(slideRank());
}

// Swaps the rows while the list is out of view: slide out, refill, slide in. The list is enabled
// and the wall removed only after the second slide, which ends what changePastQuestRank began.
Routine TowerQuestSelect::slideRank() {
  objListPastQuest->ChangeInOut(In::Out);
  co_await until([&] { return !objListPastQuest->IsPlaying(); });
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  const std::vector<Floor> floors =
      mgr ? mgr->GetRankQuest(mgr->selectPastQuestRank) : std::vector<Floor>{};
  // A rank without floors keeps the list empty.
  if (!floors.empty()) {
    // The first floor of the rank becomes the chosen one, matching index 0 set on the list below.
    mgr->SelectQuest(floors.front().floor);
    mgr->selectFloor = floors.front().floor;
    labelHint->set_text(StrTable::convTag(floors.front().boss.hint));
    showBoss(floors.front());
  }
  listPastQuest->setItemCount(static_cast<int32_t>(floors.size()));
  listPastQuest->setItemIndex(0, false);
  listPastQuest->updateItems();
  objListPastQuest->ChangeInOut(In::In);
  co_await until([&] { return !objListPastQuest->IsPlaying(); });
  listPastQuest->set_enabled(true);
  ScreenEffectMgr::Instance()->clearCreateWall();
}

void TowerQuestSelect::OnClickHome() {
  if (!m_is_open) return;
  if (const Ref<TowerQuestEntry> entry = TowerQuestEntry::getInstance()) entry->notifyBack();
}

void TowerQuestSelect::OnClickNext() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  const Ref<TowerQuestEntry> entry = TowerQuestEntry::getInstance();
  const auto floor = mgr && entry ? mgr->GetQuest(mgr->selectFloor) : std::nullopt;
  if (!floor) return;
  if (isStory(*floor)) return entry->onSubStoryEnter(*floor);
  // Moves on only from a state up to the deck select and with no request under way, so repeated
  // taps do not push the entry further.
  if (!entry->isConnecting() &&
      entry->GetStatusTowerQuest() <= TowerQuestEntry::TowerQuestStatus::SelectDeck) {
    entry->notifyNext();
  }
}

void TowerQuestSelect::OnClickChallenge() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr) return;
  // The button toggles between the two views. Going back to the challenge view also selects its
  // floor again, if there is one.
  if (lastStatusShow == ShowStatus::Past) {
    if (mgr->GetChallengeQuest()) mgr->SelectQuest(mgr->challengeFloor);
    ShowQuest(ShowStatus::Challenge);
  } else {
    // Forgets the challenge floor, so the past list opens on its highest floor.
    mgr->selectFloor = 0;
    ShowQuest(ShowStatus::Past);
  }
}

void TowerQuestSelect::OnClickHint() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  const auto floor = mgr ? mgr->GetQuest(mgr->selectFloor) : std::nullopt;
  // A sub story has no boss to tell of, so no window opens for it.
  if (floor && !isStory(*floor)) OpenQuestInfoWindow(floor->boss);
}

void TowerQuestSelect::OpenQuestInfoWindow(const proto::TeamBattleBossInfo& boss_info) {
  // The boss record is captured by value, because callers pass part of a local record that may be
  // gone when the window is ready.
  windowQuestInfo.use(bind(this, [this, boss_info](Ref<TeamSlStDropInfoWindow> window) {
    window->setHost({.open_clear_decks = bind(this, [] {
                       if (const Ref<TowerQuestEntry> entry = TowerQuestEntry::getInstance()) {
                         entry->OpenClearDeckView();
                       }
                     })});
    window->object()->setActive(true);
    window->SetBossInfo(boss_info, std::nullopt);
    window->Open();
    window->onEntryCallBack += bind(this, [](int32_t) {
      const Ref<TowerQuestEntry> entry = TowerQuestEntry::getInstance();
      if (entry && !entry->isConnecting() &&
          entry->GetStatusTowerQuest() <= TowerQuestEntry::TowerQuestStatus::SelectDeck) {
        entry->notifyNext();
      }
    });
  }));
}

void TowerQuestSelect::OpenItemInfoWindow(const proto::RewardInfo& info, Action callback) {
  // Both are copied into the lambda, so it does not depend on the caller's reward still being
  // there.
  windowItemInfo.use(
      [info, callback](Ref<GachaLineupItemInfoWindow> window) { window->open(info, callback); });
}

void TowerQuestSelect::OnClickRanking() {
  if (const Ref<TowerQuestEntry> entry = TowerQuestEntry::getInstance()) entry->onClickRanking();
}

// The tower is fought with the alchemist's decks, and comes back to the floors afterwards.
void TowerQuestSelect::OnClickDeckEdit() {
  if (m_is_open) TeamSlSt::MoveAlchemistDeckEdit();
}

// Fills one past floor's row. It reads the list for the manager's selected past rank, the same one
// that the page takes its item count from, and refuses an index outside it.
bool PastQuestListItem::updateItem() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr) return false;
  const std::vector<Floor> floors = mgr->GetRankQuest(mgr->selectPastQuestRank);
  if (m_index < 0 || m_index >= std::ssize(floors)) return false;
  // The row keeps its own copy, which the select, tap and hint handlers use later without
  // searching the list again.
  infoQuest = floors[m_index];
  const Ptr<const ItemCsvData> item = itemOf(*infoQuest);
  // Only one kind of cost is written; the group with the other, possibly left from a former floor,
  // is hidden below.
  if (item) {
    labelItemName->set_text(item->name);
    labelItemCnt->set_text(std::to_string(infoQuest->item_use));
  } else {
    labelQuestPoint->set_text(std::to_string(infoQuest->bp_use));
  }
  // A sub story costs nothing to enter, and has a background of its own.
  const bool is_story = isStory(*infoQuest);
  itemObj->setActive(!is_story && item);
  pointObj->setActive(!is_story && !item);
  labelQuest->set_text(is_story ? infoQuest->story.title : infoQuest->boss.difficulty);
  hintBtnObj->setActive(!is_story);
  spriteItemBg->object()->setActive(!is_story);
  spriteStoryItemBg->object()->setActive(is_story);
  return DynamicPickerItem::updateItem();
}

void PastQuestListItem::notifySelect(bool selected) {
  // A row not yet filled has no floor to report, but its background still follows the selection.
  if (selected && infoQuest) {
    if (const Ref<TowerQuestSelect> page = TowerQuestSelect::getInstance()) {
      page->OnChangePastQuestList(*infoQuest);
    }
  }
  UpdateSpriteItemBg(selected);
}

void PastQuestListItem::UpdateSpriteItemBg(bool selected) {
  // The sprites are renamed only when the state really changes.
  if (isSelected == selected) return;
  isSelected = selected;
  const auto endIn = [](const Ref<Sprite>& sprite, int32_t ending) {
    std::string name = sprite->spriteName();
    name.resize(name.size() >= 2 ? name.size() - 2 : 0);
    sprite->set_spriteName(fmt::format("{0}{1:02d}", name, ending));
  };
  // Both backgrounds are kept in step although one is hidden, since a reused row can change
  // between a boss floor and a sub story while its selection state stays the same.
  endIn(spriteItemBg, selected ? 1 : 0);
  endIn(spriteStoryItemBg, selected ? kStoryBgSelected : kStoryBg);
}

void PastQuestListItem::notifyClick(bool clicked) {
  DynamicPickerItem::notifyClick(clicked);
  if (!clicked || !infoQuest) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  const Ref<TowerQuestEntry> entry = TowerQuestEntry::getInstance();
  if (!mgr || !entry) return;
  // Chosen before the entry moves on, so the next step works with the tapped floor and not the one
  // selected before.
  mgr->SelectQuest(infoQuest->floor);
  if (isStory(*infoQuest)) return entry->onSubStoryEnter(*infoQuest);
  if (!entry->isConnecting() &&
      entry->GetStatusTowerQuest() <= TowerQuestEntry::TowerQuestStatus::SelectDeck) {
    entry->notifyNext();
  }
}

void PastQuestListItem::OnClickHintInfo() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  const Ref<TowerQuestSelect> page = TowerQuestSelect::getInstance();
  if (!mgr || !page || !infoQuest) return;
  // The hint window can lead straight on to the deck select, so its floor has to be the chosen one
  // by then.
  mgr->SelectQuest(infoQuest->floor);
  page->OpenQuestInfoWindow(infoQuest->boss);
}

// Looks the reward up afresh on each call and returns a copy, as the floor record is local. There
// is none without a manager or a selected floor, or when the index is outside the floor's rewards.
std::optional<proto::RewardInfo> FirstRewardListItem::reward() const {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  const auto floor = mgr ? mgr->GetQuest(mgr->selectFloor) : std::nullopt;
  if (!floor || m_index < 0 || m_index >= std::ssize(floor->clear_rewards)) return std::nullopt;
  return floor->clear_rewards[m_index];
}

bool FirstRewardListItem::updateItem() {
  const auto shown = reward();
  // A row without a reward reports failure and leaves its icon untouched.
  if (!shown) return false;
  iconReward->object()->setActive(true);
  iconReward->setReward(*shown, true, false);
  return LongPressListItem::updateItem();
}

// What is told of is the reward that the icon shows, of the floor on view.
void FirstRewardListItem::onLongPress() {
  if (const auto shown = reward()) OnOpenItemInfoWindow(*shown);
}

void FirstRewardListItem::OnOpenItemInfoWindow(const proto::RewardInfo& reward) {
  using enum REWARD_TYPE;
  // Gold and coins have no details to show, so a long press on them does nothing.
  if (reward.type == GOLD || reward.type == COIN) return;
  // Cards, single or stacked, go to the card window without a decide button; the remaining types
  // use the page's item window.
  if (reward.type == CARD || reward.type == CARD_STACK) {
    using ui::cardinfo::CardInfoWindow;
    return CardInfoWindow::showReward(reward, CardInfoWindow::DECIDEBTN_TYPE::NONE, false);
  }
  if (const Ref<TowerQuestSelect> page = TowerQuestSelect::getInstance())
    page->OpenItemInfoWindow(reward);
}

}  // namespace tower_quest
