/*
 * Keeps the callback for the player's own way out, which the back action and the leave handler
 * share.
 */
#include "raid/partner_select/team_sl_pl_matching_window.h"

#include "shared/text/str_table.h"

REGISTER_COMPONENT(TeamSlPlMatchingWindow);

namespace {

constexpr int32_t kLookingText = 21;

}  // namespace

void TeamSlPlMatchingWindow::show(Action on_leave) {
  m_on_leave = std::move(on_leave);
  setMessage(StrTable::getString(StrTable::PVP, 0, kLookingText));
  if (!isOpen()) Open();
}

void TeamSlPlMatchingWindow::setMessage(std::string_view text) { m_message->set_text(text); }

void TeamSlPlMatchingWindow::dismiss() {
  m_on_leave = nullptr;
  if (isOpen()) Close();
}

void TeamSlPlMatchingWindow::OnClickLeave() {
  // Taken out before closing, so the callback runs last and may call show() again with a new one.
  const Action leave = m_on_leave.take();
  if (isOpen()) Close();
  leave();
}
