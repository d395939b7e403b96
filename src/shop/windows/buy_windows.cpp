#include "shop/windows/buy_windows.h"

#include "assets/pictures/texture_mgr.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/itemshop/shop_mgr.h"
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

constexpr int32_t kPiecesUnit = 4;
constexpr Currency kCurrencies[] = {
    {PAY_TYPE::GOLD, 2, 5, REWARD_TYPE::GOLD},
    {PAY_TYPE::FP, 1, 3, REWARD_TYPE::FP},
    {PAY_TYPE::COIN, 0, kPiecesUnit, REWARD_TYPE::COIN},
    {PAY_TYPE::SECURE_COIN, 3, kPiecesUnit, REWARD_TYPE::COIN},
};

std::string unitText(int32_t unit_id) {
  return StrTable::format(StrTable::SHOP, 10, 16, StrTable::format(StrTable::COMMON, 10, unit_id));
}

}  // namespace

void CmnBuyCheckBase::showEntry(int32_t count) {
  nameLabel->set_text(buyInfo->lineup_name);
  showPrice(count);
  showGoods();
  showCurrency();
}

void CmnBuyCheckBase::showPrice(int32_t count) {
  priceNumLabel->set_text(std::to_string(int64_t{buyInfo->price} * count));
}

int32_t CmnBuyCheckBase::heldAmount() const {
  return ShopMgr::GetHaveNumFromPayType(buyInfo->pay_type, buyInfo->pay_typeid);
}

void CmnBuyCheckBase::showGoods() {
  const auto first =
      buyInfo->interiors.empty() ? proto::ItemShopLineupInteriorInfo() : buyInfo->interiors.front();
  const bool is_stamp = buyInfo->pictid == 0 && first.buy_type == ITEM_SHOP_BUY_TYPE::STAMP;
  common::showPart(chatIcon, is_stamp);
  common::showPart(itemIcon, !is_stamp);
  if (is_stamp) {
    chatIcon->setDataFromID(first.buy_typeid);
  } else if (buyInfo->pictid != 0) {
    itemIcon->setImageFromPictID(buyInfo->pictid);
  } else {
    itemIcon->setDataFromID(first.buy_typeid);
  }
  itemIcon->setNumVisible(false);
}

void CmnBuyCheckBase::showCurrency() {
  payItemNumLabel->set_text(std::to_string(heldAmount()));
  const int32_t id = buyInfo->pay_typeid;
  const auto currency = std::ranges::find(kCurrencies, buyInfo->pay_type, &Currency::type);
  if (buyInfo->pay_type == PAY_TYPE::ITEM) {
    const Ptr<const ItemCsvData> item = ItemDataContainer::Instance()->getItemCsvData(id);
    payItemNameLabel->set_text(item ? item->name : "");
    payItemUnitLabel->set_text(unitText(kPiecesUnit));
    payItemIcon->setDataFromID(id);
  } else if (currency != std::end(kCurrencies)) {
    payItemNameLabel->set_text(StrTable::format(StrTable::COMMON, 20, currency->name_id));
    payItemUnitLabel->set_text(unitText(currency->unit_id));
    payItemIcon->setImageFromPictID(TextureMgr::getRewardPictID(currency->picture, id));
  } else {
    payItemIcon->setImageFromPictID(TextureMgr::getRewardPictID(REWARD_TYPE::ITEM, id));
  }
  payItemIcon->setNumVisible(false);
}

void CmnBuyCheckWarningWindow::SetBuyItemInfo(proto::ItemShopLineupInfo info, int32_t num) {
  buyInfo = std::move(info);
  buyNum = num;
}

void CmnBuyCheckWarningWindow::DoOpen() {
  if (!buyInfo) return;
  showEntry(buyNum);
  buyNumLabel->set_text(StrTable::format(StrTable::SHOP, 90, 0, buyNum));
}

void CmnBuyCheckWarningWindow::OnBuyButton() {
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
  m_count.create(*this);
  m_count.changed += bind(this, &CmnBuyCheckWindow::showCount);
  createSubWindow(*this, "Cmn_WindowBuyChk03", bind(this, [this](Ref<SceneObject> obj) {
    buyCheckWarningWindow = obj->getComponent<CmnBuyCheckWarningWindow>();
    buyCheckWarningWindow->onBuyButtonFunc +=
        bind(this, [this](int32_t count) { onBuyButtonFunc(count); });
    buyCheckWarningWindow->onCancelButtonFunc += bind(this, [this] {
      // The back key reaches both windows, and this one may have answered it already.
      if (isOpen()) OnCancelButton();
    });
  }));
  return true;
}

void CmnBuyCheckWindow::SetBuyItemInfo(proto::ItemShopLineupInfo info) {
  const bool is_other = buyInfo && buyInfo->item_shop_lineupid != info.item_shop_lineupid;
  buyInfo = std::move(info);
  if (is_other) m_count.set_count(1);
}

void CmnBuyCheckWindow::DoOpen() {
  if (!buyInfo) return;
  m_count.set_count(m_count.count() > buyMaxNum() ? 1 : m_count.count());
  showEntry(m_count.count());
}

int32_t CmnBuyCheckWindow::buyMaxNum() const {
  return buyInfo ? ShopMgr::GetBuyMaxNum(heldAmount(), buyInfo->price, buyInfo->buy_num_max) : 0;
}

void CmnBuyCheckWindow::showCount() {
  itemSetNumLabel->set_text(std::to_string(m_count.count()));
  if (buyInfo) showPrice(m_count.count());
}

void CmnBuyCheckWindow::OnBuyButton() {
  if (isClosing()) return;
  if (m_count.count() == 1) return onBuyButtonFunc(1);
  if (!buyCheckWarningWindow) return;
  buyCheckWarningWindow->SetBuyItemInfo(*buyInfo, m_count.count());
  buyCheckWarningWindow->Open();
}

void CmnWindowBuy2::SetTitleText(std::string_view text) { titleText->set_text(text); }

void CmnWindowBuy2::SetBodyText(std::string_view text) { bodyText->set_text(text); }

void CmnWindowBuy2::SetInfoText(std::string_view text, Color color) {
  infoText->set_text(text);
  infoText->set_color(color);
}

void CmnWindowBuy2::SetCenterButtonText(std::string_view text) { centerButtonText->set_text(text); }

}  // namespace ui::cmn
