#include "ui/dialogs/cmn_input_window.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnInputWindow);

void CmnInputWindow::SetMaxInputChars(int32_t max_chars) {
  if (input) input->maxChars = max_chars;
}

void CmnInputWindow::set_defaultInputText(std::string text) {
  m_def_input_text = std::move(text);
  if (input) input->set_text(m_def_input_text);
}

void CmnInputWindow::OnCenterButton() {
  if (!isClosing()) OnCenterButtonFunc(input ? input->text() : "");
}

void CmnInputWindow::onFrame() {
  if (!input || !input->label || !defaultLabel) return;
  // The field shows either the placeholder or what has been typed, never both. The caret lies on
  // the field's label, so the label stops drawing instead of going out.
  const bool empty = input->label->text().empty();
  defaultLabel->object()->setActive(empty);
  input->label->set_enabled(!empty);
}

bool CmnInputWindow::DoInitialize() {
  if (input) {
    input->set_text(m_def_input_text);
    postOpenCallback += bind(this, [this] { input->set_selected(true); });
  }
  object()->setActive(false);
  return true;
}

}  // namespace ui::cmn
