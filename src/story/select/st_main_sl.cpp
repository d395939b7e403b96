/*
 * Runs a story screen with three pages: the newest episode, the chapter list and the episode list
 * of one chapter. The scene slides panels in and out and keeps the current page in retbtn, which
 * decides what the back, enter and voice controls do. The chosen chapter, episode and story id
 * live in the story manager, so a list item first writes its index there and then calls the scene,
 * which reads it back. PostStart requests the data, and OnUpdate opens the first page once the
 * manager is no longer busy.
 */
#include "story/select/st_main_sl.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"
#include "story/menu/story_menu_items.h"
#include "story/menu/story_picture.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_states.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_title.h"
#include "ui/parts/pictures/character_images.h"

using namespace proto;
using State = StMainSl::State;
using Status = CPKMgr::DOWNLOAD_STATUS;
using ui::story::StMainSl_LogImgBase;

REGISTER_COMPONENT(StMainSl);

namespace {

// The layout of the page data, read in OnUpdate and written in voiceDlBtnClick, so both must
// agree. One byte holds the chapter, so an index up to 255 survives the round trip.
constexpr int64_t kByte = 0xFF;
constexpr int32_t kChapterShift = 8;
constexpr int32_t kNaviSize = 80;

StoryMgr& stories() { return *StoryMgr::Instance(); }

// The only part that this screen shows.
const StoryMainPartInfo* firstPart() {
  const Ref<StoryMgr> mgr = StoryMgr::getInstance();
  if (!mgr || !mgr->main_storyinfo || mgr->main_storyinfo->parts.empty()) return nullptr;
  const StoryMainPartInfo& part = mgr->main_storyinfo->parts.front();
  // A part without chapters, or a newest chapter without episodes, has nothing to show.
  if (part.sections.empty() || part.sections.back().stories.empty()) return nullptr;
  // Points into the manager's own data, so it is fetched again where needed and not kept. When it
  // is not null, sections.back() and that chapter's stories.back() exist; for earlier chapters
  // nothing is promised about episodes.
  return &part;
}

// Without an archive manager the status is UNKNOWN_FILE, for which showVoiceControls hides both
// the download and the delete control.
int32_t statusOf(const StoryMainSectionInfo& section) {
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  return toInt(archives ? archives->getCpkFileStatus(StMainSl_LogImgBase::voiceArchiveOf(section))
                        : Status::UNKNOWN_FILE);
}

void slide(const Ref<UI_InOut>& part, bool in) {
  if (part) part->ChangeInOut(in ? UI_InOut::ANIMATION::In : UI_InOut::ANIMATION::Out);
}

void show(const Ref<SceneObject>& obj, bool shown) {
  if (obj) obj->setActive(shown);
}

// Adds the UI_InOut when the object has none. A missing component gives null, which slide skips.
Ref<UI_InOut> slideOf(const Ref<Component>& component) {
  return component ? component->object()->getOrAddComponent<UI_InOut>() : nullptr;
}

void setTitle(menu::Title title) {
  const Ref<menu::Menu> bar = menu::Menu::Instance();
  if (const Ref<menu::Menu_Title> plate = bar ? bar->title() : nullptr)
    plate->SetTitle(title, true);
}

void showPicture(int32_t section, int32_t story, bool chapter_flag) {
  if (const Ref<StMainSl_LogImgBase> picture = StMainSl_LogImgBase::getInstance()) {
    picture->SetLogStory(section, story, chapter_flag);
  }
}

void decide() { Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f); }

}  // namespace

// StMainSl_Waiting is not among the panels hidden here, since it hides itself in onCreate.
Routine StMainSl::PreStart() {
  using namespace ui::story;
  if (!StoryMgr::getInstance()) StoryMgr::Instance()->initialize();
  co_await nextFrame();
  // The panels have been made, and wait hidden for the first page.
  for (const Ref<Component> panel : {Ref<Component>(StMainSl_NewBase::getInstance()),
                                     Ref<Component>(StMainSl_NewLock::getInstance()),
                                     Ref<Component>(StMainSl_NewSideBtn::getInstance()),
                                     Ref<Component>(StMainSl_LogSideBtn::getInstance()),
                                     Ref<Component>(StMainSl_LogImgBase::getInstance())}) {
    if (panel) panel->object()->setActive(false);
  }
}

// The story request is not awaited here; OnUpdate watches is_busy for its end. The two card
// requests run one after the other.
Routine StMainSl::PostStart() {
  stories().StoryMainShowSend();
  const Pending<> shown =
      cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
  co_await shown;
  co_await cardMgr().CardCategoryGetSend();
  SetInOutAnim();
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg_StMainSl00/Bg_StMainSl00");
  co_await nextFrame();
}

// Opens a page once per scene, guarded by m_reading. Page data 513 is 0x201: the low byte gives
// page 1, RecollectionStory, and 513 >> 8 gives chapter 2.
void StMainSl::OnUpdate() {
  if (m_reading || stories().is_busy) return;
  const int64_t page_data = sceneMgr().page_data();
  Open(static_cast<PageID>(page_data & kByte),
       static_cast<int32_t>((page_data >> kChapterShift) & kByte));
  m_reading = true;
}

void StMainSl::onDestroyed() {
  // The story scene takes over the manager with the choice made here. On the way to any other
  // scene, the download scene included, the manager is released, so the chapter to come back to
  // travels in the page data.
  if (sceneMgr().next_scene_id() != SCENE_STORY) {
    if (const Ref<StoryMgr> mgr = StoryMgr::getInstance()) mgr->release();
  }
  SceneBaseBehaviour::onDestroyed();
}

// Panels reached through their singletons may be missing and then leave a null part. The four
// objects bound to the scene are used directly, so they must be bound.
void StMainSl::SetInOutAnim() {
  using namespace ui::story;
  inout_newBase = slideOf(StMainSl_NewBase::getInstance());
  inout_newLock = slideOf(StMainSl_NewLock::getInstance());
  inout_chapterList = m_logmain_obj->getOrAddComponent<UI_InOut>();
  inout_storyList = m_logsub_obj->getOrAddComponent<UI_InOut>();
  inout_logImageBase = slideOf(StMainSl_LogImgBase::getInstance());
  inout_btn_newSide = slideOf(StMainSl_NewSideBtn::getInstance());
  inout_btn_logSide = slideOf(StMainSl_LogSideBtn::getInstance());
  inout_btn_back = m_back_btn_obj->getOrAddComponent<UI_InOut>();
  inout_btn_home = m_home_btn_obj->getOrAddComponent<UI_InOut>();
}

// logBtnClick puts the list on chapter 0, so the wanted index has to be set after it. It also sets
// story_open and retbtn itself, which the other page does here.
void StMainSl::Open(PageID page_id, int32_t select_index) {
  if (page_id == PageID::RecollectionStory) {
    logBtnClick();
    return m_chapter_list->setItemIndex(select_index, false);
  }
  SetStory();
  stories().story_open = false;
  retbtn = State::ReturnHome;
}

// Fills the page of the newest episode, then chooses between read, locked and playable. The start
// and log controls are shown first because another page or an earlier outcome may have hidden
// them.
void StMainSl::SetStory() {
  using namespace ui::story;
  const StoryMainPartInfo* part = firstPart();
  if (!part) return;
  const Ref<StMainSl_NewSideBtn> side = StMainSl_NewSideBtn::getInstance();
  slide(inout_newBase, true);
  slide(inout_btn_newSide, true);
  slide(inout_btn_home, true);
  setTitle(menu::Title::MainStory);
  show(side->start_btn(), true);
  show(side->log_btn(), true);

  const StoryMainSectionInfo& newest_chapter = part->sections.back();
  const StoryMainInfo& newest = newest_chapter.stories.back();
  // SetNewStory also sets the voice controls from the archive status, so it must run before the
  // branches below, which hide those controls again for a read or locked episode.
  StMainSl_NewBase::getInstance()->SetNewStory();
  StMainSl_NewBase::getInstance()->SetChapterImg(newest.story_mainid);
  stories().story_id = newest.story_mainid;
  const int32_t status = statusOf(newest_chapter);

  const Ref<StMainSl_NewLock> lock = StMainSl_NewLock::getInstance();
  // Nothing new is left to start, so the waiting panel replaces the episode and its lock. The log
  // control stays, which keeps the recollection within reach.
  if (StoryMainInfoEx::IsClear(newest)) {
    StMainSl_Waiting::getInstance()->initialize();
    show(side->start_btn(), false);
    show(side->voicedl_btn(), false);
    show(side->voicedel_btn(), false);
    StMainSl_NewBase::getInstance()->object()->setActive(false);
    lock->object()->setActive(false);
  } else if (StoryMainInfoEx::IsLock(newest)) {
    // The episode's title and picture stay in view with the unlock text. Hiding the start control
    // is not the only bar: onEnter refuses a locked episode too.
    slide(inout_newLock, true);
    lock->unlockText(newest.unlock_text);
    show(side->start_btn(), false);
    show(side->voicedl_btn(), false);
    show(side->voicedel_btn(), false);
  } else {
    lock->object()->setActive(false);
    side->setVoiceBtnForStatus(status);
  }
}

// On the first page no list has set the indexes, so they are pointed at the newest episode: with 3
// chapters and 5 episodes in the last, they become 2 and 4. On the other pages the indexes chosen
// in the lists are used as they are.
void StMainSl::onEnter() {
  const StoryMainPartInfo* part = firstPart();
  if (!part || stories().is_busy) return;
  if (retbtn == State::ReturnHome) {
    stories().select_chapter_idx = static_cast<int32_t>(part->sections.size()) - 1;
    stories().select_story_idx = static_cast<int32_t>(part->sections.back().stories.size()) - 1;
  }
  const StoryMainSectionInfo section = elementOr(part->sections, stories().select_chapter_idx);
  const int32_t index = stories().select_story_idx;
  if (index < 0 || index >= std::ssize(section.stories)) return;
  stories().story_id = section.stories[index].story_mainid;
  if (!StoryMainInfoEx::IsLock(section.stories[index])) StoryPlay();
}

void StMainSl::StoryPlay() { stories().StoryMainStartSend(); }

// Switches to the chapter list, called by its button and by Open. It starts at chapter 0 and
// leaves retbtn at ReturnNewStory, so the voice controls now mean the chapter selected in the
// list.
void StMainSl::logBtnClick() {
  using namespace ui::story;
  stories().story_open = true;
  const StoryMainPartInfo* part = firstPart();
  if (!part) return;
  const auto chapters = static_cast<int32_t>(part->sections.size());
  const auto& newest = part->sections.back().stories;
  // The newest chapter is listed once it holds something already read: its last episode is clear,
  // or an earlier one precedes it. With 3 chapters, the newest having one unread episode, 2 are
  // listed; when a second episode appears there, all 3 are.
  const bool all_listed = StoryMainInfoEx::IsClear(newest.back()) || newest.size() >= 2;
  stories().select_chapter_idx = 0;
  m_chapter_list->setItemCount(all_listed ? chapters : chapters - 1, true);
  m_chapter_list->updateItems();
  m_chapter_list->setItemIndex(0, false);
  showPicture(0, 0, false);

  slide(inout_newBase, false);
  StMainSl_NewSideBtn::getInstance()->object()->setActive(false);
  const Ref<StMainSl_LogSideBtn> log_side = StMainSl_LogSideBtn::getInstance();
  log_side->setVoiceBtnForStatus(statusOf(part->sections.front()));
  show(log_side->select_btn(), false);
  StMainSl_Waiting::getInstance()->object()->setActive(false);

  slide(inout_btn_logSide, true);
  slide(inout_chapterList, true);
  slide(inout_logImageBase, true);
  slide(inout_btn_home, false);
  slide(inout_btn_back, true);
  // SetStory leaves the lock panel active only for a locked episode, so in the other cases there
  // is nothing to slide out.
  if (StMainSl_NewLock::getInstance()->object()->activeSelf()) slide(inout_newLock, false);
  setTitle(menu::Title::MainStory_RecollectionPlay);
  retbtn = State::ReturnNewStory;
}

// Switches to the episodes of the chapter in select_chapter_idx, which must be set before the
// call.
void StMainSl::selectBtnClick() {
  using namespace ui::story;
  const StoryMainPartInfo* part = firstPart();
  if (!part) return;
  showPicture(stories().select_chapter_idx, 0, true);
  const StoryMainSectionInfo section = elementOr(part->sections, stories().select_chapter_idx);
  const auto episodes = static_cast<int32_t>(section.stories.size());
  // An unread last episode is left out, so 5 episodes with the last unread give 4 rows. A single
  // episode is listed whether read or not. The count is tested first, which keeps back() from
  // being called on an empty chapter.
  const bool all_listed = episodes <= 1 || StoryMainInfoEx::IsClear(section.stories.back());

  const Ref<StMainSl_NewSideBtn> side = StMainSl_NewSideBtn::getInstance();
  // The side panel of the first page serves here again for its start control. Its log and voice
  // controls have no use among episodes and are hidden; SetStory brings them back as needed.
  show(side->start_btn(), true);
  show(side->log_btn(), false);
  show(side->voicedl_btn(), false);
  show(side->voicedel_btn(), false);
  StMainSl_LogSideBtn::getInstance()->object()->setActive(false);
  m_logmain_obj->setActive(false);
  slide(inout_btn_newSide, true);
  slide(inout_btn_back, true);
  slide(inout_storyList, true);

  stories().select_story_idx = 0;
  m_story_list->updateItems();
  m_story_list->setItemIndex(0, false);
  m_story_list->setItemCount(0);
  m_story_list->setItemCount(all_listed ? episodes : episodes - 1);
  retbtn = State::ReturnChapter;
}

void StMainSl::ChapterPanelClick() { showPicture(stories().select_chapter_idx, 0, false); }

// Stores the id only when the index lies within the chapter; otherwise the previous id stays.
// onEnter works the id out again from the same indexes before it plays.
void StMainSl::StoryPanelClick() {
  showPicture(stories().select_chapter_idx, stories().select_story_idx, true);
  const StoryMainPartInfo* part = firstPart();
  if (!part) return;
  const StoryMainSectionInfo section = elementOr(part->sections, stories().select_chapter_idx);
  const int32_t index = stories().select_story_idx;
  if (index >= 0 && index < std::ssize(section.stories)) {
    stories().story_id = section.stories[index].story_mainid;
  }
}

// Goes one page back: episodes to chapters, chapters to the newest episode, and from there to the
// home scene. Each step hides the page it leaves and sets retbtn for the next press.
void StMainSl::returnBtnClick() {
  using namespace ui::story;
  if (!isInitialized()) return;
  switch (retbtn) {
    case State::ReturnChapter:
      StMainSl_NewSideBtn::getInstance()->object()->setActive(false);
      m_logsub_obj->setActive(false);
      slide(inout_btn_logSide, true);
      slide(inout_chapterList, true);
      slide(inout_btn_back, true);
      // The picture still belongs to the last chosen episode, so it is set back to that of the
      // chapter.
      ChapterPanelClick();
      retbtn = State::ReturnNewStory;
      return;
    case State::ReturnNewStory:
      StMainSl_LogSideBtn::getInstance()->object()->setActive(false);
      m_logmain_obj->setActive(false);
      slide(inout_logImageBase, false);
      slide(inout_btn_back, false);
      SetStory();
      stories().story_open = false;
      retbtn = State::ReturnHome;
      return;
    default: sceneMgr().setNextSceneID(SCENE_HOME);
  }
}

// The first page means the newest chapter, the chapter list the selected one. The 0 covers the
// episode page, where the voice controls are hidden, and a first page without data.
int32_t StMainSl::voiceChapter() const {
  const StoryMainPartInfo* part = firstPart();
  if (retbtn == State::ReturnNewStory) return stories().select_chapter_idx;
  if (retbtn == State::ReturnHome && part) return static_cast<int32_t>(part->sections.size()) - 1;
  return 0;
}

void StMainSl::voiceDlBtnClick() {
  const StoryMainPartInfo* part = firstPart();
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  if (!part || !archives) return;
  const int32_t chapter = voiceChapter();
  const auto row =
      archives->getCsvData(StMainSl_LogImgBase::voiceArchiveOf(elementOr(part->sections, chapter)));
  if (!row) return;
  ServiceLocator<SoundMgr>::Instance()->set_download_soundcpk_list({row->cpk_name});
  // Packs the way back for Open. Chapter 2 from the chapter list gives 2 << 8 | 1 = 513. The
  // chapter is widened to 64 bits before the shift, and the shift binds tighter than the or.
  const int64_t back =
      int64_t{chapter} << kChapterShift | (retbtn == State::ReturnNewStory ? 1 : 0);
  sceneMgr().pushNowAndChange(SCENE_DOWNLOAD, 0, back, 1);
}

void StMainSl::voiceDelBtnClick() {
  const StoryMainPartInfo* part = firstPart();
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  if (!part || !archives) return;
  const auto row = archives->getCsvData(
      StMainSl_LogImgBase::voiceArchiveOf(elementOr(part->sections, voiceChapter())));
  if (!row) return;
  archives->deleteCpkFile(row->cpk_name);
  // The file's status has changed, so the icons, controls and size text that depend on it are
  // refreshed.
  updateItem();
}

// Rows are refreshed on whichever page is shown; the selected row also updates the voice controls
// beside the chapter list. The first page has its own controls and texts, which SetNewStory sets.
void StMainSl::updateItem() {
  m_chapter_list->updateItems();
  if (retbtn == State::ReturnNewStory) ChapterPanelClick();
  if (retbtn == State::ReturnHome) ui::story::StMainSl_NewBase::getInstance()->SetNewStory();
}

namespace ui::story {

// LogListItem is absent here because it is abstract; only its two concrete rows are registered.
REGISTER_COMPONENT(StMainSl_NewBase);
REGISTER_COMPONENT(StMainSl_NewLock);
REGISTER_COMPONENT(StMainSl_NewSideBtn);
REGISTER_COMPONENT(StMainSl_LogSideBtn);
REGISTER_COMPONENT(StMainSl_Waiting);
REGISTER_COMPONENT(LogMainListItem);
REGISTER_COMPONENT(LogSubListItem);

// The two controls are never shown together, and a status other than DOWNLOADED or UN_DOWNLOAD
// hides both.
void showVoiceControls(const Ref<SceneObject>& download, const Ref<SceneObject>& remove,
                       int32_t status) {
  const bool is_present = status == toInt(Status::DOWNLOADED);
  show(download, !is_present && status == toInt(Status::UN_DOWNLOAD));
  show(remove, is_present);
}

void StMainSl_NewBase::SetNewStory() {
  const StoryMainPartInfo* part = firstPart();
  if (!part) return;
  const StoryMainSectionInfo& section = part->sections.back();
  const StoryMainInfo& episode = section.stories.back();
  m_title_lbl->set_text(StMainSl_LogImgBase::chapterTitleOf(section));
  m_subtitle_lbl->set_text(episode.title);
  StMainSl_NewSideBtn::getInstance()->setVoiceBtnForStatus(statusOf(section));
  m_dldatainfo_lbl->set_text(SetDlDataInfo(section.story_main_sectionid).value_or(""));
  m_battle_obj->setActive(StoryMainInfoEx::HasBattle(episode));
}

// The archive lookup takes a chapter, so one is made up that carries just the id. Texts "A" and
// "B" give "A B", and an empty time text gives "A". Without a data text there is no result, and
// SetNewStory then clears the label.
std::optional<std::string> StMainSl_NewBase::SetDlDataInfo(int32_t story_id) {
  const auto [data_text, time_text] = StMainSl_LogImgBase::downloadTexts(
      StMainSl_LogImgBase::voiceArchiveOf(StoryMainSectionInfo{.story_main_sectionid = story_id}));
  if (data_text.empty()) return std::nullopt;
  return time_text.empty() ? data_text : data_text + " " + time_text;
}

void StMainSl_NewBase::SetChapterImg(int32_t id) {
  TextureMgr::loadAsync(StMainSl_LogImgBase::pictureOf(id),
                        bind(this, [this](Ptr<Texture> texture) {
                          // A load without a texture leaves the previous picture in place.
                          if (texture) m_chapter_img->set_texture(texture);
                        }));
}

void StMainSl_Waiting::onCreate() {
  TComponentSingleton::onCreate();
  object()->setActive(false);
}

// Opens at once when the navigator table is already loaded, otherwise from the callback after
// loading. True is returned in either case, also while the load is still running.
bool StMainSl_Waiting::initialize() {
  const Ref<NaviDataContainer> navigators = NaviDataContainer::getInstance();
  if (navigators && navigators->initialized()) {
    OnOpen();
    return true;
  }
  NaviDataContainer::Instance()->initialize(bind(this, [this](bool loaded) {
    if (!loaded) {
      return Dbg::LogError("NaviDataContainer初期化失敗。StMainSl_Waitingを開くことが出来ません。");
    }
    OnOpen();
  }));
  return true;
}

void StMainSl_Waiting::OnOpen() {
  object()->setActive(true);
  object()->getOrAddComponent<UI_InOut>()->ChangeInOut(UI_InOut::ANIMATION::In);
  const int32_t navi_id = gameMgr().user_info()->navi_type;
  m_navi_img->initialize(kNaviSize);
  m_navi_img->setDataFromID(navi_id);
  // Cleared first, so that a navigator without a row shows no comment left from before.
  m_comment_lbl->set_text("");
  if (const auto row = NaviDataContainer::Instance()->getNaviCsvData(navi_id)) {
    m_comment_lbl->set_text(
        StrTable::convTag(row->GetCommentText(NaviCommentCsvData::COMMENT_TYPE::STORY_WAIT)));
  }
}

bool LogMainListItem::updateItem() {
  const StoryMainPartInfo* part = firstPart();
  if (!part || m_index < 0 || m_index >= std::ssize(part->sections)) return false;
  m_title_lbl->set_text(StMainSl_LogImgBase::chapterTitleOf(part->sections[m_index]));
  PanelSelect();
  return true;
}

void LogMainListItem::PanelSelect() {
  const StoryMainPartInfo* part = firstPart();
  if (!part || m_index < 0 || m_index >= std::ssize(part->sections)) return;
  const int32_t status = statusOf(part->sections[m_index]);
  m_voice_icon->object()->setActive(status == toInt(Status::DOWNLOADED));
  const bool selected = isSelectItem();
  // The voice controls beside the list follow the selected row alone; other rows change just their
  // own icon.
  if (selected) StMainSl_LogSideBtn::getInstance()->setVoiceBtnForStatus(status);
  setSpriteSuffix(*m_panel_btn_icon, selected);
}

// A tap needs the scene, while a mere selection is stored even without one. The index is written
// through the reference into the manager before showChosen, because the scene's methods read it
// from there.
void LogListItem::choose(bool tapped) {
  const Ref<StMainSl> scene = StMainSl::getInstance();
  if (!firstPart() || (tapped && !scene)) return;
  if (tapped) decide();
  chosenIndex() = m_index;
  if (scene) showChosen(*scene, tapped);
}

int32_t& LogMainListItem::chosenIndex() { return stories().select_chapter_idx; }

void LogMainListItem::showChosen(StMainSl& scene, bool tapped) {
  scene.ChapterPanelClick();
  if (tapped) scene.selectBtnClick();
}

// Rows depend on select_chapter_idx, so the list must be refreshed after the chapter changes, as
// selectBtnClick does.
bool LogSubListItem::updateItem() {
  const StoryMainPartInfo* part = firstPart();
  if (!part) return false;
  const StoryMainSectionInfo section = elementOr(part->sections, stories().select_chapter_idx);
  if (m_index < 0 || m_index >= std::ssize(section.stories)) return false;
  m_subtitle_lbl->set_text(section.stories[m_index].title);
  SetBattleLavel(section.stories[m_index]);
  PanelSelect();
  return true;
}

void LogSubListItem::SetBattleLavel(const StoryMainInfo& episode) {
  m_battle_icon->setActive(StoryMainInfoEx::HasBattle(episode));
}

void LogSubListItem::PanelSelect() { setSpriteSuffix(*m_panel_btn_icon, isSelectItem()); }

int32_t& LogSubListItem::chosenIndex() { return stories().select_story_idx; }

// A tap does no more than a selection here; playing the episode is left to onEnter.
void LogSubListItem::showChosen(StMainSl& scene, bool) { scene.StoryPanelClick(); }

}  // namespace ui::story
