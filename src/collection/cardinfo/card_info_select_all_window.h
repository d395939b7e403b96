#pragma once

#include "ui/toggles/toggle.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cardinfo {

// Asks whether to choose every card at once, or only the favourites: "CardInfo_WindowSelectAll".
class CardInfoSelectAllWindow : public cmn::CmnWindowBase {
 public:
  static constexpr std::string_view kTemplate = "CardInfo_WindowSelectAll";

  // A yes, with whether only the favourites are to be chosen.
  Event<bool> OnBatchSelectFunc;

  void OnBatchSelectButton();
  void OnCancelButton() { Close(); }

 protected:
  void DoOpen() override;

 private:
  Ref<common::ToggleBase> favoriteOnlyToggle;

  COMPONENT(CardInfoSelectAllWindow, CmnWindowBase, BIND(favoriteOnlyToggle),
            HANDLERS(OnBatchSelectButton, OnCancelButton));
};

}  // namespace ui::cardinfo
