/*
 * Parses the card CSV files into rows keyed by id and answers lookups on them. A table's
 * constructor names its files, and the base class passes their lines to the parsers in that order.
 * The converters read columns through a cursor that moves with every read, so the order of calls
 * is the column order. Lists that a table keeps beside the base's rows are emptied in its own
 * clear() before a reload.
 */
#include "shared/masterdata/card_tables.h"

// Stores a getter without making the table. The order of these lines does not matter: the list in
// data_container.cpp sets the load order.
REGISTER_FIXED_TABLE(CardDataContainer);
REGISTER_FIXED_TABLE(CardEvoDataContainer);
REGISTER_FIXED_TABLE(CardExpDataContainer);
REGISTER_FIXED_TABLE(CardFusionExtendDataContainer);

namespace {

using PARAM = CardCsvData::PARAM;

// Columns run parameter by parameter: initial, maximum and bonus hp, then the same three for atkp,
// intp and mndp, twelve in all.
void readParams(CSV& row, PARAM& init, PARAM& max, PARAM& bonus) {
  for (const auto value : {&PARAM::hp, &PARAM::atkp, &PARAM::intp, &PARAM::mndp}) {
    row.read(init.*value, max.*value, bonus.*value);
  }
}

// Whether the fields of a group that the line holds from the cursor on are all empty.
bool CheckEmpty(const CSV& row, int32_t count) {
  // Clamped to the line: with the cursor at 10, a count of 3 and 12 fields, only fields 10 and 11
  // are checked. With nothing left, the group counts as empty.
  const int32_t end = std::min(row.param_pos() + count, row.getParamCount());
  for (int32_t param = row.param_pos(); param < end; ++param) {
    if (!row.getParam(param).empty()) return false;
  }
  return true;
}

// Past a group. On a line that ends inside or before it, `skip` would stop on the line's last
// field, and the next column would read that field again.
void skipGroup(CSV& row, int32_t count) {
  // Strict, because a group that ends the line has no next column: cursor 10 plus 3 on a line of
  // 13 fields goes to the loop.
  if (row.param_pos() + count < row.getParamCount()) return row.skip(count);
  while (!row.isParamEnd()) row.nextParam();
}

// An all-empty group gives the shared one; otherwise a field left empty keeps its value there.
template <size_t N>
std::array<int32_t, N> parseGroup(CSV& row, const std::array<int32_t, N>& empty) {
  // The cursor has to pass the whole group here too, or the columns after it would be read from
  // the wrong place.
  if (CheckEmpty(row, N)) {
    skipGroup(row, N);
    return empty;
  }
  std::array<int32_t, N> values = empty;
  row.read(values);
  return values;
}

CardDataContainer::SupportSkills ParseSupportSkills(CSV& row) {
  return parseGroup(row, CardDataContainer::EmptySupportSkills);
}

CardDataContainer::GroupIDs ParseGloupIDs(CSV& row) {
  return parseGroup(row, CardDataContainer::EmptyGloupIDs);
}

// A column added to the file must be read at the same point here, or every later field takes its
// neighbour's value.
CardCsvData convertCardCsvData(CSV& row) {
  CardCsvData card{.love_max = -1};
  CardCsvData::SKILL_ID& skill = card.skill_id;
  CardCsvData::PROFILE& profile = card.profile;
  row.read(card.id, card.base_cardid, card.same_cardid, card.same_supportcardid, card.eponym,
           card.name, card.is_stack);
  card.rarity = row.popEnum2Int<RARITY>();
  card.rarity_plus = row.popEnum2Int<RARITYPLUS>();
  row.read(card.cost);
  readParams(row, card.param_init, card.param_max, card.param_bonus);
  readParams(row, card.alchemist_param_init, card.alchemist_param_max, card.alchemist_param_bonus);
  row.read(card.limit_count, card.lv_max, card.love_max, card.fame_max, skill.normal_skillid,
           skill.dravel_skillid);
  skill.support_skillids = ParseSupportSkills(row);
  row.read(skill.call_skillid, skill.passive_skillid, skill.skilllv_max, skill.cutin_kind,
           skill.summon_id, card.pict_id);
  card.enlarged_size = row.popEnum2Int<ui::cardinfo::ENLARGED_SIZE>();
  row.read(card.exp_table_id, card.sell, card.mat_type, card.flavor_text, card.author, card.voicer,
           profile.sex, profile.bust, profile.waist, profile.hip, profile.height, profile.weight,
           profile.hand);
  profile.group_ids = ParseGloupIDs(row);
  row.read(card.disp_profile, card.comments, card.voices, card.is_downloading_view);
  return card;
}

CardCsvData convertTokenCsvData(CSV& row) {
  using enum CardCsvData::VOICE_TYPE;
  CardCsvData token;
  row.read(token.id, token.eponym, token.name);
  token.rarity = row.popEnum2Int<RARITY>();
  row.read(token.pict_id.normal, token.voices[toInt(SKILL_INVOKE1)],
           token.voices[toInt(SKILL_INVOKE2)]);
  // The file has no family columns, so a token becomes its own base and its own equal.
  token.base_cardid = token.same_cardid = token.same_supportcardid = token.id;
  token.skill_id.support_skillids = CardDataContainer::EmptySupportSkills;
  token.profile.group_ids = CardDataContainer::EmptyGloupIDs;
  return token;
}

// How many items dismantling a card of a rarity yields, and which.
struct DisassemblyRow {
  RARITY rarity = RARITY::NULL_;
  int32_t item_id = 0;
  int32_t num = 0;
};

DisassemblyRow convertDisassemblyCsvData(CSV& row) {
  DisassemblyRow read;
  read.rarity = row.popEnum<RARITY>();
  row.read(read.item_id, read.num);
  return read;
}

}  // namespace

// card.csv and card_alchemist.csv fill the same map, where the first row of an id stays: an id in
// both keeps the values from card.csv.
CardDataContainer::CardDataContainer() {
  using Self = CardDataContainer;
  addFile("Container/card/card.csv", bind(this, &Self::onCardCsvParser));
  addFile("Container/card/card_token.csv", bind(this, &Self::onCardTokenCsvParser));
  addFile("Container/card/card_extract.csv", bind(this, &Self::onDisassemblyCsvParse));
  addFile("Container/card/card_alchemist.csv", bind(this, &Self::onCardCsvParser));
}

// The parsers use emplace, which leaves an existing key alone, so entries left here would win over
// reloaded ones.
void CardDataContainer::clear() {
  m_cardTokenDataContainer.clear();
  m_disassemblyDataContainer.clear();
  m_disassembly_item_id = 0;
  DataContainerBase::clear();
}

void CardDataContainer::onCardCsvParser(CSV& row) {
  const int32_t id = row.getInt();
  add(id, convertCardCsvData(row));
}

void CardDataContainer::onCardTokenCsvParser(CSV& row) {
  const auto token = makePtr<CardCsvData>(convertTokenCsvData(row));
  m_cardTokenDataContainer.emplace(token->id, token);
}

void CardDataContainer::onDisassemblyCsvParse(CSV& row) {
  const DisassemblyRow read = convertDisassemblyCsvData(row);
  // One item id serves all rarities and comes from the last line read, while the count of a rarity
  // comes from its first line.
  m_disassembly_item_id = read.item_id;
  m_disassemblyDataContainer.emplace(read.rarity, read.num);
}

Ptr<const CardCsvData> CardDataContainer::getCardTokenCsvData(int32_t id) const {
  const auto found = m_cardTokenDataContainer.find(id);
  return found == m_cardTokenDataContainer.end() ? nullptr : found->second;
}

CardDataContainer::Cards CardDataContainer::select(
    const std::function<bool(const CardCsvData&)>& wanted) const {
  Cards cards;
  for (const auto& [id, card] : m_datacontainer) {
    if (wanted(*card)) cards.push_back(card);
  }
  return cards;
}

// Any member of a family gives the same list: if 100 and 101 both have the same_cardid 100, either
// id yields both, in ascending order. An unknown id yields an empty list.
CardDataContainer::Cards CardDataContainer::getCardCsvDataArray(int32_t cardid) const {
  const Ptr<const CardCsvData> card = find(cardid);
  if (!card) return {};
  return select([&](const CardCsvData& other) { return other.same_cardid == card->same_cardid; });
}

CardDataContainer::Cards CardDataContainer::getDownloadingViewIds() const {
  // A pointer to a data member works as the test: calling it with a card reads the flag.
  return select(&CardCsvData::is_downloading_view);
}

int32_t CardDataContainer::getDisassemblyItemNum(RARITY rarity) const {
  const auto found = m_disassemblyDataContainer.find(rarity);
  return found == m_disassemblyDataContainer.end() ? 0 : found->second;
}

CardEvoDataContainer::CardEvoDataContainer() {
  addFile("Container/card/card_evolution.csv", bind(this, &CardEvoDataContainer::onCsvParser));
}

void CardEvoDataContainer::clear() {
  m_mat_list.clear();
  m_god_mat_list.clear();
  DataContainerBase::clear();
}

void CardEvoDataContainer::onCsvParser(CSV& row) {
  const int32_t base_cardid = row.popInt();
  // A card has one line for each evolution. add() changes nothing when the key exists, so two
  // lines for 100 give one row with two evo_infos.
  add(base_cardid, {.base_cardid = base_cardid});
  m_datacontainer.at(base_cardid)->evo_infos.push_back(loadEvoInfoParam(row));
}

const CardEvoCsvData::EvoInfo CardEvoCsvData::EvoInfo::Empty;

CardEvoCsvData::EvoInfo CardEvoDataContainer::loadEvoInfoParam(CSV& row) {
  // The cursor is past the base id, so this tests the type column. The card still gets an entry,
  // but no materials are recorded.
  if (row.isParamEmpty()) return CardEvoCsvData::EvoInfo::Empty;
  CardEvoCsvData::EvoInfo info;
  row.read(info.type);
  info.is_lv_takeover = row.popInt() > 0;
  row.read(info.price, info.cardid);
  // Fields past the end of the line read 0: the slots that it leaves out are empty, and their id 0
  // is listed among the materials too.
  for (auto& material : info.mat_infos) {
    row.read(material);
    m_mat_list.insert(material.id);
    if (info.type == EVOLUTION_TYPE::GOD) m_god_mat_list.insert(material.id);
  }
  return info;
}

int32_t CardEvoDataContainer::getBeforeEvoCardID(int32_t id) const {
  for (const auto& [base_cardid, row] : m_datacontainer) {
    // Keys ascend, so no later row can qualify. An equal key is still examined: a card listed as
    // its own evolution yields itself, which getBaseEvoCardID() has to catch.
    if (base_cardid > id) break;
    if (std::ranges::count(row->evo_infos, id, &CardEvoCsvData::EvoInfo::cardid))
      return base_cardid;
  }
  return 0;
}

// With 10 evolving into 11 and 11 into 12, the id goes from 12 to 11 to 10, where 0 ends the walk.
// Every step leads to a smaller id, so it cannot circle.
int32_t CardEvoDataContainer::getBaseEvoCardID(int32_t id) const {
  while (true) {
    const int32_t before = getBeforeEvoCardID(id);
    if (before == 0 || before == id) return id;
    id = before;
  }
}

// Lines vary in length. Empty fields and those starting with # are dropped and later ones move up:
// 5,100,,#memo,250 gives the id 5 and the steps 100 and 250.
CardExpCsvData CardExpCsvData::read(CSV& row) {
  CardExpCsvData data{.id = row.popInt()};
  while (!row.isParamEnd()) {
    const std::string_view step = row.popParam();
    if (!step.empty() && !step.starts_with('#')) data.exp_table.push_back(Global::parseInt(step));
  }
  return data;
}

CardExpDataContainer::CardExpDataContainer() {
  addFile("Container/card/card_lvup_exp.csv", bind(this, [this](CSV& row) {
            const CardExpCsvData data = CardExpCsvData::read(row);
            add(data.id, data);
          }));
  setMissingFileWarning("not found card exp csv data!! file_path");
}

CardFusionExtendDataContainer::CardFusionExtendDataContainer() {
  addFile("Container/card/card_fusion_extend.csv");
  setMissingFileWarning("not found card_fusion_extend csv data!! file_path=");
}
