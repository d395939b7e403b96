#pragma once

#include "shared/masterdata/data_container.h"

// The field maps and the music of one stage map of the server.
struct ExploreStageMapCsvData {
  NAMED_ENUM(MAP_TYPE, int32_t, GRASS, MOUNTAIN, BEACH, FOREST, CAVE, DUNE, REMAINS, LABYLINTH,
             TEMPLE);

  int32_t id = 0;
  MAP_TYPE map_type = MAP_TYPE::GRASS;
  // The ordinary floor's, then the rare floor's.
  std::array<int32_t, 2> map_id{};
  int32_t bgmID = 10020;
};

class ExploreStageMapDataContainer
    : public DataContainerBase<ExploreStageMapDataContainer, int32_t, ExploreStageMapCsvData> {
 public:
  static constexpr char EXPLORE_STAGE_MAP_CSV_FILE_PATH[] =
      "Container/explore/explore_stage_map.csv";

  ExploreStageMapDataContainer();

  // Nothing, with a warning, for an id without a row.
  Ptr<const ExploreStageMapCsvData> getExploreStageMapData(int32_t id) const;
  static ExploreStageMapCsvData::MAP_TYPE convStringToMapType(std::string_view map_type);
  // One line of the file; nothing for a line that holds no row.
  static std::optional<ExploreStageMapCsvData> readRow(CSV& row);
};
