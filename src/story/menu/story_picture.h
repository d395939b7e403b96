#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/story/story_lists.h"
#include "shared/singleton/singleton.h"

namespace ui::story {

// The picture of a chapter or an episode, with the chapter's title, the episode's or the
// chapter's subtitle, and what its voices would take to download.
class StMainSl_LogImgBase : public TComponentSingleton<StMainSl_LogImgBase> {
 public:
  // Of the part that the story menu shows, or else of the first part.
  void SetLogStory(int32_t sectionIdx, int32_t storyIdx, bool chapFlag);

  // "cv_ep0101.cpk" and the like.
  static std::string voiceArchiveOf(const proto::StoryMainSectionInfo& section);
  static std::string chapterTitleOf(const proto::StoryMainSectionInfo& section);
  static std::string pictureOf(int32_t story_mainid);
  // The size of a missing archive, and how long it takes over 3G and Wi-Fi; both empty when it is
  // present or unknown.
  static std::pair<std::string, std::string> downloadTexts(const std::string& archive);

 private:
  Ref<TextureWidget> m_chapter_img;
  Ref<Label> m_title_lbl;
  Ref<Label> m_subtitle_lbl;
  Ref<Label> m_dldatainfo_lbl;
  Ref<Label> m_dltimeinfo_lbl;
  std::string m_picture;
  COMPONENT(StMainSl_LogImgBase, OZMComponent,
            BIND(m_chapter_img, m_title_lbl, m_subtitle_lbl, m_dldatainfo_lbl, m_dltimeinfo_lbl));
};

}  // namespace ui::story
