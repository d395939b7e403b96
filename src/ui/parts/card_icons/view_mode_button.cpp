/*
 * Ties the mode button to a window that it requests once, on its first frame, and receives through
 * adoptWindow. Until the window is there, a click does nothing and only the open type is
 * remembered. Afterwards the window's close callback brings the chosen mode back as the button's
 * index.
 */
#include "ui/parts/card_icons/view_mode_button.h"

#include "collection/inventory/card_view_change_window.h"
#include "ui/factory/ui_mgr.h"

namespace ui::common {

using card_inve::CardInveCardViewChangeWindow;

REGISTER_COMPONENT(CardViewImageChangeBtn);

void CardViewImageChangeBtn::SetOpenType(OpenType type) {
  m_open_type = type;
  if (cardViewChangeWindow) cardViewChangeWindow->SetOpenMode(m_open_type == OpenType::Buddy);
}

void CardViewImageChangeBtn::OnClick() {
  if (!cardViewChangeWindow) return;
  cardViewChangeWindow->Open(static_cast<IconViewMode>(selectedIndex()));
  cardViewChangeWindow->SetOpenMode(m_open_type == OpenType::Buddy);
  Sound::onShotSE(clickSE_ID);
}

void CardViewImageChangeBtn::onFirstFrame() {
  UIMgr::create<CardInveCardViewChangeWindow>(
      "CardInve_FilterMenu02", {Global::ANCHOR::C, Global::LAYER::N},
      bind(this, &CardViewImageChangeBtn::adoptWindow), this);
}

void CardViewImageChangeBtn::onDestroyed() {
  if (cardViewChangeWindow) destroy(cardViewChangeWindow->object());
  MultiImageChangeButton::onDestroyed();
}

void CardViewImageChangeBtn::adoptWindow(Ref<CardInveCardViewChangeWindow> window) {
  if (!window) return;
  cardViewChangeWindow = window;
  window->me_close_callback += bind(this, &CardViewImageChangeBtn::OnChardViewChange);
  // The window waits hidden from the start; OnClick opens this same one each time.
  window->object()->setActive(false);
}

}  // namespace ui::common
