/*
 * Puts off a window's opening while its loads are pending: `Open` only counts the request, and the
 * last `InitWaitEnd` opens the window.
 */
#include "ui/windows/cmn_window_base.h"

#include "ui/ui_host.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindowBase);

// The base window's own registration is left out: the back key reaches `NotifyBack` instead.
void CmnWindowBase::onCreate() {
  UiHost::back_key += bind(this, &CmnWindowBase::NotifyBack);
  UiHost::scene_change_started += bind(this, &CmnWindowBase::OnSceneChange);
  Initialize();
}

void CmnWindowBase::onDestroyed() {
  UiHost::back_key.remove(this, &CmnWindowBase::NotifyBack);
  UiHost::scene_change_started.remove(this, &CmnWindowBase::OnSceneChange);
  WindowBase::onDestroyed();
}

void CmnWindowBase::Open() {
  if (isOpen()) return;
  if (isInitWait()) {
    ++open_request_count;
    return;
  }
  // Asked only once the waits are over; a refusal then drops the request, as its count is already
  // cleared.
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
  // Three requests made during the wait still open the window once.
  if (std::exchange(open_request_count, 0) > 0) Open();
}

}  // namespace ui::cmn
