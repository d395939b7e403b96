/*
 * Shows a number with one sprite per digit, slot 0 being the lowest. The setters of the number and
 * its modes store their value and call updateNumber, which draws only once Setup has the atlases
 * and findDigitSprites has looked up the digits' sprite names; finishSetup then draws what was
 * stored meanwhile. The order of a draw matters: showDigits counts the visible slots, placeSlots
 * aligns them, placeSigns reads their new positions, and scaleByDigitCount sizes the whole. Slots
 * are moved in place, so m_revise and m_move_x record the shifts to undo.
 */
#include "ui/gauges/number_tip_sprite.h"

#include "ui/looks/atlas_settings.h"

namespace ui::common {
namespace {

using SizeConfig = NumberTipSpriteLong::SizeConfig;

constexpr size_t DIGIT_VALUES = 10;

std::string_view familyOf(std::string_view sprite_name) {
  // "num_7" gives "num"; a name shorter than 2 gives an empty family instead of wrapping below 0.
  return sprite_name.substr(0, std::max<size_t>(sprite_name.size(), 2) - 2);
}

// The rule that holds for this many digits, of those that apply: the tightest upper bound, else
// the tightest lower bound, else an unconditional one. Among equals, the last.
const SizeConfig* ruleFor(std::span<const SizeConfig> rules, int32_t digits) {
  const auto rank = [](const SizeConfig& rule) {
    const bool is_upper = rule.cond == SizeConfig::COND::DIGIT_LESS;
    const int32_t tightness = rule.cond == SizeConfig::COND::NONE ? 0 : rule.value;
    // Kinds rank by the order of COND's enumerators, so reordering them changes which rule wins.
    // Upper bounds are negated: for 4 digits, a limit of 5 ranks -5 and beats a limit of 8 at -8.
    return std::pair(toInt(rule.cond), is_upper ? -tightness : tightness);
  };
  const SizeConfig* chosen = nullptr;
  for (const SizeConfig& rule : rules) {
    if (rule.cond == SizeConfig::COND::DIGIT_GREATER && digits < rule.value) continue;
    if (rule.cond == SizeConfig::COND::DIGIT_LESS && digits > rule.value) continue;
    if (!chosen || rank(rule) >= rank(*chosen)) chosen = &rule;
  }
  return chosen;
}

// Left, top, right and bottom of the slots, kept in x, y, width and height.
Rect boundsOf(std::span<const Ref<Sprite>> slots) {
  Rect bounds{INFINITY, -INFINITY, -INFINITY, INFINITY};
  for (const Ref<Sprite>& slot : slots) {
    const Vec3 pos = slot->object()->localPosition();
    bounds.x = std::min(bounds.x, pos.x);
    bounds.y = std::max(bounds.y, pos.y);
    bounds.width = std::max(bounds.width, pos.x + slot->size().x);
    bounds.height = std::min(bounds.height, pos.y - slot->size().y);
  }
  return slots.empty() ? Rect() : bounds;
}

// The width field holds the right edge: two slots 20 wide at x 0 and -20 give 20 - (-20) = 40.
float widthOf(Rect bounds) { return bounds.width - bounds.x; }

}  // namespace

REGISTER_COMPONENT(NumberTipSpriteLong);

// A clone starts from the template's layout and scale, whatever the original shows now.
void NumberTipSpriteLong::onCloned(const Component& original) {
  const auto& source = static_cast<const NumberTipSpriteLong&>(original);
  for (int32_t i = 0; i < slotCount(); ++i) {
    Vec3 pos = sp_num[i]->object()->localPosition() - Vec3(source.m_revise, 0);
    if (period_sprite && i >= decimal_digit) pos.x += source.m_move_x;
    sp_num[i]->object()->set_localPosition(pos);
  }
  // A size already recorded here keeps initialize from taking the scale that a rule has set as the
  // default.
  m_default_size_config = source.m_default_size_config;
}

void NumberTipSpriteLong::initialize() {
  if (std::exchange(m_init, true)) return;
  m_number.assign(sp_num.size(), 0);
  for (size_t digit = 0; digit < m_myList.size(); ++digit) {
    m_myList[digit] = fmt::format("dummy_num_{}", digit);
  }
  if (m_default_size_config.size_scale == Vec2()) {
    m_default_size_config.size_scale = Vec2(object()->localScale());
  }
}

void NumberTipSpriteLong::Setup() {
  if (m_setup || !TargetSprite) return;
  initialize();
  const Ref<AtlasSettings> atlases = getComponentInParents<AtlasSettings>();
  if (!atlases) return finishSetup();
  // The target names the family that it named when the atlases were asked for.
  atlases->setAtlas(bind(this, [this, name = TargetSprite->spriteName()] {
    // updateNumber asks again while the atlases are pending, so several callbacks may arrive; the
    // first one finishes.
    if (m_setup) return;
    TargetSprite->set_spriteName(name);
    finishSetup();
  }));
}

void NumberTipSpriteLong::finishSetup() {
  // Sets m_setup, without which updateNumber would enter Setup again.
  findDigitSprites();
  // What was given before is shown now. Until a value, a hyphen or hiding is given, the template's
  // own digits stay: the initial value is no number to show.
  if (param_num != INT64_MAX || m_is_hyphen || !m_is_enabled_sprite) updateNumber();
}

void NumberTipSpriteLong::findDigitSprites() {
  if (const Ptr<Atlas> atlas = TargetSprite->atlas()) {
    const std::string_view family = familyOf(TargetSprite->spriteName());
    for (const AtlasSprite& sprite : atlas->sprites()) {
      // A character below '0' wraps to a huge size_t and fails the same test as a letter.
      const size_t digit = sprite.name.back() - '0';
      if (digit < DIGIT_VALUES && familyOf(sprite.name) == family) m_myList[digit] = sprite.name;
    }
  }
  paint();
  // Measured before an alignment or a gap moves the slots; placeSlots compares with this full
  // width.
  m_rect = boundsOf(sp_num);
  m_revise = {};
  m_setup = true;
}

void NumberTipSpriteLong::set_targetSprite(Ref<Sprite> sprite) {
  if (std::exchange(TargetSprite, sprite) != sprite) Setup();
}

void NumberTipSpriteLong::set_paramFloatNum(float num) {
  // 3.0 is shown as the integer 3, without a point. Infinity and NaN leave a NaN remainder, so
  // they take the float way and are drawn as 0.
  std::fmod(num, 1.0f) != 0 ? updateNumber(num) : updateNumber(truncateToInt(num));
}

void NumberTipSpriteLong::showInteger(int64_t num) {
  m_param_float_num = 0;
  if (m_setup && !m_is_float && num == param_num) return;
  m_is_float = false;
  param_num = num < 0 && !minus_flag ? 0 : num;
  updateNumber();
}

void NumberTipSpriteLong::updateNumber(float num) {
  // No longer INT64_MAX, so finishSetup draws a float that was given before the setup ended.
  param_num = 0;
  if (m_setup && m_is_float && num == m_param_float_num) return;
  m_is_float = true;
  m_param_float_num = num < 0 && !minus_flag ? 0 : num;
  updateNumber();
}

void NumberTipSpriteLong::set_fixDigit(bool fix) {
  if (std::exchange(fix_digit, fix) != fix) updateNumber();
}

void NumberTipSpriteLong::setEnabledSprite(bool b) {
  m_is_enabled_sprite = b;
  updateNumber();
}

void NumberTipSpriteLong::setHyphen(bool b) {
  m_is_hyphen = b;
  updateNumber();
}

void NumberTipSpriteLong::updateNumber() {
  Setup();
  if (!m_setup || sp_num.empty()) return;
  if (!m_is_enabled_sprite) {
    for (const Ref<Sprite>& slot : sp_num) slot->set_enabled(false);
    if (minus_sprite) minus_sprite->set_enabled(false);
    if (period_sprite) period_sprite->set_enabled(false);
    return;
  }
  showDigits();
  placeSlots();
  placeSigns();
  scaleByDigitCount();
}

void NumberTipSpriteLong::showDigits() {
  const auto show = [&](int32_t slot, uint64_t digit) {
    m_number.at(slot) = static_cast<int16_t>(digit);
    if (TargetSprite) {
      sp_num.at(slot)->set_spriteName(m_is_hyphen ? hyphen_sprite_name : m_myList.at(digit));
    }
  };
  // Negating as unsigned also holds for INT64_MIN, whose magnitude does not fit an int64_t.
  uint64_t whole = param_num < 0 ? 0 - static_cast<uint64_t>(param_num) : param_num;
  const int32_t decimals = m_is_float ? clampTo(decimal_digit, 0, slotCount()) : 0;
  if (m_is_float) {
    float rest = std::isfinite(m_param_float_num) ? std::abs(m_param_float_num) : 0;
    whole = static_cast<uint32_t>(truncateToInt(rest));
    // For 12.75 and 2 decimals, slot 1 gets 7, rest becomes 127.5 and slot 0 gets 5; the whole 12
    // then fills slots 2 and 3.
    for (int32_t slot = decimals - 1; slot >= 0; --slot, rest *= 10) {
      show(slot, clampTo(truncateToInt(std::fmod(rest, 1.0f) * 10), 0, 9));
    }
  }
  // Counts one whole digit from the start, so 0.5 keeps the 0 before its point.
  m_disp_digit = static_cast<uint8_t>(std::min(decimals + 1, slotCount()));
  for (int32_t slot = decimals; slot < slotCount(); ++slot, whole /= 10) {
    // Tested before the division, so the inner zero of 105 counts and gives 3 digits. Digits
    // beyond the last slot are dropped: 1234 in 3 slots reads 234.
    if (whole > 0) m_disp_digit = static_cast<uint8_t>(slot + 1);
    show(slot, whole % 10);
  }
  for (int32_t i = 0; i < slotCount(); ++i) sp_num[i]->set_enabled(fix_digit || i < m_disp_digit);
}

// Undoes the last alignment, opens the gap for the point (once) or closes it, and aligns again.
void NumberTipSpriteLong::placeSlots() {
  // The first slot that moves sets m_move_x, so the loop tests the old value; otherwise the
  // remaining slots would stay behind.
  const float saved_move_x = m_move_x;
  for (int32_t i = 0; i < slotCount(); ++i) {
    Vec3 pos = sp_num[i]->object()->localPosition();
    if (period_sprite && i >= decimal_digit) {
      if (!m_is_float) {
        pos.x += m_move_x;
      } else if (saved_move_x == 0) {
        m_move_x = period_sprite->size().x * period_space;
        pos.x -= m_move_x;
      }
    }
    sp_num[i]->object()->set_localPosition(pos - Vec3(m_revise, 0));
  }
  if (!m_is_float) m_move_x = 0;
  m_revise = {};

  const std::span<const Ref<Sprite>> shown(sp_num.data(), fix_digit ? slotCount() : m_disp_digit);
  // Four slots 20 wide with 2 shown leave 80 - 40 = 40: LEFT moves them by -40, CENTER by -20, and
  // otherwise they stay at the right.
  const float gap = widthOf(m_rect) - widthOf(boundsOf(shown));
  if (align_flag == ALIGN_FLAG::LEFT) m_revise.x = -gap;
  if (align_flag == ALIGN_FLAG::CENTER) m_revise.x = -gap * 0.5f;
  for (const Ref<Sprite>& slot : sp_num) {
    slot->object()->set_localPosition(slot->object()->localPosition() + Vec3(m_revise, 0));
  }
}

void NumberTipSpriteLong::placeSigns() {
  const auto slotPos = [&](int32_t slot) { return sp_num.at(slot)->object()->localPosition(); };
  if (minus_sprite) {
    minus_sprite->set_enabled(minus_flag && param_num < 0);
    if (minus_sprite->enabled()) {
      const int32_t leading = (fix_digit ? slotCount() : m_disp_digit) - 1;
      minus_sprite->object()->set_localPosition(slotPos(leading) + minus_pos);
    }
  }
  if (!period_sprite) return;
  // The point needs a slot on either side, which also keeps decimal_digit - 1 in range below.
  period_sprite->set_enabled(m_is_float && decimal_digit > 0 && decimal_digit < slotCount());
  if (!period_sprite->enabled()) return;
  Vec3 between = slotPos(decimal_digit);
  between.x = (between.x + slotPos(decimal_digit - 1).x) / 2;
  period_sprite->object()->set_localPosition(between);
}

void NumberTipSpriteLong::scaleByDigitCount() {
  if (resize_configs.empty()) return;
  const SizeConfig* rule = ruleFor(resize_configs, m_disp_digit);
  // Falling back to the default lets a number that has become shorter regain its size.
  const Vec2 scale = rule ? rule->size_scale : m_default_size_config.size_scale;
  object()->set_localScale({scale, object()->localScale().z});
}

void NumberTipSpriteLong::updateColor(Color color) {
  if (std::exchange(num_color, color) != color) paint();
}

void NumberTipSpriteLong::updateColor() {
  // The first slot stands for the rest, as paint gives them one colour.
  if (!sp_num.empty() && sp_num.front()->color() != num_color) paint();
}

void NumberTipSpriteLong::paint() {
  for (const Ref<Sprite>& slot : sp_num) slot->set_color(num_color);
  if (minus_sprite) minus_sprite->set_color(num_color);
  if (period_sprite) period_sprite->set_color(num_color);
}

Vec3 NumberTipSpriteLong::getLocalPositionFromPivot(Pivot pivot) const {
  const Vec3 origin = object()->localPosition();
  if (pivot != Pivot::Left && pivot != Pivot::Right) return origin;
  const float half = TargetSprite ? TargetSprite->size().x / 2 : 0;
  const bool is_left = pivot == Pivot::Left;
  // The leading digit's slot comes from the length of the number's text: 105 has 3 characters and
  // gives slot 2.
  const size_t slot = is_left ? std::min(std::to_string(paramNum()).size(), sp_num.size()) - 1 : 0;
  return origin + sp_num.at(slot)->object()->localPosition() + Vec3(is_left ? -half : half, 0, 0);
}

}  // namespace ui::common
