/*
 * Fills a map from button type to picture id out of CSV rows; function buttons consult it when the
 * server's picture id for them is 0.
 */
#include "shop/eventpage/event2_def_pict_table.h"

REGISTER_FIXED_TABLE(Event2DefPictDataContainer);

// A later row of a type replaces the earlier one.
Event2DefPictDataContainer::Event2DefPictDataContainer() {
  addFile(CSV_FILE_PATH, bind(this, [this](CSV& row) {
            Event2DefPictCsvData data = row.readRow<Event2DefPictCsvData>();
            m_datacontainer[data.type] = makePtr<Event2DefPictCsvData>(data);
          }));
}

int32_t Event2DefPictDataContainer::getPictID(EVENT_BUTTON_TYPE type) const {
  const auto row = getData(type);
  return row ? row->pict_id : 0;
}
