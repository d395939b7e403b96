/*
 * The first request starts an asynchronous load and the last to close destroys the result; a mark
 * that arrives with none open is destroyed at once.
 */
#include "ui/effects/loading_ui_mgr.h"

#include "engine/core/world.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(Loading_Load02);

const FrameSystem LoadingUIMgr::kForgetRequests(Phase::Reset, [] { m_show_count = 0; });

void LoadingUIMgr::adoptIndicator(Ref<SceneObject> obj) {
  if (!obj) return;
  if (!LoadingUIMgr::isShow()) return destroyNow(obj);
  // Show, hide, show during one load starts a second; the later arrival replaces the earlier.
  destroy(std::exchange(m_loading_obj, obj));
  obj->setParent(Global::getUIRoot());
  obj->surviveLoads();
  obj->findChild("Anm_Set")->getComponent<Animation>()->play(LOADING_ANIM_NAME);
}

void LoadingUIMgr::show() {
  if (++m_show_count > 1) return;
  UIMgr::create2DAsync("Loading_Load01", Global::getAnchor(Global::ANCHOR::RB), &adoptIndicator);
}

void LoadingUIMgr::hide() {
  // An unmatched call reaches -1, which `delete_` resets to 0.
  if (--m_show_count <= 0) delete_();
}

void LoadingUIMgr::delete_() {
  destroy(std::exchange(m_loading_obj, nullptr));
  m_show_count = 0;
}

bool LoadingUIMgr::isShow() { return m_show_count > 0; }

bool LoadingUIMgr::isValidUI() { return static_cast<bool>(m_loading_obj); }
