#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/story/story_lists.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::common {
class NaviImage;
}

// The main story of the first part on one screen: its newest episode to start, and the chapters
// and episodes reached so far to play again, with each chapter's voices to download or delete.
class StMainSl : public TSceneBaseBehaviourSingleton<StMainSl> {
 public:
  // What the page data asks for: its low byte the page, the next byte a chapter.
  NAMED_ENUM(PageID, int32_t, MainStory, RecollectionStory);
  // The page shown, named after where the back control returns to.
  NAMED_ENUM(State, int32_t, ReturnHome, ReturnNewStory, ReturnChapter);

  State retbtn = State::ReturnHome;

  void Open(PageID page_id, int32_t select_index);
  void SetStory();
  void StoryPlay();
  void ChapterPanelClick();
  void StoryPanelClick();
  void updateItem();
  void selectBtnClick();
  Ref<ui::common::DynamicPicker> chapterList() const { return m_chapter_list; }
  Ref<ui::common::DynamicPicker> storyList() const { return m_story_list; }

  void notifyBack() override { returnBtnClick(); }
  void onDestroyed() override;

 protected:
  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

 private:
  void onEnter();
  void logBtnClick();
  void voiceDlBtnClick();
  void voiceDelBtnClick();
  void returnBtnClick();
  void SetInOutAnim();
  // The chapter whose voices the controls mean on the page shown.
  int32_t voiceChapter() const;

  Ref<SceneObject> m_logmain_obj;
  Ref<SceneObject> m_logsub_obj;
  Ref<SceneObject> m_back_btn_obj;
  Ref<SceneObject> m_home_btn_obj;
  Ref<ui::common::DynamicPicker> m_chapter_list;
  Ref<ui::common::DynamicPicker> m_story_list;
  Ref<UI_InOut> inout_newBase;
  Ref<UI_InOut> inout_newLock;
  Ref<UI_InOut> inout_chapterList;
  Ref<UI_InOut> inout_storyList;
  Ref<UI_InOut> inout_logImageBase;
  Ref<UI_InOut> inout_btn_newSide;
  Ref<UI_InOut> inout_btn_logSide;
  Ref<UI_InOut> inout_btn_back;
  Ref<UI_InOut> inout_btn_home;
  bool m_reading = false;
  COMPONENT(StMainSl, SceneBaseBehaviour,
            BIND(m_logmain_obj, m_logsub_obj, m_back_btn_obj, m_home_btn_obj, m_chapter_list,
                 m_story_list),
            HANDLERS(onEnter, logBtnClick, selectBtnClick, voiceDlBtnClick, voiceDelBtnClick,
                     returnBtnClick));
};

namespace ui::story {

// The newest episode: its chapter, title, voices and picture.
class StMainSl_NewBase : public TComponentSingleton<StMainSl_NewBase> {
 public:
  void SetNewStory();
  void SetChapterImg(int32_t id);
  static std::optional<std::string> SetDlDataInfo(int32_t story_id);

 private:
  Ref<TextureWidget> m_chapter_img;
  Ref<Label> m_title_lbl;
  Ref<Label> m_subtitle_lbl;
  Ref<Label> m_dldatainfo_lbl;
  Ref<SceneObject> m_battle_obj;
  COMPONENT(StMainSl_NewBase, OZMComponent,
            BIND(m_chapter_img, m_title_lbl, m_subtitle_lbl, m_dldatainfo_lbl, m_battle_obj));
};

// Over a locked newest episode: what opens it.
class StMainSl_NewLock : public TComponentSingleton<StMainSl_NewLock> {
 public:
  void unlockText(const std::string& text) { m_lvnum_lbl->set_text(text); }

 private:
  Ref<Label> m_lvnum_lbl;
  COMPONENT(StMainSl_NewLock, OZMComponent, BIND(m_lvnum_lbl));
};

// Shows the delete control for voices that are present, the download control for missing ones.
void showVoiceControls(const Ref<SceneObject>& download, const Ref<SceneObject>& remove,
                       int32_t status);

class StMainSl_NewSideBtn : public TComponentSingleton<StMainSl_NewSideBtn> {
 public:
  bool initialize() { return true; }
  void setVoiceBtnForStatus(int32_t status) {
    showVoiceControls(m_voicedl_btn, m_voicedel_btn, status);
  }
  Ref<SceneObject> start_btn() const { return m_start_btn; }
  Ref<SceneObject> log_btn() const { return m_log_btn; }
  Ref<SceneObject> voicedl_btn() const { return m_voicedl_btn; }
  Ref<SceneObject> voicedel_btn() const { return m_voicedel_btn; }

 private:
  Ref<SceneObject> m_start_btn;
  Ref<SceneObject> m_log_btn;
  Ref<SceneObject> m_voicedl_btn;
  Ref<SceneObject> m_voicedel_btn;
  COMPONENT(StMainSl_NewSideBtn, OZMComponent,
            BIND(m_start_btn, m_log_btn, m_voicedl_btn, m_voicedel_btn));
};

class StMainSl_LogSideBtn : public TComponentSingleton<StMainSl_LogSideBtn> {
 public:
  bool initialize() { return true; }
  void setVoiceBtnForStatus(int32_t status) {
    showVoiceControls(m_voicedl_btn, m_voicedel_btn, status);
  }
  Ref<SceneObject> select_btn() const { return m_select_btn; }
  Ref<SceneObject> voicedl_btn() const { return m_voicedl_btn; }
  Ref<SceneObject> voicedel_btn() const { return m_voicedel_btn; }

 private:
  Ref<SceneObject> m_select_btn;
  Ref<SceneObject> m_voicedl_btn;
  Ref<SceneObject> m_voicedel_btn;
  COMPONENT(StMainSl_LogSideBtn, OZMComponent, BIND(m_select_btn, m_voicedl_btn, m_voicedel_btn));
};

// Stands in for the new story when every episode has been read: the navigator, waiting for more.
class StMainSl_Waiting : public TComponentSingleton<StMainSl_Waiting> {
 public:
  bool initialize();
  void OnOpen();
  void onCreate() override;

 private:
  Ref<common::NaviImage> m_navi_img;
  Ref<Label> m_comment_lbl;
  COMPONENT(StMainSl_Waiting, OZMComponent, BIND(m_navi_img, m_comment_lbl));
};

// An item of a recollection list. Choosing it keeps its index and shows it on the scene; a tap
// also decides it.
class LogListItem : public common::ChoosablePickerItem {
 protected:
  void choose(bool tapped) override;
  // Where the story manager keeps the chosen index, and what the scene does with it.
  virtual int32_t& chosenIndex() = 0;
  virtual void showChosen(StMainSl& scene, bool tapped) = 0;

 private:
  COMPONENT(LogListItem, ChoosablePickerItem);
};

// A chapter of the recollection.
class LogMainListItem : public LogListItem {
 public:
  bool updateItem() override;

 private:
  void PanelSelect() override;
  int32_t& chosenIndex() override;
  // A tapped chapter is also read.
  void showChosen(StMainSl& scene, bool tapped) override;

  Ref<Label> m_title_lbl;
  Ref<Sprite> m_panel_btn_icon;
  Ref<Sprite> m_voice_icon;
  COMPONENT(LogMainListItem, LogListItem, BIND(m_title_lbl, m_panel_btn_icon, m_voice_icon));
};

// An episode of the chosen chapter of the recollection.
class LogSubListItem : public LogListItem {
 public:
  bool updateItem() override;

 private:
  void PanelSelect() override;
  int32_t& chosenIndex() override;
  void showChosen(StMainSl& scene, bool tapped) override;
  void SetBattleLavel(const proto::StoryMainInfo& episode);

  Ref<Label> m_subtitle_lbl;
  Ref<SceneObject> m_battle_icon;
  Ref<Sprite> m_panel_btn_icon;
  COMPONENT(LogSubListItem, LogListItem, BIND(m_subtitle_lbl, m_battle_icon, m_panel_btn_icon));
};

}  // namespace ui::story
