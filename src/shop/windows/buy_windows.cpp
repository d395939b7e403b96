/*
 * Fills the windows that confirm a shop purchase. The owner hands over an entry with
 * SetBuyItemInfo and then opens the window, and DoOpen writes everything from buyInfo through the
 * helpers of the shared base. CmnBuyCheckWindow reports a single piece at once through
 * onBuyButtonFunc, but sends two or more to CmnBuyCheckWarningWindow first, whose answer returns
 * through OnWarningBuy or OnWarningCancel. Icons and sub windows arrive later by callback, so
 * their references are checked before use. CmnWindowBuy2 stands apart and only shows the texts
 * that its owner sets.
 */
#include "shop/windows/buy_windows.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/input/relays.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/itemshop/shop_mgr.h"
#include "shop/windows/sub_window.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/chat_icons.h"
#include "ui/parts/icons/item_icons.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnBuyCheckWindow);
REGISTER_COMPONENT(CmnBuyCheckWarningWindow);
REGISTER_COMPONENT(CmnWindowBuy2);

namespace {

// The ids of its name and its unit among the common texts.
struct Currency {
  PAY_TYPE type;
  int32_t name_id;
  int32_t unit_id;
  REWARD_TYPE picture;
};

constexpr std::string_view kItemIcon = "Item/Item10_00";
constexpr std::string_view kChatIcon = "Chat/Chat_00";
constexpr int32_t kPiecesUnit = 4;
// PAY_TYPE::ITEM has no row, because its name comes from the item table; both users of this table
// treat it separately. The two coins differ in name but share a unit and a picture.
constexpr Currency kCurrencies[] = {
    {PAY_TYPE::GOLD, 2, 5, REWARD_TYPE::GOLD},
    {PAY_TYPE::FP, 1, 3, REWARD_TYPE::FP},
    {PAY_TYPE::COIN, 0, kPiecesUnit, REWARD_TYPE::COIN},
    {PAY_TYPE::SECURE_COIN, 3, kPiecesUnit, REWARD_TYPE::COIN},
};

std::string unitText(int32_t unit_id) {
  // The unit's word is looked up first and then set into the shop's own text for units.
  return StrTable::format(StrTable::SHOP, 10, 16, StrTable::format(StrTable::COMMON, 10, unit_id));
}

}  // namespace

bool CmnBuyCheckBase::DoInitialize() {
  payItemTitleLabel->set_text(StrTable::format(StrTable::SHOP, 10, 15));
  return true;
}

void CmnBuyCheckBase::DoDestroy() {
  if (itemIcon) destroy(itemIcon->object());
}

void CmnBuyCheckBase::showName() { nameLabel->set_text(buyInfo->lineup_name); }

void CmnBuyCheckBase::showPrice() {
  // Widened before the product: 50,000 pieces at 50,000 each make 2,500,000,000, which is more
  // than 32 bits with a sign can hold.
  priceNumLabel->set_text(std::to_string(int64_t{buyInfo->price} * buyNum));
}

int32_t CmnBuyCheckBase::heldAmount() const {
  return ShopMgr::GetHaveNumFromPayType(buyInfo->pay_type, buyInfo->pay_typeid);
}

proto::ItemShopLineupInteriorInfo CmnBuyCheckBase::firstInterior() const {
  // An entry without interiors gives a default record, so callers can read its fields without a
  // check.
  return buyInfo->interiors.empty() ? proto::ItemShopLineupInteriorInfo()
                                    : buyInfo->interiors.front();
}

// Fills the icon, or makes it under its link first. A failed one leaves its link hidden.
template <class Icon>
void CmnBuyCheckBase::useIcon(Ref<Icon>& icon, bool& is_making, Ref<SceneObject> link,
                              std::string_view name, void (CmnBuyCheckBase::*fill)()) {
  if (icon) return (this->*fill)();
  // One on its way fills itself with the entry of its arrival.
  if (std::exchange(is_making, true)) return;
  // Paired with the InitWaitEnd in the callback, which runs even when no icon came of it;
  // otherwise the wait would never end.
  InitWait();
  const auto made = [this, &icon, &is_making, fill,
                     name = std::string(name)](Ref<SceneObject> obj) {
    is_making = false;
    icon = UIMgr::componentOf<Icon>(obj, name);
    // The entry is read now and not when the icon was asked for, so one that was set in the
    // meantime is the one shown.
    if (icon && buyInfo) (this->*fill)();
    InitWaitEnd();
  };
  UIMgr::create2DAsync(name, link, bind(this, made), this);
}

void CmnBuyCheckBase::showGoods() {
  // The window is used again for other entries, so both links are hidden first and the fill
  // function shows the one that applies.
  itemIconLink->setActive(false);
  chatIconLink->setActive(false);
  // A picture of its own wins over the kind of goods: a stamp with a pictid gets the item icon,
  // and only a stamp without one gets the chat icon.
  const bool is_item =
      buyInfo->pictid != 0 || firstInterior().buy_type != ITEM_SHOP_BUY_TYPE::STAMP;
  if (is_item) {
    useIcon(itemIcon, m_is_making_item_icon, itemIconLink, kItemIcon,
            &CmnBuyCheckBase::fillItemIcon);
  } else {
    useIcon(chatIcon, m_is_making_chat_icon, chatIconLink, kChatIcon,
            &CmnBuyCheckBase::fillChatIcon);
  }
}

void CmnBuyCheckBase::fillItemIcon() {
  itemIconLink->setActive(true);
  if (buyInfo->pictid != 0) {
    itemIcon->setImageFromPictID(buyInfo->pictid);
  } else {
    itemIcon->setDataFromID(firstInterior().buy_typeid);
  }
  itemIcon->setNumVisible(false);
}

void CmnBuyCheckBase::fillChatIcon() {
  chatIconLink->setActive(true);
  chatIcon->setDataFromID(firstInterior().buy_typeid);
}

void CmnBuyCheckBase::showCurrency() {
  const auto currency = std::ranges::find(kCurrencies, buyInfo->pay_type, &Currency::type);
  if (buyInfo->pay_type == PAY_TYPE::ITEM) {
    const Ptr<const ItemCsvData> item =
        ItemDataContainer::Instance()->getItemCsvData(buyInfo->pay_typeid);
    payItemNameLabel->set_text(item ? item->name : "");
    payItemUnitLabel->set_text(unitText(kPiecesUnit));
  } else if (currency != std::end(kCurrencies)) {
    payItemNameLabel->set_text(StrTable::format(StrTable::COMMON, 20, currency->name_id));
    payItemUnitLabel->set_text(unitText(currency->unit_id));
  }
  payItemNumLabel->set_text(std::to_string(heldAmount()));
}

void CmnBuyCheckBase::showPayItemIcon() {
  useIcon(payItemIcon, m_is_making_pay_item_icon, payItemIconLink, kItemIcon,
          &CmnBuyCheckBase::fillPayItemIcon);
}

void CmnBuyCheckBase::fillPayItemIcon() {
  const int32_t id = buyInfo->pay_typeid;
  const auto currency = std::ranges::find(kCurrencies, buyInfo->pay_type, &Currency::type);
  if (buyInfo->pay_type == PAY_TYPE::ITEM) {
    payItemIcon->setDataFromID(id);
  } else {
    // A pay type outside the table falls back to the picture of an item.
    const REWARD_TYPE picture =
        currency != std::end(kCurrencies) ? currency->picture : REWARD_TYPE::ITEM;
    payItemIcon->setImageFromPictID(TextureMgr::getRewardPictID(picture, id));
  }
  payItemIcon->setNumVisible(false);
}

void CmnBuyCheckWarningWindow::SetBuyItemInfo(proto::ItemShopLineupInfo info, int32_t num) {
  // Has to come before the window opens, as DoOpen shows nothing without an entry.
  buyInfo = std::move(info);
  buyNum = num;
}

void CmnBuyCheckWarningWindow::DoOpen() {
  if (!buyInfo) return;
  showName();
  showPrice();
  showGoods();
  showCurrency();
  buyNumLabel->set_text(StrTable::format(StrTable::SHOP, 90, 0, buyNum));
  showPayItemIcon();
}

void CmnBuyCheckWarningWindow::OnBuyButton() {
  // A second press while the window closes must not report the purchase twice.
  if (isClosing()) return;
  onBuyButtonFunc(buyNum);
  Close();
}

void CmnBuyCheckWarningWindow::OnCancelButton() {
  if (isClosing()) return;
  onCancelButtonFunc();
  Close();
}

bool CmnBuyCheckWindow::DoInitialize() {
  // This override replaces the base's version, which sets the title of the currency part, so it is
  // called by hand.
  CmnBuyCheckBase::DoInitialize();
  bodyText->set_text(StrTable::format(StrTable::SHOP, 10, 12));
  itemSetLabel->set_text(StrTable::format(StrTable::SHOP, 10, 13));
  buyButtonLabel->set_text(StrTable::format(StrTable::SHOP, 10, 14));
  createSubWindow(*this, "Cmn_WindowPicker", bind(this, [this](Ref<SceneObject> obj) {
    // The picker is there only once this callback has run. The handler is added here, once, and
    // serves every later opening.
    itemSetNumSelectWindow = obj->getComponent<CmnTextPickerWindow>();
    if (!itemSetNumSelectWindow) return;
    itemSetNumSelectWindow->OnDecisionButtonFunc +=
        bind(this, &CmnBuyCheckWindow::OnDecisionItemSetNum);
  }));
  createSubWindow(*this, "Cmn_WindowBuyChk03", bind(this, [this](Ref<SceneObject> obj) {
    buyCheckWarningWindow = obj->getComponent<CmnBuyCheckWarningWindow>();
  }));
  return true;
}

void CmnBuyCheckWindow::SetBuyItemInfo(proto::ItemShopLineupInfo info) {
  // Compared before the old entry is overwritten. With 3 chosen, setting the same entry again
  // keeps the 3, while another entry goes back to 1.
  if (buyInfo && buyInfo->item_shop_lineupid != info.item_shop_lineupid) resetCount();
  buyInfo = std::move(info);
}

void CmnBuyCheckWindow::resetCount() {
  currentSelectIndex = 0;
  buyNum = 1;
}

void CmnBuyCheckWindow::DoOpen() {
  if (!buyInfo) return;
  showName();
  // The balance may have shrunk since the count was chosen: with 5 chosen and only 3 affordable,
  // the count returns to 1. It stays at 1 even when nothing can be bought. showCount comes after
  // this, since it writes both the count and the price.
  if (buyNum > buyMaxNum()) resetCount();
  showCount();
  showGoods();
  showCurrency();
  showPayItemIcon();
}

void CmnBuyCheckWindow::DoClose() { detachWarning(); }

void CmnBuyCheckWindow::detachWarning() {
  if (!buyCheckWarningWindow) return;
  // Takes off just the two handlers that OnBuyButton adds, and leaves any others on these events
  // alone.
  buyCheckWarningWindow->onBuyButtonFunc.remove(this, &CmnBuyCheckWindow::OnWarningBuy);
  buyCheckWarningWindow->onCancelButtonFunc.remove(this, &CmnBuyCheckWindow::OnWarningCancel);
}

int32_t CmnBuyCheckWindow::buyMaxNum() const {
  return buyInfo ? ShopMgr::GetBuyMaxNum(heldAmount(), buyInfo->price, buyInfo->buy_num_max) : 0;
}

void CmnBuyCheckWindow::OnOpenItemSetNumSelectWindow() {
  if (!itemSetNumSelectWindow) return;
  std::vector<std::string> texts;
  // The position in the list is the count less one, which OnDecisionItemSetNum relies on.
  for (int32_t count = 1; count <= buyMaxNum(); ++count) texts.push_back(std::to_string(count));
  itemSetNumSelectWindow->OpenWithTextsAndIndex(std::move(texts), currentSelectIndex);
}

void CmnBuyCheckWindow::OnDecisionItemSetNum(int32_t index) {
  // Index and count change together: index 4 means 5 pieces. The index is kept so that the picker
  // opens on the last choice.
  currentSelectIndex = index;
  buyNum = index + 1;
  showCount();
}

void CmnBuyCheckWindow::showCount() {
  itemSetNumLabel->set_text(std::to_string(buyNum));
  if (buyInfo) showPrice();
}

void CmnBuyCheckWindow::OnBuyButton() {
  if (isClosing()) return;
  if (buyNum < 2) return onBuyButtonFunc(buyNum);
  // Until the warning window has been made, buying several does nothing, rather than going through
  // without the second question.
  if (!buyCheckWarningWindow) return;
  // Each opening of the warning carries one pair, also when this window stayed open since the
  // last; `DoClose` takes it away again.
  detachWarning();
  buyCheckWarningWindow->onBuyButtonFunc += bind(this, &CmnBuyCheckWindow::OnWarningBuy);
  buyCheckWarningWindow->onCancelButtonFunc += bind(this, &CmnBuyCheckWindow::OnWarningCancel);
  // The warning gets its own copy of the entry and the count, and needs both before it opens.
  buyCheckWarningWindow->SetBuyItemInfo(*buyInfo, buyNum);
  buyCheckWarningWindow->Open();
}

// The back key reaches both windows, and this one may have answered it already.
void CmnBuyCheckWindow::OnWarningCancel() {
  if (isOpen()) OnCancelButton();
}

bool CmnWindowBuy2::DoInitialize() {
  const auto relays = centerButton->getComponents<ButtonMessage>();
  const auto click =
      std::ranges::find(relays, ButtonMessage::Trigger::OnClick,
                        [](const Ref<ButtonMessage>& relay) { return relay->trigger; });
  // A click relay that the button already has is pointed at this window instead of adding a second
  // one, so that one click calls OnCenterButton once.
  if (click == relays.end()) {
    ButtonMessage::add(centerButton, ButtonMessage::Trigger::OnClick, object(), "OnCenterButton");
  } else {
    (*click)->target = object();
    (*click)->functionName = "OnCenterButton";
  }
  // This label is not among the bound parts but looked up here, so SetCenterButtonText needs this
  // to have run.
  centerButtonText = centerButton->getComponentInChildren<Label>(Search::All);
  return true;
}

void CmnWindowBuy2::SetTitleText(std::string_view text) { titleText->set_text(text); }

void CmnWindowBuy2::SetBodyText(std::string_view text) { bodyText->set_text(text); }

void CmnWindowBuy2::SetInfoText(std::string_view text, Color color) {
  infoText->set_text(text);
  infoText->set_color(color);
}

void CmnWindowBuy2::SetCenterButtonText(std::string_view text) { centerButtonText->set_text(text); }

}  // namespace ui::cmn
