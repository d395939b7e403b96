#pragma once

#include "rules/records.h"
#include "shared/masterdata/data_container.h"

// The small tables that feed the set-up of a battle and the deck screens.

// A creature that an alchemist's card can call.
struct SummonsCsvData {
  struct PARAM {
    int32_t hp = 0;
    int32_t atkp = 0;
    int32_t intp = 0;
    int32_t mndp = 0;
    int32_t defp = 0;
    int32_t mdefp = 0;
  };

  int32_t id = 0;
  std::string name;
  PARAM param_init, param_max;
  SUMMONS_ABILITY ability = SUMMONS_ABILITY::NONE;
  int32_t use_skill_id = 0;
  FIELDS(id, name, param_init.hp, param_max.hp, param_init.atkp, param_max.atkp, param_init.intp,
         param_max.intp, param_init.mndp, param_max.mndp, param_init.defp, param_max.defp,
         param_init.mdefp, param_max.mdefp, ability, use_skill_id);
};

class SummonsDataContainer
    : public DataContainerBase<SummonsDataContainer, int32_t, SummonsCsvData> {
 public:
  SummonsDataContainer();
  Ptr<const SummonsCsvData> getSummonsCsvData(int32_t id) const { return find(id); }
};

// How the parameters of a situation are written.
struct NpcAISituationParamRuleCsvData {
  NPC_AI_SITUATION situation = NPC_AI_SITUATION::SELF_HP_DOWN;
  std::array<NPC_AI_SITUATION_PARAM, Const::NPC_AI_SITUATION_PARAM_MAX> param{};
  FIELDS(situation, param);
};

class NpcAISituationParamRuleContainer
    : public DataContainerBase<NpcAISituationParamRuleContainer, NPC_AI_SITUATION,
                               NpcAISituationParamRuleCsvData> {
 public:
  NpcAISituationParamRuleContainer();
  Ptr<const NpcAISituationParamRuleCsvData> getNpcAiSituationParamRuleCsvData(
      NPC_AI_SITUATION situation) const {
    return find(situation);
  }
};

// The kind of skill that a computer-played commander chooses in a situation.
struct NpcAICsvData {
  int32_t id = 0;  // not unique
  ENEMY_TYPE enemy_type = ENEMY_TYPE::MOB;
  NPC_AI_SITUATION situation = NPC_AI_SITUATION::SELF_HP_DOWN;
  std::array<int64_t, Const::NPC_AI_SITUATION_PARAM_MAX> situation_param{};
  NPC_AI_SELECT_SKILL select_skill = NPC_AI_SELECT_SKILL::NULL_;
  std::array<int32_t, toInt(DRAVEL_TYPE::sizeof_DRAVEL_TYPE)> priority{};  // by commander type
};

// Its rows are read through the single instance of the rule table, which must be loaded first.
class NpcAIDataContainer : public DataContainerBase<NpcAIDataContainer> {
 public:
  NpcAIDataContainer();
  void clear() override;

  const std::vector<Ptr<const NpcAICsvData>>& datacontainer() const { return m_ai_datacontainer; }
  static int64_t getSituationParam(const NpcAISituationParamRuleCsvData& rule, std::string_view tok,
                                   int32_t idx);

 private:
  bool loadCsvData(std::string_view text);
  bool addRow(CSV& line);

  std::vector<Ptr<const NpcAICsvData>> m_ai_datacontainer;
};

// How far an event moves an enemy's trance gauge, by the cost of the card behind it.
struct TranceGaugeReactionRateCsvData {
  using RATE = battle::BurstGaugeReactionRateData;

  TRANCE_GAUGE_REACTION_TYPE reaction_type =
      TRANCE_GAUGE_REACTION_TYPE::sizeof_TRANCE_GAUGE_REACTION_TYPE;
  std::array<RATE, 2> rates;  // in the normal state, and in trance
  FIELDS(reaction_type, rates);
};

class TranceGaugeReactionRateDataContainer
    : public DataContainerBase<TranceGaugeReactionRateDataContainer, TRANCE_GAUGE_REACTION_TYPE,
                               TranceGaugeReactionRateCsvData> {
 public:
  TranceGaugeReactionRateDataContainer();
  Ptr<const TranceGaugeReactionRateCsvData> getTranceGaugeReactionRateCsvData(
      TRANCE_GAUGE_REACTION_TYPE reaction_type) const {
    return find(reaction_type);
  }
};

// The burst gauge's limits and rates: the first row of each of two files.
class SkillDefineDataContainer : public DataContainerBase<SkillDefineDataContainer> {
 public:
  SkillDefineDataContainer();
  void clear() override;

  battle::BurstGaugeSetData burstGaugeSetData() const { return m_burst_gauge; }

 private:
  void addFirstRow(std::string path, Callback<void(CSV&)> on_row);

  battle::BurstGaugeSetData m_burst_gauge;
};

// A skill that a PvP field casts by itself, first on `turn` and then every `period` turns.
struct FieldGimmickCsvData {
  int32_t id = 0;
  int32_t skill_id = 0;
  int32_t skill_lv = 0;
  int32_t turn = 0;
  int32_t period = 0;
  FIELDS(id, skill_id, skill_lv, turn, period);
};

// Loaded and released by the PvP battles.
class FieldGimmickContainer
    : public DataContainerBase<FieldGimmickContainer, int32_t, FieldGimmickCsvData> {
 public:
  FieldGimmickContainer();
  Ptr<const FieldGimmickCsvData> getData(int32_t id) const { return find(id); }
};

// The lowest evaluation of each deck rank, in ascending order.
class DeckRankTable : public IDataContainerBase {
 public:
  void clear() override;

 protected:
  void addRanks(std::string path);
  // The same for a table that notes each load of its file in the log.
  void addRanksNotingEachLoad(std::string path);
  // F below the first row.
  DECK_RANK rankAt(int32_t point) const;

 private:
  struct Step {
    DECK_RANK rank = DECK_RANK::sizeof_DECK_RANK;
    int32_t rank_point = 0;
    FIELDS(rank, rank_point);
  };

  std::vector<Step> m_steps;
};

class DravelStatusRankContainer : public TSingleton<DravelStatusRankContainer, DeckRankTable> {
 public:
  DravelStatusRankContainer() { addRanksNotingEachLoad("Container/deck/param_rank.csv"); }
  DECK_RANK GetStatusRank(int32_t status_eval_point) const { return rankAt(status_eval_point); }
};

class SkillRankContainer : public TSingleton<SkillRankContainer, DeckRankTable> {
 public:
  SkillRankContainer() {
    addRanks("Container/deck/skill_rank.csv");
    setMissingFileWarning("not found gacha csv data!! file_path=");
  }
  DECK_RANK GetSkillRank(int32_t skill_eval_point) const { return rankAt(skill_eval_point); }
};
