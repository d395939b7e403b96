#pragma once

#include "collection/info/over_power.h"
#include "engine/prelude.h"
#include "rules/rules_enums.h"
#include "ui/parts/icons/gear_list_icon.h"
#include "ui/parts/icons/small_icons.h"

namespace ui::common {

// A buddy's picture over the background that all buddies share.
class BuddyImage : public RecordImage<BuddyCsvData, proto::BuddyInfo> {
 public:
  using RecordImage::setDataFromID;
  using RecordImage::setImage;

  bool setDataFromID(int64_t uniq_id, int32_t card_id) { return _setDataFromID(uniq_id, card_id); }
  bool setDataFromBuddyInfo(Ptr<proto::BuddyInfo> info) {
    return _setDataFromBuddyInfo(std::move(info));
  }
  void setImage(int32_t size);

 protected:
  using RecordImage::_setDataFromID;
  // A buddy is always found by its unique id.
  virtual bool _setDataFromID(int64_t uniq_id, int32_t /*card_id*/) {
    return _setDataFromUniqID(uniq_id);
  }
  virtual bool _setDataFromBuddyInfo(Ptr<proto::BuddyInfo> info) {
    return setDataFromInfo(std::move(info));
  }
  Ptr<const BuddyCsvData> findRow(int32_t id) const override;
  Ptr<proto::BuddyInfo> findOwned(int64_t uniq_id) const override;
  int32_t rowIdOf(const proto::BuddyInfo& info) const override { return info.buddyid; }
  std::string getLoadIconPath() const override;
  // The same background for every buddy of a size.
  void requestBackground(const OnPicture& on_loaded) override;

  COMPONENT(BuddyImage, RecordImage);
};

// The buddy icon of every list: "Buddy/Buddy20_00", 100 by 100. It knows the modes `Level`,
// `Abiruty` (its burst skills) and `Burst` (its passive skill).
class BuddyIcon20_00 : public GearListIcon<BuddyImage> {
 public:
  BuddyIcon20_00() { m_size = 20; }

  void setVisibleSelect(bool visible) { marks().showFrame(ListMarks::Frame::Selected, visible); }
  void setLeaderIconVisible(bool visible) { marks().showFrame(ListMarks::Frame::Leader, visible); }
  // The badge stays hidden while a frame is shown.
  void setVisibleIndex(int32_t select_index) {
    marks().showOrder(marks().isFramed() ? -1 : select_index);
  }

  void SetVisibleLockIcon(bool visible) { marks().showLock(visible); }
  void setNotHaveIconVisible(bool is_visible);

  // The marks of the passive skill: the group, and their icons, of which -1 is none.
  void SetActive(bool isActive) { showPart(burstIcon, isActive); }
  void SetImage(std::span<const int32_t> ids);

 protected:
  void _setData(Ptr<const BuddyCsvData> data, bool is_other_copy) override;
  void showValue(IconViewMode mode, const Ptr<proto::BuddyInfo>& info) override;
  void _Invisible() override;
  ValueParts valueParts() override {
    return {bottomIcon, lvLabel, paramLabel, colorChange, enable, filter};
  }
  IconViewMode& viewModeField() override { return m_view_mode; }
  Ref<TextureCutOff> pictureMask() const override { return texCutOff; }
  ListMarks marks() override {
    return ListMarks({selectIcon,
                      countIcon,
                      countLabel,
                      leftTopIcon,
                      leftTopAnimation,
                      lockIcon,
                      getIcon,
                      deckEquipInfoAnim,
                      {&deckEquipMercenarySprite, &deckEquipGoldwardenSprite, &deckEquipThiefSprite,
                       &deckEquipSingerSprite},
                      isNew,
                      &notHaveIcon});
  }

 private:
  void LevelVisible(const Ptr<proto::BuddyInfo>& info);
  void AbirutyVisible(const Ptr<proto::BuddyInfo>& info);
  void BurstVisible(const Ptr<proto::BuddyInfo>& info);
  void drawSkillIcons();

  Ref<Sprite> selectIcon, leftTopIcon;
  Ref<Animation> leftTopAnimation;
  Ref<SceneObject> countIcon;
  Ref<Label> countLabel;
  Ref<Animation> deckEquipInfoAnim;
  Ref<Sprite> deckEquipMercenarySprite, deckEquipGoldwardenSprite, deckEquipThiefSprite,
      deckEquipSingerSprite;
  Ref<Sprite> getIcon;
  Ref<Sprite> bottomIcon;
  Ref<NumberTipSpriteLong> lvLabel;
  Ref<buddyinfo::BuddyInfoOverPower> limit;
  Ref<Sprite> lockIcon;
  Ref<SceneObject> skillIcons;
  std::vector<Ref<BurstSkillImage>> skillIconImages;
  std::vector<Ref<CondIcon>> burstIcons;
  Ref<SceneObject> burstIcon, burstSkillBase;
  Ref<NumberTipSpriteLong> paramLabel;
  Ref<SceneObject> notHaveIcon;
  Ref<WidgetChildColorChange> colorChange;
  Color enable = kWhite;
  Color filter = kDimmed;
  Ref<TextureCutOff> texCutOff;
  IconViewMode m_view_mode = IconViewMode::None;
  // The new mark loops while it is on.
  bool isNew = false;

  COMPONENT(BuddyIcon20_00, GearListIcon,
            BIND(selectIcon, leftTopIcon, leftTopAnimation, countIcon, countLabel,
                 deckEquipInfoAnim, deckEquipMercenarySprite, deckEquipGoldwardenSprite,
                 deckEquipThiefSprite, deckEquipSingerSprite, bottomIcon, lvLabel, limit, lockIcon,
                 skillIcons, skillIconImages, burstIcons, burstIcon, burstSkillBase, paramLabel,
                 colorChange, enable, filter, m_view_mode),
            BIND_OPTIONAL(getIcon, notHaveIcon, texCutOff));
};

// A buddy with its name. Given an unknown one, it keeps the last.
class NamedBuddyIcon : public BuddyImage {
 public:
  void setName(std::string_view name) { buddyNameLabel->set_text(name); }
  void SetVisibleLockIcon(bool visible) { showPart(rightTopIcon, visible); }

 protected:
  void _setData(Ptr<const BuddyCsvData> data, bool is_other_copy) override;
  void drawRow() override;
  void drawRecord() override;

  Ref<Label> buddyNameLabel;
  // The lock mark.
  Ref<Sprite> rightTopIcon;

  COMPONENT(NamedBuddyIcon, BuddyImage, BIND(buddyNameLabel), BIND_OPTIONAL(rightTopIcon));
};

// A buddy as large as a card: "Buddy/Buddy10_00", 360 by 460.
class BuddyIcon10_00 : public NamedBuddyIcon {
 public:
  BuddyIcon10_00() { m_size = 20; }

  // Each hides the other.
  void setNewIconVisible(bool is_visible) { m_new_marks->show(is_visible); }
  void setNewIconVisibleForSohrInfo(bool is_visible) { m_new_marks->showForInfo(is_visible); }

 protected:
  void drawRow() override;

 private:
  Ref<buddyinfo::BuddyInfoOverPower> limit;
  Ref<NewMarks> m_new_marks;

  COMPONENT(BuddyIcon10_00, NamedBuddyIcon, BIND(m_new_marks), BIND_OPTIONAL(limit));
};

// The buddy of the deck screens: "Buddy/Buddy10_01", 180 by 220.
class BuddyIcon10_01 : public NamedBuddyIcon {
 public:
  BuddyIcon10_01() { m_size = 10; }

  void setFilterColor(bool is_filter);
  void setNotHaveIconVisible(bool is_visible);
  // Shows or hides all but the picture; a template without all those parts is left as it is.
  void SetIconToUseDeck(bool visible);
  void SetVisibleLockIcon(bool visible);

  void onEnabled() override { colorChange->updateWidgetList(true, false); }

 protected:
  void drawRecord() override { SetVisibleLockIcon(isLocked()); }

 private:
  Ref<SceneObject> frame, notHaveIcon;
  Ref<WidgetChildColorChange> colorChange;
  Color enable = kWhite;
  Color filter = kDimmed;

  COMPONENT(BuddyIcon10_01, NamedBuddyIcon, BIND(frame, colorChange, enable, filter),
            BIND_OPTIONAL(notHaveIcon));
};

// The whole figure: "Buddy/Buddy30_00", 512 by 512.
class BuddyIcon30_00 : public BuddyImage {
 public:
  BuddyIcon30_00() { m_size = 30; }

  COMPONENT(BuddyIcon30_00, BuddyImage);
};

// A buddy in its battle slot: "Buddy/BattleBuddy20_00", a disc of 100.
class BattleBuddyIcon : public BuddyImage {
 public:
  BattleBuddyIcon() { m_size = 20; }

  // The passive skill of the last buddy that it showed.
  const Ptr<const SkillCsvData>& skill_data() const { return m_skill_data; }
  // The buddy in that slot of the member's battle deck. Without one, or without its burst skill,
  // the picture goes, and the record, slot and skill of the last stay.
  bool setDataForBattle(BATTLE5_MEMBER_TYPE member_type, BATTLE5_BUDDY_TYPE buddy_type);
  BATTLE5_BUDDY_TYPE buddy_type() const { return m_buddy_type; }

  void release() override;

 protected:
  // Without a row only the row goes: the picture stays until the next one is asked for.
  void _setData(Ptr<const BuddyCsvData> data, bool is_other_copy) override;
  void drawRow() override;
  Ref<TextureCutOff> pictureMask() const override { return m_tex_cutoff; }

 private:
  bool showSlot(BATTLE5_MEMBER_TYPE member_type, BATTLE5_BUDDY_TYPE buddy_type);

  Ref<TextureCutOff> m_tex_cutoff;
  BATTLE5_BUDDY_TYPE m_buddy_type = BATTLE5_BUDDY_TYPE::NONE;
  Ptr<const SkillCsvData> m_skill_data;

  COMPONENT(BattleBuddyIcon, BuddyImage, BIND_OPTIONAL(m_tex_cutoff));
};

}  // namespace ui::common
