/*
 * Keeps a text input and its placeholder label in step: one of the two labels is shown at a time.
 * Setting the text decides which by whether it is empty, while a selected field hides the
 * placeholder even when empty. The selection is polled each frame, and its loss is what triggers
 * the trim.
 */
#include "app/input/input_label.h"

#include "engine/core/text.h"
#include "engine/input/box_collider.h"
#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/label.h"

REGISTER_COMPONENT(InputLabel);

void InputLabel::onCreate() {
  m_input->submitted += bind(this, &InputLabel::onSubmit);
  SetupActiveText();
}

void InputLabel::onFrame() {
  const bool selected = m_input->selected();
  // Stores the new state and compares it with the old one, so the rest runs only in the frame of a
  // change.
  if (std::exchange(m_input_select, selected) == selected) return;
  if (selected) return HideDefaultText(true);
  SetupActiveText();
  // Counts UTF-16 units: with a limit of 5, a text of 8 units keeps its first 5.
  if (m_input_chars > 0 && utf16Length(input_string()) > m_input_chars)
    m_input->set_text(utf16Substring(input_string(), 0, m_input_chars));
}

const std::string& InputLabel::input_string() const { return m_input->text(); }

void InputLabel::set_input_string(std::string text) {
  m_input->set_text(std::move(text));
  SetupActiveText();
}

int32_t InputLabel::max_chars() const { return m_input->maxChars; }

void InputLabel::set_max_chars(int32_t count) { m_input->maxChars = count; }

bool InputLabel::is_active() const { return m_input->object()->activeSelf(); }

void InputLabel::InputStart() { m_input->set_selected(true); }

void InputLabel::SetActive(bool active) {
  if (const auto box = m_input->getComponentInChildren<BoxCollider>()) box->set_enabled(active);
}

void InputLabel::Reset() {
  // If the input is still selected, the next frame sees this as a new selection and hides the
  // placeholder again.
  m_input_select = false;
  m_input->set_defaultText("");
  set_input_string("");
}

void InputLabel::SetDefault(std::string_view text) { m_prev_input_label->set_text(text); }

void InputLabel::HideDefaultText(bool b) {
  // The input finds its label as it is created, which may be after this component.
  if (!m_input->label) m_input->label = m_input->getComponentInChildren<Label>(Search::All);
  m_input->label->object()->setActive(b);
  m_prev_input_label->object()->setActive(!b);
}
