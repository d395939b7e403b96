#include "title/title_windows.h"

#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"

namespace ui::cmn {
namespace {

std::string accountText(int32_t sub_id, int32_t id) {
  return StaticStrTable::format(StaticStrTable::INHERIT, sub_id, id);
}

template <class Window>
void create(std::string_view template_name, std::type_identity_t<Callback<void(Ref<Window>)>> open,
            Global::LAYER layer = Global::LAYER::N) {
  UIMgr::create<Window>(template_name, {Global::ANCHOR::C, layer}, std::move(open));
}

void openChoice(CmnWindowTransfer02::Texts texts, CmnWindowTransfer02::OnSubmit cb, Action OnOpen,
                Global::LAYER layer) {
  const auto open = [=](Ref<CmnWindowTransfer02> window) {
    window->Open(texts, cb);
    OnOpen();
  };
  create<CmnWindowTransfer02>("Cmn_WindowTransfer02", open, layer);
}

}  // namespace

REGISTER_COMPONENT(CmnWindowTransfer02);
REGISTER_COMPONENT(CmnWindowTransfer04);
REGISTER_COMPONENT(CmnWindowUserPolicy);

void CmnWindowTransfer02::Open(const Texts& texts, OnSubmit onSubmit) {
  titleLabel->set_text(texts.title);
  bodyLabel->set_text(texts.body);
  button1Label->set_text(texts.button1);
  button2Label->set_text(texts.button2);
  onSubmitFunc = std::move(onSubmit);
  Open();
}

void CmnWindowTransfer02::choose(Choices choice) {
  if (isClosing()) return;
  onSubmitFunc ? onSubmitFunc(this, choice) : Close();
}

void CmnWindowTransfer02Ex::OpenSelectNewGameOrContinue(CmnWindowTransfer02::OnSubmit cb) {
  openChoice({accountText(0, 16), accountText(0, 10), accountText(0, 0), accountText(0, 1)},
             std::move(cb), {}, Global::LAYER::N);
}

void CmnWindowTransfer02Ex::OpenSelectContinueType(CmnWindowTransfer02::OnSubmit cb, Action OnOpen,
                                                   Global::LAYER layer) {
  openChoice({accountText(2, 3), accountText(2, 0), accountText(2, 1), accountText(2, 2)},
             std::move(cb), std::move(OnOpen), layer);
}

void CmnWindowTransfer04::Open(OnSubmit onSubmit) {
  inviteId->set_defaultText(accountText(0, 4));
  shareCode->set_defaultText(accountText(0, 5));
  onSubmitFunc = std::move(onSubmit);
  Open();
}

void CmnWindowTransfer04::OnLeftButton() {
  if (isClosing()) return;
  onSubmitFunc ? onSubmitFunc(this, inviteId->text(), shareCode->text()) : Close();
}

void CmnWindowTransfer04Ex::OpenShareCodeInput(CmnWindowTransfer04::OnSubmit onSubmit) {
  create<CmnWindowTransfer04>("Cmn_WindowTransfer04", [onSubmit](Ref<CmnWindowTransfer04> window) {
    window->Open(onSubmit);
  });
}

void CmnWindowUserPolicy::onCreate() {
  CmnWindowBase::onCreate();
  NotifyBackCloseFlgChange(false);
}

void CmnWindowUserPolicy::Open(OnSubmit onSubmit) {
  onSubmitFunc = std::move(onSubmit);
  Open();
}

void CmnWindowUserPolicy::OnLeftButton() {
  if (isClosing()) return;
  onSubmitFunc ? onSubmitFunc(this, SelectResult::Accept) : Close();
}

void CmnWindowUserPolicy::OnRightButton() {
  onSubmitFunc(this, SelectResult::Reject);
  Close();
}

void CmnWindowUserPolicyEx::OpenUserPolicyAccept(CmnWindowUserPolicy::OnSubmit onSubmit) {
  create<CmnWindowUserPolicy>(
      "Cmn_WindowTerms", [onSubmit](Ref<CmnWindowUserPolicy> window) { window->Open(onSubmit); });
}

}  // namespace ui::cmn
