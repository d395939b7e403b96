/*
 * Loads the default avatar parts by commander type; the file is taken as one text, which a
 * callback splits into rows for loadRow.
 */
#include "shared/masterdata/default_parts_table.h"

#include "shared/log/dbg.h"

REGISTER_FIXED_TABLE(DefaultPartsContainer);

namespace {
constexpr std::string_view kPath = "Container/avatar/default_parts.csv";
}

DefaultPartsContainer::DefaultPartsContainer() {
  addWholeFile(std::string(kPath), bind(this, [this](std::string_view text) {
                 Dbg::LogWarning(std::string(kLoadedFileNote) + std::string(kPath));
                 CSV::forEachRow(text, [this](CSV& row) { loadRow(row); });
                 return true;
               }));
  setMissingFileWarning(kMissingFileWarning);
}

// The type must be popped first, since readRow fills parts_ids from the cells after it.
void DefaultPartsContainer::loadRow(CSV& row) {
  // Unlike in other tables, the last row of a key stays.
  const auto type = row.popEnum<DRAVEL_TYPE>();
  m_datacontainer[type] = makePtr<DefaultPartsCsvData>(row.readRow<DefaultPartsCsvData>());
}
