#include "shared/masterdata/costume_table.h"

REGISTER_FIXED_TABLE(CostumeContainer);

CostumeContainer::CostumeContainer() {
  addFile(
      CSV_FILE_PATH, bind(this, [this](CSV& row) {
        m_costume_datacontainer.push_back(makePtr<CostumeCsvData>(row.readRow<CostumeCsvData>()));
      }));
  setMissingFileWarning(kMissingFileWarning);
}

void CostumeContainer::clear() {
  m_costume_datacontainer.clear();
  DataContainerBase::clear();
}

Ptr<const CostumeCsvData> CostumeContainer::getData(int32_t id) const {
  for (const auto& row : m_costume_datacontainer) {
    if (row->id == id) return row;
  }
  return nullptr;
}
