#pragma once

#include "shared/masterdata/data_container.h"

// A rank of the battles between players: it is held from `total_rank_point` on, for
// `next_rank_point` points, and each point inside it is a star.
struct PvPRankCsvData {
  int32_t rank = 0;
  int32_t next_rank_point = 0;
  // The sum of the ranks before it.
  int32_t total_rank_point = 0;
  std::string rank_name;
  bool is_last_data = false;
  // The columns of the file, which lie in another order.
  FIELDS(rank, rank_name, next_rank_point);

  Ptr<PvPRankCsvData> Clone() const { return makePtr<PvPRankCsvData>(*this); }
};

// The ranks in file order, which is rank order; every row is kept, also one whose rank repeats.
// Past the last row the ranks go on, one for each `next_rank_point` of the last row.
class PvPRankContainer : public DataContainerBase<PvPRankContainer> {
 public:
  static constexpr const char* CSV_FILE_PATH = "Container/pvp/pvp_rank.csv";

  PvPRankContainer();
  // The rank that holds the points; nothing below the first one.
  Ptr<const PvPRankCsvData> getRankDataByTotalPoint(int32_t rank_point) const;
  // The row of a rank number: the first for a rank below 1, an extended copy past the last row.
  Ptr<const PvPRankCsvData> getRankData(int32_t rank) const;
  // The rank that holds the start of `rank` with the points added.
  Ptr<const PvPRankCsvData> getRankData(int32_t rank, int32_t add_point) const;
  const std::vector<Ptr<PvPRankCsvData>>& rows() const { return m_pvp_rank_list; }

  void clear() override;

 private:
  void addRow(CSV& row);
  Ptr<const PvPRankCsvData> extended(int32_t rank) const;

  std::vector<Ptr<PvPRankCsvData>> m_pvp_rank_list;
};
