#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "collection/inventory/card_check_window.h"
#include "collection/inventory/card_checker.h"
#include "collection/sell/card_sell_sender.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

class Scriptor;

namespace card_inve {
class CardInventory;
}

// The tests that can refuse a sale before anything is asked.
class CardSellChecker {
 public:
  static bool IsEmptyCards(const std::vector<int64_t>& uniqids) { return uniqids.empty(); }
  // In the box or in the warehouse.
  static bool IsLockInCards(const std::vector<int64_t>& uniqids);
  static std::string CreateCautionText(const std::vector<card::WarningType>& warnings) {
    return card::CardChecker::CreateCautionText(warnings);
  }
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

  void initialize();
  Routine PretreatScene();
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
  void OnDisassemblyCancellButton() { OnCancellButton(); }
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
  void OpenConfirmWindow();
  void OnSellConfirmOkButton();
  void OnSellConfirmNoButton() { CloseConfirmWindow(); }
  void CloseConfirmWindow();
  void OnClosedConfirmWindow();
  void removeConfirmHandlers(ui::card::CardCheckWindow& window);

  void OnCardSell(CardSellSender::CardSellResult result, proto::CommonReceiveData cmn_data);
  void OnSphrSell(SphrSellSender::SphrSellResult result, proto::CommonReceiveData cmn_data);
  void OnBuddySell(BuddySellSender::BuddySellResult result, proto::CommonReceiveData cmn_data);
  bool acceptReply(const proto::CommonReceiveData& cmn_data);
  void afterSale(const std::vector<Ptr<proto::DeckInfo>>& decks);
  void OpenSellResultBeltWindow(int32_t amount, bool is_in_present_box);
  void OpenPresentBoxSendMsgWindow();

  SideGroup sellGroup;
  SideGroup disassemblyGroup;
  Ref<card_inve::CardInventory> cardInventory;
  LazyWindow<ui::card::CardCheckWindow> sellCheckWindow{"CardInve_SellCheck"};
  // Opens the result belt once the confirmation has folded away.
  Event<> OpenSellBeltWindowFunc;
  std::vector<card::WarningType> warningList;
  Ptr<Scriptor> cardSellScriptor;

  Ref<UI_InOutObject> homeBackButton;
  Ref<UI_InOutObject> m_sell_change, m_sell_cancel, m_sell_decision;
  Ref<UI_InOutObject> m_disassembly_change, m_disassembly_cancel, m_disassembly_decision;
  COMPONENT(CardSell, SceneBaseBehaviour,
            BIND(homeBackButton, m_sell_change, m_sell_cancel, m_sell_decision,
                 m_disassembly_change, m_disassembly_cancel, m_disassembly_decision),
            HANDLERS(OnSellSwitchButton, OnDisassemblySwitchButton, OnCancellButton,
                     OnDisassemblyCancellButton, OnSellButton, OnDisassemblyButton, OnHomeButton,
                     OnModeChangeButton, RestartScript));
};
