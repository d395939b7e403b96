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

}  // namespace ui::cmn
