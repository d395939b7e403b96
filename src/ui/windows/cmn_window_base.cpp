#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindowBase);

void CmnWindowBase::Open() {
  if (isOpen()) return;
  if (isInitWait()) {
    ++open_request_count;
    return;
  }
  if (!IsCanOpen()) return;
  object()->setActive(true);
  DoOpen();
  WindowBase::Open();
}

void CmnWindowBase::Close() {
  if (!isOpen()) return;
  DoClose();
  WindowBase::Close();
}

void CmnWindowBase::InitWaitEnd() {
  if (--init_wait_count > 0) return;
  if (std::exchange(open_request_count, 0) > 0) Open();
}

}  // namespace ui::cmn
