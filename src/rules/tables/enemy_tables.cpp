/*
 * Turns the enemy files into lookup tables, from enemies and their skills to parties, hints and
 * screen layouts. Enemies, voices, level-up rows, AI orders and parties go as whole files to
 * `LazyRows` with a parse function, while hints and layouts have a callback for each line. Parse
 * functions take cells in column order, so a change in one read shifts all that follow. Parameter
 * cells change meaning with the target or trigger before them, and `paramReadersOf` picks their
 * readers once that cell is known.
 */
#include "rules/tables/enemy_tables.h"

#include "shared/log/dbg.h"

REGISTER_FIXED_TABLE(EnemyDataContainer);
REGISTER_FIXED_TABLE(EnemyPartyDataContainer);
REGISTER_FIXED_TABLE(EnemyLevelupDataContainer);
REGISTER_FIXED_TABLE(EnemyAIOrderDataContainer);
REGISTER_FIXED_TABLE(EnemyUIPosDataContainer);
REGISTER_FIXED_TABLE(EnemyTribalDataContainer);

namespace {

constexpr CellReader kAttr = nameCell<ATTR>;
constexpr CellReader kKind = nameCell<SKILL_KIND>;
constexpr CellReader kBuff = nameCell<SKILL_ROLE_KIND_BUFF>;
constexpr CellReader kDebuff = nameCell<SKILL_ROLE_KIND_DEBUFF>;
constexpr CellReader kPhysics = nameCell<SKILL_PHYSICS_TYPE>;
constexpr CellReader kParam = nameCell<SKILL_ROLE_BATTLE_PARAM>;
constexpr CellReader kUser = nameCell<DRAVEL_TYPE>;
constexpr CellReader kEnemy = nameCell<ENEMY_AI_ORDER_TRIGGER_ENEMY_TYPE>;

// Serves as the reader for targets without parameters. A filled cell is logged and read as 0, and
// the row still loads.
int64_t unexpectedCell(std::string_view cell) {
  if (!cell.empty()) Dbg::LogError(fmt::format("This enemy target takes no parameter: {}", cell));
  return 0;
}

// The inner list holds the readers of the first cells by position, and `rest` reads the cells
// after them. USER_DEBUFF_DUPLICATE_SELECT, for example, reads a debuff name and then a selection
// rule.
CellReaders paramReadersOf(ENEMY_AI_TARGET target) {
  using enum ENEMY_AI_TARGET;
  switch (target) {
    case USER_PARAM_BUFF:
    case USER_PARAM_DEBUFF: return {{kParam}};
    case USER_HP:
    case USER_HP_RATE:
    case USER_HAND_NUM: return {{kUser}};
    case USER_DEBUFF: return {.rest = kDebuff};
    case USER_DEBUFF_DUPLICATE_SELECT: return {{kDebuff, nameCell<ENEMY_AI_TARGET_SELECT_RULE>}};
    // This rests on the order of the enumeration: targets up to TRIGGER_TARGET without a case take
    // plain numbers, and later ones take nothing. A new target needs the right place in that order
    // or a case of its own.
    default: return {.rest = target <= TRIGGER_TARGET ? numberCell : unexpectedCell};
  }
}

CellReaders paramReadersOf(ENEMY_AI_ORDER_TRIGGER trigger) {
  // Several triggers have the name of the enumeration that they take.
  using enum ENEMY_AI_ORDER_TRIGGER;
  switch (trigger) {
    case NULL_: return {.rest = unusedCell};
    // The leading `::` is needed because `using enum` makes the bare name mean the trigger here.
    case BAD_STATUS: return {.rest = nameCell<::BAD_STATUS>};
    case DEAD_COUNT: return {{kEnemy}};
    case SKILL_ROLE_KIND_DEBUFF_NOW_TURN:
    case SKILL_ROLE_KIND_DEBUFF:
    case SKILL_ROLE_KIND_DEBUFF_BY_USER:
    case SKILL_ROLE_KIND_DEBUFF_BY_ENEMY:
    case SKILL_ROLE_KIND_DEBUFF_BY_ENEMY_AND: return {.rest = kDebuff};
    case SKILL_ROLE_KIND_BUFF:
    case SKILL_ROLE_KIND_BUFF_NOW_TURN_BY_USER:
    case SKILL_ROLE_KIND_BUFF_BY_USER: return {.rest = kBuff};
    case ATTR: return {.rest = kAttr};
    case ENEMY_DEAD:
    case ENEMY_ALIVE:
    case ENEMY_ALIVE_OR: return {.rest = kEnemy};
    case DAMAGE_NUM: return {{kPhysics}};
    case SKILL_KIND: return {.rest = kKind};
    case ENCHANT_DAMAGE:
    case USER_CURSE:
    case USER_BLESS: return {{kAttr}};
    case USER_PARAM_ONE: return {{kUser, kParam}};
    case USER_PARAM_RANK: return {{kParam}};
    case USER_HP_RATE_ONE:
    case DEAL_NUM_ONE:
    case USER_HAND_NUM_ONE:
    case USER_DEAD:
    case USER_BURST_GAUGE_VALUE:
    case USER_BURST_SKILL_RECHARGE:
    case USER_HAND_CARD_OR:
    case USER_HAND_CARD_AND:
    case USER_PLAY_CARD_OR:
    case USER_PLAY_CARD_AND: return {{kUser}};
    case SKILL_ROLE_KIND_DEBUFF_BY_ENEMY_ONE:
    // The first cell says which enemy is meant, and the cells after it are read as debuff names.
    case SKILL_ROLE_KIND_DEBUFF_BY_ENEMY_ONE_AND: return {{kEnemy}, kDebuff};
    case SKILL_ROLE_KIND_DEBUFF_BY_USER_ONE:
    case SKILL_ROLE_KIND_DEBUFF_BY_USER_ONE_AND: return {{kUser}, kDebuff};
    case SKILL_ROLE_KIND_BUFF_BY_USER_ONE:
    case SKILL_ROLE_KIND_BUFF_BY_USER_ONE_AND:
    case USER_CARD_BUFF: return {{kUser}, kBuff};
    case ATTACK_AND_ENCHANT_DAMAGE:
    case ATTACK_AND_ENCHANT_DAMAGE_TURN_APPOINT:
      // Readers go by position, so the two number cells must stay listed to keep the attribute in
      // the fourth cell and the physics type in the fifth.
      return {{kEnemy, numberCell, numberCell, kAttr, kPhysics}};
    case ALL_DAMAGE:
    case ALL_DAMAGE_TURN_APPOINT:
      return {{kEnemy, numberCell, numberCell, kAttr, kPhysics, nameCell<SKILL_ROLE_DOT>}};
    case USER_EXEC_CURSE:
    case USER_EXEC_BLESS:
    case USER_PLAY_CARD_NUM_TOTAL: return {{kAttr, kKind}};
    case USER_PLAY_CARD_NUM: return {{kUser, kAttr, kKind}};
    case TURN_SKILL_ATTACK_DAMAGE: return {{kAttr, kPhysics}};
    case USER_BURST_GAUGE_STATE: return {{kUser, nameCell<::USER_BURST_GAUGE_STATE>}};
    case USER_BURST_BUFF:
    case USER_BURST_BUFF_AND: return {{kUser, numberCell}, kBuff};
    // A number comes first, then a range whose two ends have a reader each.
    case AI_VAR: return {{numberCell, lowerBoundCell, upperBoundCell}, unusedCell};
    default: return {};
  }
}

// The columns are read by hand, not through FIELDS, because the model and puppet names go through
// `popAssetName`.
EnemyCsvData parseEnemy(CSV& line) {
  EnemyCsvData row;
  line.read(row.id, row.tribalid);
  row.model_id = popAssetName(line);
  line.read(row.effect_scale, row.image_id);
  row.puppet_fname = popAssetName(line);
  line.read(row.name, row.attr, row.hp, row.atkp, row.intp, row.mndp, row.def, row.mdef,
            row.damage_down, row.attr_fixed_fire, row.attr_fixed_ice, row.attr_fixed_wind,
            row.attr_fixed_light, row.attr_fixed_dark, row.trance_gauge_limit,
            row.over_heat_gauge_limit, row.over_heat_turn, row.over_heat_turn_add_resist_rate,
            row.size, row.voice_csv_id, row.is_deaddirection_skip);
  return row;
}

EnemyVoiceCsvData parseVoice(CSV& line) { return line.readRow<EnemyVoiceCsvData>(); }

// A column for each member from the first after NULL up to `last`.
template <class E>
void readRates(CSV& line, std::span<int32_t> rates, E last) {
  // Element 0 belongs to NULL and has no column, so it keeps its 0. If `last` has the value 5,
  // five cells fill elements 1 to 5. A wrong `last` would shift every column read afterwards.
  for (int32_t& rate : rates.subspan(1, toInt(last))) line.read(rate);
}

// Takes the same columns whether or not the place is filled, so that the next skill in the line
// starts at its own first cell.
EnemyLevelupCsvData::SKILL parseSkill(CSV& line) {
  EnemyLevelupCsvData::SKILL skill;
  line.read(skill.id, skill.ai_id, skill.priority, skill.target.target_type);
  const bool is_empty = skill.id < 1;
  // The target cell of an empty place has no say in how its parameters are read: the default
  // readers just move past them.
  const CellReaders readers = is_empty ? CellReaders{} : paramReadersOf(skill.target.target_type);
  readers.read(line, skill.target.target_param);
  line.read(skill.consume_action_num, skill.exec_max, skill.exec_rate,
            skill.is_rate_failed_add_flag);
  // Whatever else an empty place had in its cells is dropped. An id of -1, for example, comes out
  // as 0, the mark of an empty place.
  return is_empty ? EnemyLevelupCsvData::SKILL{} : skill;
}

EnemyLevelupCsvData parseLevelup(CSV& line) {
  EnemyLevelupCsvData row;
  line.read(row.id, row.hp_bar_num);
  readRates(line, row.attr_rates, ATTR::NEUTRAL);
  readRates(line, row.bad_statuss, BAD_STATUS::CARD_TRAP_DOT);
  readRates(line, row.dot_cut_rates, SKILL_ROLE_DOT::ELECTRIC);
  line.read(row.default_awake, row.turn_action_num, row.passive_skill, row.call_skills);
  for (auto& skill : row.skills) skill = parseSkill(line);
  return row;
}

EnemyAIOrderCsvData parseOrder(CSV& line) {
  EnemyAIOrderCsvData row;
  line.read(row.id, row.party, row.trance_gauge, row.hp, row.turn, row.trigger.trigger);
  // These cells can be read only now, as the trigger just read decides what they hold.
  paramReadersOf(row.trigger.trigger).read(line, row.trigger.param);
  return row;
}

EnemyPartyCsvData parseParty(CSV& line) {
  auto row = line.readRow<EnemyPartyCsvData>();
  // A negative map stands for the default, so -1 becomes 1000, while 0 is kept as a map id.
  if (row.map_id < 0) row.map_id = EnemyPartyCsvData::kDefaultMap;
  return row;
}

}  // namespace

// Both enemy sets share one parser, so the rows sent for a battle need the same columns as
// enemy.csv. The two voice files fill one table.
EnemyDataContainer::EnemyDataContainer()
    : m_enemies(parseEnemy), m_extension(parseEnemy), m_voices(parseVoice) {
  addWholeFile("Container/enemy/enemy_voice.csv", m_voices.fileReader(this));
  addWholeFile("Container/enemy/enemy.csv", m_enemies.fileReader(this));
  addWholeFile("Container/enemy/tower/tower_enemy_voice.csv", m_voices.fileReader(this));
}

void EnemyDataContainer::clear() {
  // The sent rows go as well here, whereas `EnemyLevelupDataContainer::clear` keeps its own.
  m_extension.clear();
  m_voices.clear();
  m_enemies.clear();
  DataContainerBase::clear();
}

// A sent row replaces the file's row as a whole, with no merging of fields. The result is null
// when neither set has the id.
Ptr<const EnemyCsvData> EnemyDataContainer::getEnemyCsvData(int32_t id) const {
  const auto sent = m_extension.find(id);
  return sent ? sent : m_enemies.find(id);
}

EnemyLevelupDataContainer::EnemyLevelupDataContainer()
    : m_rows(parseLevelup), m_extension(parseLevelup) {
  addWholeFile("Container/enemy/enemy_lvup.csv", m_rows.fileReader(this));
  setMissingFileWarning(kMissingFileWarning);
}

void EnemyLevelupDataContainer::clear() {
  m_rows.clear();
  DataContainerBase::clear();
}

Ptr<const EnemyLevelupCsvData> EnemyLevelupDataContainer::getEnemyLevelupCsvData(int32_t id) const {
  const auto sent = m_extension.find(id);
  return sent ? sent : m_rows.find(id);
}

// Both files feed one table, so a skill's `ai_id` finds its row without knowing which file holds
// it.
EnemyAIOrderDataContainer::EnemyAIOrderDataContainer() : m_rows(parseOrder) {
  addWholeFile("Container/enemy/enemy_ai_order.csv", m_rows.fileReader(this));
  addWholeFile("Container/enemy/tower/tower_enemy_ai_order.csv", m_rows.fileReader(this));
  setMissingFileWarning(kMissingFileWarning);
}

void EnemyAIOrderDataContainer::clear() {
  m_rows.clear();
  DataContainerBase::clear();
}

EnemyPartyDataContainer::EnemyPartyDataContainer() : m_parties(parseParty) {
  // One callback serves both hint files, so their hints share one map and a party of either file
  // can use them.
  const Callback<void(CSV&)> on_hint = bind(this, &EnemyPartyDataContainer::addHint);
  addWholeFile("Container/enemy/enemy_party.csv", m_parties.fileReader(this));
  addFile("Container/enemy/enemy_party_hint.csv", on_hint);
  addWholeFile("Container/enemy/tower/tower_enemy_party.csv", m_parties.fileReader(this));
  addFile("Container/enemy/tower/tower_enemy_party_hint.csv", on_hint);
  for (const std::string_view hints : {"Container/enemy/enemy_party_hint.csv",
                                       "Container/enemy/tower/tower_enemy_party_hint.csv"}) {
    setMissingFileWarning(hints, std::string(kMissingFileWarning));
  }
}

void EnemyPartyDataContainer::clear() {
  m_hints.clear();
  m_parties.clear();
  DataContainerBase::clear();
}

// Lines with the same id add up in load order instead of hiding one another, since a party has
// hints for several turns.
void EnemyPartyDataContainer::addHint(CSV& line) {
  const Hint hint = makePtr<EnemyPartyHintCsvData>(line.readRow<EnemyPartyHintCsvData>());
  m_hints[hint->id].push_back(hint);
}

// Returns a copy of the list, which is empty for an unknown id.
std::vector<EnemyPartyDataContainer::Hint> EnemyPartyDataContainer::getEnemyPartyHintCsvDataList(
    int32_t hint_id) const {
  const auto found = m_hints.find(hint_id);
  return found == m_hints.end() ? std::vector<Hint>{} : found->second;
}

// If two hints share a turn, the one loaded first is returned. A turn without a hint gives null.
EnemyPartyDataContainer::Hint EnemyPartyDataContainer::getEnemyPartyHintCsvData(
    int32_t hint_id, int32_t turn) const {
  for (const Hint& hint : getEnemyPartyHintCsvDataList(hint_id)) {
    if (hint->turn == turn) return hint;
  }
  return nullptr;
}

// Goes from the party to its `hint_id` and then to the turn. An unknown party gives null, just as
// a turn without a hint does.
EnemyPartyDataContainer::Hint EnemyPartyDataContainer::getEnemyPartyHintCsvDataForPartyID(
    int32_t party_id, int32_t turn) const {
  const auto party = getEnemyPartyCsvData(party_id);
  return party ? getEnemyPartyHintCsvData(party->hint_id, turn) : nullptr;
}

EnemyTargetDataContainer::EnemyTargetDataContainer() {
  addFile("Container/enemy/enemy_target.csv");
  addFile("Container/enemy/tower/tower_enemy_target.csv");
  setMissingFileWarning(kMissingFileWarning);
}

EnemyTribalDataContainer::EnemyTribalDataContainer() {
  addFile("Container/enemy/enemy_tribal.csv");
  setMissingFileWarning(kMissingFileWarning);
}

namespace {

// Must equal the number of fields in `EnemyUIPosCsvData::POS`: two pairs and two triples. A field
// added there without a change here would make `givenPositions` count wrongly.
constexpr int32_t kUIPosColumns = 10;
// Enemies spread evenly take the field's width, but stand no further apart than this.
constexpr float kSpreadWidth = 1040;
constexpr float kSpreadStep = 340;

// The places of a layout that its line fills at least in part.
int32_t givenPositions(const CSV& row) {
  // Cell 0 is the key, so the places start at cell 1. The line is const, which leaves the read
  // position where `readRow` needs it.
  int32_t given = 0;
  for (int32_t cell = 1; cell < row.getParamCount(); ++cell) {
    // Cells 1 to 10 belong to place 1, and cell 11 gives (11 - 1) / 10 + 1 = 2. The highest filled
    // place counts, so an empty one before it is not noticed.
    if (!row.getParam(cell).empty()) given = std::max(given, (cell - 1) / kUIPosColumns + 1);
  }
  return given;
}

}  // namespace

void EnemyUIPosCsvData::placeMissing(int32_t given) {
  // Each character of the key stands for one enemy, so "SLS" needs three places.
  const int32_t needed = std::min<int32_t>(std::ssize(key), Const::ENEMY_BATTLE_MAX);
  // An empty key also leaves here, since 0 places are needed, and so the division below never has
  // a zero divisor.
  if (given >= needed) return;
  Dbg::LogWarning(
      fmt::format("The enemy layout {} places {} of its {} enemies: they stand evenly spread", key,
                  given, needed));
  // Three enemies would get 1040 / 3, about 347, which is cut to 340. Four get 260.
  const float step = std::min(kSpreadStep, kSpreadWidth / static_cast<float>(needed));
  // With no place given at all, the gauge offsets come from a default `POS`.
  const POS last = given > 0 ? poss.at(given - 1) : POS{};
  for (int32_t i = 0; i < needed; ++i) {
    POS& pos = poss.at(i);
    // Places that the line did give keep their own heights and gauge offsets and lose only their x
    // below.
    if (i >= given) {
      pos = last;
      pos.obj_2d.y = pos.obj_3d.y = 0;
    }
    // Centres the row on 0: three enemies stand at -340, 0 and 340, four at -390, -130, 130 and
    // 390.
    pos.obj_2d.x = pos.obj_3d.x =
        (static_cast<float>(i) - static_cast<float>(needed - 1) / 2) * step;
  }
}

EnemyUIPosDataContainer::EnemyUIPosDataContainer() {
  addFile("Container/enemy/enemy_uipos.csv", bind(this, [this](CSV& row) {
            // Counted from the raw cells, because after parsing an empty cell can't be told from a
            // written zero.
            const int32_t given = givenPositions(row);
            EnemyUIPosCsvData layout = row.readRow<EnemyUIPosCsvData>();
            layout.placeMissing(given);
            // The copy keeps the key valid while the layout that owns the original is moved away.
            const std::string key = layout.key;
            add(key, std::move(layout));
          }));
  setMissingFileWarning("not found enemy 2dpos csv data!! file_path=");
}
