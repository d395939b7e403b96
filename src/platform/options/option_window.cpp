/*
 * Runs the options window, from building its helper windows to saving what the player changed. On
 * opening, controls are filled from two sources: device values from StoredSettings and account
 * values from GameMgr. Sound and stamp switches are stored as soon as they change, while volumes,
 * hint and burst skill switches are written on the close button or a scene change. Account options
 * are edited on pushFlag, gameFlag and selectedNaviIndex, and sendChecker compares these with the
 * accepted values. It sends one difference at a time, is called again by each successful reply,
 * and closes the window when nothing differs.
 */
#include "platform/options/option_window.h"

#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "engine/io/stored_settings.h"
#include "platform/web/web_mgr.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/ui_mgr.h"

namespace menu {
namespace {

using ui::common::ToggleGroup;
using ui::common::ToggleState;

constexpr std::string_view kStampMuteKey = "Stamp";
// On is 0 and Off is 1 here, because these are toggle indexes. They must not be mixed with truth
// values, where on would be 1.
constexpr int32_t kOn = toInt(OptionWindow::Volume::On);
constexpr int32_t kOff = toInt(OptionWindow::Volume::Off);
// All 32 bits set, so that every notice bit is on at once.
constexpr int32_t kAllPushNotices = -1;

// Without raising its event.
void select(Ref<ToggleGroup> group, int32_t index) {
  group->SetToggleState(index, ToggleState::Selected, false);
}

void showSwitch(Ref<ToggleGroup> group, bool is_on) { select(group, is_on ? kOn : kOff); }

bool isOn(Ref<ToggleGroup> group) { return group->GetSelectedToggleIndex() == kOn; }

Ptr<const NaviCsvData> naviRow(int32_t id) {
  return NaviDataContainer::Instance()->getNaviCsvData(id);
}

}  // namespace

REGISTER_COMPONENT(OptionWindow);

// Tries the positions 0 to 63 in rising order, so the ids come out sorted and without duplicates.
// The list is empty when no position passes.
std::vector<int32_t> OptionWindow::CreateUnlockNaviIDArray(int64_t unlock_flag) {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < std::numeric_limits<uint64_t>::digits; ++id) {
    if (Global::bit_and_long(unlock_flag, id)) ids.push_back(id);
  }
  return ids;
}

bool OptionWindow::isGameOptionFlag(GAME_OPTION_FLAG flag) {
  return Global::bit_and(gameMgr().game_option.enable_flag, toInt(flag));
}

// With a PatchSystem registered, the window opens at once. Without one, opening is left to the
// callback of the list request, so the window may still be closed when this returns.
void OptionWindow::Open() {
  if (const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::getInstance()) {
    patch->setSourceURL(fileLoader()._source_url());
    return CmnWindowBase::Open();
  }
  OptionDownloadWindow::requestPatchList(bind(this, [this] { CmnWindowBase::Open(); }));
}

template <class Window>
void OptionWindow::createChild(std::string_view name, Ref<Window>& child, Action set_up) {
  // The child is captured by reference and filled in later, so callers must pass a member of this
  // window, not a local variable.
  const auto adopt = [this, &child, set_up](Ref<SceneObject> obj) {
    if (obj) child = obj->getComponent<Window>();
    // The member is assigned before set_up runs, because the set_up functions reach the new window
    // through that member. The object is hidden first and stays so until it is opened.
    if (child) {
      obj->setActive(false);
      set_up();
    }
    // Ends the wait even when no object or component came, since otherwise the window would never
    // finish initializing.
    InitWaitEnd();
  };
  // Each child adds one wait before its asynchronous creation starts, and the callback ends it.
  InitWait();
  UIMgr::create2DAsync(name, {Global::ANCHOR::C, Global::LAYER::N_TOP}, bind(this, adopt), this);
}

bool OptionWindow::DoInitialize() {
  // It has to stay open until the server has answered.
  isBackButtonAutoClose = false;
  subscribe();

  createChild("Option_DownloadWindow", downloadWindow);
  createChild("Cmn_Window06", naviChangeErrorWindow, bind(this, [this] {
                naviChangeErrorWindow->fill({.title = StrTable::format(StrTable::COMMON, 0, 14),
                                             .text = StrTable::format(StrTable::OPTION, 0, 0),
                                             .btn_text = StrTable::format(StrTable::COMMON, 0, 2)});
              }));
  createChild("Cmn_Window02", confirmWindow, bind(this, [this] {
                confirmWindow->SetTitleText(StrTable::format(StrTable::COMMON, 0, 13));
                confirmWindow->SetAutoClose(true);
              }));
  createChild("Cmn_WindowPicker", naviSelectWindow, bind(this, [this] {
                naviSelectWindow->OnDecisionButtonFunc +=
                    bind(this, &OptionWindow::OnDecisionNaviSelect);
              }));
  createChild("Cmn_Window03", shareCodeWindow, bind(this, &OptionWindow::setUpShareCodeWindow));
  return true;
}

void OptionWindow::subscribe() {
  tabGroup->OnGroupStateChangeFunc += bind(this, &OptionWindow::OnChangeGroup);
  volumeButtonGroup->OnGroupStateChangeFunc += bind(this, &OptionWindow::OnChangeVolume);
  stampMuteButtonGroup->OnGroupStateChangeFunc += bind(this, &OptionWindow::OnChangeStampMute);
  pushNoticeButtonGroup->OnGroupStateChangeFunc += bind(this, &OptionWindow::OnChangePushNotice);
  avatarButtonGroup->OnGroupStateChangeFunc += bind(this, &OptionWindow::OnChangeAvatar);
  dravelButtonGroup->OnGroupStateChangeFunc += bind(this, &OptionWindow::OnChangeDravel);
  // A download leaves for another scene without passing the close button.
  UiHost::scene_change_started += bind(this, &OptionWindow::saveDeviceSettings);
}

// The controls are filled anew on each opening, so edits left from an earlier one do not survive.
// The list item callback is added here and removed in DoClose, which keeps a second opening from
// handling a click twice.
void OptionWindow::DoOpen() {
  showDeviceSettings();
  showAccountOptions();
  OptionDownloadCategoryListItem::onClickCallback += bind(this, &OptionWindow::onClickFunction);
  if (downloadList) downloadList->setItemCount(OptionDownloadWindow::kCategories);
  select(tabGroup, toInt(Group::Base));
  // select raises no event, so the handler is called by hand to show the page of the first tab.
  OnChangeGroup({}, toInt(Group::Base));
}

// Two conventions meet here. The mute and stamp keys hold a toggle index, so 0 means on, whereas
// the hint and burst skill keys hold a truth value, so 0 means off and an absent key counts as on.
void OptionWindow::showDeviceSettings() {
  isEnableSound = StoredSettings::getInt(SoundMgr::kMuteKey) == kOn;
  showSwitch(volumeButtonGroup, isEnableSound);
  showSwitch(stampMuteButtonGroup, StoredSettings::getInt(kStampMuteKey) == kOn);
  showSwitch(hintButtonGroup, StoredSettings::getInt(SAVE_IS_SHOW_HINT_VALUE_NAME, 1) != 0);
  showSwitch(burstskillConfirmButtonGroup,
             StoredSettings::getInt(SAVE_IS_CONFIRM_BURSTSKILL_VALUE_NAME, 1) != 0);
  seVolumeSlider->set_value(StoredSettings::getFloat(SoundMgr::kSeVolumeKey, 1));
  voiceVolumeSlider->set_value(StoredSettings::getFloat(SoundMgr::kVoiceVolumeKey, 1));
  bgmVolumeSlider->set_value(StoredSettings::getFloat(SoundMgr::kBgmVolumeKey, 1));
}

void OptionWindow::saveDeviceSettings() {
  // The scene change event also arrives while the window is closed. The controls are filled in
  // DoOpen, so their values must not be written at such a time.
  if (!isOpen()) return;
  StoredSettings::setFloat(SoundMgr::kSeVolumeKey, seVolumeSlider->value());
  StoredSettings::setFloat(SoundMgr::kVoiceVolumeKey, voiceVolumeSlider->value());
  StoredSettings::setFloat(SoundMgr::kBgmVolumeKey, bgmVolumeSlider->value());
  StoredSettings::setInt(SAVE_IS_SHOW_HINT_VALUE_NAME, isOn(hintButtonGroup));
  StoredSettings::setInt(SAVE_IS_CONFIRM_BURSTSKILL_VALUE_NAME, isOn(burstskillConfirmButtonGroup));
}

// Sets the copies and their controls to what the server has.
void OptionWindow::showAccountOptions() {
  // A flag with some bits set is shown as on. If the server holds 6 and the switch is left alone,
  // pushFlag stays 6 and nothing is sent; switching off and on again makes it -1, which differs
  // and is sent.
  pushFlag = gameMgr().push_option.enable_flag;
  showSwitch(pushNoticeButtonGroup, pushFlag != 0);

  gameFlag = gameMgr().game_option.enable_flag;
  // The truth value doubles as the toggle index: a set flag gives 1, which is Anytime here and
  // Prohibit for the dravel switch below.
  const int32_t avatar_index = isGameOptionFlag(GAME_OPTION_FLAG::AVATAR_MODEL);
  select(avatarButtonGroup, avatar_index);
  changeFonts(avatarFonts, avatar_index);
  const int32_t dravel_index = isGameOptionFlag(GAME_OPTION_FLAG::DRAVEL_CHANGE);
  select(dravelButtonGroup, dravel_index);
  changeFonts(dravelFonts, dravel_index);

  unlockNaviIDArray = CreateUnlockNaviIDArray(gameMgr().navi_unlock_flag);
  // Ids without a master data row are dropped, so the later name lookups can use the row without
  // testing it for null.
  std::erase_if(unlockNaviIDArray, [](int32_t id) { return !naviRow(id); });
  const auto current = std::ranges::find(unlockNaviIDArray, gameMgr().user_info()->navi_type);
  // A current navigator that is not in the list falls back to index 0. Both indexes then become 0,
  // so sendChecker sees no change until the player picks another entry.
  prevNaviIndex = current == unlockNaviIDArray.end() ? 0 : current - unlockNaviIDArray.begin();
  OnDecisionNaviSelect(prevNaviIndex);
}

// The index is a Group value and also the position of the page in tabGroupParent, so the order of
// both must agree.
void OptionWindow::OnChangeGroup(Toggle, int32_t index) {
  for (int32_t group = 0; group < std::ssize(tabGroupParent); ++group) {
    tabGroupParent[group]->setActive(group == index);
  }
  select(tabFonts, index);
  if (downloadList) downloadList->updateItems();
}

void OptionWindow::OnChangeVolume(Toggle, int32_t index) {
  StoredSettings::setInt(SoundMgr::kMuteKey, index);
  // Kept in a member as well because DoClose applies it to the sound once more.
  isEnableSound = index == kOn;
  Sound::setEnableSound(isEnableSound);
}

void OptionWindow::OnChangeStampMute(Toggle, int32_t index) {
  StoredSettings::setInt(kStampMuteKey, index);
}

void OptionWindow::OnChangePushNotice(Toggle, int32_t index) {
  pushFlag = index == kOn ? kAllPushNotices : 0;
}

void OptionWindow::OnChangeAvatar(Toggle, int32_t index) {
  // Only the copy changes here. The server hears of it when the window is being closed.
  setGameFlag(GAME_OPTION_FLAG::AVATAR_MODEL, index == toInt(AvatarNotice::Anytime));
  changeFonts(avatarFonts, index);
}

void OptionWindow::OnChangeDravel(Toggle, int32_t index) {
  setGameFlag(GAME_OPTION_FLAG::DRAVEL_CHANGE, index == toInt(DravelNotice::Prohibit));
  changeFonts(dravelFonts, index);
}

void OptionWindow::OnSEVolumeChange(float volume) { Sound::setVolumeSE(volume); }
void OptionWindow::OnVoiceVolumeChange(float volume) { Sound::setVolumeVoice(volume); }
void OptionWindow::OnBGMVolumeChange(float volume) { Sound::setVolumeBGM(volume); }

// Changes one bit and leaves the others as the server had them. For a flag numbered 3 the bit is
// 8: setting it turns 5 into 13, and clearing it turns 13 back into 5.
void OptionWindow::setGameFlag(GAME_OPTION_FLAG flag, bool is_set) {
  const int32_t bit = 1 << toInt(flag);
  gameFlag = is_set ? gameFlag | bit : gameFlag & ~bit;
}

void OptionWindow::changeFonts(const std::vector<Ref<Widget>>& fonts, int32_t index) const {
  // All entries are dimmed first and the chosen one is then lit, so the previous choice need not
  // be known. An index outside the list makes at() throw.
  for (const Ref<Widget>& font : fonts) font->set_color(disableColor);
  fonts.at(index)->set_color(enableColor);
}

void OptionWindow::OnOpenNaviSelect() {
  // With fewer than two navigators there is nothing to choose between, so a message is shown
  // instead of the picker.
  if (unlockNaviIDArray.size() < 2) {
    if (naviChangeErrorWindow) naviChangeErrorWindow->Open();
    return;
  }
  std::vector<std::string> names;
  // The names keep the order of unlockNaviIDArray, so the index that the picker returns can be
  // used on that array directly.
  for (const int32_t id : unlockNaviIDArray) names.push_back(naviRow(id)->name);
  if (naviSelectWindow) naviSelectWindow->OpenWithTextsAndIndex(names, selectedNaviIndex);
}

void OptionWindow::OnDecisionNaviSelect(int32_t index) {
  selectedNaviIndex = index;
  // An empty list still arrives here with index 0, so it is tested before at() is reached.
  selectedNaviLabel->set_text(
      unlockNaviIDArray.empty() ? "" : naviRow(unlockNaviIDArray.at(index))->name);
}

void OptionWindow::OnCloseButton() {
  saveDeviceSettings();
  sendChecker();
}

// Sends the first option that differs; its reply comes back here. Closes when none does.
void OptionWindow::sendChecker() {
  GameMgr& game = gameMgr();
  // Old subscriptions go first. After a failed request, or a second press of the close button, one
  // reply would otherwise run its handler twice.
  forgetReplies();
  // With a changed navigator and a changed gameFlag, the first call sends the navigator. Its reply
  // makes the two indexes equal and calls this again, which then sends gameFlag; the reply to that
  // leads to a third call, which closes the window.
  if (selectedNaviIndex != prevNaviIndex) {
    game.onNaviSelectReceiveCallback += bind(this, &OptionWindow::onNaviOptionChangeCallback);
    game.NaviSelectSend(unlockNaviIDArray.at(selectedNaviIndex));
  } else if (pushFlag != game.push_option.enable_flag) {
    game.onPushOptionChangeCallback += bind(this, &OptionWindow::onPushOptionChangeCallback);
    game.PushOptionChangeSend(pushFlag);
  } else if (gameFlag != game.game_option.enable_flag) {
    game.onGameOptionChangeCallback += bind(this, &OptionWindow::onGameOptionChangeCallback);
    game.GameOptionChangeSend(gameFlag);
  } else {
    webMgr().closeWeb();
    Close();
  }
}

void OptionWindow::forgetReplies() {
  gameMgr().onNaviSelectReceiveCallback.removeAll(this);
  gameMgr().onPushOptionChangeCallback.removeAll(this);
  gameMgr().onGameOptionChangeCallback.removeAll(this);
}

void OptionWindow::onNaviOptionChangeCallback(const Envelope& cmndata) {
  if (!cmndata.ok()) return onError(cmndata);
  // The accepted choice becomes the new reference before sendChecker runs again. Without this the
  // same request would be sent over and over.
  prevNaviIndex = selectedNaviIndex;
  const int32_t navi_id = unlockNaviIDArray.at(selectedNaviIndex);
  gameMgr().user_info()->navi_type = navi_id;
  OnChangeNaviIDFunc(navi_id);
  sendChecker();
}

void OptionWindow::onPushOptionChangeCallback(const Envelope& cmndata) {
  if (!cmndata.ok()) return onError(cmndata);
  gameMgr().push_option.enable_flag = pushFlag;
  sendChecker();
}

void OptionWindow::onGameOptionChangeCallback(const Envelope& cmndata) {
  if (!cmndata.ok()) return onError(cmndata);
  gameMgr().game_option.enable_flag = gameFlag;
  sendChecker();
}

void OptionWindow::onError(const Envelope& cmndata) {
  // Puts the copies back to the values in GameMgr, so edits not yet accepted are lost, including
  // those not yet sent. Options accepted earlier in the same run stay, as their replies have
  // already updated GameMgr.
  showAccountOptions();
  DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
}

// While one of these children is open, the back request is refused here and does not close the
// options beneath it. A child may be null, so that is tested too.
bool OptionWindow::NotifyBack() {
  const Ref<ui::WindowBase> children[] = {naviSelectWindow, downloadWindow, naviChangeErrorWindow,
                                          confirmWindow};
  const auto is_open = [](Ref<ui::WindowBase> child) { return child && child->isOpen(); };
  return std::ranges::none_of(children, is_open) && CmnWindowBase::NotifyBack();
}

void OptionWindow::DoClose() {
  OptionDownloadCategoryListItem::onClickCallback.removeAll(this);
  // DoDestroy can lead here when the game manager no longer exists, so it is tested before its
  // callbacks are touched.
  if (GameMgr::getInstance()) forgetReplies();
  Sound::setEnableSound(isEnableSound);
  StoredSettings::save();
}

void OptionWindow::DoDestroy() {
  // The event is static and would outlive this window. Clearing it drops every subscriber, so
  // whoever listens must subscribe again for a later window.
  OnChangeNaviIDFunc.clear();
  // A window destroyed while open has not run DoClose, so its callbacks are removed and its
  // settings saved here.
  if (isOpen()) DoClose();
  const Ref<Component> children[] = {downloadWindow, naviChangeErrorWindow, confirmWindow,
                                     naviSelectWindow, shareCodeWindow};
  // The children were created as objects of their own through UIMgr and are destroyed along with
  // this window. Those that never arrived are null.
  for (const Ref<Component>& child : children) {
    if (child) destroy(child->object());
  }
}

}  // namespace menu
