#include "ui/buttons/ui_sprite_ex.h"

void UISpriteEx::ChangeSuffix(Ref<Sprite> sprite, int32_t index) {
  const std::string name = sprite->spriteName();
  std::string changed;
  size_t rest = 0;
  for (auto match = std::sregex_iterator(name.begin(), name.end(), regex);
       match != std::sregex_iterator(); ++match) {
    changed += (*match)[1].str();
    changed += fmt::format("{:0{}}", index, (*match)[2].length() + (index < 0 ? 1 : 0));
    rest = match->position() + match->length();
  }
  sprite->set_spriteName(changed + name.substr(rest));
}
