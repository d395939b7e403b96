#include "ui/dialogs/cmn_text_picker_window.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnTextPickerWindow);
REGISTER_COMPONENT(CmnTextPickerItem);

bool CmnTextPickerWindow::DoInitialize() {
  installItemTexts();
  return true;
}

void CmnTextPickerWindow::installItemTexts() {
  CmnTextPickerItem::resetItemUpdateFunc();
  CmnTextPickerItem::OnItemUpdateFunc = bind(this, &CmnTextPickerWindow::GetString);
}

void CmnTextPickerWindow::OpenWithTextsAndIndex(std::vector<std::string> view_texts,
                                                int32_t index) {
  viewTexts = std::move(view_texts);
  installItemTexts();
  Open();
  anm_scale_obj->setActive(true);
  picker->setItemCount(std::ssize(viewTexts));
  picker->updateItems();
  picker->setItemIndex(index, false);
}

void CmnTextPickerWindow::OpenWithIndex(int32_t index) {
  installItemTexts();
  Open();
  picker->setItemIndex(index, false);
}

std::string CmnTextPickerWindow::GetString(int32_t index) const {
  return index >= 0 && index < std::ssize(viewTexts) ? viewTexts.at(index) : "";
}

void CmnTextPickerWindow::OnDecisionButton() {
  if (isClosing()) return;
  OnDecisionButtonFunc(nowSelectedIndex());
  if (autoClose) Close();
}

bool CmnTextPickerItem::updateItem() {
  if (OnItemUpdateFunc) itemLabel->set_text(OnItemUpdateFunc(m_index));
  return true;
}

}  // namespace ui::cmn
