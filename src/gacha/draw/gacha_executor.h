#pragma once

#include "gacha/draw/gacha_checker.h"
#include "gacha/gacha_selector.h"
#include "net/api/records/envelope.h"

namespace ui::cmn {
class CmnWindow02;
class DravelPickupCheckWindow;
}  // namespace ui::cmn

namespace menu {
class Menu;
}  // namespace menu

namespace ui::gacha {
class IGachaCheckWindow;
class GachaCheckWindow;
class GachaUnitRatioWindow;
class GachaUnitRatioWindow02;
}  // namespace ui::gacha

// Carries one draw from the choice of a gacha to its applied reply: the checks, the confirmation,
// the request and what the reply gives. The screen that offers the draw owns it.
class GachaExecutor final : public Object {
 public:
  enum class ExecutionType { Normal, GachaResult };

  GachaExecutor() = default;
  GachaExecutor(const GachaExecutor&) = delete;
  ~GachaExecutor() override { Release(); }

  // Starts making the windows.
  bool Initialize();
  bool IsLoading() const { return asyncCreateCnt > 0; }
  // The windows are made, so a draw can be asked for: until then a press does nothing.
  bool isReady() const { return !IsLoading() && normalConfirmWindow; }
  // True when a window opened. A box over its limit is refused at once.
  bool ExecGacha(const GachaSelector* selector, const proto::GachaInfo& gacha_info,
                 ExecutionType exec_type);
  bool ExecGacha(const proto::GachaInfo& gacha_info, int32_t popupid);
  void Release();
  // A window of this draw is up, or on its way out: the back key is that window's.
  bool isShowingWindow() const;
  // The asset names of what a drawn reward shows, to be fetched before the reveal.
  static std::vector<std::string> GetAssetNames(const proto::RewardInfo& reward);

 private:
  bool OpenDravelGachaConfirmWindow(const GachaSelector* selector,
                                    const proto::GachaInfo& gacha_info, ExecutionType exec_type);
  bool OpenGachaConfirmWindow(const GachaSelector* selector, const proto::GachaInfo& gacha_info,
                              ExecutionType exec_type);
  bool OpenGachaConfirmWindow(const proto::GachaInfo& gacha_info, int32_t popupid);
  void openConfirm(const proto::GachaInfo& gacha_info);
  // A box over its limit is told before the confirmation opens; a shortage is the confirmation's.
  static bool IsPreError(GachaChecker::ErrorType error);
  void OnExecGacha(const proto::GachaInfo& gacha_info);
  // Refuses the draw at its button for any result but `None`, and closes the confirmation.
  bool IsPostError(GachaChecker::ErrorType error);
  void PlayGacha(const proto::GachaInfo& gacha_info, int32_t popupid);
  void SendGachaPlayData(const proto::GachaInfo& gacha_info, int32_t popupid);
  void OnGachaPlay(const proto::GachaPlay2ReceiveData& reply,
                   const proto::CommonReceiveData& cmndata);
  void OnGachaOddsShowSend(const proto::GachaInfo& gacha_info) { GachaOddsShowSend(gacha_info, 0); }
  void GachaOddsShowSend(const proto::GachaInfo& gacha_info, int32_t popupid);
  void OpenUnitRatioWindow();
  void OpenUnitRatioMessageWindow();
  void OpenShortageCrystalWindow();
  void OnCloseShortageCrystalErrorWindow();
  // The menu button comes back, and the owner hears of the cancel.
  void giveUpDraw();
  // Slides the scene's global menu button in again, where the scene has a menu.
  void showMenuBtn();
  void OnCloseConfirmWindow();
  void OnCloseConfirmWindowGachaDravel();
  void reopenConfirm();
  template <class T>
  void create(std::string_view name, Ref<T>& field);
  // Closes the confirmation and calls `open` with the window in `field`, made from the template
  // `name` behind the creation wall when it is not there yet.
  template <class T, class Open>
  void openOwnWindow(std::string_view name, Ref<T>& field, Open open);

  Ref<ui::gacha::IGachaCheckWindow> openWindow;
  Ref<ui::gacha::GachaCheckWindow> normalConfirmWindow;
  Ref<ui::cmn::DravelPickupCheckWindow> dravelPickupCheckWindow;
  Ref<ui::cmn::CmnWindow02> shortageCrystalErrorWindow;
  Ref<ui::gacha::GachaUnitRatioWindow> unitRatioWindow;
  Ref<ui::gacha::GachaUnitRatioWindow02> unitRatioMessageWindow;
  Ref<menu::Menu> mainMenuBtn;
  int32_t asyncCreateCnt = 0;

 public:
  // When the player leaves the confirmation or the shortage notice without drawing.
  Event<> onCancelGachaFunc;
  // With a successful reply, once it has been applied.
  Event<const proto::GachaPlay2ReceiveData&> onGachaReceiveFunc;
  Event<> onFailureExecGachaFunc;

  // The last gacha handed in with a selector belonged to a commander-type group.
  bool dravelType = false;
};
