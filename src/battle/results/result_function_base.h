#pragma once

#include "battle/results/result_mgr.h"
#include "shared/global/scene_id.h"

namespace ui::cmn {
class CmnInputWindow;
class CmnWindowBonus;
}  // namespace ui::cmn

// The base of the result step machines, one for each kind of result. It keeps the packed step
// (main step x 256 + sub step) and the two windows that every kind may need.
class ResultFunctionBase : public Object {
 public:
  ResultFunctionBase();

  // Called once a frame until it succeeds: the windows have arrived and the kind is prepared.
  bool initialize();
  bool run() { return m_initialized && _run(); }
  void update() {
    if (isRun()) _update();
  }
  bool isRun() const { return m_initialized && m_step != 0; }

  virtual void release();
  virtual void onNext() { setSubStep(getSubStep() + 1); }
  virtual void onRetry() { m_explore_retry = true; }
  virtual void onReplay() { setSubStep(getSubStep() + 2); }
  // The scene's fade-in has ended.
  virtual void startAnim() {}
  virtual bool _initialize() { return false; }
  virtual bool _run() { return false; }
  virtual void _update() {}

  // The centre button of the unlock window: leaves for what the shown notice has opened.
  void OnUnlockGo(const std::string& str);

  void setMainStep(int32_t main_step);
  void setSubStep(int32_t sub_step);
  int32_t getMainStep() const { return (m_step >> 8) & 0xFF; }
  int32_t getSubStep() const { return m_step & 0xFF; }
  int32_t step() const { return m_step; }

 protected:
  void leaveFor(SCENE_ID scene, int32_t page);
  // Fills and opens the unlock window with notice `m_unlock_index`; false while it is not ready.
  bool openUnlockWindow();
  // The notices one after another, then true.
  bool stepUnlockNotices();

  bool m_initialized = false;
  int32_t m_step = 0;
  Ref<ui::cmn::CmnWindowBonus> m_bonus_wnd;
  Ref<ui::cmn::CmnInputWindow> m_unlock_wnd;
  int32_t m_unlock_index = 0;
  bool m_explore_retry = false;
};
