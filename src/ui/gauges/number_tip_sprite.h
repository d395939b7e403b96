#pragma once

#include "engine/widgets/sprite.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {

// A number drawn with one sprite for each digit, from a family such as Num_Gold_00 to Num_Gold_09.
class NumberTipSpriteLong : public OZMComponent {
 public:
  NAMED_ENUM(ALIGN_FLAG, int32_t, RIGHT, LEFT, CENTER);

  // Scales the whole number when it shows at least, or at most, `value` digits.
  struct SizeConfig {
    NAMED_ENUM(COND, int32_t, NONE, DIGIT_GREATER, DIGIT_LESS);
    COND cond = COND::NONE;
    int32_t value = 0;
    Vec2 size_scale;
    FIELDS(cond, value, size_scale);
  };

  int32_t paramNum() const { return static_cast<int32_t>(param_num); }
  void set_paramNum(int32_t num) { updateNumber(num); }
  int64_t paramNumLong() const { return param_num; }
  void set_paramNumLong(int64_t num) { updateNumber(num); }
  float paramFloatNum() const { return m_param_float_num; }
  // A whole value is shown without decimals.
  void set_paramFloatNum(float num);

  template <std::integral T>
  void updateNumber(T num) {
    showInteger(static_cast<int64_t>(num));
  }
  void updateNumber(float num);
  // Redraws it.
  void updateNumber();

  Ref<Sprite> targetSprite() const { return TargetSprite; }
  void set_targetSprite(Ref<Sprite> sprite);
  // With leading zeros.
  bool fixDigit() const { return fix_digit; }
  void set_fixDigit(bool fix);
  Color numColor() const { return num_color; }
  void set_numColor(Color color) { updateColor(color); }
  void updateColor(Color color);
  // After something else has tinted the digits.
  void updateColor();
  void setEnabledSprite(bool b);
  bool isEnabledSprite() const { return m_is_enabled_sprite; }
  void setHyphen(bool b);

  // Its left or right edge in its parent's space; its own position for any other pivot.
  Vec3 getLocalPositionFromPivot(Pivot pivot) const;

  // Finds the digits' sprites, now or when the atlases above it have arrived.
  void Setup();

  void onCreate() override { initialize(); }
  void onFirstFrame() override { Setup(); }
  void onCloned(const Component& original) override;

 private:
  int32_t slotCount() const { return static_cast<int32_t>(sp_num.size()); }
  // Once, at creation or at the first use before it.
  void initialize();
  void finishSetup();
  void findDigitSprites();
  void showInteger(int64_t num);
  void showDigits();
  void placeSlots();
  void placeSigns();
  void scaleByDigitCount();
  void paint();

  // Its sprite is one of the family, whose names differ in their last two characters.
  Ref<Sprite> TargetSprite;
  // From the least significant digit up.
  std::vector<Ref<Sprite>> sp_num;
  Ref<Sprite> minus_sprite;
  // From the most significant digit that is shown.
  Vec3 minus_pos;
  int64_t param_num = INT64_MAX;
  ALIGN_FLAG align_flag = ALIGN_FLAG::RIGHT;
  bool fix_digit = false;
  // Without it a negative value shows as zero.
  bool minus_flag = false;
  Color num_color = kWhite;
  Ref<Sprite> period_sprite;
  int32_t decimal_digit = 0;
  // The gap that opens for the point, in widths of its sprite.
  float period_space = 0.7f;
  std::string hyphen_sprite_name;
  std::vector<SizeConfig> resize_configs;

  // The digit of each slot.
  std::vector<int16_t> m_number;
  // How many slots show: the whole digits, the decimals and a zero before the point.
  uint8_t m_disp_digit = 1;
  // The sprite of each digit value; the last is never shown.
  std::array<std::string, 11> m_myList;
  // The bounds of all slots as the template lays them out: left, top, right and bottom, in that
  // order.
  Rect m_rect;
  // The alignment shift that every slot has now.
  Vec2 m_revise;
  float m_param_float_num = 0;
  bool m_is_hyphen = false;
  bool m_is_enabled_sprite = true;
  // Its own scale, taken at creation: the scale when no rule holds.
  SizeConfig m_default_size_config;
  bool m_init = false;
  bool m_setup = false;
  bool m_is_float = false;
  // The shift of the whole digits that opens the gap for the point.
  float m_move_x = 0;
  COMPONENT(NumberTipSpriteLong, OZMComponent,
            BIND_OPTIONAL(TargetSprite, minus_sprite, period_sprite),
            BIND(sp_num, minus_pos, param_num, align_flag, fix_digit, minus_flag, num_color,
                 decimal_digit, period_space, hyphen_sprite_name, resize_configs));
};

}  // namespace ui::common
