#include "shop/windows/count_picker.h"

#include "ui/dialogs/cmn_text_picker_window.h"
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

void CountPicker::create(CmnWindowBase& owner) {
  createSubWindow(owner, "Cmn_WindowPicker", bind(this, [this](Ref<SceneObject> obj) {
                    m_window = obj->getComponent<CmnTextPickerWindow>();
                    m_window->OnDecisionButtonFunc +=
                        bind(this, [this](int32_t index) { set_count(index + 1); });
                  }));
}

void CountPicker::open(int32_t most) {
  if (!m_window) return;
  std::vector<std::string> texts;
  for (int32_t count = 1; count <= most; ++count) texts.push_back(std::to_string(count));
  m_window->OpenWithTextsAndIndex(std::move(texts), m_count - 1);
}

void CountPicker::set_count(int32_t count) {
  m_count = std::max(count, 1);
  changed();
}

}  // namespace ui::cmn
