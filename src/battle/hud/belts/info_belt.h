#pragma once

#include "ui/dialogs/cmn_window01.h"

namespace ui::battle {

// A one-message belt over the battle that fades in and out: while the session waits for the other
// players, and in an online match until the opponent has played a card.
class InfoBelt : public cmn::CmnWindow01 {
 public:
  void onFrame() override;
  // Not an error: the back key closes the belt while it is open, as any window, and a belt that
  // has been put away leaves the key to the screen.
  bool NotifyBack() override { return CmnWindowBase::NotifyBack(); }

 protected:
  bool DoInitialize() override;
  std::string_view InAnimationName() const override { return "Cmn_Fade_In_00"; }
  std::string_view OutAnimationName() const override { return "Cmn_Fade_Out_00"; }

 private:
  COMPONENT(InfoBelt, cmn::CmnWindow01);
};

}  // namespace ui::battle
