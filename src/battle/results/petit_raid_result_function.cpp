/*
 * Plays the result of a petit raid as one coroutine. _initialize fills the panels, then flow
 * awaits the score, the commander, the members, the notices and the pop-ups one after the other
 * before it leaves the screen. Touches are held back by the wall of ScreenEffectMgr except where a
 * step waits for the player.
 */
#include "battle/results/petit_raid_result_function.h"

#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/petit_raid_result_set.h"
#include "battle/results/parts/result_buttons.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/rewards/cmn_window_bonus.h"
#include "ui/touch/touch_screen.h"

using ui::result::ClearInfoSet;
using ui::result::DravelResultSet;
using ui::result::NextBtn;
using ui::result::PetitRaidResultSet;

bool PetitRaidResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::TeamBattleResultData>() : nullptr;
  // The later steps call Instance on these panels without a check, so all three must exist before
  // the flow may start.
  if (!m_res_data || !ClearInfoSet::getInstance() || !DravelResultSet::getInstance() ||
      !PetitRaidResultSet::getInstance()) {
    return false;
  }
  loadMembersAndTouch(true);
  ClearInfoSet::Instance()->initialize(m_res_data.get());
  PetitRaidResultSet::Instance()->initialize(m_res_data);
  DravelResultSet::Instance()->initialize(m_res_data);
  // A petit raid has no bonus window.
  if (m_bonus_wnd) m_bonus_wnd->object()->setActive(false);
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) {
    menu->title()->SetTitle(menu::Title::RaidResult, true);
  }
  return true;
}

Routine PetitRaidResultFunction::flow() {
  co_await score();
  co_await commander();
  // Awaited only here, so that the score and the commander do not have to wait for the members'
  // window.
  if (m_member_load) m_member_wnd = co_await *m_member_load;
  co_await members();
  co_await unlockNotices();
  co_await popUps();
  leave();
}

Routine PetitRaidResultFunction::score() {
  ClearInfoSet::Instance()->uiInOut(true);
  // A touch shows the whole score at once.
  co_await presentToNext(PresentedPanel::of(PetitRaidResultSet::Instance()), m_score_touch_load);
}

Routine PetitRaidResultFunction::commander() {
  const Ref<DravelResultSet> panel = DravelResultSet::Instance();
  panel->uiInOut(true);
  // One frame passes before isAnimEnd is asked, which gives the slide just started time to count
  // as playing.
  co_await nextFrame();
  co_await until([&] { return panel->isAnimEnd(); });
  co_await commanderPresentation();
  if (m_touch_load) m_touch_screen = co_await *m_touch_load;
  ScreenEffectMgr::Instance()->clearWall();
  waitForTap();
  co_await nextPressed();
  // The wall goes up again as soon as the press has come, so that no touch lands while the button
  // and the panels slide out.
  ScreenEffectMgr::Instance()->wall();
  if (m_touch_screen) m_touch_screen->close();
  NextBtn::Instance()->uiInOut(false);
  co_await panelsInOut(false);
}

void PetitRaidResultFunction::release() {
  destroyTouch(m_score_touch_load);
  TeamBattleResultFunction::release();
}
