/*
 * Declares the options window, whose code is split between the window's own flow and its download,
 * help and account transfer actions. Controls are bound by name through COMPONENT, while the
 * helper windows are created during initialization and kept in Ref members. The enums tie toggle
 * positions to meanings, so their order matters to both the layout and the stored values. Account
 * edits live in pushFlag, gameFlag and the navigator indexes until the server accepts them.
 */
#pragma once

#include "engine/widgets/controls/value_slider.h"
#include "net/api/core/session.h"
#include "net/api/records/envelope.h"
#include "platform/options/option_download_window.h"
#include "ui/toggles/toggle.h"

namespace ui::cmn {
class CmnTextPickerWindow;
class CmnWindow03;
class CmnWindow06;
}  // namespace ui::cmn

namespace menu {

// The settings. Those of the device are stored here; those of the account are edited on copies and
// sent, one request after the other, when the player closes the window.
class OptionWindow : public ui::cmn::CmnWindowBase {
 public:
  // This key and the next store 1 for on and 0 for off, unlike the mute keys, which store a toggle
  // index.
  static constexpr std::string_view SAVE_IS_SHOW_HINT_VALUE_NAME = "IsShowHint";
  static constexpr std::string_view SAVE_IS_CONFIRM_BURSTSKILL_VALUE_NAME = "IsConfirmBurstSkill";

  // In each switch, a toggle's index is its value.
  enum class Volume { On, Off };
  using Stamp = Volume;
  using PushNotice = Volume;
  using Hint = Volume;
  using BurstSkillConfirm = Volume;
  // Anytime is 1 because a set AVATAR_MODEL flag is used directly as the toggle index. Reordering
  // would invert the option.
  enum class AvatarNotice { Storage, Anytime };
  // Prohibit is the state in which the DRAVEL_CHANGE flag is set, so it has to stay at 1.
  enum class DravelNotice { Allow, Prohibit };
  // The order is that of the tabs, of tabGroupParent and of tabFonts. The last entry is the number
  // of tabs, not a tab.
  enum class Group { Base, Model, Sound, Download, sizeof_Group };
  using DownloadCategory = OptionDownloadWindow::DOWNLOAD_CATEGORY;

  // The server has accepted this navigator. Emptied when the window is destroyed.
  static inline Event<int32_t> OnChangeNaviIDFunc;

  static std::vector<int32_t> CreateUnlockNaviIDArray(int64_t unlock_flag);
  // Reads the flags held by GameMgr, not the edited copy, so a change that the server has not
  // accepted yet is not seen.
  static bool isGameOptionFlag(GAME_OPTION_FLAG flag);

  // The first time, it waits for the list of bundles, whose sizes it shows.
  void Open() override;

  // Keeps the remaining time of a published share code up to date.
  void onFrame() override;

 private:
  using Envelope = proto::CommonReceiveData;
  using Toggle = Ref<ui::common::ToggleBase>;
  using Switch = Ref<ui::common::ToggleGroup>;

  bool DoInitialize() override;
  void DoDestroy() override;
  void DoOpen() override;
  void DoClose() override;
  bool NotifyBack() override;
  // Going back takes the same path as the close button, so edits are saved and sent in both cases.
  void DoNotifyBack() override { OnCloseButton(); }

  // The set_up action runs once the child is assigned, and is skipped when the component was not
  // found.
  template <class Window>
  void createChild(std::string_view name, Ref<Window>& child, Action set_up = {});
  void showDeviceSettings();
  void saveDeviceSettings();
  void showAccountOptions();
  void subscribe();

  void OnChangeGroup(Toggle toggle, int32_t index);
  void OnChangeVolume(Toggle toggle, int32_t index);
  void OnChangeStampMute(Toggle toggle, int32_t index);
  void OnChangePushNotice(Toggle toggle, int32_t index);
  void OnChangeAvatar(Toggle toggle, int32_t index);
  void OnChangeDravel(Toggle toggle, int32_t index);
  void OnSEVolumeChange(float volume);
  void OnVoiceVolumeChange(float volume);
  void OnBGMVolumeChange(float volume);
  void setGameFlag(GAME_OPTION_FLAG flag, bool is_set);
  void changeFonts(const std::vector<Ref<Widget>>& fonts, int32_t index) const;
  void OnOpenNaviSelect();
  void OnDecisionNaviSelect(int32_t index);

  void OnCloseButton();
  void sendChecker();
  void forgetReplies();
  void onNaviOptionChangeCallback(const Envelope& cmndata);
  void onPushOptionChangeCallback(const Envelope& cmndata);
  void onGameOptionChangeCallback(const Envelope& cmndata);
  void onError(const Envelope& cmndata);

  // In option_window_data.cpp: downloads, help pages and the transfer of the account.
  void onClickFunction(DownloadCategory category, bool is_update);
  void OnDownload();
  void OnClearCache();
  void OnOpenHelpPage();
  void OnAvatarDetail();
  void OnDravelDetail();
  void OnDownloadDetail() { OnDravelDetail(); }
  void OnOpenBridgeWeb();
  void confirmBridge();
  void OnBridgeOpenConfirmOK();
  void setUpShareCodeWindow();
  void ShareCodeConfirm();
  void ShareCodePublish();
  void onShareCodePublish(const Ptr<proto::ShareCodePublishReceiveData>& data);

  // Pages indexed by Group.
  std::vector<Ref<SceneObject>> tabGroupParent;
  Ref<ValueSlider> seVolumeSlider;
  Ref<ValueSlider> voiceVolumeSlider;
  Ref<ValueSlider> bgmVolumeSlider;
  Switch volumeButtonGroup;
  Switch stampMuteButtonGroup;
  Switch pushNoticeButtonGroup;
  Switch hintButtonGroup;
  Switch burstskillConfirmButtonGroup;
  Switch tabGroup;
  // Follows tabGroup through OnChangeGroup and has no handler of its own.
  Switch tabFonts;
  Switch avatarButtonGroup;
  Switch dravelButtonGroup;
  // Bound as optional, so it can be null and is tested before use.
  Ref<ui::common::DynamicList> downloadList;
  Ref<Label> selectedNaviLabel;
  std::vector<Ref<Widget>> avatarFonts;
  std::vector<Ref<Widget>> dravelFonts;
  Color disableColor{0.5f, 0.5f, 0.5f, 1};
  Color enableColor = kWhite;

  // This and the next four are filled by asynchronous creation and stay null if that fails.
  Ref<OptionDownloadWindow> downloadWindow;
  Ref<ui::cmn::CmnWindow06> naviChangeErrorWindow;
  Ref<ui::cmn::CmnWindow02> confirmWindow;
  Ref<ui::cmn::CmnTextPickerWindow> naviSelectWindow;
  Ref<ui::cmn::CmnWindow03> shareCodeWindow;

  // The edited copy of the push flags: 0 when switched off, -1 when switched on, or the server's
  // own value while untouched.
  int32_t pushFlag = 0;
  int32_t gameFlag = 0;
  // Those that can be chosen. The two indexes point into it.
  std::vector<int32_t> unlockNaviIDArray;
  int32_t selectedNaviIndex = 0;
  // The last choice known to be accepted. sendChecker sends the navigator while selectedNaviIndex
  // differs from it.
  int32_t prevNaviIndex = 0;
  bool isEnableSound = true;
  // Set while there is a code to show. It is null before the first reply, during a renewal and
  // after a withdrawal.
  Ptr<proto::ShareCodePublishReceiveData> shareCode;

  COMPONENT(OptionWindow, CmnWindowBase,
            BIND(tabGroupParent, seVolumeSlider, voiceVolumeSlider, bgmVolumeSlider,
                 volumeButtonGroup, stampMuteButtonGroup, pushNoticeButtonGroup, hintButtonGroup,
                 burstskillConfirmButtonGroup, tabGroup, tabFonts),
            BIND(avatarButtonGroup, dravelButtonGroup, selectedNaviLabel, avatarFonts, dravelFonts,
                 disableColor, enableColor),
            BIND_OPTIONAL(downloadList),
            HANDLERS(OnCloseButton, OnSEVolumeChange, OnVoiceVolumeChange, OnBGMVolumeChange,
                     OnClearCache, OnOpenNaviSelect, OnDownload, OnOpenBridgeWeb, OnOpenHelpPage,
                     OnAvatarDetail, OnDravelDetail, OnDownloadDetail));
};

}  // namespace menu
