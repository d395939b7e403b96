#pragma once

#include "battle/results/result_mgr.h"
#include "engine/core/awaitables.h"
#include "shared/global/scene_id.h"
#include "ui/windows/waits.h"

namespace ui::cmn {
class CmnInputWindow;
class CmnWindowBonus;
}  // namespace ui::cmn
namespace ui::common {
class TouchScreen;
}

// The base of the result flows, one for each kind of result. It makes the two windows that every
// kind may need, and plays the kind's flow as a routine of the result scene, from the end of the
// scene's fade-in to the screen that the flow leaves for.
class ResultFunctionBase : public Object {
 public:
  ResultFunctionBase();

  // Called once a frame until it succeeds: both windows have been made, or have failed to be, and
  // the kind is prepared.
  bool initialize();
  bool run() { return m_initialized && _run(); }
  // The scene's fade-in has ended: the flow starts on `owner`, as soon as it is initialized.
  void startAnim(Component& owner);
  // The flow has started and not yet ended.
  bool isRun() const { return m_flow.isRunning(); }

  virtual void release();
  // The next buttons.
  virtual void onNext() { m_next.fire(); }
  virtual void onRetry() { m_explore_retry = true; }
  virtual void onReplay() {}
  virtual bool _initialize() { return false; }
  virtual bool _run() { return false; }

  // The centre button of the unlock window: leaves for what the shown notice has opened.
  void OnUnlockGo(const std::string& str);

 protected:
  // The kind's own flow.
  virtual Routine flow();

  // Ends the flow, so that its own way out cannot take the place of this one.
  void leaveFor(SCENE_ID scene, int32_t page);
  Trigger::Next nextPressed() const { return m_next.next(); }

  // A result panel that comes in, plays its presentation and goes out.
  struct PresentedPanel {
    std::function<void(bool)> in_out;
    std::function<bool()> is_anim_end;
    std::function<bool()> is_direction_end;
    std::function<void()> update_direction;

    template <class Panel>
    static PresentedPanel of(const Ref<Panel>& panel) {
      return {.in_out = [panel](bool is_in) { panel->uiInOut(is_in); },
              .is_anim_end = [panel] { return panel->isAnimEnd(); },
              .is_direction_end = [panel] { return panel->isDirectionEnd(); },
              .update_direction = [panel] { panel->updateDirection(); }};
    }
  };
  using TouchLoad = std::optional<ui::TemplateLoad<ui::common::TouchScreen>>;

  // The panel comes in and plays its presentation behind the touch wall; then the next button
  // waits over a tap catcher of its own, made into `touch`, which goes with its first tap, and the
  // panel leaves with the button.
  Routine presentToNext(PresentedPanel panel, TouchLoad& touch);
  // The tap catcher goes, when it was made.
  static void destroyTouch(const TouchLoad& touch);
  // The clear info and the commander panel come in, or go out.
  static Routine panelsInOut(bool is_in);
  // The commander's experience, level-ups and drops, a step a frame, behind the touch wall.
  // With `holds_title`, the result's title goes back on the title plate on each frame.
  static Routine commanderPresentation(bool holds_title = false);
  Routine bonusWindow();
  // One window for each notice from `m_unlock_index` on; `may_stop` is asked before each.
  Routine unlockNotices(bool (*may_stop)() = nullptr);

  bool m_initialized = false;
  Ref<ui::cmn::CmnWindowBonus> m_bonus_wnd;
  Ref<ui::cmn::CmnInputWindow> m_unlock_wnd;
  int32_t m_unlock_index = 0;
  bool m_explore_retry = false;

 private:
  Routine play();
  void openUnlockWindow(const ResultMgr::ResultData::UNLOCK::INFO& info);

  ui::TemplateLoad<ui::cmn::CmnWindowBonus> m_bonus_load;
  ui::TemplateLoad<ui::cmn::CmnInputWindow> m_unlock_load;
  bool m_has_windows = false;
  // The unlock window's centre button went nowhere: the same notice shows again.
  bool m_show_unlock_again = false;
  Trigger m_next;
  RoutineHandle m_flow;
  bool m_is_started = false;
};
