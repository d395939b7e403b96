/*
 * Runs the story menu: it requests the card, story and item data in turn, then opens the page that
 * the scene was entered with. Pages are switched through inoutControl, which shows the objects
 * listed for each page and updates the back button. The selection lives in StoryMgr as indices
 * shared with the picker rows, so a method that opens a page sets the indices before it calls the
 * one that fills the next list. The enter button then checks the chosen story's locks and either
 * starts it or opens a window about the lock.
 */
#include "story/menu/story_menu.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/anim/animation.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"
#include "shared/types/param.h"
#include "shop/items/item_cache.h"
#include "story/menu/story_picture.h"
#include "story/menu/story_release_window.h"
#include "story/menu/sub_story_items.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_states.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/looks/atlas_settings.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_title.h"

using namespace proto;
using ui::common::ToggleState;
using PageID = StoryMenu::PageID;

REGISTER_COMPONENT(StoryMenu);

namespace {

constexpr int32_t kDeckInfoWithEverything = 3;
constexpr int32_t kLockTexts = 10;
constexpr int32_t kWarningTexts = 31;
constexpr int32_t kBeltTexts = 80;
constexpr int32_t kHomeTitle = 20;
constexpr int32_t kBackText = 11;

StoryMgr& stories() { return *StoryMgr::Instance(); }

// Null stands for a part that isn't there, whether the data is missing or the index is out of
// range. The pointer aims into the manager's list, so fetch it again after the data may have
// changed.
const StoryMainPartInfo* partAt(int32_t index) {
  const Ref<StoryMgr> mgr = StoryMgr::getInstance();
  if (!mgr || !mgr->main_storyinfo) return nullptr;
  const auto& parts = mgr->main_storyinfo->parts;
  return index >= 0 && index < std::ssize(parts) ? &parts[index] : nullptr;
}

// The static empty list lets this return a reference even before the data has arrived, and callers
// then simply see no characters.
const std::vector<StorySubCharaInfo>& characters() {
  static const std::vector<StorySubCharaInfo> kNone;
  return stories().chara_storyinfo ? stories().chara_storyinfo->characters : kNone;
}

const std::vector<StoryEventInfo>& events() {
  static const std::vector<StoryEventInfo> kNone;
  return stories().event_storyinfo ? stories().event_storyinfo->events : kNone;
}

// The first character and section, in list order, that holds the section.
std::optional<std::pair<int32_t, int32_t>> findSection(int32_t section_id) {
  const auto& list = characters();
  for (int32_t i = 0; i < std::ssize(list); ++i) {
    const auto& sections = list[i].sections;
    for (int32_t j = 0; j < std::ssize(sections); ++j) {
      // The pair is the character's index, then the section's index within that character. An id
      // held by the first section of the second character gives {1, 0}.
      if (sections[j].story_sub_sectionid == section_id) return std::pair{i, j};
    }
  }
  return std::nullopt;
}

// Turns an event id into its list index, as the pickers and StoryMgr work with indices while scene
// parameters carry ids.
std::optional<int32_t> findEvent(int32_t event_id) {
  const auto found = std::ranges::find(events(), event_id, &StoryEventInfo::story_eventid);
  if (found == events().end()) return std::nullopt;
  return static_cast<int32_t>(found - events().begin());
}

// Signed, so that counts can be compared with indices and reduced by 1 without wrapping on an
// empty list.
int32_t countOf(const auto& list) { return static_cast<int32_t>(list.size()); }

Ref<menu::Menu_Title> menuTitle() {
  const Ref<menu::Menu> bar = menu::Menu::Instance();
  return bar ? bar->title() : nullptr;
}

}  // namespace

StoryMenu::StoryMenu() = default;
StoryMenu::~StoryMenu() = default;

Routine StoryMenu::PreStart() {
  // The manager outlives this scene on a change to the story scene (see onDestroyed), so it is set
  // up only if it isn't there already. Its data and selection survive the return.
  if (!StoryMgr::getInstance()) StoryMgr::Instance()->initialize();
  setMessageBelt();
  co_await nextFrame();
  StoryImg->object()->setActive(false);
}

Routine StoryMenu::PostStart() {
  const Pending<> shown = cardMgr().CardShowSend({.deck_info_type = kDeckInfoWithEverything,
                                                  .is_send_sphr_show = true,
                                                  .is_send_buddy_show = true});
  co_await shown;
  co_await cardMgr().CardCategoryGetSend();
  // The page targets must be registered before the first Change, which comes from Open once the
  // data below has arrived.
  SetInOutAnim();
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg_StoryMenu/Bg_StoryMenu");
  partTabGroup->OnGroupStateChangeFunc += bind(this, &StoryMenu::TabChange);
  // Each request is sent from the reply to the one before, so main, sub and event stories are all
  // in when the item request goes out. StartStoryScene is attached before that request, so that
  // its reply can't be missed.
  stories().StoryMainShowSend(bind(this, [this] {
    stories().StorySubShowSend(bind(this, [this] {
      stories().StoryEventShowSend(bind(this, [this] {
        ItemCache::Instance()->OnGetItemFunc += bind(this, &StoryMenu::StartStoryScene);
        ItemCache::Instance()->GetItemDataSend();
      }));
    }));
  }));
}

void StoryMenu::StartStoryScene(const Ptr<ItemShowReceiveData>&) {
  // Detaches first, because a later item reply would otherwise open the starting page again over
  // the one the player is on.
  if (const Ref<ItemCache> items = ItemCache::getInstance()) items->OnGetItemFunc.removeAll(this);
  const int64_t page_data = sceneMgr().page_data();
  // The page is in the high part of the scene's parameter, and the id to select is in the low
  // part.
  Open(static_cast<PageID>(Utility::Param::High(page_data)), Utility::Param::Low(page_data));
  eventStoryBtn->setActive(static_cast<bool>(stories().event_storyinfo));
}

void StoryMenu::onDestroyed() {
  // These windows are created separately through UIMgr, so the menu destroys them itself.
  if (storyReleaseWindow) destroy(storyReleaseWindow->object());
  if (msgBeltWindow) destroy(msgBeltWindow->object());
  if (LockInfoWindow) destroy(LockInfoWindow);
  // The story scene still needs the chosen story and its indices, so the manager is released only
  // when the menu leaves for another scene.
  if (sceneMgr().next_scene_id() != SCENE_STORY) {
    if (const Ref<StoryMgr> mgr = StoryMgr::getInstance()) mgr->release();
  }
  SceneBaseBehaviour::onDestroyed();
}

// Lists the objects that belong to each page. The back button is on all seven; the side buttons
// are only on the three top pages, the same ones that SetBackBtnTexture treats as home pages.
void StoryMenu::SetInOutAnim() {
  using enum PageID;
  inoutControl.SetControlTarget(MainChapter, {backBtnObj, sideBtnObj, storyListObj});
  inoutControl.SetControlTarget(MainEpisode,
                                {backBtnObj, storySubListObj, StoryImg, storyStartBtn});
  inoutControl.SetControlTarget(SubChar, {backBtnObj, sideBtnObj, charaSelectObj});
  inoutControl.SetControlTarget(SubCharType, {backBtnObj, cardSelectObj, charaImageObj});
  inoutControl.SetControlTarget(SubEpisode,
                                {backBtnObj, storyStartBtn, charaStorySelectObj, charaImageObj});
  inoutControl.SetControlTarget(EventStory,
                                {backBtnObj, sideBtnObj, eventSelectObj, charaImageObj});
  inoutControl.SetControlTarget(EventEpisode,
                                {backBtnObj, storyStartBtn, eventStorySelectObj, charaImageObj});
  inoutControl.setChangeCallback = bind(this, &StoryMenu::SetBackBtnTexture);
}

void StoryMenu::SetBackBtnTexture(PageID page) {
  using enum PageID;
  using menu::Title;
  // On the three top pages the button leaves for the home scene, and elsewhere it goes up one
  // page. This has to agree with the cases in OnBackBtn.
  const bool is_home = page == MainChapter || page == SubChar || page == EventStory;
  backBtnIcon->set_spriteName(is_home ? "SideBtn_Home_00" : "SideBtn_Back_00");
  backBtnLabel->set_text(is_home ? StrTable::getString(StrTable::MENU, 0, kHomeTitle)
                                 : StrTable::getString(StrTable::COMMON, 0, kBackText));
  // Stays empty for SubCharType and SubEpisode, which keep the title already on the plate. The
  // comparison below avoids setting the same title again when moving between a list and its
  // episodes.
  std::optional<Title> title;
  if (page == MainChapter || page == MainEpisode) title = Title::MainStory;
  if (page == SubChar) title = Title::CharStory;
  if (page == EventStory || page == EventEpisode) title = Title::EventStory;
  const Ref<menu::Menu_Title> plate = menuTitle();
  if (title && plate && plate->now_title() != *title) plate->SetTitle(*title, true);
}

// The meaning of select_index depends on the page: a section id for MainEpisode, SubCharType and
// SubEpisode, an event id for EventEpisode, and unused for the others. An unknown page falls back
// to the main chapters.
void StoryMenu::Open(PageID page_id, int32_t select_index) {
  switch (page_id) {
    case PageID::MainEpisode: return OnMainEpisodoClick(select_index);
    case PageID::SubChar: return OnCharClick();
    case PageID::SubCharType: return OnCharClickWithSection(select_index);
    case PageID::SubEpisode:
      // The character and card lists are filled first, so that going back from the episodes finds
      // them with the right selection.
      OnCharClickWithSection(select_index);
      return SubStoryChrPanelFromSelectionID(select_index);
    case PageID::EventStory: return OnEventClick();
    case PageID::EventEpisode: return OnEventClickWithSection(select_index);
    default: return SetMainChapter();
  }
}

void StoryMenu::OnBackBtn() {
  // An open release window blocks the button, so the page can't change underneath it.
  if (!isInitialized() || (storyReleaseWindow && storyReleaseWindow->isOpen())) return;
  switch (inoutControl.CurKey()) {
    case PageID::MainEpisode: return inoutControl.Change(PageID::MainChapter);
    case PageID::SubCharType: return inoutControl.Change(PageID::SubChar);
    case PageID::SubEpisode: return inoutControl.Change(PageID::SubCharType);
    case PageID::EventEpisode: return inoutControl.Change(PageID::EventStory);
    default: sceneMgr().setNextSceneID(SCENE_HOME);
  }
}

void StoryMenu::OnMainClick() {
  // Pressing the button on its own page does nothing, which keeps the chapter selection that
  // SetMainChapter would reset.
  if (inoutControl.CurKey() != PageID::MainChapter) Open(PageID::MainChapter, 0);
}

void StoryMenu::onEnter() {
  switch (inoutControl.CurKey()) {
    case PageID::MainEpisode: return onMainStoryEnter();
    case PageID::SubEpisode: return onCharStoryEnter();
    case PageID::EventEpisode: return onEventStoryEnter();
    default: return;
  }
}

void StoryMenu::TabChange(Ref<ui::common::ToggleBase> toggle, int32_t index) {
  // Toggles that become unselected report here too, and only the selected one may change the part.
  // While a request is running the change is ignored.
  if (stories().is_busy || toggle->toggleState() != ToggleState::Selected) return;
  // partIndex and the manager's copy are set together; lookups in this class use partIndex.
  partIndex = stories().select_part_idx = index;
  SetStory();
}

// The main story.

void StoryMenu::showTabs() {
  for (int32_t i = 0; i < countOf(partTab); ++i) {
    const StoryMainPartInfo* part = partAt(i);
    // A tab without a part is hidden. The label check allows for fewer labels than tabs.
    partTab[i]->setActive(part != nullptr);
    if (part && i < countOf(partTabLabel)) partTabLabel[i]->set_text(part->name);
  }
  partTabGroup->SetToggleState(partIndex, ToggleState::Selected, false);
}

// Opens the latest part that can be shown, then refills the tabs and the chapter list for it.
void StoryMenu::SetMainChapter() {
  const bool alchemist = gameMgr().isUnlockFeature(FEATURE_TYPE::DRAVEL_ALCHEMIST);
  for (int32_t a = 0; a < countOf(partTab); ++a) {
    const StoryMainPartInfo* part = partAt(a);
    // There is no break, so the last fitting part wins. With three parts of which only the first
    // two have sections, partIndex ends as 1, unless that is the alchemist tab and its feature is
    // locked. If none fits, partIndex stays as it was.
    if (part && (alchemist || a != ALCHEMIST_TAB_INDEX) && !part->sections.empty()) {
      partIndex = stories().select_part_idx = a;
    }
  }
  showTabs();
  const StoryMainPartInfo* part = partAt(partIndex);
  const int32_t count = part ? countOf(part->sections) : 0;
  mainChapterListPicker->setItemCount(count);
  mainChapterListPicker->setItemIndex(count, false);
  mainChapterListPicker->updateItems();
  warningLabel->object()->setActive(count == 0);
  warningLabel->set_text(StrTable::getString(StrTable::STORY, kWarningTexts, 0));
  inoutControl.Change(PageID::MainChapter);
  stories().story_open = false;
}

// Refills the chapter list after a tab change. Unlike SetMainChapter it keeps the part and, where
// possible, the chapter position.
void StoryMenu::SetStory() {
  const StoryMainPartInfo* part = partAt(partIndex);
  if (!part) return;
  const int32_t count = countOf(part->sections);
  mainChapterListPicker->setItemCount(count);
  // The position is kept if the new part is long enough: index 4 stays in a part with 6 sections
  // but is replaced in one with 3.
  if (mainChapterListPicker->item_select_index() >= count) {
    mainChapterListPicker->setItemIndex(count, false);
  }
  mainChapterListPicker->updateItems();
  warningLabel->object()->setActive(part->sections.empty());
  warningLabel->set_text(StrTable::getString(StrTable::STORY, kWarningTexts, 0));
  inoutControl.Change(PageID::MainChapter);
}

// Expects select_chapter_idx to be set already, since both the picture and the episode list are
// taken from it. The picture is optional, and the episodes open without it.
void StoryMenu::selectBtnClick() {
  if (!partAt(partIndex)) return;
  if (const Ref<ui::story::StMainSl_LogImgBase> picture =
          ui::story::StMainSl_LogImgBase::getInstance()) {
    picture->SetLogStory(stories().select_chapter_idx, 0, true);
  }
  showChapterEpisodes();
}

void StoryMenu::showChapterEpisodes() {
  const StoryMainPartInfo* part = partAt(partIndex);
  if (!part || part->sections.empty()) return;
  const StoryMainSectionInfo section = elementOr(part->sections, stories().select_chapter_idx);
  const int32_t n = countOf(section.stories);
  // Opens at the last story if it is new or locked, and otherwise at the first. With 5 stories and
  // a new last one, shown is 4; with a cleared last one it is 0. The size test also keeps back()
  // from running on an empty list.
  const bool at_end = n - 1 >= 1 && (StoryMainInfoEx::IsNew(section.stories.back()) ||
                                     StoryMainInfoEx::IsLock(section.stories.back()));
  // The picker reports no selection when its index stays the same, so Start is told which one
  // shows.
  const int32_t shown = at_end ? n - 1 : 0;
  inoutControl.Change(PageID::MainEpisode);
  // Stored before the picker is touched, as onMainStoryEnter takes the story from this index and
  // not from the picker.
  stories().select_story_idx = shown;
  mainEpisodeListPicker->updateItems();
  mainEpisodeListPicker->setItemCount(n, true);
  mainEpisodeListPicker->setItemIndex(shown, false);
}

// Opens a chapter by its section id, as when the scene is entered on a given chapter. The id is
// searched across all parts, because the caller doesn't know which part holds it.
void StoryMenu::OnMainEpisodoClick(int32_t id) {
  inoutControl.Change(PageID::MainEpisode);
  const Ref<StoryMgr> mgr = StoryMgr::getInstance();
  if (!mgr->main_storyinfo) return;
  const auto& parts = mgr->main_storyinfo->parts;
  for (int32_t i = 0; i < std::ssize(parts); ++i) {
    const auto& sections = parts[i].sections;
    for (int32_t j = 0; j < std::ssize(sections); ++j) {
      if (sections[j].story_main_sectionid != id) continue;
      // Part and chapter are set before selectBtnClick, which reads them. The tabs and the chapter
      // list are brought in line too, so that the back button returns to the right chapter.
      partIndex = mgr->select_part_idx = i;
      mgr->select_chapter_idx = j;
      showTabs();
      mainChapterListPicker->setItemCount(countOf(sections));
      mainChapterListPicker->setItemIndex(j, false);
      mainChapterListPicker->updateItems();
      return selectBtnClick();
    }
  }
}

// Only notes the id of the chosen story; starting it is left to onMainStoryEnter. With an index
// out of range the earlier id remains.
void StoryMenu::StoryPanelClick() {
  const StoryMainPartInfo* part = partAt(partIndex);
  if (!part || part->sections.empty()) return;
  const StoryMainSectionInfo section = elementOr(part->sections, stories().select_chapter_idx);
  const int32_t index = stories().select_story_idx;
  if (index >= 0 && index < std::ssize(section.stories)) {
    stories().story_id = section.stories[index].story_mainid;
  }
}

void StoryMenu::onMainStoryEnter() {
  const StoryMainPartInfo* part = partAt(partIndex);
  if (!part || stories().is_busy) return;
  const StoryMainSectionInfo section = elementOr(part->sections, stories().select_chapter_idx);
  const int32_t index = stories().select_story_idx;
  if (index < 0 || index >= std::ssize(section.stories)) return;
  const StoryMainInfo& story = section.stories[index];
  stories().story_id = story.story_mainid;
  // An open story is started from the id stored just above. A locked one needs a window, which is
  // not created while another is held.
  if (!StoryMainInfoEx::IsLock(story)) return stories().StoryMainStartSend();
  if (LockInfoWindow) return;
  UIMgr::create2DAsync("Cmn_Window06", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, &StoryMenu::OpenLockWindow), this);
}

// Receives the window once it has loaded. From then on each early exit has to destroy the object,
// or it would stay on screen with nobody holding it.
void StoryMenu::OpenLockWindow(Ref<SceneObject> obj) {
  if (!obj) return;
  const Ref<ui::cmn::CmnWindow06> window = obj->getComponent<ui::cmn::CmnWindow06>();
  if (!window) return destroy(obj);
  const StoryMainPartInfo* part = partAt(partIndex);
  const StoryMainSectionInfo section =
      part ? elementOr(part->sections, stories().select_chapter_idx) : StoryMainSectionInfo{};
  // The index is read when the window arrives, not when it was requested, so the text fits the
  // story that the picker shows now.
  const int32_t index = mainEpisodeListPicker->item_select_index();
  if (index < 0 || index >= std::ssize(section.stories)) return destroy(obj);
  // Kept only after the checks have passed, so a failed attempt leaves the field free for the next
  // one.
  LockInfoWindow = obj;
  window->SetTitleText(StrTable::getString(StrTable::STORY, kLockTexts, 20));
  window->SetBodyText(StrTable::convTag(section.stories[index].unlock_text));
  window->SetCenterButtonText(StrTable::getString(StrTable::COMMON, 0, 12));
  window->onCenterButtonFunc += bind(this, [this] {
    if (LockInfoWindow) destroy(LockInfoWindow);
  });
  window->Open();
}

// Character stories.

void StoryMenu::OnCharClickWithSection(std::optional<int32_t> section_id) {
  inoutControl.Change(PageID::SubChar);
  charaSelectList->setItemCount(countOf(characters()), true);
  charaSelectList->setItemIndex(0, false);
  // Without an id the page stops at the character list, with the first character selected.
  if (!section_id) return;
  if (const auto found = findSection(*section_id)) {
    // selectCharStory looks the character up through this index, so it must come first.
    stories().substory_main_idx = found->first;
    charaSelectList->setItemIndex(found->first, false);
    selectCharStory(found->second);
  }
}

// Shows the cards of the current character. No index means the first card: both substory_cha_idx
// and the picker then get 0.
void StoryMenu::selectCharStory(std::optional<int32_t> index) {
  inoutControl.Change(PageID::SubCharType);
  const StorySubCharaInfo character = elementOr(characters(), stories().substory_main_idx);
  stories().substory_cha_idx = index.value_or(0);
  cardSelectList->setItemCount(countOf(character.sections), true);
  cardSelectList->setItemIndex(index.value_or(0), false);
  // A character without sections has no picture to offer, so the current one stays.
  if (!character.sections.empty()) {
    SetCharaImage(elementOr(character.sections, stories().substory_cha_idx).pictid);
  }
}

// Goes straight to a section's episodes. An unknown id changes nothing, so the page opened before
// it remains.
void StoryMenu::SubStoryChrPanelFromSelectionID(int32_t id) {
  if (const auto found = findSection(id)) {
    stories().substory_main_idx = found->first;
    stories().substory_cha_idx = found->second;
    stories().substory_sub_idx = 0;
    SubStoryChrPanelClick();
  }
}

void StoryMenu::SubStoryChrPanelClick() {
  inoutControl.Change(PageID::SubEpisode);
  const StorySubCharaInfo character = elementOr(characters(), stories().substory_main_idx);
  const StorySubSectionInfo section = elementOr(character.sections, stories().substory_cha_idx);
  cardName->set_text(section.section_title);
  SetCharaImage(section.pictid);
  // Reset together with the picker below, so that the enter button starts the first episode and
  // not the position left from another section.
  stories().substory_sub_idx = 0;
  charaStorySelectList->setItemCount(countOf(section.stories), true);
  charaStorySelectList->setItemIndex(0, false);
}

void StoryMenu::onCharStoryEnter() {
  if (stories().is_busy) return;
  const StorySubCharaInfo character = elementOr(characters(), stories().substory_main_idx);
  const StorySubSectionInfo section = elementOr(character.sections, stories().substory_cha_idx);
  const int32_t index = stories().substory_sub_idx;
  if (index < 0 || index >= std::ssize(section.stories)) return;
  const StorySubInfo& story = section.stories[index];
  // A locked episode ends here with its unlock text. story_id is written only for one that can
  // start, and before the request is sent.
  if (StorySubInfoEx::IsLock(story)) return ui::story::openUnlockDialog(story.unlock_text);
  stories().story_id = story.story_subid;
  stories().StorySubStartSend(StoryMgr::MODE::SUB_STORY, false, 0, 0);
}

// Event stories.

void StoryMenu::OnEventClickWithSection(std::optional<int32_t> event_id) {
  // The list is filled before the search result is used, so that the event page is ready even when
  // no id was given or the id is unknown.
  eventSelectList->setItemCount(countOf(events()), true);
  eventSelectList->setItemIndex(0, false);
  const auto found = event_id ? findEvent(*event_id) : std::nullopt;
  if (!found) return inoutControl.Change(PageID::EventStory);
  stories().eventstory_event_idx = *found;
  stories().select_eventstory_id = *event_id;
  // The story selection belongs to the previous event, so it is cleared with the change of event.
  stories().select_eventstory_subid = 0;
  stories().eventstory_story_idx = 0;
  eventSelectList->setItemIndex(*found, false);
  EventStoryPanelClick();
}

// Returns to the event list with the given event selected, or the first if none is given. The
// index is stored unchecked, so pass one that lies within the list.
void StoryMenu::selectEventStory(std::optional<int32_t> index) {
  eventSelectList->setItemCount(countOf(events()), true);
  const int32_t shown = index.value_or(0);
  stories().eventstory_event_idx = shown;
  eventSelectList->setItemIndex(shown, false);
  inoutControl.Change(PageID::EventStory);
}

// Fills the episode page for one event. The rows copy their event through eventstory_event_idx, so
// callers set that index first; changing the page is also left to them.
void StoryMenu::showEvent(const StoryEventInfo& event) {
  stories().select_eventstory_id = event.story_eventid;
  eventName->set_text(event.name);
  SetCharaImage(event.pictid);
  eventStorySelectList->setItemCount(countOf(event.stories), true);
  eventStorySelectList->setItemIndex(0, false);
}

void StoryMenu::EventStoryPanelClick() {
  inoutControl.Change(PageID::EventEpisode);
  const int32_t index = stories().eventstory_event_idx;
  if (index < 0 || index >= std::ssize(events())) return;
  stories().eventstory_story_idx = 0;
  showEvent(events()[index]);
}

// Rebuilds the event lists and finds the old place again by id, since indices may have moved with
// new data. A negative id means that there is nothing to find. Without an event it ends on the
// event list; with an event and a story it ends on the episodes.
void StoryMenu::UpdateAllList(int32_t story_eventid, int32_t story_subid) {
  eventSelectList->setItemCount(countOf(events()), true);
  const auto found = story_eventid >= 0 ? findEvent(story_eventid) : std::nullopt;
  if (!found) return inoutControl.Change(PageID::EventStory);
  stories().eventstory_event_idx = *found;
  eventSelectList->setItemIndex(*found, false);
  const StoryEventInfo& event = events()[*found];
  showEvent(event);
  // Here the event's lists are up to date and the current page is left as it is.
  if (story_subid < 0) return;
  const auto& list = event.stories;
  const auto story = std::ranges::find_if(
      list, [&](const StorySubEventInfo& each) { return each.sub.story_subid == story_subid; });
  if (story == list.end()) return;
  // For an event at index 2 whose fourth story has the id, the manager ends with event index 2 and
  // story index 3, and the picker follows.
  const auto k = static_cast<int32_t>(story - list.begin());
  stories().eventstory_story_idx = k;
  eventStorySelectList->setItemIndex(k, false);
  eventStorySelectList->updateItems();
  inoutControl.Change(PageID::EventEpisode);
}

void StoryMenu::onEventStoryEnter() {
  if (stories().is_busy) return;
  // This is a copy, so entry keeps pointing to valid data even if the manager's list is replaced
  // while a call below runs.
  const StoryEventInfo event = elementOr(events(), stories().eventstory_event_idx);
  const int32_t index = stories().eventstory_story_idx;
  if (index < 0 || index >= std::ssize(event.stories)) return;
  const StorySubEventInfo& entry = event.stories[index];
  // The event lock is tested first: a story with both locks leads to the release window and not to
  // the plain unlock text.
  if (StorySubInfoEx::IsEventLock(entry.sub)) return openStoryReleaseWindow(entry);
  if (StorySubInfoEx::IsLock(entry.sub)) return ui::story::openUnlockDialog(entry.sub.unlock_text);
  stories().story_id = entry.sub.story_subid;
  stories().StorySubStartSend(StoryMgr::MODE::EVENT_STORY, false, 0, 0);
}

// Pictures, windows and the belt.

void StoryMenu::SetCharaImage(int32_t pictid) {
  // Event rows call this while scrolling, so an unchanged picture must return early or its
  // entrance would start over each time.
  if (pictid == m_current_pict_id) return;
  cardIcon->setImage(pictid);
  m_current_pict_id = pictid;
  charaImageObj->ChangeInOut(UI_InOut::ANIMATION::In);
}

// The window is created once and reused. The first call loads it and later calls just open it with
// another story.
void StoryMenu::openStoryReleaseWindow(const StorySubEventInfo& story) {
  if (storyReleaseWindow) return storyReleaseWindow->open(story);
  // exchange tests and sets the flag in one step, so a second request during loading returns here.
  // It is dropped, and the window opens with the story of the first request.
  if (std::exchange(m_is_release_window_loading, true)) return;
  ScreenEffectMgr::Instance()->createWall();
  UIMgr::create2DAsync("StoryMenu_ReleaseWindow", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this,
                            [this, story](Ref<SceneObject> obj) {
                              // The flag and the wall are cleared before the exits below, so that
                              // a failed load neither blocks input nor prevents another try. The
                              // story was captured by value, as the caller's reference may have
                              // ended by now.
                              m_is_release_window_loading = false;
                              ScreenEffectMgr::Instance()->clearCreateWall();
                              if (!obj) return;
                              const Ref<StoryReleaseWindow> window =
                                  obj->getComponent<StoryReleaseWindow>();
                              if (!window) return destroy(obj);
                              storyReleaseWindow = window;
                              // Runs once per window, before its first open; the reuse path above
                              // skips it.
                              window->Initialize();
                              window->open(story);
                            }),
                       this);
}

void StoryMenu::setMessageBelt() {
  if (msgBeltWindow) return;
  UIMgr::create2DAsync("Cmn_Belt", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              if (!obj) return;
                              msgBeltWindow = obj->getComponent<ui::cmn::CmnBeltWindow>();
                              if (!msgBeltWindow) return destroy(obj);
                              // The first text is set only once the window's texts are ready, so
                              // the work goes to prepareMessageBelt and doesn't happen here.
                              ui::common::whenTextsReady(
                                  obj, bind(this, &StoryMenu::prepareMessageBelt));
                            }),
                       this);
}

// Puts in a first text and hides the belt until showMessageBelt needs it. The belt is checked
// again because time has passed since it was loaded.
void StoryMenu::prepareMessageBelt() {
  if (!msgBeltWindow) return;
  msgBeltWindow->SetText(StrTable::getString(StrTable::INTRO, 0, 0));
  msgBeltWindow->object()->setActive(false);
}

void StoryMenu::showMessageBelt(MSG_TYPE type) {
  // A message that comes before the belt has loaded is dropped, not queued.
  if (!msgBeltWindow) return;
  // Shown before the clip is played, because an inactive object doesn't animate. A type other than
  // the two below keeps the text that is already there.
  msgBeltWindow->object()->setActive(true);
  if (type == MSG_TYPE::DL_FINISH) {
    msgBeltWindow->SetText(StrTable::getString(StrTable::STORY, kBeltTexts, 1));
  }
  if (type == MSG_TYPE::DEL_VOICE) {
    msgBeltWindow->SetText(StrTable::getString(StrTable::STORY, kBeltTexts, 2));
  }
  if (const Ref<Animation> clip = msgBeltWindow->object()->getComponent<Animation>()) clip->play();
}
