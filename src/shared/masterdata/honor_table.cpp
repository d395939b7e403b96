/*
 * Loads the honors and answers queries on them by id, slot, card or buddy. Card and buddy queries
 * narrow step by step: an id is looked up in its own table, the row found there gives the family
 * number, and the family selects the honors. Results share the stored rows instead of copying
 * them.
 */
#include "shared/masterdata/honor_table.h"

#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"

REGISTER_FIXED_TABLE(HonorDataContainer);

using Honors = HonorDataContainer::Honors;

HonorDataContainer::HonorDataContainer() {
  addFile(std::string(HONOR_CSV_FILE_PATH), bind(this, &HonorDataContainer::readRow));
  setMissingFileWarning("not found honor csv data!! file_path");
}

bool HonorDataContainer::initialize(EndCall initialize_end_call) {
  set_scene_change_clear(true);
  return DataContainerBase::initialize(std::move(initialize_end_call));
}

void HonorDataContainer::readRow(CSV& row) {
  HonorData honor;
  row.read(honor.honor_id, honor.name);
  for (int32_t slot = 0; slot < honor::kSlotCount; ++slot) {
    // A positive cell sets the bit of its slot: cells 1, 0, 1, 0 give 1 | 4 = 5, which means slots
    // A and C.
    if (row.popInt() > 0) honor.slot_flag |= 1 << slot;
  }
  honor.same_card_id = row.popInt();
  // Without a family this column is not read, and get_type stays NONE.
  if (honor.same_card_id > 0) honor.get_type = row.popEnum(HONOR_GET_TYPE::CARD);
  add(honor.honor_id, honor);
}

Honors HonorDataContainer::select(const std::function<bool(const HonorData&)>& matches) const {
  Honors found;
  for (const auto& [id, honor] : m_datacontainer) {
    if (matches(*honor)) found.push_back(honor);
  }
  return found;
}

// An id that is given twice yields its honor twice.
Honors HonorDataContainer::getHonorDataList(std::span<const int32_t> honor_ids) const {
  Honors found;
  for (const int32_t id : honor_ids) {
    if (const auto honor = find(id)) found.push_back(honor);
  }
  return found;
}

HonorDataContainer::HonorsBySlot HonorDataContainer::getHonorDataTypeLists(
    std::span<const int32_t> honor_ids) const {
  HonorsBySlot lists;
  for (const auto& honor : getHonorDataList(honor_ids)) {
    for (int32_t slot = 0; slot < honor::kSlotCount; ++slot) {
      // An honor that fits several slots goes into the list of each: slot_flag 5 puts it in lists
      // 0 and 2.
      if (honor->IsTargetSlotType(HONOR_SLOT_TYPE{slot})) lists.at(slot).push_back(honor);
    }
  }
  return lists;
}

Honors HonorDataContainer::getHonorDataListFromType(HONOR_SLOT_TYPE type) const {
  return select([&](const HonorData& honor) { return honor.IsTargetSlotType(type); });
}

Honors HonorDataContainer::getHonorDataListFromSameCardID(int32_t same_card_id) const {
  return select([&](const HonorData& honor) { return honor.same_card_id == same_card_id; });
}

Honors HonorDataContainer::getHonorDataListFromCardCsvData(
    const Ptr<const CardCsvData>& card_csvdata) const {
  return card_csvdata ? getHonorDataListFromSameCardID(card_csvdata->same_cardid) : Honors();
}

Honors HonorDataContainer::getHonorDataListFromCardID(int32_t card_id) const {
  const auto cards = CardDataContainer::getInstance();
  // A missing card table and an unknown card both end in an empty list.
  return getHonorDataListFromCardCsvData(cards ? cards->find(card_id) : nullptr);
}

// Takes the BUDDY honor with the lowest id and passes over the family's other kinds. Without one
// it returns a fresh row with honor_id 0, so callers test IsValid, not null.
Ptr<const HonorData> HonorDataContainer::getHonorDataFromSameBuddyID(int32_t same_card_id) const {
  for (const auto& honor : getHonorDataListFromSameCardID(same_card_id)) {
    if (honor->get_type == HONOR_GET_TYPE::BUDDY) return honor;
  }
  return makePtr<HonorData>();
}

Ptr<const HonorData> HonorDataContainer::getHonorDataFromBuddyCsvData(
    const Ptr<const BuddyCsvData>& buddy_csvdata) const {
  if (!buddy_csvdata) return makePtr<HonorData>();
  return getHonorDataFromSameBuddyID(buddy_csvdata->same_cardid);
}

Ptr<const HonorData> HonorDataContainer::getHonorDataFromBuddyID(int32_t buddy_id) const {
  const auto buddies = BuddyDataContainer::getInstance();
  return getHonorDataFromBuddyCsvData(buddies ? buddies->find(buddy_id) : nullptr);
}
