#pragma once

#include "shared/masterdata/data_container.h"

struct BuddyCsvData;
struct CardCsvData;

// The slots of an honor deck. It holds either titles in A to C or a special one in S.
NAMED_ENUM(HONOR_SLOT_TYPE, int32_t, A, B, C, S, sizeof_HONOR_SLOT_TYPE);
// What a player must do with a card or buddy to earn its honor.
NAMED_ENUM(HONOR_GET_TYPE, int32_t, NONE, CARD, FAME, LOVE, BUDDY, sizeof_HONOR_GET_TYPE);

namespace honor {
NAMED_ENUM(HONOR_SLOT_TYPE_FLAG, int32_t, A = 1, B = 2, C = 4, S = 8);
inline constexpr int32_t kSlotCount = toInt(HONOR_SLOT_TYPE::sizeof_HONOR_SLOT_TYPE);
}  // namespace honor

// A title that a player shows beside their name.
struct HonorData {
  int32_t honor_id = 0;
  // The `HONOR_SLOT_TYPE_FLAG`s of the slots that take it.
  int32_t slot_flag = 0;
  std::string name;
  // The family of the card or buddy that grants it, if one does.
  int32_t same_card_id = 0;
  HONOR_GET_TYPE get_type = HONOR_GET_TYPE::NONE;

  bool IsValid() const { return honor_id != 0; }
  bool IsTargetSlotType(HONOR_SLOT_TYPE slot_type) const {
    return (slot_flag >> toInt(slot_type)) & 1;
  }
};

class HonorDataContainer : public DataContainerBase<HonorDataContainer, int32_t, HonorData> {
 public:
  static constexpr std::string_view HONOR_CSV_FILE_PATH = "Container/honor/honor.csv";
  using Honors = std::vector<Ptr<const HonorData>>;
  using HonorsBySlot = std::array<Honors, honor::kSlotCount>;

  HonorDataContainer();
  bool initialize(EndCall initialize_end_call = {}) override;

  Ptr<const HonorData> getHonorData(int32_t honor_id) const { return find(honor_id); }
  // In the order of the ids, without those that are unknown.
  Honors getHonorDataList(std::span<const int32_t> honor_ids) const;
  HonorsBySlot getHonorDataTypeLists(std::span<const int32_t> honor_ids) const;

  // By ascending id.
  Honors getHonorDataListFromType(HONOR_SLOT_TYPE type) const;
  Honors getHonorDataListFromSameCardID(int32_t same_card_id) const;
  Honors getHonorDataListFromCardCsvData(const Ptr<const CardCsvData>& card_csvdata) const;
  Honors getHonorDataListFromCardID(int32_t card_id) const;

  // A row that is not `IsValid` when the buddy grants none.
  Ptr<const HonorData> getHonorDataFromSameBuddyID(int32_t same_card_id) const;
  Ptr<const HonorData> getHonorDataFromBuddyCsvData(
      const Ptr<const BuddyCsvData>& buddy_csvdata) const;
  Ptr<const HonorData> getHonorDataFromBuddyID(int32_t buddy_id) const;

 private:
  void readRow(CSV& row);
  Honors select(const std::function<bool(const HonorData&)>& matches) const;
};
