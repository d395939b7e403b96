#pragma once

#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/label.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

// Asks for one line of text, or without a field only for a tap on its button. It stays open until
// its caller has accepted the text and closes it.
class CmnInputWindow : public CmnWindowBase {
 public:
  void SetTitleText(std::string_view text) { titleLabel->set_text(text); }
  void SetBodyText(std::string_view text) { bodyLabel->set_text(text); }
  void SetCenterButtonText(std::string_view text) { centerButtonLabel->set_text(text); }
  void SetMaxInputChars(int32_t max_chars);
  // What the field starts with.
  const std::string& defaultInputText() const { return m_def_input_text; }
  void set_defaultInputText(std::string text);

  void OnCenterButton();
  void OnCloseButton() { Close(); }

  void onFrame() override;

 private:
  bool DoInitialize() override;

  Ref<TextInput> input;
  Ref<Label> titleLabel;
  Ref<Label> bodyLabel;
  // Shown while the field is empty.
  Ref<Label> defaultLabel;
  Ref<Label> centerButtonLabel;
  std::string m_def_input_text;

 public:
  Event<std::string> OnCenterButtonFunc;

  COMPONENT(CmnInputWindow, CmnWindowBase,
            BIND(titleLabel, bodyLabel, centerButtonLabel, m_def_input_text),
            BIND_OPTIONAL(input, defaultLabel), HANDLERS(OnCenterButton, OnCloseButton));
};

}  // namespace ui::cmn
