/*
 * Puts up the picture, titles and voice download details of one chapter or episode, and builds the
 * archive and picture names that the chapter rows use too. SetLogStory looks the story up by its
 * indices in the menu's part, refreshes the texts on each successful lookup and loads a picture
 * only when its path changes.
 */
#include "story/menu/story_picture.h"

#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/core/text.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"
#include "story/menu/story_menu.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_states.h"

using namespace proto;

namespace ui::story {

REGISTER_COMPONENT(StMainSl_LogImgBase);

namespace {

constexpr int32_t kSizeTexts = 20;
constexpr int32_t kChapterTitles = 21;
constexpr float kSecondsInMinute = 60;

}  // namespace

std::string StMainSl_LogImgBase::voiceArchiveOf(const StoryMainSectionInfo& section) {
  return formatText(SoundMgr::STORY_VOICE_FILE_NAME_FORMAT, section.story_main_sectionid);
}

// The part stands where other calls give the number of the text, so it picks the pattern and the
// chapter is filled in. Each part needs its own entry in this group.
std::string StMainSl_LogImgBase::chapterTitleOf(const StoryMainSectionInfo& section) {
  return StrTable::format(StrTable::STORY, kChapterTitles, StoryMainSectionInfoEx::Part(section),
                          StoryMainSectionInfoEx::Chapter(section));
}

std::string StMainSl_LogImgBase::pictureOf(int32_t story_mainid) {
  return fmt::format("05_Image_Assets/storyimg/storyimg_{}", story_mainid);
}

// Without a manager the size counts as 0, so the early return also protects the later uses of
// archives. The time is added only for UN_DOWNLOAD and rounds up to whole minutes: 90 seconds
// become 2.
std::pair<std::string, std::string> StMainSl_LogImgBase::downloadTexts(const std::string& archive) {
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  const float size = archives ? archives->getDownloadFileSize(archive, true) : 0;
  if (size <= 0) return {};
  std::string time;
  if (archives->getCpkFileStatus(archive) == CPKMgr::DOWNLOAD_STATUS::UN_DOWNLOAD) {
    time = StrTable::format(StrTable::STORY, kSizeTexts, 2,
                            std::ceil(DownloadMgr::Reference3GTime(size) / kSecondsInMinute),
                            std::ceil(DownloadMgr::ReferenceWifiTime(size) / kSecondsInMinute));
  }
  return {StrTable::format(StrTable::STORY, kSizeTexts, 1, size), time};
}

void StMainSl_LogImgBase::SetLogStory(int32_t sectionIdx, int32_t storyIdx, bool chapFlag) {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  if (!stories || !stories->main_storyinfo) return;
  const Ref<StoryMenu> menu = StoryMenu::getInstance();
  const int32_t part_idx = menu ? menu->part_index() : 0;
  const StoryMainPartInfo part = elementOr(stories->main_storyinfo->parts, part_idx);
  // A chapter index out of range leaves the texts and picture as they were.
  if (sectionIdx < 0 || sectionIdx >= std::ssize(part.sections)) return;
  const StoryMainSectionInfo& section = part.sections[sectionIdx];
  const StoryMainInfo episode = elementOr(section.stories, storyIdx);

  m_title_lbl->set_text(chapterTitleOf(section));
  const auto [data_text, time_text] = downloadTexts(voiceArchiveOf(section));
  m_dldatainfo_lbl->set_text(data_text);
  m_dltimeinfo_lbl->set_text(time_text);
  m_subtitle_lbl->set_text(chapFlag ? episode.title : section.section_title);

  // A picture that arrives after a later choice is not put up.
  const std::string picture = pictureOf(episode.story_mainid);
  if (picture == m_picture) return;
  // Recorded at the request, not on arrival, so repeated calls during loading do not start a
  // second load. A null texture leaves the earlier picture up.
  m_picture = picture;
  TextureMgr::loadAsync(m_picture, bind(this, [this, wanted = m_picture](Ptr<Texture> texture) {
                          if (texture && wanted == m_picture) m_chapter_img->set_texture(texture);
                        }));
}

}  // namespace ui::story
