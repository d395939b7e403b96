#pragma once

#include "shared/masterdata/data_container.h"

// Where a large enemy picture stands in a story.
struct StoryChr10OffsetCsvData {
  int32_t pict_id = 0;
  float offset_x = 0;
  float offset_y = 0;
  float scale = 0;
  FIELDS(pict_id, offset_x, offset_y, scale);
};

class StoryChr10OffsetDataContainer
    : public DataContainerBase<StoryChr10OffsetDataContainer, int32_t, StoryChr10OffsetCsvData> {
 public:
  static constexpr char CSV_FILE_PATH[] = "Container/story/story_chr10offset.csv";

  StoryChr10OffsetDataContainer() {
    addFile(CSV_FILE_PATH);
    setMissingFileWarning(kMissingFileWarning);
  }
  Ptr<const StoryChr10OffsetCsvData> getData(int32_t pict_id) const { return find(pict_id); }
};

// The cards that have a sub-story section, which is numbered by their same-card id.
class StorySubSectionDataContainer : public DataContainerBase<StorySubSectionDataContainer> {
 public:
  static constexpr char CSV_FILE_PATH[] = "Container/story/story_sub_section.csv";

  StorySubSectionDataContainer();
  void clear() override;

  bool HasSection(int32_t cardid) const { return sections.contains(GetSameCardId(cardid)); }
  // 0 when it has none.
  int32_t GetSectionId(int32_t cardid) const {
    return HasSection(cardid) ? GetSameCardId(cardid) : 0;
  }

 private:
  static int32_t GetSameCardId(int32_t cardid);

  std::map<int32_t, int32_t> sections;
};
