/*
 * Opens the window through which the player can pause or leave the battle. On creation the
 * battle's mode decides whether the button prepares the retire window, remembers a pause mode or
 * removes itself. A click then opens the retire window in battles against other players, and
 * otherwise the pause window, which is loaded on first use and reused while it exists. Both
 * windows are destroyed together with the button.
 */
#include "battle/hud/panels/retire_btn.h"

#include "arena/pvp_retire_window.h"

#include "battle/session/battle_mgr.h"
#include "battle/windows/cmn_window_continue.h"
#include "battle/windows/cmn_window_pause.h"
#include "shared/global/global.h"
#include "ui/factory/ui_mgr.h"

namespace ui::battle {

REGISTER_COMPONENT(RetireBtn);

namespace {

using Mode = BATTLE5_MODE;
using PauseMode = cmn::CmnWindowPause::MODE;

Mode battleMode() {
  const auto battles = ::battle::BattleMgr::getInstance();
  // Without a battle manager the mode counts as EXPLORE; onCreate() checks for the manager itself,
  // so its choice does not rest on this fallback.
  return battles ? battles->_battle_mode() : Mode::EXPLORE;
}

bool isPvPMode(Mode mode) {
  return mode == Mode::PVP || mode == Mode::PVP_ONLINE || mode == Mode::TEAMRACE;
}

}  // namespace

void RetireBtn::onCreate() {
  TComponentSingleton::onCreate();
  if (!::battle::BattleMgr::getInstance()) return destroy(object());
  switch (battleMode()) {
    case Mode::EXPLORE:
    case Mode::ALCHEMIST: m_mode = PauseMode::SOLOBATTLE; return;
    case Mode::TEAMBATTLE: m_mode = PauseMode::TEAMBATTLE; return;
    case Mode::PVP:
    case Mode::PVP_ONLINE:
    case Mode::TEAMRACE: return makePvPRetireWindow();
    // Modes not listed above get no button at all.
    default: destroy(object());
  }
}

void RetireBtn::onDestroyed() {
  if (const auto pause = cmn::CmnWindowPause::Instance()) destroy(pause->object());
  if (const auto window = PvP_RetireWindow::getInstance()) destroy(window->object());
  TComponentSingleton::onDestroyed();
}

void RetireBtn::inout(bool b) {
  // Recorded even when the clip is already playing, so isShown() follows the last direction asked
  // for and not the progress of the animation.
  m_is_out = !b;
  const std::string_view clip = b ? IN_ANIM_NAME : OUT_ANIM_NAME;
  // Restarting a clip that is under way would make the button jump back to its beginning.
  if (m_anim->isPlaying(clip)) return;
  m_anim->stop();
  m_anim->play(clip);
}

bool RetireBtn::isShown() const { return !m_is_out && object()->activeInHierarchy(); }

void RetireBtn::SetBuddy(bool is_buddy) {
  for (const Ref<SceneObject>& part : normalUIObj) {
    if (part) part->setActive(!is_buddy);
  }
  for (const Ref<SceneObject>& part : buddyUIObj) {
    if (part) part->setActive(is_buddy);
  }
}

void RetireBtn::makePvPRetireWindow() {
  // One window serves the whole match, a rematch's button included.
  if (PvP_RetireWindow::getInstance()) return;
  // Over the field's marks and numbers, as the pause window is.
  UIMgr::create2DAsync(
      "Cmn_Window02", cmn::CmnWindowPause::windowPlacement(),
      [](Ref<SceneObject> obj) {
        // initialize() hides the window and registers it as the instance that onClick() looks up;
        // clicks before that do nothing.
        if (obj) obj->addComponent<PvP_RetireWindow>()->initialize();
      },
      this);
}

void RetireBtn::RetirePvPWindowClose() {
  if (const Ref<PvP_RetireWindow> window = PvP_RetireWindow::getInstance()) window->close();
}

bool RetireBtn::isCanOpenPause() {
  const auto offer = cmn::CmnWindowContinue::getInstance();
  // With no continue window made yet, nothing can be open, so pausing is allowed.
  return !offer || !offer->isOpen();
}

void RetireBtn::closeWindows() {
  if (const auto retire = cmn::CmnWindowRetire::Instance(); retire && retire->isOpen()) {
    retire->Close();
  }
  if (const auto pause = cmn::CmnWindowPause::Instance(); pause && pause->isOpen()) {
    pause->Close();
  }
  RetirePvPWindowClose();
}

void RetireBtn::onClick() {
  // The lock stops clicks only; closeWindows() and the slide still work.
  if (m_is_lock) return;
  const Mode mode = battleMode();
  if (isPvPMode(mode)) {
    if (const Ref<PvP_RetireWindow> window = PvP_RetireWindow::getInstance()) window->open();
    return;
  }
  const bool is_hint = mode == Mode::EXPLORE || mode == Mode::TEAMBATTLE || mode == Mode::ALCHEMIST;
  openPause(is_hint ? "Cmn_WindowHint" : "Cmn_WindowPause");
}

void RetireBtn::openPause(std::string_view template_name) {
  if (!isCanOpenPause()) return;
  if (const auto pause = cmn::CmnWindowPause::Instance()) {
    // Set on each opening, since the window outlives a single use.
    pause->setMode(m_mode);
    pause->Open();
    return;
  }
  // Further clicks while the window loads are ignored, so only one is created.
  if (std::exchange(m_is_loading, true)) return;
  // On the layer of the battle's own windows, in front of the foes' marks and the hint button.
  UIMgr::create2DAsync(template_name, cmn::CmnWindowPause::windowPlacement(),
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              // Reset before the early returns below, or one failed load would
                              // leave the button unable to load the window again.
                              m_is_loading = false;
                              const auto pause =
                                  obj ? obj->getComponent<cmn::CmnWindowPause>() : nullptr;
                              if (!pause) return;
                              obj->setActive(false);
                              // A continue offer may have opened while the window was loading, so
                              // the check from the start of openPause() is made again; the new
                              // window then stays hidden.
                              if (!isCanOpenPause()) return;
                              pause->setMode(m_mode);
                              pause->Open();
                            }),
                       this);
}

}  // namespace ui::battle
