/*
 * Declares two picker rows that share one pattern: onCreate and updateItem make sure initialize
 * has run, a private lookup turns m_index into data or nothing, and the remaining methods draw
 * from that lookup. The event row reports clicks and scrolling to the story menu, while the story
 * row stores its choice and opens unlock windows.
 */
#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/story/story_lists.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/reward_icons.h"

// The rows of the story menu's event pages.
namespace ui::story {

// An event, with a mark for each of its stories and its badge.
class StEventSl_EventListItem : public common::DynamicPickerItem {
 public:
  std::string cpkFileName() const;
  // Gives 0 when the row has no event, and cpkFileName then builds its name from that 0.
  int32_t eventId() const;

  void onCreate() override {
    DynamicPickerItem::onCreate();
    initialize();
  }
  // Returns false when the row has no event, and leaves the widgets as they were.
  bool updateItem() override;
  void notifyClick(bool hit) override;
  void notifyScroll() override;

 private:
  void initialize();
  std::optional<proto::StoryEventInfo> event() const;
  void PanelSelect();
  void UpdateSoundInfo(const std::string& cpk_name);
  void onDownloadBtnClick();

  Ref<SceneObject> m_new_icon;
  Ref<SceneObject> m_clear_icon;
  Ref<SceneObject> m_story_slot;
  Ref<SceneObject> m_sound;
  Ref<Label> m_soundLabel;
  Ref<Sprite> m_btn_sprite;
  Ref<Sprite> m_sound_sprite;
  Ref<Label> m_chara_name_label;
  std::vector<Ref<Sprite>> m_sprite_list;
  // Background names by selection: index 0 for a plain row, 1 for the selected one.
  std::vector<std::string> m_panel_list;
  bool is_init = false;
  COMPONENT(StEventSl_EventListItem, DynamicPickerItem,
            BIND(m_new_icon, m_clear_icon, m_story_slot, m_sound, m_soundLabel, m_btn_sprite,
                 m_sound_sprite, m_chara_name_label, m_sprite_list),
            HANDLERS(onDownloadBtnClick));
};

// A story of the chosen event: locked, bought open or not, new or cleared, and its reward.
class StEventSl_EventStoryListItem : public common::ChoosablePickerItem {
 public:
  void onCreate() override {
    DynamicPickerItem::onCreate();
    initialize();
  }
  bool updateItem() override;
  void onDestroyed() override;

 private:
  void initialize();
  // The picker of the event's stories.
  Ref<common::DynamicPicker> sEventList() const { return m_owner; }
  // Looks only in the row's own copy of the event, so a later change of the list in StoryMgr does
  // not reach it.
  std::optional<proto::StorySubEventInfo> entry() const;
  void SetLabelStName(const std::string& name);
  void SetReward(const proto::RewardInfo& reward_info);
  void PanelSelect() override;
  void onEdit();
  void SetLockInfoWindow();
  void choose(bool tapped) override;

  Ref<Sprite> baseBtBase;
  Ref<Label> labelStName;
  Ref<Label> labelText;
  Ref<Sprite> btnBase;
  Ref<SceneObject> btnLockInfoBtn;
  Ref<SceneObject> newIcon;
  Ref<SceneObject> clearIcon;
  // This mark and bonusIconGet exclude each other: the first is for a reward still to be won, the
  // second for one taken after clearing.
  Ref<SceneObject> bonusIconMark;
  Ref<SceneObject> bonusIconGet;
  Ref<SceneObject> bonusIcon;
  Ref<common::RewardIcon> rewardIcon;
  Ref<SceneObject> itemBaseImg;
  Ref<SceneObject> LockInfoWindow;
  std::vector<std::string> panelList;
  bool is_init = false;
  // Filled by initialize from the event chosen at that moment; empty if there was none.
  std::optional<proto::StoryEventInfo> stEventSectionInfo;
  COMPONENT(StEventSl_EventStoryListItem, ChoosablePickerItem,
            BIND(baseBtBase, labelStName, labelText, btnBase, btnLockInfoBtn, newIcon, clearIcon,
                 bonusIconMark, bonusIconGet, bonusIcon, rewardIcon, itemBaseImg),
            HANDLERS(onEdit));
};

}  // namespace ui::story
