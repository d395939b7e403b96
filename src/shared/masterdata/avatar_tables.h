#pragma once

#include <array>
#include <optional>

#include "shared/masterdata/avatar_slots.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/game_enums.h"

NAMED_ENUM(REWARD_CSV_TYPE, int32_t, EXP, CARD_EXP, CARD_LOVE, CARD_LOVE_ONE, GOLD, FAME, CARD,
           COMPLETE_ITEM, ITEM, FP, COIN, NAVI_CHARACTER, BP, COSTUME, SPHR, STAMP, HONOR, BUDDY,
           AVATAR_PARTS, sizeof_REWARD_CSV_TYPE);

namespace proto {
struct RewardInfo;
}

// What owning all the parts of a series earns.
struct AvatarSeriesCompleteCsvData {
  static constexpr size_t AVATAR_PARTS_SERIES_PARTSID_MAX = 7;
  static constexpr size_t AVATAR_PARTS_SERIES_COMP_REWARD_MAX = 3;

  struct CompleteReward {
    // Defined beside `AvatarMgr`, where the records can be seen.
    proto::RewardInfo getRewardInfo() const;

    REWARD_CSV_TYPE reward_type = REWARD_CSV_TYPE::ITEM;
    int32_t num = 0;
    int32_t id = 0;
    FIELDS(reward_type, num, id);
  };

  // Those of `parts_ids` that are in the parts table.
  std::vector<int32_t> parts_id_list() const;

  int32_t id = 0;
  std::string name;
  std::array<int32_t, AVATAR_PARTS_SERIES_PARTSID_MAX> parts_ids{};
  // An empty reward field leaves its place empty.
  std::array<std::optional<CompleteReward>, AVATAR_PARTS_SERIES_COMP_REWARD_MAX> rewards{};
};

struct AvatarSeriesCsvData {
  int32_t id = 0;
  std::string name;
  FIELDS(id, name);
};

// A collectible piece of a commander's look.
struct AvatarPartsCsvData {
  bool fits(DRAVEL_TYPE type) const { return (dravel_mask >> toInt(type) & 1) != 0; }
  // Of the series that lists this part, if one does.
  Ptr<const AvatarSeriesCompleteCsvData> completeInfo() const;

  int32_t id = 0;
  std::string name;
  chr::DravelTypeMask dravel_mask = 0;
  chr::SlotMask slot_mask = 0;
  int32_t icon_pict_id = 0;
  // It belongs to the shop's current series.
  bool is_new_list = false;
  int32_t series_id = 0;
  // The pattern of its attribute file's name; empty for the standard one.
  std::string attr;
  // The id of the series-complete row that lists it, 0 for none, once it has been asked for.
  mutable std::optional<int32_t> completeId;
};

class AvatarPartsContainer
    : public DataContainerBase<AvatarPartsContainer, int32_t, AvatarPartsCsvData> {
 public:
  static constexpr const char* CSV_FILE_PATH = "Container/avatar/avatar_parts.csv";

  AvatarPartsContainer();
  Ptr<const AvatarPartsCsvData> getData(int32_t id) const { return find(id); }

 private:
  void readRow(CSV& row);
};

class AvatarSeriesContainer
    : public DataContainerBase<AvatarSeriesContainer, int32_t, AvatarSeriesCompleteCsvData> {
 public:
  static constexpr const char* CSV_FILE_PATH = "Container/avatar/series_complete_reward.csv";
  static constexpr const char* SERIES_CSV_FILE_PATH = "Container/avatar/series.csv";

  AvatarSeriesContainer();
  // False for a path that is neither of its files.
  bool loadCsvData(std::string_view data, std::string_view file_path) override;
  void clear() override;

  Ptr<const AvatarSeriesCompleteCsvData> getData(int32_t id) const { return find(id); }
  Ptr<const AvatarSeriesCsvData> getSeriesCsvData(int32_t id) const;
  Ptr<const AvatarSeriesCompleteCsvData> getSeriesCompleteByPartId(int32_t partId) const;

 private:
  void readCompleteRow(CSV& row);
  void readSeriesRow(CSV& row);

  std::map<int32_t, Ptr<const AvatarSeriesCsvData>> m_series_data_list;
};
