#pragma once

#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

// Makes a hidden window in front of `owner`, which opens only after that and takes it along when it
// is destroyed. Calls back unless it cannot be made.
void createSubWindow(CmnWindowBase& owner, std::string_view name,
                     Callback<void(Ref<SceneObject>)> on_created);

}  // namespace ui::cmn
