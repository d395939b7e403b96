#pragma once

#include "cards/box/owned_list.h"
#include "cards/list/filter_functions.h"
#include "net/api/cards/card_reference.h"

// Turns the collection into index lists for the card lists, sorts them and splits them by the
// filters. An index is a position in one source array: the view mode says which.
class CardListCreator {
 public:
  using Indexes = std::vector<int32_t>;
  using Entry = card_filtersort::CardFilterSortData;
  using Table = card_filtersort::EntryTable;

  NAMED_ENUM(TARGET, int32_t, UNKNOWN, CREATETIME, CARDID, RARITY, LV, EXP, HP, ATK, INT, MND, EXHP,
             EXATK, EXINT, EXMND, ALCHEMISTHP, ALCHEMISTATK, ALCHEMISTINT, ALCHEMISTMND, FAME, COST,
             SKILL, SKILL_ATTR, SKILL_KIND, SUPPORT_SKILL, DRAVEL_TYPE, EVO_GOD, LOVE, MAT_TYPE,
             LIMIT, SPHR_TYPE);
  // In a sort key, `LESS` puts the smaller value first and `GREATER` the larger.
  NAMED_ENUM(OPERATOR, int32_t, UNKNOWN, LESS, GREATER, LESS_EQUAL, GREATER_EQUAL, EQUAL,
             NOT_EQUAL);

  struct CmpData {
    TARGET tgt = TARGET::UNKNOWN;
    OPERATOR ope = OPERATOR::UNKNOWN;
    void init(TARGET target, OPERATOR op) { *this = {target, op}; }
  };

  // Orders two indexes of the card table by the first key that tells them apart.
  struct MultiComparer {
    std::vector<CmpData> m_cmp_datas;
    int32_t Compare(int32_t leadIndex, int32_t nextIndex) const;
  };

  static Indexes all();
  static Indexes allStack();
  static Indexes allWarehouse();
  static Indexes allSphere();
  static Indexes allBuddy();

  // In place, over the records of the current view. An order without keys leaves it as it is.
  static Indexes& sort(Indexes& index_list, card_filtersort::SORT sort);
  static std::vector<CmpData> sortKeys(card_filtersort::SORT sort);

  // Without a function each kind takes its own.
  static card_filtersort::FilterResult filter(
      const CardInfos& card_infos, const Indexes& index_list,
      std::unique_ptr<CardFilterFunctionBase> filter_function,
      const std::vector<card_filtersort::FILTER_CONFIG>& config_list,
      const card_filtersort::FilterSortConfig& filter_config);
  static card_filtersort::FilterResult filter(
      const std::vector<proto::CardCollectionCardInfo>& card_infos, const Indexes& index_list,
      std::unique_ptr<CardFilterFunctionBase> filter_function,
      const std::vector<card_filtersort::FILTER_CONFIG>& config_list,
      const card_filtersort::FilterSortConfig& filter_config);
  static card_filtersort::FilterResult filter(
      const SphrInfos& sphr_infos, const Indexes& index_list,
      std::unique_ptr<CardFilterFunctionBase> filter_function,
      const std::vector<card_filtersort::FILTER_CONFIG>& config_list,
      const card_filtersort::FilterSortConfig& filter_config);
  static card_filtersort::FilterResult filter(
      const BuddyInfos& buddy_infos, const Indexes& index_list,
      std::unique_ptr<CardFilterFunctionBase> filter_function,
      const std::vector<card_filtersort::FILTER_CONFIG>& config_list,
      const card_filtersort::FilterSortConfig& filter_config);
  // With the function of the current view.
  static card_filtersort::FilterResult filterForInventory(
      const Indexes& index_list, const std::vector<card_filtersort::FILTER_CONFIG>& config_list,
      const card_filtersort::FilterSortConfig& filter_config);

  // Empty between operations.
  static const Table& card_table() { return m_card_table; }

  // While one lives, the entries made for one operation serve the next over the same records, as
  // a filter after a sort. The records must not change meanwhile.
  class KeepEntries {
   public:
    KeepEntries() { ++m_keep_count; }
    KeepEntries(const KeepEntries&) = delete;
    ~KeepEntries();
  };

 private:
  template <class Records>
  static void createCardTable(const Records& records, const Indexes& index_list, Entry::Type type);
  static void clearCardTable() {
    if (m_keep_count == 0) m_card_table.clear();
  }
  // The longest chain of `sortKeys`.
  static constexpr size_t kMaxSortKeys = 4;
  // An entry's values of the sort keys, read once.
  struct SortRow {
    std::array<int32_t, kMaxSortKeys> value{};
    // A bit for each key that the entry has.
    uint8_t known = 0;
    bool present = false;
  };
  using SortRows = std::vector<SortRow>;
  // The steps of `sort`.
  static void createViewTable(const Indexes& index_list);
  static size_t sortWidth(const std::vector<CmpData>& keys);
  static SortRows readSortRows(const Indexes& index_list, const std::vector<CmpData>& keys);
  static bool packsIntoOne(const SortRows& rows, const std::vector<CmpData>& keys);
  static Indexes sortPacked(const SortRows& rows, const std::vector<CmpData>& keys,
                            const Indexes& index_list);
  static Indexes sortByChain(const SortRows& rows, const std::vector<CmpData>& keys,
                             const Indexes& index_list);
  static bool _target(int32_t& val, const Entry& card, TARGET tgt);
  static int32_t _comp(const CmpData& cmp_data, const Entry& x, const Entry& y);
  static int32_t compareValues(OPERATOR ope, int32_t a, int32_t b);
  static card_filtersort::FilterResult _filter(
      const Indexes& index_list, CardFilterFunctionBase& filter_function,
      const std::vector<card_filtersort::FILTER_CONFIG>& config_list,
      const card_filtersort::FilterSortConfig& filter_config);

  static inline Table m_card_table;
  static inline int32_t m_keep_count = 0;
  // The records that the kept entries are of.
  static inline std::pair<const void*, size_t> m_table_source;
};
