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
  if (input && defaultLabel) defaultLabel->object()->setActive(input->label->text().empty());
}

bool CmnInputWindow::DoInitialize() {
  if (input) {
    input->set_text(m_def_input_text);
    postOpenCallback += bind(this, [this] { input->set_selected(true); });
    input->submitted += bind(this, &CmnInputWindow::OnCenterButton);
  }
  object()->setActive(false);
  return true;
}

}  // namespace ui::cmn
