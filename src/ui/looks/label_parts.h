#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {

// A label on a background that stretches to its text.
class AdjustSpriteOnLabelSize : public OZMComponent {
 public:
  const std::string& text() const { return numText; }
  void set_text(std::string text);
  // Shows a text without storing it. An empty one hides the background.
  void SetLabelDirect(std::string_view text);
  float GetDiffWidth() const { return spriteBgMinWidth - spriteBg->size().x; }

  void onCreate() override { SetLabelDirect(numText); }

 private:
  float backgroundMargin() const;

  Ref<Label> labelNumber;
  Ref<Sprite> spriteBg;
  float spriteBgMinWidth = 0;
  std::string numText;
  COMPONENT(AdjustSpriteOnLabelSize, OZMComponent, BIND_OPTIONAL(labelNumber, spriteBg),
            BIND(spriteBgMinWidth, numText));
};

// A label on a background that keeps the margins which it has about the template's text.
class NumberSetting : public OZMComponent {
 public:
  float GetLabelWidth(std::string_view label) const { return labelNumber->printedWidthOf(label); }
  // An empty text hides the background. Before creation the last text waits for it.
  void SetLabelDirect(std::string_view label);

  void onCreate() override;

 private:
  Ref<Label> labelNumber;
  Ref<Sprite> spriteBg;
  float widthBaseSprite = 0;
  bool isInitialize = false;
  Action callbackInitialize;
  COMPONENT(NumberSetting, OZMComponent, BIND(labelNumber, spriteBg));
};

// The two sides of "3 / 10".
class SlashSegmentNumber2 : public OZMComponent {
 public:
  void SetNumbers(int32_t left_num, int32_t right_num);
  void SetNumbersString(std::string_view left_str, std::string_view right_str);

 private:
  Ref<Label> leftNumber;
  Ref<Label> rightNumber;
  COMPONENT(SlashSegmentNumber2, OZMComponent, BIND(leftNumber, rightNumber));
};

NAMED_ENUM(WidgetState, int32_t, Enabled, Disabled);

// Switches a sprite and some labels between an enabled and a disabled look.
class SpriteLabelColorChange : public OZMComponent {
 public:
  WidgetState widgetState() const { return widgetState_; }
  void set_widgetState(WidgetState state);
  void ChangeDisplay(WidgetState state);

  void onCreate() override;

 private:
  Ref<Sprite> targetSprite;
  std::string enabledSpriteName;
  std::string disabledSpriteName;
  // Without any, all on and below its object.
  std::vector<Ref<Label>> targetLabels;
  Color enabledColor = kWhite;
  Color disabledColor = kWhite;
  bool enableLabelEffect = false;
  Color enabledEffectColor = kBlack;
  Color disabledEffectColor = kBlack;
  WidgetState widgetState_ = WidgetState::Enabled;
  COMPONENT(SpriteLabelColorChange, OZMComponent,
            BIND(targetSprite, enabledSpriteName, disabledSpriteName, targetLabels, enabledColor,
                 disabledColor, enableLabelEffect, enabledEffectColor, disabledEffectColor));
};

}  // namespace ui::common
