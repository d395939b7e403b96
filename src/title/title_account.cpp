/*
 * Leads the player through the account questions that stand between the touch on the prompt and
 * the login. The account check is the hub: its reply either goes straight to the login or opens a
 * chain of windows for a new game, a continued one, a platform choice or a refund. Verifying a
 * share code and choosing a platform both end in another account check, so the next step is again
 * picked from a fresh reply. Errors of these requests meet in one handler.
 */
#include "net/login_mgr.h"
#include "platform/web/web_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "title/device_id.h"
#include "title/title.h"
#include "title/title_windows.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/dialogs/dialog_mgr.h"

using namespace ui::cmn;

namespace {

using Choices = CmnWindowTransfer02::Choices;

template <class... Args>
std::string accountText(int32_t sub_id, int32_t id, const Args&... args) {
  return StaticStrTable::format(StaticStrTable::MAIN_ID::INHERIT, sub_id, id, args...);
}

std::string noticeTitle() { return accountText(0, 9); }
// The enum value serves as the text id, so a platform needs a text under its own number.
std::string platformName(AUTH_SELECT_PLATFORM platform) { return accountText(3, toInt(platform)); }
std::string okCaption() { return StaticStrTable::format(StaticStrTable::COMMON, 0, 2); }
std::string backCaption() { return StaticStrTable::format(StaticStrTable::COMMON, 0, 11); }

void showError(std::string text) {
  DialogMgr::Instance()->openErrorDialogDefault(std::move(text), ERROR_DIALOG_CB::CLOSE);
}

// Tells the player when it has not.
bool hasLength(std::string_view typed, int32_t length, int32_t field_name_id) {
  // Counts UTF-16 units and not bytes: nine full-width digits take 27 bytes in UTF-8 but have
  // length 9. The comparison is also sound between signed and unsigned numbers.
  if (std::cmp_equal(utf16Length(typed), length)) return true;
  showError(accountText(0, 8, accountText(0, field_name_id), length));
  return false;
}

// Both actions are copied into the handler, which runs after the opening method has returned. The
// window closes before the action opens the next one, and any choice other than the first takes
// the second action.
CmnWindowTransfer02::OnSubmit closeAndChoose(Action first, Action second) {
  return [first, second](Ref<CmnWindowTransfer02> window, Choices choice) {
    window->Close();
    choice == Choices::Choice1 ? first() : second();
  };
}

}  // namespace

void Title::AuthCheck() {
  LoginMgr::Instance()->AuthCheck(bind(this, &Title::onAuthCheck), bind(this, &Title::OnError));
}

void Title::onAuthCheck(const proto::AuthCheckRecv& reply) {
  switch (reply.check_result) {
    case AUTH_CHECK_RESULT::NONE: return SelectUserPolicyAssept();
    case AUTH_CHECK_RESULT::SELECT_PLATFORM:
      return SelectPlatformConfirm(reply.user_name, reply.lv, reply.platforms);
    case AUTH_CHECK_RESULT::REFUND: return ShowRefund(reply.coin, reply.refund_url);
    // Results without a case of their own need no question and go on to the login.
    default: return Login();
  }
}

void Title::OnError(int32_t code, const std::string& str) {
  // Codes with a screen of their own have already opened it by the time this returns true; the
  // others show the message that came with the error.
  if (!showSpecialRefusal(code)) showError(str);
}

void Title::SelectUserPolicyAssept() {
  using Result = CmnWindowUserPolicy::SelectResult;
  // Without a policy address there is nothing to accept, and the step is skipped.
  if (SettingsMgr::Instance()->settings()->user_policy_url.empty()) {
    return SelectNewGameOrContinue();
  }
  CmnWindowUserPolicyEx::OpenUserPolicyAccept(
      bind(this, [this](Ref<CmnWindowUserPolicy> window, Result result) {
        // Returns before the close, so the window is still there for an answer after the page has
        // been read. Any result but acceptance just closes it, which leaves the player at the
        // prompt.
        if (result == Result::OpenPolicy) return OpenUserPolicyPage();
        if (result == Result::Accept) SelectNewGameOrContinue();
        window->Close();
      }));
}

void Title::OpenUserPolicyPage() {
  webMgr().openWeb(SettingsMgr::Instance()->settings()->user_policy_url, false);
}

void Title::SelectNewGameOrContinue() {
  CmnWindowTransfer02Ex::OpenSelectNewGameOrContinue(
      closeAndChoose(bind(this, &Title::NewGameReconfirm), bind(this, &Title::ShareCodeNotes)));
}

void Title::NewGameReconfirm() {
  DialogMgr::Instance()->openTwoBtnDialog(accountText(0, 0), accountText(0, 7), accountText(0, 17),
                                          backCaption(), bind(this, &Title::Login));
}

void Title::ShareCodeNotes() {
  DialogMgr::Instance()->openTwoBtnScrollDialog(accountText(1, 6), accountText(1, 7),
                                                accountText(1, 8), accountText(1, 9),
                                                bind(this, &Title::SelectContinueType));
}

void Title::SelectContinueType() {
  // The first choice links the account on the web page, the second by typing an invite id and a
  // share code.
  CmnWindowTransfer02Ex::OpenSelectContinueType(
      closeAndChoose(bind(this, &Title::OnOpenBridgeWeb), bind(this, &Title::InputContinueUserId)));
}

void Title::InputContinueUserId() {
  CmnWindowTransfer04Ex::OpenShareCodeInput(bind(this, &Title::verifyShareCode));
}

// The checks run in order, so only the first wrong field is reported. The window closes only once
// the code is verified; after a wrong length or a refusal it stays open with its input for another
// try.
void Title::verifyShareCode(Ref<ui::WindowBase> window, const std::string& invite_id,
                            const std::string& share_code) {
  if (!hasLength(invite_id, Const::INVITEID_MAX, 4)) return;
  if (!hasLength(share_code, Const::SHARE_CODE_LEN, 5)) return;
  DeviceId::keepUnconfirmed();
  const auto on_verified = [this, window](const proto::VerifyRecv&) {
    window->Close();
    AuthCheck();
  };
  LoginMgr::Instance()->VerifyShareCode(share_code, invite_id, bind(this, on_verified),
                                        bind(this, &Title::OnError));
}

// The list is taken by value and copied into the handler, because the button is pressed long after
// the reply has been dealt with.
void Title::SelectPlatformConfirm(const std::string& username, int32_t level, Platforms platforms) {
  DialogMgr::Instance()->openOneBtnLargeDialog(
      noticeTitle(), accountText(0, 13), okCaption(),
      bind(this, [=, this] { SelectPlatformPicker(username, level, platforms); }));
}

void Title::SelectPlatformPicker(const std::string& username, int32_t level, Platforms platforms) {
  constexpr auto kUnchosen = AUTH_SELECT_PLATFORM::NONE;
  // Adds the entry for no choice unless the list already has one, then sorts by enum value. This
  // must be done before the lambda below copies the list: the names are made in the same order, so
  // index 1 of the picker means platforms.at(1).
  if (std::ranges::count(platforms, kUnchosen) == 0) platforms.push_back(kUnchosen);
  std::ranges::stable_sort(platforms);

  const auto open = [=, this](Ref<CmnTextPickerWindow> picker) {
    // The picker must not close by itself, since a decision on the unchosen entry is ignored and
    // the player has to be able to pick again.
    picker->autoClose = false;
    picker->OnDecisionButtonFunc += bind(this, [=, this](int32_t index) {
      if (platforms.at(index) == kUnchosen) return;
      SelectedPlatformConfirm(username, level, platforms.at(index));
      picker->Close();
    });
    std::vector<std::string> names;
    std::ranges::transform(platforms, std::back_inserter(names), platformName);
    picker->OpenWithTextsAndIndex(std::move(names), 0);
  };
  UIMgr::create<CmnTextPickerWindow>("Cmn_WindowPicker", {Global::ANCHOR::C, Global::LAYER::N},
                                     bind(this, open), this);
}

void Title::SelectedPlatformConfirm(const std::string& username, int32_t level,
                                    AUTH_SELECT_PLATFORM selected) {
  const auto send = [this, selected] {
    LoginMgr::Instance()->PaltformSelect(selected, bind(this, &Title::SelectedPlatform),
                                         bind(this, &Title::OnError));
  };
  // Going back repeats the account check, which returns to the platform choice as long as the
  // reply still asks for one.
  DialogMgr::Instance()->openTwoBtnScrollDialog(
      noticeTitle(), accountText(0, 11, username, level, platformName(selected)), okCaption(),
      backCaption(), bind(this, send), bind(this, &Title::AuthCheck));
}

void Title::SelectedPlatform() {
  DialogMgr::Instance()->openOneBtnDialog(noticeTitle(), accountText(0, 12), okCaption(),
                                          bind(this, &Title::AuthCheck));
}

// Only the text differs between browser and other builds, and both get the coin count. The button
// opens the refund page and starts no login.
void Title::ShowRefund(int32_t coin, const std::string& url) {
  const bool is_browser = SettingsMgr::Instance()->settings()->isBrowser();
  DialogMgr::Instance()->openOneBtnDialog(noticeTitle(), accountText(0, is_browser ? 15 : 14, coin),
                                          okCaption(), [url] { webMgr().openWeb(url, false); });
}
