#include "collection/album/card_cl_jump_window.h"

#include "shared/global/global.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(CardClJumpWindow);

void CardClJumpWindow::Open(int32_t num, int32_t max) {
  if (isOpen()) return;
  pageNum = num;
  pageMax = max;
  CmnWindowBase::Open();
}

bool CardClJumpWindow::DoInitialize() {
  labelTitle->set_text(StrTable::convTag(StrTable::format(StrTable::STORY, 50, 0)));
  labelButtonOK->set_text(StrTable::format(StrTable::COMMON, 0, 2));
  labelButtonCancel->set_text(StrTable::format(StrTable::COMMON, 0, 11));
  labelPageNum->me_submit += bind(this, &CardClJumpWindow::OnSubmitPageNum);
  return true;
}

void CardClJumpWindow::DoOpen() {
  labelPageNum->set_input_string(std::to_string(pageNum + 1));
  labelPageMax->set_text(StrTable::format(StrTable::COMMON, 10, 1, "", pageMax));
  labelInput->maxChars = static_cast<int32_t>(std::to_string(pageMax).size());
}

// The entry submits only on the return key: typing that ends with a tap elsewhere, such as on OK,
// is taken all the same.
void CardClJumpWindow::onFrame() {
  CmnWindowBase::onFrame();
  const bool was_editing = std::exchange(m_is_editing, labelInput->selected());
  if (was_editing && !m_is_editing) OnSubmitPageNum(labelPageNum->input_string());
}

void CardClJumpWindow::OnSubmitPageNum(const std::string& text) {
  const int32_t n = Global::parseInt(text);
  if (n > 0 && n <= pageMax) pageNum = n - 1;
  labelPageNum->set_input_string(std::to_string(pageNum + 1));
}

void CardClJumpWindow::OnOKButton() {
  // The tap on OK may have ended the typing in this very frame, before it was taken.
  if (std::exchange(m_is_editing, false) || labelInput->selected())
    OnSubmitPageNum(labelPageNum->input_string());
  funcOKButton();
  Close();
}

void CardClJumpWindow::OnCancelButton() {
  funcCancelButton();
  Close();
}

void CardClJumpWindow::DoDestroy() {
  funcOKButton.clear();
  funcCancelButton.clear();
}
