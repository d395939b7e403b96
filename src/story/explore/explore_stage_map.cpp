/*
 * Loads the stage map table from its CSV file, one row per stage map under its id, and answers
 * lookups by that id.
 */
#include "story/explore/explore_stage_map.h"
#include "shared/log/dbg.h"

ExploreStageMapDataContainer::ExploreStageMapDataContainer() {
  addFile(EXPLORE_STAGE_MAP_CSV_FILE_PATH, bind(this, [this](CSV& row) {
            if (std::optional<ExploreStageMapCsvData> data = readRow(row)) add(data->id, *data);
          }));
  setMissingFileWarning("not found explore_stage_map csv data!! file_path");
}

std::optional<ExploreStageMapCsvData> ExploreStageMapDataContainer::readRow(CSV& row) {
  const std::string_view id = row.popParam();
  // Blank lines and lines starting with '#' hold no row and are skipped.
  if (id.empty() || id.starts_with('#')) return std::nullopt;
  ExploreStageMapCsvData data;
  data.id = Global::parseInt(id, 0);
  data.map_type = convStringToMapType(row.popParam());
  // The columns are read by position, and a braced list evaluates left to right, so the ordinary
  // floor's id comes first.
  data.map_id = {row.popInt(), row.popInt()};
  data.bgmID = row.popInt();
  return data;
}

Ptr<const ExploreStageMapCsvData> ExploreStageMapDataContainer::getExploreStageMapData(
    int32_t id) const {
  const Ptr<const ExploreStageMapCsvData> row = find(id);
  if (!row) Dbg::LogWarning(fmt::format("Not Found StageMapID!! {}", id));
  return row;
}

// A name that matches no member, such as "VOLCANO", becomes GRASS.
ExploreStageMapCsvData::MAP_TYPE ExploreStageMapDataContainer::convStringToMapType(
    std::string_view map_type) {
  return enumFromName<ExploreStageMapCsvData::MAP_TYPE>(map_type).value_or(
      ExploreStageMapCsvData::MAP_TYPE::GRASS);
}
