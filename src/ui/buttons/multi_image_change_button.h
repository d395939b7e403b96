#pragma once

#include "engine/widgets/sprite.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {

// A button whose picture goes on to the next of a list with every click.
class MultiImageChangeButton : public OZMComponent {
 protected:
  Ref<Sprite> targetSprite;
  std::vector<std::string> spriteNames;

 public:
  Event<int32_t> OnChangeImageFunc;

  int32_t selectedIndex() const { return selectedIndex_; }
  // An index past the last is the first.
  void set_selectedIndex(int32_t index);
  void SetSelectedIndexNotEvents(int32_t index);

  virtual void OnClick() { set_selectedIndex(selectedIndex_ + 1); }

  void onCreate() override { stateNum = static_cast<int32_t>(spriteNames.size()); }

 private:
  void show(int32_t index);

  int32_t selectedIndex_ = 0;
  // How many pictures it cycles through.
  int32_t stateNum = 0;
  COMPONENT(MultiImageChangeButton, OZMComponent, BIND(targetSprite, spriteNames),
            HANDLERS(OnClick));
};

}  // namespace ui::common
