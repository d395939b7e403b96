/*
 * Makes the requested windows one at a time and hands them to the lanes. `update` starts the front
 * request when none is in the making; the finished object arrives in `onCreateDialog`, which runs
 * the request's callback and queues the window by its kind. `updatepopup` then shows it through
 * `_open` when its turn comes.
 */
#include "ui/windows/window_mgr.h"

#include "shared/log/dbg.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/windows/cmn_window_base.h"

void WindowMgr::update() {
  if (!m_create && !m_create_list.empty()) createNext();
  updatepopup();
}

void WindowMgr::addOpenRequest(std::string uiTemplateName, CreateCallback createCallBack, KIND kind,
                               Global::LAYER layer, Global::ANCHOR anchor, std::string errMsg,
                               ui::common::EventCallBack::callback errCb) {
  addOpenRequest({std::move(uiTemplateName), std::move(createCallBack), kind, layer, anchor,
                  std::move(errMsg), std::move(errCb)});
}

void WindowMgr::createNext() {
  ScreenEffectMgr::Instance()->createWall();
  m_create = true;
  // A copy, as the request stays at the front until `onCreateDialog` takes it out.
  const CreateData next = m_create_list.front();
  Dbg::Log("window mgr create window " + next.uiTemplateName);
  UIMgr::create2DAsync(next.uiTemplateName, next.anchor, next.layer,
                       bind(this, &WindowMgr::onCreateDialog), this);
}

void WindowMgr::onCreateDialog(Ref<SceneObject> obj) {
  // The wall and the flag go first, so a callback that throws leaves neither behind.
  ScreenEffectMgr::Instance()->clearCreateWall();
  m_create = false;
  // Taken out first, so that a callback that throws is not tried again on every frame.
  const CreateData made = std::move(m_create_list.front());
  m_create_list.pop_front();
  // Runs before the window joins its lane, and so before the lane can show it.
  made.createCb(obj);
  add(obj, made.kind, true);
}

void WindowMgr::_open(Ref<SceneObject> obj) {
  if (!obj) return;
  if (const auto common = obj->getComponent<ui::cmn::CmnWindowBase>()) {
    if (!common->isOpen()) common->Open();
  } else if (const auto plain = obj->getComponent<::WindowBase>()) {
    if (!plain->isOpen()) plain->Open();
  } else if (const auto window = obj->getComponent<ui::WindowBase>()) {
    // Only the pop-up windows are left here: both of the others derive from this base too.
    if (!window->isOpen()) window->ui::WindowBase::Open();
  } else if (!obj->activeSelf()) {
    obj->setActive(true);
  }
}
