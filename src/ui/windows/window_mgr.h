#pragma once

#include "shared/singleton/singleton.h"
#include "ui/buttons/event_call_back.h"
#include "ui/factory/scene_object_mgr.h"
#include "ui/windows/window_lane.h"

// Makes windows from templates, one at a time and behind the creation wall, and shows one of each
// kind at a time. It destroys them when they have closed.
class WindowMgr : public TSingleton<WindowMgr>, public WindowLanes<3> {
 public:
  // The lanes; the last names their number.
  enum class KIND { NORMAL, ERROR, POPUP, sizeof_KIND };

  struct CreateData {
    std::string uiTemplateName = "Empty";
    // Fills the window in and deactivates it. It gets nothing when the template failed to load.
    CreateCallback createCb;
    KIND kind = KIND::NORMAL;
    Global::LAYER layer = Global::LAYER::N;
    Global::ANCHOR anchor = Global::ANCHOR::C;
    // Carried for the error window's own callback; the manager does not read them.
    std::string errMsg;
    ui::common::EventCallBack::callback errCb;
  };

  // A request that hands the component `T` to `fill`, and then hides the window until its turn.
  // When the template does not load or lacks `T`, what came of it is destroyed and `on_missing`
  // runs in place of the window's closing, so that whoever waits for it goes on.
  template <class T>
  static CreateData request(std::string_view uiTemplateName, Callback<void(Ref<T>)> fill,
                            KIND kind = KIND::NORMAL, Global::LAYER layer = Global::LAYER::N,
                            Action on_missing = {}) {
    const auto prepare = [fill, on_missing](Ref<SceneObject> obj) {
      const Ref<T> window = obj ? obj->getComponent<T>() : nullptr;
      if (!window) {
        if (obj) destroy(obj);
        if (on_missing) on_missing();
        return;
      }
      fill(window);
      obj->setActive(false);
      obj->surviveLoads();
    };
    return {std::string(uiTemplateName), prepare, kind, layer};
  }

  void release() { delete_(); }
  void update();
  // Nothing happens before the next `update`.
  void addOpenRequest(CreateData create_data) { m_create_list.push_back(std::move(create_data)); }
  void addOpenRequest(std::string uiTemplateName, CreateCallback createCallBack, KIND kind,
                      Global::LAYER layer, Global::ANCHOR anchor, std::string errMsg,
                      ui::common::EventCallBack::callback errCb);

 protected:
  // Common windows open as they would themselves, other windows with the base's own sequence.
  void _open(Ref<SceneObject> obj) override;

 private:
  void createNext();
  void onCreateDialog(Ref<SceneObject> obj);

  // The first stays here while it is being made.
  std::deque<CreateData> m_create_list;
  bool m_create = false;
};

static_assert(toInt(WindowMgr::KIND::sizeof_KIND) == 3);
