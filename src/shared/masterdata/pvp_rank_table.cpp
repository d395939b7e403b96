#include "shared/masterdata/pvp_rank_table.h"

PvPRankContainer::PvPRankContainer() {
  addFile(CSV_FILE_PATH, bind(this, [this](CSV& row) {
            const PvPRankCsvData data = row.readRow<PvPRankCsvData>();
            add(data.rank, data);
          }));
}

Ptr<const PvPRankCsvData> PvPRankContainer::getRankDataByTotalPoint(int32_t rank_point) const {
  Ptr<const PvPRankCsvData> reached;
  for (const auto& [rank, row] : datacontainer()) {
    if (row->point <= rank_point && (!reached || row->point >= reached->point)) reached = row;
  }
  return reached;
}
