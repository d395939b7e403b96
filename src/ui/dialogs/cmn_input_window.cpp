#include "ui/dialogs/cmn_input_window.h"

#include "shared/text/str_table.h"

namespace ui::cmn {
namespace {

constexpr int32_t kInputTexts = 60;
constexpr int32_t kCutText = 0;

}  // namespace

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

// What did not fit is not dropped without a word.
void CmnInputWindow::OnOverflow() {
  if (!input) return;
  bodyLabel->set_text(m_body_text + "\n" +
                      StrTable::format(StrTable::COMMON, kInputTexts, kCutText, input->maxChars));
}

bool CmnInputWindow::DoInitialize() {
  if (input) {
    input->set_text(m_def_input_text);
    postOpenCallback += bind(this, [this] { input->set_selected(true); });
    input->submitted += bind(this, &CmnInputWindow::OnCenterButton);
    input->overflowed += bind(this, &CmnInputWindow::OnOverflow);
  }
  object()->setActive(false);
  return true;
}

}  // namespace ui::cmn
