// The option window's downloads, help pages and ways of moving the account to another device.

#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "engine/io/stored_settings.h"
#include "platform/options/option_window.h"
#include "platform/web/web_mgr.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"
#include "title/title_windows.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/screen_effect_mgr.h"

namespace menu {
namespace {

using ui::cmn::CmnWindowTransfer02;

// While it is 1, the home screen tries to clear the cache again.
constexpr std::string_view kCacheClearKey = "Option_iscacheclear";
// By the ids of their texts.
enum class ClearResult { Done, Failed, LoadsPending };

std::string commonText(int32_t id) { return StrTable::format(StrTable::COMMON, 0, id); }
std::string cacheTitle() { return StrTable::format(StrTable::OPTION, 0, 20); }
std::string backCaption() { return StaticStrTable::format(StaticStrTable::COMMON, 0, 11); }

template <class... Args>
std::string shareText(int32_t id, const Args&... args) {
  return StaticStrTable::format(StaticStrTable::MAIN_ID::INHERIT, 1, id, args...);
}

void openHelp(int32_t page) {
  webMgr().openWebInfoChild(StrTable::getString(StrTable::WEB, 10, page), "");
}

void lowerCreateWall() { ScreenEffectMgr::Instance()->clearCreateWall(); }

// Without a loader there is nothing to remove, which counts as Done.
ClearResult removeCachedFiles() {
  const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance();
  if (!loader) return ClearResult::Done;
  loader->clearCache(false);
  const int32_t removed = loader->removeAllAppendFiles();
  // The test for -1 must come before the general one for negative values. So -1 gives
  // LoadsPending, -2 gives Failed, and 0 or 5 gives Done.
  if (removed == -1) return ClearResult::LoadsPending;
  return removed < 0 ? ClearResult::Failed : ClearResult::Done;
}

// The key is set before the work begins and is reset only on Done. After either other result it
// stays 1, which is what makes the home screen try again.
void clearCache() {
  StoredSettings::setInt(kCacheClearKey, 1);
  const ClearResult result = removeCachedFiles();
  if (result == ClearResult::Done) StoredSettings::setInt(kCacheClearKey, 0);
  DialogMgr::Instance()->openOneBtnDialog(cacheTitle(),
                                          StrTable::format(StrTable::OPTION, 1, toInt(result)),
                                          commonText(2), {}, {}, {}, {}, Global::LAYER::C0);
}

// The first `count` groups of `length` characters, apart; a short text has fewer.
std::string grouped(std::string_view text, int32_t count, int32_t length) {
  std::vector<std::string> groups;
  // With three groups of three, "123456789" becomes "123,456,789" and "12345" becomes "123,45". An
  // empty piece means the text has run out, so no trailing comma appears.
  for (int32_t i = 0; i < count; ++i) {
    std::string group = utf16Substring(text, i * length, length);
    if (group.empty()) break;
    groups.push_back(std::move(group));
  }
  return join(groups, ",");
}

std::string shareCodeBody(const proto::ShareCodePublishReceiveData& share) {
  const int64_t now = SVTime::Instance()->GetNow().unixSeconds();
  // The difference is held at zero so that an expired code never shows a negative time. An expiry
  // of 1000 gives 60 seconds at 940 and 0 at 1010.
  const auto remaining = static_cast<int32_t>(std::max<int64_t>(share.expire_time - now, 0));
  return shareText(4, grouped(share.inviteid, 3, 3), grouped(share.code, 2, 4),
                   Global::convIntToTime(remaining, false, false, true, true));
}

}  // namespace

void OptionWindow::onClickFunction(DownloadCategory category, bool is_update) {
  // The rows of that window raise the same event.
  if (downloadWindow && downloadWindow->isOpen()) return;
  // confirmWindow is shared with confirmBridge, so its texts and button actions belong to
  // whichever of the two opened it last.
  OptionDownloadWindow::confirmChange(confirmWindow, category, is_update, downloadList);
}

void OptionWindow::OnDownload() {
  if (downloadWindow) downloadWindow->Open();
}

// clearCache is handed over as a callback, so nothing is removed before the dialog has been
// answered.
void OptionWindow::OnClearCache() {
  DialogMgr::Instance()->openTwoBtnDialog(cacheTitle(), StrTable::format(StrTable::OPTION, 0, 21),
                                          commonText(2), commonText(11), &clearCache, {}, {}, {},
                                          true, Global::LAYER::C0);
}

void OptionWindow::OnOpenHelpPage() { openHelp(10); }
void OptionWindow::OnAvatarDetail() { openHelp(12); }
void OptionWindow::OnDravelDetail() { openHelp(13); }

void OptionWindow::OnOpenBridgeWeb() {
  // The choice window closes itself out of the way before the next step opens its own dialog.
  // Choice1 leads to the bridge page and any other choice to the share code.
  const auto choose = [this](Ref<CmnWindowTransfer02> window, CmnWindowTransfer02::Choices choice) {
    window->Close();
    choice == CmnWindowTransfer02::Choices::Choice1 ? confirmBridge() : ShareCodeConfirm();
  };
  ui::cmn::CmnWindowTransfer02Ex::OpenSelectContinueType(bind(this, choose), &lowerCreateWall,
                                                         Global::LAYER::N_TOP);
}

void OptionWindow::confirmBridge() {
  if (!confirmWindow) return;
  confirmWindow->SetBodyText(StrTable::format(StrTable::OPTION, 0, 10));
  confirmWindow->SetLeftButtonText(commonText(2));
  confirmWindow->SetRightButtonText(commonText(11));
  // Button actions are added with +=, and this window is used for downloads too. Without clearing,
  // the left button would also run the action of an earlier question.
  confirmWindow->ClearButtonFunc();
  confirmWindow->onLeftButtonFunc += bind(this, &OptionWindow::OnBridgeOpenConfirmOK);
  confirmWindow->Open();
}

void OptionWindow::OnBridgeOpenConfirmOK() { webMgr().openWeb(Global::TOLV_BRIDGE_URL(), false); }

// Called through createChild once shareCodeWindow has been assigned. Automatic closing is off
// because the left button asks for a new code while the window stays open, so the right button has
// to close it itself.
void OptionWindow::setUpShareCodeWindow() {
  const auto renew = [this] {
    // Dropping the old code stops onFrame from rewriting the text until the new one arrives.
    shareCode = nullptr;
    ShareCodePublish();
  };
  const auto withdraw = [this] {
    // The code is forgotten before the window closes, so onFrame has nothing left to show, and
    // then the game manager is told to end the sharing.
    shareCode = nullptr;
    shareCodeWindow->Close();
    gameMgr().ShareCodeQuit();
  };
  shareCodeWindow->fill({.title = shareText(3),
                         .left_btn_text = shareText(5),
                         .left_btn_event = bind(this, renew),
                         .right_btn_text = backCaption(),
                         .right_btn_event = bind(this, withdraw),
                         .is_autoclose = false});
}

void OptionWindow::ShareCodeConfirm() {
  DialogMgr::Instance()->openTwoBtnDialog(shareText(0), shareText(1), shareText(2), backCaption(),
                                          bind(this, &OptionWindow::ShareCodePublish), {},
                                          &lowerCreateWall, {}, true, Global::LAYER::N_TOP);
}

void OptionWindow::ShareCodePublish() {
  // A request that failed has left its subscription.
  gameMgr().onShareCodePublishCallback.removeAll(this);
  // Subscribes before sending, so the handler is in place whenever the reply comes.
  gameMgr().onShareCodePublishCallback += bind(this, &OptionWindow::onShareCodePublish);
  gameMgr().ShareCodePublish();
}

void OptionWindow::onShareCodePublish(const Ptr<proto::ShareCodePublishReceiveData>& data) {
  // The subscription serves one reply. ShareCodePublish adds it again for the next request.
  gameMgr().onShareCodePublishCallback.removeAll(this);
  shareCode = data;
  if (shareCodeWindow) shareCodeWindow->Open();
}

void OptionWindow::onFrame() {
  // The text is rebuilt on every frame because the remaining time depends on the current time.
  // This needs both a code and a window that is active.
  if (shareCode && shareCodeWindow && shareCodeWindow->object()->activeSelf()) {
    shareCodeWindow->SetBodyText(shareCodeBody(*shareCode));
  }
}

}  // namespace menu
