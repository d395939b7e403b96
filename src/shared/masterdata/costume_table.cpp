/*
 * Keeps the costumes as a list in file order instead of a keyed map, and so parses its one file
 * with a loop of its own.
 */
#include "shared/masterdata/costume_table.h"

#include "shared/csv/csv.h"
#include "shared/log/dbg.h"

REGISTER_FIXED_TABLE(CostumeContainer);

CostumeContainer::CostumeContainer() { setMissingFileWarning(kMissingFileWarning); }

// The empty end call marks the file as the last, so the table counts as loaded after it.
void CostumeContainer::prevLoadCsvData() { DataContainerBase::prevLoadCsvData(CSV_FILE_PATH, {}); }

bool CostumeContainer::loadCsvData(std::string_view src, std::string_view file_path) {
  CSV csv;
  if (!csv.setData(src, ',')) {
    Dbg::LogWarning(fmt::format("{} cannot be read", file_path));
    return false;
  }
  for (; !csv.isLineEnd(); csv.nextLine()) {
    if (csv.isParamEmpty() || csv.getParam().starts_with('#')) continue;
    m_costume_datacontainer.push_back(makePtr<CostumeCsvData>(csv.readRow<CostumeCsvData>()));
  }
  return true;
}

void CostumeContainer::clear() {
  m_costume_datacontainer.clear();
  DataContainerBase::clear();
}

Ptr<const CostumeCsvData> CostumeContainer::getData(int32_t id) const {
  // Rows that share an id are all kept; the first in the file is found.
  for (const auto& row : m_costume_datacontainer) {
    if (row->id == id) return row;
  }
  return nullptr;
}
