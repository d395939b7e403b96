#include "collection/cardinfo/card_info_select_all_window.h"

namespace ui::cardinfo {

REGISTER_COMPONENT(CardInfoSelectAllWindow);

using common::ToggleState;

// Every opening starts from every card; the switch tells nobody of that.
void CardInfoSelectAllWindow::DoOpen() {
  favoriteOnlyToggle->SetSelectedFlagNotEvents(ToggleState::Unselected);
}

void CardInfoSelectAllWindow::OnBatchSelectButton() {
  if (OnBatchSelectFunc) {
    OnBatchSelectFunc(favoriteOnlyToggle->toggleState() == ToggleState::Selected);
  }
  Close();
}

}  // namespace ui::cardinfo
