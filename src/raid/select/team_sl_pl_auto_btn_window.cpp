#include "raid/select/team_sl_pl_auto_btn_window.h"

#include "app/input/input_mgr.h"

REGISTER_COMPONENT(ui::teamsl::TeamSlPlAutoBtnWindow);

namespace ui::teamsl {

void TeamSlPlAutoBtnWindow::Open(Action callback) {
  // The touch that opened it is still down; only a later release closes it.
  m_was_pressed = false;
  UI_InOutObject::Open(std::move(callback));
}

void TeamSlPlAutoBtnWindow::Close(Action callback) {
  if (!is_open) return;
  UI_InOutObject::Close(std::move(callback));
  m_on_close_callback();
}

void TeamSlPlAutoBtnWindow::onFrame() {
  if (!is_open) return;
  const bool pressed = inputMgr().isPress();
  if (m_was_pressed && !pressed) Close();
  m_was_pressed = pressed;
}

}  // namespace ui::teamsl
