/*
 * Works out which titles a deck shows and looks honors up in the honor table. A deck is a list of
 * ids by slot, in which 0 is empty and a title in slot S takes the place of the others. Lookups
 * get an empty answer while the table is absent.
 */
#include "home/honors/honor_deck.h"

#include "home/honors/honor_mgr.h"

namespace honor {
namespace {

using Honors = HonorDataContainer::Honors;
using enum HONOR_SLOT_TYPE;

// Asked for anew on each call and null when there is no table, so callers test it first.
Ref<HonorDataContainer> table() { return HonorDataContainer::getInstance(); }

}  // namespace

HonorDeck HonorDeck::of(std::vector<int32_t> honor_ids) {
  // Pads a short list with zeros and cuts a long one, so a filled deck has an id for each slot and
  // `idAt` stays in range.
  honor_ids.resize(kSlotCount);
  return {std::move(honor_ids)};
}

bool HonorDeck::IsSetHonor() const {
  return std::ranges::any_of(ids, [](int32_t id) { return id != 0; });
}

// A deck that has not been filled reads as empty slots instead of making `at` throw.
int32_t HonorDeck::idAt(HONOR_SLOT_TYPE slot) const { return IsValid() ? ids.at(toInt(slot)) : 0; }

HONOR_DECK_TYPE HonorDeck::GetHonorDeckType() const {
  // UNKNOWN covers both a deck not yet received and one whose slots are all empty.
  if (!IsSetHonor()) return HONOR_DECK_TYPE::UNKNOWN;
  // Slot S decides alone: with 12 in S and 3 in A the deck is SP, and only the name of 12 is
  // shown.
  return idAt(S) > 0 ? HONOR_DECK_TYPE::SP : HONOR_DECK_TYPE::NORMAL;
}

std::string HonorDeck::GetHonorDeckName() const {
  switch (GetHonorDeckType()) {
    case HONOR_DECK_TYPE::SP: return HonorMgr::GetHonorDeckName(idAt(S));
    // An empty slot adds no text, so the names of the filled ones simply join up.
    case HONOR_DECK_TYPE::NORMAL: return HonorMgr::GetHonorDeckName(idAt(A), idAt(B), idAt(C));
    default: return {};
  }
}

Honors HonorCollect::GetHonorDataList() const {
  return table() ? table()->getHonorDataList(ids) : Honors();
}

HonorDataContainer::HonorsBySlot HonorCollect::GetHonorDataTypeLists() const {
  return table() ? table()->getHonorDataTypeLists(ids) : HonorDataContainer::HonorsBySlot();
}

std::string HonorDefs::getSelfHonorDeckName() {
  const Ref<HonorMgr> manager = HonorMgr::getInstance();
  return manager ? manager->honor_deck.GetHonorDeckName() : "";
}

std::string HonorDefs::getHonorDeckName(std::vector<int32_t> honor_ids) {
  return HonorDeck::of(std::move(honor_ids)).GetHonorDeckName();
}

Honors HonorDefs::getHonorDataListFromSameCardID(int32_t same_card_id) {
  return table() ? table()->getHonorDataListFromSameCardID(same_card_id) : Honors();
}

Honors HonorDefs::getHonorDataListFromCardCsvData(const Ptr<const CardCsvData>& card_csvdata) {
  return table() ? table()->getHonorDataListFromCardCsvData(card_csvdata) : Honors();
}

Honors HonorDefs::getHonorDataListFromCardID(int32_t card_id) {
  return table() ? table()->getHonorDataListFromCardID(card_id) : Honors();
}

Ptr<const HonorData> HonorDefs::getHonorDataFromBuddyCsvData(
    const Ptr<const BuddyCsvData>& buddy_csvdata) {
  // A blank record instead of null, so a caller can read its fields before the table is there.
  if (!table()) return makePtr<HonorData>();
  return table()->getHonorDataFromBuddyCsvData(buddy_csvdata);
}

}  // namespace honor
