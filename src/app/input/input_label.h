#pragma once

#include "shared/singleton/ozm_component.h"

namespace engine {
class Label;
class TextInput;
}  // namespace engine

// A form's text field: a text input with a placeholder label of its own, shown while the field is
// empty and idle, and a length limit that is applied when editing ends.
class InputLabel : public OZMComponent {
 public:
  const std::string& input_string() const;
  void set_input_string(std::string text);
  // The limit that holds while typing.
  int32_t max_chars() const;
  void set_max_chars(int32_t count);
  bool is_active() const;

  void InputStart();
  // Whether touches reach it. It stays visible.
  void SetActive(bool active);
  void Reset();
  void SetDefault(std::string_view text);
  void HideDefaultText(bool b);
  void SetupActiveText() { HideDefaultText(!input_string().empty()); }

  void onCreate() override;
  void onFrame() override;

 private:
  void onSubmit(std::string text) { me_submit(text); }

  Ref<TextInput> m_input;
  // Zero is no limit.
  int32_t m_input_chars = 0;
  Ref<Label> m_prev_input_label;
  bool m_input_select = false;

 public:
  // The owning window hears the submitted text here.
  Event<std::string> me_submit;

  COMPONENT(InputLabel, OZMComponent, BIND(m_input, m_input_chars, m_prev_input_label));
};
