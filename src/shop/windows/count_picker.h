#pragma once

#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

class CmnTextPickerWindow;

// Lets the player choose how many to buy from a picker of the numbers from 1 up.
class CountPicker : public Object {
 public:
  Event<> changed;

  // Makes the picker window, which `owner` waits for. Without one the count stays as it is set.
  void create(CmnWindowBase& owner);
  void open(int32_t most);

  int32_t count() const { return m_count; }
  void set_count(int32_t count);

 private:
  Ref<CmnTextPickerWindow> m_window;
  int32_t m_count = 1;
};

// Makes a hidden window in front of `owner`, which opens only after that and takes it along when it
// is destroyed. Calls back unless it cannot be made.
void createSubWindow(CmnWindowBase& owner, std::string_view name,
                     Callback<void(Ref<SceneObject>)> on_created);

}  // namespace ui::cmn
