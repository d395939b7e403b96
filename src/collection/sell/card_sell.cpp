/*
 * Runs the sale and dismantling of cards, spheres and buddies over the shared inventory list.
 * PostStart calls initialize, which starts PretreatScene to load data, hook the list's callbacks
 * and open the screen. The side buttons just change the list's state kind, and the list's callback
 * then rearranges the button groups. A decision passes through OnSellButton's refusals and
 * warnings, the deck question, the caution and the confirmation before a request goes out. The
 * reply handlers bring the local caches in line with the server, then clear the selection and show
 * the result belt. The selection lives in CardInventorySettings and is read again at several
 * steps, so it must stay unchanged until the reply has been handled.
 */
#include "collection/sell/card_sell.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/deck_use_ask.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/anim/animation.h"
#include "net/api/core/session.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/global/const.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(CardSell);

namespace {

using card::CardChecker;
using card::WarningType;
using card_inve::CardInventory;
using card_inve::InventoryStateKind;
using card_inve::InventoryViewMode;
using enum InventoryViewMode;

// refuseForFamilies compares with `<`, so a count of 9 refuses the sale and exactly 10 lets it
// pass.
constexpr int32_t kMinCardFamilies = 10;
constexpr int32_t kMinAlchemistFamilies = 10;

CardInventorySettings& settings() { return *CardInventorySettings::Instance(); }

// Null parts are skipped and a part already open is left alone, so the groups can ask for the same
// arrangement repeatedly without restarting a slide.
void open(const Ref<UI_InOutObject>& part) {
  if (part && !part->is_open) part->Open();
}
void close(const Ref<UI_InOutObject>& part) {
  if (part && part->is_open) part->Close();
}

std::string text(StrTable::MAIN_ID main, int32_t sub, int32_t id) {
  return StrTable::format(main, sub, id);
}

}  // namespace

// An id of 0 is passed over, and an id for which no card is found counts as not locked. An empty
// list gives false.
bool CardSellChecker::IsLockInCards(const std::vector<int64_t>& uniqids) {
  return std::ranges::any_of(uniqids, [](int64_t uniqid) {
    const auto card = uniqid != 0 ? CardUtility::GetCardInfoFromID(uniqid, 0) : nullptr;
    return card && card->is_lock;
  });
}

// The order of the table sets the order of the text, not the order of `warnings`, and a repeated
// warning is written once: {Level, ExistSR, ExistSR} gives text 0/1 and then text 0/0. UseDeck has
// no row, so a list with that warning alone gives an empty string, which OpenCaution takes as
// nothing to warn about.
std::string CardSellChecker::CreateCautionText(const std::vector<WarningType>& warnings) {
  using enum WarningType;
  constexpr std::tuple<WarningType, int32_t, int32_t> kTexts[] = {
      {ExistSR, 0, 1},    {ExistUR, 0, 2},      {ExistQR, 0, 3},
      {ExistQQR, 0, 4},   {ExistSphereR, 1, 0}, {ExistSphereQR, 1, 1},
      {ExistBuddy, 3, 0}, {Level, 0, 0},        {LimitCount, 2, 0}};
  std::string text;
  for (const auto& [warning, sub, id] : kTexts) {
    if (std::ranges::count(warnings, warning))
      text += StrTable::format(StrTable::CARD_COMMON, sub, id);
  }
  return text;
}

// The resting arrangement: the button that enters the mode shows, while cancel and decision are
// away. OnChange is its reverse, and OnClose hides all three.
void SideGroup::OnOpen() {
  open(changeButton);
  close(cancellButton);
  close(decisionButton);
}

void SideGroup::OnChange() {
  close(changeButton);
  open(cancellButton);
  open(decisionButton);
}

void SideGroup::OnClose() {
  close(changeButton);
  close(cancellButton);
  close(decisionButton);
}

// True while at least one of the three buttons is still sliding; parts that are not set are
// ignored.
bool SideGroup::isPlaying() const {
  return std::ranges::any_of(std::array{changeButton, cancellButton, decisionButton},
                             [](const auto& part) { return part && part->is_playing(); });
}

void CardSell::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  // The list brings the card, sphere and buddy details that its long press opens.
  m_addscene_list.emplace_back(Global::SCENE_CARDINVENTORY_NAME);
}

Routine CardSell::PreStart() {
  // The card request is awaited before the scene goes on. The item request below it is just
  // started, and its reply comes to OnGetItemInfo.
  co_await cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
  itemCache().GetItemDataSend();
  itemCache().OnGetItemFunc += bind(this, &CardSell::OnGetItemInfo);
  co_await nextFrame();
}

// The sale does not wait for the items: the cache is kept by their reply.
void CardSell::OnGetItemInfo(const Ptr<proto::ItemShowReceiveData>& /*data*/) {
  // The handler takes itself off after the first reply, so later item replies no longer reach this
  // scene.
  if (const Ref<ItemCache> cache = ItemCache::getInstance())
    cache->OnGetItemFunc.remove(this, &CardSell::OnGetItemInfo);
}

Routine CardSell::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg_CardSell00/Bg_CardSell00");
  cardInventory = CardInventory::Instance();
  mainMenu = menu::Menu::Instance();
  // initialize runs once directly below and again whenever this callback fires, so what it starts
  // has to bear being repeated.
  sceneMgr().rendition_s_end_callback += bind(this, &CardSell::initialize);
  initialize();
  cardSellScriptor = tutorial::TutorialMgr::Instance()->runScript(TUTORIAL_FLAG::CARDINVE);
  // There may be no script to run. When it signals ScriptPause it stops until RestartScript, which
  // a change of view or the release of the script calls.
  if (cardSellScriptor) {
    cardSellScriptor->AddSignalFunc("ScriptPause",
                                    [](ScriptorBase& script) { script.pause(true); });
  }
  co_await nextFrame();
}

// Closes a card detail window still open, then starts the preparation as a routine; the screen is
// not ready yet when this returns.
void CardSell::initialize() {
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::getInstance();
  if (info && !info->isClose()) info->close();
  startRoutine(PretreatScene());
}

// The skill icons need the parameters of every owned card before they show.
Routine CardSell::CacheSkillParamter() {
  const auto kind = settings().inventoryStateKind;
  // Other icon modes do not show skills, so the parameter cache is built just for the Skill mode
  // saved for this state kind.
  if (CardInventorySettings::loadCardViewMode(kind) != ui::common::IconViewMode::Skill) co_return;
  co_await battle::SkillParameterCacheRunner::CreateEnumerator(
      &battle::SkillParameterCacheRunner::ParameterCreator::CreateFromAllCard);
}

void CardSell::RestartScript() {
  if (cardSellScriptor) cardSellScriptor->pause(false);
}

// The script is resumed before it is released, so it is not let go while paused. Clearing the
// reference makes a second call do nothing.
void CardSell::ReleaseScript() {
  RestartScript();
  if (cardSellScriptor) cardSellScriptor->release();
  cardSellScriptor = nullptr;
}

// Both requests are awaited before the list is initialised, and the skill parameters before the
// screen slides in. The steps after an await run in a later frame or later still, so the order
// here is the order the player sees.
Routine CardSell::PretreatScene() {
  co_await cardMgr().CardCategoryGetSend();
  co_await cardMgr().DeckLimitCardFilterSend({});

  cardInventory->Initialize();
  sellGroup.OnOpen();
  disassemblyGroup.OnOpen();
  co_await CacheSkillParamter();
  // This routine can run again on the same scene, so old handlers are removed before the new ones
  // are added; otherwise one view change would be handled twice. The two callbacks further down
  // are treated in the same way.
  cardInventory->OnChangeInventoryViewModeFunc.removeAll(this);
  cardInventory->OnChangeInventoryViewModeFunc += bind(this, &CardSell::OnChangeInventoryViewMode);
  settings().set_selectableNum(Const::CARD_SELL_MAX);
  if (mainMenu) {
    // The list's parts fold away while the main menu is open and return when it closes.
    // ResetMainMenuEvents empties all three callbacks when the scene is left.
    mainMenu->menu_open_callback = bind(this, [this] { cardInventory->CloseInventoryMenu(); });
    mainMenu->menu_close_callback = bind(this, [this] { cardInventory->OpenInventoryMenu(); });
    mainMenu->menu_scene_change_callback = bind(this, &CardSell::SceneChangeProcess);
  }
  CreateWindows();
  CardSellSender::Initialize();
  SphrSellSender::Initialize();
  BuddySellSender::Initialize();
  cardInventory->OnChangeInventoryStateKindFunc.removeAll(this);
  cardInventory->OnDecisionBatchSelectFunc.removeAll(this);
  cardInventory->OnChangeInventoryStateKindFunc +=
      bind(this, &CardSell::OnChangeInventoryStateKind);
  cardInventory->OnDecisionBatchSelectFunc += bind(this, &CardSell::OnDecisionBatchSelect);
  // Opened after the handlers are in place, so changes of state or view that the player makes from
  // here on reach this scene.
  PlayInAnimation();
  // A list that opens on spheres or buddies offers no dismantling; a tutorial paused meanwhile
  // stays paused until the player changes the view.
  offerDisassemblyFor(settings().currentViewMode);
}

void CardSell::CreateWindows() {
  sellCheckWindow.prepare();
  sellResultBeltWindow.prepare();
  cautionWindow.prepare();
}

// The mode is not stored in this class but read from the list's state kind, so texts and amounts
// follow the mode in force at the moment of the call.
bool CardSell::isDisassembly() const {
  return card_inve::CardInventoryDefs::isInventoryStateKind(InventoryStateKind::Disassembly);
}

// Ignored while the side buttons are moving. The selection is cleared before the kind changes, so
// nothing picked for one purpose is carried into another. The buttons themselves are rearranged by
// OnChangeInventoryStateKind; the three handlers below work alike.
void CardSell::OnSellSwitchButton() {
  if (isPlaying()) return;
  settings().ClearSelectedIDList();
  cardInventory->ChangeInventoryStateKind(InventoryStateKind::SellSelect);
}

void CardSell::OnDisassemblySwitchButton() {
  if (isPlaying()) return;
  settings().ClearSelectedIDList();
  cardInventory->ChangeInventoryStateKind(InventoryStateKind::Disassembly);
}

void CardSell::OnDisassemblyCancellButton() {
  if (isPlaying()) return;
  settings().ClearSelectedIDList();
  cardInventory->ChangeInventoryStateKind(InventoryStateKind::Inventory);
}

void CardSell::OnCancellButton() {
  if (isPlaying()) return;
  settings().ClearSelectedIDList();
  cardInventory->ChangeInventoryStateKind(InventoryStateKind::Inventory);
}

void CardSell::OnModeChangeButton() { Dbg::Log("Mode Change"); }

// Gives each group its arrangement for the new kind. Selling and dismantling exclude each other:
// the group in use shows cancel and decision while the other is closed. Other kinds, such as
// CardMoveSelect, show neither.
void CardSell::OnChangeInventoryStateKind(StateKind kind) {
  switch (kind) {
    case InventoryStateKind::Inventory: {
      const Ref<CardInventorySettings> list = CardInventorySettings::getInstance();
      // Dismantling is offered for cards alone. In a sphere or buddy view its group is left as it
      // was, so returning from a sale there does not bring the button back.
      if (list && (list->currentViewMode == Normal || list->currentViewMode == Warehouse))
        disassemblyGroup.OnOpen();
      sellGroup.OnOpen();
      break;
    }
    case InventoryStateKind::SellSelect:
      // The limit is part of the shared settings, so it is set again on each entry to the mode
      // rather than relied on from the start of the scene.
      settings().set_selectableNum(Const::CARD_SELL_MAX);
      sellGroup.OnChange();
      disassemblyGroup.OnClose();
      break;
    case InventoryStateKind::Disassembly:
      settings().set_selectableNum(Const::CARD_SELL_MAX);
      sellGroup.OnClose();
      disassemblyGroup.OnChange();
      break;
    default: sellGroup.OnClose(); disassemblyGroup.OnClose();
  }
}

void CardSell::OnChangeInventoryViewMode(ViewMode view_mode) {
  // A tutorial that paused itself goes on as soon as the player changes the view.
  RestartScript();
  offerDisassemblyFor(view_mode);
}

void CardSell::offerDisassemblyFor(ViewMode view_mode) {
  if (view_mode == Normal || view_mode == Warehouse) {
    disassemblyGroup.OnOpen();
    // A view change that ends after dismantling began (a list still waiting for its skill figures)
    // would take away the dismantling's cancel and decision buttons.
    if (isDisassembly()) disassemblyGroup.OnChange();
  } else {
    disassemblyGroup.OnClose();
  }
}

void CardSell::OnDecisionBatchSelect(StateKind kind) {
  // A batch decision made while moving cards is no sale. In the other kinds it takes the same path
  // as the decision button.
  if (kind != InventoryStateKind::CardMoveSelect) OnSellButton();
}

void CardSell::OnDisassemblyButton() {
  // Dismantling shares the whole path of the sale; isDisassembly() picks the differing texts and
  // amounts along the way.
  if (!isPlaying()) OnSellButton();
}

// Returns true once a dialog has told the player why the selection is refused, and the caller then
// stops. The checks run in order and the first that fails ends them, so at most one dialog opens.
bool CardSell::refuseForFamilies(const std::vector<int64_t>& selected) {
  if (CardUtility::GetCardTypeNum(selected) < kMinCardFamilies) {
    DialogMgr::Instance()->openOneBtnDialog(text(StrTable::COMMON, 0, 14),
                                            text(StrTable::CARD_COMMON, 50, 0),
                                            text(StrTable::COMMON, 0, 2));
    return true;
  }
  const int32_t bursts = gameMgr().GetUnlockBurstDravelNum();
  // The buddy minimum is not fixed but follows `bursts`: with 3, a count of 2 is refused and 3
  // passes, and with 0 this check never refuses. It applies in the buddy view alone, and the
  // number is also put into the message.
  if (settings().currentViewMode == Buddy && CardUtility::GetBuddyTypeNum(selected) < bursts) {
    DialogMgr::Instance()->openOneBtnDialog(text(StrTable::COMMON, 0, 14),
                                            StrTable::format(StrTable::CARD_COMMON, 51, 0, bursts),
                                            text(StrTable::COMMON, 0, 2));
    return true;
  }
  // The alchemist minimum starts to count once the TOWERQUEST_ENTRY tutorial is finished, and then
  // just for selections that GetAlchemistCardTypeCheck accepts.
  if (tutorial::TutorialMgr::Instance()->isFinished(TUTORIAL_FLAG::TOWERQUEST_ENTRY) &&
      CardUtility::GetAlchemistCardTypeCheck(selected) &&
      CardUtility::GetAlchemistCardTypeNum(selected) < kMinAlchemistFamilies) {
    DialogMgr::Instance()->openOneBtnDialog(
        text(StrTable::COMMON, 0, 14), text(StrTable::CARD_COMMON, 52, isDisassembly() ? 3 : 0),
        text(StrTable::COMMON, 0, 2));
    return true;
  }
  return false;
}

// `str_id` is 0 for an empty selection and 1 for one with a locked card; the mode picks the group
// of texts, 210 for dismantling and 200 for selling.
void CardSell::OpenMessage(int32_t str_id) {
  const int32_t sub = isDisassembly() ? 210 : 200;
  DialogMgr::Instance()->openOneBtnDialog(text(StrTable::COMMON, 0, 14),
                                          text(StrTable::CARD_SELL, sub, str_id),
                                          text(StrTable::COMMON, 0, 12));
}

// Refusals come first and end the attempt; warnings come after and merely ask. warningList is a
// member because OpenCaution may read it later, after the player has answered the deck question.
void CardSell::OnSellButton() {
  if (isPlaying()) return;
  const CardInventorySettings& list = settings();
  const std::vector<int64_t> selected = list.selectedUniqueIDList();
  if (refuseForFamilies(selected)) return;
  if (CardSellChecker::IsEmptyCards(selected)) return OpenMessage(0);
  if (CardSellChecker::IsLockInCards(selected)) return OpenMessage(1);

  using Check = CardChecker::CheckType;
  const std::vector<Check> checks{Check::Rarity, Check::Level, Check::UseDeck, Check::LimitCount,
                                  Check::Buddy};
  const ViewMode view = list.currentViewMode;
  // The unique ids, the serial ids and the flags are passed side by side, with one flag per
  // selected id: three selected spheres give three `true`. The buddy call leaves the place of the
  // sphere flags empty and puts its own one argument later.
  if (view == Sphere) {
    warningList = CardChecker::CheckCardUseWarning(checks, selected, list.selectedSphrIDList(),
                                                   std::vector<bool>(selected.size(), true));
  } else if (view == Buddy) {
    warningList = CardChecker::CheckCardUseWarning(checks, selected, list.selectedBuddyIDList(), {},
                                                   std::vector<bool>(selected.size(), true));
  } else {
    warningList = CardChecker::CheckCardUseWarning(checks, selected, list.selectedCardIDList());
  }
  // Use in a deck has its own window, which leads on to OpenCaution, so the remaining warnings are
  // still shown after it.
  if (std::ranges::count(warningList, WarningType::UseDeck)) return OpenDeckCheck();
  OpenCaution();
}

void CardSell::OpenDeckCheck() {
  using Window = ui::card::DeckCardUseCheckWindow;
  using enum Window::OpenMode;
  card_inve::DeckUseQuestion request =
      card_inve::standingInDecks(settings().selectedUniqueIDList(), Sell);
  // Nothing to show: the sale goes on rather than stopping without a word.
  if (request.empty()) return OpenCaution();
  // Cards take precedence, then spheres: a request that holds both cards and spheres opens in a
  // card mode. Dismantling has a mode of its own for cards alone.
  request.mode = !request.cards.empty()     ? (isDisassembly() ? Disassembly : Sell)
                 : !request.spheres.empty() ? SphereSell
                                            : BuddySell;
  // Set before the request is moved away below. Going on from the deck window continues with the
  // warnings that OnSellButton gathered.
  request.on_go = bind(this, &CardSell::OpenCaution);
  card_inve::AskDeckUse(std::move(request), this);
}

// Without any text the caution is skipped and the confirmation opens at once.
void CardSell::OpenCaution() {
  const std::string caution = CardSellChecker::CreateCautionText(warningList);
  if (caution.empty()) return OpenConfirmWindow();
  const int32_t sub = textSub();
  // The lambda holds copies of `sub` and `caution`, so it does not depend on this function's
  // locals when the window is handed to it.
  cautionWindow.use(bind(this, [this, sub, caution](Ref<ui::cmn::CmnWindow03> window) {
    window->SetTitleText(text(StrTable::CARD_SELL, sub, 10));
    window->SetBodyText(text(StrTable::CARD_SELL, sub, 11) + "\n" + caution +
                        text(StrTable::CARD_SELL, sub, 16));
    window->SetLeftButtonText(text(StrTable::COMMON, 0, 0));
    window->SetRightButtonText(text(StrTable::COMMON, 0, 10));
    // The same window serves every caution. Removing the handlers before adding them keeps one tap
    // from being handled twice after a second opening.
    removeCautionHandlers(*window);
    window->onLeftButtonFunc += bind(this, &CardSell::OnCautionOkButton);
    window->onRightButtonFunc += bind(this, &CardSell::OnCautionNoButton);
    window->notifyBackFunc += bind(this, &CardSell::OnCautionNoButton);
    window->Open();
  }));
}

// The confirmation follows once the caution has folded away.
void CardSell::OnCautionOkButton() {
  if (const Ref<ui::cmn::CmnWindow03> window = cautionWindow.get()) {
    // Hooked before the close starts, so the end of the fold cannot be missed.
    window->endedCloseAnimationFunc += bind(this, &CardSell::OnClosedCautionWindow);
  }
  CloseCautionWindow();
}

void CardSell::CloseCautionWindow() {
  const Ref<ui::cmn::CmnWindow03> window = cautionWindow.get();
  if (!window) return;
  // The handlers go before the fold begins, so a further tap on a button, or the back key, does
  // nothing while the window is closing.
  removeCautionHandlers(*window);
  window->Close();
}

void CardSell::OnClosedCautionWindow() {
  if (const Ref<ui::cmn::CmnWindow03> window = cautionWindow.get()) {
    // Taken off after one use; otherwise a later refusal, which closes the same window, would open
    // the confirmation as well.
    window->endedCloseAnimationFunc.remove(this, &CardSell::OnClosedCautionWindow);
  }
  OpenConfirmWindow();
}

// Those of its buttons and its back key.
void CardSell::removeCautionHandlers(ui::cmn::CmnWindow03& window) {
  window.onLeftButtonFunc.remove(this, &CardSell::OnCautionOkButton);
  window.onRightButtonFunc.remove(this, &CardSell::OnCautionNoButton);
  window.notifyBackFunc.remove(this, &CardSell::OnCautionNoButton);
}

void CardSell::OpenConfirmWindow() {
  using Window = ui::card::CardCheckWindow;
  const CardInventorySettings& list = settings();
  const ViewMode view = list.currentViewMode;
  const std::vector<int64_t> uniqids = list.selectedUniqueIDList();
  // Buddies are told apart by their unique ids alone.
  const std::vector<int32_t> serials =
      view == Sphere ? list.selectedSphrIDList() : list.selectedCardIDList();
  // The normal and warehouse views both list cards, so every view but those of spheres and buddies
  // counts as Card.
  const Window::ListType type = view == Sphere  ? Window::ListType::Sphere
                                : view == Buddy ? Window::ListType::Buddy
                                                : Window::ListType::Card;
  const int32_t sub = textSub();
  // Everything the window needs is captured by value, as the lists above end with this function.
  sellCheckWindow.use([=, this](Ref<Window> window) {
    window->SetTitleText(text(StrTable::CARD_SELL, sub, 0));
    window->SetBodyText(text(StrTable::CARD_SELL, sub, 2));
    window->SetCheckCardIDArray(uniqids, serials);
    window->SetLeftButtonText(text(StrTable::COMMON, 0, 0));
    window->SetRightButtonText(text(StrTable::COMMON, 0, 10));
    removeConfirmHandlers(*window);
    window->onLeftButtonFunc += bind(this, &CardSell::OnSellConfirmOkButton);
    window->onRightButtonFunc += bind(this, &CardSell::OnSellConfirmNoButton);
    window->notifyBackFunc += bind(this, &CardSell::OnSellConfirmNoButton);
    window->Open(Window::OpenMode::Sell, type);
  });
}

// Those of its buttons and its back key.
void CardSell::removeConfirmHandlers(ui::card::CardCheckWindow& window) {
  window.onLeftButtonFunc.remove(this, &CardSell::OnSellConfirmOkButton);
  window.onRightButtonFunc.remove(this, &CardSell::OnSellConfirmNoButton);
  window.notifyBackFunc.remove(this, &CardSell::OnSellConfirmNoButton);
}

void CardSell::CloseConfirmWindow() {
  const Ref<ui::card::CardCheckWindow> window = sellCheckWindow.get();
  if (!window) return;
  // The end of the fold is what releases a result that arrived in the meantime, so this is hooked
  // before closing.
  window->endedCloseAnimationFunc += bind(this, &CardSell::OnClosedConfirmWindow);
  window->Close();
}

// Runs the result that showResult queued if the reply came before the fold ended. If the reply is
// still on its way nothing is queued, and showResult opens the belt itself later.
void CardSell::OnClosedConfirmWindow() {
  if (const Ref<ui::card::CardCheckWindow> window = sellCheckWindow.get()) {
    removeConfirmHandlers(*window);
    window->endedCloseAnimationFunc.remove(this, &CardSell::OnClosedConfirmWindow);
  }
  OpenSellBeltWindowFunc();
  // Emptied after the run, so the next confirmation does not show the old result again.
  OpenSellBeltWindowFunc.clear();
}

// The window starts to fold before the request is sent, so the reply and the end of the fold may
// come in either order; showResult and OnClosedConfirmWindow handle both. Every branch hooks its
// reply handler before sending.
void CardSell::OnSellConfirmOkButton() {
  CloseConfirmWindow();
  const CardInventorySettings& list = settings();
  const ViewMode view = list.currentViewMode;
  std::vector<int64_t> uniqids;
  if (view == Sphere || view == Buddy) {
    for (const auto& entry : list.selectedList) {
      // Entries of another kind and entries with a serial id of 0 are left out of the request.
      if ((view == Sphere ? entry.isSphere() : entry.isBuddy()) && entry.serialID() != 0) {
        uniqids.push_back(entry.uniqID);
      }
    }
    if (view == Sphere) {
      SphrSellSender::sphrSellReceiveFunc += bind(this, &CardSell::onSphrSell);
      return SphrSellSender::SphrSellSend(uniqids);
    }
    BuddySellSender::buddySellReceiveFunc += bind(this, &CardSell::onBuddySell);
    return BuddySellSender::BuddySellSend(uniqids);
  }
  std::vector<int32_t> stacked;
  // Cards with a unique id are sent by it, while stacked kinds are sent by card id, once per
  // chosen entry: three entries of stacked card 7 give 7, 7, 7. A card without a data row is not
  // taken as stacked.
  for (const auto& entry : list.selectedList) {
    if (entry.uniqID != 0) uniqids.push_back(entry.uniqID);
    const auto row = CardDataContainer::Instance()->getCardCsvData(entry.cardID());
    if (row && row->is_stack > 0) stacked.push_back(entry.cardID());
  }
  CardSellSender::cardSellReceiveFunc += bind(this, &CardSell::OnCardSell);
  CardSellSender::CardSellSend(uniqids, stacked, view);
}

// False tells the reply handler to stop before it touches any cache, so a failed sale leaves the
// selection and the local data as they were. The default dialog is skipped if the error has
// already been shown, and otherwise leads to the title.
bool CardSell::acceptReply(const proto::CommonReceiveData& cmn_data) {
  if (cmn_data.ok()) return true;
  if (!isErrorShown(cmn_data)) {
    DialogMgr::Instance()->openErrorDialogDefault(cmn_data, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  return false;
}

void CardSell::OnCardSell(CardSellSender::CardSellResult result,
                          proto::CommonReceiveData cmn_data) {
  if (!acceptReply(cmn_data)) return;
  proto::UserInfo& user = *gameMgr().user_info();
  // The server's total replaces the local one; nothing is added up here that could drift from it.
  user.gold = result.total_gold;
  int32_t items = 0;
  if (const Ref<ItemCache> cache = ItemCache::getInstance()) {
    // Counts items alone: rewards of 3 and 5 items and one of another type give 8. Items sent to
    // the present box count towards the message but do not enter the cache, as the player does not
    // hold them yet.
    for (const auto& reward : result.extract_reward) {
      if (reward.reward.type != REWARD_TYPE::ITEM) continue;
      if (!result.is_reward_in_presentbox) cache->AddItemCache({reward.reward});
      items += reward.reward.num;
    }
  }
  CardInventorySettings& list = settings();
  if (result.is_warehouse) {
    for (const auto& entry : list.selectedList) warehouseMgr().RemoveCardInfo(entry.uniqID);
    // The size of the local warehouse list gives the count just when that list has been received;
    // otherwise the old number stays.
    if (warehouseMgr().is_received()) {
      user.card_container_num = static_cast<int32_t>(warehouseMgr().cards().size());
    }
  } else {
    user.card_num = result.card_num;
    for (const auto& entry : list.selectedList) {
      if (entry.isCard()) cardMgr().removeCardData(entry.uniqID);
    }
    // Only a stacked kind has a count to lower.
    for (const auto& entry : list.selectedList) {
      if (entry.isCard()) cardMgr().removeCardData(entry.cardID(), 1);
    }
  }
  // Must follow the loops above, since it clears the selectedList that they read.
  afterSale(result.decks);
  showResult(isDisassembly() ? items : result.get_gold, result.is_reward_in_presentbox);
}

void CardSell::onSphrSell(SphrSellSender::SphrSellResult result,
                          proto::CommonReceiveData cmn_data) {
  if (!acceptReply(cmn_data)) return;
  proto::UserInfo& user = *gameMgr().user_info();
  user.gold = result.total_gold;
  user.sphr_num = result.sphr_num;
  // Sold spheres are dropped from the cache while the selection still names them; afterSale clears
  // it next.
  for (const auto& entry : settings().selectedList) cardMgr().removeSphrData(entry.uniqID);
  afterSale(result.decks);
  showResult(result.get_gold, false);
}

void CardSell::onBuddySell(BuddySellSender::BuddySellResult result,
                           proto::CommonReceiveData cmn_data) {
  if (!acceptReply(cmn_data)) return;
  proto::UserInfo& user = *gameMgr().user_info();
  user.gold = result.total_gold;
  user.buddy_num = result.buddy_num;
  // As with spheres, the removal has to precede afterSale.
  for (const auto& entry : settings().selectedList) cardMgr().removeBuddyData(entry.uniqID);
  afterSale(result.decks);
  showResult(result.get_gold, false);
}

// The list stays in its state, so that more can follow.
void CardSell::afterSale(const std::vector<Ptr<proto::DeckInfo>>& decks) {
  // Cleared before the list is rebuilt, so no entry that was just sold remains selected.
  settings().ClearSelectedIDList();
  // An empty answer leaves the local decks as they are instead of wiping them.
  if (!decks.empty()) cardMgr().replaceDeckInfos(decks);
  cardInventory->RecreateCardIndexList();
  cardInventory->UpdateInventory();
}

// At once, or once the confirmation has finished folding away.
void CardSell::showResult(int32_t amount, bool is_in_present_box) {
  const Ref<ui::card::CardCheckWindow> confirm = sellCheckWindow.get();
  // While the confirmation is open or folding, the belt is queued for OnClosedConfirmWindow, so
  // the two windows do not overlap.
  if (confirm && (confirm->isOpen() || confirm->isClosing())) {
    OpenSellBeltWindowFunc += bind(this, [this, amount, is_in_present_box] {
      OpenSellResultBeltWindow(amount, is_in_present_box);
    });
    return;
  }
  OpenSellResultBeltWindow(amount, is_in_present_box);
}

void CardSell::OpenSellResultBeltWindow(int32_t amount, bool is_in_present_box) {
  // The message is composed right away, so it keeps the mode and the amount of this sale even if
  // the belt is handed over later.
  const std::string message = StrTable::format(StrTable::CARD_SELL, textSub(), 3, amount);
  sellResultBeltWindow.use(
      bind(this, [this, message, is_in_present_box](Ref<ui::cmn::CmnBeltWindow> belt) {
        // The belt is reused, so a present box message still waiting from an earlier result is
        // dropped before this one plays.
        belt->onCloseFunc.remove(this, &CardSell::OpenPresentBoxSendMsgWindow);
        playBelt(*belt, message);
        if (is_in_present_box) {
          belt->onCloseFunc += bind(this, &CardSell::OpenPresentBoxSendMsgWindow);
        }
      }));
}

// Once, after the result belt.
void CardSell::OpenPresentBoxSendMsgWindow() {
  const Ref<ui::cmn::CmnBeltWindow> belt = sellResultBeltWindow.get();
  if (!belt) return;
  // The second message plays on the same belt, so without this its own close would play it again,
  // over and over.
  belt->onCloseFunc.remove(this, &CardSell::OpenPresentBoxSendMsgWindow);
  playBelt(*belt, text(StrTable::COMMON, 11, 0));
}

void CardSell::playBelt(ui::cmn::CmnBeltWindow& belt, std::string_view message) {
  belt.object()->setActive(true);
  belt.SetText(message);
  belt.getComponent<Animation>()->play();
}

// One press goes to one place: an open card detail first, then an open sphere detail, and the home
// screen when neither is open.
void CardSell::notifyBack() {
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::getInstance();
  if (info && info->isOpen()) return info->notifyBack();
  const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (sphere && sphere->isOpen()) return sphere->notifyBack();
  OnHomeButton();
}

void CardSell::OnHomeButton() {
  // The menu is unhooked first, so opening or closing it can no longer move the list while the
  // scene slides out.
  ResetMainMenuEvents();
  PlayOutAnimation();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void CardSell::PlayInAnimation() {
  cardInventory->Open();
  open(homeBackButton);
}

void CardSell::PlayOutAnimation() {
  // The list is null until PostStart has fetched it, so leaving earlier has to be allowed for.
  if (cardInventory) cardInventory->Close();
  close(homeBackButton);
}

// For a change chosen in the main menu: the scene folds away as with the home button, but no next
// scene is set here.
void CardSell::SceneChangeProcess() {
  ResetMainMenuEvents();
  PlayOutAnimation();
}

void CardSell::ResetMainMenuEvents() {
  if (!mainMenu) return;
  mainMenu->menu_open_callback = {};
  mainMenu->menu_close_callback = {};
  mainMenu->menu_scene_change_callback = {};
}

void CardSell::notifyChangeScene() {
  // Without this, a transition that ends after the player has left would start the preparation of
  // this scene again. onDestroyed removes it too, for an end that does not come through here.
  sceneMgr().rendition_s_end_callback.remove(this, &CardSell::initialize);
  SceneBaseBehaviour::notifyChangeScene();
}

void CardSell::onDestroyed() {
  sceneMgr().rendition_s_end_callback.remove(this, &CardSell::initialize);
  cautionWindow.reset();
  sellResultBeltWindow.reset();
  // Has to come before mainMenu is cleared, because ResetMainMenuEvents returns at once without
  // it.
  ResetMainMenuEvents();
  mainMenu = nullptr;
  ReleaseScript();
  if (cardInventory) {
    cardInventory->OnDecisionBatchSelectFunc.remove(this, &CardSell::OnDecisionBatchSelect);
  }
  // The shared settings end with this scene, selection included, so anything that still needs them
  // has to come before this line.
  CardInventorySettings::delete_();
  SceneBaseBehaviour::onDestroyed();
}
