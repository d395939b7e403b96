/*
 * Fills small groups of labels and fits their surroundings to them. The two stretching backgrounds
 * get their margin in different ways: one derives it from the sprite at each new text, the other
 * measures it once in `onCreate` and puts off any text set before. The remaining components fill a
 * pair of numbers and switch a sprite and its labels between two looks.
 */
#include "ui/looks/label_parts.h"

namespace ui::common {

REGISTER_COMPONENT(AdjustSpriteOnLabelSize);
REGISTER_COMPONENT(NumberSetting);
REGISTER_COMPONENT(SlashSegmentNumber2);
REGISTER_COMPONENT(SpriteLabelColorChange);

void AdjustSpriteOnLabelSize::set_text(std::string text) {
  numText = std::move(text);
  SetLabelDirect(numText);
}

void AdjustSpriteOnLabelSize::SetLabelDirect(std::string_view text) {
  if (!labelNumber || !spriteBg) return;
  labelNumber->set_lineWidth(0);
  // The same text again leaves the background as it is, in size and in visibility.
  if (labelNumber->text() == text) return;
  labelNumber->set_text(text);
  spriteBg->set_enabled(!text.empty());
  if (text.empty()) return;
  const float width = labelNumber->printedSize().x + backgroundMargin();
  // A text 30 wide with a margin of 20 needs 50; a minimum of 64 would win over that. The height
  // stays.
  spriteBg->set_size({std::max(width, spriteBgMinWidth), spriteBg->size().y});
}

float AdjustSpriteOnLabelSize::backgroundMargin() const {
  if (!spriteBg->isSliced()) return 0;
  // About a centred pivot the margin is the sprite's border. Otherwise the distance between sprite
  // and label counts for both sides: 12 apart gives 24.
  if (pivotFraction(spriteBg->pivot()).x == 0.5f) return spriteBg->borderSize().x;
  return 2 *
         std::abs(spriteBg->object()->localPosition().x - labelNumber->object()->localPosition().x);
}

void NumberSetting::onCreate() {
  // Measured before the label is cleared. A sprite 100 wide about a text of 60 leaves 40, so a
  // later text of 25 gets a background of 65.
  widthBaseSprite = spriteBg->size().x - GetLabelWidth(labelNumber->text());
  labelNumber->set_text("");
  // Set before the callback runs, or the waiting text would be put off again.
  isInitialize = true;
  callbackInitialize.take()();
}

void NumberSetting::SetLabelDirect(std::string_view label) {
  if (!isInitialize) {
    // The text is copied, as the view may not outlive this call.
    callbackInitialize = bind(this, [this, text = std::string(label)] { SetLabelDirect(text); });
    return;
  }
  labelNumber->set_text(label);
  const float width = GetLabelWidth(label) + widthBaseSprite;
  const bool is_shown = !label.empty() && width > 0;
  spriteBg->set_enabled(is_shown);
  if (is_shown) spriteBg->set_size({width, spriteBg->size().y});
}

void SlashSegmentNumber2::SetNumbers(int32_t left_num, int32_t right_num) {
  SetNumbersString(std::to_string(left_num), std::to_string(right_num));
}

void SlashSegmentNumber2::SetNumbersString(std::string_view left_str, std::string_view right_str) {
  leftNumber->set_text(left_str);
  rightNumber->set_text(right_str);
}

void SpriteLabelColorChange::onCreate() {
  if (targetLabels.empty()) targetLabels = getComponentsInChildren<Label>();
  widgetState_ = WidgetState::Enabled;
  ChangeDisplay(WidgetState::Enabled);
}

void SpriteLabelColorChange::set_widgetState(WidgetState state) {
  widgetState_ = state;
  ChangeDisplay(state);
}

void SpriteLabelColorChange::ChangeDisplay(WidgetState state) {
  // Another value changes nothing on screen, though `set_widgetState` has stored it by then.
  if (state != WidgetState::Enabled && state != WidgetState::Disabled) return;
  const bool is_enabled = state == WidgetState::Enabled;
  targetSprite->set_spriteName(is_enabled ? enabledSpriteName : disabledSpriteName);
  for (const Ref<Label>& label : targetLabels) {
    label->set_color(is_enabled ? enabledColor : disabledColor);
    if (enableLabelEffect) {
      label->set_effectColor(is_enabled ? enabledEffectColor : disabledEffectColor);
    }
  }
}

}  // namespace ui::common
