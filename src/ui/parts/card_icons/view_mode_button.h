#pragma once

#include "engine/prelude.h"
#include "shared/sound/sound.h"
#include "ui/buttons/multi_image_change_button.h"
#include "ui/parts/icons/view_mode.h"

namespace ui::card_inve {
class CardInveCardViewChangeWindow;
}

namespace ui::common {

// Shows the view mode of a list, and opens the window that changes it: the tag <ViewModeButton>.
// Its selected index is the mode.
class CardViewImageChangeBtn : public MultiImageChangeButton {
 public:
  enum class OpenType { Card, Buddy };

  // Which modes the window offers. Kept for a window still to come, and given again as it opens,
  // since a window that first opens sets itself up with the card modes.
  void SetOpenType(OpenType type);

  void OnClick() override;

  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  void adoptWindow(Ref<card_inve::CardInveCardViewChangeWindow> window);
  // The mode itself is kept even where the images would have wrapped the index round.
  void OnChardViewChange(IconViewMode viewMode) {
    set_selectedIndex(toInt(viewMode));
    SetSelectedIndexNotEvents(toInt(viewMode));
  }

  int32_t clickSE_ID = toInt(Sound::SE_ID::BUTTON_DECIDE00);
  Ref<card_inve::CardInveCardViewChangeWindow> cardViewChangeWindow;
  OpenType m_open_type = OpenType::Card;

  COMPONENT(CardViewImageChangeBtn, MultiImageChangeButton, BIND(clickSE_ID));
};

}  // namespace ui::common
