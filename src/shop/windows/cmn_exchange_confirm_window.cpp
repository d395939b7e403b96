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

constexpr int32_t kMostExchanges = 999;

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

void CmnExchangeConfirmWindow::SetTradeInfo(proto::TradeShopLineupInfo2 trade_info,
                                            proto::TradeShopInfo2 shop) {
  selectTradeShopLinupInfo = std::move(trade_info);
  m_shop = std::move(shop);
}

void CmnExchangeConfirmWindow::SetBodyText(std::string_view text) {
  bodyText->set_text(StrTable::convTag(text));
}

void CmnExchangeConfirmWindow::DoOpen() {
  OnDecisionItemSetNum(0);
  UpdateTradeInfo();
}

void CmnExchangeConfirmWindow::OnDecisionItemSetNum(int32_t index) {
  currentSelectIndex = index;
  buyNum = index + 1;
  itemSetNumLabel->set_text(std::to_string(buyNum));
  UpdateTradeInfo();
}

void CmnExchangeConfirmWindow::UpdateTradeInfo() {
  if (!selectTradeShopLinupInfo) return;
  const auto& prices = selectTradeShopLinupInfo->prices;
  can_exchange = std::ranges::all_of(prices, [&](const auto& price) { return covers(price); });
  materialText->setItemCount(std::ssize(prices));
  materialText->updateItems();
  fitCostBox(static_cast<int32_t>(prices.size()));
  SetBodyText(textOf(Text::Body, selectTradeShopLinupInfo->lineup_name));
  showState();
}

void CmnExchangeConfirmWindow::fitCostBox(int32_t rows) {
  // As the layout has it: room for three rows.
  constexpr float kRow = 50, kMargin = 14, kMost = 164;
  if (!costBox) return;
  if (!m_list_rest_y) m_list_rest_y = materialText->object()->localPosition().y;
  const Vec3 box = costBox->localScale();
  const float height = std::min(kMost, kRow * static_cast<float>(std::max(rows, 1)) + kMargin);
  costBox->set_localScale({box.x, height, box.z});
  // The list lays its rows from its top, which comes down with the box's.
  const Vec3 list = materialText->object()->localPosition();
  materialText->object()->set_localPosition(
      {list.x, *m_list_rest_y - (kMost - height) / 2, list.z});
}

void CmnExchangeConfirmWindow::showState() {
  itemShortageText->set_text(can_exchange ? " " : textOf(Text::Shortage));
  listButton->set_spriteName(can_exchange ? "Cmn_ListBtn" : "Cmn_ListBtn_01");
  maxButton->set_spriteName(can_exchange ? "Cmn_Btn21_00" : "Cmn_Btn21_01");
  itemSetLabel->set_color(can_exchange ? kWhite : common::kDimmed);
  maxLabel->set_color(can_exchange ? kWhite : common::kDimmed);
  exchangeButton->setActive(can_exchange);
}

std::optional<int32_t> CmnExchangeConfirmWindow::heldOf(
    const proto::TradeShopPointInfo& price) const {
  const auto own = std::ranges::find_if(m_shop.owns, [&](const proto::TradeShopPointInfo& held) {
    return held.type == price.type && held.id == price.id;
  });
  return own == m_shop.owns.end() ? std::nullopt : std::optional(own->num);
}

bool CmnExchangeConfirmWindow::covers(const proto::TradeShopPointInfo& price) const {
  return heldOf(price).value_or(0) >= int64_t{price.num} * buyNum;
}

// The fewest times that any one of its prices can be paid from what the shop says is held; a price
// that the shop holds none of, or that costs nothing, does not count.
int32_t CmnExchangeConfirmWindow::GetCanExchangeMaxNum() const {
  std::optional<int32_t> most;
  for (const proto::TradeShopPointInfo& price : selectTradeShopLinupInfo->prices) {
    const std::optional<int32_t> held = heldOf(price);
    if (price.num < 1 || !held) continue;
    most = std::min(most.value_or(*held / price.num), *held / price.num);
  }
  const int32_t stock = selectTradeShopLinupInfo->stock_remain_num;
  if (most && stock >= 1) most = std::min(*most, stock);
  return std::min(most.value_or(0), kMostExchanges);
}

void CmnExchangeConfirmWindow::OnExchangeButton(Ref<SceneObject> /*button*/) {
  if (!isClosing()) OnExchangeButtonFunc(buyNum);
}

// A count of none is never chosen: the exchange needs at least one.
void CmnExchangeConfirmWindow::OnMaxButton() {
  if (!can_exchange || !selectTradeShopLinupInfo) return;
  const int32_t most = GetCanExchangeMaxNum();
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
  itemText->set_text("");
  numText->set_text("");
  if (m_index < 0 || m_index >= std::ssize(entry->prices)) return true;
  describe(entry->prices.at(m_index));
  return true;
}

// A price that the shop lists none of, or that a shop of its type does not show, leaves the row
// empty.
void CmnExchangeListItem::describe(const proto::TradeShopPointInfo& price) {
  const std::optional<int32_t> held = parentWindow->heldOf(price);
  const std::optional<std::string> name =
      nameOf(price, static_cast<TRADE_SHOP_TYPE>(parentWindow->tradeShop().shop_type));
  if (!held || !name) return;
  const int64_t total = int64_t{price.num} * parentWindow->buyNum_();
  const bool is_held = *held >= total;
  itemText->set_text(StrTable::convTag(is_held ? *name : textOf(Text::ShortName, *name)));
  numText->set_text(StrTable::convTag(textOf(is_held ? Text::Amount : Text::ShortAmount, total)));
}

}  // namespace ui::cmn
