/*
 * Draws one list entry as a card, sphere or buddy icon and turns a tap on it into a pick. Both
 * paths take the entry's position through the sorted index list from GetCardListInfo to a record
 * of the current view, so what is drawn and what is tapped agree while that list is unchanged. The
 * view mode and the picks are shared through CardInventorySettings: drawing reads them for the
 * order number, and a tap changes them through CardSelectProcess.
 */
#include "collection/inventory/inventory_list_item.h"

#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/inventory/card_inventory.h"

namespace card_inve {

REGISTER_COMPONENT(InventoryListItem);

namespace {

using enum InventoryViewMode;

// The lookup takes two steps: list_index is a position in the list, and the number stored there is
// the record's place in records. With shown {2, 0} and three records, position 0 gives records[2]
// and position 2 gives null. Either index out of range gives null, so callers test the result.
template <class Records>
auto recordAt(const std::vector<int32_t>& shown, const Records& records, int32_t list_index) ->
    typename Records::value_type {
  if (list_index < 0 || list_index >= std::ssize(shown)) return nullptr;
  const int32_t at = shown[list_index];
  return at >= 0 && at < std::ssize(records) ? records[at] : nullptr;
}

}  // namespace

std::optional<CardIDPair> InventoryListItem::pairAt(int32_t list_index) {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  if (!settings) return std::nullopt;
  const CardUtility::CardListInfo info = CardUtility::GetCardListInfo(settings->currentViewMode);
  switch (settings->currentViewMode) {
    case Sphere: {
      const auto sphere = recordAt(info.sortedCardIndexAry, info.sphrInfoAry, list_index);
      if (!sphere) return std::nullopt;
      return CardIDPair{.uniqid = sphere->uniqid, .sphrid = sphere->sphrid};
    }
    case Buddy: {
      const auto buddy = recordAt(info.sortedCardIndexAry, info.buddyInfoAry, list_index);
      if (!buddy) return std::nullopt;
      return CardIDPair{.uniqid = buddy->uniqid, .buddyid = buddy->buddyid};
    }
    // Views other than Sphere and Buddy all read card records, the warehouse among them.
    default: {
      const auto card = recordAt(info.sortedCardIndexAry, info.cardInfoAry, list_index);
      if (!card) return std::nullopt;
      // A stacked card is picked by its card id alone.
      const int64_t uniqid = cardMgr().isStackCard(card->cardid) ? 0 : card->uniqid;
      return CardIDPair{.uniqid = uniqid, .cardid = card->cardid};
    }
  }
}

bool InventoryListItem::updateItem() {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  if (!settings) return false;
  const CardUtility::CardListInfo info = CardUtility::GetCardListInfo(settings->currentViewMode);
  const auto& shown = info.sortedCardIndexAry;
  // All three icons go off first, because the entry may have shown another kind before. The show
  // function then turns on one, or none when the position has no record, which leaves the entry
  // blank.
  m_card_icon->object()->setActive(false);
  m_sphr_icon->object()->setActive(false);
  m_buddy_icon->object()->setActive(false);
  switch (settings->currentViewMode) {
    case Sphere: showSphere(recordAt(shown, info.sphrInfoAry, m_index), *settings); break;
    case Buddy: showBuddy(recordAt(shown, info.buddyInfoAry, m_index), *settings); break;
    default: showCard(recordAt(shown, info.cardInfoAry, m_index), *settings); break;
  }
  return true;
}

void InventoryListItem::showCard(const Ptr<proto::CardInfo>& card,
                                 const CardInventorySettings& settings) {
  if (!card) return;
  ui::common::CardIcon20_00& icon = *m_card_icon;
  icon.object()->setActive(true);
  icon.setDataFromCardInfo(card);
  icon.set_viewMode(settings.cardViewMode);
  icon.setLockIconVisible(card->is_lock != 0);
  icon.setWarehouseIconVisible(settings.currentViewMode == Warehouse);
  const bool is_stack = cardMgr().isStackCard(card->cardid);
  // A stack is looked up with unique id 0, the same form that pairAt gives to a tap, so the two
  // must change together.
  const int32_t picked = settings.FindCardIndex(is_stack ? 0 : card->uniqid, card->cardid);
  if (is_stack) {
    icon.setCardNum(cardMgr().GetCardNum(card->cardid));
    // A negative result becomes 0 for a stack, while a single card passes it on unchanged.
    icon.setVisibleStackCardSelect(std::max(0, picked));
  } else {
    icon.setSelectIndex(picked);
  }
  icon.setColorFilter(true);
}

void InventoryListItem::showSphere(const Ptr<proto::SphrInfo>& sphere,
                                   const CardInventorySettings& settings) {
  if (!sphere) return;
  ui::common::Sphere20_00& icon = *m_sphr_icon;
  icon.object()->setActive(true);
  icon.setDataFromSphrInfo(sphere);
  icon.set_viewMode(settings.cardViewMode);
  icon.setVisibleLockIcon(sphere->is_lock != 0);
  icon.setVisibleIndex(settings.FindSphereIndex(sphere->uniqid));
}

void InventoryListItem::showBuddy(const Ptr<proto::BuddyInfo>& buddy,
                                  const CardInventorySettings& settings) {
  if (!buddy) return;
  ui::common::BuddyIcon20_00& icon = *m_buddy_icon;
  icon.object()->setActive(true);
  icon.setDataFromBuddyInfo(buddy);
  icon.set_viewMode(settings.buddyViewMode);
  icon.SetVisibleLockIcon(buddy->is_lock != 0);
  icon.setVisibleIndex(settings.FindBuddyIndex(buddy->uniqid, buddy->buddyid));
}

void InventoryListItem::notifyClick(bool hit) {
  if (!hit) return;
  const std::optional<CardIDPair> pair = pairAt(m_index);
  const Ref<CardInventory> inventory = CardInventory::Instance();
  if (!pair || !inventory) return;
  // The pick is made before the updater hears of the tap, so whatever follows from OnClickItem
  // finds the new selection.
  CardInventorySettings::Instance()->CardSelectProcess(*pair);
  inventory->listUpdater.OnClickItem(m_index);
}

}  // namespace card_inve
