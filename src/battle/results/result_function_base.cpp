/*
 * Carries out what the result flows have in common. The constructor starts loading two windows,
 * `initialize` is polled until they have settled and the kind is ready, and `play` holds the flow
 * back until then, so `startAnim` may come earlier. The protected routines are steps for a kind's
 * `flow` to string together, and some return with the touch wall still up. The unlock button's
 * handler and `unlockNotices` work on the same index and flag, and leaving for another scene stops
 * the flow.
 */
#include "battle/results/result_function_base.h"

#include "app/scene/simple_scene_mgr.h"
#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/result_buttons.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/cmn_input_window.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/rewards/cmn_window_bonus.h"
#include "ui/touch/touch_screen.h"

using RESULT_KIND = ResultMgr::RESULT_KIND;
using UNLOCK = ResultMgr::ResultData::UNLOCK;
using ui::result::ClearInfoSet;
using ui::result::DravelResultSet;

ResultFunctionBase::ResultFunctionBase()
    : m_bonus_load(ui::loadTemplate<ui::cmn::CmnWindowBonus>(
          "Cmn_WindowBonus", {Global::ANCHOR::C, Global::LAYER::N}, this)),
      m_unlock_load(ui::loadTemplate<ui::cmn::CmnInputWindow>(
          "Cmn_Window07", {Global::ANCHOR::C, Global::LAYER::N}, this)) {}

bool ResultFunctionBase::initialize() {
  if (m_initialized) return true;
  if (!m_bonus_load.isDone() || !m_unlock_load.isDone()) return false;
  // `_initialize` may take many frames to succeed, so this part must run once only: adding the
  // handler on each try would make one tap call `OnUnlockGo` several times.
  if (!std::exchange(m_has_windows, true)) {
    m_bonus_wnd = m_bonus_load.result();
    m_unlock_wnd = m_unlock_load.result();
    if (m_unlock_wnd)
      m_unlock_wnd->OnCenterButtonFunc += bind(this, &ResultFunctionBase::OnUnlockGo);
  }
  // The base version returns false, so a kind must override it or its flow keeps waiting in
  // `play`.
  if (!_initialize()) return false;
  m_initialized = true;
  return true;
}

void ResultFunctionBase::startAnim(Component& owner) {
  if (std::exchange(m_is_started, true)) return;
  m_flow = owner.startRoutine(play(), "ResultFlow");
}

Routine ResultFunctionBase::play() {
  co_await until([&] { return m_initialized; });
  co_await flow();
}

Routine ResultFunctionBase::flow() { co_return; }

void ResultFunctionBase::release() {
  // The flow stops before the windows go, since one of its steps may be waiting on them.
  m_flow.stop();
  if (m_bonus_wnd) destroy(m_bonus_wnd->object());
  if (m_unlock_wnd) destroy(m_unlock_wnd->object());
  m_bonus_wnd = nullptr;
  m_unlock_wnd = nullptr;
  m_initialized = false;
}

void ResultFunctionBase::OnUnlockGo(const std::string& /*str*/) {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  if (!results || !results->res_data()) return;
  const ResultMgr::ResultData& data = *results->res_data();
  // The index moves on only after the window has closed, so here it still points to the shown
  // notice.
  const UNLOCK::INFO& info = data.unlock.info_list.at(m_unlock_index);
  std::optional<SCENE_ID> scene;
  switch (info.type) {
    case UNLOCK::TYPE::BATTLE:
    case UNLOCK::TYPE::TEAMBATTLE_STORY:
      // Set before a scene is chosen. When one is, `leaveFor` stops the flow and the flag no
      // longer matters; when none is, `unlockNotices` opens the same notice again.
      m_show_unlock_again = true;
      switch (info.start_rule) {
        case TEAMBATTLE_START_RULE::SOLO_ONLY_MYDECK:
        case TEAMBATTLE_START_RULE::SOLO_ONLY: scene = SCENE_TEAM_START_ONE; break;
        case TEAMBATTLE_START_RULE::MULTI_ONLY: scene = SCENE_TEAM_START_MAKE; break;
        default:
          // Without a fixed rule the next battle starts as the last one did: after `TEAMBATTLE`
          // comes `SCENE_TEAM_START_MAKE`. Kinds not named here choose no scene.
          if (data.kind == RESULT_KIND::SOLOBATTLE ||
              data.kind == RESULT_KIND::SOLO_STORY_TEAMBATTLE)
            scene = SCENE_TEAM_START_ONE;
          if (data.kind == RESULT_KIND::TEAMBATTLE || data.kind == RESULT_KIND::STORY_TEAMBATTLE)
            scene = SCENE_TEAM_START_MAKE;
      }
      if (scene) leaveFor(*scene, info.id);
      return;
    case UNLOCK::TYPE::STORY: return leaveFor(SCENE_STORY_MENU, 0);
    default: return;
  }
}

void ResultFunctionBase::leaveFor(SCENE_ID scene, int32_t page) {
  sceneMgr().setNextSceneID(scene, {.page_id = page});
  m_flow.stop();
}

// `panel` is copied into the routine, but `touch` is a reference used after several waits, so the
// caller's object must outlive it. The wall is still up on return.
Routine ResultFunctionBase::presentToNext(PresentedPanel panel, TouchLoad& touch) {
  panel.in_out(true);
  // A frame passes before the end test, which could otherwise still read the state from before the
  // move.
  co_await nextFrame();
  co_await until([&] { return panel.is_anim_end(); });
  ScreenEffectMgr::Instance()->wall();
  while (!panel.is_direction_end()) {
    panel.update_direction();
    co_await nextFrame();
  }
  ui::result::NextBtn::Instance()->uiInOut(true);
  ScreenEffectMgr::Instance()->clearWall();
  // The flow still waits for the next button once the catcher has gone.
  touch = ui::loadTemplate<ui::common::TouchScreen>("Cmn_TouchScreen",
                                                    {Global::ANCHOR::RB, Global::LAYER::N}, this,
                                                    [](Ref<ui::common::TouchScreen> catcher) {
                                                      catcher->is_self_close = true;
                                                      catcher->set_is_auto_delete(true);
                                                      catcher->show();
                                                    });
  co_await nextPressed();
  ScreenEffectMgr::Instance()->wall();
  panel.in_out(false);
  ui::result::NextBtn::Instance()->uiInOut(false);
  co_await nextFrame();
  co_await until([&] { return panel.is_anim_end(); });
}

void ResultFunctionBase::destroyTouch(const TouchLoad& touch) {
  if (!touch) return;
  if (const Ref<ui::common::TouchScreen> catcher = touch->result()) destroy(catcher->object());
}

Routine ResultFunctionBase::panelsInOut(bool is_in) {
  ClearInfoSet::Instance()->uiInOut(is_in);
  DravelResultSet::Instance()->uiInOut(is_in);
  co_await nextFrame();
  // Only the commander panel's animation is waited for, not that of the clear info.
  co_await until([] { return DravelResultSet::Instance()->isAnimEnd(); });
}

// The title is written before the end test, so with `holds_title` and a menu it is set at least
// once, even when the presentation has already ended.
Routine ResultFunctionBase::commanderPresentation(bool holds_title) {
  ScreenEffectMgr::Instance()->wall();
  const Ref<DravelResultSet> panel = DravelResultSet::Instance();
  for (;;) {
    if (const Ref<menu::Menu> menu = menu::Menu::getInstance(); menu && holds_title) {
      menu->title()->SetTitle(menu::Title::ExplorePreparation_Result, true);
    }
    if (panel->isDirectionEnd()) co_return;
    panel->updateDirection();
    co_await nextFrame();
  }
}

Routine ResultFunctionBase::bonusWindow() {
  if (!m_bonus_wnd || !m_bonus_wnd->isValid()) co_return;
  m_bonus_wnd->object()->setActive(true);
  m_bonus_wnd->Open();
  co_await ui::windowClosed(m_bonus_wnd);
}

// The index is a member, so a later call goes on where `may_stop` ended this one. A null
// `may_stop` never stops the loop.
Routine ResultFunctionBase::unlockNotices(bool (*may_stop)()) {
  const Ptr<ResultMgr::ResultData> data = ResultMgr::Instance()->res_data();
  const auto& list = data->unlock.info_list;
  while (m_unlock_index < std::ssize(list) && !(may_stop && may_stop())) {
    co_await until([&] { return !m_unlock_wnd || !m_unlock_wnd->object()->activeSelf(); });
    // Without its window no notice can be shown.
    if (!m_unlock_wnd) co_return;
    m_show_unlock_again = false;
    openUnlockWindow(list.at(m_unlock_index));
    co_await ui::windowClosed(m_unlock_wnd);
    // From index 0, a plain close shows notice 1 next, while a button press that led nowhere shows
    // notice 0 again.
    if (!m_show_unlock_again) ++m_unlock_index;
  }
}

void ResultFunctionBase::openUnlockWindow(const UNLOCK::INFO& info) {
  if (info.type == UNLOCK::TYPE::BATTLE || info.type == UNLOCK::TYPE::TEAMBATTLE_STORY) {
    m_unlock_wnd->SetTitleText(StrTable::format(StrTable::RESULT, 1, 3));
  } else if (info.type == UNLOCK::TYPE::STORY) {
    m_unlock_wnd->SetTitleText(StrTable::format(StrTable::RESULT, 1, 1));
  }
  m_unlock_wnd->SetBodyText(info.msg);
  m_unlock_wnd->SetCenterButtonText(StrTable::format(StrTable::RESULT, 1, 0));
  // Earlier steps can leave the wall up, and the window has to be touched to go on.
  ScreenEffectMgr::Instance()->clearWall();
  m_unlock_wnd->Open();
}
