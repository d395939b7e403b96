#pragma once

#include "collection/info/over_power.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"

namespace ui::common {
class BarBase;
class LabelClip;
class NumberTipSpriteLong;
}  // namespace ui::common

// The panels of the sphere info screen. Each `set` for a sphere record finds its row by `sphrid`
// and hides the panel when the record or the row is missing.
namespace ui::sphrinfo {

// The colour of a sphere's rarity in the info sprites: 3, 2 or 1.
int32_t rarityColor(RARITY rarity);

// Level and maximum level, for a chalice only.
class SphrInfoLevel : public OZMComponent {
 public:
  void set(const Ptr<proto::SphrInfo>& info);
  void set(SPHR_TYPE type, int32_t sphr_now_lv, int32_t sphr_max_lv);

 private:
  Ref<common::NumberTipSpriteLong> nowLevelNumber;
  Ref<Label> maxLevelLabel;
  COMPONENT(SphrInfoLevel, OZMComponent, BIND(nowLevelNumber, maxLevelLabel));
};

// Experience into the level, for a chalice only.
class SphrInfoExpBar : public OZMComponent {
 public:
  // Full at or above the maximum level, or while the deck select scene shows its deck view.
  static float ratio(int32_t now_lv_exp, int32_t next_lv_exp, int32_t sphr_now_lv,
                     int32_t sphr_max_lv, bool is_deck_view);

  void set(const Ptr<proto::SphrInfo>& info);
  void set(SPHR_TYPE type, int32_t now_lv_exp, int32_t next_lv_exp, int32_t sphr_now_lv,
           int32_t sphr_max_lv);
  void setMax();
  float value() const { return m_value; }

 private:
  void show(float value);

  Ref<common::BarBase> expBar;
  float m_value = 0;
  COMPONENT(SphrInfoExpBar, OZMComponent, BIND(expBar));
};

class SphrInfoCost : public OZMComponent {
 public:
  void set(const Ptr<proto::SphrInfo>& info);
  void set(const Ptr<const SphrCsvData>& csv_data);
  // A chalice has no cost of its own and says so.
  void set(SPHR_TYPE type, int32_t cost);

 private:
  Ref<Label> costLabel;
  COMPONENT(SphrInfoCost, OZMComponent, BIND(costLabel));
};

// Which of the four commander types may equip the sphere.
class SphrInfoEquipLimit : public OZMComponent {
 public:
  static constexpr std::string_view DRAVEL_ICON_SPRITENAME = "TeamLo_Job{0:d2}_{1:d2}";
  // The sprite of commander type `type`, 1 to 4; a missing flag counts as unset.
  static std::string spriteName(std::span<const bool> equip_limit, int32_t type);
  // The row's flag of each type, which only a 1 sets.
  static std::array<bool, Const::DRAVEL_TYPE_MAX> flagsOf(const SphrCsvData& csv_data);

  void set(const Ptr<proto::SphrInfo>& info);
  void set(const Ptr<const SphrCsvData>& csv_data);
  void set(std::span<const bool> equip_limit);

 private:
  std::vector<Ref<Sprite>> dravelIconSprites;
  COMPONENT(SphrInfoEquipLimit, OZMComponent, BIND(dravelIconSprites));
};

class SphrInfoRarity : public OZMComponent {
 public:
  static constexpr std::string_view RARITY_SPRITENAME = "SphereInfo_Rarity{0:d2}";

  void set(const Ptr<proto::SphrInfo>& info);
  void set(SPHR_TYPE type, int32_t rarity);

 private:
  Ref<Sprite> sprite;
  COMPONENT(SphrInfoRarity, OZMComponent, BIND(sprite));
};

// A scrolling text of the screen.
class SphrInfoText : public OZMComponent {
 public:
  void set(std::string_view text);
  std::string text() const;

 protected:
  Ref<common::LabelClip> LabelClip;
  COMPONENT(SphrInfoText, OZMComponent, BIND(LabelClip));
};

// The explanation of the sphere's skill at a level.
class SphrInfoSkill : public SphrInfoText {
 public:
  using SphrInfoText::set;
  void set(const Ptr<proto::SphrInfo>& info);
  void set(const Ptr<const SphrCsvData>& csv_data, int32_t lv);
  COMPONENT(SphrInfoSkill, SphrInfoText);
};

// The explanation of its support skill.
class SphrInfoProtect : public SphrInfoText {
 public:
  using SphrInfoText::set;
  void set(const Ptr<proto::SphrInfo>& info);
  void set(const Ptr<const SphrCsvData>& csv_data, int32_t lv);
  COMPONENT(SphrInfoProtect, SphrInfoText);
};

// When the sphere may be played.
class SphrInfoWayToUse : public SphrInfoText {
 public:
  using SphrInfoText::set;
  void set(const Ptr<proto::SphrInfo>& info);
  void set(const Ptr<const SphrCsvData>& csv_data);
  COMPONENT(SphrInfoWayToUse, SphrInfoText);
};

}  // namespace ui::sphrinfo
