/*
 * Turns calls for standard dialogs into window requests and queues them on the window manager. An
 * opener packs its arguments into a request, and the window fills itself from them once it exists.
 * The default error windows carry one of the static close actions, which hide the touched window
 * or clear all the lanes, and lower the create wall in either case. The belt is the one window
 * whose object is kept here, because the next belt has to destroy it.
 */
#include "ui/dialogs/dialog_mgr.h"

#include "net/api/records/envelope.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/windows/popup_ui_mgr.h"

using namespace ui::cmn;

namespace {

void request(WindowMgr::CreateData data) { WindowMgr::Instance()->addOpenRequest(std::move(data)); }

// For the windows that may be asked for while the managers start or end.
void requestIfRunning(WindowMgr::CreateData data) {
  if (const auto windows = WindowMgr::getInstance()) windows->addOpenRequest(std::move(data));
}

void lowerCreateWall() {
  if (const auto effects = ScreenEffectMgr::getInstance()) effects->clearCreateWall();
}

// Popups go first, then the three lanes, then the create wall. A manager that does not exist is
// skipped and the others are still cleared.
void endAllWindows() {
  if (const auto popups = PopupUIMgr::getInstance()) {
    for (const auto kind : {PopupUIMgr::KIND::NORMAL, PopupUIMgr::KIND::ERROR}) popups->clear(kind);
  }
  if (const auto windows = WindowMgr::getInstance()) {
    for (const auto lane :
         {WindowMgr::KIND::NORMAL, WindowMgr::KIND::ERROR, WindowMgr::KIND::POPUP})
      windows->clear(lane);
  }
  lowerCreateWall();
}

}  // namespace

// `cb` gets the window's object on a touch, but null if the window could not be made, so every
// action passed here has to accept null.
void DialogMgr::openErrorDialog(std::string msg, CloseAction cb, Action end_cb) {
  request(CmnWindow01::create(std::move(msg), std::move(cb), std::move(end_cb)));
}

void DialogMgr::openErrorDialog(const proto::CommonReceiveData& cmndata, CloseAction cb) {
  openErrorDialog(cmndata.res_str, std::move(cb));
}

// The choice becomes a static close action, so the window keeps no reference to this manager for
// its touch.
void DialogMgr::openErrorDialogDefault(std::string msg, ERROR_DIALOG_CB cb) {
  switch (cb) {
    case ERROR_DIALOG_CB::GOTO_TITLE:
      return openErrorDialog(std::move(msg), &onErrorDialogGotoTitle);
    case ERROR_DIALOG_CB::GOTO_HOME: return openErrorDialog(std::move(msg), &onErrorDialogGotoHome);
    case ERROR_DIALOG_CB::CLOSE: return openErrorDialog(std::move(msg), &onErrorDialogClose);
  }
}

void DialogMgr::openErrorDialogDefault(const proto::CommonReceiveData& cmndata,
                                       ERROR_DIALOG_CB cb) {
  openErrorDialogDefault(cmndata.res_str, cb);
}

// The object is not needed: the touched window goes with its lane, so a null one makes no
// difference.
void DialogMgr::onErrorDialogGotoTitle(Ref<SceneObject> /*obj*/) {
  UiHost::go_to_title();
  endAllWindows();
}

void DialogMgr::onErrorDialogGotoHome(Ref<SceneObject> obj) {
  const bool is_home = UiHost::go_home();
  // The result of go_home() decides whether the touched window is hidden here; otherwise it is
  // left to the clearing below. A null object skips only the hiding.
  if (is_home && obj) obj->setActive(false);
  endAllWindows();
}

// Without a window, its end action has already run where its template failed to load.
void DialogMgr::onErrorDialogClose(Ref<SceneObject> obj) {
  if (obj) obj->setActive(false);
  // Lowered even without a window, since CmnWindow01::create() calls its callback with null when
  // the window is missing.
  lowerCreateWall();
  if (!obj) return;
  // The end action travels on the window because a touch hands over nothing but the object. An
  // object without a CmnWindow01 is just hidden.
  if (const auto window = obj->getComponent<CmnWindow01>()) window->endCallback.take()();
}

void DialogMgr::openOneBtnDialog(std::string title, std::string text, std::string btn_text,
                                 Action btn_event, Action open_event, Action close_event,
                                 Action delete_event, Global::LAYER layer) {
  // The fields of the other buttons stay empty. CmnWindow06::create() turns autoclose off and
  // closes through an added handler instead, so btn_event runs before the close.
  request(CmnWindow06::create({.title = title,
                               .text = text,
                               .btn_text = btn_text,
                               .btn_event = btn_event,
                               .open_event = open_event,
                               .close_event = close_event,
                               .delete_event = delete_event,
                               .layer = layer}));
}

void DialogMgr::openOneBtnLargeDialog(std::string title, std::string text, std::string btn_text,
                                      Action btn_event, Action open_event, Action close_event,
                                      Action delete_event, Global::LAYER layer) {
  // Takes the same fields as the smaller window, because CmnWindow08 inherits how CmnWindow06
  // fills and closes its button.
  request(CmnWindow08::create({.title = title,
                               .text = text,
                               .btn_text = btn_text,
                               .btn_event = btn_event,
                               .open_event = open_event,
                               .close_event = close_event,
                               .delete_event = delete_event,
                               .layer = layer}));
}

void DialogMgr::openTwoBtnDialog(std::string title, std::string text, std::string left_btn_text,
                                 std::string right_btn_text, Action left_btn_event,
                                 Action right_btn_event, Action open_event, Action close_event,
                                 bool is_autoclose, Global::LAYER layer) {
  // With is_autoclose false a press runs its event and leaves the window open, so the caller has
  // to close it.
  request(CmnWindow02::create({.title = title,
                               .text = text,
                               .left_btn_text = left_btn_text,
                               .left_btn_event = left_btn_event,
                               .right_btn_text = right_btn_text,
                               .right_btn_event = right_btn_event,
                               .open_event = open_event,
                               .close_event = close_event,
                               .is_autoclose = is_autoclose,
                               .layer = layer}));
}

void DialogMgr::openTwoBtnScrollDialog(std::string title, std::string text,
                                       std::string left_btn_text, std::string right_btn_text,
                                       Action left_btn_event, Action right_btn_event,
                                       Action open_event, Action close_event, Global::LAYER layer) {
  // is_autoclose is not set here and keeps its default of true: either button closes the window
  // after its event.
  request(CmnWindow03::create({.title = title,
                               .text = text,
                               .left_btn_text = left_btn_text,
                               .left_btn_event = left_btn_event,
                               .right_btn_text = right_btn_text,
                               .right_btn_event = right_btn_event,
                               .open_event = open_event,
                               .close_event = close_event,
                               .layer = layer}));
}

void DialogMgr::openThreeBtnDialog(std::string title, std::string text, std::string left_btn_text,
                                   std::string center_btn_text, std::string right_btn_text,
                                   Action left_btn_event, Action center_btn_event,
                                   Action right_btn_event, Action open_event, Action close_event) {
  // No layer is passed, as CmnWindow04::create() sets the normal one itself. Autoclose keeps its
  // default of true, so a press of any of the three buttons also closes the window.
  request(CmnWindow04::create({.title = title,
                               .text = text,
                               .left_btn_text = left_btn_text,
                               .left_btn_event = left_btn_event,
                               .center_btn_text = center_btn_text,
                               .center_btn_event = center_btn_event,
                               .right_btn_text = right_btn_text,
                               .right_btn_event = right_btn_event,
                               .open_event = open_event,
                               .close_event = close_event}));
}

// The count and the limit in the text are read when the window is filled, not at this call, so
// they show the box as it is by then. The same holds for the two openers below.
void DialogMgr::openCardLimitErrorDialog() {
  requestIfRunning(CmnWindow04::createCardLimitErrorDialog());
}

void DialogMgr::openSphrLimitErrorDialog() {
  requestIfRunning(CmnWindow04::createSphrLimitErrorDialog());
}

void DialogMgr::openBuddyLimitErrorDialog() {
  requestIfRunning(CmnWindow04::createBuddyLimitErrorDialog());
}

void DialogMgr::openBeltDialog(std::string text, Action close_event, Action delete_event,
                               Ref<SceneObject> parent) {
  const auto fill = [=, this](Ref<CmnBeltWindow> belt) {
    // The new belt takes the field and the one it held before is destroyed. This happens only once
    // the new belt has loaded, so the old one stays up until then, and also stays if the new
    // template cannot be loaded.
    destroy(std::exchange(m_belt_obj, belt->object()));
    // Over its parent, so that a window which asked for it does not hide it.
    if (parent) m_belt_obj->setParent(parent, Keep::Local);
    belt->SetText(text);
    belt->onCloseFunc += close_event;
    belt->onDestroyFunc += delete_event;
    belt->deletedWithAnimationEnd = true;
  };
  // If no belt can be made, both events run here, close before delete, so a caller that waits for
  // either still goes on.
  const auto missing = [=] {
    if (close_event) close_event();
    if (delete_event) delete_event();
  };
  requestIfRunning(WindowMgr::request<CmnBeltWindow>(
      "Cmn_Belt", bind(this, fill), WindowMgr::KIND::NORMAL, Global::LAYER::N, missing));
}
