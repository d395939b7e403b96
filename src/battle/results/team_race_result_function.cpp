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

using ui::result::NextBtn;
using ui::result::TeamRaceResultSet;

namespace {

template <class T>
void destroyMade(const std::optional<ui::TemplateLoad<T>>& load) {
  if (!load) return;
  if (const Ref<T> made = load->result()) destroy(made->object());
}

}  // namespace

bool TeamRaceResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::TeamRaceResultData>() : nullptr;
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
  const Ref<TeamRaceResultSet> panel = TeamRaceResultSet::Instance();
  panel->uiInOut(true);
  co_await nextFrame();
  co_await until([&] { return panel->isAnimEnd(); });
  ScreenEffectMgr::Instance()->wall();
  while (!panel->isDirectionEnd()) {
    panel->updateDirection();
    co_await nextFrame();
  }
  NextBtn::Instance()->uiInOut(true);
  ScreenEffectMgr::Instance()->clearWall();
  // A tap catcher of its own, gone with the first tap; the flow still waits for the next button.
  m_touch_load = ui::loadTemplate<ui::common::TouchScreen>(
      "Cmn_TouchScreen", {Global::ANCHOR::RB, Global::LAYER::N}, this,
      [](Ref<ui::common::TouchScreen> touch) {
        touch->is_self_close = true;
        touch->is_auto_delete = true;
        touch->show();
      });
  co_await nextPressed();
  ScreenEffectMgr::Instance()->wall();
  panel->uiInOut(false);
  NextBtn::Instance()->uiInOut(false);
  co_await nextFrame();
  co_await until([&] { return panel->isAnimEnd(); });
}

// The racers' window opens even when the player raced alone beside the computer.
Routine TeamRaceResultFunction::members() {
  const Ref<ui::result::TeamBattleMemberWindow> window = co_await *m_member_load;
  ScreenEffectMgr::Instance()->clearWall();
  if (!window) co_return;
  co_await until([&] { return !window || window->is_ready(); });
  if (!window) co_return;
  window->Open();
  co_await until([&] { return !window || !window->is_open(); });
}

void TeamRaceResultFunction::release() {
  destroyMade(m_member_load);
  destroyMade(m_touch_load);
  ResultFunctionBase::release();
}
