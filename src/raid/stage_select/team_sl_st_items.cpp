/*
 * Draws the rows of two pickers, boss groups as banners and the bosses and stories of the chosen
 * group, and turns taps on them into a selection. A row looks its record up through TeamBtMgr by
 * index or id whenever it draws, so the manager's lists and selected ids are the shared state.
 * updateItem fills a row, onFrame keeps locks and countdowns current, and the notify methods pass
 * on a selection before SetBaseSprite repaints the frame from it. Frames are changed by rewriting
 * the numeric end of the current sprite name.
 */
#include "raid/stage_select/team_sl_st_items.h"

#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st.h"
#include "raid/stage_select/team_sl_st_lists.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "story/playback/story_mgr.h"
#include "story/tutorial/quest_guide_mgr.h"
#include "ui/buttons/ui_sprite_ex.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(TeamSlStChallengeProgressIcon);
REGISTER_COMPONENT(TeamSlStLItemPickerItem);
REGISTER_COMPONENT(TeamSlStMItemPickerItem);

namespace {

using PLAY_MODE = TeamBtMgr::PLAY_MODE;

constexpr int32_t kTexts = 20;

// Tolerates an unbound reference, so optional parts can be passed without a check by the caller.
void show(const Ref<SceneObject>& object, bool is_shown) {
  if (object) object->setActive(is_shown);
}
template <class Widget>
void show(const Ref<Widget>& widget, bool is_shown) {
  if (widget) widget->object()->setActive(is_shown);
}

// The frame's atlas entry and stage kind by the group's stage type.
int32_t frameKind(STAGE_TYPE type) {
  // A type not listed here, such as BURST_DRAVEL or MAIN_EVENT, gets kind 0.
  switch (type) {
    case STAGE_TYPE::STAGE_QUEST:
    case STAGE_TYPE::MAIN_STAGE_QUEST: return 1;
    case STAGE_TYPE::ROOKIE: return 2;
    case STAGE_TYPE::SCORE:
    case STAGE_TYPE::MAIN_SCORE: return 3;
    case STAGE_TYPE::DECK_LIMIT: return 4;
    default: return 0;
  }
}

// Cuts a sprite name back to its stem so that a new ending can be added: "frame_03_01" less 6 is
// "frame". A name shorter than the count gives an empty string instead of letting the unsigned
// subtraction wrap.
std::string withoutLast(const std::string& name, size_t count) {
  return name.substr(0, name.size() >= count ? name.size() - count : 0);
}

}  // namespace

void TeamSlStChallengeProgressIcon::onCreate() {
  if (!TargetSprite && !spriteNum.empty()) TargetSprite = spriteNum.front();
  if (!spriteNum.empty()) {
    // The full row is one star plus the steps between stars: five stars of width 20 at a step of
    // 24 take 20 + 4 * 24 = 116.
    maxWitdh = starWidth() + static_cast<float>(spriteNum.size() - 1) * spaceWidth;
  }
  // Kept once, as adjustPos moves this same object and would drift if it started from the moved
  // position.
  if (progressIcon) basePos = progressIcon->localPosition();
}

void TeamSlStChallengeProgressIcon::updateIcon(const proto::ChallengeProgress& progress) {
  challengeCnt = progress.num;
  show(newIcon, progress.is_new != 0);
  show(progressIcon, progress.is_new == 0);
  for (int32_t i = 0; i < std::ssize(spriteNum); ++i) {
    // Bit i stands for star i, so a state_bit of 5 with three challenges lights stars 0 and 2 and
    // leaves star 1 dark. Stars past the eighth stay unlit.
    const bool lit = i < 8 && ((progress.state_bit >> i) & 1) != 0;
    spriteNum[i]->set_spriteName(
        fmt::format(fmt::runtime(PROGRESS_ICON_SPRITE_NAME_FMT), lit ? 1 : 0));
    show(spriteNum[i], i < challengeCnt);
  }
  adjustPos();
}

float TeamSlStChallengeProgressIcon::starWidth() const {
  return TargetSprite ? TargetSprite->object()->localScale().x : 0;
}

// Keeps the right end of the row in place when fewer stars are shown. The star width cancels out,
// leaving a shift of one spaceWidth per hidden star: with five sprites of width 20, three
// challenges and a step of 24, x is basePos.x + 116 - 48 - 20, which is 48 to the right.
void TeamSlStChallengeProgressIcon::adjustPos() {
  if (!progressIcon) return;
  progressIcon->set_localPosition(
      {basePos.x + maxWitdh - spaceWidth * static_cast<float>(challengeCnt - 1) - starWidth(),
       basePos.y, basePos.z});
}

// Boss groups.

const TeamBtBossData* TeamSlStLItemPickerItem::data() const {
  // The pointer leads into the manager's own list, so callers fetch it anew for each use instead
  // of storing it.
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || m_index < 0 || m_index >= std::ssize(teams->mp_boss_list())) return nullptr;
  return &teams->mp_boss_list()[m_index];
}

void TeamSlStLItemPickerItem::onFirstFrame() {
  m_admin = getComponentInParents<TeamSlStLItemList>();
  if (m_recommend_label) m_recommend_label->set_text("");
  if (m_dravel_limit_sprite) m_dravel_limit_sprite->object()->setActive(false);
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance()) {
    // onDestroyed takes off the same object and method pair; without that the manager would go on
    // calling a destroyed row.
    teams->me_boss_data_update_callback +=
        bind(this, &TeamSlStLItemPickerItem::SetRemainingTimeMsg);
  }
}

void TeamSlStLItemPickerItem::onDestroyed() {
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance()) {
    teams->me_boss_data_update_callback -=
        bind(this, &TeamSlStLItemPickerItem::SetRemainingTimeMsg);
  }
  DynamicPickerItem::onDestroyed();
}

void TeamSlStLItemPickerItem::onFrame() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || m_index < 0 || m_index >= std::ssize(teams->mp_boss_list())) return;
  TeamBtBossData& entry = teams->mp_boss_list()[m_index];
  entry.UpdateLockInfo();
  // The visible state is compared first so that the sprite is switched on a change, not on each
  // frame. Schedule entries are left out, since updateScheduleItem keeps their lock hidden.
  if (m_lock_sprite && m_lock_sprite->object()->activeSelf() != entry.mp_is_group_lock &&
      entry.mp_data_type == TeamBtBossData::DATA_TYPE::NORMAL) {
    show(m_lock_sprite, entry.mp_is_group_lock);
  }
  // A true result refills the whole banner, because updateItem is where the bonus icons are
  // assigned.
  if (entry.UpdateBonusInfo()) updateItem();
}

bool TeamSlStLItemPickerItem::updateItem() {
  const TeamBtBossData* entry = data();
  if (!entry) return false;
  const bool is_schedule = entry->mp_data_type == TeamBtBossData::DATA_TYPE::SCHEDULE;
  if (is_schedule) {
    updateScheduleItem(*entry);
  } else {
    updateNormalItem(*entry);
  }
  const std::vector<TeamBtBossData::BONUS_INFO> bonuses = entry->GetBonusInfos();
  for (int32_t i = 0; i < std::ssize(m_bonusIcons); ++i) {
    const bool shown = !is_schedule && i < std::ssize(bonuses);
    show(m_bonusIcons[i], shown);
    // Sprite suffixes are one above the enum value, so a bonus of value 0 takes suffix 1. Bonuses
    // beyond the number of icons are not shown.
    if (shown) UISpriteEx::ChangeSuffix(m_bonusIcons[i], toInt(bonuses[i]) + 1);
  }
  return DynamicPickerItem::updateItem();
}

void TeamSlStLItemPickerItem::updateNormalItem(const TeamBtBossData& entry) {
  show(m_new_sprite, entry.mp_is_new);
  show(m_clear_sprite, entry.mp_is_clear);
  m_stage_type_icon_sprite->set_spriteName(entry.mp_stage_icon_sprite_name);
  m_name_label->set_text(entry.mp_group_info.name);
  show(m_lock_sprite, entry.mp_is_group_lock);
  show(m_reserved_icon, false);
  SetRemainingTimeMsg();
  SetQuestGuide(entry);
}

void TeamSlStLItemPickerItem::updateScheduleItem(const TeamBtBossData& entry) {
  show(m_new_sprite, false);
  show(m_clear_sprite, false);
  m_stage_type_icon_sprite->set_spriteName(entry.mp_stage_icon_sprite_name);
  m_name_label->set_text(entry.mp_group_info.name);
  show(m_lock_sprite, false);
  show(m_reserved_icon, entry.mp_is_push_enable);
  // Minus one matches no real state or kind, so the next SetBaseSprite has to write the name.
  // SetBeginingTimeMsg calls it once more and then finds nothing to change.
  m_base_sprite_idx = m_base_sprite_type_idx = -1;
  SetBaseSprite();
  SetBeginingTimeMsg();
  SetQuestGuide(entry);
}

const std::vector<Ref<Sprite>>& TeamSlStLItemPickerItem::tutorialSprites() {
  // Collected on first use and kept, so later refreshes need not search the children again.
  if (m_tutorialSprites.empty() && m_tutorial) {
    m_tutorialSprites = m_tutorial->getComponentsInChildren<Sprite>(Search::All);
  }
  return m_tutorialSprites;
}

void TeamSlStLItemPickerItem::SetQuestGuide(const TeamBtBossData& entry) {
  const STAGE_TYPE type = entry.mp_group_info.stage_type;
  const bool is_main = type == STAGE_TYPE::MAIN_EVENT || type == STAGE_TYPE::MAIN_STAGE_QUEST ||
                       type == STAGE_TYPE::MAIN_SCORE;
  const Ref<QuestGuideMgr> guide = QuestGuideMgr::getInstance();
  const bool shown = entry.mp_data_type != TeamBtBossData::DATA_TYPE::SCHEDULE && is_main &&
                     guide && guide->HasFlag(QuestGuide::Flags::TeamSlStLItemPickerItem);
  for (const Ref<Sprite>& pointer : tutorialSprites()) show(pointer, shown);
}

void TeamSlStLItemPickerItem::SetRemainingTimeMsg() {
  const TeamBtBossData* entry = data();
  // This also runs as the manager's update callback, when the row may have no entry or no timer.
  if (!entry || !entry->mp_limit_timer) return;
  const bool is_limited = entry->mp_limit_timer->mp_is_time_limit;
  show(m_time_label, is_limited);
  if (is_limited) m_time_label->set_text(entry->mp_limit_timer->mp_remaining_time_msg);
  // The frame depends on the timer too, since a time-out moves it to state 2.
  SetBaseSprite();
}

void TeamSlStLItemPickerItem::SetBeginingTimeMsg() {
  const TeamBtBossData* entry = data();
  if (!entry) return;
  show(m_time_label, true);
  m_time_label->set_text(entry->mp_begin_time.ToString("開始日時 MM/dd HH:mm"));
  SetBaseSprite();
}

void TeamSlStLItemPickerItem::SetBaseSprite() {
  const TeamBtBossData* entry = data();
  if (!entry) return;
  const STAGE_TYPE type = entry->mp_group_info.stage_type;
  const int32_t kind = frameKind(type);
  for (const Ref<Sprite>& each : decoration) show(each, type == STAGE_TYPE::BURST_DRAVEL);
  // State 0 is idle, 1 selected and 2 out of time; the last overrides a selection because it is
  // tested afterwards.
  int32_t state = TeamBtMgr::Instance()->mp_select_boss_group_index == m_index ? 1 : 0;
  if (entry->mp_limit_timer && entry->mp_limit_timer->mp_is_time_out) state = 2;
  if (state == m_base_sprite_idx && kind == m_base_sprite_type_idx) return;
  // Replaces the six characters of an ending like "_00_00", so a selected SCORE group ends in
  // "_03_01". The sprite must already carry such an ending, or part of its stem is cut off.
  m_base_sprite->set_spriteName(
      fmt::format("{}_{:02d}_{:02d}", withoutLast(m_base_sprite->spriteName(), 6), kind, state));
  m_base_sprite_idx = state;
  m_base_sprite_type_idx = kind;
}

void TeamSlStLItemPickerItem::notifyClick(bool b) {
  if (b) {
    if (const TeamBtBossData* entry = data()) {
      const bool is_schedule = entry->mp_data_type == TeamBtBossData::DATA_TYPE::SCHEDULE;
      // A schedule entry can be picked too, but without this sound and with false passed to the
      // scene.
      if (!is_schedule) Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
      if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) {
        scene->NotifySelectLargeItem(m_index, !is_schedule);
      }
      if (m_admin) m_admin->NotifySelectItem(Ref<TeamSlStLItemPickerItem>(this));
      // Reads the manager's selected index, so it comes after the scene has been told of the
      // choice.
      SetBaseSprite();
    }
  }
  DynamicPickerItem::notifyClick(b);
}

void TeamSlStLItemPickerItem::notifyScroll() {
  DynamicPickerItem::notifyScroll();
  // A row that is the picker's current item reports itself on scrolling as well, with false where
  // a tap on a normal banner passes true.
  if (isSelectItem()) {
    if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) {
      scene->NotifySelectLargeItem(m_index, false);
    }
    if (m_admin) m_admin->NotifySelectItem(Ref<TeamSlStLItemPickerItem>(this));
  }
  m_base_sprite_idx = m_base_sprite_type_idx = -1;
  SetBaseSprite();
}

// Bosses and stories.

int32_t TeamSlStMItemPickerItem::id() const {
  // 0 stands for no row, the same value that GetID gives for an index out of range.
  return m_parent_list ? m_parent_list->GetID(m_index) : 0;
}

// Bosses and stories share one id list in the parent, so m_is_story decides whether this or
// story() is asked.
const proto::TeamBattleBossInfo* TeamSlStMItemPickerItem::boss() const {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !teams->mp_select_boss_group) return nullptr;
  const auto& bosses = teams->mp_select_boss_group->bosses;
  const auto found = std::ranges::find(bosses, id(), &proto::TeamBattleBossInfo::bossid);
  return found == bosses.end() ? nullptr : &*found;
}

const proto::StoryTeamBattleInfo* TeamSlStMItemPickerItem::story() const {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !teams->mp_select_boss_group) return nullptr;
  const auto& stories = teams->mp_select_boss_group->stories;
  const auto found =
      std::ranges::find(stories, id(), &proto::StoryTeamBattleInfo::story_teambattleid);
  return found == stories.end() ? nullptr : &*found;
}

void TeamSlStMItemPickerItem::onCreate() {
  m_parent_list = getComponentInParents<TeamSlStMItemList>();
  if (m_unopened_sprite) m_unopened_sprite->object()->setActive(false);
  // Taken before UpdateBossInfo starts to move the badges; these are the slots it fills. Both
  // bounds are needed, as rouleObj may be shorter or longer than the array.
  for (int32_t i = 0; i < sizeof_RULE_TYPE && i < std::ssize(rouleObj); ++i) {
    defaultPos.at(i) = rouleObj[i]->localPosition();
  }
  DynamicPickerItem::onCreate();
}

bool TeamSlStMItemPickerItem::updateItem() {
  // Settled first, because SetBaseSprite, onFrame and the notify methods branch on it.
  m_is_story = m_parent_list && m_parent_list->IsStory(m_index);
  if (const auto* shown = m_is_story ? story() : nullptr) {
    UpdateStoryInfo(*shown);
    SetLockInfo(shown);
  } else if (const auto* shown_boss = m_is_story ? nullptr : boss()) {
    UpdateBossInfo(*shown_boss);
    SetLockInfo(shown_boss);
  } else {
    // The cast picks one of the two SetLockInfo overloads, between which a bare nullptr would be
    // ambiguous. A row without a record counts as unlocked.
    SetLockInfo(static_cast<const proto::TeamBattleBossInfo*>(nullptr));
  }
  // The row may have changed between its boss and story frames, so the cached state says nothing
  // about the sprite now in use.
  m_base_sprite_idx = -1;
  show(m_base_sprite, !m_is_story);
  show(m_story_base_sprite, m_is_story);
  show(m_boss_obj, !m_is_story);
  show(m_story_obj, m_is_story);
  SetBaseSprite();
  return DynamicPickerItem::updateItem();
}

void TeamSlStMItemPickerItem::UpdateBossInfo(const proto::TeamBattleBossInfo& shown) {
  show(m_new_sprite, shown.state == 0 && shown.is_lock != 1);
  show(m_clear_sprite, shown.state == 2);
  const bool is_solo = TeamBtMgr::Instance()->mp_play_mode == PLAY_MODE::SOLO;
  m_use_bp_label->set_text(std::to_string(is_solo ? shown.bp_use : shown.bp_use_half));
  m_difficlty_label->set_text(shown.difficulty);
  // A boss with a lock condition shows the lock while it is locked and the time left while it is
  // open; without a condition both are hidden. This is separate from is_lock, which affects the
  // new mark, the stars, the frame and the lock info button.
  const bool has_key = TeamBattleBossInfoExtension::IsExistLockCondition(&shown);
  const bool locked = TeamBattleBossInfoExtension::IsLock(&shown);
  show(m_lock_sprite, has_key && locked);
  show(m_remaining_time_obj, has_key && !locked);
  if (has_key && !locked) SetRemainingTimeText();
  if (m_challengeProgressIcon) {
    const bool has_challenge = shown.challenge && !shown.challenge->empty();
    show(m_challengeProgressIcon, has_challenge && shown.is_lock != 1);
    if (has_challenge) m_challengeProgressIcon->updateIcon(shown.challenge->front());
  }
  // The order follows RULE_TYPE and rouleObj. The third flag is inverted: its badge shows when
  // is_continue is 0.
  const std::array<bool, sizeof_RULE_TYPE> rules = {shown.is_only_my_deck != 0, shown.end_turn != 0,
                                                    shown.is_continue == 0};
  if (turnLabel) turnLabel->set_text(std::to_string(shown.end_turn));
  int32_t slot = 0;
  for (int32_t i = 0; i < sizeof_RULE_TYPE && i < std::ssize(rouleObj); ++i) {
    rouleObj[i]->setActive(rules.at(i));
    // Visible badges close up towards the first slot: with rules {false, true, true}, badge 1
    // moves to slot 0 and badge 2 to slot 1.
    if (rules.at(i)) rouleObj[i]->set_localPosition(defaultPos.at(slot++));
  }
}

void TeamSlStMItemPickerItem::UpdateStoryInfo(const proto::StoryTeamBattleInfo& shown) {
  show(m_new_sprite, hasStoryState(shown, STORY_STATE::NEW) && shown.is_lock != 1);
  show(m_clear_sprite, hasStoryState(shown, STORY_STATE::CLEAR));
  m_difficlty_label->set_text(shown.title);
  show(m_remaining_time_obj, false);
  show(m_lock_sprite, false);
  for (const Ref<SceneObject>& rule : rouleObj) rule->setActive(false);
}

void TeamSlStMItemPickerItem::SetBaseSprite() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams) return;
  int32_t state = 0;
  Ref<Sprite> frame = m_base_sprite;
  if (m_is_story) {
    frame = m_story_base_sprite;
    state = teams->mp_select_storyid == id() ? 1 : 0;
    // Locked is tested last and so wins over selected, in both branches.
    if (story() && story()->is_lock == 1) state = 2;
  } else {
    state = teams->mp_select_bossid == id() ? 1 : 0;
    if (boss() && boss()->is_lock == 1) state = 2;
  }
  if (state == m_base_sprite_idx || !frame) return;
  // Only the last character is replaced here, unlike the six of a group banner, so a selected
  // row's name ends in "1".
  frame->set_spriteName(fmt::format("{}{}", withoutLast(frame->spriteName(), 1), state));
  m_base_sprite_idx = state;
}

void TeamSlStMItemPickerItem::onFrame() {
  if (m_is_story) return;
  const proto::TeamBattleBossInfo* shown = boss();
  if (!shown || !TeamBattleBossInfoExtension::IsExistLockCondition(shown)) return;
  const TimeSpan left = TeamBattleBossInfoExtension::GetRemainingTimeSpan(shown);
  // With under a second left the row is refilled, so that UpdateBossInfo chooses again between
  // countdown and lock.
  if (static_cast<int64_t>(left.TotalSeconds()) < 1) {
    updateItem();
    return;
  }
  SetRemainingTimeText();
}

void TeamSlStMItemPickerItem::SetRemainingTimeText() {
  const proto::TeamBattleBossInfo* shown = boss();
  if (m_is_story || !shown || TeamBattleBossInfoExtension::IsLock(shown)) return;
  const TimeSpan left = TeamBattleBossInfoExtension::GetRemainingTimeSpan(shown);
  // Cut to whole minutes: 150 seconds gives the minute text with 2, while 59 seconds gives the
  // second text with 59.
  const auto minutes = static_cast<int32_t>(left.TotalMinutes());
  m_remaining_time_label->set_text(
      minutes >= 1 ? StrTable::format(StrTable::TEAM_BATTLE, kTexts, 35, minutes)
                   : StrTable::format(StrTable::TEAM_BATTLE, kTexts, 36,
                                      static_cast<int32_t>(left.TotalSeconds())));
}

void TeamSlStMItemPickerItem::notifyClick(bool b) {
  if (b) {
    Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
    // A locked row still makes the sound, but leaves the selection alone and does not reach the
    // base handler.
    if (isLock) return;
    if (m_is_story) {
      SelectStory();
    } else if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) {
      scene->NotifySelectMiddleItemFromBossID(id(), true);
    }
    SetBaseSprite();
  }
  DynamicPickerItem::notifyClick(b);
}

void TeamSlStMItemPickerItem::notifySelect(bool b) {
  if (b) {
    if (m_is_story) {
      // A story's selection goes straight to the manager, while a boss's goes through the scene.
      TeamBtMgr::Instance()->SetStorySelectStoryID(id());
    } else if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) {
      scene->NotifySelectMiddleItemFromBossID(id(), false);
    }
  }
  SetBaseSprite();
}

void TeamSlStMItemPickerItem::notifyScroll() {
  DynamicPickerItem::notifyScroll();
  SetBaseSprite();
}

void TeamSlStMItemPickerItem::SetLockInfo(const proto::StoryTeamBattleInfo* shown) {
  isLock = shown && shown->is_lock == 1;
  show(btnLockInfoBtn, isLock);
}

void TeamSlStMItemPickerItem::SetLockInfo(const proto::TeamBattleBossInfo* shown) {
  isLock = shown && shown->is_lock == 1;
  show(btnLockInfoBtn, isLock);
}

void TeamSlStMItemPickerItem::OnClickStageInfo() {
  // The list passes this row's id to the manager, so it has to come before the selected boss and
  // group are read below.
  if (m_parent_list) m_parent_list->setItemIndex(m_index);
  TeamBtMgr& teams = *TeamBtMgr::Instance();
  const Ref<TeamSlSt> scene = TeamSlSt::getInstance();
  if (scene && teams.mp_select_boss_info && teams.mp_select_boss_group) {
    scene->OpenStageInfoWindow(*teams.mp_select_boss_info, *teams.mp_select_boss_group);
  }
}

// Hands over the row's own record instead of the manager's selection, since a tap on a locked row
// does not select it.
void TeamSlStMItemPickerItem::onEdit() {
  const Ref<TeamSlSt> scene = TeamSlSt::getInstance();
  if (!scene) return;
  if (m_is_story) {
    if (const auto* locked = story()) scene->SetLockInfoWindow(*locked);
  } else if (const auto* locked = boss()) {
    scene->SetLockInfoWindow(*locked);
  }
}

void TeamSlStMItemPickerItem::SelectStory() {
  // Copied for the lambda, which runs once the dialog is answered. The row may show another entry
  // or be gone by then, so the lambda does not capture it.
  const int32_t story_id = id();
  DialogMgr::Instance()->openTwoBtnDialog(
      StrTable::getString(StrTable::COMMON, 0, 13), StrTable::getString(StrTable::STORY, 30, 0),
      StrTable::getString(StrTable::COMMON, 0, 0), StrTable::getString(StrTable::COMMON, 0, 10),
      [story_id] {
        // Looked up again here, since the selected group can change while the dialog is open.
        const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
        if (!teams || !teams->mp_select_boss_group) return;
        const auto& group = *teams->mp_select_boss_group;
        const auto story = std::ranges::find(group.stories, story_id,
                                             &proto::StoryTeamBattleInfo::story_teambattleid);
        // A story that has left the group has no talk to play; an earlier one's is not replayed.
        if (story == group.stories.end()) return;
        if (!StoryMgr::getInstance()) StoryMgr::Instance()->initialize();
        const Ref<StoryMgr> stories = StoryMgr::Instance();
        auto info = makePtr<proto::TeamBattleSceneTransitionInfo>();
        info->is_owner = teams->mp_play_mode == PLAY_MODE::ROOM_CREATE ? 1 : 0;
        info->is_solo =
            teams->mp_play_mode == PLAY_MODE::SOLO || teams->mp_play_mode == PLAY_MODE::ALCHEMIST;
        // The bossid field carries the story's team battle id here, while the talk to play comes
        // from talkid.
        info->bossid = story_id;
        info->stage_type = group.stage_type;
        stories->return_info = info;
        stories->story_id = story->talkid;
        // The shift binds tighter than the bitwise and, so this tests the CLEARED bit alone.
        stories->teambattle_story_clear =
            (story->state_flag >> toInt(STORY_STATE_BIT::CLEARED) & 1) != 0;
        // Goes last, so that the return info and story id are in place before the request starts.
        stories->StoryTeamBattleStartSend(story_id);
      });
}
