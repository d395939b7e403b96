#include "shared/masterdata/default_parts_table.h"

REGISTER_FIXED_TABLE(DefaultPartsContainer);

DefaultPartsContainer::DefaultPartsContainer() {
  addFile("Container/avatar/default_parts.csv", bind(this, [this](CSV& row) {
            // Unlike in other tables, the last row of a key stays.
            const auto type = row.popEnum<DRAVEL_TYPE>();
            m_datacontainer[type] =
                makePtr<DefaultPartsCsvData>(row.readRow<DefaultPartsCsvData>());
          }));
}
