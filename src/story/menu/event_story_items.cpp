/*
 * Fills the rows of two pickers, one for events and one for the stories of the chosen event. Both
 * take their data from the event list held by StoryMgr and write the selection back there as
 * indices, which StoryMenu reads when it opens a page or starts a story. An event row looks its
 * event up anew on each call, while a story row copies its event once in initialize, so
 * eventstory_event_idx has to be set before a story row is created.
 */
#include "story/menu/event_story_items.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "engine/core/text.h"
#include "shared/sound/sound.h"
#include "shared/types/param.h"
#include "story/menu/story_menu.h"
#include "story/menu/sub_story_items.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_states.h"

using namespace proto;
using Status = CPKMgr::DOWNLOAD_STATUS;

namespace ui::story {

REGISTER_COMPONENT(StEventSl_EventListItem);
REGISTER_COMPONENT(StEventSl_EventStoryListItem);

namespace {

// The story menu's page that a finished download returns to.
constexpr int32_t kEventPage = 5;

// Null means that the manager or its event data is not there yet. The pointer aims into the
// manager's own list, so use it at once and don't keep it.
const std::vector<StoryEventInfo>* heldEvents() {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  return stories && stories->event_storyinfo ? &stories->event_storyinfo->events : nullptr;
}

}  // namespace

// Events.

void StEventSl_EventListItem::initialize() {
  m_panel_list = {"ListBase11_00", "ListBase11_01"};
  is_init = true;
}

// Returns a copy, or nothing when the row's index lies outside the list: with 3 events, indices 0
// to 2 give an event and 3 gives none.
std::optional<StoryEventInfo> StEventSl_EventListItem::event() const {
  const auto* events = heldEvents();
  if (!events || m_index < 0 || m_index >= std::ssize(*events)) return std::nullopt;
  return (*events)[m_index];
}

std::string StEventSl_EventListItem::cpkFileName() const {
  return formatText(SoundMgr::CHARACTER_VOICE_FILE_NAME_FORMAT, eventId());
}

int32_t StEventSl_EventListItem::eventId() const {
  const auto shown = event();
  return shown ? shown->story_eventid : 0;
}

bool StEventSl_EventListItem::updateItem() {
  if (!is_init) initialize();
  const auto shown = event();
  if (!shown) return false;
  m_chara_name_label->set_text(shown->name);
  // The marks are hidden first, so that those of an earlier event with more stories don't stay
  // lit. The loop then shows one per story, up to the sprites there are: 5 stories on 3 sprites
  // light 3.
  for (const Ref<Sprite>& sprite : m_sprite_list) sprite->object()->setActive(false);
  for (size_t i = 0; i < shown->stories.size() && i < m_sprite_list.size(); ++i) {
    m_sprite_list[i]->object()->setActive(true);
    m_sprite_list[i]->set_spriteName(
        StorySubInfoEx::IsClear(shown->stories[i].sub) ? "StSubSl_Clear_01" : "StSubSl_Clear_00");
  }
  UpdateSoundInfo(cpkFileName());
  const StoryMgr::BADGE badge = StoryMgr::eventStoryChrState(*shown);
  m_new_icon->setActive(badge == StoryMgr::BADGE::NEW);
  m_clear_icon->setActive(badge == StoryMgr::BADGE::CLEAR);
  PanelSelect();
  return true;
}

// Events offer no voice archive of their own here.
void StEventSl_EventListItem::UpdateSoundInfo(const std::string&) {
  m_sound->setActive(false);
  m_soundLabel->set_text("");
}

// Needs the names filled by initialize, since at() throws on an empty list.
void StEventSl_EventListItem::PanelSelect() {
  m_btn_sprite->set_spriteName(m_panel_list.at(isSelectItem() ? 1 : 0));
}

void StEventSl_EventListItem::notifyClick(bool hit) {
  DynamicPickerItem::notifyClick(hit);
  const auto shown = event();
  if (hit && shown) {
    const Ref<StoryMgr> stories = StoryMgr::Instance();
    // Both selection fields are written before the menu is called, because EventStoryPanelClick
    // finds the event through eventstory_event_idx.
    stories->eventstory_event_idx = m_index;
    stories->select_eventstory_id = shown->story_eventid;
    Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
    if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) menu->EventStoryPanelClick();
  }
  // Runs without a hit too, so that a row which is no longer selected drops its highlight.
  PanelSelect();
}

void StEventSl_EventListItem::notifyScroll() {
  DynamicPickerItem::notifyScroll();
  const auto shown = event();
  // Scrolling records the selection as a click does but only swaps the picture, without opening
  // the event. SetCharaImage ignores a picture that is already shown, so repeated calls here don't
  // replay its animation.
  if (isSelectItem() && shown) {
    const Ref<StoryMgr> stories = StoryMgr::Instance();
    stories->eventstory_event_idx = m_index;
    stories->select_eventstory_id = shown->story_eventid;
    if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) menu->SetCharaImage(shown->pictid);
  }
  PanelSelect();
}

// One button does two jobs by archive status: it deletes an archive that is present and fetches
// one that is not. In other states it does nothing.
void StEventSl_EventListItem::onDownloadBtnClick() {
  const std::string name = cpkFileName();
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  if (!archives) return;
  switch (archives->getCpkFileStatus(name)) {
    case Status::DOWNLOADED:
      archives->deleteCpkFile(name);
      UpdateSoundInfo(name);
      return;
    case Status::UN_DOWNLOAD:
      // The archive is queued before the scene changes. The page and the event id travel packed in
      // one parameter, the form that StoryMenu::StartStoryScene takes apart with High and Low.
      ServiceLocator<SoundMgr>::Instance()->set_download_soundcpk_list({name});
      sceneMgr().pushNowAndChange(SCENE_DOWNLOAD, 0, Utility::Param::Make(kEventPage, eventId()),
                                  1);
      return;
    default: return;
  }
}

// An event's stories.

void StEventSl_EventStoryListItem::initialize() {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  const auto* events = heldEvents();
  // A non-null list also proves that the manager exists, so stories can be dereferenced here. An
  // index out of range leaves the copy empty, and entry() then finds no story.
  if (events && stories->eventstory_event_idx >= 0 &&
      stories->eventstory_event_idx < std::ssize(*events)) {
    stEventSectionInfo = (*events)[stories->eventstory_event_idx];
  }
  // The positions matter to at(): 0 is a plain row, 1 a selected one, 2 a locked one, 3 a story
  // without a battle and 4 one with a battle.
  panelList = {"ListBase04_00", "ListBase04_01", "ListBase04_02", "StSubSl_Mode00",
               "StSubSl_Mode01"};
  labelText->object()->setActive(false);
  is_init = true;
}

std::optional<StorySubEventInfo> StEventSl_EventStoryListItem::entry() const {
  if (!stEventSectionInfo || m_index < 0 || m_index >= std::ssize(stEventSectionInfo->stories)) {
    return std::nullopt;
  }
  return stEventSectionInfo->stories[m_index];
}

bool StEventSl_EventStoryListItem::updateItem() {
  if (!is_init) initialize();
  const auto shown = entry();
  if (!shown) return false;
  const StorySubInfo& story = shown->sub;
  // The icons start from a known state and the branches below change only what differs. A locked
  // story with a reward therefore keeps its reward mark but shows neither the new nor the clear
  // icon.
  newIcon->setActive(false);
  clearIcon->setActive(false);
  bonusIconMark->setActive(hasReward(story.feature_reward));
  bonusIconGet->setActive(false);
  SetLabelStName(story.title);
  if (StorySubInfoEx::IsLock(story) || StorySubInfoEx::IsEventLock(story)) {
    baseBtBase->object()->setActive(false);
    btnLockInfoBtn->setActive(true);
  } else {
    baseBtBase->object()->setActive(true);
    baseBtBase->set_spriteName(panelList.at(StorySubInfoEx::HasBattle(story) ? 4 : 3));
    btnLockInfoBtn->setActive(false);
    // Clear is tested before new, so at most one of the two icons shows. A cleared story trades
    // the reward mark for the taken mark, which appears only if the reward was really taken.
    if (StorySubInfoEx::IsClear(story)) {
      clearIcon->setActive(true);
      bonusIconMark->setActive(false);
      bonusIconGet->setActive(isTakenMarkReward(story.feature_reward));
    } else if (StorySubInfoEx::IsNew(story)) {
      newIcon->setActive(true);
    }
  }
  SetReward(story.feature_reward);
  PanelSelect();
  return true;
}

void StEventSl_EventStoryListItem::SetLabelStName(const std::string& name) {
  labelStName->object()->setActive(true);
  labelStName->set_text(name);
}

void StEventSl_EventStoryListItem::SetReward(const RewardInfo& reward_info) {
  const bool has_reward = hasReward(reward_info);
  bonusIcon->setActive(showsRewardMark(reward_info));
  itemBaseImg->setActive(showsItemFrame(reward_info));
  // Without a reward the icon keeps its last content, and only the two setActive calls above
  // decide what is visible.
  if (has_reward) rewardIcon->setReward(reward_info, false, false);
}

void StEventSl_EventStoryListItem::PanelSelect() {
  const auto shown = entry();
  if (!shown) return;
  const bool locked = StorySubInfoEx::IsLock(shown->sub) || StorySubInfoEx::IsEventLock(shown->sub);
  const bool selected = sEventList() && sEventList()->item_select_index() == m_index;
  // A lock outranks the selection: a locked row that is selected still gets name 2. Without an
  // owner picker the row counts as not selected.
  btnBase->set_spriteName(panelList.at(locked ? 2 : selected ? 1 : 0));
}

// The flag is ignored, so each way of choosing a row stores its index.
// StoryMenu::onEventStoryEnter reads that index to start the story.
void StEventSl_EventStoryListItem::choose(bool) {
  if (entry()) StoryMgr::Instance()->eventstory_story_idx = m_index;
}

void StEventSl_EventStoryListItem::onEdit() {
  const auto shown = entry();
  if (!shown) return;
  // Only an event lock leads to the release window; otherwise the story's unlock text is shown.
  if (!StorySubInfoEx::IsEventLock(shown->sub)) return SetLockInfoWindow();
  if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) menu->openStoryReleaseWindow(*shown);
}

void StEventSl_EventStoryListItem::SetLockInfoWindow() {
  if (const auto shown = entry()) openUnlockDialog(shown->sub.unlock_text);
}

void StEventSl_EventStoryListItem::onDestroyed() {
  if (LockInfoWindow) destroy(LockInfoWindow);
  DynamicPickerItem::onDestroyed();
}

}  // namespace ui::story
