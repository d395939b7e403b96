/*
 * Lets the player choose how many times to exchange a lineup and shows whether the holdings cover
 * it. The owner sets the two callbacks and the lineup before opening. Each change of count runs
 * through OnDecisionItemSetNum to UpdateTradeInfo, which compares every price with the shop's
 * owns, sets can_exchange, and refreshes the rows and buttons. The rows are CmnExchangeListItem
 * objects that read the lineup, count and shop back from the window. The exchange button only
 * raises an event with the count.
 */
#include "shop/windows/cmn_exchange_confirm_window.h"

#include "engine/widgets/sprite.h"
#include "shared/text/str_table.h"
#include "shop/rewards/reward.h"
#include "shop/windows/sub_window.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/parts/icons/icon_image.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnExchangeConfirmWindow);
REGISTER_COMPONENT(CmnExchangeListItem);

namespace {

// The values are ids in the text table, so the order matters: Amount is 4, ShortAmount 5 and
// ShortName 6.
enum class Text { Body, Shortage, Amount = 4, ShortAmount, ShortName };

template <class... Args>
std::string textOf(Text id, const Args&... args) {
  return StrTable::format(StrTable::MAIN_ID::CARD_EXCAHGE, 30, toInt(id), args...);
}

// Nothing for a price that a shop of this type does not list.
std::optional<std::string> nameOf(const proto::TradeShopPointInfo& price, TRADE_SHOP_TYPE shop) {
  const bool is_multi = shop == TRADE_SHOP_TYPE::MULTI;
  const auto kind = static_cast<PAY_TYPE>(price.type);
  const bool is_coin = kind == PAY_TYPE::COIN || kind == PAY_TYPE::SECURE_COIN;
  // A shop with a single currency decides the name by its own type, whatever the price says; only
  // a MULTI shop goes by the type of each price.
  if (shop == TRADE_SHOP_TYPE::SECURE_COIN || (is_multi && is_coin)) {
    return StrTable::format(StrTable::COMMON, 20, 3);
  }
  if (shop == TRADE_SHOP_TYPE::ITEM || (is_multi && kind == PAY_TYPE::ITEM)) {
    return Reward::getName({.type = REWARD_TYPE::ITEM, .reward_typeid = price.id});
  }
  return std::nullopt;
}

}  // namespace

bool CmnExchangeConfirmWindow::DoInitialize() {
  createSubWindow(*this, "Cmn_WindowPicker", bind(this, [this](Ref<SceneObject> obj) {
    itemSetNumSelectWindow = obj->getComponent<CmnTextPickerWindow>();
    if (!itemSetNumSelectWindow) return;
    itemSetNumSelectWindow->OnDecisionButtonFunc +=
        bind(this, &CmnExchangeConfirmWindow::OnDecisionItemSetNum);
  }));
  titleText->set_text(StrTable::format(StrTable::COMMON, 0, 13));
  exchangeButtonText->set_text(StrTable::format(StrTable::MAIN_ID::CARD_EXCAHGE, 20, 2));
  return true;
}

void CmnExchangeConfirmWindow::SetTradeInfo(proto::TradeShopLineupInfo2 trade_info) {
  selectTradeShopLinupInfo = std::move(trade_info);
}

void CmnExchangeConfirmWindow::SetBodyText(std::string_view text) {
  bodyText->set_text(StrTable::convTag(text));
}

void CmnExchangeConfirmWindow::DoOpen() {
  // Index 0 is a count of 1, so nothing is left over from the previous opening.
  OnDecisionItemSetNum(0);
  UpdateTradeInfo();
}

void CmnExchangeConfirmWindow::OnDecisionItemSetNum(int32_t index) {
  currentSelectIndex = index;
  buyNum = index + 1;
  itemSetNumLabel->set_text(std::to_string(buyNum));
  UpdateTradeInfo();
}

// A price that the shop holds none of is not covered either: the server would refuse it.
void CmnExchangeConfirmWindow::UpdateTradeInfo() {
  if (!selectTradeShopLinupInfo) return;
  const auto& prices = selectTradeShopLinupInfo->prices;
  const std::optional<proto::TradeShopInfo2> shop = selectShop();
  // Without a chosen shop the list is empty, so any price at all makes the exchange impossible.
  const std::vector<proto::TradeShopPointInfo> owns = shop ? shop->owns : decltype(owns){};
  can_exchange = true;
  for (const proto::TradeShopPointInfo& price : prices) {
    bool is_held = false;
    for (const proto::TradeShopPointInfo& own : owns) {
      if (own.type != price.type || own.id != price.id) continue;
      is_held = true;
      // Widened before the product so that it cannot overflow. A price of 30 taken 4 times needs
      // 120, so holding 100 is too little. Several owns of one kind are not added up; each has to
      // cover the total alone.
      if (own.num < int64_t{price.num} * buyNum) can_exchange = false;
    }
    if (!is_held) can_exchange = false;
  }
  materialText->setItemCount(std::ssize(prices));
  // Makes the rows read again, as their totals depend on the count even when the number of prices
  // stays the same.
  materialText->updateItems();
  SetBodyText(textOf(Text::Body, selectTradeShopLinupInfo->lineup_name));
  showState();
}

void CmnExchangeConfirmWindow::showState() {
  itemShortageText->set_text(can_exchange ? " " : textOf(Text::Shortage));
  listButton->set_spriteName(can_exchange ? "Cmn_ListBtn" : "Cmn_ListBtn_01");
  maxButton->set_spriteName(can_exchange ? "Cmn_Btn21_00" : "Cmn_Btn21_01");
  itemSetLabel->set_color(can_exchange ? kWhite : common::kDimmed);
  maxLabel->set_color(can_exchange ? kWhite : common::kDimmed);
  // The exchange button disappears, while the other two only change their look; their handlers
  // therefore check can_exchange themselves.
  exchangeButton->setActive(can_exchange);
}

int32_t CmnExchangeConfirmWindow::GetCanExchangeMaxNum() const {
  // Reads the lineup without a check, so callers make sure first that there is one.
  return can_exchange_max_num(selectTradeShopLinupInfo->lineupid);
}

void CmnExchangeConfirmWindow::OnExchangeButton(Ref<SceneObject> /*button*/) {
  // The window stays open after this, so more presses can raise the event again until it starts to
  // close.
  if (!isClosing()) OnExchangeButtonFunc(buyNum);
}

// A count of none is never chosen: the exchange needs at least one.
void CmnExchangeConfirmWindow::OnMaxButton() {
  if (!can_exchange || !selectTradeShopLinupInfo) return;
  const int32_t most = GetCanExchangeMaxNum();
  // The index is one below the count: a maximum of 7 passes 6. Nothing is redrawn if that count is
  // already chosen.
  if (most >= 1 && most != buyNum) OnDecisionItemSetNum(most - 1);
}

void CmnExchangeConfirmWindow::OnOpenItemSetNumSelectWindow() {
  if (!can_exchange || !selectTradeShopLinupInfo || !itemSetNumSelectWindow) return;
  std::vector<std::string> texts;
  const int32_t most = GetCanExchangeMaxNum();
  for (int32_t count = 1; count <= most; ++count) texts.push_back(std::to_string(count));
  itemSetNumSelectWindow->OpenWithTextsAndIndex(std::move(texts), currentSelectIndex);
}

bool CmnExchangeListItem::updateItem() {
  const auto& entry = parentWindow->selectTradeShopLinupInfo_();
  if (!entry) return true;
  // Cleared first, so that a row which ends up with nothing to show does not keep its earlier
  // text.
  itemText->set_text("");
  numText->set_text("");
  const std::optional<proto::TradeShopInfo2> shop = parentWindow->selectShop();
  if (!shop || m_index < 0 || m_index >= std::ssize(entry->prices)) return true;
  describe(entry->prices.at(m_index), *shop);
  return true;
}

// Each own of the price's kind writes the row; a price that the shop lists none of, or that a shop
// of its type does not show, leaves it empty.
void CmnExchangeListItem::describe(const proto::TradeShopPointInfo& price,
                                   const proto::TradeShopInfo2& shop) {
  const std::optional<std::string> name =
      nameOf(price, static_cast<TRADE_SHOP_TYPE>(shop.shop_type));
  if (!name) return;
  const int64_t total = int64_t{price.num} * parentWindow->buyNum_();
  for (const proto::TradeShopPointInfo& own : shop.owns) {
    if (own.type != price.type || own.id != price.id) continue;
    // The number shown is what is needed, not what is held. With a total of 120 and 100 held, the
    // row says 120 in the wording for a shortage.
    const bool is_held = own.num >= total;
    itemText->set_text(StrTable::convTag(is_held ? *name : textOf(Text::ShortName, *name)));
    numText->set_text(StrTable::convTag(textOf(is_held ? Text::Amount : Text::ShortAmount, total)));
  }
}

}  // namespace ui::cmn
