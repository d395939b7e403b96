/*
 * Shows a team race's outcome as a chain of coroutines: the result set's panel, then the racers'
 * window, then the home scene as the next one. `_initialize` fills the result set and starts the
 * window's load early, so `members` waits only for what is left of it. `release` takes down what
 * both loads made before the base class releases.
 */
#include "battle/results/team_race_result_function.h"

#include "app/scene/simple_scene_mgr.h"
#include "battle/results/parts/member_windows.h"
#include "battle/results/parts/result_buttons.h"
#include "battle/results/parts/team_race_result_set.h"
#include "ui/dialogs/cmn_input_window.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/rewards/cmn_window_bonus.h"
#include "ui/touch/touch_screen.h"

using ui::result::TeamRaceResultSet;

bool TeamRaceResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::TeamRaceResultData>() : nullptr;
  // Failing here leaves `m_member_load` unset, and `members` dereferences it without a test, so
  // `flow` relies on this having succeeded.
  if (!m_res_data || !TeamRaceResultSet::getInstance()) return false;
  TeamRaceResultSet::Instance()->initialize(m_res_data);
  if (!m_member_load) {
    m_member_load = ui::loadTemplate<ui::result::TeamBattleMemberWindow>(
        "Result_Window01", {Global::ANCHOR::C, Global::LAYER::N}, this);
  }
  if (m_bonus_wnd) m_bonus_wnd->object()->setActive(false);
  if (m_unlock_wnd) m_unlock_wnd->object()->setActive(false);
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) {
    menu->title()->SetTitle(menu::Title::ExplorePreparation_Result, true);
  }
  return true;
}

Routine TeamRaceResultFunction::flow() {
  co_await result();
  co_await members();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

Routine TeamRaceResultFunction::result() {
  co_await presentToNext(PresentedPanel::of(TeamRaceResultSet::Instance()), m_touch_load);
}

// The racers' window opens even when the player raced alone beside the computer.
Routine TeamRaceResultFunction::members() {
  const Ref<ui::result::TeamBattleMemberWindow> window = co_await *m_member_load;
  ScreenEffectMgr::Instance()->clearWall();
  if (!window) co_return;
  // The window can vanish while this coroutine is suspended. Each wait therefore also ends on a
  // null reference, and the window is tested again before it is opened.
  co_await until([&] { return !window || window->is_ready(); });
  if (!window) co_return;
  window->Open();
  co_await until([&] { return !window || !window->is_open(); });
}

void TeamRaceResultFunction::release() {
  if (m_member_load) {
    if (const Ref<ui::result::TeamBattleMemberWindow> made = m_member_load->result()) {
      destroy(made->object());
    }
  }
  destroyTouch(m_touch_load);
  ResultFunctionBase::release();
}
