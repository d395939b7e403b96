#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "net/api/core/login.h"
#include "ui/dialogs/message_windows.h"
#include "ui/windows/lazy_window.h"

// The first scene, and the way back after an error: the logos and the title picture, and behind its
// prompt the account check, the login, the first patch and the connect request.
class Title : public TSceneBaseBehaviourSingleton<Title> {
 public:
  NAMED_ENUM(TitleStatus, int32_t, LOADING, INIT, LOGO, TITLE, GAME_LOGIN, DOWNLOAD_DATA, CONNECT,
             BRIDGE_LOGIN);

  static constexpr std::string_view APP_VER_STRING_FORMAT = "Ver.{0}";
  // For developers: without the patch download, a debug build starts at the commander choice.
  static inline bool ms_skip_tutorial = false;

  // The store page of the game.
  static std::string APP_URL();
  // Hides the account-bridge button, whatever the flag.
  static void setUIComponents(bool flag);
  // Drops a downloaded title picture once after each update of the application.
  static void ClearOldTitleBase(const std::string& bundleName);

  // Forgets the login, and waits for a touch on the prompt again.
  void returnToStart();

  void onCreate() override;
  void notifyUpdateDisplay() override;
  void notifyBack() override;
  void onAppFocus(bool focusStatus) override;
  void onAppPause(bool pauseStatus) override;

 private:
  using Platforms = std::vector<AUTH_SELECT_PLATFORM>;

  // Refusals of the login host that have a screen of their own.
  static constexpr int32_t kMaintenance = -5;
  static constexpr int32_t kNewVersion = -8;

  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

  void forgetDownloads();
  void adoptTitleBase(Ref<SceneObject> picture);
  static void onRenditionEnd();
  void showInviteID();
  static bool isAppStandby();
  void TitleStart();
  void showLogo();
  void skipLogo();
  void showTitle();
  void waitForTouch();
  void setTouchScreen(bool flag);
  void setActiveVersionText(bool is_active);
  void followBridge();

  void OnClick();
  void OnStartLogin();
  void OnOpenBridgeWeb();

  // In title_account.cpp.
  void AuthCheck();
  void onAuthCheck(const proto::AuthCheckRecv& reply);
  void OnError(int32_t code, const std::string& str);
  void SelectUserPolicyAssept();
  void OpenUserPolicyPage();
  void SelectNewGameOrContinue();
  void NewGameReconfirm();
  void ShareCodeNotes();
  void SelectContinueType();
  void InputContinueUserId();
  void verifyShareCode(Ref<ui::WindowBase> window, const std::string& invite_id,
                       const std::string& share_code);
  void SelectPlatformConfirm(const std::string& username, int32_t level, Platforms platforms);
  void SelectPlatformPicker(const std::string& username, int32_t level, Platforms platforms);
  void SelectedPlatformConfirm(const std::string& username, int32_t level,
                               AUTH_SELECT_PLATFORM selected);
  void SelectedPlatform();
  void ShowRefund(int32_t coin, const std::string& url);

  // In title_login.cpp.
  void Login();
  void UUIDLogin();
  void onLogin(int32_t res_code);
  // True when the code has such a screen, which has then been opened.
  bool showSpecialRefusal(int32_t res_code);
  void NewVersionConfirm(int32_t res_code);
  void requestPatchList();
  void onRecvPatchList(bool result);
  void onRecvPatchData(bool result);
  void onUpdateFailed() { waitForTouch(); }
  void StartConnect();
  void OnPatchDeleteAll();
  void OnDecitionPatchDeleteAll();
  void deleteAllDownloads(Ref<ui::WindowBase> deleting_window);

  std::vector<Ref<Animation>> Title_Logo;
  Ref<Animation> Title_Connect;
  Ref<Animation> Title_TitleBase;
  Ref<Animation> Title_Touch_Screen;
  Ref<SceneObject> Title_Btn_Bridge;
  Ref<SceneObject> resource_repair_btn;
  Ref<Label> app_ver_label;
  Ref<Label> inviteID_label;

  TitleStatus status = TitleStatus::LOADING;
  size_t logo_count = 0;
  int32_t last_dialog_id = -1;
  LazyWindow<ui::cmn::CmnWindow02> patch_all_delete_window{"Cmn_Window02"};
  COMPONENT(Title, SceneBaseBehaviour,
            BIND(Title_Logo, Title_Connect, Title_TitleBase, Title_Touch_Screen, Title_Btn_Bridge,
                 resource_repair_btn, app_ver_label, inviteID_label),
            HANDLERS(OnClick, OnStartLogin, OnOpenBridgeWeb, OnPatchDeleteAll));
};
