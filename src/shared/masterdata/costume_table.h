#pragma once

#include "shared/masterdata/data_container.h"

// A look that replaces a commander's whole body, pictures and voice.
struct CostumeCsvData {
  int32_t id = 0;
  std::string name;
  int32_t pict_id = 0;
  int32_t item_pict_id = 0;
  int32_t model_id = 0;
  int32_t voice_id = 0;
  FIELDS(id, name, pict_id, item_pict_id, model_id, voice_id);
};

class CostumeContainer : public DataContainerBase<CostumeContainer> {
 public:
  static constexpr const char* CSV_FILE_PATH = "Container/avatar/costume.csv";

  CostumeContainer();
  // Adds the rows of one file; false when the text cannot be read.
  bool loadCsvData(std::string_view src, std::string_view file_path) override;
  void clear() override;

  // In file order.
  const std::vector<Ptr<const CostumeCsvData>>& datacontainer() const {
    return m_costume_datacontainer;
  }
  Ptr<const CostumeCsvData> getData(int32_t id) const;

 protected:
  void prevLoadCsvData() override;

 private:
  std::vector<Ptr<const CostumeCsvData>> m_costume_datacontainer;
};
