#pragma once

#include "shared/masterdata/data_container.h"

// A rank of the battles between players, held from a number of total points on.
struct PvPRankCsvData {
  int32_t rank = 0;
  std::string name;
  int32_t point = 0;
  FIELDS(rank, name, point);
};

class PvPRankContainer : public DataContainerBase<PvPRankContainer, int32_t, PvPRankCsvData> {
 public:
  static constexpr const char* CSV_FILE_PATH = "Container/pvp/pvp_rank.csv";

  PvPRankContainer();
  // The highest rank that the points reach; nothing below the first one.
  Ptr<const PvPRankCsvData> getRankDataByTotalPoint(int32_t rank_point) const;
};
