#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/label.h"
#include "shared/global/global.h"
#include "ui/windows/cmn_window_base.h"

// The questions that come before a login. These windows only report an answer: their caller closes
// them. Without a callback, their buttons do.

namespace ui::cmn {

// Offers two ways to go on.
class CmnWindowTransfer02 : public CmnWindowBase {
 public:
  enum class Choices { Choice1, Choice2 };
  using OnSubmit = Callback<void(Ref<CmnWindowTransfer02>, Choices)>;

  struct Texts {
    std::string title;
    std::string body;
    std::string button1;
    std::string button2;
  };

  using CmnWindowBase::Open;
  void Open(const Texts& texts, OnSubmit onSubmit);

 private:
  void OnLeftButton() { choose(Choices::Choice1); }
  void OnRightButton() { choose(Choices::Choice2); }
  void OnCloseButton() { Close(); }
  void choose(Choices choice);

  Ref<Label> titleLabel;
  Ref<Label> bodyLabel;
  Ref<Label> button1Label;
  Ref<Label> button2Label;
  OnSubmit onSubmitFunc;
  COMPONENT(CmnWindowTransfer02, CmnWindowBase,
            BIND(titleLabel, bodyLabel, button1Label, button2Label),
            HANDLERS(OnLeftButton, OnRightButton, OnCloseButton));
};

struct CmnWindowTransfer02Ex {
  static void OpenSelectNewGameOrContinue(CmnWindowTransfer02::OnSubmit cb);
  static void OpenSelectContinueType(CmnWindowTransfer02::OnSubmit cb, Action OnOpen = {},
                                     Global::LAYER layer = Global::LAYER::N);
};

// Asks for the invite id and the share code of the account to take over. It checks neither.
class CmnWindowTransfer04 : public CmnWindowBase {
 public:
  using OnSubmit = Callback<void(Ref<ui::WindowBase>, const std::string& invite_id,
                                 const std::string& share_code)>;

  using CmnWindowBase::Open;
  void Open(OnSubmit onSubmit);

 private:
  void OnLeftButton();
  void OnRightButton() { Close(); }

  Ref<TextInput> inviteId;
  Ref<TextInput> shareCode;
  OnSubmit onSubmitFunc;
  COMPONENT(CmnWindowTransfer04, CmnWindowBase, BIND(inviteId, shareCode),
            HANDLERS(OnLeftButton, OnRightButton));
};

struct CmnWindowTransfer04Ex {
  static void OpenShareCodeInput(CmnWindowTransfer04::OnSubmit onSubmit);
};

// Asks the player to accept the terms. The back key is no answer, and leaves it open.
class CmnWindowUserPolicy : public CmnWindowBase {
 public:
  enum class SelectResult { Accept, Reject, OpenPolicy };
  using OnSubmit = Callback<void(Ref<CmnWindowUserPolicy>, SelectResult)>;

  using CmnWindowBase::Open;
  void Open(OnSubmit onSubmit);

  void onCreate() override;

 private:
  void OnLeftButton();
  void OnRightButton();
  void OnCenterButton() { onSubmitFunc(this, SelectResult::OpenPolicy); }

  OnSubmit onSubmitFunc;
  COMPONENT(CmnWindowUserPolicy, CmnWindowBase,
            HANDLERS(OnLeftButton, OnRightButton, OnCenterButton));
};

struct CmnWindowUserPolicyEx {
  static void OpenUserPolicyAccept(CmnWindowUserPolicy::OnSubmit onSubmit);
};

// The strip beside an open web page: its close button and its loading mark.
class CmnWindowWebView : public OZMComponent {
 public:
  static constexpr std::string_view OPEN_ANIM_NAME = "Cmn_Fade_In_00";
  static constexpr std::string_view CLOSE_ANIM_NAME = "Cmn_Fade_Out_00";

  Event<> close_clicked;

  // What the page leaves free at the right edge of the screen, in UI units.
  int32_t width() const { return m_width; }
  void open() { getComponent<Animation>()->replay(OPEN_ANIM_NAME); }
  void close() { getComponent<Animation>()->replay(CLOSE_ANIM_NAME); }
  void showCloseButton(bool b) { m_close_btn_obj->setActive(b); }
  void showIndicator(bool b) { m_indicator_obj->setActive(b); }

 private:
  void onClickClose() { close_clicked(); }

  Ref<SceneObject> m_close_btn_obj;
  Ref<SceneObject> m_indicator_obj;
  int32_t m_width = 0;
  COMPONENT(CmnWindowWebView, OZMComponent, BIND(m_close_btn_obj, m_indicator_obj, m_width),
            HANDLERS(onClickClose));
};

}  // namespace ui::cmn
