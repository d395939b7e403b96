#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/story/story_lists.h"
#include "ui/gauges/bar_base.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/sliding/ui_in_out.h"

// The rows of the story menu's main story and character pages.
namespace ui::story {

// Ends a sprite's name in two digits, as its looks are named.
void setSpriteSuffix(Sprite& sprite, int32_t look);

// A chapter of the part that the story menu shows, with the download of its voices in place.
class MainStoryListItem : public common::DynamicPickerItem {
 public:
  // Empty past the part's chapters.
  std::string cpk_name() const;

  bool updateItem() override;
  void notifySelect(bool selected) override;
  void notifyClick(bool hit) override;
  void notifyScroll() override;
  void onCreate() override;
  void onFrame() override { updateDownloadBar(); }

 private:
  std::optional<proto::StoryMainSectionInfo> section() const;
  void PanelSelect();
  static std::string SetDlDataInfo(const std::string& download_name);
  void SetThumbnail(const proto::StoryMainInfo& mainInfo);
  void SetNewIcon(const proto::StoryMainSectionInfo& section_info);
  void OnDLBtn();
  void startSoundDownload(std::string dl_name);
  void updateDownloadBar();

  Ref<Sprite> baseSprite;
  Ref<TextureWidget> storyThumbnail;
  Ref<SceneObject> voiceDLObject;
  Ref<Sprite> voiceDLBtn;
  Ref<Label> TitleLabel;
  Ref<Label> TitleNameLabel;
  Ref<Label> voiceDLLabel;
  Ref<SceneObject> New_icon;
  Ref<UI_InOut> downloadObject;
  Ref<common::BarBase> downloadBar;
  Ref<Label> downloadPerLbl;
  bool is_downloading = false;
  std::string m_thumbnail;
  COMPONENT(MainStoryListItem, DynamicPickerItem,
            BIND(baseSprite, storyThumbnail, voiceDLObject, voiceDLBtn, TitleLabel, TitleNameLabel,
                 voiceDLLabel, New_icon, downloadObject, downloadBar, downloadPerLbl),
            HANDLERS(OnDLBtn));
};

// An episode of the chapter that the story menu shows.
class MainStorySubListItem : public common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void notifySelect(bool selected) override;
  void notifyClick(bool hit) override;
  void notifyScroll() override;
  void onDestroyed() override;

 private:
  std::optional<proto::StoryMainInfo> episode() const;
  void PanelSelect();
  void SetBattleLavel(const proto::StoryMainInfo& main_info);
  void SetLockLavel(const proto::StoryMainInfo& main_info);
  void SetNewIcon(const proto::StoryMainInfo& main_info);
  void OnLockBtn();
  void onLockWindowComplete(Ref<SceneObject> obj);

  Ref<Label> m_subtitle_lbl;
  Ref<SceneObject> m_battle_icon;
  Ref<Sprite> m_panel_btn_icon;
  Ref<SceneObject> LockBtn;
  Ref<SceneObject> New_icon;
  Ref<SceneObject> LockInfoWindow;
  COMPONENT(MainStorySubListItem, DynamicPickerItem,
            BIND(m_subtitle_lbl, m_battle_icon, m_panel_btn_icon, LockBtn, New_icon),
            HANDLERS(OnLockBtn));
};

// A character of the sub story list, with how many of their stories are new.
class CharStoryListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  void notifyClick(bool hit) override;

 private:
  Ref<Label> charName;
  Ref<SceneObject> badge;
  Ref<Label> arrival;
  Ref<common::PictImage> pictImg;
  COMPONENT(CharStoryListItem, DynamicListItem, BIND(charName, badge, arrival, pictImg));
};

}  // namespace ui::story
