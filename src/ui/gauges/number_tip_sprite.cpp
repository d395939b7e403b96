#include "ui/gauges/number_tip_sprite.h"

#include "ui/looks/atlas_settings.h"

namespace ui::common {
namespace {

using SizeConfig = NumberTipSpriteLong::SizeConfig;

constexpr size_t DIGIT_VALUES = 10;

std::string_view familyOf(std::string_view sprite_name) {
  return sprite_name.substr(0, std::max<size_t>(sprite_name.size(), 2) - 2);
}

// The rule that holds for this many digits, of those that apply: the tightest upper bound, else
// the tightest lower bound, else an unconditional one. Among equals, the last.
const SizeConfig* ruleFor(std::span<const SizeConfig> rules, int32_t digits) {
  const auto rank = [](const SizeConfig& rule) {
    const bool is_upper = rule.cond == SizeConfig::COND::DIGIT_LESS;
    const int32_t tightness = rule.cond == SizeConfig::COND::NONE ? 0 : rule.value;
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

float widthOf(std::span<const Ref<Sprite>> slots) {
  float left = INFINITY;
  float right = -INFINITY;
  for (const Ref<Sprite>& slot : slots) {
    left = std::min(left, slot->object()->localPosition().x);
    right = std::max(right, slot->object()->localPosition().x + slot->size().x);
  }
  return slots.empty() ? 0 : right - left;
}

}  // namespace

REGISTER_COMPONENT(NumberTipSpriteLong);

void NumberTipSpriteLong::onCloned(const Component& original) {
  const auto& source = static_cast<const NumberTipSpriteLong&>(original);
  m_slot_xs = source.m_slot_xs;
  m_default_scale = source.m_default_scale;
}

void NumberTipSpriteLong::initialize() {
  if (std::exchange(m_init, true)) return;
  m_number.assign(sp_num.size(), 0);
  for (size_t digit = 0; digit < m_myList.size(); ++digit) {
    m_myList[digit] = fmt::format("dummy_num_{}", digit);
  }
  if (!m_default_scale) m_default_scale = Vec2(object()->localScale());
}

void NumberTipSpriteLong::Setup() {
  if (m_is_setup_begun || !TargetSprite) return;
  initialize();
  m_is_setup_begun = true;
  const Ref<AtlasSettings> atlases = getComponentInParents<AtlasSettings>();
  if (!atlases) return finishSetup();
  // The target names the family that it named when the atlases were asked for.
  atlases->setAtlas(bind(this, [this, name = TargetSprite->spriteName()] {
    TargetSprite->set_spriteName(name);
    finishSetup();
  }));
}

void NumberTipSpriteLong::finishSetup() {
  findDigitSprites();
  // What was given before is shown now. Until a value, a hyphen or hiding is given, the template's
  // own digits stay: the initial value is no number to show.
  if (param_num != INT64_MAX || m_is_hyphen || !m_is_enabled_sprite) updateNumber();
}

void NumberTipSpriteLong::findDigitSprites() {
  if (const Ptr<Atlas> atlas = TargetSprite->atlas()) {
    const std::string_view family = familyOf(TargetSprite->spriteName());
    for (const AtlasSprite& sprite : atlas->sprites()) {
      const size_t digit = sprite.name.back() - '0';
      if (digit < DIGIT_VALUES && familyOf(sprite.name) == family) m_myList[digit] = sprite.name;
    }
  }
  if (m_slot_xs.empty()) {
    for (const Ref<Sprite>& slot : sp_num) m_slot_xs.push_back(slot->object()->localPosition().x);
  }
  paint();
  m_setup = true;
}

void NumberTipSpriteLong::set_targetSprite(Ref<Sprite> sprite) {
  if (std::exchange(TargetSprite, sprite) != sprite) Setup();
}

void NumberTipSpriteLong::set_paramFloatNum(float num) {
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
    sp_num.at(slot)->set_spriteName(m_is_hyphen ? hyphen_sprite_name : m_myList.at(digit));
  };
  uint64_t whole = param_num < 0 ? 0 - static_cast<uint64_t>(param_num) : param_num;
  const int32_t decimals = m_is_float ? clampTo(decimal_digit, 0, slotCount()) : 0;
  if (m_is_float) {
    float rest = std::isfinite(m_param_float_num) ? std::abs(m_param_float_num) : 0;
    whole = static_cast<uint32_t>(truncateToInt(rest));
    for (int32_t slot = decimals - 1; slot >= 0; --slot, rest *= 10) {
      show(slot, clampTo(truncateToInt(std::fmod(rest, 1.0f) * 10), 0, 9));
    }
  }
  m_disp_digit = std::min(decimals + 1, slotCount());
  for (int32_t slot = decimals; slot < slotCount(); ++slot, whole /= 10) {
    if (whole > 0) m_disp_digit = slot + 1;
    show(slot, whole % 10);
  }
  for (int32_t i = 0; i < slotCount(); ++i) sp_num[i]->set_enabled(fix_digit || i < m_disp_digit);
}

void NumberTipSpriteLong::placeSlots() {
  for (int32_t i = 0; i < slotCount(); ++i) sp_num[i]->object()->setLocalX(m_slot_xs[i]);
  const float full_width = widthOf(sp_num);
  if (m_is_float && period_sprite) {
    const float gap = period_sprite->size().x * period_space;
    for (int32_t i = std::max(decimal_digit, 0); i < slotCount(); ++i) {
      sp_num[i]->object()->setLocalX(m_slot_xs[i] - gap);
    }
  }
  if (align_flag == ALIGN_FLAG::RIGHT) return;

  const std::span<const Ref<Sprite>> shown(sp_num.data(), fix_digit ? slotCount() : m_disp_digit);
  const float shift = (full_width - widthOf(shown)) * (align_flag == ALIGN_FLAG::LEFT ? 1 : 0.5f);
  for (const Ref<Sprite>& slot : sp_num) {
    slot->object()->setLocalX(slot->object()->localPosition().x - shift);
  }
}

void NumberTipSpriteLong::placeSigns() {
  const auto slotPos = [&](int32_t slot) { return sp_num.at(slot)->object()->localPosition(); };
  if (minus_sprite) {
    minus_sprite->set_enabled(minus_flag && param_num < 0);
    const int32_t leading = (fix_digit ? slotCount() : m_disp_digit) - 1;
    minus_sprite->object()->set_localPosition(slotPos(leading) + minus_pos);
  }
  if (!period_sprite) return;
  period_sprite->set_enabled(m_is_float && decimal_digit > 0 && decimal_digit < slotCount());
  if (!period_sprite->enabled()) return;
  Vec3 between = slotPos(decimal_digit);
  between.x = (between.x + slotPos(decimal_digit - 1).x) / 2;
  period_sprite->object()->set_localPosition(between);
}

void NumberTipSpriteLong::scaleByDigitCount() {
  if (resize_configs.empty()) return;
  const SizeConfig* rule = ruleFor(resize_configs, m_disp_digit);
  object()->set_localScale({rule ? rule->size_scale : *m_default_scale, object()->localScale().z});
}

void NumberTipSpriteLong::updateColor(Color color) {
  if (std::exchange(num_color, color) != color) paint();
}

void NumberTipSpriteLong::updateColor() {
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
  const size_t slot = is_left ? std::min(std::to_string(paramNum()).size(), sp_num.size()) - 1 : 0;
  return origin + sp_num.at(slot)->object()->localPosition() + Vec3(is_left ? -half : half, 0, 0);
}

}  // namespace ui::common
