#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "collection/inventory/card_check_window.h"
#include "collection/inventory/card_checker.h"
#include "collection/sell/card_sell_sender.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/dialogs/message_windows.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

class Scriptor;

namespace proto {
struct ItemShowReceiveData;
}

namespace card_inve {
class CardInventory;
}
namespace menu {
class Menu;
}

// The tests that can refuse a sale before anything is asked.
class CardSellChecker {
 public:
  static bool IsEmptyCards(const std::vector<int64_t>& uniqids) { return uniqids.empty(); }
  // In the box or in the warehouse.
  static bool IsLockInCards(const std::vector<int64_t>& uniqids);
  // The caution texts of the warnings, once each, in a fixed order.
  static std::string CreateCautionText(const std::vector<card::WarningType>& warnings);
};

// Three buttons that slide together: one enters a mode, the others leave or finish it.
class SideGroup {
 public:
  Ref<UI_InOutObject> changeButton, cancellButton, decisionButton;

  void OnOpen();
  void OnChange();
  void OnClose();
  void OnCancell() { OnOpen(); }
  bool isPlaying() const;

  FIELDS(changeButton, cancellButton, decisionButton);
};

// Sells cards, spheres and buddies for gold, and dismantles cards into items, through the one card
// list.
class CardSell : public SceneBaseBehaviour {
 public:
  void notifyBack() override;
  void notifyChangeScene() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PreStart() override;
  Routine PostStart() override;

 private:
  using StateKind = card_inve::InventoryStateKind;
  using ViewMode = card_inve::InventoryViewMode;

  void OnGetItemInfo(const Ptr<proto::ItemShowReceiveData>& data);
  void initialize();
  Routine PretreatScene();
  // Makes the caution window, the confirmation and the result belt ahead of their use.
  void CreateWindows();
  void PlayInAnimation();
  void PlayOutAnimation();
  // The menu's scene change: the screen folds away before it goes.
  void SceneChangeProcess();
  void ResetMainMenuEvents();
  Routine CacheSkillParamter();
  // The tutorial pauses itself with its "ScriptPause" signal and goes on on any view change.
  void RestartScript();
  void ReleaseScript();
  bool isPlaying() const { return sellGroup.isPlaying() || disassemblyGroup.isPlaying(); }
  bool isDisassembly() const;
  int32_t textSub() const { return isDisassembly() ? 40 : 20; }

  void OnSellSwitchButton();
  void OnDisassemblySwitchButton();
  void OnCancellButton();
  void OnDisassemblyCancellButton();
  void OnSellButton();
  void OnDisassemblyButton();
  void OnHomeButton();
  // Only leaves a line in the log.
  void OnModeChangeButton();
  void OnChangeInventoryStateKind(StateKind kind);
  void OnChangeInventoryViewMode(ViewMode view_mode);
  // Dismantling is offered for the cards of the box and the warehouse only.
  void offerDisassemblyFor(ViewMode view_mode);
  void OnDecisionBatchSelect(StateKind kind);

  // The checks that may refuse before anything is asked.
  bool refuseForFamilies(const std::vector<int64_t>& selected);
  void OpenMessage(int32_t str_id);
  void OpenDeckCheck();
  void OpenCaution();
  void OnCautionOkButton();
  void OnCautionNoButton() { CloseCautionWindow(); }
  void CloseCautionWindow();
  void OnClosedCautionWindow();
  void removeCautionHandlers(ui::cmn::CmnWindow03& window);
  void OpenConfirmWindow();
  void OnSellConfirmOkButton();
  void OnSellConfirmNoButton() { CloseConfirmWindow(); }
  void CloseConfirmWindow();
  void OnClosedConfirmWindow();
  void removeConfirmHandlers(ui::card::CardCheckWindow& window);

  void OnCardSell(CardSellSender::CardSellResult result, proto::CommonReceiveData cmn_data);
  void onSphrSell(SphrSellSender::SphrSellResult result, proto::CommonReceiveData cmn_data);
  void onBuddySell(BuddySellSender::BuddySellResult result, proto::CommonReceiveData cmn_data);
  bool acceptReply(const proto::CommonReceiveData& cmn_data);
  void afterSale(const std::vector<Ptr<proto::DeckInfo>>& decks);
  void showResult(int32_t amount, bool is_in_present_box);
  void OpenSellResultBeltWindow(int32_t amount, bool is_in_present_box);
  void OpenPresentBoxSendMsgWindow();
  static void playBelt(ui::cmn::CmnBeltWindow& belt, std::string_view message);

  Ref<UI_InOutObject> homeBackButton;
  SideGroup sellGroup;
  SideGroup disassemblyGroup;
  Ref<card_inve::CardInventory> cardInventory;
  // Made while the scene prepares, hidden until used.
  LazyWindow<ui::cmn::CmnWindow03> cautionWindow{"Cmn_Window03"};
  LazyWindow<ui::card::CardCheckWindow> sellCheckWindow{"CardInve_SellCheck"};
  LazyWindow<ui::cmn::CmnBeltWindow> sellResultBeltWindow{"Cmn_Belt"};
  Ref<menu::Menu> mainMenu;
  std::vector<card::WarningType> warningList;
  Ptr<Scriptor> cardSellScriptor;
  // Opens the result belt once the confirmation has folded away.
  Event<> OpenSellBeltWindowFunc;

  COMPONENT(CardSell, SceneBaseBehaviour, BIND(homeBackButton, sellGroup, disassemblyGroup),
            HANDLERS(OnSellSwitchButton, OnDisassemblySwitchButton, OnCancellButton,
                     OnDisassemblyCancellButton, OnSellButton, OnDisassemblyButton, OnHomeButton,
                     OnModeChangeButton, RestartScript));
};
