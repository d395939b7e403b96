#pragma once

#include "ui/windows/window_base.h"

namespace ui::cmn {

// The base of the common windows: it can put off opening until what it shows has loaded.
class CmnWindowBase : public WindowBase {
 public:
  Event<>& endedOpenAnimationFunc = postOpenCallback;
  Event<>& endedCloseAnimationFunc = postCloseCallback;
  Event<>& notifyBackFunc = backKeyCallback;
  Event<>& destroyFunc = destoroyCallback;

  // While waits are pending, it opens when the last one ends.
  void Open() override;
  void Close() override;

  // Around each load that must end, well or not, before the window may appear.
  void InitWait() { ++init_wait_count; }
  void InitWaitEnd();
  bool isInitWait() const { return init_wait_count > 0; }
  bool isOpenPending() const { return open_request_count > 0; }

  void onCreate() override;
  void onDestroyed() override;

 protected:
  // The object is active, and `isOpen` still false.
  virtual void DoOpen() {}
  // Not on the back key, unless `DoNotifyBack` calls `Close`.
  virtual void DoClose() {}
  virtual bool IsCanOpen() { return true; }

 public:
  // What the back key reaches in place of `OnNotifyBack`, open or not. True uses the key up.
  virtual bool NotifyBack() { return OnNotifyBack(); }

 private:
  int32_t init_wait_count = 0;
  int32_t open_request_count = 0;
  COMPONENT(CmnWindowBase, WindowBase);
};

}  // namespace ui::cmn
