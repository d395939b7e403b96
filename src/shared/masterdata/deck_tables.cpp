/*
 * Fills two lookup tables from the deck CSV files. The auto edit container registers one row
 * parser per file: the commander rows go into the inherited map, the detail and allotment rows
 * into two maps of its own, by id. The fixed deck container keeps a vector with one entry per id
 * and fills that entry's decks row by row. The parsers pop cells from left to right, so the order
 * of their calls is the column order of the files.
 */
#include "shared/masterdata/deck_tables.h"

REGISTER_FIXED_TABLE(DeckAutoEditDataContainer);
REGISTER_FIXED_TABLE(DeckFixDataContainer);

DeckAutoEditDataContainer::DeckAutoEditDataContainer() {
  addFile(std::string(DECK_AUTO_EDIT_CSV_FILE_PATH),
          bind(this, &DeckAutoEditDataContainer::onAutoEditImportantCsvParse));
  addFile(std::string(DECK_AUTO_EDIT_DETAIL_FILE_PATH),
          bind(this, &DeckAutoEditDataContainer::onAutoEditImportantDetailCsvParse));
  addFile(std::string(DECK_AUTO_ALLOTMENT_FILE_PATH),
          bind(this, &DeckAutoEditDataContainer::onAutoEditAllotmentCsvParse));
}

// The two id maps belong to this class, so they are emptied here. Rows left in them would win over
// reloaded ones, because the parsers insert with try_emplace.
void DeckAutoEditDataContainer::clear() {
  m_auto_edit_detail_datacontainer.clear();
  m_auto_allotment_datacontainer.clear();
  DataContainerBase::clear();
}

bool DeckAutoEditDataContainer::loadCsvData(std::string_view data, std::string_view file_path) {
  const bool is_own = file_path == DECK_AUTO_EDIT_CSV_FILE_PATH ||
                      file_path == DECK_AUTO_EDIT_DETAIL_FILE_PATH ||
                      file_path == DECK_AUTO_ALLOTMENT_FILE_PATH;
  return is_own && DataContainerBase::loadCsvData(data, file_path);
}

Ptr<const DeckAutoEditDetailCsvData> DeckAutoEditDataContainer::getAutoEditDetailCsvData(
    int32_t id) const {
  const auto found = m_auto_edit_detail_datacontainer.find(id);
  return found == m_auto_edit_detail_datacontainer.end() ? nullptr : found->second;
}

Ptr<const DeckAutoAllotmentCsvData> DeckAutoEditDataContainer::getDeckAutoAllotmentCsvData(
    int32_t id) const {
  const auto found = m_auto_allotment_datacontainer.find(id);
  return found == m_auto_allotment_datacontainer.end() ? nullptr : found->second;
}

// A commander type may take several rows; they add to one list.
void DeckAutoEditDataContainer::onAutoEditImportantCsvParse(CSV& row) {
  const auto type = row.popEnum<DRAVEL_TYPE>(DRAVEL_TYPE::NULL_);
  const int32_t id = row.popInt();
  if (const auto held = m_datacontainer.find(type); held != m_datacontainer.end()) {
    held->second->detail_id_list.push_back(id);
  } else {
    add(type, {type, {id}});
  }
}

void DeckAutoEditDataContainer::onAutoEditImportantDetailCsvParse(CSV& row) {
  DeckAutoEditDetailCsvData data;
  data.id = row.popInt();
  data.name = row.popString();
  // One column per member of IMPORTANT_TYPE, in the order of the enum, so a new member also needs
  // a new column at the same place.
  for (int32_t& num : data.card_num_ary) num = row.popInt();
  m_auto_edit_detail_datacontainer.try_emplace(data.id, makePtr<DeckAutoEditDetailCsvData>(data));
}

void DeckAutoEditDataContainer::onAutoEditAllotmentCsvParse(CSV& row) {
  DeckAutoAllotmentCsvData data;
  data.id = row.popInt();
  data.name = row.popString();
  for (int32_t i = 0; i < DeckAutoAllotmentCsvData::FILTER_MAXNUM; ++i) {
    std::string name = row.popString();
    // Both cells are popped before the pair is judged, so a skipped pair still uses up its two
    // columns and the weights start at the right one. A count of 3 asks for three cards of the
    // filter, -1 puts the name on the reject list, and 0 or an empty name drops the pair.
    const int32_t num = row.popInt();
    if (num == 0 || name.empty()) continue;
    if (num < 0) {
      data.reject_filter_list.push_back(std::move(name));
    } else {
      data.filter_num_list.push_back({std::move(name), num});
    }
  }
  // The columns follow the file, not the struct, which declares weight_skill_value and
  // weight_target_all ahead of these four.
  data.weight_hp = row.popInt();
  data.weight_atk = row.popInt();
  data.weight_int = row.popInt();
  data.weight_mnd = row.popInt();
  for (int32_t& weight : data.weight_skill_value) weight = row.popInt();
  data.weight_target_all = row.popInt();
  // The first row of an id stays; try_emplace ignores a later one.
  m_auto_allotment_datacontainer.try_emplace(data.id, makePtr<DeckAutoAllotmentCsvData>(data));
}

Ptr<DeckFixCsvData::Deck> DeckFixCsvData::getDeck(DRAVEL_TYPE dravel_type) const {
  // Types count from 1 and the array from 0: value 1 is decks[0], while value 0 gives -1 and fails
  // the range check.
  const int32_t index = toInt(dravel_type) - 1;
  return index >= 0 && index < std::ssize(decks) ? decks[index] : nullptr;
}

void DeckFixCsvData::setDeck(DRAVEL_TYPE dravel_type, Ptr<Deck> deck) {
  const int32_t index = toInt(dravel_type) - 1;
  // A deck for a type outside the array is dropped without a word.
  if (index >= 0 && index < std::ssize(decks)) decks[index] = std::move(deck);
}

DeckFixDataContainer::DeckFixDataContainer() {
  addFile(std::string(DECK_FIX_DATA_CSV_FILE_PATH), bind(this, &DeckFixDataContainer::onParser));
}

void DeckFixDataContainer::clear() {
  m_datacontainer.clear();
  DataContainerBase::clear();
}

bool DeckFixDataContainer::loadCsvData(std::string_view data, std::string_view /*file_path*/) {
  return DataContainerBase::loadCsvData(data, DECK_FIX_DATA_CSV_FILE_PATH);
}

Ptr<const DeckFixCsvData> DeckFixDataContainer::getDeckFixCsvData(int32_t id) const {
  const auto found =
      std::ranges::find(m_datacontainer, id, [](const auto& each) { return each->id; });
  return found == m_datacontainer.end() ? nullptr : *found;
}

Ptr<const DeckFixCsvData::Deck> DeckFixDataContainer::getDeckFixCsvData(
    int32_t id, DRAVEL_TYPE dravel_type) const {
  // Null has three causes here: an unknown id, a type outside the array, or a type that has no row
  // for this id.
  const auto entry = getDeckFixCsvData(id);
  return entry ? entry->getDeck(dravel_type) : nullptr;
}

// The first row of an id and type wins.
void DeckFixDataContainer::onParser(CSV& row) {
  const int32_t id = row.popInt();
  const auto type = row.popEnum<DRAVEL_TYPE>(DRAVEL_TYPE::NULL_);
  if (type == DRAVEL_TYPE::NULL_) return;
  auto found = std::ranges::find(m_datacontainer, id, [](const auto& each) { return each->id; });
  if (found != m_datacontainer.end() && (*found)->getDeck(type)) return;
  auto deck = makePtr<DeckFixCsvData::Deck>();
  parserBuddyDeck(row, *deck);
  if (found == m_datacontainer.end()) {
    m_datacontainer.push_back(makePtr<DeckFixCsvData>(DeckFixCsvData{.id = id}));
    // push_back may move the vector's storage, and found was the end iterator anyway, so it is set
    // anew to the added entry before it is used below.
    found = std::prev(m_datacontainer.end());
  }
  (*found)->setDeck(type, std::move(deck));
}

void DeckFixDataContainer::parserBuddyDeck(CSV& row, DeckFixCsvData::Deck& deck) {
  for (auto& buddy : deck.buddy_deck) {
    buddy.id = row.popInt();
    buddy.lv = row.popInt();
  }
}
