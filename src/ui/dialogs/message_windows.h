#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/ui_host.h"
#include "ui/windows/cmn_window_base.h"
#include "ui/windows/window_mgr.h"

namespace ui::common {
class LabelClip;
}

namespace ui::cmn {

// What a message window shows and does. Each window uses the buttons that it has: the one-button
// windows take `btn_text` and `btn_event`, the three-button window its centre ones.
struct WindowMessage {
  std::string title;
  std::string text;
  std::string left_btn_text;
  Action left_btn_event;
  std::string center_btn_text;
  Action center_btn_event;
  std::string btn_text;
  Action btn_event;
  std::string right_btn_text;
  Action right_btn_event;
  Action open_event;
  Action close_event;
  Action delete_event;
  bool is_autoclose = true;
  Global::LAYER layer = Global::LAYER::N;
};

// A title, a body and up to three buttons. The body's tags are converted; other texts are shown as
// they are.
class CmnMessageWindow : public CmnWindowBase {
 public:
  Event<> onLeftButtonFunc;
  Event<> onCenterButtonFunc;
  Event<> onRightButtonFunc;
  Event<> onCloseButtonFunc;

  void fill(const WindowMessage& message);
  void SetTitleText(std::string_view text) { titleText->set_text(text); }
  virtual void SetBodyText(std::string_view text);
  void SetLeftButtonText(std::string_view text) { setCaption(leftButtonText, text); }
  void SetCenterButtonText(std::string_view text) { setCaption(centerButtonText, text); }
  void SetRightButtonText(std::string_view text) { setCaption(rightButtonText, text); }
  // Whether a button also closes the window, after its handlers.
  void SetAutoClose(bool is_autoclose) { m_is_autoclose = is_autoclose; }
  void ClearButtonFunc();

  void OnLeftButton() { choose(onLeftButtonFunc); }
  void OnCenterButton() { choose(onCenterButtonFunc); }
  void OnRightButton() { choose(onRightButtonFunc); }
  virtual void OnCloseButton() { choose(onCloseButtonFunc); }

 protected:
  static WindowMgr::CreateData request(std::string_view template_name, WindowMessage message);
  virtual void fillButtons(const WindowMessage& message);
  // A window made by `create` may close through a handler of its buttons, after the caller's.
  virtual void addButtonCloses() {}
  // Finds the captions in the buttons.
  bool DoInitialize() override;
  // Makes a press of `button` call `handler` of this window.
  void bindButton(const Ref<SceneObject>& button, std::string_view handler);

  Ref<SceneObject> leftButton;
  Ref<SceneObject> centerButton;
  Ref<SceneObject> rightButton;
  Ref<Label> leftButtonText;
  Ref<Label> centerButtonText;
  Ref<Label> rightButtonText;
  Ref<Label> titleText;
  Ref<Label> bodyText;
  bool m_is_autoclose = false;

 private:
  static void setCaption(const Ref<Label>& caption, std::string_view text);
  void choose(const Event<>& handlers);
  COMPONENT(CmnMessageWindow, CmnWindowBase, BIND(titleText),
            BIND_OPTIONAL(bodyText, leftButton, centerButton, rightButton),
            HANDLERS(OnLeftButton, OnCenterButton, OnRightButton, OnCloseButton));
};

// Two buttons, and a close button that is hidden until it is asked for.
class CmnWindow02 : public CmnMessageWindow {
 public:
  static WindowMgr::CreateData create(WindowMessage message) {
    return request("Cmn_Window02", std::move(message));
  }

  bool closeBtnEnable() const { return m_closeButton->activeSelf(); }
  void set_closeBtnEnable(bool enable) { m_closeButton->setActive(enable); }
  // Without the left button the right one stands alone in the middle, for a message with one
  // answer.
  void SetActiveLeftButton(bool active);

 private:
  Ref<Label>& m_titleText = titleText;
  Ref<Label>& m_bodyText = bodyText;
  Ref<Label>& m_leftButtonText = leftButtonText;
  Ref<Label>& m_rightButtonText = rightButtonText;
  Ref<SceneObject> m_closeButton;
  COMPONENT(CmnWindow02, CmnMessageWindow, BIND(m_closeButton));
};

// Two buttons under a body that scrolls.
class CmnWindow03 : public CmnMessageWindow {
 public:
  static WindowMgr::CreateData create(WindowMessage message) {
    return request("Cmn_Window03", std::move(message));
  }

  void SetBodyText(std::string_view text) override;

 protected:
  // Also binds its buttons.
  bool DoInitialize() override;

 private:
  // Scrolls back to its top on every new text.
  Ref<common::LabelClip> bodyText;
  COMPONENT(CmnWindow03, CmnMessageWindow, BIND(bodyText));
};

// Three buttons and a close button.
class CmnWindow04 : public CmnMessageWindow {
 public:
  // It is always drawn on the normal layer.
  static WindowMgr::CreateData create(WindowMessage message) {
    message.layer = Global::LAYER::N;
    return request("Cmn_Window04", std::move(message));
  }
  // These tell that a box is full, and lead to the ways of making room.
  static WindowMgr::CreateData createCardLimitErrorDialog() { return limitError(BoxKind::Card); }
  static WindowMgr::CreateData createSphrLimitErrorDialog() { return limitError(BoxKind::Sphere); }
  static WindowMgr::CreateData createBuddyLimitErrorDialog() { return limitError(BoxKind::Buddy); }

  void SetRightButtonEnabled(bool enabled);
  void OnCloseButton() override;

 private:
  static WindowMgr::CreateData limitError(BoxKind box);
  COMPONENT(CmnWindow04, CmnMessageWindow);
};

// One button, which the back key presses too.
class CmnWindow06 : public CmnMessageWindow {
 public:
  enum class BtnSprite { Rad, Blue };

  // Its button closes the window through the handler added at creation.
  static WindowMgr::CreateData create(WindowMessage message) {
    message.is_autoclose = false;
    return request("Cmn_Window06", std::move(message));
  }

  void SetCenterButtonSprite(BtnSprite color);
  void SetActiveCenterButton(bool active) { centerButton->setActive(active); }

 protected:
  void fillButtons(const WindowMessage& message) override;
  void addButtonCloses() override;
  // Also binds the button and finds its sprite.
  bool DoInitialize() override;
  // Finds the button's sprite and caption.
  bool findButtonParts();

 private:
  void DoNotifyBack() override { OnCenterButton(); }

  Ref<Sprite> centerButtonSprite;
  // Whether the button closes the window after its handlers, which close it anyway.
  bool& m_is_close = m_is_autoclose;
  COMPONENT(CmnWindow06, CmnMessageWindow);
};

// The same, larger.
class CmnWindow08 : public CmnWindow06 {
 public:
  static WindowMgr::CreateData create(WindowMessage message) {
    message.is_autoclose = false;
    return request("Cmn_Window08", std::move(message));
  }

 protected:
  // Its template binds the button.
  bool DoInitialize() override { return findButtonParts(); }

 private:
  COMPONENT(CmnWindow08, CmnWindow06);
};

}  // namespace ui::cmn
