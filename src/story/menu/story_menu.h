#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/story/story_lists.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/sliding/in_out_control.h"
#include "ui/toggles/toggle.h"

namespace ui::cmn {
class CmnBeltWindow;
}  // namespace ui::cmn
class StoryReleaseWindow;
namespace proto {
struct ItemShowReceiveData;
}

// The scene from which every story is chosen: the main story by part, chapter and episode, the
// character stories by character, section and story, and the event stories by event. Its page
// data names the page to open, and the chapter, section or event on it.
class StoryMenu : public TSceneBaseBehaviourSingleton<StoryMenu> {
 public:
  NAMED_ENUM(PageID, int32_t, MainChapter, MainEpisode, SubChar, SubCharType, SubEpisode,
             EventStory, EventEpisode);
  // The texts of the notice belt.
  NAMED_ENUM(MSG_TYPE, int32_t, DL_FINISH, DEL_VOICE);
  // Passed over on the first page while the alchemist commander is locked.
  static constexpr int32_t ALCHEMIST_TAB_INDEX = 2;

  StoryMenu();
  ~StoryMenu() override;

  int32_t part_index() const { return partIndex; }
  PageID page() const { return inoutControl.CurKey(); }

  void Open(PageID page_id, int32_t select_index);

  // Called by the list items.
  void selectBtnClick();
  void ChapterPanelClick() {}
  void StoryPanelClick();
  void selectCharStory(std::optional<int32_t> index);
  void SubStoryChrPanelClick();
  void EventStoryPanelClick();
  void SetCharaImage(int32_t pictid);
  void openStoryReleaseWindow(const proto::StorySubEventInfo& story);
  void showMessageBelt(MSG_TYPE type);
  // After an unlock: the event list again, with the same event and story chosen when they exist.
  void UpdateAllList(int32_t story_eventid, int32_t story_subid);
  void selectEventStory(std::optional<int32_t> index);

  void notifyBack() override { OnBackBtn(); }
  void onDestroyed() override;

 protected:
  Routine PreStart() override;
  Routine PostStart() override;

 private:
  void StartStoryScene(const Ptr<proto::ItemShowReceiveData>& items);
  void SetInOutAnim();
  void SetBackBtnTexture(PageID page);
  void setMessageBelt();
  // Once the belt's atlases and fonts are in place.
  void prepareMessageBelt();

  // The buttons.
  void OnBackBtn();
  void OnMainClick();
  void OnCharClick() { OnCharClickWithSection(std::nullopt); }
  void OnEventClick() { OnEventClickWithSection(std::nullopt); }
  void onEnter();
  void TabChange(Ref<ui::common::ToggleBase> toggle, int32_t index);

  void SetMainChapter();
  void SetStory();
  void showTabs();
  void OnMainEpisodoClick(int32_t id);
  void showChapterEpisodes();
  void OnCharClickWithSection(std::optional<int32_t> section_id);
  void SubStoryChrPanelFromSelectionID(int32_t id);
  void OnEventClickWithSection(std::optional<int32_t> event_id);
  void showEvent(const proto::StoryEventInfo& event);

  void onMainStoryEnter();
  void onCharStoryEnter();
  void onEventStoryEnter();
  void OpenLockWindow(Ref<SceneObject> obj);
  static void openLockDialog(const std::string& unlock_text);

  Ref<UI_InOut> backBtnObj;
  Ref<Sprite> backBtnIcon;
  Ref<Label> backBtnLabel;
  Ref<UI_InOut> sideBtnObj;
  Ref<UI_InOut> storyListObj;
  Ref<UI_InOut> storySubListObj;
  std::vector<Ref<SceneObject>> partTab;
  std::vector<Ref<Label>> partTabLabel;
  Ref<UI_InOut> storyStartBtn;
  Ref<UI_InOut> StoryImg;
  Ref<SceneObject> eventStoryBtn;
  Ref<ui::common::DynamicPicker> mainChapterListPicker;
  Ref<ui::common::DynamicPicker> mainEpisodeListPicker;
  Ref<ui::common::ToggleGroup> partTabGroup;
  Ref<Label> warningLabel;
  Ref<UI_InOut> charaSelectObj;
  Ref<UI_InOut> cardSelectObj;
  Ref<UI_InOut> charaStorySelectObj;
  Ref<UI_InOut> charaImageObj;
  Ref<ui::common::DynamicList> charaSelectList;
  Ref<ui::common::DynamicPicker> cardSelectList;
  Ref<ui::common::DynamicPicker> charaStorySelectList;
  Ref<Label> cardName;
  Ref<UI_InOut> eventSelectObj;
  Ref<UI_InOut> eventStorySelectObj;
  Ref<ui::common::DynamicPicker> eventSelectList;
  Ref<ui::common::DynamicPicker> eventStorySelectList;
  Ref<Label> eventName;
  Ref<ui::common::PictImage> cardIcon;

  Detail::InOutControl<PageID> inoutControl;
  int32_t partIndex = 0;
  Ref<StoryReleaseWindow> storyReleaseWindow;
  bool m_is_release_window_loading = false;
  Ref<ui::cmn::CmnBeltWindow> msgBeltWindow;
  Ref<SceneObject> LockInfoWindow;
  int32_t m_current_pict_id = 0;

  COMPONENT(StoryMenu, SceneBaseBehaviour,
            BIND(backBtnObj, backBtnIcon, backBtnLabel, sideBtnObj, storyListObj, storySubListObj,
                 partTab, partTabLabel, storyStartBtn, StoryImg, eventStoryBtn,
                 mainChapterListPicker, mainEpisodeListPicker, partTabGroup, warningLabel,
                 charaSelectObj, cardSelectObj, charaStorySelectObj, charaImageObj, charaSelectList,
                 cardSelectList, charaStorySelectList, cardName, eventSelectObj,
                 eventStorySelectObj, eventSelectList, eventStorySelectList, eventName, cardIcon),
            HANDLERS(OnBackBtn, OnMainClick, OnCharClick, OnEventClick, onEnter));
};
