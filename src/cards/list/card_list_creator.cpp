/*
 * Sorts and filters lists of indexes into the player's cards, spheres and buddies; the records
 * themselves never move. Both jobs first build entries for the listed indexes in one static table,
 * which all calls share, so two runs must not overlap. A sort turns its order into a chain of
 * keys, copies each entry's key values into rows and then orders the rows, by one packed number
 * where it can and key by key where it cannot. A filter hands the table to a filter function that
 * it has loaded with the settings. A living KeepEntries lets the next call over the same records
 * reuse the table.
 */
#include "cards/list/card_list_creator.h"

#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "decks/select/deck_sl.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"

using namespace card_filtersort;
using card_inve::CardInventoryDefs;
using card_inve::InventoryViewMode;
using T = CardListCreator::TARGET;
using O = CardListCreator::OPERATOR;

namespace {

// A count of 3 gives 0, 1, 2: every record in its stored order. Such a list fits only the records
// it was counted from, so it must be made again when they change.
CardListCreator::Indexes upTo(size_t count) {
  CardListCreator::Indexes list(count);
  std::iota(list.begin(), list.end(), 0);
  return list;
}

// Without a bound callback the display counts as the normal one.
bool isSupportDisplay() {
  return CardInventorySettings::is_support_display && CardInventorySettings::is_support_display();
}

// The first key of the four parameter orders.
T parameterKey(int32_t which) {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  // The alchemist's parameters win over the support ones when both would apply.
  const bool alchemist = deck_select && deck_select->selectedDravelType() == DRAVEL_TYPE::ALCHEMIST;
  const T first = alchemist ? T::ALCHEMISTHP : isSupportDisplay() ? T::EXHP : T::HP;
  // Needs HP, ATK, INT and MND to follow one another in this order in each of the three groups of
  // T. With support cards shown, 2 gives EXHP + 2, which is EXINT.
  return static_cast<T>(toInt(first) + which);
}

}  // namespace

CardListCreator::Indexes CardListCreator::all() {
  return upTo(cardMgr().cardshow_data().cards().size());
}
CardListCreator::Indexes CardListCreator::allStack() {
  return upTo(cardMgr().cardshow_data().stack_cards().size());
}
CardListCreator::Indexes CardListCreator::allWarehouse() {
  return upTo(warehouseMgr().cards().size());
}
CardListCreator::Indexes CardListCreator::allSphere() {
  return upTo(cardMgr().cardshow_data().sphrs().size());
}
CardListCreator::Indexes CardListCreator::allBuddy() {
  return upTo(cardMgr().cardshow_data().buddys().size());
}

// The first key decides and each later one only breaks ties. Most chains end in the card id,
// mostly ascending in both directions, so that equal cards keep a fixed order. An order without a
// chain gives an empty one, and the sort then leaves the list as it is.
std::vector<CardListCreator::CmpData> CardListCreator::sortKeys(SORT sort) {
  const auto key = [](T tgt, bool is_down) { return CmpData{tgt, is_down ? O::GREATER : O::LESS}; };
  const int32_t value = toInt(sort);
  const bool down = value % 2 == 0;
  const auto tail = [&](T first) { return std::vector{key(first, down), key(T::CARDID, false)}; };
  switch (sort) {
    case SORT::RARITY_DOWN:
    case SORT::RARITY_UP:
      // Buddies have no rarity key, so for them this order begins with the limit count; spheres
      // have no limit and go from rarity to id.
      return {key(T::RARITY, down), key(T::LIMIT, down), key(T::CARDID, false), key(T::EXP, true)};
    case SORT::LV_DOWN:
    case SORT::LV_UP:
      // Cards and buddies have no sphere type. That key is then unknown in all their rows and the
      // level leads, so one chain serves the three kinds.
      return {key(T::SPHR_TYPE, down), key(T::LV, down), key(T::EXP, down), key(T::CARDID, false)};
    case SORT::FAME_DOWN:
    case SORT::FAME_UP: return tail(T::FAME);
    case SORT::COST_DOWN:
    case SORT::COST_UP: return tail(T::COST);
    case SORT::CREATETIME_DOWN:
    case SORT::CREATETIME_UP: return tail(T::CREATETIME);
    case SORT::ATTR_DOWN:
    case SORT::ATTR_UP: return tail(T::SKILL_ATTR);
    case SORT::HP_DOWN:
    case SORT::HP_UP:
    case SORT::ATK_DOWN:
    case SORT::ATK_UP:
    case SORT::INT_DOWN:
    case SORT::INT_UP:
    case SORT::MND_DOWN:
    // The down and up values of the four parameters must lie in pairs. INT_UP is 5 after HP_DOWN,
    // and 5 / 2 = 2 picks the third parameter.
    case SORT::MND_UP: return tail(parameterKey((value - toInt(SORT::HP_DOWN)) / 2));
    case SORT::LOVE_DOWN:
    case SORT::LOVE_UP: return tail(T::LOVE);
    case SORT::SKILL_KIND_DOWN:
    case SORT::SKILL_KIND_UP:
      return {key(T::SKILL_KIND, down), key(T::EXP, true), key(T::CARDID, false)};
    // From here on the down orders have odd values.
    case SORT::MAT_TYPE_DOWN:
    case SORT::MAT_TYPE_UP: return {key(T::MAT_TYPE, !down), key(T::CARDID, true)};
    case SORT::CARDID_DOWN:
    case SORT::CARDID_UP: return {key(T::CARDID, !down), key(T::CREATETIME, true)};
    case SORT::EVO_GOD_DOWN:
    case SORT::EVO_GOD_UP: return {key(T::EVO_GOD, !down), key(T::CARDID, false)};
    default: return {};
  }
}

// Each entry's keys are read once; the sort then compares numbers.
CardListCreator::Indexes& CardListCreator::sort(Indexes& index_list, SORT sort) {
  const std::vector<CmpData> keys = sortKeys(sort);
  if (keys.empty()) return index_list;
  createViewTable(index_list);
  // The rows hold plain numbers, so the table is no longer needed once they are read.
  const SortRows rows = readSortRows(index_list, keys);
  clearCardTable();
  index_list = packsIntoOne(rows, keys) ? sortPacked(rows, keys, index_list)
                                        : sortByChain(rows, keys, index_list);
  return index_list;
}

// Picks the records by the current view, so the indexes must come from the list of that same view.
// Without settings, the cards are taken.
void CardListCreator::createViewTable(const Indexes& index_list) {
  if (CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Sphere)) {
    createCardTable(cardMgr().cardshow_data().sphrs(), index_list, Entry::Type::Sort);
  } else if (CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Buddy)) {
    createCardTable(cardMgr().cardshow_data().buddys(), index_list, Entry::Type::Sort);
  } else {
    createCardTable(CardUtility::GetCardInfoArray(), index_list, Entry::Type::Sort);
  }
}

// Keys beyond this width are ignored. The packed form gives each key 32 of its 128 bits, so
// kMaxSortKeys must stay at 4 or less, or the leading key would be shifted out.
size_t CardListCreator::sortWidth(const std::vector<CmpData>& keys) {
  return std::min(keys.size(), kMaxSortKeys);
}

CardListCreator::SortRows CardListCreator::readSortRows(const Indexes& index_list,
                                                        const std::vector<CmpData>& keys) {
  const size_t width = sortWidth(keys);
  SortRows rows(index_list.size());
  for (size_t i = 0; i < index_list.size(); ++i) {
    // Rows run parallel to the index list. An index without an entry keeps its row, marked as not
    // present, so that the positions still match.
    const Entry* found = m_card_table.entryAt(index_list[i]);
    if (!found) continue;
    rows[i].present = true;
    for (size_t k = 0; k < width; ++k) {
      // Bit k tells that key k applies to this entry. It keeps a real 0 apart from a key that the
      // entry does not have.
      if (_target(rows[i].value[k], *found, keys[k].tgt))
        rows[i].known |= static_cast<uint8_t>(1u << k);
    }
  }
  return rows;
}

// Where every entry has the same keys and each key orders one way, the chain packs into one
// number whose order is the chain's.
bool CardListCreator::packsIntoOne(const SortRows& rows, const std::vector<CmpData>& keys) {
  const auto used = keys.begin() + static_cast<std::ptrdiff_t>(sortWidth(keys));
  // A missing key ties with any value, which no single number can express, so all rows must know
  // the same keys. The operators other than LESS and GREATER have no plain order either. For an
  // empty list the second test never runs, and rows.front() is not reached.
  return std::ranges::all_of(
             keys.begin(), used,
             [](const CmpData& key) { return key.ope == O::LESS || key.ope == O::GREATER; }) &&
         std::ranges::all_of(rows, [&](const SortRow& row) {
           return row.present && row.known == rows.front().known;
         });
}

CardListCreator::Indexes CardListCreator::sortPacked(const SortRows& rows,
                                                     const std::vector<CmpData>& keys,
                                                     const Indexes& index_list) {
  struct Packed {
    unsigned __int128 key;
    int32_t index;
  };
  const size_t width = sortWidth(keys);
  std::vector<Packed> packed;
  packed.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    unsigned __int128 key = 0;
    // Runs over the full width even for a short chain. The unused places are 0 in each number and
    // so decide nothing, while the first key ends in the highest bits.
    for (size_t k = 0; k < kMaxSortKeys; ++k) {
      uint32_t part = 0;
      if (k < width && (rows[i].known & (1u << k)) != 0) {
        // Flipping the top bit makes unsigned order match signed order: -1 becomes 0x7FFFFFFF, 0
        // becomes 0x80000000 and 5 becomes 0x80000005. For a descending key all bits are then
        // inverted, so 5 becomes 0x7FFFFFFA and comes before 0 at 0x7FFFFFFF.
        part = static_cast<uint32_t>(rows[i].value[k]) ^ 0x8000'0000u;
        if (keys[k].ope == O::GREATER) part = ~part;
      }
      key = key << 32 | part;
    }
    packed.push_back({key, index_list[i]});
  }
  // Stable, so entries with equal keys stay in the order they came in, as they do in sortByChain.
  std::ranges::stable_sort(packed, std::less{}, &Packed::key);
  Indexes sorted;
  sorted.reserve(index_list.size());
  for (const Packed& each : packed) sorted.push_back(each.index);
  return sorted;
}

CardListCreator::Indexes CardListCreator::sortByChain(const SortRows& rows,
                                                      const std::vector<CmpData>& keys,
                                                      const Indexes& index_list) {
  const size_t width = sortWidth(keys);
  // An entry without a record ties with everything, as does a key that one of the two lacks.
  const auto compare = [&](size_t a, size_t b) {
    const SortRow& x = rows[a];
    const SortRow& y = rows[b];
    if (!x.present || !y.present) return 0;
    // Only keys known on both sides are compared; for the rest the next key decides.
    const uint8_t both = x.known & y.known;
    for (size_t k = 0; k < width; ++k) {
      if ((both & (1u << k)) == 0) continue;
      if (const int32_t result = compareValues(keys[k].ope, x.value[k], y.value[k])) return result;
    }
    return 0;
  };
  // Sorts positions and not the indexes, since the rows are found by position. The last loop turns
  // each position back into its index.
  std::vector<size_t> order(index_list.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::ranges::stable_sort(order, [&](size_t a, size_t b) { return compare(a, b) < 0; });
  Indexes sorted;
  sorted.reserve(index_list.size());
  for (const size_t position : order) sorted.push_back(index_list[position]);
  return sorted;
}

CardListCreator::KeepEntries::~KeepEntries() {
  // Holders may nest, and only the last to go empties the table. The source is reset with it, so
  // nothing built under one holder is taken over by a later one.
  if (--m_keep_count > 0) return;
  m_card_table.clear();
  m_table_source = {};
}

namespace {

// The records by their first entry and their count, as a copy of the list stands for the same.
std::pair<const void*, size_t> sourceOf(const auto& records) {
  if (records.empty()) return {nullptr, 0};
  // Where the list holds pointers, the address of the first record is taken, and a copied list
  // still matches. Where it holds the records themselves, a copy has another address and starts a
  // new table. A change further back in a list of the same length goes unseen, so the records must
  // stay as they are while a KeepEntries lives.
  if constexpr (requires { records.front().get(); }) {
    return {records.front().get(), records.size()};
  } else {
    return {&records.front(), records.size()};
  }
}

}  // namespace

template <class Records>
void CardListCreator::createCardTable(const Records& records, const Indexes& index_list,
                                      Entry::Type type) {
  const auto source = sourceOf(records);
  // Entries are found by index alone, so those of another list must go first: index 3 of the
  // spheres would otherwise answer for card 3.
  if (m_keep_count == 0 || m_table_source != source) m_card_table.clear();
  m_table_source = source;
  m_card_table.reserve(index_list.size(), records.size());
  for (const int32_t index : index_list) {
    // An index outside the records is passed over. The sort then finds no entry for it and treats
    // it as equal to all others.
    if (index < 0 || index >= std::ssize(records)) continue;
    m_card_table.addOnce(index, records[index], type);
  }
}

// Applies the rule of sortByChain to two indexes, but reads the keys from the table at each call,
// so both entries must still be there. A missing one gives a tie.
int32_t CardListCreator::MultiComparer::Compare(int32_t leadIndex, int32_t nextIndex) const {
  const Entry* lead = m_card_table.entryAt(leadIndex);
  const Entry* next = m_card_table.entryAt(nextIndex);
  if (!lead || !next) return 0;
  for (const CmpData& key : m_cmp_datas) {
    if (const int32_t result = _comp(key, *lead, *next)) return result;
  }
  return 0;
}

int32_t CardListCreator::_comp(const CmpData& cmp_data, const Entry& x, const Entry& y) {
  int32_t a = 0;
  int32_t b = 0;
  // A key that either side lacks gives 0, and the comparison goes on to the next key.
  if (!_target(a, x, cmp_data.tgt) || !_target(b, y, cmp_data.tgt)) return 0;
  return compareValues(cmp_data.ope, a, b);
}

// A negative result puts a first: LESS with 3 and 5 gives -2, GREATER gives 2. The other four
// operators give -1 or 0 and never a positive number, so EQUAL with 4 and 4 gives -1 whichever
// side comes first. That is why packsIntoOne turns them away.
int32_t CardListCreator::compareValues(OPERATOR ope, int32_t a, int32_t b) {
  switch (ope) {
    case O::LESS: return a - b;
    case O::GREATER: return b - a;
    case O::LESS_EQUAL: return a <= b ? -1 : 0;
    case O::GREATER_EQUAL: return a >= b ? -1 : 0;
    case O::EQUAL: return a == b ? -1 : 0;
    case O::NOT_EQUAL: return a != b ? -1 : 0;
    default: return 0;
  }
}

namespace {

// A key of a card entry; absent where it does not apply.
std::optional<int32_t> cardKey(const CardFilterSortData& card, T tgt) {
  const proto::CardInfo& info = *card.card_info;
  const CardCsvData* row = card.card_csvdata.get();
  const SkillCsvData* skill = card.skill_csvdata.get();
  const auto alchemist = [&](int32_t which) {
    // A card without alchemist parameters is ranked by its common ones, so it still has a place in
    // the order.
    if (info.alchemist_param.empty())
      return std::array{info.hp, info.atkp, info.intp, info.mndp}.at(which);
    const auto& param = info.alchemist_param.front();
    return std::array{param.hp, param.atkp, param.intp, param.mndp}.at(which);
  };
  switch (tgt) {
    case T::CREATETIME: return info.create_time;
    case T::CARDID: return info.cardid;
    // Rarity 5 with priority 2 gives 52, above 51 and below any card of rarity 6, which starts at
    // 60. This holds while the priority stays between 0 and 9.
    case T::RARITY: return row ? row->rarity * 10 + row->GetSortRarityPlusPriority() : 0;
    case T::LV: return info.lv;
    case T::EXP: return info.exp;
    case T::HP: return info.hp;
    case T::ATK: return info.atkp;
    case T::INT: return info.intp;
    case T::MND: return info.mndp;
    case T::EXHP:
    case T::EXATK:
    case T::EXINT:
    case T::EXMND: return card.ex_param.at(toInt(tgt) - toInt(T::EXHP));
    case T::ALCHEMISTHP:
    case T::ALCHEMISTATK:
    case T::ALCHEMISTINT:
    case T::ALCHEMISTMND: return alchemist(toInt(tgt) - toInt(T::ALCHEMISTHP));
    case T::FAME: return info.fame;
    case T::COST: return skill ? skill->cost : 0;
    case T::SKILL: return skill ? skill->id : 0;
    case T::SKILL_ATTR: return skill ? toInt(skill->attr) : 0;
    case T::SKILL_KIND: return skill ? toInt(skill->kind) : 0;
    // The same for all cards, so this key is a tie and leaves the order to the next one.
    case T::SUPPORT_SKILL: return 0;
    case T::DRAVEL_TYPE: return toInt(card.dravel_type);
    case T::EVO_GOD: return card.evolution_type;
    case T::LOVE: return info.love;
    case T::MAT_TYPE: return row ? toInt(row->mat_type) : 0;
    case T::LIMIT: return row ? row->limit_count : 0;
    // Not the same as 0. A missing table row gives 0, which is compared like any value, while an
    // absent key is skipped.
    default: return std::nullopt;
  }
}

// The sphere's own id answers for CARDID, so the shared tie-breaker works here too. The parameter
// keys do not apply, and a sort by HP falls through to the id.
std::optional<int32_t> sphereKey(const CardFilterSortData& sphere, T tgt) {
  const proto::SphrInfo& info = *sphere.sphr_info;
  const SphrCsvData* row = sphere.sphr_csvdata.get();
  const SkillCsvData* skill = sphere.skill_csvdata.get();
  switch (tgt) {
    case T::CREATETIME: return info.create_time;
    case T::CARDID: return info.sphrid;
    case T::RARITY: return row ? row->rarity : 0;
    case T::LV: return info.lv;
    case T::EXP: return info.exp;
    case T::COST: return skill ? skill->cost : 0;
    case T::SKILL: return skill ? skill->id : 0;
    case T::SKILL_ATTR: return skill ? toInt(skill->attr) : 0;
    case T::SKILL_KIND: return skill ? toInt(skill->kind) : 0;
    case T::SPHR_TYPE: return row ? toInt(row->type) : 0;
    default: return std::nullopt;
  }
}

std::optional<int32_t> buddyKey(const CardFilterSortData& buddy, T tgt) {
  const proto::BuddyInfo& info = *buddy.buddy_info;
  // A buddy's skill keys are read from its exSkill row. There is no cost key, so a sort by cost
  // leaves buddies in ascending id order in both directions.
  const SkillCsvData* skill = buddy.exSkill_csvdata.get();
  switch (tgt) {
    case T::CREATETIME: return info.create_time;
    case T::CARDID: return info.buddyid;
    case T::LV: return info.lv;
    case T::EXP: return info.exp;
    case T::SKILL: return skill ? skill->id : 0;
    case T::SKILL_ATTR: return skill ? toInt(skill->attr) : 0;
    case T::SKILL_KIND: return skill ? toInt(skill->kind) : 0;
    case T::LIMIT: return buddy.buddy_csvdata ? buddy.buddy_csvdata->limit_count : 0;
    default: return std::nullopt;
  }
}

}  // namespace

bool CardListCreator::_target(int32_t& val, const Entry& card, TARGET tgt) {
  val = 0;
  // An entry with none of the three records keeps this 0 and counts as having the key. When false
  // is returned, val is still set to 0.
  std::optional<int32_t> key = 0;
  if (card.card_info) {
    key = cardKey(card, tgt);
  } else if (card.sphr_info) {
    key = sphereKey(card, tgt);
  } else if (card.buddy_info) {
    key = buddyKey(card, tgt);
  }
  if (!key) return false;
  val = *key;
  return true;
}

FilterResult CardListCreator::_filter(const Indexes& index_list,
                                      CardFilterFunctionBase& filter_function,
                                      const std::vector<FILTER_CONFIG>& config_list,
                                      const FilterSortConfig& filter_config) {
  // The bits come from config_list alone. The filter_list inside filter_config is not read, so a
  // caller can add filters for one run without touching the player's setting.
  filter_function.filter_bits = 0;
  for (const FILTER_CONFIG entry : config_list) filter_function.filter_bits |= bitOf(entry);
  filter_function.filter_detail = filter_config.filter_detail;
  filter_function.filter_type = filter_config.filter_type;
  filter_function.ex_filter_type = filter_config.ex_filter_type;
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  // Stays 0 when there is no fusion pool, and so no evolution base to compare with.
  filter_function.evo_base_uniqid = pool ? pool->evoBaseUniqueID() : 0;
  // The pass edits the function's copy of the groups: a deck-limit group that it sets aside
  // stays chosen in the caller's setting.
  return filter_function.filter(m_card_table, index_list);
}

namespace {

template <class Function>
std::unique_ptr<CardFilterFunctionBase> orDefault(std::unique_ptr<CardFilterFunctionBase> given) {
  return given ? std::move(given) : std::make_unique<Function>();
}

}  // namespace

// Takes over the given function, or makes the default one for null. The table must be filled
// before _filter reads it and is cleared only after the result is complete. The overloads below
// follow the same steps and differ in their records and default function.
FilterResult CardListCreator::filter(const CardInfos& card_infos, const Indexes& index_list,
                                     std::unique_ptr<CardFilterFunctionBase> filter_function,
                                     const std::vector<FILTER_CONFIG>& config_list,
                                     const FilterSortConfig& filter_config) {
  const auto function = orDefault<CardFilterFunction>(std::move(filter_function));
  createCardTable(card_infos, index_list, Entry::Type::Filter);
  FilterResult result = _filter(index_list, *function, config_list, filter_config);
  clearCardTable();
  return result;
}

FilterResult CardListCreator::filter(const std::vector<proto::CardCollectionCardInfo>& card_infos,
                                     const Indexes& index_list,
                                     std::unique_ptr<CardFilterFunctionBase> filter_function,
                                     const std::vector<FILTER_CONFIG>& config_list,
                                     const FilterSortConfig& filter_config) {
  const auto function = orDefault<CardCollectionCardFilterFunction>(std::move(filter_function));
  // These records are held by value, so the table's source is the address inside this very vector.
  createCardTable(card_infos, index_list, Entry::Type::Filter);
  FilterResult result = _filter(index_list, *function, config_list, filter_config);
  clearCardTable();
  return result;
}

FilterResult CardListCreator::filter(const SphrInfos& sphr_infos, const Indexes& index_list,
                                     std::unique_ptr<CardFilterFunctionBase> filter_function,
                                     const std::vector<FILTER_CONFIG>& config_list,
                                     const FilterSortConfig& filter_config) {
  const auto function = orDefault<SphrFilterFunction>(std::move(filter_function));
  createCardTable(sphr_infos, index_list, Entry::Type::Filter);
  FilterResult result = _filter(index_list, *function, config_list, filter_config);
  clearCardTable();
  return result;
}

FilterResult CardListCreator::filter(const BuddyInfos& buddy_infos, const Indexes& index_list,
                                     std::unique_ptr<CardFilterFunctionBase> filter_function,
                                     const std::vector<FILTER_CONFIG>& config_list,
                                     const FilterSortConfig& filter_config) {
  const auto function = orDefault<BuddyFilterFunction>(std::move(filter_function));
  createCardTable(buddy_infos, index_list, Entry::Type::Filter);
  FilterResult result = _filter(index_list, *function, config_list, filter_config);
  clearCardTable();
  return result;
}

FilterResult CardListCreator::filterForInventory(const Indexes& index_list,
                                                 const std::vector<FILTER_CONFIG>& config_list,
                                                 const FilterSortConfig& filter_config) {
  // Spheres and buddies pass null and get the default function of their overload. The support
  // display plays no part in that choice.
  if (CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Sphere)) {
    return filter(cardMgr().cardshow_data().sphrs(), index_list, nullptr, config_list,
                  filter_config);
  }
  if (CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Buddy)) {
    return filter(cardMgr().cardshow_data().buddys(), index_list, nullptr, config_list,
                  filter_config);
  }
  std::unique_ptr<CardFilterFunctionBase> function;
  // Support cards need a function of their own, which the overload cannot pick, since both
  // displays pass the same kind of records.
  if (isSupportDisplay()) {
    function = std::make_unique<CardEXFilterFunction>();
  } else {
    function = std::make_unique<CardFilterFunction>();
  }
  return filter(CardUtility::GetCardInfoArray(), index_list, std::move(function), config_list,
                filter_config);
}
