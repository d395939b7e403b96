/*
 * Runs the item shop: a tabbed list of products, a window for the contents of a set, and the
 * crystal count. ShopMgr holds the product lists and the current tab, and the rows and the scene
 * read both from there. Setup chooses the tab before it asks for the lineup, and the reply fills
 * the list before the panels open. A tap on a row passes its index to ShopMgr, while the detail
 * button goes through the scene, which hands the set's contents to the window.
 */
#include "shop/itemshop/shop.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/chat_icons.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/menu/menu.h"

using proto::ItemShopLineupInteriorInfo;
using ui::common::showPart;

REGISTER_COMPONENT(ShopItem);
REGISTER_COMPONENT(ShopHomeBtn);
REGISTER_COMPONENT(ShopInfo02);
REGISTER_COMPONENT(ShopItemListItem);
REGISTER_COMPONENT(ShopSetItemDetailWindow);
REGISTER_COMPONENT(ShopSetItemDetailListItem);
REGISTER_COMPONENT(Shop);

namespace {

Ref<ShopMgr> shopMgr() { return ServiceLocator<ShopMgr>::Instance(); }

// Follows the tab held by ShopMgr, so the tab has to be set before anything reads the list.
const ShopMgr::ItemShopDataList& currentList() {
  return shopMgr()->GetItemShopDataList(shopMgr()->current_tab_type());
}

// A lineup without contents gives a default record, so callers can read its fields without testing
// for an empty list.
ItemShopLineupInteriorInfo firstContent(const proto::ItemShopLineupInfo& info) {
  return info.interiors.empty() ? ItemShopLineupInteriorInfo() : info.interiors.front();
}

}  // namespace

void ShopHomeBtn::onClick() {
  // Shop::initialize sets m_instance; before that a click does nothing.
  if (m_instance) m_instance->ReturnHome();
}

bool ShopItemListItem::updateItem() {
  const auto& list = currentList();
  if (m_index < 0 || m_index >= std::ssize(list)) return false;
  // Kept for the steps below and for UpdateTimer, which runs without looking the list up again.
  m_item_info = list[m_index];
  showProduct();
  m_item_name->set_text(m_item_info->info.lineup_name);
  showPayItemIcon();
  m_price_lbl->set_text(std::to_string(m_item_info->info.price));
  showStock();
  m_explanatory_text->set_text(m_item_info->info.note);
  showLimit();
  // A single content is already shown by the row itself, so the detail button appears from two
  // contents on.
  m_detail_btn->setActive(m_item_info->info.interiors.size() > 1);
  return true;
}

void ShopItemListItem::showProduct() {
  const proto::ItemShopLineupInfo& info = m_item_info->info;
  // Both icons are hidden first, because the row may have shown the other kind for its last
  // product.
  m_item_icon_link->setActive(false);
  m_chat_icon_link->setActive(false);
  m_pict_id = info.pictid;
  // A picture id of its own wins over the contents. Only a product without one, whose first
  // content is a stamp, uses the chat icon.
  if (m_pict_id == 0 && firstContent(info).buy_type == ITEM_SHOP_BUY_TYPE::STAMP) {
    showChatIcon();
  } else {
    showItemIcon();
  }
}

void ShopItemListItem::showItemIcon() {
  m_item_icon_link->setActive(true);
  if (m_pict_id != 0) {
    m_item_icon->setImageFromPictID(m_pict_id);
  } else {
    m_item_icon->setDataFromID(firstContent(m_item_info->info).buy_typeid);
  }
  m_item_icon->setNumVisible(false);
}

void ShopItemListItem::showChatIcon() {
  m_chat_icon_link->setActive(true);
  m_chat_icon->setDataFromID(firstContent(m_item_info->info).buy_typeid);
}

void ShopItemListItem::showPayItemIcon() {
  const proto::ItemShopLineupInfo& info = m_item_info->info;
  // Items have an icon by id. Other means of payment are turned into a reward type, which leads to
  // a picture.
  if (info.pay_type == PAY_TYPE::ITEM) {
    m_pay_item_icon->setDataFromID(info.pay_typeid);
  } else {
    m_pay_item_icon->setImageFromPictID(
        TextureMgr::getRewardPictID(ShopMgr::ToRewardType(info.pay_type), info.pay_typeid));
  }
  m_pay_item_icon->setNumVisible(false);
}

void ShopItemListItem::showStock() {
  const proto::ItemShopLineupInfo& info = m_item_info->info;
  // With stock type NONE the label is hidden. Otherwise the type also picks the sentence, and the
  // remaining number is filled into it.
  const bool is_limited = info.stock_type != toInt(ITEM_SHOP_STOCK_TYPE::NONE);
  m_stock_num->object()->setActive(is_limited);
  if (is_limited) {
    m_stock_num->set_text(
        StrTable::format(StrTable::SHOP, 20, info.stock_type, info.stock_remain_num));
  }
}

void ShopItemListItem::showLimit() {
  // The row may last have shown an ended product, so the button is enabled again before the period
  // is looked at.
  SetBtn(true);
  const bool has_end = m_item_info->is_sales_period;
  for (const auto& label : {m_limit_text, m_limit_date, m_limit_time})
    label->object()->setActive(has_end);
  if (!has_end) return;
  // Cleared for the new product, since UpdateTimer does nothing once the flag is set.
  m_is_limit = false;
  const DateTime& end = m_item_info->sales_period;
  m_limit_date->set_text(fmt::format("{}/{:02}/{:02}", end.Year(), end.Month(), end.Day()));
  m_limit_time->set_text(fmt::format("{:02}:{:02}", end.Hour(), end.Minute()));
  // Called at once, so that a product whose period is already over does not look open until the
  // next timer step.
  UpdateTimer();
}

// Disables the button once, when the end is reached; m_is_limit then keeps the sprite from being
// set again. An end equal to the present time already counts as over.
void ShopItemListItem::UpdateTimer() {
  if (!m_item_info || !m_item_info->is_sales_period || m_is_limit) return;
  if (m_item_info->sales_period > SVTime::Instance()->GetNow()) return;
  m_is_limit = true;
  SetBtn(false);
}

// A disabled button still takes touches: the shop refuses an entry that has ended, and says so.
void ShopItemListItem::SetBtn(bool enabled) {
  const std::string& name = m_purchase_btn->spriteName();
  // The sprite name has to end in two digits that give the state: Btn_00 is enabled and becomes
  // Btn_02 when disabled.
  m_purchase_btn->set_spriteName(
      fmt::format("{}{:02}", name.substr(0, name.size() - 2), enabled ? 0 : 2));
}

void ShopItemListItem::onClick() {
  // An empty row has no product to buy. The index refers to the list of the current tab.
  if (m_item_info) shopMgr()->ItemShopBuy(m_index);
}

void ShopItemListItem::OnOpenDetailWindow() {
  // The cast gives null when another scene is current, and the tap is then dropped.
  if (const auto shop = dynamic_cast<Shop*>(sceneMgr().now_scene().get()))
    shop->onOpenDetailWindow(m_index);
}

std::optional<ItemShopLineupInteriorInfo> ShopSetItemDetailWindow::GetLineupInteriorInfo(
    int32_t index) const {
  if (index < 0 || index >= std::ssize(interiorInfos)) return std::nullopt;
  return interiorInfos[index];
}

// The contents have to be set beforehand, as OpenSetDetailWindow does; the list takes its length
// from them.
void ShopSetItemDetailWindow::DoOpen() {
  itemList->setItemCount(static_cast<int32_t>(interiorInfos.size()), true);
  itemList->updateItems();
}

// Found through the parents, so these rows work only inside the detail window.
Ref<ShopSetItemDetailWindow> ShopSetItemDetailListItem::windowInstance() const {
  return getComponentInParents<ShopSetItemDetailWindow>();
}

bool ShopSetItemDetailListItem::updateItem() {
  const auto content = windowInstance()->GetLineupInteriorInfo(m_index);
  if (!content) return false;
  const bool is_stamp = content->buy_type == ITEM_SHOP_BUY_TYPE::STAMP;
  // One of the two icons is shown and the other hidden on each update, because a reused row may
  // have held the other kind.
  showPart(chatIcon, is_stamp);
  showPart(itemIcon, !is_stamp);
  if (is_stamp) {
    chatIcon->setDataFromID(content->buy_typeid);
  } else if (content->buy_type == ITEM_SHOP_BUY_TYPE::ITEM) {
    itemIcon->setDataFromID(content->buy_typeid);
    itemIcon->setNum(content->num);
    // Set each time, since the branch below hides the number on the same icon.
    itemIcon->setNumVisible(true);
  } else {
    itemIcon->setImageFromPictID(content->buy_typeid);
    itemIcon->setNumVisible(false);
  }
  return true;
}

Routine Shop::PreStart() {
  initialize();
  co_await nextFrame();
}

void Shop::initialize() {
  m_home_btn->m_instance = this;
  showCrystals(gameMgr().user_info());
  // Empties the list until the lineup arrives.
  m_item_list->list()->setItemCount(0);
  if (m_set_detail_window) return;
  // Blocks touches while the detail window loads, so that nothing can ask for it too early.
  ScreenEffectMgr::Instance()->createWall();
  const auto keep = [this](Ref<SceneObject> window) {
    // Comes before the null test, because a failed load has to lift the wall as well.
    ScreenEffectMgr::Instance()->clearCreateWall();
    if (!window) return;
    // The member may have been filled while this one was loading; the window already kept stays
    // and the newcomer is destroyed.
    if (m_set_detail_window) return destroy(window);
    m_set_detail_window = window->getComponent<ShopSetItemDetailWindow>();
    window->setActive(false);
  };
  UIMgr::create2DAsync("Shop_WindowSetChk", Global::ANCHOR::C, Global::LAYER::N, bind(this, keep),
                       this);
}

Routine Shop::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg_Shop00/Bg_Shop00");
  // The handlers are added before Setup sends its request, so that the reply finds them.
  shopMgr()->shop_list_callback += bind(this, &Shop::onShopList);
  shopMgr()->item_buy_callback += bind(this, &Shop::onItemBuy);
  gameMgr().onUserInfoReceiveCallback += bind(this, &Shop::showCrystals);
  gameMgr().onUserInfoCoinReceiveCallback += bind(this, &Shop::showCrystals);
  Setup();
  co_await nextFrame();
}

void Shop::Setup() {
  if (const Ref<menu::Menu> frame = menu::Menu::Instance())
    frame->title()->SetTitle(menu::Title::Shop_Item, true);
  itemCache().GetItemDataSend();
  const int64_t tab = sceneMgr().page_data();
  // The scene can be opened on a given tab through page_data. Values outside the enum fall back to
  // ITEM: -1 does, and so does the count itself, as the upper bound is exclusive.
  const auto shown = tab >= 0 && tab < toInt(ITEM_SHOP_TAB_TYPE::sizeof_ITEM_SHOP_TAB_TYPE)
                         ? static_cast<ITEM_SHOP_TAB_TYPE>(tab)
                         : ITEM_SHOP_TAB_TYPE::ITEM;
  shopMgr()->set_current_tab_type(shown);
  m_tab_toggles->SetToggleState(toInt(shown), ui::common::ToggleState::Selected, false);
  // Added after the first selection, so that choosing the opening tab does not run onTabChange
  // before there is a lineup.
  m_tab_toggles->OnGroupStateChangeFunc += bind(this, &Shop::onTabChange);
  shopMgr()->ItemShopShowSend();
}

void Shop::onDestroyed() {
  // getInstance is tested because ShopMgr may already be gone when the scene ends.
  if (const Ref<ShopMgr> shop = ServiceLocator<ShopMgr>::getInstance()) {
    shop->shop_list_callback.removeAll(this);
    shop->item_buy_callback.removeAll(this);
  }
  if (m_set_detail_window) destroy(m_set_detail_window->object());
  SceneBaseBehaviour::onDestroyed();
}

void Shop::Open() {
  // The lineup can arrive more than once, and the panels slide in only if they are not open yet.
  // Close uses the same flag the other way round.
  if (std::exchange(m_open, true)) return;
  m_item_list->Open();
  m_home_btn->Open();
  m_info02->Open();
}

void Shop::Close() {
  if (!std::exchange(m_open, false)) return;
  m_item_list->Close();
  m_home_btn->Close();
  m_info02->Close();
}

void Shop::ReturnHome() {
  sceneMgr().setNextSceneID(SCENE_HOME);
  Close();
}

void Shop::onShopList() {
  // The list is filled while the panels are still closed, so they do not slide in empty.
  updateLineupList();
  Open();
}

void Shop::onTabChange(Ref<ui::common::ToggleBase> toggle, int32_t index) {
  // Toggles that change to any other state are ignored, so only the newly selected one sets the
  // tab.
  if (toggle->toggleState() != ui::common::ToggleState::Selected) return;
  shopMgr()->set_current_tab_type(static_cast<ITEM_SHOP_TAB_TYPE>(index));
  updateLineupList();
  // The old position belongs to the other tab's list, so the new one starts at its top.
  m_item_list->list()->setItemIndex(0, false);
}

// The list is measured only while its panel is active.
void Shop::updateLineupList() {
  const size_t count = currentList().size();
  const Ref<SceneObject> panel = m_item_list->object();
  // Remembered so that a refresh before Open does not leave the panel visible.
  const bool was_active = panel->activeSelf();
  panel->setActive(true);
  m_empty_obj->setActive(count == 0);
  if (count == 0) m_empty_lbl->set_text(StrTable::format(StrTable::SHOP, 0, 10));
  m_item_list->list()->setItemCount(static_cast<int32_t>(count), true);
  m_item_list->list()->updateItems();
  panel->setActive(was_active);
}

void Shop::onOpenDetailWindow(int32_t index) {
  // Until the window has loaded there is nothing to open, and the tap is dropped.
  if (m_set_detail_window) OpenSetDetailWindow(index);
}

void Shop::OpenSetDetailWindow(int32_t index) {
  const auto& list = currentList();
  // The index comes from a row and is checked against the list as it is now, which may be shorter
  // than when the row was drawn.
  if (index < 0 || index >= std::ssize(list)) return;
  m_set_detail_window->SetLineupInteriorInfos(list[index].info.interiors);
  m_set_detail_window->Open();
}

void Shop::showCrystals(const Ptr<proto::UserInfo>& user) {
  // Paid and free crystals are shown as one sum: 30 and 12 give 42. Without a user record the last
  // number stays.
  if (user) m_info02->SetCrystalNum(user->coin + user->coin_free);
}
