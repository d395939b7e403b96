#pragma once

#include "shared/masterdata/honor_table.h"

namespace honor {

NAMED_ENUM(HONOR_DECK_TYPE, int32_t, UNKNOWN, NORMAL, SP);

// The titles that a player has chosen to show.
struct HonorDeck {
  // By `HONOR_SLOT_TYPE`; 0 is an empty slot. None until the server has told them.
  std::vector<int32_t> ids;

  // Takes a server's list of any length.
  static HonorDeck of(std::vector<int32_t> honor_ids);

  bool IsValid() const { return !ids.empty(); }
  bool IsSetHonor() const;
  int32_t idAt(HONOR_SLOT_TYPE slot) const;
  HONOR_DECK_TYPE GetHonorDeckType() const;
  // The special title alone, or else the three others run together.
  std::string GetHonorDeckName() const;
};

// The honors that a player owns, or has just received.
struct HonorCollect {
  std::vector<int32_t> ids;
  std::vector<int32_t> new_ids;
  bool is_known = false;

  bool IsValid() const { return is_known; }
  bool IsNew(int32_t id) const { return std::ranges::find(new_ids, id) != new_ids.end(); }
  HonorDataContainer::Honors GetHonorDataList() const;
  HonorDataContainer::HonorsBySlot GetHonorDataTypeLists() const;
};

// For screens that may be shown before the honors have loaded; the answers are empty then.
struct HonorDefs {
  using Honors = HonorDataContainer::Honors;

  static std::string getSelfHonorDeckName();
  static std::string getHonorDeckName(std::vector<int32_t> honor_ids);
  static Honors getHonorDataListFromSameCardID(int32_t same_card_id);
  static Honors getHonorDataListFromCardCsvData(const Ptr<const CardCsvData>& card_csvdata);
  static Honors getHonorDataListFromCardID(int32_t card_id);
  static Ptr<const HonorData> getHonorDataFromBuddyCsvData(
      const Ptr<const BuddyCsvData>& buddy_csvdata);
};

}  // namespace honor
