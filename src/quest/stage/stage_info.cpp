/*
 * Runs the page of a selected stage: the list of difficulties and stories, the panels for boss,
 * rewards and bonus marks, the lock notice, and the windows opened from them. The panels read the
 * stage selected in StageMgr, so that choice comes before SetData, and SetData before Open.
 * Clicking a boss row selects that boss and weighs its cost against the user's battle points,
 * which leads on to the next step, to a healing item or to an error. Clicking a story row asks
 * first and then starts the story. Windows arrive in callbacks and are filled there.
 */
#include "quest/stage/stage_info.h"

#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "decks/select/deck_sl.h"
#include "engine/io/stored_settings.h"
#include "quest/stage/stage_mgr.h"
#include "quest/stage/stage_reward_window.h"
#include "quest/stage/stage_st.h"
#include "raid/challenges/challenge_confirm_window.h"
#include "raid/manager/team_bt_boss_data.h"
#include "shared/global/const.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shop/windows/cmn_window_item_use.h"
#include "story/playback/story_mgr.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/buttons/ui_sprite_ex.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(StageInfo);
REGISTER_COMPONENT(StageInfoDifficulty);
REGISTER_COMPONENT(StageInfoDifficultyListItem);
REGISTER_COMPONENT(StageInfoInfo);
REGISTER_COMPONENT(StageInfoInfo::StageInfo);
REGISTER_COMPONENT(StageInfoInfo::FallRewardInfo);
REGISTER_COMPONENT(StageInfoInfo::OrbitingRewardInfo);
REGISTER_COMPONENT(StageInfoInfo::BonusTimeInfos);
REGISTER_COMPONENT(StageInfoLockInfo);

namespace {

constexpr int32_t kFallTexts = 10;
constexpr int32_t kPointTexts = 20;
constexpr int32_t kLockTexts = 40;
constexpr int32_t kBonusTexts = 60;
constexpr int32_t kFirstBonusText = 10;
constexpr int32_t kStoryClearFlag = 2;  // a team-battle story's state bit

std::string stageText(int32_t sub, int32_t id) {
  return StrTable::format(StrTable::STAGE, sub, id);
}

// Half the battle points, in a room.
int32_t costOf(const proto::TeamBattleBossInfo& boss) {
  // Without a team manager the play counts as solo and costs the full points.
  const Ref<TeamBtMgr> team = TeamBtMgr::getInstance();
  const bool is_solo = !team || team->mp_play_mode == TeamBtMgr::PLAY_MODE::SOLO;
  return is_solo ? boss.bp_use : boss.bp_use_half;
}

// Refers to the manager's own record, so what it shows changes with the selection.
const StageMgr::Stage& selectedStage() { return StageMgr::Instance()->_select_stage; }

ScreenEffectMgr& walls() { return *ScreenEffectMgr::Instance(); }

}  // namespace

void StageInfo::Initialize() {
  m_lock_info->object()->setActive(false);
  // Added with +=, so Initialize must run once only, or a single click would go back twice.
  m_back_btn->click_callback += bind(this, &StageInfo::OnBack);
}

void StageInfo::SetData() {
  m_difficulty->SetData();
  m_info->SetData();
  // This also decides whether the lock notice shows. Close hides it and Open does not bring it
  // back, so a locked stage needs SetData again before it is reopened.
  m_lock_info->SetData();
}

void StageInfo::Open() {
  // A second Open would raise the wall and start the animations again.
  if (m_is_open) return;
  m_is_open = true;
  // Asked on each opening until a script runs; a finished tutorial gives none.
  if (!tutorialScript) {
    tutorialScript =
        tutorial::TutorialMgr::Instance()->runScript(TUTORIAL_FLAG::STAGE_QUEST_DETAIL);
    if (tutorialScript) {
      tutorialScript->AddSignalFunc("ScriptPause",
                                    [](ScriptorBase& script) { script.pause(true); });
    }
  }
  // The wall stays up until the back button's callback clears it, so whatever raises it here must
  // also start that button.
  walls().wall();
  m_back_btn->Open(bind(this, [] { walls().clearWall(); }));
  m_difficulty->Open();
  m_info->Open();
  // A ranking window that is still open but was hidden returns with the page, as after a look at a
  // ranked player's deck.
  if (const auto ranking = m_defeat_ranking_window.get();
      ranking && ranking->isOpen() && !ranking->object()->activeSelf()) {
    ranking->object()->setActive(true);
  }
}

void StageInfo::Close() {
  if (!m_is_open) return;
  m_is_open = false;
  // Same pairing as in Open: the back button's callback takes the wall down.
  walls().wall();
  m_back_btn->Close(bind(this, [] { walls().clearWall(); }));
  m_difficulty->Close();
  m_info->Close();
  m_lock_info->object()->setActive(false);
}

void StageInfo::OnBack() {
  // The page does not close itself here; it only tells StageSt that the player wants to go back.
  if (m_is_open) StageSt::Instance()->notifyBack();
}

void StageInfo::SelectDifficulty(int32_t id, bool is_click) {
  const Ref<StageMgr> stage = StageMgr::Instance();
  // Comes first because the cost below is read from the boss it selects.
  stage->SelectBossFromID(id);
  // Scrolling to a row only selects it; the cost matters on a click.
  if (!is_click) return;
  const int32_t cost = costOf(stage->_select_boss);
  const Ptr<proto::UserInfo> user = gameMgr().user_info();
  // With a maximum of 50, a cost of 60 can't be met even at full points, so healing is not
  // offered. At a cost of 30, a user with 20 points gets the item window and one with 30 goes on.
  if (user->bp_max < cost) {
    DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(StrTable::SHOP, 500, 14),
                                                  ERROR_DIALOG_CB::CLOSE);
  } else if (user->bp >= cost) {
    StageSt::Instance()->notifyNext();
  } else {
    m_item_use_window.use(
        [](Ref<ui::cmn::CmnWindowItemUse> window) { window->Open(ITEM_TYPE::BP_HEAL); });
  }
}

void StageInfo::OpenStageInfoWindow(const proto::TeamBattleBossInfo& boss_info) {
  const std::string key = std::to_string(boss_info.bossid);
  // The first time a boss in state 0 is opened, an entry under its id is stored with 0; an
  // existing entry is left alone.
  if (boss_info.state == 0 && !StoredSettings::has(key)) StoredSettings::setInt(key, 0);
  const int32_t bossid = boss_info.bossid;
  // The boss is captured by value: the caller may pass a reference to StageMgr's selected boss,
  // which can change before the callback runs.
  m_stage_info_window.use(bind(this, [this, boss_info, bossid](Ref<TeamSlStDropInfoWindow> window) {
    window->setHost({.open_ranking = bind(this, &StageInfo::OpenDefeatRankingWindow),
                     .open_clear_decks = bind(this,
                                              [this] {
                                                // The page closes before the deck view takes its
                                                // place.
                                                Close();
                                                StageSt::Instance()->OpenClearDeckView();
                                              }),
                     .open_challenges = bind(this, [this, boss_info] {
                       // The new mark is cleared before the challenge window opens, and the
                       // updated copy is what the info window shows when it is opened again
                       // afterwards.
                       const proto::TeamBattleBossInfo seen = SeenChallenges(boss_info);
                       OpenChallengeConfirmWindow(
                           bind(this, [this, seen] { OpenStageInfoWindow(seen); }));
                     })});
    window->object()->setActive(true);
    window->SetBossInfo(boss_info, std::nullopt);
    window->Open();
    window->onEntryCallBack +=
        bind(this, [this, bossid](int32_t) { SelectDifficulty(bossid, true); });
  }));
}

// Takes the boss by value and clears the new mark of its first challenge, both in that copy and in
// StageMgr's record. The window shows the copy and the list draws from the record, so both have to
// change.
proto::TeamBattleBossInfo StageInfo::SeenChallenges(proto::TeamBattleBossInfo boss_info) {
  if (boss_info.challenge && !boss_info.challenge->empty()) boss_info.challenge->front().is_new = 0;
  const Ref<StageMgr> stage = StageMgr::getInstance();
  if (!stage) return boss_info;
  for (proto::StageQuestRaidBoss& raid : stage->_select_stage._stage_info.raid_boss) {
    for (proto::TeamBattleBossInfo& boss : raid.boss_group.bosses) {
      if (boss.bossid == boss_info.bossid && boss.challenge && !boss.challenge->empty())
        boss.challenge->front().is_new = 0;
    }
  }
  // Redrawn after the record has changed, or the rows would keep the old mark.
  m_difficulty->updateListItem();
  return boss_info;
}

void StageInfo::OpenDefeatRankingWindow() {
  m_defeat_ranking_window.use(bind(this, [this](Ref<TeamSlStDefeatRankingWindow> window) {
    // A ranked player's deck is a page of the stage quest, which goes back to this one.
    window->open_deck_view =
        bind(this, [](const DeckSl::PartnerDecks& decks, int32_t user_id, int32_t max_decks) {
          StageSt::Instance()->OpenDefeatRankingDeckView();
          // Looked up only after the deck page has been asked for, and skipped if there is no deck
          // selection.
          if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) {
            deck_select->OpenClearDeckView(decks, user_id, max_decks);
          }
        });
    window->object()->setActive(true);
    window->OnOpenAndSetData();
  }));
}

void StageInfo::OpenChallengeConfirmWindow(Action close_callback) {
  m_difficulty->updateListItem();
  // Captured by value in the creation callback, since it may run after this method has returned.
  const auto open = [close_callback](const Ref<ui::cmn::CmnChallengeConfirmWindow>& window) {
    if (close_callback) window->onCloseCallback += close_callback;
    window->object()->setActive(true);
    window->Open();
  };
  if (const auto window = ui::cmn::CmnChallengeConfirmWindow::Instance()) return open(window);
  // Raised only when the window has to be created. The callback takes it down before it looks for
  // the component, so a failed creation does not leave it up.
  walls().createWall();
  UIMgr::create2DAsync("Cmn_ChallengeConfirmWindow", {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this,
                            [open](Ref<SceneObject> obj) {
                              walls().clearCreateWall();
                              const auto window =
                                  UIMgr::componentOf<ui::cmn::CmnChallengeConfirmWindow>(
                                      obj, "Cmn_ChallengeConfirmWindow");
                              if (window) open(window);
                            }),
                       this);
}

void StageInfo::onDestroyed() {
  // The script outlives each closing of the page, so it is released here, before the base class is
  // torn down.
  if (tutorialScript) tutorialScript->release();
  tutorialScript = nullptr;
  TSceneBaseBehaviourSingleton<StageInfo>::onDestroyed();
}

void StageInfoDifficulty::SetData() {
  m_sort_list.clear();
  const StageMgr::Stage& stage = selectedStage();
  // A stage whose requirements are not met gets an empty list.
  if (stage._is_require && !stage._stage_info.raid_boss.empty()) {
    const auto& group = stage._raid_boss().boss_group;
    for (const auto& boss : group.bosses) m_sort_list.push_back(boss.bossid);
    for (const auto& story : group.stories) m_sort_list.push_back(story.story_teambattleid);
  }
  // Bosses and stories share one list, highest id first: bosses 101 and 102 with story 103 give
  // 103, 102, 101. Row indexes refer to this order, so an id has to be looked up through it and
  // not in the group's own lists.
  std::ranges::sort(m_sort_list, std::greater());
  // The list is filled while its object is active, and the former state is put back afterwards.
  const bool was_active = object()->activeSelf();
  object()->setActive(true);
  m_difficulty_list->setItemCount(count());
  m_difficulty_list->setItemIndex(0, false);
  m_difficulty_list->updateItems();
  object()->setActive(was_active);
}

bool StageInfoDifficulty::IsStory(int32_t idx) const {
  const proto::TeamBattleBossGroupInfo* group = StageInfoDifficultyListItem::GetBossGroupInfo();
  // An index outside the list is no story, so callers still need a range check of their own.
  if (!group || idx < 0 || idx >= count()) return false;
  return std::ranges::find(group->stories, m_sort_list[idx],
                           &proto::StoryTeamBattleInfo::story_teambattleid) != group->stories.end();
}

// Points into StageMgr's selected stage and is null when there is no manager or no boss. Fetch it
// anew for each use, since the selection can change.
const proto::TeamBattleBossGroupInfo* StageInfoDifficultyListItem::GetBossGroupInfo() {
  const Ref<StageMgr> stage = StageMgr::getInstance();
  if (!stage || stage->_select_stage._stage_info.raid_boss.empty()) return nullptr;
  return &stage->_select_stage._raid_boss().boss_group;
}

Ref<StageInfoDifficulty> StageInfoDifficultyListItem::parentList() const {
  return getComponentInParents<StageInfoDifficulty>();
}

bool StageInfoDifficultyListItem::updateItem() {
  const proto::TeamBattleBossGroupInfo* group = GetBossGroupInfo();
  const Ref<StageInfoDifficulty> list = parentList();
  // A row without data stays as it was and reports false.
  if (!group || !list || m_index < 0 || m_index >= list->count()) return false;
  // Recorded once, before UpdateBossInfo first moves the badges; later their positions would no
  // longer be the original places.
  if (defaultPos.empty()) {
    for (const auto& badge : rouleObj) defaultPos.push_back(badge->localPosition());
  }
  const int32_t id = list->GetID(m_index);
  m_is_story = list->IsStory(m_index);
  if (m_is_story) {
    const auto story =
        std::ranges::find(group->stories, id, &proto::StoryTeamBattleInfo::story_teambattleid);
    // The search above finds an entry, because IsStory has just found this id in the same group.
    UpdateStoryInfo(*story);
  } else {
    const auto boss = std::ranges::find(group->bosses, id, &proto::TeamBattleBossInfo::bossid);
    if (boss == group->bosses.end()) return false;
    UpdateBossInfo(*boss);
  }
  m_boss_obj->setActive(!m_is_story);
  m_story_obj->setActive(m_is_story);
  m_bg_sprite->object()->setActive(!m_is_story);
  m_story_bg_sprite->object()->setActive(m_is_story);
  // Matches neither 0 nor 1, so the sprite is set even if the selection is unchanged. The row may
  // just have switched between its boss and its story background.
  m_bg_sprite_idx = -1;
  SetBaseSprite();
  return DynamicPickerItem::updateItem();
}

void StageInfoDifficultyListItem::SetBaseSprite() {
  const Ref<Sprite> sprite = m_is_story ? m_story_bg_sprite : m_bg_sprite;
  const int32_t selection = isSelectItem() ? 1 : 0;
  if (selection == m_bg_sprite_idx) return;
  std::string name = sprite->spriteName();
  // The last character of the name is the state: 0 for a plain row, 1 for the selected one. It is
  // cut off and replaced, so both backgrounds need names that end in that one digit.
  if (!name.empty()) name.pop_back();
  sprite->set_spriteName(fmt::format("{0}{1:d}", name, selection));
  m_bg_sprite_idx = selection;
}

void StageInfoDifficultyListItem::notifyScroll() {
  DynamicPickerItem::notifyScroll();
  SetBaseSprite();
}

void StageInfoDifficultyListItem::UpdateStoryInfo(const proto::StoryTeamBattleInfo& story_info) {
  // The lowest bit marks a new story and the next one a cleared story; a value of 3 shows both
  // marks.
  m_new_obj->setActive((story_info.state_flag & 1) != 0);
  m_clear_obj->setActive((story_info.state_flag & kStoryClearFlag) != 0);
  m_difficulty_label->set_text(story_info.title);
  // Stories have no key, challenge or rule badges. They are switched off because the row may have
  // shown a boss before.
  m_key_obj->setActive(false);
  m_challengeProgressIcon->object()->setActive(false);
  for (const auto& badge : rouleObj) badge->setActive(false);
}

void StageInfoDifficultyListItem::UpdateBossInfo(const proto::TeamBattleBossInfo& boss_info) {
  m_difficulty_label->set_text(boss_info.difficulty);
  m_cost_label->set_text(std::to_string(costOf(boss_info)));
  // State 2 is cleared and 0 is new; any other value shows neither mark.
  m_clear_obj->setActive(boss_info.state == 2);
  m_new_obj->setActive(boss_info.state == 0);
  // The key: a difficulty that a key item opens for a while.
  m_key_obj->setActive(TeamBattleBossInfoExtension::IsExistLockCondition(&boss_info));
  const bool has_challenge = boss_info.challenge && !boss_info.challenge->empty();
  m_challengeProgressIcon->object()->setActive(has_challenge);
  if (has_challenge) m_challengeProgressIcon->updateIcon(boss_info.challenge->front());
  // The order must match that of `rouleObj`: own deck only, turn limit, no continue. With three
  // entries here, `rouleObj` may hold three badges at most.
  const bool shown[] = {boss_info.is_only_my_deck != 0, boss_info.end_turn != 0,
                        boss_info.is_continue == 0};
  turnLabel->set_text(std::to_string(boss_info.end_turn));
  // The badges close up without gaps.
  size_t place = 0;
  for (size_t i = 0; i < rouleObj.size(); ++i) {
    rouleObj[i]->setActive(shown[i]);
    // If only the first and the third badge apply, they take places 0 and 1; `place` moves on only
    // for a badge that is shown.
    if (shown[i]) rouleObj[i]->set_localPosition(defaultPos.at(place++));
  }
}

void StageInfoDifficultyListItem::notifyClick(bool b) {
  DynamicPickerItem::notifyClick(b);
  const Ref<StageInfoDifficulty> list = parentList();
  if (!b || !list || m_index >= list->count()) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  SetBaseSprite();
  // A story has no boss to select and no battle points to check, so it leaves before
  // SelectDifficulty.
  if (m_is_story) return SelectStory();
  StageInfo::Instance()->SelectDifficulty(list->GetID(m_index), true);
}

void StageInfoDifficultyListItem::notifySelect(bool b) {
  // Stands before the early return, so a row that loses the selection is redrawn too.
  SetBaseSprite();
  const Ref<StageInfoDifficulty> list = parentList();
  if (!b || m_is_story || !list || m_index >= list->count()) return;
  // Passes false, so that resting on a row selects its boss without spending a thought on the
  // cost.
  StageInfo::Instance()->SelectDifficulty(list->GetID(m_index), false);
}

void StageInfoDifficultyListItem::SelectStory() {
  const Ref<StageInfoDifficulty> list = parentList();
  if (!list) return;
  // The callback keeps the id and not the row, which may show another entry by the time the player
  // answers.
  const int32_t id = list->GetID(m_index);
  DialogMgr::Instance()->openTwoBtnDialog(
      StrTable::format(StrTable::COMMON, 0, 13), StrTable::format(StrTable::STORY, 30, 0),
      StrTable::format(StrTable::COMMON, 0, 0), StrTable::format(StrTable::COMMON, 0, 10),
      [id] { startStory(id); });
}

void StageInfoDifficultyListItem::startStory(int32_t story_teambattleid) {
  if (!StoryMgr::getInstance()) StoryMgr::Instance()->initialize();
  // Looked up again by id, since the selected stage may have changed while the dialog was open; a
  // story no longer in the group is not started.
  const proto::TeamBattleBossGroupInfo* group = GetBossGroupInfo();
  if (!group) return;
  const auto story = std::ranges::find(group->stories, story_teambattleid,
                                       &proto::StoryTeamBattleInfo::story_teambattleid);
  if (story == group->stories.end()) return;
  const Ref<StageMgr> stage = StageMgr::Instance();
  const Ref<TeamBtMgr> team = TeamBtMgr::Instance();
  const Ref<StoryMgr> stories = StoryMgr::Instance();
  // Tells where to return after the story: the stage, its area, the play mode, and the story's own
  // id in the boss field. Without area data the area is 0.
  stories->return_info =
      makePtr<proto::TeamBattleSceneTransitionInfo>(proto::TeamBattleSceneTransitionInfo{
          .stageid = stage->_select_stage._stage_info.stageid,
          .stage_areaid = stage->_show_data ? stage->_show_data->stage_quest.areaid : 0,
          .bossid = story->story_teambattleid,
          .is_owner = static_cast<int8_t>(team->mp_play_mode == TeamBtMgr::PLAY_MODE::ROOM_CREATE),
          .is_solo = static_cast<int8_t>(team->mp_play_mode == TeamBtMgr::PLAY_MODE::SOLO)});
  stories->story_id = story->talkid;
  stories->teambattle_story_clear = (story->state_flag & kStoryClearFlag) != 0;
  // Sent last, so the return data, the story id and the clear flag are in place when the story
  // starts.
  stories->StoryTeamBattleStartSend(story->story_teambattleid);
}

void StageInfoDifficultyListItem::OnClickStageInfo() {
  const Ref<StageInfoDifficulty> list = parentList();
  if (!GetBossGroupInfo() || !list || m_is_story) return;
  const int32_t id = list->GetID(m_index);
  // The raid manager's own lists do not hold the stage's bosses: the stage then hands it the boss.
  TeamBtMgr::Instance()->SetBossSelectBossID(id);
  // Has to come before the next line, which opens the window with the boss selected here.
  StageMgr::Instance()->SelectBossFromID(id);
  StageInfo::Instance()->OpenStageInfoWindow(StageMgr::Instance()->_select_boss);
}

void StageInfoInfo::SetData() {
  m_stage_info->SetData();
  m_fall_reward_info->SetData();
  m_orbitin_reward_info->SetData();
  bonusTimeInfo->SetData();
}

void StageInfoInfo::StageInfo::SetData() {
  const StageMgr::Stage& stage = selectedStage();
  const proto::StageQuestRaidBoss& boss = stage._raid_boss();
  // The done flag counts as well, so a finished stage shows 0 percent even if its rate is above 0.
  const bool is_fallen = boss.hp_rate < 1 || stage._stage_info.is_clear_done != 0;
  m_name_label->set_text(boss.boss_group.name);
  // Hidden until the new picture has loaded, so the last stage's boss does not show under this
  // name.
  m_stage_tex->set_enabled(false);
  const int32_t pict_id =
      boss.boss_group.bosses.empty() ? 0 : boss.boss_group.bosses.front().pictid;
  TextureMgr::loadCardIconPictIDAsync(pict_id, 20, TextureMgr::kPlain,
                                      bind(this, [this](const Ptr<Texture>& texture) {
                                        if (!texture) return;
                                        m_stage_tex->set_texture(texture);
                                        m_stage_tex->set_enabled(true);
                                      }));
  const int32_t type = stage._stage_info.stage_type;
  m_boss_obj->setActive(type == Const::STAGE_QUEST_TYPE_BOSS);
  m_extra_obj->setActive(type == Const::STAGE_QUEST_TYPE_EXTRA);
  // Any type that is neither boss nor extra counts as an ordinary stage.
  m_stage_obj->setActive(type != Const::STAGE_QUEST_TYPE_BOSS &&
                         type != Const::STAGE_QUEST_TYPE_EXTRA);
  // The index starts at 0, so index 4 is shown as stage 5.
  m_stage_num->set_paramNum(StageMgr::Instance()->_select_stage_idx + 1);
  if (!m_hp_bar->initialized()) m_hp_bar->initialize();
  // In tenths of a percent: 425 is 42.5, as the label shows it, without float noise.
  const double percent = is_fallen ? 0 : boss.hp_rate / 10.0;
  // The bar takes a fraction and the label a percentage: a rate of 425 gives 0.425 here and 42.5
  // below.
  m_hp_bar->setValue(static_cast<float>(percent / 100));
  if (m_hp_par_label) {
    m_hp_par_label->set_text(StrTable::format(StrTable::STAGE, kPointTexts, 2, percent));
  }
  m_fall_sprite->setActive(is_fallen);
  m_point_label->set_text(StrTable::format(StrTable::STAGE, kPointTexts, 1, boss.point));
}

void StageInfoInfo::FallRewardInfo::SetData() {
  const StageMgr::Stage& stage = selectedStage();
  const proto::StageQuestRaidBoss& boss = stage._raid_boss();
  // Without a reward the texts are emptied, so nothing stays from the stage shown before.
  if (boss.clear_reward.empty()) {
    m_desc_label->set_text("");
    m_conditions_label->set_text("");
    m_achievement_sprite->setActive(false);
    return;
  }
  // Only the first clear reward is considered here.
  const int32_t need = boss.clear_reward.front().need_point;
  const bool is_fallen = boss.hp_rate < 1 || stage._stage_info.is_clear_done != 0;
  // Points alone are not enough: with 500 needed, 600 points count only once the boss has fallen.
  // Until then the condition text still names the 500.
  const bool is_met = is_fallen && boss.point >= need;
  m_desc_label->set_text(is_fallen ? StrTable::format(StrTable::STAGE, kFallTexts, 10, need)
                                   : stageText(kFallTexts, 0));
  m_conditions_label->set_text(is_met ? stageText(kFallTexts, 11)
                                      : StrTable::format(StrTable::STAGE, kFallTexts, 1, need));
  m_achievement_sprite->setActive(is_met);
}

void StageInfoInfo::OrbitingRewardInfo::SetData() {
  const proto::StageQuestRaidBoss& boss = selectedStage()._raid_boss();
  if (boss.attack_reward.empty()) {
    m_conditions_label->set_text("");
    m_point_label->set_text("");
    m_achievement_sprite->setActive(false);
    return;
  }
  // Takes the first goal above the current points, which is the nearest one as long as the goals
  // are in ascending order. With goals of 100, 300 and 500, 150 points give 300, and exactly 300
  // points give 500.
  const auto next = std::ranges::find_if(
      boss.attack_reward, [&](const auto& goal) { return goal.need_point > boss.point; });
  // The end test comes first, since `next` must not be read when all goals are reached.
  const bool is_all = next == boss.attack_reward.end() || next->need_point <= 0;
  m_conditions_label->set_text(
      is_all ? stageText(kPointTexts, 10)
             : StrTable::format(StrTable::STAGE, kPointTexts, 0, next->need_point));
  m_achievement_sprite->setActive(is_all);
  m_point_label->set_text(StrTable::format(StrTable::STAGE, kPointTexts, 1, boss.point));
}

void StageInfoInfo::BonusTimeInfos::SetData() {
  const StageMgr::Stage& stage = selectedStage();
  // A stage without its group's boss data keeps the marks as they are.
  if (stage._boss_data.mp_group_info.bosses.empty()) return;
  const TeamBtBossData& data = stage._boss_data;
  const std::vector<TeamBtBossData::BONUS_INFO> marks = data.GetBonusInfos();
  const bool is_normal = data.mp_data_type == TeamBtBossData::DATA_TYPE::NORMAL;
  for (size_t i = 0; i < bonusIcons.size(); ++i) {
    // Data of another type than NORMAL shows no marks, whatever GetBonusInfos returns.
    const bool is_on = is_normal && i < marks.size();
    // Each icon stands on a chip of its own, which goes with it.
    const Ref<SceneObject> chip = bonusIcons[i]->object()->parent();
    (chip ? chip : bonusIcons[i]->object())->setActive(is_on);
    if (!is_on) continue;
    // Suffixes count from 1 and the texts from entry 10: a mark of value 2 gets suffix 3 and text
    // 12.
    UISpriteEx::ChangeSuffix(bonusIcons[i], static_cast<int32_t>(marks[i]) + 1);
    // There may be fewer labels than icons; the icons left over go without text.
    if (i < bonusLabels.size()) {
      bonusLabels[i]->set_text(
          stageText(kBonusTexts, kFirstBonusText + static_cast<int32_t>(marks[i])));
    }
  }
}

void StageInfoInfo::OpenWindow(int32_t reward_type) {
  m_reward_window.use([reward_type](Ref<StageInfoRewardWindow> window) {
    // The cast checks nothing, so `reward_type` has to be one of the window's TYPE values.
    window->OpenAndSetInfo(static_cast<StageInfoRewardWindow::TYPE>(reward_type));
  });
}

void StageInfoLockInfo::SetData() {
  const StageMgr::Stage& stage = selectedStage();
  object()->setActive(!stage._is_require);
  // An open stage needs no list of conditions, and its notice has just been hidden.
  if (stage._is_require) return;
  const auto& stages = StageMgr::Instance()->_stage_list();
  std::string numbers;
  for (const int32_t id : stage._stage_info.require_stageid) {
    const auto found = std::ranges::find_if(
        stages, [id](const StageMgr::Stage& each) { return each._stage_info.stageid == id; });
    // A required stage that is not in the list has no number to show and is left out.
    if (found == stages.end()) continue;
    if (!numbers.empty()) numbers += ",";
    // Stages are named by their place in the list, counted from 1, and not by id: requirements
    // found at indexes 0 and 2 read "1,3".
    numbers += std::to_string(found - stages.begin() + 1);
  }
  m_conditions_label->set_text(StrTable::format(StrTable::STAGE, kLockTexts, 0, numbers));
}
