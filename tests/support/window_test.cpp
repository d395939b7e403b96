/*
 * Does for a window test what the application does around windows. The constructor waits for the
 * texts and then adds a component that steps the managers each frame; `create` steps frames until
 * the asynchronous load has called back.
 */
#include "support/window_test.h"

#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/ui_host.h"
#include "ui/windows/popup_ui_mgr.h"
#include "ui/windows/window_mgr.h"

namespace {

class ManagerLoop : public Component {
 public:
  void onCreate() override {
    PopupUIMgr::Instance()->initialize();
    WindowMgr::Instance()->initialize();
  }

  void onFrame() override {
    ScreenEffectMgr::Instance()->update(Time::delta(), Time::realDelta());
    if (Input::backPressed()) UiHost::back_key();
    PopupUIMgr::Instance()->update();
    WindowMgr::Instance()->update();
  }
};

}  // namespace

WindowTest::WindowTest() {
  StaticStrTable::load();
  // The callback shares the flag, so a late call still writes to live memory.
  const auto has_texts = makePtr<bool>();
  StrTable::load([has_texts] { *has_texts = true; });
  player.waitFor([&] { return *has_texts; }, "the texts");
  SceneObject::create("Managers")->addComponent<ManagerLoop>();
}

Ref<SceneObject> WindowTest::create(std::string_view name) {
  // The optional tells a callback that has not come from one that delivered a null object.
  const auto made = makePtr<std::optional<Ref<SceneObject>>>();
  UIMgr::create2DAsync(name, Global::ANCHOR::C, Global::LAYER::N,
                       [made](Ref<SceneObject> obj) { *made = obj; });
  player.waitFor([&] { return made->has_value(); }, name);
  return **made;
}

bool WindowTest::isScreenFree() { return !Pointer::raycast(Screen::size() / 2.0f); }
