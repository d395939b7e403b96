/*
 * Builds the ladder of ranks and finds a rank by points, by number, or by points added to a rank.
 * The file gives only widths; the starting points are summed while the rows are added, so the
 * lookups rely on file order. Past the last row, ranks are computed as fresh copies and never
 * stored.
 */
#include "shared/masterdata/pvp_rank_table.h"

PvPRankContainer::PvPRankContainer() {
  addFile(CSV_FILE_PATH, bind(this, &PvPRankContainer::addRow));
  setMissingFileWarning(kMissingFileWarning);
}

void PvPRankContainer::addRow(CSV& row) {
  PvPRankCsvData data = row.readRow<PvPRankCsvData>();
  if (!m_pvp_rank_list.empty()) {
    m_pvp_rank_list.back()->is_last_data = false;
    // Widths of 100, 150 and 200 start at 0, 100 and 250. The first row keeps the default 0.
    data.total_rank_point =
        m_pvp_rank_list.back()->total_rank_point + m_pvp_rank_list.back()->next_rank_point;
  }
  data.is_last_data = true;
  m_pvp_rank_list.push_back(makePtr<PvPRankCsvData>(std::move(data)));
}

void PvPRankContainer::clear() {
  m_pvp_rank_list.clear();
  IDataContainerBase::clear();
}

// A last row of no width holds every point above it, so that nothing divides by zero.
Ptr<const PvPRankCsvData> PvPRankContainer::getRankDataByTotalPoint(int32_t rank_point) const {
  Ptr<const PvPRankCsvData> reached;
  for (const Ptr<PvPRankCsvData>& row : m_pvp_rank_list) {
    if (rank_point < row->total_rank_point) break;
    reached = row;
  }
  if (!reached || !reached->is_last_data || reached->next_rank_point <= 0) return reached;
  if (rank_point < reached->total_rank_point + reached->next_rank_point) return reached;
  // If the last row is rank 3, from 250 with width 200, then 700 points give 450 / 200 = 2 ranks
  // beyond: rank 5, from 650.
  const int32_t beyond = (rank_point - reached->total_rank_point) / reached->next_rank_point;
  const Ptr<PvPRankCsvData> copy = reached->Clone();
  copy->rank = reached->rank + beyond;
  copy->total_rank_point = reached->total_rank_point + reached->next_rank_point * beyond;
  return copy;
}

Ptr<const PvPRankCsvData> PvPRankContainer::extended(int32_t rank) const {
  // Needs a filled list; `getRankData` checks that before it calls.
  const PvPRankCsvData& last = *m_pvp_rank_list.back();
  const Ptr<PvPRankCsvData> copy = last.Clone();
  copy->rank = rank;
  copy->total_rank_point = last.total_rank_point + last.next_rank_point * (rank - last.rank);
  copy->is_last_data = false;
  return copy;
}

Ptr<const PvPRankCsvData> PvPRankContainer::getRankData(int32_t rank) const {
  if (m_pvp_rank_list.empty()) return nullptr;
  if (rank < 1) return m_pvp_rank_list.front();
  // Looks up by position, not by the row's `rank`.
  if (rank <= std::ssize(m_pvp_rank_list)) return m_pvp_rank_list.at(rank - 1);
  return extended(rank);
}

// A rank of no width inside the table is stepped over; one at or past its end holds every point
// above it, as the ranks past it would all start at the same point.
Ptr<const PvPRankCsvData> PvPRankContainer::getRankData(int32_t rank, int32_t add_point) const {
  Ptr<const PvPRankCsvData> row = getRankData(rank);
  if (!row) return nullptr;
  // Walks one rank at a time towards the target. With the widths 100, 150 and 200, rank 2 and 160
  // points aim at 260, which is past 250, so rank 3 is returned.
  const int32_t target = row->total_rank_point + add_point;
  while (true) {
    int32_t next_rank = row->rank;
    const bool is_open_end = row->next_rank_point <= 0 && row->rank >= std::ssize(m_pvp_rank_list);
    if (target >= row->total_rank_point + row->next_rank_point && !is_open_end) {
      ++next_rank;
    } else if (target < row->total_rank_point) {
      --next_rank;
    } else {
      return row;
    }
    const Ptr<const PvPRankCsvData> next = getRankData(next_rank);
    // Stops a walk below the first rank, where rank 0 yields the first row again. Numbers are
    // compared because extended rows are new objects at each call.
    if (next->rank == row->rank) return row;
    row = next;
  }
}
