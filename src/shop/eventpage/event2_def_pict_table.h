#pragma once

#include "net/api/quest/event_page.h"
#include "shared/masterdata/data_container.h"

struct Event2DefPictCsvData {
  EVENT_BUTTON_TYPE type = EVENT_BUTTON_TYPE::NONE;
  int32_t pict_id = 0;
  FIELDS(type, pict_id);
};

// The picture of an event page button that names none of its own, by the button's type.
class Event2DefPictDataContainer
    : public DataContainerBase<Event2DefPictDataContainer, EVENT_BUTTON_TYPE,
                               Event2DefPictCsvData> {
 public:
  static constexpr char CSV_FILE_PATH[] = "Container/event2/event2defpict.csv";

  Event2DefPictDataContainer();
  Ptr<const Event2DefPictCsvData> getData(EVENT_BUTTON_TYPE type) const { return find(type); }
  // 0 for a type without a row.
  int32_t getPictID(EVENT_BUTTON_TYPE type) const;
};
