#include "ui/buttons/multi_image_change_button.h"

namespace ui::common {

REGISTER_COMPONENT(MultiImageChangeButton);

void MultiImageChangeButton::set_selectedIndex(int32_t index) {
  show(index < stateNum ? index : 0);
  OnChangeImageFunc(selectedIndex_);
}

void MultiImageChangeButton::SetSelectedIndexNotEvents(int32_t index) {
  if (index != selectedIndex_) show(index);
}

// An index without a picture (a button given none) leaves the picture as it is.
void MultiImageChangeButton::show(int32_t index) {
  if (index < std::ssize(spriteNames)) targetSprite->set_spriteName(spriteNames.at(index));
  selectedIndex_ = index;
}

}  // namespace ui::common
