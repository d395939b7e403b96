/*
 * Lists the gifts of one gacha gift lineup and opens the details of a gift on a long press. The
 * window keeps the index of the lineup, and the rows ask it for gifts() each time instead of
 * keeping a gift themselves. For details outside the card view the list closes, and the item
 * window's callback opens it again.
 */
#include "gacha/windows/random_gift_window.h"

#include "collection/cardinfo/card_info_window.h"
#include "gacha/gacha_mgr.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"

using proto::RewardInfo;

namespace ui::gacha {

REGISTER_COMPONENT(GachaRandomGiftWindow);

namespace {

constexpr int32_t kTexts = 80;
constexpr int32_t kTitleText = 0;
constexpr int32_t kMessageText = 1;

}  // namespace

// The texts as they stand, without formatting.
bool GachaRandomGiftWindow::DoInitialize() {
  labelTitle->set_text(StrTable::getString(StrTable::GACHA, kTexts, kTitleText));
  labelMessage->set_text(StrTable::getString(StrTable::GACHA, kTexts, kMessageText));
  return true;
}

void GachaRandomGiftWindow::DoClose() {
  listRandomGift->disablePressFlag();
  CmnWindowBase::DoClose();
}

void GachaRandomGiftWindow::onDestroyed() {
  windowItemInfo.reset();
  CmnWindowBase::onDestroyed();
}

// The index is stored first because gifts(), which gives the row count below, reads it.
void GachaRandomGiftWindow::OpenWindow(int32_t index, Action callback) {
  m_index_gift_lineup = index;
  callbackFinish = std::move(callback);
  object()->setActive(true);
  listRandomGift->setItemCount(static_cast<int32_t>(gifts().size()));
  listRandomGift->updateItems();
  Open();
}

// The callback belongs to this button. A plain Close(), as the rows use before showing details,
// leaves it in place for when the player really leaves the list.
void GachaRandomGiftWindow::OnCloseButton() {
  Close();
  callbackFinish.take()();
}

void GachaRandomGiftWindow::OpenItemInfoWindow(const RewardInfo& info, Action callback) {
  windowItemInfo.use(
      [info, callback](Ref<GachaLineupItemInfoWindow> window) { window->open(info, callback); });
}

std::vector<RewardInfo> GachaRandomGiftWindow::gifts() const {
  const Ref<GachaMgr> gachas = ServiceLocator<GachaMgr>::getInstance();
  // Without the gacha manager the list is empty. The result is a copy, so callers may keep it.
  return gachas ? elementOr(gachas->listGachaGift, indexGiftLineup()) : GachaMgr::GiftList();
}

}  // namespace ui::gacha

REGISTER_COMPONENT(GachaRandomGiftListItem);

bool GachaRandomGiftListItem::updateItem() {
  if (const std::optional<RewardInfo> shown = gift()) SetGiftIcon(*shown);
  return true;
}

void GachaRandomGiftListItem::onLongPress() {
  if (const std::optional<RewardInfo> held = gift()) OnOpenItemInfoWindow(*held);
}

// A row past the end of the gifts gets nothing: updateItem() then leaves its icon alone and a long
// press does nothing.
std::optional<RewardInfo> GachaRandomGiftListItem::gift() const {
  const std::vector<RewardInfo> gifts = windowParent->gifts();
  return m_index < std::ssize(gifts) ? std::optional(gifts.at(m_index)) : std::nullopt;
}

void GachaRandomGiftListItem::GiftInfo::SetVisible(bool visible) const {
  iconGift->object()->setActive(visible);
}

void GachaRandomGiftListItem::GiftInfo::SetGiftInfo(const RewardInfo& gift) const {
  iconGift->setReward(gift, true, false);
}

void GachaRandomGiftListItem::SetGiftIcon(const RewardInfo& gift) {
  iconGachaGift.SetVisible(true);
  iconGachaGift.SetGiftInfo(gift);
}

void GachaRandomGiftListItem::OnOpenItemInfoWindow(const RewardInfo& info) {
  using enum REWARD_TYPE;
  // The blank is recognised by type and id together, since the same id under another type is a
  // real reward. Like gold and coins, it has no details to open.
  const bool is_blank =
      info.type == ITEM && info.reward_typeid == GachaMgr::GachaRandomGiftEmptyIconID;
  if (info.type == GOLD || info.type == COIN || is_blank) return;
  if (info.type == CARD || info.type == CARD_STACK) {
    // Over the list, which stays open beneath it; a scene without the card view shows nothing.
    using ui::cardinfo::CardInfoWindow;
    const Ref<CardInfoWindow> card = CardInfoWindow::Instance();
    if (!card) return;
    card->set(info, false);
    card->open(
        {.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::NONE, .is_use_protect_btn = false});
    return;
  }
  windowParent->Close();
  // Open() is bound rather than OpenWindow(), so the list returns with the lineup index and finish
  // callback it already had.
  windowParent->OpenItemInfoWindow(info,
                                   bind(windowParent, &ui::gacha::GachaRandomGiftWindow::Open));
}
