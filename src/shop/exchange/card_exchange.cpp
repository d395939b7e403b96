/*
 * Runs the card exchange scene as four pages, for shops, lineups, payment and card picking, with
 * _page naming the one in front. Picking a shop opens its lineups; a lineup of a card-paid shop
 * goes on to the payment and picking pages, while other lineups are bought through a confirm
 * window. The pages share their choices through the scene: the shop is held by m_product, the
 * lineup by m_lineup and the cards by m_material_select. A page is put away before the next one
 * opens, since putting it away resets _page, the click handlers and the menu actions that the next
 * page sets.
 */
#include "shop/exchange/card_exchange.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/deck_utility.h"
#include "gacha/windows/item_info_window.h"
#include "net/api/records/how_to_get.h"
#include "shared/text/str_table.h"
#include "shop/exchange/card_exchange_mgr.h"
#include "shop/windows/cmn_exchange_confirm_window.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/view_mode_button.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(CardExchange);

using proto::TradeShopInfo2;
using proto::TradeShopLineupInfo2;

namespace {

constexpr auto EXCHANGE = StrTable::MAIN_ID::CARD_EXCAHGE;

// Can be null, so each helper below tests it and does nothing when there is no menu.
Ref<menu::Menu> frame() { return menu::Menu::Instance(); }

void showTitle(menu::Title title) {
  if (const Ref<menu::Menu> menu = frame()) menu->title()->SetTitle(title, true);
}

void closeTitle() {
  if (const Ref<menu::Menu> menu = frame()) menu->title()->Close();
}

void openStatus(bool open) {
  if (const Ref<menu::Menu> menu = frame()) open ? menu->OpenStatus() : menu->CloseStatus();
}

void setMenuActions(Action open, Action close) {
  if (const Ref<menu::Menu> menu = frame()) {
    menu->menu_open_callback = std::move(open);
    menu->menu_close_callback = std::move(close);
  }
}

// Each page's Open puts the wall up and leaves it to the opened callback of its leaving button to
// take it down. An Open that never reaches that callback would leave the wall standing.
void wallOn() { ScreenEffectMgr::Instance()->createWall(); }
void wallOff() { ScreenEffectMgr::Instance()->clearCreateWall(); }

CardExchangeMgr& mgr() { return *CardExchangeMgr::Instance(); }

}  // namespace

// Lists the scenes that this one opens over itself: the detail views used by OnOpenInfoWindow and
// the card inventory used by MaterialSelect.
void CardExchange::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(ui::sphrinfo::SphrInfoScene::kScene);
  m_addscene_list.emplace_back(ui::buddyinfo::BuddyInfoScene::kScene);
  m_addscene_list.emplace_back(Global::SCENE_CARDINVENTORY_NAME);
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
}

// The pages are plain members with no lookup of their own, so PostStart calls this before anything
// touches them. The product, lineup, exchange and material pages each get a different back button,
// though the member is called m_back_btn in all four.
void CardExchange::wirePages() {
  m_product.m_scene = this;
  m_product.m_product_list = m_product_list;
  m_product.m_home_btn = m_home_btn;
  m_product.m_back_btn = m_back_btn;
  m_product.m_event_btn = m_event_btn;
  m_lineup.m_scene = this;
  m_lineup.m_switch_menu = m_switch_menu;
  m_lineup.m_lineup_list = m_lineup_list;
  m_lineup.m_switch_lineup = m_switch_lineup;
  m_lineup.m_poss_material = m_poss_material;
  m_lineup.m_back_btn = m_lineup_back_btn;
  m_lineup.m_cv_btn = m_cv_btn;
  m_lineup.m_cv_sprite = m_cv_sprite;
  m_exchange.m_scene = this;
  m_exchange.m_illust_base = m_illust_base;
  m_exchange.m_card_list = m_card_list;
  m_exchange.m_decision_btn = m_exchange_decision_btn;
  m_exchange.m_back_btn = m_exchange_back_btn;
  m_exchange.m_card_disp_switch_btn.m_scene = this;
  m_exchange.m_card_disp_switch_btn.m_ui_inout_obj = m_card_disp_switch;
  m_exchange.m_card_disp_switch_btn.m_change_btn = m_card_disp_change_btn;
  m_material_select.m_scene = this;
  m_material_select.m_decision_btn = m_material_decision_btn;
  m_material_select.m_back_btn = m_material_back_btn;
}

Routine CardExchange::PostStart() {
  wirePages();
  placeAddScene(ui::cardinfo::CardInfoWindow::kScene, {0, 0, -50});
  co_await cardMgr().CardShowSend();
  co_await warehouseMgr().CardWarehouseShowSend({});
  // The card list, where a card-paid lineup's cards are picked, shows only what it takes.
  card_inve::CardInventoryUpdater::exchange_lineup_filters = bind(this, [this] {
    // Reads the lineup page's list at the time of the call, so the filters follow the last
    // card-paid lineup picked without registering again.
    std::vector<card_filtersort::FILTER_CONFIG> filters;
    for (const int32_t entry : m_lineup._filter_list())
      filters.push_back(static_cast<card_filtersort::FILTER_CONFIG>(entry));
    return filters;
  });
  const Pending<> listed = CardExchangeMgr::Instance()->TradeShopShow2Send({});
  co_await listed;
  // The card list's filters, for the cards that a card-paid lineup takes.
  co_await cardMgr().CardCategoryGetSend();
  co_await cardMgr().DeckLimitCardFilterSend({});

  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Intro00", "Bg_Exchange00/Bg_Exchange00");
  // The inventory is set up once the categories and deck limits that its filters use are in.
  if (const Ref<card_inve::CardInventory> inventory = card_inve::CardInventory::Instance())
    inventory->Initialize();
  CardInventorySettings::Instance()->inventoryStateKind = card_inve::InventoryStateKind::Exchange;
  // Runs when the window has been created, which may be after the player can already tap. Until
  // then exchageConfirmWindow is null, and OnSelectLineup tests for it. The window is kept
  // inactive until a lineup needs it.
  const auto keep = [this](Ref<SceneObject> window) {
    if (!window) return;
    m_lineup.exchageConfirmWindow = window->getComponent<ui::cmn::CmnExchangeConfirmWindow>();
    if (m_lineup.exchageConfirmWindow) {
      m_lineup.exchageConfirmWindow->select_shop =
          bind(this, [this] { return m_product._select_info(); });
      m_lineup.exchageConfirmWindow->can_exchange_max_num = [](int32_t lineupid) {
        return mgr().GetCanExchangeMaxNum(lineupid);
      };
    }
    window->setActive(false);
  };
  UIMgr::create2DAsync("Cmn_ExchangeConfirmWindow", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, keep), this);

  // Three sources choose the first tab, and the later ones win: the low 32 bits of the page data,
  // then the tab of the shop in how_to_info_id if that shop is found, then the event tab. Page
  // data of 0x100000002, for example, gives 2, which selectTab then narrows to one of its two
  // tabs.
  auto tab = static_cast<TRADE_SHOP_TAB_TYPE>(sceneMgr().page_data() & 0xffffffff);
  if (gameMgr().how_to_info_id != 0) {
    if (const auto shop = mgr().IsShop(gameMgr().how_to_info_id))
      tab = static_cast<TRADE_SHOP_TAB_TYPE>(shop->tab_type);
  }
  // The request for the event button is taken once and cleared, so it does not carry over to a
  // later visit.
  m_product.hasEventButton = std::exchange(is_event, false);
  if (m_product.hasEventButton) tab = TRADE_SHOP_TAB_TYPE::EVENT;
  selectTab(tab);

  co_await nextFrame();
  // Subscribed only after selectTab has set the first tab, so that choice does not reach
  // OnTabChange and fill the list ahead of Open(true) below.
  m_toggleGroup->OnGroupStateChangeFunc += bind(this, &CardExchange::OnTabChange);
  m_product.Open(true);
  sceneMgr().before_change_scene_callback += bind(this, &CardExchange::OnBeforeSceneChange);
}

void CardExchange::selectTab(TRADE_SHOP_TAB_TYPE tab) {
  // There are two tabs, so any value other than EVENT, including one out of range in the page
  // data, falls back to NORMAL. The manager's tab is set before the toggle, so whatever reacts to
  // the toggle finds the new value.
  if (tab != TRADE_SHOP_TAB_TYPE::EVENT) tab = TRADE_SHOP_TAB_TYPE::NORMAL;
  mgr().tradeTabType = tab;
  m_toggleGroup->SetToggleState(toInt(tab), ui::common::ToggleState::Selected, false);
}

void CardExchange::onDestroyed() {
  if (m_toggleGroup) m_toggleGroup->OnGroupStateChangeFunc.removeAll(this);
  // The scene manager may already be gone when the scene is torn down, so it is fetched again and
  // tested.
  if (const Ref<scene::SimpleSceneMgr> scenes = scene::SimpleSceneMgr::getInstance())
    scenes->before_change_scene_callback.removeAll(this);
  // Both windows were created through UIMgr and not as parts of the scene, so they are destroyed
  // here by hand. Either is null if it was never created.
  if (m_lineup.exchageConfirmWindow) destroy(m_lineup.exchageConfirmWindow->object());
  if (m_item_info_window) destroy(m_item_info_window->object());
  TSceneBaseBehaviourSingleton<CardExchange>::onDestroyed();
}

void CardExchange::OnTabChange(Ref<ui::common::ToggleBase> toggle, int32_t index) {
  // Acts only on the toggle that has become selected. A report for one in another state would
  // otherwise set the tab to the index being left.
  if (toggle->toggleState() != ui::common::ToggleState::Selected) return;
  mgr().tradeTabType = static_cast<TRADE_SHOP_TAB_TYPE>(index);
  m_product.UpdateList();
}

bool CardExchange::OnBeforeSceneChange(scene::SCENE_ID, int32_t, scene::SimpleSceneMgr::PageData,
                                       scene::SimpleSceneMgr::RENDITION) {
  // The menu's actions are bound to pages of this scene, so they are emptied before another scene
  // takes over the menu.
  setMenuActions({}, {});
  if (const Ref<menu::Menu> menu = frame()) menu->menu_scene_change_callback = {};
  return true;
}

void CardExchange::notifyBack() {
  if (is_busy()) return;
  // A detail view over the page takes the back key first.
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::getInstance();
  if (info && info->isOpen()) return info->notifyBack();
  const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (sphere && sphere->isOpen()) return sphere->notifyBack();
  // While one page is put away and the next is not yet open, _page is NONE and the back key does
  // nothing.
  switch (_page) {
    case PAGE::PRODUCT: m_product.OnClickHomeBtn(); break;
    case PAGE::LINEUP: m_lineup.OnClickBack(); break;
    case PAGE::EXCHANGE: m_exchange.OnClickBack(); break;
    case PAGE::MATERIAL_SELECT: m_material_select.OnClickBack(); break;
    default: break;
  }
}

void CardExchange::OpenProduct() {
  switch (_page) {
    case PAGE::LINEUP: m_lineup.Hide(); break;
    case PAGE::EXCHANGE: m_exchange.Hide(); break;
    case PAGE::MATERIAL_SELECT: m_material_select.Hide(); break;
    default: break;
  }
  // The window for reward sets is not one of the pages, so hiding the page leaves it open and it
  // needs its own Close.
  if (const Ref<CmnRewardSetDetailWindow> set = m_reward_set_window.get(); set && set->isOpen())
    set->Close();
  const auto shop = mgr().IsShop(gameMgr().how_to_info_id);
  if (!shop) {
    gameMgr().OpenHowToGetError(HOW_TO_GET_CARD_TYPE::TRADE_SHOP);
    gameMgr().how_to_info_id = 0;
    return;
  }
  selectTab(static_cast<TRADE_SHOP_TAB_TYPE>(shop->tab_type));
  // Rebuilt for the shop's tab, which the list then scrolls to.
  m_product.Open(true);
}

// Prepares the skill parameters for the lineup's cards and then opens the detail view. The lineup
// is copied into both lambdas, because the caller's reference may be gone when the work ends. The
// caller's forget action runs first and runs even if the scene no longer exists, which is why the
// scene is looked up again instead of being captured.
battle::SkillParameterCacheRunner::Run CardExchange::OpenInfoAsync(
    Ref<Component> caller, const TradeShopLineupInfo2& lineup, Action forget) {
  using Runner = battle::SkillParameterCacheRunner;
  const auto keys = [lineup](Runner::Cache cache) {
    return Runner::ParameterCreator::CreateFromTrade(cache, lineup);
  };
  return Runner::Start(keys, caller, bind(caller, [lineup, forget = std::move(forget)](bool) {
                         forget();
                         if (const Ref<CardExchange> scene = getInstance())
                           scene->OnOpenInfoWindow(lineup);
                       }));
}

// Chooses the view by the number and type of rewards. None opens nothing; two or more open the set
// window with the whole list; a single one goes to the card, sphere or buddy view by its type, and
// any other type to the general item window.
void CardExchange::OnOpenInfoWindow(const TradeShopLineupInfo2& lineup) {
  if (lineup.reward.empty()) return;
  if (lineup.reward.size() > 1) {
    return m_reward_set_window.use([lineup](Ref<CmnRewardSetDetailWindow> window) {
      window->SetTitleLabel(lineup.lineup_name);
      window->SetLineupInteriorInfos(lineup.reward);
      window->object()->setActive(true);
      window->Open();
    });
  }
  const proto::RewardInfo reward = lineup.reward.front();
  switch (reward.type) {
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK:
      // With the way to where else the card is given.
      ui::cardinfo::CardInfoWindow::showReward(
          reward, ui::cardinfo::CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE);
      return;
    case REWARD_TYPE::SPHR:
      // A view that is already open is left as it is, so a second tap does not open it again over
      // itself.
      if (const auto view = ui::sphrinfo::SphrInfoScene::getInstance(); view && !view->isOpen())
        view->Open(reward, false, true);
      return;
    case REWARD_TYPE::BUDDY:
      if (const auto view = ui::buddyinfo::BuddyInfoScene::getInstance(); view && !view->isOpen())
        view->Open(reward, false, true);
      return;
    default: break;
  }
  // The item window is created on first use and kept, so later calls open it directly. The wall
  // stands only while the first one is being created.
  if (m_item_info_window) return m_item_info_window->open(reward);
  wallOn();
  const auto keep = [this, reward](Ref<SceneObject> window) {
    // Comes before the null test so that a failed creation takes the wall down too.
    wallOff();
    if (!window) return;
    m_item_info_window = window->getComponent<GachaLineupItemInfoWindow>();
    // Without the expected component the member stays null and the object is destroyed, so the
    // next call tries to create the window again.
    if (!m_item_info_window) return destroy(window);
    m_item_info_window->open(reward);
  };
  UIMgr::create2DAsync("Gacha_WindowInfo", Global::ANCHOR::C, Global::LAYER::N, bind(this, keep),
                       this);
}

// Shows the shop list. With set_data the list is filled again before it opens; without it the list
// opens with the items it already has.
void CardExchange::Product::Open(bool set_data) {
  m_scene->_page = PAGE::PRODUCT;
  wallOn();
  if (set_data) {
    m_product_list->SetData();
    m_product_list->Open();
  } else {
    m_product_list->Open();
  }
  // A scene that was stacked on another gets the back button, which pops it; otherwise the home
  // button is shown. The button and its handler rest on the same test, so they must change
  // together.
  const Ref<UI_InOutBtn> leave = sceneMgr().isStack() ? m_back_btn : m_home_btn;
  const auto handler = sceneMgr().isStack() ? &Product::OnClickBackBtn : &Product::OnClickHomeBtn;
  leave->Open(bind(m_scene, [this, leave, handler] {
    wallOff();
    // Handlers are removed by owner before one is added. Open can run many times on the same
    // button, and without this one click would run the handler once for each opening.
    leave->click_callback.removeAll(m_scene.get());
    leave->click_callback += bind(m_scene, [this, handler] { (this->*handler)(); });
  }));
  if (hasEventButton) {
    m_event_btn->Open(bind(m_scene, [this] {
      m_event_btn->click_callback.removeAll(m_scene.get());
      m_event_btn->click_callback += bind(m_scene, [this] { OnClickEventBtn(); });
    }));
  }
  showTitle(menu::Title::CardExchange);
}

// Takes off only the handlers owned by this scene, so that a click while the page is leaving
// cannot start a second change.
void CardExchange::Product::detachButtons() {
  for (const Ref<UI_InOutBtn>& button : {m_home_btn, m_back_btn, m_event_btn})
    button->click_callback.removeAll(m_scene.get());
}

// Leaves the page for another scene, keeping the wall up until the list reports that it has
// closed. Hide is the variant for moving to another page of this scene, and it uses no wall.
void CardExchange::Product::Close() {
  m_scene->_page = PAGE::NONE;
  detachButtons();
  wallOn();
  m_product_list->Close(bind(m_scene, [] { wallOff(); }));
  for (const Ref<UI_InOutBtn>& button : {m_home_btn, m_event_btn}) {
    if (button->is_open) button->Close();
  }
}

void CardExchange::Product::Hide() {
  m_scene->_page = PAGE::NONE;
  detachButtons();
  for (const Ref<UI_InOutObject> part :
       {Ref<UI_InOutObject>(m_product_list), Ref<UI_InOutObject>(m_home_btn),
        Ref<UI_InOutObject>(m_back_btn), Ref<UI_InOutObject>(m_event_btn)})
    part->Hide();
}

void CardExchange::Product::UpdateList(std::optional<int32_t> focus) {
  m_product_list->SetData(focus);
}

// Fetches the selected shop again after a purchase. Returns false if no shop is selected or the
// manager no longer has it; in the second case the old copy stays in m_select_info, so its readers
// still find a value.
bool CardExchange::Product::UpdateProduct() {
  if (!m_select_info) return false;
  const auto shop = mgr().IsShop(m_select_info->trade_shopid);
  if (shop) m_select_info = shop;
  return shop.has_value();
}

void CardExchange::Product::OnSelectProduct(TradeShopInfo2 shop) {
  m_select_info = std::move(shop);
  // The lineup request is sent only for a shop marked new. The mark is then cleared in two places,
  // because m_select_info is a copy: clearing it there alone would leave the mark on the entry in
  // the manager's data.
  if (m_select_info->is_new) {
    mgr().TradeShopLineupShowSend(m_select_info->trade_shopid);
    m_select_info->is_new = 0;
    if (const auto& data = mgr()._show_data()) {
      for (TradeShopInfo2& held : data->shops) {
        if (held.trade_shopid == m_select_info->trade_shopid) held.is_new = 0;
      }
    }
  }
  Hide();
  // These calls take no shop as an argument, so the selection must be stored before them. The
  // first argument also resets the switch menu, as this is a fresh visit to the shop.
  m_scene->m_lineup.SetProduct(true, false, true);
  m_scene->m_lineup.showCV = false;
  m_scene->m_lineup.Open();
}

void CardExchange::Product::OnClickHomeBtn() {
  m_event_btn->Hide();
  Close();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void CardExchange::Product::OnClickBackBtn() {
  Close();
  sceneMgr().pop(true);
}

void CardExchange::Product::OnClickEventBtn() {
  Close();
  sceneMgr().setNextSceneID(SCENE_EVENT_PAGE);
}

// Opens the page with the shop given earlier through SetProduct. showCV survives a return from
// another page unless reset_cv is set, and the sprite is set from it each time so that the two
// agree.
void CardExchange::Lineup::Open(bool reset_cv) {
  if (reset_cv) showCV = false;
  m_scene->_page = PAGE::LINEUP;
  wallOn();
  m_switch_menu->OpenAndSetData();
  m_lineup_list->OpenAndSetData();
  m_switch_lineup->OpenAndSetData();
  m_poss_material->OpenAndSetData();
  m_back_btn->Open(bind(m_scene, [this] {
    wallOff();
    m_back_btn->click_callback.removeAll(m_scene.get());
    m_back_btn->click_callback += bind(m_scene, [this] { OnClickBack(); });
  }));
  showTitle(menu::Title::CardExchange_Lineup);
  openStatus(false);
  // The first action runs when the global menu opens and the second when it closes, so this page's
  // own switch menu and CV button are away for as long as the menu is open.
  setMenuActions(bind(m_scene, [this] { CloseInventoryMenu(); }),
                 bind(m_scene, [this] { OpenInventoryMenu(); }));
  setSpriteState(*m_cv_sprite, showCV ? 1 : 0);
  m_cv_btn->Open();
  m_cv_btn->click_callback.removeAll(m_scene.get());
  m_cv_btn->click_callback += bind(m_scene, [this] { OnClickCV(); });
}

void CardExchange::Lineup::Hide() {
  m_scene->_page = PAGE::NONE;
  m_back_btn->click_callback.removeAll(m_scene.get());
  m_cv_btn->click_callback.removeAll(m_scene.get());
  for (const Ref<UI_InOutObject> part :
       {Ref<UI_InOutObject>(m_switch_menu), Ref<UI_InOutObject>(m_switch_lineup),
        Ref<UI_InOutObject>(m_lineup_list), Ref<UI_InOutObject>(m_back_btn),
        Ref<UI_InOutObject>(m_cv_btn)})
    part->Hide();
  // Unlike the other parts, this one is hidden only if it is open.
  if (m_poss_material->is_open) m_poss_material->Hide();
  openStatus(true);
  setMenuActions({}, {});
}

void CardExchange::Lineup::CloseInventoryMenu() {
  m_switch_menu->Hide();
  m_cv_btn->Hide();
}

void CardExchange::Lineup::OpenInventoryMenu() {
  m_switch_menu->Open();
  m_cv_btn->Open();
}

void CardExchange::Lineup::OnClickCV() {
  showCV = !showCV;
  setSpriteState(*m_cv_sprite, showCV ? 1 : 0);
}

void CardExchange::Lineup::OnSwitchDravel() { m_lineup_list->SetData(); }

// Passes the selected shop on to the list and the switch. A first visit resets the switch menu,
// while the refresh after a purchase leaves it as the player set it.
void CardExchange::Lineup::SetProduct(bool reset_switch, bool force, bool reset_scroll) {
  if (reset_switch) m_switch_menu->Initialize();
  m_lineup_list->SetProduct(force, reset_scroll);
  m_switch_lineup->SetProduct();
}

// Fetches the selected lineup again from the selected shop, so Product::UpdateProduct must run
// first. Returns true only if the lineup is still there with stock left. With 0 remaining the new
// data is stored but the result is false; if the lineup is gone, the old copy stays.
bool CardExchange::Lineup::UpdateLineup() {
  const auto& shop = m_scene->m_product._select_info();
  if (!m_select_info || !shop) return false;
  const auto lineup = CardExchangeMgr::IsStock(*shop, m_select_info->lineupid);
  if (lineup) m_select_info = lineup;
  return lineup && lineup->stock_remain_num > 0;
}

// Builds the list by exclusion: a grade's number is added when no condition of the price accepts
// that grade, and 42 is always added. If the conditions name NONE and RED, the result is 32, 33,
// 42; if they name only WHITE, it is 31, 41, 32, 42. A grade named twice changes nothing.
std::vector<int32_t> CardExchange::Lineup::FiltersOf(const proto::TradeShopPointInfo& price) {
  const auto accepts = [&](RARITYPLUS grade) {
    return std::ranges::any_of(price.point_card_condition, [&](const auto& condition) {
      return condition.rarity_plus == toInt(grade);
    });
  };
  std::vector<int32_t> filters;
  if (!accepts(RARITYPLUS::NONE)) filters.push_back(31);
  if (!accepts(RARITYPLUS::RED)) filters.push_back(41);
  if (!accepts(RARITYPLUS::PURPLE)) filters.push_back(32);
  if (!accepts(RARITYPLUS::WHITE)) filters.push_back(33);
  filters.push_back(42);
  return filters;
}

void CardExchange::Lineup::OnSelectLineup(TradeShopLineupInfo2 lineup) {
  m_select_info = std::move(lineup);
  const auto& shop = m_scene->m_product._select_info();
  if (!shop) return;
  // A card-paid lineup needs cards to be picked, so it moves to the exchange page. The filters
  // must be set before that, since the inventory reads them when it lists cards. Only the first
  // price counts, and a lineup without prices gets no filters.
  if (shop->shop_type == toInt(TRADE_SHOP_TYPE::CARD)) {
    m_filter_list = m_select_info->prices.empty() ? std::vector<int32_t>{}
                                                  : FiltersOf(m_select_info->prices.front());
    Hide();
    m_scene->m_exchange.SetLineupInfo();
    m_scene->m_exchange.Open();
    return;
  }
  // The window is created asynchronously, so a tap that comes before it is ready only stores the
  // selection.
  if (!exchageConfirmWindow) return;
  exchageConfirmWindow->SetTradeInfo(*m_select_info);
  exchageConfirmWindow->SetBodyText(StrTable::format(EXCHANGE, 30, 0, m_select_info->lineup_name));
  // The window is shared by all lineups, so the handlers of the last opening are removed before
  // new ones are added. Otherwise one press could ask for several purchases.
  exchageConfirmWindow->OnExchangeButtonFunc.removeAll(m_scene.get());
  exchageConfirmWindow->OnExchangeButtonFunc +=
      bind(m_scene, [this](int32_t count) { OnExchangeDecisionButton(count); });
  exchageConfirmWindow->endedCloseAnimationFunc.removeAll(m_scene.get());
  exchageConfirmWindow->endedCloseAnimationFunc += bind(m_scene, [this] { OnExchangeCancel(); });
  exchageConfirmWindow->Open();
}

void CardExchange::Lineup::OnExchangeDecisionButton(int32_t count) {
  // A second press before the reply is dropped, as it would buy again. OnTradeShopBuy clears the
  // flag whether or not the purchase succeeded, so the player can try again after a failure.
  if (_is_busy || !m_select_info) return;
  _is_busy = true;
  mgr().TradeShopBuy2Send(m_select_info->lineupid, std::nullopt, count,
                          bind(m_scene, [this](bool ok) { OnTradeShopBuy(ok); }));
}

// Bound to the end of the window's closing, so it runs after a purchase as well as after a cancel.
void CardExchange::Lineup::OnExchangeCancel() {
  if (exchageConfirmWindow) exchageConfirmWindow->OnExchangeButtonFunc.removeAll(m_scene.get());
}

void CardExchange::Lineup::OnTradeShopBuy(bool success) {
  _is_busy = false;
  if (exchageConfirmWindow && exchageConfirmWindow->isOpen()) exchageConfirmWindow->Close();
  if (!success) return;
  wallOn();
  // The shop is refreshed first because the lists below are filled again from it. If the shop has
  // gone, they are left alone and the page is left once the belt dialog is done.
  const bool shop_remains = m_scene->m_product.UpdateProduct();
  if (shop_remains) {
    SetProduct(false, true, false);
    m_lineup_list->SetData();
    m_poss_material->SetData();
  }
  const std::string name = m_select_info ? m_select_info->lineup_name : std::string();
  DialogMgr::Instance()->openBeltDialog(StrTable::format(EXCHANGE, 31, 0, name), {},
                                        bind(m_scene, [this, shop_remains] {
                                          // Going back to the shop list waits for this action, so
                                          // the message is shown over the lineup page. The wall
                                          // comes down first, and Product::Open puts up its own.
                                          wallOff();
                                          if (shop_remains) return;
                                          Hide();
                                          m_scene->m_product.Open(true);
                                        }));
}

void CardExchange::Lineup::OnClickBack() {
  Hide();
  m_scene->m_product.Open(true);
}

// Exchange

void CardExchange::Exchange::Open() {
  m_scene->_page = PAGE::EXCHANGE;
  wallOn();
  m_illust_base->Open();
  m_card_list->OpenAndUpdateItems();
  // Both buttons get their handlers only once they have opened, but the wall comes down with the
  // back button, so the player can always leave.
  m_decision_btn->Open(bind(m_scene, [this] {
    m_decision_btn->click_callback.removeAll(m_scene.get());
    m_decision_btn->click_callback += bind(m_scene, [this] { OnDecision(); });
  }));
  m_back_btn->Open(bind(m_scene, [this] {
    wallOff();
    m_back_btn->click_callback.removeAll(m_scene.get());
    m_back_btn->click_callback += bind(m_scene, [this] { OnClickBack(); });
  }));
  // Kept in a variable because the switch is opened twice with it: now, and again each time the
  // global menu closes.
  const auto on_change = [this](int32_t index) { OnCardDispChange(index); };
  m_card_disp_switch_btn.Open(on_change);
  showTitle(menu::Title::CardExchange_Material);
  openStatus(false);
  // The global menu covers the switch while it is open.
  setMenuActions(bind(m_scene, [this] { m_card_disp_switch_btn.Close(); }),
                 bind(m_scene, [this, on_change] { m_card_disp_switch_btn.Open(on_change); }));
}

void CardExchange::Exchange::Hide() {
  m_scene->_page = PAGE::NONE;
  m_decision_btn->click_callback.removeAll(m_scene.get());
  m_back_btn->click_callback.removeAll(m_scene.get());
  for (const Ref<UI_InOutObject> part :
       {Ref<UI_InOutObject>(m_illust_base), Ref<UI_InOutObject>(m_card_list),
        Ref<UI_InOutObject>(m_decision_btn), Ref<UI_InOutObject>(m_back_btn)})
    part->Hide();
  m_card_disp_switch_btn.Close();
  openStatus(true);
  setMenuActions({}, {});
}

void CardExchange::Exchange::OnCardDispChange(int32_t index) {
  m_card_list->SetIconViewMode(static_cast<ui::common::IconViewMode>(index));
}

// With a callback, any earlier handler is removed first, so opening twice does not report one
// change twice. With an empty callback the switch is only shown and its present handler stays.
void CardExchange::CardDispSwitchBtn::Open(std::function<void(int32_t)> callback) {
  if (callback) {
    Close();
    m_change_btn->OnChangeImageFunc += bind(m_scene, std::move(callback));
    m_change_btn_callback = true;
  }
  m_ui_inout_obj->Open();
}

// Can be called when the switch is not open: the flag is then false, so only Hide runs.
void CardExchange::CardDispSwitchBtn::Close() {
  if (std::exchange(m_change_btn_callback, false))
    m_change_btn->OnChangeImageFunc.removeAll(m_scene.get());
  m_ui_inout_obj->Hide();
}

// Starts payment for the selected lineup from nothing. Cards picked for another lineup might not
// meet this one's conditions, so the choice is cleared as well.
void CardExchange::Exchange::SetLineupInfo() {
  m_illust_base->SetLineupInfo();
  m_card_list->SetLineupInfo();
  m_scene->m_material_select.ClearSelect();
}

void CardExchange::Exchange::OnMaterialSelect() {
  Hide();
  m_scene->m_material_select.Open();
}

// The index counts within the picked cards, not the box. The choice is changed before the list is
// updated, so that the list shows what is left.
void CardExchange::Exchange::RemoveSelectIdx(int32_t index) {
  m_scene->m_material_select.RemoveSelectIdx(index);
  m_card_list->UpdateItems();
  DialogMgr::Instance()->openBeltDialog(StrTable::format(StrTable::CARD_FUSION, 1, 30));
}

void CardExchange::Exchange::OnClickBack() {
  Hide();
  m_scene->m_lineup.Open();
}

// Refuses too few cards, or a box that would keep too few families; warns before the last copy
// of a card or a card of a deck is given; then asks.
void CardExchange::Exchange::OnDecision() {
  const auto& lineup = m_scene->m_lineup._select_info();
  if (_is_busy || !lineup || lineup->prices.empty()) return;
  const std::vector<int64_t>& uniqids = m_scene->m_material_select.uniqueIds();
  const std::vector<int32_t>& cardids = m_scene->m_material_select.cardIds();
  const auto say = [](int32_t id) {
    DialogMgr::Instance()->openOneBtnDialog(StrTable::format(StrTable::COMMON, 0, 13),
                                            StrTable::format(EXCHANGE, 30, id),
                                            StrTable::format(StrTable::COMMON, 0, 2));
  };
  constexpr int32_t kFewestFamilies = 9;
  // Only the first price is checked. With num at 5, four picked cards are refused here.
  if (std::ssize(uniqids) < lineup->prices.front().num) return say(2);
  // The limit itself is refused: a count of 9 stops the exchange and 10 passes. The check after it
  // applies the same limit to a narrower count, and only once the tutorial flag is finished.
  if (CardUtility::GetCardTypeNum(uniqids) <= kFewestFamilies) return say(3);
  if (tutorial::TutorialMgr::Instance()->isFinished(TUTORIAL_FLAG::TOWERQUEST_ENTRY) &&
      CardUtility::GetAlchemistCardTypeCheck(uniqids) &&
      CardUtility::GetAlchemistCardTypeNum(uniqids) <= kFewestFamilies)
    return say(13);

  // Counts how many copies of each card are being given, to compare with the number owned. Picked
  // ids 7, 7, 9 give two of 7 and one of 9; if the player owns exactly two of 7, the warning is
  // shown even though copies of 9 remain.
  std::vector<CARD_CHECK> counts;
  for (const int32_t cardid : cardids) {
    const auto found = std::ranges::find(counts, cardid, &CARD_CHECK::card_id);
    if (found == counts.end()) {
      counts.push_back({.card_id = cardid, .n = 1});
    } else {
      ++found->n;
    }
  }
  const bool is_all_copies = std::ranges::any_of(counts, [](const CARD_CHECK& count) {
    return count.n == CardUtility::GetCardNumFromID(count.card_id);
  });
  // Any deck, main cards or support, whatever kind of card it is.
  const bool is_in_deck = std::ranges::any_of(uniqids, [](int64_t uniqid) {
    return !DeckUtility::GetDeckArrayContainUniqueID(cardMgr().cardshow_data().decks, uniqid)
                .empty();
  });
  const std::string confirm = StrTable::format(EXCHANGE, 30, 0, lineup->lineup_name);
  const std::string title = StrTable::format(StrTable::COMMON, 0, 13);
  const Action yes = bind(m_scene, [this] { send(); });
  if (!is_all_copies && !is_in_deck) {
    return DialogMgr::Instance()->openTwoBtnDialog(title, confirm,
                                                   StrTable::format(StrTable::COMMON, 0, 0),
                                                   StrTable::format(StrTable::COMMON, 0, 10), yes);
  }
  // Both warnings may apply, and they are then joined in one text ahead of the question. The
  // scrolling dialog is used here because that text can be long.
  std::string warning;
  if (is_all_copies) warning += StrTable::format(EXCHANGE, 30, 11);
  if (is_in_deck) warning += StrTable::format(EXCHANGE, 30, 12);
  DialogMgr::Instance()->openTwoBtnScrollDialog(
      title, StrTable::format(EXCHANGE, 30, 10, warning, confirm),
      StrTable::format(StrTable::COMMON, 0, 0), StrTable::format(StrTable::COMMON, 0, 10), yes);
}

// Always one exchange, whatever the number of cards it takes.
void CardExchange::Exchange::send() {
  const auto& lineup = m_scene->m_lineup._select_info();
  // Tested again because this runs from the dialog's button, some time after OnDecision made its
  // own checks.
  if (_is_busy || !lineup) return;
  _is_busy = true;
  // Copied because handling the reply may replace the selected lineup, and the message must name
  // the one that was paid for.
  m_sent_lineup = lineup;
  mgr().TradeShopBuy2Send(lineup->lineupid, m_scene->m_material_select.uniqueIds(), 1,
                          bind(m_scene, [this](bool ok) { OnTradeShopBuy(ok); }));
}

void CardExchange::Exchange::OnTradeShopBuy(bool success) {
  _is_busy = false;
  if (!success) return;
  MaterialSelect& chosen = m_scene->m_material_select;
  // The cards given are taken out of the local data here, by unique id from both warehouse and box
  // and then by card id, one for each copy. This has to come before ClearSelect, which empties the
  // two lists being read.
  for (const int64_t uniqid : chosen.uniqueIds()) {
    warehouseMgr().RemoveCardInfo(uniqid);
    cardMgr().removeCardData(uniqid);
  }
  for (const int32_t cardid : chosen.cardIds()) cardMgr().removeCardData(cardid, 1);
  chosen.ClearSelect();
  // Decides where the player lands. If shop and lineup both remain in stock, the page stays open
  // with an empty choice; if only the shop remains, it returns to the lineups; if the shop is gone
  // too, it returns to the shop list.
  if (m_scene->m_product.UpdateProduct()) {
    m_scene->m_lineup.SetProduct(false, true, false);
    if (m_scene->m_lineup.UpdateLineup()) {
      SetLineupInfo();
      m_card_list->UpdateItems();
    } else {
      Hide();
      m_scene->m_lineup.Open();
    }
  } else {
    Hide();
    m_scene->m_product.Open(true);
  }
  // Comes after the page change, so that the wall belongs to the message and is taken down by the
  // message's own action.
  wallOn();
  const std::string name = m_sent_lineup ? m_sent_lineup->lineup_name : std::string();
  DialogMgr::Instance()->openBeltDialog(StrTable::format(EXCHANGE, 31, 0, name), {},
                                        bind(m_scene, [] { wallOff(); }));
}

// MaterialSelect

void CardExchange::MaterialSelect::Open() {
  m_scene->_page = PAGE::MATERIAL_SELECT;
  wallOn();
  m_back_btn->Open(bind(m_scene, [this] {
    wallOff();
    m_back_btn->click_callback.removeAll(m_scene.get());
    m_back_btn->click_callback += bind(m_scene, [this] { OnClickBack(); });
  }));
  m_decision_btn->Open(bind(m_scene, [this] {
    m_decision_btn->click_callback.removeAll(m_scene.get());
    m_decision_btn->click_callback += bind(m_scene, [this] { OnDecision(); });
  }));
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  settings.inventoryStateKind = card_inve::InventoryStateKind::Exchange;
  // Hands over the cards picked before, so that reopening the inventory shows them still selected.
  // The settings must be filled before the inventory opens.
  settings.SetCardSelectedID(m_select_unique_id_list, m_select_card_id_list);
  settings.currentViewMode = card_inve::InventoryViewMode::Normal;
  if (const Ref<card_inve::CardInventory> inventory = card_inve::CardInventory::Instance()) {
    inventory->Open(0, 0, 0, 0);
    setMenuActions(bind(m_scene, [inventory] { inventory->CloseInventoryMenu(); }),
                   bind(m_scene, [inventory] { inventory->OpenInventoryMenu(); }));
  }
  openStatus(false);
  closeTitle();
}

// Sets the general title, which Open had closed; the exchange page then puts its own in its place
// when it opens.
void CardExchange::MaterialSelect::Hide() {
  m_scene->_page = PAGE::NONE;
  m_decision_btn->click_callback.removeAll(m_scene.get());
  m_back_btn->click_callback.removeAll(m_scene.get());
  m_decision_btn->Hide();
  m_back_btn->Hide();
  if (const Ref<card_inve::CardInventory> inventory = card_inve::CardInventory::Instance())
    inventory->Close();
  openStatus(true);
  showTitle(menu::Title::CardExchange);
  setMenuActions({}, {});
}

void CardExchange::MaterialSelect::OnDecision() {
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  // The choice is copied before Hide closes the inventory. Until this point the picks exist only
  // in the settings, so the stored lists still hold the earlier choice.
  m_select_unique_id_list = settings.selectedUniqueIDList();
  m_select_card_id_list = settings.selectedCardIDList();
  Hide();
  m_scene->m_exchange.Open();
}

// Leaves the stored lists untouched, so picks made since the page opened are dropped and the
// exchange page shows the earlier choice.
void CardExchange::MaterialSelect::OnClickBack() {
  Hide();
  m_scene->m_exchange.Open();
}

void CardExchange::MaterialSelect::ClearSelect() {
  m_select_unique_id_list.clear();
  m_select_card_id_list.clear();
}

// The two lists run in parallel: entry i of both describes the same card, so they are always
// erased together. With unique ids 11, 12, 13, index 1 leaves 11, 13 and drops the second card id
// too. Only the first list's length is tested, so the two must stay equally long. An index out of
// range changes nothing.
void CardExchange::MaterialSelect::RemoveSelectIdx(int32_t index) {
  if (index < 0 || index >= std::ssize(m_select_unique_id_list)) return;
  m_select_unique_id_list.erase(m_select_unique_id_list.begin() + index);
  m_select_card_id_list.erase(m_select_card_id_list.begin() + index);
}

// Turns the id into its position so that both lists are trimmed by the one method. An id that is
// not picked is ignored.
void CardExchange::MaterialSelect::RemoveSelectUniqueID(int64_t uniqid) {
  const auto found = std::ranges::find(m_select_unique_id_list, uniqid);
  if (found != m_select_unique_id_list.end())
    RemoveSelectIdx(static_cast<int32_t>(found - m_select_unique_id_list.begin()));
}
