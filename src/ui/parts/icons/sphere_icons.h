#pragma once

#include "collection/info/over_power.h"
#include "engine/prelude.h"
#include "ui/parts/icons/gear_list_icon.h"
#include "ui/parts/icons/mark_rows.h"

namespace ui::common {

// A sphere's picture over the background of its rarity.
class SphereImage : public RecordImage<SphrCsvData, proto::SphrInfo> {
 public:
  bool setDataFromSphrInfo(Ptr<proto::SphrInfo> info) { return setDataFromInfo(std::move(info)); }

 protected:
  Ptr<const SphrCsvData> findRow(int32_t id) const override;
  Ptr<proto::SphrInfo> findOwned(int64_t uniq_id) const override;
  int32_t rowIdOf(const proto::SphrInfo& info) const override { return info.sphrid; }
  std::string getLoadIconPath() const override;
  // The base of a list icon; the background that is loaded goes by rarity and size alone.
  std::string getLoadIconBGPath() const override;
  void requestBackground(const OnPicture& on_loaded) override;

  COMPONENT(SphereImage, RecordImage);
};

// The bare picture: "Sphere/Sphere20_01", 100 by 100. Its size code is its caller's to give.
class Sphere20_01 : public SphereImage {
  COMPONENT(Sphere20_01, SphereImage);
};

// The sphere icon of every list: "Sphere/Sphere20_00", 100 by 100. It knows the modes `Skill`,
// `Level`, `Rarity` and `Cost`.
class Sphere20_00 : public GearListIcon<SphereImage> {
 public:
  // Set as it is made, not on its first activation: a list fills its icons while they are hidden.
  // The template starts the lock and the obtained mark hidden.
  Sphere20_00() { m_size = 20; }

  // A frame, or the badge with the order of selection; each hides the other.
  void setVisibleSelect(bool visible) {
    marks().showFrameAlone(ListMarks::Frame::Selected, visible);
  }
  void setVisibleMainSelect(bool visible) {
    marks().showFrameAlone(ListMarks::Frame::Main, visible);
  }
  void setVisibleIndex(int32_t select_index) { marks().showOrderAlone(select_index); }

  void setVisibleLockIcon(bool visible) { marks().showLock(visible); }
  // Redraws also when the mode stands.
  void setVisibleCost(bool visible) {
    const IconViewMode mode = visible ? IconViewMode::Cost : IconViewMode::None;
    if (viewMode() == mode) return updateIconDisp(m_info);
    set_viewMode(mode);
  }

 protected:
  void _setData(Ptr<const SphrCsvData> data, bool is_other_copy) override;
  void showValue(IconViewMode mode, const Ptr<proto::SphrInfo>& info) override;
  void _Invisible() override;
  void setLoadingDisplay() override;
  void postLoadIcon() override;
  ValueParts valueParts() override {
    return {m_bottom_icon, m_lv_cost_lbl, m_param_lbl, m_color_change, m_enable, m_filter};
  }
  IconViewMode& viewModeField() override { return m_view_mode; }
  FigureMemo figureMemo() override { return {&m_last_skill_data, &m_last_lv}; }
  // A sphere has no not-owned mark.
  ListMarks marks() override {
    return ListMarks({m_select_icon,
                      m_count_icon,
                      m_count_label,
                      m_left_top_icon,
                      m_left_top_animation,
                      m_lock_icon,
                      m_get_icon,
                      m_deck_equip_info_anim,
                      {&m_deck_equip_mercenary_sprite, &m_deck_equip_goldwarden_sprite,
                       &m_deck_equip_thief_sprite, &m_deck_equip_singer_sprite},
                      m_is_new});
  }

 private:
  // These three need the row only.
  void SkillKindVisible(const Ptr<proto::SphrInfo>& info);
  void LevelVisible(const Ptr<proto::SphrInfo>& info);
  void RarityVisible(const Ptr<proto::SphrInfo>& info);
  void CostVisible(const Ptr<proto::SphrInfo>& info);
  void showCost(const SkillCsvData& skill);
  // A plain sphere has neither levels nor stars.
  bool hasGrades() const { return m_data->type != SPHR_TYPE::NORMAL; }

  // Stands in for the picture and its background until they have come.
  Ref<Sprite> m_base_icon;
  Ref<Sprite> m_emblem_icon;
  Ref<Sprite> m_left_top_icon;
  Ref<Sprite> m_skilldelay_icon;
  Ref<Sprite> m_select_icon;
  Ref<Sprite> m_frame_icon, m_skill_kind_icon;
  Ref<Sprite> m_get_icon;
  Ref<NumberTipSpriteLong> m_lv_cost_lbl;
  Ref<Animation> m_left_top_animation;
  Ref<NumberTipSpriteLong> m_param_lbl;
  Ref<SceneObject> m_count_icon;
  Ref<Label> m_count_label;
  Ref<SceneObject> m_cost_obj;
  Ref<NumberTipSpriteLong> m_cost_num;
  Ref<SceneObject> m_cost_hyphen;
  Ref<Sprite> m_lock_icon;
  Ref<RaritySprite> m_rarity_icon;
  Ref<Sprite> m_bottom_icon;
  Ref<sphrinfo::SphrInfoOverPower> m_over_power;
  Ref<Animation> m_deck_equip_info_anim;
  Ref<Sprite> m_deck_equip_mercenary_sprite, m_deck_equip_goldwarden_sprite,
      m_deck_equip_thief_sprite, m_deck_equip_singer_sprite;
  Ref<WidgetChildColorChange> m_color_change;
  Color m_enable = kWhite;
  Color m_filter = kDimmed;
  // The skill and level of the figure shown, which is worked out again only when either changes.
  int32_t m_last_lv = -1;
  Ptr<const SkillCsvData> m_last_skill_data;
  IconViewMode m_view_mode = IconViewMode::None;
  // The new mark loops while it is on.
  bool m_is_new = false;

  COMPONENT(Sphere20_00, GearListIcon,
            BIND(m_base_icon, m_emblem_icon, m_left_top_icon, m_skilldelay_icon, m_select_icon,
                 m_frame_icon, m_skill_kind_icon, m_lv_cost_lbl, m_left_top_animation, m_param_lbl,
                 m_count_icon, m_count_label, m_cost_obj, m_cost_num, m_cost_hyphen, m_lock_icon,
                 m_rarity_icon, m_bottom_icon, m_over_power, m_deck_equip_info_anim,
                 m_deck_equip_mercenary_sprite, m_deck_equip_goldwarden_sprite,
                 m_deck_equip_thief_sprite, m_deck_equip_singer_sprite, m_color_change, m_enable,
                 m_filter, m_view_mode),
            BIND_OPTIONAL(m_get_icon));
};

// A sphere as large as a card, with its name: "Sphere/Sphere10_00", 360 by 460.
class Sphere10_00 : public SphereImage {
 public:
  Sphere10_00() { m_size = 10; }

  using SphereImage::initialize;
  bool initialize() override;

  void setName(std::string_view name) { m_name_label->set_text(name); }
  void setVisibleLock(bool is_lock) { showPart(lockObj, is_lock); }
  // Each hides the other.
  void setNewIconVisible(bool is_visible) {
    showPart(newIcon, is_visible);
    showPart(newIconForCardInfoWindow, false);
  }
  void setNewIconVisibleForSohrInfo(bool is_visible) {
    showPart(newIconForCardInfoWindow, is_visible);
    showPart(newIcon, false);
  }

 protected:
  void drawRow() override;
  void drawRecord() override;

 private:
  Ref<Label> m_name_label;
  Ref<RaritySprite> raritySprite;
  Ref<Sprite> attrSprite, skillKindSprite;
  Ref<SceneObject> lockObj;
  Ref<sphrinfo::SphrInfoOverPower> overPower;
  Ref<Sprite> rarityFrameSprite, rarityLineSprite;
  Ref<SceneObject> newIcon;
  Ref<SceneObject> newIconForCardInfoWindow;

 public:
  // Whether the sphere has parameters to show: a chalice has.
  bool paramVisible = false;

 private:
  // A template may leave out any part but the name and the new marks.
  COMPONENT(Sphere10_00, SphereImage, BIND(m_name_label, newIcon, newIconForCardInfoWindow),
            BIND_OPTIONAL(raritySprite, attrSprite, skillKindSprite, lockObj, overPower,
                          rarityFrameSprite, rarityLineSprite));
};

}  // namespace ui::common
