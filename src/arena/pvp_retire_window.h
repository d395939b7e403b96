#pragma once

#include "rules/rules_enums.h"
#include "shared/singleton/ozm_component.h"
#include "ui/dialogs/message_windows.h"

// The retire button's window in the battles against other players. In a replayed arena battle it
// offers to skip to the result, and the replay stands still while it is open; in a live battle the
// battle goes on meanwhile. It sits on a two-button window of its own.
class PvP_RetireWindow : public OZMComponent {
 public:
  static Ref<PvP_RetireWindow> getInstance() { return m_instance; }

  // Once, on the window that it sits on; without one it stays uninitialised.
  void initialize();
  void open();
  // The battle is ending: in a replay the window may not open again.
  void close();
  bool isOpen() const { return m_cmn_window && m_cmn_window->isOpen(); }

  void onDestroyed() override;

 private:
  void resetPvPRetireWindow();
  bool reportUninitialized() const;
  void openPvP();
  void onPvPOpenEvent();
  void onPvPLeftBtnEvent();
  void onPvPCloseEvent();
  void openPvPOnline();
  void onPvPOnlineLeftBtnEvent();
  void openTeamRace();
  void onTeamRaceLeftBtnEvent();
  void WindowOpenEndEvent() { m_windowOpenEnd = true; }
  void WindowCloseEndEvent() { m_windowOpenEnd = false; }

  static inline Ref<PvP_RetireWindow> m_instance;
  Ref<ui::cmn::CmnWindow02> m_cmn_window;
  BATTLE5_MODE m_btl_mode = BATTLE5_MODE::PVP;
  float m_timescale_system = 1;
  float m_timescale_game = 1;
  bool m_is_init = false;
  bool m_pvp_close = false;
  bool m_windowOpenEnd = false;
  COMPONENT(PvP_RetireWindow, OZMComponent);
};
