/*
 * Keeps the first row of each field id and gives a field's map and music, with defaults for what
 * it can't find.
 */
#include "shared/masterdata/pvp_field_table.h"

PvPFieldContainer::PvPFieldContainer() {
  addFile(CSV_FILE_PATH, bind(this, [this](CSV& row) {
            const PvPFieldCsvData data = row.readRow<PvPFieldCsvData>();
            // The first row of an id is the field's.
            if (!find(data.id)) add(data.id, data);
          }));
  setMissingFileWarning(kMissingFileWarning);
}

int32_t PvPFieldContainer::mapIdOf(int32_t field_id) {
  const Ref<PvPFieldContainer> table = getInstance();
  // A missing table and a missing row both end in the default, so callers need not wait for the
  // load.
  const auto row = table ? table->getData(field_id) : nullptr;
  return row ? row->map_id : DEFAULT_MAP_ID;
}

int32_t PvPFieldContainer::bgmIdOf(int32_t field_id) {
  const Ref<PvPFieldContainer> table = getInstance();
  const auto row = table ? table->getData(field_id) : nullptr;
  return row ? row->bgm_id : DEFAULT_BGM_ID;
}
