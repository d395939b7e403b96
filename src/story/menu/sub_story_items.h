#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/story/story_lists.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/reward_icons.h"

// The rows of a character's sections and of a section's stories, on the story menu and on the
// sub story select screen.
namespace ui::story {

// A section of the chosen character: its title, a mark for each story and its badge.
class StSubSl_ChrListItem : public common::DynamicPickerItem {
 public:
  // The screen that shows the list.
  class ISubStoryInstance {
   public:
    virtual ~ISubStoryInstance() = default;
    virtual Ref<common::DynamicPicker> GetPicker() const = 0;
    virtual void SubStoryChrPanelClick() = 0;
    virtual void SubStoryChrPanelSelect() = 0;
    // Whether the screen offers the sections' voices.
    virtual bool hasSound() const = 0;
  };
  static constexpr int32_t kStorySlots = 10;

  StSubSl_ChrListItem();
  ~StSubSl_ChrListItem() override;

  // Empty when the screen has no voices.
  std::string cpkFileName() const;
  int32_t sectionId() const;

  void onCreate() override;
  bool updateItem() override;
  void notifyClick(bool hit) override;
  void notifyScroll() override;

 private:
  std::optional<proto::StorySubSectionInfo> section() const;
  void PanelSelect();
  void UpdateSoundInfo(const std::string& cpk_name);
  void onDownloadBtnClick();

  Ref<SceneObject> m_new_icon;
  Ref<SceneObject> m_clear_icon;
  Ref<SceneObject> m_story_slot;
  Ref<SceneObject> m_sound;
  Ref<Label> m_soundLabel;
  Ref<SceneObject> decoration;
  Ref<Sprite> m_btn_sprite;
  Ref<Sprite> m_sound_sprite;
  Ref<Label> m_chara_name_label;
  std::vector<Ref<Sprite>> m_sprite_list;
  std::array<std::string_view, 2> m_panel_list{"ListBase11_00", "ListBase11_01"};
  Ref<common::DynamicPicker> m_chara_story_list;
  std::unique_ptr<ISubStoryInstance> m_instance;
  COMPONENT(StSubSl_ChrListItem, DynamicPickerItem,
            BIND(m_new_icon, m_clear_icon, m_story_slot, m_sound, m_soundLabel, decoration,
                 m_btn_sprite, m_sound_sprite, m_chara_name_label),
            HANDLERS(onDownloadBtnClick));
};

// A story of the chosen section, with its marks and the reward for its first clear.
class StSubSl_SubListItem : public common::ChoosablePickerItem {
 public:
  void onCreate() override;
  bool updateItem() override;
  void onDestroyed() override;

 private:
  std::optional<proto::StorySubInfo> story() const;
  void SetLabelStName(const std::string& name);
  void SetReward();
  void PanelSelect() override;
  void onEdit();
  void SetLockInfoWindow();
  void choose(bool tapped) override;

  Ref<Sprite> base_BtBase;
  Ref<Label> label_LabelStName;
  Ref<Label> label_LabelText;
  Ref<Sprite> btn_Base;
  Ref<SceneObject> btn_LockInfoBtn;
  Ref<SceneObject> New_icon;
  Ref<SceneObject> Clear_icon;
  Ref<SceneObject> bonusMark;
  Ref<SceneObject> bonusGet;
  Ref<SceneObject> bonus;
  Ref<common::RewardIcon> reward_icon;
  Ref<SceneObject> item_base_img;
  Ref<SceneObject> LockInfoWindow;
  std::array<std::string_view, 5> panelList{"ListBase04_00", "ListBase04_01", "ListBase04_02",
                                            "StSubSl_Mode00", "StSubSl_Mode01"};
  std::optional<proto::StorySubSectionInfo> stSubSectionInfo;
  proto::RewardInfo m_reward_info;
  COMPONENT(StSubSl_SubListItem, ChoosablePickerItem,
            BIND(base_BtBase, label_LabelStName, label_LabelText, btn_Base, btn_LockInfoBtn,
                 New_icon, Clear_icon, bonusMark, bonusGet, bonus, reward_icon, item_base_img),
            HANDLERS(onEdit));
};

// What a story row shows of a reward: the reward mark for cards, items and crystals, and the item
// frame for items and crystals.
bool showsRewardMark(const proto::RewardInfo& reward);
bool showsItemFrame(const proto::RewardInfo& reward);
// A reward that the row may count as taken.
bool isTakenMarkReward(const proto::RewardInfo& reward);
bool hasReward(const proto::RewardInfo& reward);
// The one-button dialog that says what opens a locked story.
void openUnlockDialog(const std::string& unlock_text);

}  // namespace ui::story
