#pragma once

#include "shared/masterdata/data_container.h"

// A chat stamp.
struct StampCsvData {
  int32_t id = 0;
  int32_t category = 0;
  std::string name;
  int32_t pict_id = 0;
  std::string message;
  int32_t se_id = 0;
  int32_t voice_id = 0;
  std::string dravel_voice_id;
  FIELDS(id, category, name, pict_id, message, se_id, voice_id, dravel_voice_id);

  bool isPlaySound() const { return se_id > 0 || voice_id > 0 || !dravel_voice_id.empty(); }
};

struct StampDisplayOrderCsvData {
  int32_t category = 0;
};

// The stamps of one display category, each at most once.
struct StampData {
  StampDisplayOrderCsvData display_order;
  std::vector<Ptr<const StampCsvData>> data_list;

  // False for no stamp, and for one of another category.
  bool Add(const Ptr<const StampCsvData>& stamp);
  Ptr<const StampCsvData> Get(int32_t stamp_id) const;
  void Clear() { data_list.clear(); }
};

class StampContainer : public DataContainerBase<StampContainer, int32_t, StampCsvData> {
 public:
  StampContainer();
  void clear() override;

  Ptr<const StampCsvData> getStampData(int32_t id) const { return find(id); }
  Ptr<const StampData> GetDisplayOrderStamp(int32_t category) const { return groupOf(category); }
  Ptr<const StampCsvData> GetStampData(int32_t category, int32_t idx) const;
  int32_t GetStampDataNum(int32_t category) const;
  // In ascending category.
  std::vector<Ptr<const StampData>> _display_order_stamp_list() const;
  void AddStampCsvData(const Ptr<const StampCsvData>& data);

 protected:
  // Only the table's own files: any other path is refused.
  bool loadCsvData(std::string_view data, std::string_view file_path) override;

 private:
  Ptr<StampData> groupOf(int32_t category) const;
  void loadDisplayOrderCsvData(CSV& row);
  void loadStampCsvData(CSV& row);

  std::map<int32_t, Ptr<StampData>> m_display_order_stamp_list;
};
