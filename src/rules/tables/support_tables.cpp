/*
 * Fills the small battle and deck tables from their CSV files, mostly one keyed row per line. The
 * exceptions keep their own storage, which their clear() must empty as well: the AI rows are a
 * list, the burst gauge settings a single record, and the deck ranks a list of ascending
 * thresholds. AI rows can't be read alone: each one looks up the rule of its situation to learn
 * how its parameter cells are written, so the rule table has to be loaded before them.
 */
#include "rules/tables/support_tables.h"

#include "shared/log/dbg.h"
#include "shared/masterdata/lazy_rows.h"

REGISTER_FIXED_TABLE(SummonsDataContainer);
REGISTER_FIXED_TABLE(NpcAISituationParamRuleContainer);
REGISTER_FIXED_TABLE(NpcAIDataContainer);
REGISTER_FIXED_TABLE(TranceGaugeReactionRateDataContainer);
REGISTER_FIXED_TABLE(SkillDefineDataContainer);
REGISTER_FIXED_TABLE(DravelStatusRankContainer);
REGISTER_FIXED_TABLE(SkillRankContainer);

SummonsDataContainer::SummonsDataContainer() {
  addFile("Container/summons/summons.csv");
  setMissingFileWarning(kMissingFileWarning);
}

NpcAISituationParamRuleContainer::NpcAISituationParamRuleContainer() {
  addFile("Container/npc_ai/npc_ai_situation_param_rule.csv");
  setMissingFileWarning(kMissingFileWarning);
}

NpcAIDataContainer::NpcAIDataContainer() {
  addWholeFile("Container/npc_ai/npc_ai.csv", bind(this, &NpcAIDataContainer::loadCsvData));
  setMissingFileWarning("not found npc ai csv data!! file_path=");
}

void NpcAIDataContainer::clear() {
  // Ids are not unique and rows are only appended, so a reload without this would hold each row
  // twice.
  m_ai_datacontainer.clear();
  DataContainerBase::clear();
}

// The rule's kind at this index decides whether the cell is a number or a name of some enum. For
// other kinds the result is 0, whatever the cell holds. An idx outside the rule's array throws.
int64_t NpcAIDataContainer::getSituationParam(const NpcAISituationParamRuleCsvData& rule,
                                              std::string_view tok, int32_t idx) {
  using Kind = NPC_AI_SITUATION_PARAM;
  switch (rule.param.at(idx)) {
    case Kind::VALUE: return numberCell(tok);
    case Kind::SKILL_PHYSICS_TYPE: return nameCell<SKILL_PHYSICS_TYPE>(tok);
    case Kind::SKILL_ROLE_KIND_BUFF: return nameCell<SKILL_ROLE_KIND_BUFF>(tok);
    case Kind::SKILL_ROLE_KIND_DEBUFF: return nameCell<SKILL_ROLE_KIND_DEBUFF>(tok);
    default: return 0;
  }
}

bool NpcAIDataContainer::loadCsvData(std::string_view text) {
  bool is_sound = true;
  // After the first row that fails, the && keeps the remaining rows from being added; those added
  // before it stay in the list.
  CSV::forEachRow(text, [&](CSV& line) { is_sound = is_sound && addRow(line); });
  return is_sound;
}

bool NpcAIDataContainer::addRow(CSV& line) {
  NpcAICsvData row;
  line.read(row.id, row.enemy_type, row.situation);
  // The situation has to be read before this point, as it selects the rule for the cells that
  // follow.
  const auto rule = NpcAISituationParamRuleContainer::Instance()->getNpcAiSituationParamRuleCsvData(
      row.situation);
  if (!rule) {
    Dbg::LogWarning(
        fmt::format("not found npc ai situation param data situation={}", enumName(row.situation)));
    return false;
  }
  for (int32_t i = 0; i < Const::NPC_AI_SITUATION_PARAM_MAX; ++i) {
    // A cell is popped even where the kind yields 0, so that the columns after it stay in step.
    row.situation_param[i] = getSituationParam(*rule, line.popParam(), i);
  }
  // With cells 5, 6, 7, 9 in the file, the rotation below leaves 9, 5, 6, 7: the last column moves
  // to index 0 and the others shift up by one.
  line.read(row.select_skill, row.priority);
  // The file has the column for no commander type last.
  std::ranges::rotate(row.priority, row.priority.end() - 1);
  m_ai_datacontainer.push_back(makePtr<NpcAICsvData>(row));
  return true;
}

TranceGaugeReactionRateDataContainer::TranceGaugeReactionRateDataContainer() {
  addFile("Container/skill/trance_gauge_reaction_rate.csv", bind(this, [this](CSV& line) {
            const auto row = line.readRow<TranceGaugeReactionRateCsvData>();
            const bool is_known =
                row.reaction_type != TRANCE_GAUGE_REACTION_TYPE::sizeof_TRANCE_GAUGE_REACTION_TYPE;
            // The sizeof value is the field's default and marks no real event, so a row that
            // carries it is not stored.
            if (is_known) add(row.reaction_type, row);
          }));
  setMissingFileWarning("not found trance_gauge_reaction_rate csv data!! file_path=");
}

SkillDefineDataContainer::SkillDefineDataContainer() {
  addFirstRow("Container/skill/burst_gauge.csv", bind(this, [this](CSV& line) {
                line.read(m_burst_gauge.burst_gauge_normal_max, m_burst_gauge.burst_gauge_burst_max,
                          m_burst_gauge.burst_gauge_break_turn,
                          m_burst_gauge.receive_dmg_down_rate);
              }));
  addFirstRow("Container/skill/burst_gauge_reaction_rate.csv",
              bind(this, [this](CSV& line) { line.read(m_burst_gauge.reaction); }));
  setMissingFileWarning("not found skill_type csv data!! file_path=");
}

void SkillDefineDataContainer::clear() {
  m_burst_gauge = {};
  DataContainerBase::clear();
}

void SkillDefineDataContainer::addFirstRow(std::string path, Callback<void(CSV&)> on_row) {
  // The lambda holds its own copy of on_row, since the file is read after this method has
  // returned.
  addWholeFile(std::move(path), [on_row](std::string_view text) {
    // A fresh copy for each load: take() empties it on the first row, so later rows do nothing,
    // while on_row stays intact for a reload.
    Callback<void(CSV&)> once = on_row;
    CSV::forEachRow(text, [&](CSV& line) { once.take()(line); });
    return true;
  });
}

FieldGimmickContainer::FieldGimmickContainer() {
  setMissingFileWarning(kMissingFileWarning);
  addFile("Container/skill/field_gimmick.csv", bind(this, [this](CSV& line) {
            // A malformed id must not become 0, which a battle without a gimmick asks for.
            if (const auto id = Global::tryParse<int32_t>(line.getParam())) {
              // The id cell is parsed twice: getParam only looks at it, and readRow then reads it
              // again as the row's first field.
              add(*id, line.readRow<FieldGimmickCsvData>());
            }
          }));
}

void DeckRankTable::clear() {
  m_steps.clear();
  IDataContainerBase::clear();
}

void DeckRankTable::addRanks(std::string path) {
  setMissingFileWarning(kMissingFileWarning);
  addFile(std::move(path),
          bind(this, [this](CSV& line) { m_steps.push_back(line.readRow<Step>()); }));
}

void DeckRankTable::addRanksNotingEachLoad(std::string path) {
  setMissingFileWarning(kMissingFileWarning);
  addWholeFile(path, bind(this, [this, path](std::string_view text) {
                 // Logged on every successful load, at warning level, so this line alone is no
                 // sign of trouble.
                 Dbg::LogWarning(std::string(kLoadedFileNote) + path);
                 CSV::forEachRow(text,
                                 [this](CSV& line) { m_steps.push_back(line.readRow<Step>()); });
                 return true;
               }));
}

// Finds the last step whose threshold the point reaches. With E at 100, D at 200 and C at 300, 99
// gives F, 100 gives E, 250 gives D, and 300 or more gives C. The rows must ascend in the file, as
// nothing here sorts them.
DECK_RANK DeckRankTable::rankAt(int32_t point) const {
  if (m_steps.empty()) return DECK_RANK::F;
  // Besides serving the top rank, this ensures that the search below finds a step, since the last
  // one is then above the point.
  if (point >= m_steps.back().rank_point) return m_steps.back().rank;
  const auto above =
      std::ranges::find_if(m_steps, [&](Step step) { return step.rank_point > point; });
  return above == m_steps.begin() ? DECK_RANK::F : std::prev(above)->rank;
}
