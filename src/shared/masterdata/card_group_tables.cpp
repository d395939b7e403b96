/*
 * Holds card groups and categories in two maps, filled by rows from files and by rows from the
 * server, which is_base tells apart. The maps are keyed by place so that walking them gives the
 * display order, and a lookup by id has to scan. File rows are numbered as they are read, while a
 * server row brings its own place; addSVData drops the earlier server rows before it adds new
 * ones. A separate table lists card ids for which only presence is asked.
 */
#include "shared/masterdata/card_group_tables.h"

REGISTER_FIXED_TABLE(CardGroupDataContainer);
REGISTER_FIXED_TABLE(CardHowToBlackListDataContainer);

namespace {

using card_filtersort::FILTER_CONFIG;

// The order matters to filterOf, which compares ranges and counts bits from the first value of a
// block. The SEX and RARITYPLUS values must stay together, with RARITYPLUS last.
NAMED_ENUM(FILTER_TYPE, int32_t, GROUP, EVO_GOD, EVO_GOD_MAT, LIMIT_BREAK, SEX_MALE, SEX_FEMALE,
           SEX_INTERSEX, SEX_UNKNOWN, RARITYPLUS_NONE, RARITYPLUS_PURPLE, RARITYPLUS_WHITE,
           RARITYPLUS_RED, RARITYPLUS_GREEN);

// The filter that a group stands for, and its bit within that filter.
std::pair<FILTER_CONFIG, int32_t> filterOf(FILTER_TYPE type) {
  using enum FILTER_TYPE;
  // The distance from the block's first value gives the bit: SEX_UNKNOWN is 3 after SEX_MALE, so 1
  // << 3 = 8.
  const auto bitFrom = [&](FILTER_TYPE first) { return 1 << (toInt(type) - toInt(first)); };
  // Must be tested before SEX_MALE, since the rarity values are greater than that one too.
  if (type >= RARITYPLUS_NONE) return {FILTER_CONFIG::RARITYPLUS, bitFrom(RARITYPLUS_NONE)};
  if (type >= SEX_MALE) return {FILTER_CONFIG::SEX, bitFrom(SEX_MALE)};
  switch (type) {
    case EVO_GOD: return {FILTER_CONFIG::EXCEPT_ONLY_EVO_GOD, 0};
    case EVO_GOD_MAT: return {FILTER_CONFIG::EXCEPT_ONLY_EVO_GOD_MAT, 0};
    case LIMIT_BREAK: return {FILTER_CONFIG::EXCEPT_ONLY_LIMIT_BREAK, 0};
    default: return {FILTER_CONFIG::GROUP, 0};
  }
}

template <class Row>
Row findById(const std::map<int32_t, Row>& rows, int32_t id) {
  // The key is the place and not the id, hence the scan. If two rows share an id, the one with the
  // lower place wins.
  for (const auto& [place, row] : rows) {
    if (row->id == id) return row;
  }
  return nullptr;
}

template <class Row>
std::vector<Row> findEach(const std::map<int32_t, Row>& rows, const std::vector<int32_t>& ids) {
  std::vector<Row> found;
  for (const int32_t id : ids) {
    // Unknown ids leave no gap, so the result can be shorter than the list and must not be matched
    // to it by position. An id given twice is found twice.
    if (const Row row = findById(rows, id)) found.push_back(row);
  }
  return found;
}

}  // namespace

CardGroupDataContainer::CardGroupDataContainer() {
  using Self = CardGroupDataContainer;
  addFile("Container/card/card_base_group.csv", bind(this, &Self::readGroup));
  addFile("Container/card/card_base_category.csv", bind(this, &Self::readCategory));
}

void CardGroupDataContainer::clear() {
  // The base does not know these two maps. If they kept their rows, a reload would number the new
  // ones on from the old.
  m_group_datacontainer.clear();
  m_category_datacontainer.clear();
  DataContainerBase::clear();
}

void CardGroupDataContainer::readGroup(CSV& row) {
  CardGroupCsvData group{.is_base = true};
  row.read(group.id, group.name, group.category_id);
  std::tie(group.filter_config, group.filter_value) = filterOf(row.popEnum<FILTER_TYPE>());
  addGroup(std::ssize(m_group_datacontainer), std::move(group));
}

void CardGroupDataContainer::readCategory(CSV& row) {
  CardCategoryCsvData category{.is_base = true};
  row.read(category.id, category.name, category.view_type);
  addCategory(std::ssize(m_category_datacontainer), std::move(category));
}

void CardGroupDataContainer::addGroup(int32_t place, CardGroupCsvData group) {
  // emplace leaves an existing entry alone. With three file rows at places 0 to 2, a server row of
  // order 2 is dropped and one of order 3 is added.
  m_group_datacontainer.emplace(place, makePtr<CardGroupCsvData>(std::move(group)));
}

void CardGroupDataContainer::addCategory(int32_t place, CardCategoryCsvData category) {
  m_category_datacontainer.emplace(place, makePtr<CardCategoryCsvData>(std::move(category)));
}

void CardGroupDataContainer::removeServerRows() {
  const auto isServers = [](const auto& entry) { return !entry.second->is_base; };
  std::erase_if(m_group_datacontainer, isServers);
  std::erase_if(m_category_datacontainer, isServers);
}

CardGroupDataContainer::Group CardGroupDataContainer::getGroupCsvData(int32_t group_id) const {
  return findById(m_group_datacontainer, group_id);
}

auto CardGroupDataContainer::getGroupCsvDatas(int32_t category_id) const -> std::vector<Group> {
  std::vector<Group> groups;
  for (const auto& [place, group] : m_group_datacontainer) {
    // CATEGORY_ALL_ID takes in every group, whatever category the group itself names.
    if (category_id == CATEGORY_ALL_ID || group->category_id == category_id)
      groups.push_back(group);
  }
  return groups;
}

auto CardGroupDataContainer::getGroupCsvDatas(const std::vector<int32_t>& group_ids) const
    -> std::vector<Group> {
  return findEach(m_group_datacontainer, group_ids);
}

auto CardGroupDataContainer::getCategoryCsvData(int32_t category_id) const -> Category {
  return findById(m_category_datacontainer, category_id);
}

auto CardGroupDataContainer::getCategoryCsvDatas() const -> std::vector<Category> {
  std::vector<Category> categories;
  for (const auto& [place, category] : m_category_datacontainer) categories.push_back(category);
  return categories;
}

auto CardGroupDataContainer::getCategoryCsvDatas(const std::vector<int32_t>& category_ids) const
    -> std::vector<Category> {
  return findEach(m_category_datacontainer, category_ids);
}

CardHowToBlackListDataContainer::CardHowToBlackListDataContainer() {
  addFile("Container/card/card_how_to_blacklist.csv");
  setMissingFileWarning("not found card exp csv data!! file_path");
}
