#include "ui/windows/window_mgr.h"

#include "shared/log/dbg.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

void WindowMgr::update() {
  if (!m_create && !m_create_list.empty()) createNext();
  updatepopup();
}

void WindowMgr::createNext() {
  ScreenEffectMgr::Instance()->createWall();
  m_create = true;
  const CreateData next = m_create_list.front();
  Dbg::Log("window mgr create window " + next.uiTemplateName);
  UIMgr::create2DAsync(next.uiTemplateName, next.anchor, next.layer,
                       bind(this, &WindowMgr::onCreateDialog), this);
}

void WindowMgr::onCreateDialog(Ref<SceneObject> obj) {
  ScreenEffectMgr::Instance()->clearCreateWall();
  m_create = false;
  // Taken out first, so that a callback that throws is not tried again on every frame.
  const CreateData made = std::move(m_create_list.front());
  m_create_list.pop_front();
  add(obj, made.kind, true);
  made.createCb(obj);
}
