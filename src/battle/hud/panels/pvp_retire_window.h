#pragma once

#include "rules/rules_enums.h"
#include "shared/singleton/ozm_component.h"

namespace ui::cmn {
class CmnWindow02;
}

namespace ui::battle {

// The retire button's confirmation in the battles against other players: the battle goes on
// while it is open, and its left button gives the battle up.
class PvP_RetireWindow : public OZMComponent {
 public:
  static Ref<PvP_RetireWindow> getInstance() { return m_instance; }

  void initialize();
  void open();
  void close();
  bool isOpen() const;

  void onDestroyed() override;

 private:
  void resetPvPRetireWindow();
  void openTeamRace();
  void onTeamRaceLeftBtnEvent();
  void windowOpenEndEvent() { m_windowOpenEnd = true; }
  void windowCloseEndEvent() { m_windowOpenEnd = false; }

  static inline Ref<PvP_RetireWindow> m_instance;
  Ref<cmn::CmnWindow02> m_cmn_window;
  BATTLE5_MODE m_btl_mode = BATTLE5_MODE::PVP;
  bool m_is_init = false;
  bool m_pvp_close = false;
  bool m_windowOpenEnd = false;
  COMPONENT(PvP_RetireWindow, OZMComponent);
};

}  // namespace ui::battle
