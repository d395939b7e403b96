/*
 * Finds, counts, moves and copies card, sphere and buddy records held by the box, behind
 * cardMgr(), or the warehouse, behind warehouseMgr(). An unrestricted lookup asks the box first
 * and goes on to the warehouse; a move takes records out of one before adding them to the other;
 * the family counts read the box's shown lists. Copies write through the target pointer, while
 * clones and conversions make a new record.
 */
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "net/api/raid/partners.h"

namespace CardUtility {
namespace {

using card_inve::InventoryViewMode;

// Ties go to the earliest record: levels 3, 7, 7 give the id of the first 7. An empty list, or a
// best level of 0 or less, gives 0. The records must not be null, since the projection reads `lv`
// unchecked.
template <class Info>
int64_t highestLevelOf(const std::vector<Ptr<Info>>& records) {
  const auto best = std::ranges::max_element(records, {}, [](auto& each) { return each->lv; });
  return best != records.end() && (*best)->lv > 0 ? (*best)->uniqid : 0;
}

// Excluding a record doesn't drop its family while another record of it remains: for families 10,
// 10 and 12, leaving out one of the 10s still gives 2. `counts` is asked about the master row, not
// the record.
template <class Info, class Counts>
int32_t countFamilies(const std::vector<Ptr<Info>>& records, const UniqIds& exclude_uniqids,
                      Counts counts) {
  const std::set<int64_t> excluded(exclude_uniqids.begin(), exclude_uniqids.end());
  std::set<int32_t> families;
  for (const Ptr<Info>& record : records) {
    // A record without a master row has no family to insert, so the row is tested before it is
    // read.
    const auto row = rowOf(record);
    if (row && counts(*row) && !excluded.contains(record->uniqid)) families.insert(familyOf(*row));
  }
  return std::ssize(families);
}

constexpr auto kEveryRow = [](const auto&) { return true; };

bool suitsAlchemist(const CardCsvData& row) {
  const DRAVEL_TYPE type = GetDravelType(row);
  return type == DRAVEL_TYPE::NULL_ || type == DRAVEL_TYPE::ALCHEMIST;
}

// Overwrites the object behind `to`, unique id included, so every holder of that pointer sees the
// new values. If either side is null, nothing is written and the result is false.
template <class Info>
bool copyRecord(const Ptr<Info>& from, const Ptr<Info>& to) {
  if (from && to) *to = *from;
  return from && to;
}

template <class Info>
Ptr<Info> cloneRecord(const Ptr<Info>& from) {
  return from ? makePtr<Info>(*from) : nullptr;
}

// The start of a record for a card that has no unique id.
template <class Source>
Card unownedCard(const Source& from, const CardCsvData& row) {
  // Fields not named here, `uniqid` among them, keep their defaults. Callers add the level, love
  // and fame, because each source gets them differently.
  return makePtr<proto::CardInfo>(proto::CardInfo{.cardid = from.cardid,
                                                  .lv_max = row.lv_max,
                                                  .hp = from.hp,
                                                  .atkp = from.atkp,
                                                  .intp = from.intp,
                                                  .mndp = from.mndp});
}

// Any other mode, the sphere and buddy views included, falls back to the box's cards. The result
// refers to the holder's own list, so copy it before changing that holder.
const CardInfos& cardsShownBy(InventoryViewMode view_mode) {
  switch (view_mode) {
    case InventoryViewMode::Material: return cardMgr().cardshow_data().stack_cards();
    case InventoryViewMode::Warehouse: return warehouseMgr().cards();
    default: return cardMgr().cardshow_data().cards();
  }
}

}  // namespace

int32_t GetCardIDFromUniqID(int64_t uniqid) {
  const Card card = cardMgr().GetCardInfoFromUniqID(uniqid);
  return card ? card->cardid : 0;
}

// A stack card is found in the box by `cardid`; any other card is found by `uniqid`. Place::Box
// returns even a null result at once, while Place::Anywhere goes on to the warehouse, where
// `cardid` plays no part.
Card GetCardInfoFromID(int64_t uniqid, int32_t cardid, Place place) {
  if (place != Place::Warehouse) {
    const CardMgr& box = cardMgr();
    const Card card =
        box.isStackCard(cardid) ? box.GetCardInfo(cardid) : box.GetCardInfoFromUniqID(uniqid);
    if (card || place == Place::Box) return card;
  }
  return warehouseMgr().GetCardInfoFromUniqID(uniqid);
}

int64_t GetUniqIDFromCardID(int32_t cardid) {
  return highestLevelOf(cardMgr().GetCardInfoArray(cardid));
}

int64_t GetUniqIDFromSphrID(int32_t sphrid) {
  return highestLevelOf(cardMgr().GetSphrInfoArrayFromSameSphrID(sphrid));
}

int64_t GetUniqIDFromBuddyID(int32_t buddyid) {
  return highestLevelOf(cardMgr().GetBuddyInfoArrayFromSameBuddyID(buddyid));
}

std::vector<CardRow> GetCardDataArrayFromCardInfoArray(const CardInfos& card_infos) {
  return CardDataContainer::Instance()->getCardCsvDataArray(card_infos);
}

int32_t GetCardNumFromID(int32_t cardid) {
  return std::ssize(cardMgr().GetCardInfoArray(cardid)) +
         std::ssize(warehouseMgr().GetCardInfoArray(cardid));
}

CardInfos GetCardInfoArray() {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  // The caller gets its own copy of the list, which later moves between the holders don't resize.
  return settings ? cardsShownBy(settings->currentViewMode) : CardInfos{};
}

// Pairs each view's index list with the records of that same view; the two must be changed
// together here. Lists that the view doesn't use stay empty.
CardListInfo GetCardListInfo(InventoryViewMode view_mode) {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  if (!settings) return {};
  const CardMgr::CardShowData& box = cardMgr().cardshow_data();
  switch (view_mode) {
    case InventoryViewMode::Material:
      return {settings->currentMaterialCardIndexList, box.stack_cards()};
    case InventoryViewMode::Warehouse:
      return {settings->currentCardWarehouseIndexList, warehouseMgr().cards()};
    // The braces fill CardListInfo in field order, so the empty pair skips the card list and puts
    // the spheres in the third field.
    case InventoryViewMode::Sphere: return {settings->currentShpereIndexList, {}, box.sphrs()};
    case InventoryViewMode::Buddy: return {settings->currentBuddyIndexList, {}, {}, box.buddys()};
    default: return {settings->currentCardIndexList, box.cards()};
  }
}

void UpdateCardInfo(const Card& card_info) {
  cardMgr().updateCardInfo(card_info);
  warehouseMgr().updateCardInfo(card_info);
}

// The list is taken by value, so removing cards from the box can't disturb the loop, even when the
// caller passes the box's own list.
void MoveToWarehouse(CardInfos cards) {
  for (const Card& card : cards) cardMgr().removeCardData(card);
  warehouseMgr().AddCardInfo(cards);
}

// By value again: the same cards are still needed for the box after the warehouse has dropped
// them.
void MoveToInventory(CardInfos cards) {
  warehouseMgr().RemoveCardInfo(cards);
  cardMgr().addCardInfo(cards);
}

int32_t GetCardTypeNum(const UniqIds& exclude_uniqids) {
  return countFamilies(cardMgr().cardshow_data().cards(), exclude_uniqids, kEveryRow);
}

int32_t GetBuddyTypeNum(const UniqIds& exclude_uniqids) {
  return countFamilies(cardMgr().cardshow_data().buddys(), exclude_uniqids, kEveryRow);
}

// Leaves out cards with a summon, then accepts rows whose commander type is the alchemist's or
// none at all.
int32_t GetAlchemistCardTypeNum(const UniqIds& exclude_uniqids) {
  return countFamilies(cardMgr().cardshow_data().cards(), exclude_uniqids,
                       [](const auto& row) { return !row.isExistSummon() && suitsAlchemist(row); });
}

// The ids are the cards to test, not ones to leave out, and an empty list gives false. Summons
// aren't filtered here, unlike in GetAlchemistCardTypeNum. Just the unique id is known, so 0 is
// passed as the card id.
bool GetAlchemistCardTypeCheck(const UniqIds& exclude_uniqids, Place place) {
  return std::ranges::any_of(exclude_uniqids, [place](int64_t uniqid) {
    const CardRow row = rowOf(GetCardInfoFromID(uniqid, 0, place));
    return row && suitsAlchemist(*row);
  });
}

// The result is put together in a local copy and assigned at the end, so the values of `to` can
// still be read along the way. The unique id does come from `from`.
bool CopyCardInfo(const Card& from, const Card& to) {
  if (!from || !to) return false;
  proto::CardInfo copy = *from;
  copy.slot = to->slot;
  // Passives are written over the held ones by position: those that the source lacks stay.
  std::vector<proto::PassiveInfo> passive = to->passive;
  // std::ranges::copy doesn't grow its target, so the list is first made long enough for both.
  // With 4 held passives and 2 in the source, the size stays 4, the first 2 are replaced and the
  // last 2 remain.
  passive.resize(std::max(passive.size(), from->passive.size()));
  std::ranges::copy(from->passive, passive.begin());
  copy.passive = std::move(passive);
  if (copy.alchemist_param.empty()) copy.alchemist_param = to->alchemist_param;
  if (copy.summons_param.empty()) copy.summons_param = to->summons_param;
  *to = std::move(copy);
  return true;
}

bool CopySphrInfo(const Sphr& from, const Sphr& to) { return copyRecord(from, to); }
bool CopyBuddyInfo(const Buddy& from, const Buddy& to) { return copyRecord(from, to); }

// Goes through CopyCardInfo with a fresh record as the target, so the clone has a fresh record's
// `slot`, not the source's. A null source makes the copy fail and gives null.
Card CloneCardInfo(const Card& from) {
  const Card clone = makePtr<proto::CardInfo>();
  return CopyCardInfo(from, clone) ? clone : nullptr;
}

Sphr CloneSphrInfo(const Sphr& from) { return cloneRecord(from); }
Buddy CloneBuddyInfo(const Buddy& from) { return cloneRecord(from); }

// A stack has no level, love or fame of its own here: the card gets the row's maximum of each. A
// null stack or an id without a row gives null.
Card ConvCardStackInfoToCardInfo(const Ptr<proto::CardStackInfo>& from) {
  const CardRow row = from ? cardRow(from->cardid) : nullptr;
  if (!row) return nullptr;
  const Card card = unownedCard(*from, *row);
  card->lv = row->lv_max;
  card->love = row->love_max;
  card->fame = row->fame_max;
  card->add_exp = from->add_exp;
  card->base_add_price = from->base_add_price;
  return card;
}

// Here level, love, fame and skill level are the partner's own; of the row, just `lv_max` is used.
Card ConvPartnerCardInfoToCardInfo(const proto::PartnerCardInfo& from) {
  const CardRow row = cardRow(from.cardid);
  if (!row) return nullptr;
  const Card card = unownedCard(from, *row);
  card->lv = from.lv;
  card->love = from.love;
  card->fame = from.fame;
  card->skill_lv = from.skill_lv;
  card->alchemist_param = from.alchemist_param;
  card->summons_param = from.summons_param;
  return card;
}

}  // namespace CardUtility
