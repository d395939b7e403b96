/*
 * Fills the chapter, episode and character rows from the lists held by StoryMgr, and writes the
 * player's choice back to it as indices. Rows look their data up by index at each use, so the same
 * row can come to stand for another story when the part or chapter changes. The chapter index
 * stored here decides which episodes the episode rows find. A chapter row also fetches or deletes
 * its voice archive, and polls the download from its frame handler until it can show the new
 * state.
 */
#include "story/menu/story_menu_items.h"

#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "platform/browser/fs.h"
#include "shared/log/dbg.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"
#include "story/menu/story_menu.h"
#include "story/menu/story_picture.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_states.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

using namespace proto;
using Status = CPKMgr::DOWNLOAD_STATUS;

namespace ui::story {

REGISTER_COMPONENT(MainStoryListItem);
REGISTER_COMPONENT(MainStorySubListItem);
REGISTER_COMPONENT(CharStoryListItem);

namespace {

constexpr int32_t kSizeTexts = 20;
constexpr int32_t kLockTexts = 10;
constexpr int32_t kDownloadTexts = 80;
// Looks are the two digits that end a sprite's name: 0 plain, 1 selected, 2 locked.
constexpr int32_t kLockedLook = 2;

// A missing manager or an empty name counts as UNKNOWN_FILE, for which PanelSelect hides the voice
// controls and OnDLBtn does nothing.
Status statusOf(const std::string& archive) {
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  return archives && !archive.empty() ? archives->getCpkFileStatus(archive) : Status::UNKNOWN_FILE;
}

// Copies the part at the menu's part index, or gives nothing if the list, the menu or that index
// is not there. Chapter and episode rows both start here, so they agree on the part.
std::optional<StoryMainPartInfo> shownPart() {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  const Ref<StoryMenu> menu = StoryMenu::getInstance();
  if (!stories || !stories->main_storyinfo || !menu) return std::nullopt;
  const auto& parts = stories->main_storyinfo->parts;
  if (menu->part_index() < 0 || menu->part_index() >= std::ssize(parts)) return std::nullopt;
  return parts[menu->part_index()];
}

void decide() { Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f); }

}  // namespace

// Replaces the last two characters with the look: a name ending in "_00" ends in "_01" for look 1.
// Repeated calls work because the length stays the same, so a look must fit in two digits. A name
// of fewer than two characters becomes the digits alone.
void setSpriteSuffix(Sprite& sprite, int32_t look) {
  std::string name = sprite.spriteName();
  name.resize(name.size() >= 2 ? name.size() - 2 : 0);
  sprite.set_spriteName(fmt::format("{}{:02d}", name, look));
}

// Chapters.

void MainStoryListItem::onCreate() {
  DynamicPickerItem::onCreate();
  downloadBar->initialize();
  downloadObject->object()->setActive(false);
}

std::optional<StoryMainSectionInfo> MainStoryListItem::section() const {
  const auto part = shownPart();
  if (!part || m_index < 0 || m_index >= std::ssize(part->sections)) return std::nullopt;
  return part->sections[m_index];
}

std::string MainStoryListItem::cpk_name() const {
  const auto shown = section();
  return shown ? StMainSl_LogImgBase::voiceArchiveOf(*shown) : "";
}

// Returns false and leaves the widgets alone when the index has no chapter. PanelSelect comes last
// and decides whether the size text set here is visible.
bool MainStoryListItem::updateItem() {
  const auto shown = section();
  if (!shown) return false;
  TitleLabel->set_text(
      StrTable::format(StrTable::STORY, kSizeTexts, 3, StoryMainSectionInfoEx::Chapter(*shown)));
  TitleNameLabel->set_text(shown->section_title);
  voiceDLLabel->set_text(SetDlDataInfo(cpk_name()));
  // The first episode's picture stands for the chapter; without episodes the earlier thumbnail
  // stays.
  if (!shown->stories.empty()) SetThumbnail(shown->stories.front());
  SetNewIcon(*shown);
  PanelSelect();
  return true;
}

std::string MainStoryListItem::SetDlDataInfo(const std::string& download_name) {
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  if (!archives || statusOf(download_name) == Status::DOWNLOADED) return "";
  return StrTable::format(StrTable::STORY, kSizeTexts, 4,
                          archives->getDownloadFileSize(download_name, true));
}

// The callback keeps its own copy of the path, as the row may get another chapter while the
// picture loads. If picture 101 is requested and then 102, a late 101 differs from m_thumbnail and
// is dropped.
void MainStoryListItem::SetThumbnail(const StoryMainInfo& mainInfo) {
  m_thumbnail = StMainSl_LogImgBase::pictureOf(mainInfo.story_mainid);
  TextureMgr::loadAsync(m_thumbnail, bind(this, [this, wanted = m_thumbnail](Ptr<Texture> texture) {
                          if (texture && wanted == m_thumbnail)
                            storyThumbnail->set_texture(texture);
                        }));
}

void MainStoryListItem::SetNewIcon(const StoryMainSectionInfo& section_info) {
  New_icon->setActive(std::ranges::any_of(section_info.stories, &StoryMainInfoEx::IsNew));
}

// Reads the archive status afresh on each call, so the voice control follows a download or a
// deletion once updateItem has run.
void MainStoryListItem::PanelSelect() {
  if (!section()) return;
  const Status status = statusOf(cpk_name());
  voiceDLObject->setActive(status != Status::UNKNOWN_FILE);
  voiceDLLabel->object()->setActive(status != Status::UNKNOWN_FILE);
  // The control shows what a tap does: delete voices that are there, fetch those that are not.
  voiceDLBtn->set_spriteName(status == Status::DOWNLOADED ? "SideBtn_VoiceDel2_00"
                                                          : "SideBtn_VoiceDl2_00");
  setSpriteSuffix(*baseSprite, isSelectItem() ? 1 : 0);
}

// Selection by the picker only stores the index; opening the chapter takes a tap. The look is
// redrawn on losing the selection too.
void MainStoryListItem::notifySelect(bool selected) {
  if (selected) {
    if (const Ref<StoryMgr> stories = StoryMgr::getInstance())
      stories->select_chapter_idx = m_index;
    if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) menu->ChapterPanelClick();
  }
  PanelSelect();
}

void MainStoryListItem::notifyClick(bool hit) {
  DynamicPickerItem::notifyClick(hit);
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  const Ref<StoryMenu> menu = StoryMenu::getInstance();
  if (hit && stories && menu && section()) {
    decide();
    // Stored before selectBtnClick, because the episode rows find their chapter through this
    // index.
    stories->select_chapter_idx = m_index;
    menu->ChapterPanelClick();
    menu->selectBtnClick();
  }
  PanelSelect();
}

// The selected look follows the picker, also past items that it jumped over.
void MainStoryListItem::notifyScroll() {
  DynamicPickerItem::notifyScroll();
  PanelSelect();
}

void MainStoryListItem::OnDLBtn() {
  const std::string name = cpk_name();
  switch (statusOf(name)) {
    case Status::UN_DOWNLOAD: return startSoundDownload(name);
    case Status::DOWNLOADED:
      CPKMgr::Instance()->deleteCpkFile(name);
      if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) {
        menu->showMessageBelt(StoryMenu::MSG_TYPE::DEL_VOICE);
      }
      updateItem();
      return;
    default: return;
  }
}

// Works in two steps: the wall and an emptied bar come up first, and the request goes out when
// ChangeInOut calls back. Further calls return at once while the animation plays or is_downloading
// is set.
void MainStoryListItem::startSoundDownload(std::string dl_name) {
  if (downloadObject->IsPlaying() || is_downloading) return;
  ScreenEffectMgr::Instance()->connectWall();
  Dbg::Log("downloadObject ChangeInOut In");
  downloadObject->object()->setActive(true);
  downloadBar->setValue(0);
  downloadPerLbl->set_text("");
  downloadObject->ChangeInOut(UI_InOut::ANIMATION::In, bind(this, [this, dl_name] {
                                // Raised only now, because updateDownloadBar runs every frame and
                                // could otherwise find the manager idle and announce the end
                                // before anything was requested.
                                is_downloading = true;
                                const auto sound = ServiceLocator<SoundMgr>::Instance();
                                sound->set_download_soundcpk_list({dl_name});
                                sound->startSoundCpkDownload();
                              }));
}

// Goes through three stages: progress while the manager is busy, the text from FS until it reports
// completion, then the clean-up, which runs once per download because it clears is_downloading.
void MainStoryListItem::updateDownloadBar() {
  if (!is_downloading) return;
  const Ref<DownloadMgr> downloads = DownloadMgr::getInstance();
  if (downloads && downloads->is_busy()) {
    // With a bar maximum of 100, a progress of 0.426 gives 42.6: the bar gets 42.6 and the text
    // 42, as the cast drops the fraction. Above 100, both keep their last state.
    const double value = downloads->getProgress() * downloadBar->max();
    if (value <= 100) {
      downloadBar->setValue(value);
      downloadPerLbl->set_text(
          StrTable::format(StrTable::STORY, kDownloadTexts, 0, std::to_string(int(value))));
    }
    return;
  }
  // An idle manager is not enough; the wall stays up until FS has completed as well.
  if (!FS::IsAllComplete()) {
    return downloadPerLbl->set_text(
        FS::GetProcessText(StaticStrTable::format(StaticStrTable::DOWNLOAD, 3, 0)));
  }
  ScreenEffectMgr::Instance()->clearConnectWall();
  if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) {
    menu->showMessageBelt(StoryMenu::MSG_TYPE::DL_FINISH);
  }
  if (downloadObject->mp_animation_stat() == UI_InOut::ANIMATION::In) {
    Dbg::Log("downloadObject ChangeInOut Out");
    downloadObject->ChangeInOut(UI_InOut::ANIMATION::Out);
  }
  is_downloading = false;
  downloadObject->object()->setActive(false);
  updateItem();
}

// Episodes.

std::optional<StoryMainInfo> MainStorySubListItem::episode() const {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  const auto part = shownPart();
  if (!stories || !part) return std::nullopt;
  // Rests on two indices from outside the row: the menu's part and the chapter stored by the
  // chapter rows. After either changes, updateItem has to run for the row to show its new episode.
  const StoryMainSectionInfo section = elementOr(part->sections, stories->select_chapter_idx);
  if (m_index < 0 || m_index >= std::ssize(section.stories)) return std::nullopt;
  return section.stories[m_index];
}

bool MainStorySubListItem::updateItem() {
  const auto shown = episode();
  if (!shown) return false;
  m_subtitle_lbl->set_text(shown->title);
  SetBattleLavel(*shown);
  SetLockLavel(*shown);
  SetNewIcon(*shown);
  PanelSelect();
  return true;
}

void MainStorySubListItem::SetBattleLavel(const StoryMainInfo& main_info) {
  m_battle_icon->setActive(StoryMainInfoEx::HasBattle(main_info));
}

void MainStorySubListItem::SetLockLavel(const StoryMainInfo& main_info) {
  LockBtn->setActive(StoryMainInfoEx::IsLock(main_info));
}

void MainStorySubListItem::SetNewIcon(const StoryMainInfo& main_info) {
  New_icon->setActive(StoryMainInfoEx::IsNew(main_info));
}

// The selected row also feeds the shared picture. Scrolling repeats this call, but SetLogStory
// does not load again a picture it has already asked for.
void MainStorySubListItem::PanelSelect() {
  const auto shown = episode();
  if (!shown) return;
  const bool selected = isSelectItem();
  if (selected) {
    if (const Ref<StMainSl_LogImgBase> picture = StMainSl_LogImgBase::getInstance()) {
      picture->SetLogStory(StoryMgr::Instance()->select_chapter_idx, m_index, false);
    }
  }
  // Locked wins over selected; otherwise the bool serves as look 0 or 1.
  setSpriteSuffix(*m_panel_btn_icon, StoryMainInfoEx::IsLock(*shown) ? kLockedLook : selected);
}

void MainStorySubListItem::notifySelect(bool selected) {
  if (selected && episode()) {
    StoryMgr::Instance()->select_story_idx = m_index;
    if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) menu->StoryPanelClick();
  }
  PanelSelect();
}

// Does what a selection by the picker does, with the sound added. Unlike a tapped chapter, it does
// not call selectBtnClick.
void MainStorySubListItem::notifyClick(bool hit) {
  DynamicPickerItem::notifyClick(hit);
  if (hit && episode()) {
    decide();
    StoryMgr::Instance()->select_story_idx = m_index;
    if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) menu->StoryPanelClick();
  }
  PanelSelect();
}

void MainStorySubListItem::notifyScroll() {
  DynamicPickerItem::notifyScroll();
  PanelSelect();
}

void MainStorySubListItem::OnLockBtn() {
  if (LockInfoWindow) return;
  UIMgr::create2DAsync("Cmn_Window06", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, &MainStorySubListItem::onLockWindowComplete), this);
}

// Keeps the object first, so that onDestroyed can remove it. The episode is looked up on arrival
// rather than at the tap, and the window is destroyed if there is none by then. Texts and button
// are set before Open.
void MainStorySubListItem::onLockWindowComplete(Ref<SceneObject> obj) {
  LockInfoWindow = obj;
  if (!obj) return;
  const Ref<cmn::CmnWindow06> window = obj->getComponent<cmn::CmnWindow06>();
  if (!window) return destroy(obj);
  const auto shown = episode();
  if (!shown) return destroy(obj);
  window->SetTitleText(StrTable::getString(StrTable::STORY, kLockTexts, 20));
  window->SetBodyText(StrTable::convTag(shown->unlock_text));
  window->SetCenterButtonText(StrTable::getString(StrTable::COMMON, 0, 12));
  window->onCenterButtonFunc += bind(this, [this] {
    Dbg::Log("centerButton");
    if (LockInfoWindow) destroy(LockInfoWindow);
  });
  window->Open();
}

// Takes the lock window down with the row, since the window's button calls back into it.
void MainStorySubListItem::onDestroyed() {
  if (LockInfoWindow) destroy(LockInfoWindow);
  DynamicPickerItem::onDestroyed();
}

// Characters.

bool CharStoryListItem::updateItem() {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  if (!stories || !stories->chara_storyinfo) return false;
  const auto& characters = stories->chara_storyinfo->characters;
  if (m_index < 0 || m_index >= std::ssize(characters)) return false;
  const StorySubCharaInfo& character = characters[m_index];
  pictImg->setImage(character.pictid);
  charName->set_text(character.name);
  // Written even when it is zero and the badge is hidden, so the label keeps no number from
  // another character.
  const int32_t count = StorySubCharaInfoEx::ArrivalCount(character);
  arrival->set_text(std::to_string(count));
  badge->setActive(count > 0);
  return true;
}

void CharStoryListItem::notifyClick(bool hit) {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  if (!hit || !stories || !stories->chara_storyinfo) return;
  if (m_index >= std::ssize(stories->chara_storyinfo->characters)) return;
  decide();
  // Stored before the menu is called, since that call carries no index and StoryMgr is what passes
  // the choice on.
  stories->substory_main_idx = m_index;
  if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) menu->selectCharStory(std::nullopt);
}

}  // namespace ui::story
