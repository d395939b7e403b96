#pragma once

#include "shared/error_dialog_cb.h"
#include "shared/singleton/singleton.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/scene_object_mgr.h"

namespace proto {
struct CommonReceiveData;
}

// Opens the standard message windows. Each call returns at once; the window appears when it has
// loaded and those before it in its lane have closed. Any event may be left out.
class DialogMgr : public TSingleton<DialogMgr> {
 public:
  using ERROR_DIALOG_CB = ::ERROR_DIALOG_CB;
  // Runs on any touch, with the error window's object, and has to close it.
  using CloseAction = Callback<void(Ref<SceneObject>)>;

  bool initialize() { return true; }
  // The windows step themselves; the frame loop steps this manager with the others.
  void update() {}
  void release() {
    m_belt_obj = {};
    delete_();
  }

  // `end_cb` runs when this window is closed through `onErrorDialogClose`.
  void openErrorDialog(std::string msg, CloseAction cb, Action end_cb = {});
  void openErrorDialog(const proto::CommonReceiveData& cmndata, CloseAction cb);
  void openErrorDialogDefault(std::string msg, ERROR_DIALOG_CB cb);
  void openErrorDialogDefault(const proto::CommonReceiveData& cmndata, ERROR_DIALOG_CB cb);

  // The standard close actions. The first two end every window in every lane.
  static void onErrorDialogGotoTitle(Ref<SceneObject> obj = {});
  static void onErrorDialogGotoHome(Ref<SceneObject> obj = {});
  static void onErrorDialogClose(Ref<SceneObject> obj);

  // The back key acts as the button.
  void openOneBtnDialog(std::string title, std::string text, std::string btn_text,
                        Action btn_event = {}, Action open_event = {}, Action close_event = {},
                        Action delete_event = {}, Global::LAYER layer = Global::LAYER::N);
  void openOneBtnLargeDialog(std::string title, std::string text, std::string btn_text,
                             Action btn_event = {}, Action open_event = {}, Action close_event = {},
                             Action delete_event = {}, Global::LAYER layer = Global::LAYER::N);
  // The back key closes these without a button's event.
  void openTwoBtnDialog(std::string title, std::string text, std::string left_btn_text,
                        std::string right_btn_text, Action left_btn_event,
                        Action right_btn_event = {}, Action open_event = {},
                        Action close_event = {}, bool is_autoclose = true,
                        Global::LAYER layer = Global::LAYER::N);
  void openTwoBtnScrollDialog(std::string title, std::string text, std::string left_btn_text,
                              std::string right_btn_text, Action left_btn_event,
                              Action right_btn_event = {}, Action open_event = {},
                              Action close_event = {}, Global::LAYER layer = Global::LAYER::N);
  void openThreeBtnDialog(std::string title, std::string text, std::string left_btn_text,
                          std::string center_btn_text, std::string right_btn_text,
                          Action left_btn_event, Action center_btn_event,
                          Action right_btn_event = {}, Action open_event = {},
                          Action close_event = {});

  void openCardLimitErrorDialog();
  void openSphrLimitErrorDialog();
  void openBuddyLimitErrorDialog();

  // A band that shows its text for a moment. It replaces the previous one.
  void openBeltDialog(std::string text, Action close_event = {}, Action delete_event = {},
                      Ref<SceneObject> parent = {});
  bool isOpenBeltDialog() const { return static_cast<bool>(m_belt_obj); }

 private:
  Ref<SceneObject> m_belt_obj;
};
