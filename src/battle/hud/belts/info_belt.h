#pragma once

#include "ui/dialogs/cmn_window01.h"

namespace ui::battle {

// A one-message belt over the battle that fades in and out: while the session waits for the other
// players, and in an online match until the opponent has played a card.
class InfoBelt : public cmn::CmnWindow01 {
 public:
  void onFrame() override;

 protected:
  bool DoInitialize() override;
  std::string_view InAnimationName() const override { return "Cmn_Fade_In_00"; }
  std::string_view OutAnimationName() const override { return "Cmn_Fade_Out_00"; }

 private:
  COMPONENT(InfoBelt, cmn::CmnWindow01);
};

}  // namespace ui::battle
