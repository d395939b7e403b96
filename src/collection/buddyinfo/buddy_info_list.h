#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/singleton/ozm_component.h"
#include "ui/lists/ctrl_clip.h"
#include "ui/lists/dynamic_list.h"

namespace ui::common {
class BuddyIcon10_01;
class BurstSkillImage;
}  // namespace ui::common

namespace ui::buddyinfo {

class BuddyInfoList;

// The picture at the head of the list: a tap enlarges it.
class BuddyInfoListItem : public common::CtrlClipItem {
 public:
  void notifyClick(bool hit) override;
  COMPONENT(BuddyInfoListItem, CtrlClipItem);
};

// The scrolling area of the buddy's details.
class BuddyInfoCtrlClip : public common::CtrlClip {
 public:
  // Back to the top, at once.
  void initScroll();
  // Measures the content afresh and shows its top.
  void calcRect();
  COMPONENT(BuddyInfoCtrlClip, CtrlClip);
};

// One burst skill slot, as tall as its description.
class BuddyInfoSkillListItem : public common::DynamicListItem {
 public:
  void set_parentList(Ref<BuddyInfoList> list) { parentList = std::move(list); }

  void SetNewIcon(bool visible);
  // The item's height, and that of its touch area.
  void CalcListLength(float height);
  void UpdateListLength();
  int32_t GetLv() const;
  bool updateItem() override;

  void onCreate() override;

 private:
  // Takes the frame's height from the template, once.
  void prepare();
  // The description, and whether the slot has its skill at the level shown.
  std::pair<std::string, bool> description(const BuddyCsvData& row,
                                           const BuddyCsvData::SKILL& skill) const;

  Ref<Label> skillNameLbl, skillTurnLbl, skillGaugeCostLbl, skillInfoLbl;
  Ref<common::BurstSkillImage> skillIconImage;
  Ref<SceneObject> baseFrameObj, newIcon;
  Ref<BuddyInfoList> parentList;
  // The height of one more line of description, and the frame's without more lines.
  float baseSkillInfoTextHeiht = 20;
  float baseFrameObjHeiht = 0;
  COMPONENT(BuddyInfoSkillListItem, DynamicListItem,
            BIND(skillNameLbl, skillTurnLbl, skillGaugeCostLbl, skillInfoLbl, baseFrameObj, newIcon,
                 baseSkillInfoTextHeiht),
            BIND_OPTIONAL(skillIconImage));
};

// The three burst skill slots, every one shown, each laid out below the one before by its height.
class BuddyInfoSkillList : public common::DynamicList {
 public:
  // The sum of the items' heights.
  float getTotalHeight() const;
  // As the list's own, but along the items' own heights: the items, less one margin, padded at
  // either end by the template item's offset.
  void calcLength() override;
  void applyScroll() override;
  void UpdateList() {
    calcLength();
    applyScroll();
  }
  void set_parentList(Ref<BuddyInfoList> list);

 protected:
  void createShowItem() override;

 private:
  // The items in view: all of them, up to the item count.
  std::span<const Ref<common::CtrlClipItem>> shownItems() const;

  Ref<BuddyInfoList> m_parent;
  COMPONENT(BuddyInfoSkillList, DynamicList);
};

// The buddy's details in one scrolling list: its picture, then either its skills or its profile
// (who drew and voiced it, its honor, its background, its story). Each group takes the room that
// its texts need.
class BuddyInfoList : public OZMComponent {
 public:
  static constexpr float ITEM_SPACE_H = 11;
  static constexpr float ITEM_ICON_NEXT_SPACE_H = 5;
  static constexpr float ITEM_TITLE_SPACE_H = 32;
  static constexpr float ITEM_SKILL_TITLE_SPACE_H = 70;

  // An owned or a reward record; nothing hides the list.
  void set(Ptr<proto::BuddyInfo> buddy_info);
  // A row at the level of the screen's level panel.
  void set(Ptr<const BuddyCsvData> csv_data);
  const Ptr<proto::BuddyInfo>& buddyInfo() const { return m_buddy_info; }
  const Ptr<const BuddyCsvData>& buddyCsvData() const { return m_buddy_csv_data; }

  void updateAll();
  // The groups of the screen's mode, from the top.
  void UpdateDisplay();
  void focusSkill();
  void focusStory();
  bool SetNewIcon(int32_t index) const;
  int32_t GetLv() const;
  static void applyItemHeight(const Ref<SceneObject>& item_trans, float h);

  void onCreate() override;

 private:
  void prepare();
  void _set(Ptr<const BuddyCsvData> csv_data);
  void UpdateImage();
  void UpdateSkill();
  void updateOther();
  void updateHonor();
  void updateBackGround();
  void updateStory();
  void applyHeight();
  static void setHeight(const Ref<common::CtrlClipItem>& item, float h);

  // Each group is a scroll item that the layout places; the groups whose texts vary are sized by
  // them.
  struct BuddyImageGroup {
    Ref<BuddyInfoListItem> clipItem;
    // Where the small picture goes.
    Ref<SceneObject> buddyImgPos;
    FIELDS(clipItem, buddyImgPos);
  };
  struct SkillGroup {
    Ref<common::CtrlClipItem> clipItem;
    Ref<BuddyInfoSkillList> normalSkillInfoList;
    Ref<SceneObject> passiveSkillObj;
    Ref<Sprite> passiveSkillBaseBack;
    Ref<Label> passiveSkillName, passiveSkillInfo;
    // The passive skill's backing with three lines or fewer, taken from the template.
    float baseBackH = 0;
    // The height of one more line of the passive skill's text.
    float lineH = 20;
    FIELDS(clipItem, normalSkillInfoList, passiveSkillObj, passiveSkillBaseBack, passiveSkillName,
           passiveSkillInfo, lineH);
  };
  struct OtherGroup {
    Ref<common::CtrlClipItem> clipItem;
    Ref<Label> illustLbl, cvLbl;
    FIELDS(clipItem, illustLbl, cvLbl);
  };
  struct HonorGroup {
    Ref<common::CtrlClipItem> clipItem;
    Ref<Label> honorNameLbl, honorGetLbl;
    FIELDS(clipItem, honorNameLbl, honorGetLbl);
  };
  // The backing is sized by the text it holds.
  struct BackgroundGroup {
    Ref<common::CtrlClipItem> clipItem;
    Ref<Sprite> baseImg;
    Ref<Label> bgLbl;
    // The backing's height as the template has it.
    float baseH = 0;
    // The height of one line of the text.
    float lineH = 20;
    FIELDS(clipItem, baseImg, bgLbl, lineH);
  };
  struct StoryGroup {
    Ref<common::CtrlClipItem> clipItem;
    FIELDS(clipItem);
  };

  Ref<BuddyInfoCtrlClip> ctrlClip;
  BuddyImageGroup buddyImageGrp;
  SkillGroup skillGrp;
  OtherGroup otherGrp;
  HonorGroup honorGrp;
  BackgroundGroup bgGrp;
  StoryGroup storyGrp;
  Ref<SceneObject> profileAllGrp;
  Ref<common::BuddyIcon10_01> buddyIcon;

  Ptr<proto::BuddyInfo> m_buddy_info;
  Ptr<const BuddyCsvData> m_buddy_csv_data;
  bool m_prepared = false;
  COMPONENT(BuddyInfoList, OZMComponent,
            BIND(ctrlClip, buddyImageGrp, skillGrp, otherGrp, honorGrp, bgGrp, storyGrp,
                 profileAllGrp),
            BIND_OPTIONAL(buddyIcon));
};

}  // namespace ui::buddyinfo
