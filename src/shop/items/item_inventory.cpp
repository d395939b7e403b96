/*
 * Runs the scene that lists the player's held items and lets them be used, exchanged or drawn
 * from. One request at the start fills three lists, one for each tab, and the rows pull their data
 * by index from the list of the current tab through a static callback. A button press stores the
 * row's index, a window or dialog asks for confirmation, and the request then goes out through the
 * item cache. A successful reply rebuilds the lists from that cache and redraws. The windows load
 * separately and may not have arrived, so the methods that open them test for that.
 */
#include "shop/items/item_inventory.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "net/api/gacha/draw.h"
#include "net/api/shop/items.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/items/item_checker.h"
#include "shop/windows/cmn_item_exchange_picker_window.h"
#include "shop/windows/item_gacha_windows.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/menu/menu.h"

using ui::cmn::CmnItemExchangePickerWindow;
using ui::cmn::CmnWindow06;
using ui::cmn::CmnWindowGachaCheck;
using ui::cmn::CmnWindowGachaResult;
using ui::item::ItemInventoryListItem;
using ANIMATION = UI_InOut::ANIMATION;

REGISTER_COMPONENT(ItemInventory);
REGISTER_COMPONENT(ItemInventoryListItem);

namespace {

constexpr std::string_view kRowIcon = "Item/Item10_00";

std::string inventoryText(int32_t sub, int32_t id) {
  return StrTable::format(StrTable::ITEM_INVENTORY, sub, id);
}
std::string commonText(int32_t id) { return StrTable::format(StrTable::COMMON, 0, id); }

// Null when the item table has no row for the id, so callers have to test the result or pass it to
// code that does.
Ptr<const ItemCsvData> rowOf(const proto::ItemInfo& record) {
  return ItemDataContainer::Instance()->getItemCsvData(record.itemid);
}

void slideTitle(bool is_in) {
  const Ref<menu::Menu> frame = menu::Menu::Instance();
  // The title belongs to the shared menu frame, not to this scene, and the frame may not exist.
  if (!frame) return;
  if (is_in) {
    frame->title()->SetTitle(menu::Title::ItemInventory, true);
  } else {
    frame->title()->Close();
  }
}

// For the paths on which no window opens after OnUseButton has put the wall up; without it the
// wall would go on blocking touches.
void clearCreateWall() { ScreenEffectMgr::Instance()->clearCreateWall(); }

// Says why an item cannot be used now: its recovery would be wasted.
void showNotUsable(Ref<SceneObject> obj, item::ErrorType error) {
  if (!obj) return clearCreateWall();
  const Ref<CmnWindow06> window = obj->getComponent<CmnWindow06>();
  // Only a full BP or AP has a message. NotHave, the answer for an item without a table row, ends
  // in the branch below: the new window is destroyed unopened and the wall is lifted.
  const bool is_full = error == item::ErrorType::BpMax || error == item::ErrorType::ApMax;
  if (!window || !is_full) {
    destroy(obj);
    return clearCreateWall();
  }
  window->SetTitleText(commonText(14));
  // The last argument picks the sentence: 0 for BP, 1 for AP.
  window->SetBodyText(inventoryText(100, error == item::ErrorType::BpMax ? 0 : 1));
  window->SetCenterButtonText(commonText(12));
  window->SetAutoClose(true);
  // The window is made anew for each refusal, so it is destroyed once its closing animation has
  // ended. Destroying it any earlier would cut that animation off.
  window->endedCloseAnimationFunc += bind(window, [obj] { destroy(obj); });
  window->Open();
}

}  // namespace

// Boss keys and presents have tabs of their own, and every other type falls into ITEM. A GACHA
// item, for example, is listed there among the healing items.
ItemInventory::ItemListData ItemInventory::CreateItemListData(ITEM_TYPE type,
                                                              const Ptr<proto::ItemInfo>& record) {
  const TabType tab = type == ITEM_TYPE::BOSS_KEY  ? TabType::BOSS_KEY
                      : type == ITEM_TYPE::LOVE_UP ? TabType::PRESENT
                                                   : TabType::ITEM;
  return {tab, record};
}

std::array<ItemInventory::ItemList, 3> ItemInventory::sortIntoTabs(const ItemInfos& records) {
  std::array<ItemList, 3> tabs;
  for (const Ptr<proto::ItemInfo>& record : records) {
    const auto row = rowOf(*record);
    // A held item that the tables do not know cannot be shown, nor acted on.
    if (!row) continue;
    ItemListData entry = CreateItemListData(row->item_type, record);
    // The tab's enum value is the array index, so the order of TabType and the size of the array
    // have to change together. at() throws for a value outside the three tabs.
    tabs.at(toInt(entry.type)).push_back(std::move(entry));
  }
  for (ItemList& list : tabs) {
    // Ids 3, 9 and 5 come out as 9, 5, 3. The sort is stable, so records that share an id keep the
    // order in which they were received.
    std::ranges::stable_sort(list, std::greater{},
                             [](const ItemListData& entry) { return entry.item_info->itemid; });
  }
  return tabs;
}

Routine ItemInventory::PreStart() {
  // Set before the first list is filled, because a row has no other source of data. The callback
  // is static and shared by all rows, so it serves one inventory scene at a time.
  ItemInventoryListItem::OnGetItemDataFunc = bind(this, &ItemInventory::GetItemData);
  m_item_tab_group->OnGroupStateChangeFunc += bind(this, &ItemInventory::OnTabChange);
  // Loads one window and hands it to keep, which stores the component wanted from it. The window
  // then stays inactive until it is opened. If loading fails the member stays empty, and the
  // button that needs the window does nothing visible.
  const auto place = [this](std::string_view name, auto keep) {
    UIMgr::create2DAsync(name, Global::ANCHOR::C, Global::LAYER::N,
                         bind(this,
                              [keep](Ref<SceneObject> window) {
                                if (!window) return;
                                keep(window);
                                window->setActive(false);
                              }),
                         this);
  };
  place("Cmn_WindowChgChk01", [this](Ref<SceneObject> window) {
    m_exchange_window = window->getComponent<CmnItemExchangePickerWindow>();
  });
  place("Cmn_WindowGachaChk01", [this](Ref<SceneObject> window) {
    m_gacha_check_window = window->getComponent<CmnWindowGachaCheck>();
  });
  place("Cmn_WindowGachaChk02", [this](Ref<SceneObject> window) {
    m_gacha_result_window = window->getComponent<CmnWindowGachaResult>();
  });
  // Three empty lists, so that a row or tab change that comes before the reply finds no entries
  // rather than old ones.
  m_item_tab_data_list = {};
  co_await nextFrame();
}

Routine ItemInventory::PostStart() {
  // The handler goes in before the request is sent, so that the reply cannot come before there is
  // someone to receive it.
  itemCache().OnGetItemFunc += bind(this, &ItemInventory::OnGetItemInfo);
  itemCache().GetItemDataSend();
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg_ItemInve00/Bg_ItemInve00");
  m_item_tab_group->SetToggleState(0, ui::common::ToggleState::Selected, false);
  co_await nextFrame();
}

// The three windows are objects of their own, apart from this scene's object, so they are
// destroyed here by hand. One that never arrived is an empty reference and is skipped.
void ItemInventory::onDestroyed() {
  for (const Ref<SceneObject> window :
       {m_exchange_window ? m_exchange_window->object() : Ref<SceneObject>(),
        m_gacha_check_window ? m_gacha_check_window->object() : Ref<SceneObject>(),
        m_gacha_result_window ? m_gacha_result_window->object() : Ref<SceneObject>()}) {
    if (window) destroy(window);
  }
  // The cache outlives the scene and may hold handlers bound to it from a use, an exchange or a
  // draw still under way. getInstance is tested because the cache itself may already be gone.
  if (const Ref<ItemCache> cache = ItemCache::getInstance()) cache->ClearCallbackFunc();
  // The callback is static and bound to this scene, so it would otherwise remain after the scene
  // has gone.
  ItemInventoryListItem::OnGetItemDataFunc = nullptr;
  SceneBaseBehaviour::onDestroyed();
}

// Runs once for each scene, since it removes its own handler and only PostStart adds it. That
// keeps the opening animation from playing again on later item replies.
void ItemInventory::OnGetItemInfo(const Ptr<proto::ItemShowReceiveData>& reply) {
  itemCache().OnGetItemFunc.removeAll(this);
  // A missing reply empties all three tabs, and the scene still slides in, showing its empty view.
  UpdateItemListData(reply ? std::optional(reply->items) : std::nullopt);
  UpdateDisplay();
  PlayInAnimation();
}

void ItemInventory::UpdateItemListData(const std::optional<ItemInfos>& records) {
  m_item_tab_data_list = records ? sortIntoTabs(*records) : std::array<ItemList, 3>{};
}

// After a use, an exchange or a draw, the cache knows the counts.
void ItemInventory::rebuildFromCache() { UpdateItemListData(itemCache().itemInfos); }

void ItemInventory::UpdateDisplay() {
  UpdateList();
  m_crystal_num_label->set_text(std::to_string(gameMgr().coin()));
}

// The list is measured only while it is active.
void ItemInventory::UpdateList() {
  // The panel's own state is put back at the end, so this can run before the opening animation
  // without leaving the panel shown.
  const Ref<SceneObject> panel = m_item_list_anim->object();
  const bool was_active = panel->activeSelf();
  panel->setActive(true);
  const auto count = static_cast<int32_t>(itemList().size());
  m_item_list->setItemCount(count, true);
  if (count > 0) {
    m_item_list->updateItems();
    // Keeps the selection where it was but inside the list: index 7 becomes 4 when five entries
    // remain. An empty list is left out, because count - 1 would be -1.
    m_item_list->setItemIndex(std::min(m_item_list->item_select_index(), count - 1), false);
  }
  m_empty_view_obj->setActive(count == 0);
  panel->setActive(was_active);
}

void ItemInventory::OnTabChange(Ref<ui::common::ToggleBase> toggle, int32_t index) {
  // The group also reports toggles that change to another state. Only the one now selected names
  // the tab to show.
  if (toggle->toggleState() != ui::common::ToggleState::Selected) return;
  // Has to come before UpdateList, which reads the current tab through itemList().
  m_current_tab_type = static_cast<TabType>(index);
  UpdateList();
  // UpdateList keeps the old position, which means nothing in another tab, so the new tab starts
  // from its top.
  m_item_list->setItemIndex(0, false);
}

// The index counts within the current tab, not over all held items. Anything outside the list
// gives nullopt, which callers treat as nothing to do. The entry is a copy, but its record is
// shared with the list.
std::optional<ItemInventory::ItemListData> ItemInventory::GetItemData(int32_t index) const {
  if (index < 0 || index >= std::ssize(itemList())) return std::nullopt;
  return itemList()[index];
}

void ItemInventory::OnUseButton(int32_t index) {
  const auto entry = GetItemData(index);

  // Tested before the wall goes up, so that an index without an entry does not leave the screen
  // blocked.
  if (!entry) return;
  // Until the next window has opened, so that a second tap opens nothing more.
  ScreenEffectMgr::Instance()->createWall();
  m_selected_index = index;
  const auto row = rowOf(*entry->item_info);
  // IsUsable answers NotHave for a null row, so past the error branch the row is known to exist.
  const item::ErrorType error = ItemChecker::IsUsable(row);
  if (error != item::ErrorType::None) {
    UIMgr::create2DAsync("Cmn_Window06", Global::ANCHOR::C, Global::LAYER::N,
                         bind(this, [error](Ref<SceneObject> obj) { showNotUsable(obj, error); }),
                         this);
    return;
  }
  // A gacha item skips the yes/no dialog, because its own window asks for the decision and for the
  // number of draws.
  if (row->item_type == ITEM_TYPE::GACHA) return OnOpenGachaWindow(entry->item_info);
  DialogMgr::Instance()->openTwoBtnDialog(
      inventoryText(0, 0), StrTable::format(StrTable::ITEM_INVENTORY, 0, 1, row->name),
      inventoryText(0, 2), inventoryText(0, 3), bind(this, &ItemInventory::OnUseDecisionButton));
}

void ItemInventory::OnUseDecisionButton() {
  // The entry is looked up again from the stored index, since the dialog hands nothing back. If
  // the index no longer has an entry, nothing is sent.
  const auto entry = GetItemData(m_selected_index);
  if (!entry) return;
  itemCache().OnUseItemFunc += bind(this, &ItemInventory::onItemUsed);
  itemCache().UseItemSend(entry->item_info->itemid);
}

void ItemInventory::onItemUsed(const Ptr<proto::ItemUseReceiveData>& reply) {
  if (!reply) return itemCache().GetItemDataSend();
  rebuildFromCache();
  UpdateDisplay();
}

// The wall from OnUseButton is still up here, so it has to be lifted when there is no window to
// open.
void ItemInventory::OnOpenGachaWindow(const Ptr<proto::ItemInfo>& record) {
  if (!m_gacha_check_window) return clearCreateWall();
  m_gacha_check_window->OnCloseButtonFunc += bind(this, &ItemInventory::OnGachaCancelButton);
  m_gacha_check_window->OnGachaDecisionButton += bind(this, &ItemInventory::OnGachaItemPlay);
  m_gacha_check_window->Open(record);
}

// Reached both from the check window and from the result window's button for another go. Both rely
// on the index that OnUseButton stored.
void ItemInventory::OnGachaItemPlay(int32_t count) {
  const auto entry = GetItemData(m_selected_index);
  if (!entry || !entry->item_info) return;
  itemCache().OnGachaResultFunc += bind(this, &ItemInventory::onGachaPlayed);
  itemCache().GachaItemPlaySend(entry->item_info->itemid, count);
}

// Takes back the two handlers that OnOpenGachaWindow added, so that they do not add up when the
// window is cancelled and opened again.
void ItemInventory::OnGachaCancelButton() {
  m_gacha_check_window->OnCloseButtonFunc.removeAll(this);
  m_gacha_check_window->OnGachaDecisionButton.removeAll(this);
  m_gacha_check_window->Close();
}

void ItemInventory::onGachaPlayed(const Ptr<proto::GachaItemPlayReceiveData>& reply) {
  if (!reply) return itemCache().GetItemDataSend();
  // The counts are refreshed first, so that the list behind the result window already shows what
  // the draw has used up.
  rebuildFromCache();
  UpdateDisplay();
  OnGachaResult();
}

void ItemInventory::OnGachaResult() {
  if (!m_gacha_result_window) return;
  m_gacha_result_window->OnCloseButtonFunc += bind(this, &ItemInventory::OnGachaResultCloseButton);
  m_gacha_result_window->OnReUseItemFunc += bind(this, &ItemInventory::OnGachaItemPlay);
  // Its back key closes it without its close handlers.
  m_gacha_result_window->notifyBackFunc += bind(this, [this] {
    m_gacha_result_window->OnCloseButtonFunc.removeAll(this);
    m_gacha_result_window->OnReUseItemFunc.removeAll(this);
    m_gacha_result_window->notifyBackFunc.removeAll(this);
  });
  m_gacha_result_window->Open();
}

// The same three handlers go here as on the back key, since OnGachaResult adds all three again for
// the next result.
void ItemInventory::OnGachaResultCloseButton() {
  m_gacha_result_window->OnCloseButtonFunc.removeAll(this);
  m_gacha_result_window->OnReUseItemFunc.removeAll(this);
  m_gacha_result_window->notifyBackFunc.removeAll(this);
  m_gacha_result_window->Close();
}

void ItemInventory::OnExchangeButton(int32_t index) {
  const auto entry = GetItemData(index);
  if (!entry || !m_exchange_window) return;
  // A refusal does not keep the window shut. It opens with the reason, and the flag passed to
  // SetExchangeItemInfo tells it that no exchange is possible.
  const item::ExchangeErrorType error = ItemChecker::IsExchange(*entry->item_info);
  if (error == item::ExchangeErrorType::EnoughItem)
    m_exchange_window->SetErrorMessage(inventoryText(110, 0));
  if (error == item::ExchangeErrorType::ItemMax)
    m_exchange_window->SetErrorMessage(inventoryText(110, 1));
  // The window reports only a count when the player decides, so the item is remembered here.
  m_selected_index = index;
  m_exchange_window->SetExchangeItemInfo(*entry->item_info, error != item::ExchangeErrorType::None);
  m_exchange_window->OnExchangeButtonFunc += bind(this, &ItemInventory::OnExchangeDecisionButton);
  m_exchange_window->OnCloseButtonFunc += bind(this, &ItemInventory::OnExchangeCancelButton);
  m_exchange_window->Open();
}

void ItemInventory::OnExchangeDecisionButton(int32_t count) {
  // The window and its handlers stay as they are, so the player can pick another count after
  // closing the message.
  if (count < 1) {
    DialogMgr::Instance()->openErrorDialogDefault(inventoryText(110, 3), ERROR_DIALOG_CB::CLOSE);
    return;
  }
  const auto entry = GetItemData(m_selected_index);
  if (!entry) return CloseExchangeWindow();
  itemCache().OnExchangeItemFunc += bind(this, &ItemInventory::OnExchangeItem);
  itemCache().ExchangeItemSend(entry->item_info->itemid, count);
  CloseExchangeWindow();
}

// The common end of cancelling and of deciding. The handlers have to go each time, because
// OnExchangeButton adds them at every opening and a doubled one would send the exchange twice.
void ItemInventory::CloseExchangeWindow() {
  m_exchange_window->OnExchangeButtonFunc.removeAll(this);
  m_exchange_window->OnCloseButtonFunc.removeAll(this);
  m_exchange_window->Close();
}

void ItemInventory::OnExchangeItem(const Ptr<proto::ItemExchangeReceiveData>& reply) {
  // Without a reply the lists keep their old counts, and no success message is shown.
  if (!reply) return;
  DialogMgr::Instance()->openBeltDialog(inventoryText(0, 12));
  rebuildFromCache();
  UpdateDisplay();
}

void ItemInventory::PlayInAnimation() {
  for (const auto& part : {m_back_btn_anim, m_item_list_anim, m_crystal_view_anim})
    part->ChangeInOut(ANIMATION::In);
  slideTitle(true);
}

void ItemInventory::PlayOutAnimation() {
  for (const auto& part : {m_back_btn_anim, m_item_list_anim, m_crystal_view_anim})
    part->ChangeInOut(ANIMATION::Out);
  slideTitle(false);
}

// Also reached from the back key through notifyBack. The parts begin to slide out before the next
// scene is asked for.
void ItemInventory::OnHomeBackButton() {
  PlayOutAnimation();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

namespace ui::item {

// A layout may hold the row's icon under its link; without one, the row makes its own there.
void ItemInventoryListItem::onCreate() {
  DynamicPickerItem::onCreate();
  m_item_icon = m_icon_link->getComponentInChildren<common::ItemIcon10_00>(Search::All);
  // An icon already in the layout needs no loading, so only the other case depends on onIconMade.
  if (m_item_icon) return;
  UIMgr::create<common::ItemIcon10_00>(
      kRowIcon, m_icon_link, bind(this, &ItemInventoryListItem::onIconMade), Ref<Object>(this));
}

// The row may have been updated before its icon arrived, and updateItem then hid everything. It is
// run again here to fill the row in.
void ItemInventoryListItem::onIconMade(Ref<common::ItemIcon10_00> icon) {
  if (!icon) return;
  m_item_icon = icon;
  updateItem();
}

void ItemInventoryListItem::onDestroyed() {
  // Destroys the icon whether it was found in the layout or made by the row.
  if (m_item_icon) destroy(m_item_icon->object());
  m_item_icon = nullptr;
  DynamicPickerItem::onDestroyed();
}

bool ItemInventoryListItem::updateItem() {
  const auto entry = OnGetItemDataFunc(m_index);
  const auto row = entry && entry->item_info ? rowOf(*entry->item_info) : nullptr;
  // Three cases count as an error: no icon yet, no entry at this index, or an item without a table
  // row. In the first, onIconMade repairs the row later.
  if (!m_item_icon || !row) {
    SetErrorDisplay();
    return false;
  }
  // Rows are filled again and again, so labels that an earlier error hid have to be shown before
  // they get new text.
  SetActiveLabels();
  m_item_icon->object()->setActive(true);
  m_item_icon->setData(row);
  m_name_label->set_text(row->name);
  m_have_num_label->set_text(std::to_string(entry->item_info->num));
  m_desc_label->set_text(row->description);
  const auto& offer = entry->item_info->exchange;
  const bool is_use = row->IsUseItem();
  m_use_button->setActive(is_use);
  // An item that can be used never shows the exchange button. With eventid 5 and is_appear_event 0
  // the other items show it, while an eventid of 0 or an is_appear_event of 1 leaves the row with
  // no button.
  m_exchange_button->setActive(!is_use && offer.eventid != 0 && offer.is_appear_event == 0);
  return true;
}

void ItemInventoryListItem::SetErrorDisplay() {
  for (const auto& label : {m_name_label, m_have_label, m_have_num_label, m_desc_label})
    label->object()->setActive(false);
  m_use_button->setActive(false);
  m_exchange_button->setActive(false);
}

void ItemInventoryListItem::SetActiveLabels() {
  for (const auto& label : {m_name_label, m_have_label, m_have_num_label, m_desc_label})
    label->object()->setActive(true);
}

// Nothing happens unless the inventory is the scene.
void ItemInventoryListItem::OnUseButton() {
  // The cast gives null when the current scene is of another type, and the tap is then dropped.
  if (const auto scene = dynamic_cast<ItemInventory*>(sceneMgr().now_scene().get()))
    scene->OnUseButton(m_index);
}

void ItemInventoryListItem::OnExchangeButton() {
  if (const auto scene = dynamic_cast<ItemInventory*>(sceneMgr().now_scene().get()))
    scene->OnExchangeButton(m_index);
}

}  // namespace ui::item
