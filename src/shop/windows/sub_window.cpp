#include "shop/windows/sub_window.h"

#include "ui/factory/ui_mgr.h"

namespace ui::cmn {

void createSubWindow(CmnWindowBase& owner, std::string_view name,
                     Callback<void(Ref<SceneObject>)> on_created) {
  const auto adopt = [&owner, on_created](Ref<SceneObject> obj) {
    if (obj) {
      obj->setActive(false);
      owner.destroyFunc += [obj] { destroy(obj); };
      on_created(obj);
    }
    owner.InitWaitEnd();
  };
  owner.InitWait();
  UIMgr::create2DAsync(name, Global::ANCHOR::C, Global::LAYER::N_TOP, bind(&owner, adopt), &owner);
}

}  // namespace ui::cmn
