/*
 * Registers the four window components and lets NaviCommentWindow tell its subscribers once the
 * base class has finished closing.
 */
#include "home/windows/home_message_windows.h"

REGISTER_COMPONENT(HomePopupMessageWindow);
REGISTER_COMPONENT(NaviWindow);

namespace ui::home {

REGISTER_COMPONENT(HomeMessageWindow);
REGISTER_COMPONENT(NaviCommentWindow);

void NaviCommentWindow::_close_fin() {
  MessageWindowBase::_close_fin();
  OnCloseWindowDelegate();
}

}  // namespace ui::home
