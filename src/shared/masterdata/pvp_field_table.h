#pragma once

#include "shared/masterdata/data_container.h"

// A field of the battles between players: the map it is fought on and its music.
struct PvPFieldCsvData {
  int32_t id = 0;
  int32_t map_id = 0;
  int32_t bgm_id = 0;
  FIELDS(id, map_id, bgm_id);
};

class PvPFieldContainer : public DataContainerBase<PvPFieldContainer, int32_t, PvPFieldCsvData> {
 public:
  static constexpr const char* CSV_FILE_PATH = "Container/pvp/pvp_field.csv";
  // What a field without a row is fought on, and to.
  static constexpr int32_t DEFAULT_MAP_ID = 1000;
  static constexpr int32_t DEFAULT_BGM_ID = 10200;

  PvPFieldContainer();
  Ptr<const PvPFieldCsvData> getData(int32_t id) const { return find(id); }
  static int32_t mapIdOf(int32_t field_id);
  static int32_t bgmIdOf(int32_t field_id);
};
