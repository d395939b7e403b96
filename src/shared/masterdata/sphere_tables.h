#pragma once

#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_enums.h"

// One evolution stage of a sphere: an item that the commander plays in battle as a skill.
struct SphrCsvData {
  enum class PLAY_CONDITION_TEXT_TYPE { NORMAL, BATTLE };

  struct PLAY_CONDITION {
    SPHR_PLAY_CONDITION cond = SPHR_PLAY_CONDITION::NONE;
    int32_t param = 0;
    std::string wayToUseText;
    FIELDS(cond, param, wayToUseText);
  };

  int32_t id = 0;
  int32_t same_sphrid = 0;  // shared by all stages
  std::string name;
  std::string text;
  SPHR_TYPE type = SPHR_TYPE::NONE;
  int32_t rarity = 0;  // a RARITY value
  int32_t evo_count = 0;
  int32_t max_level = 0;
  int32_t exp_table_id = 0;
  std::array<bool, Const::DRAVEL_TYPE_MAX> is_equip_limit{};  // by commander type, from 1
  int32_t skill_id = 0;
  int32_t passive_skill_id = 0;
  int32_t call_skill_id = 0;
  int32_t pict_id = 0;
  int32_t count = 0;
  PLAY_CONDITION play_cond;
  int32_t sell_gold = 0;
  int32_t evo_id = 0;  // the next stage; 0 at the last
  FIELDS(id, same_sphrid, name, text, type, rarity, evo_count, max_level, exp_table_id,
         is_equip_limit, skill_id, passive_skill_id, call_skill_id, pict_id, count, play_cond,
         sell_gold, evo_id);

  // Whether that commander type may equip it.
  bool isEquipLimit(DRAVEL_TYPE dravel_type) const;
  bool isChalice() const { return type == SPHR_TYPE::CHALICE; }
  bool isGrail() const { return isChalice() || type == SPHR_TYPE::EVOLUTION; }
  std::string getPlayCondText(PLAY_CONDITION_TEXT_TYPE text_type) const;
};

class SphrContainer : public DataContainerBase<SphrContainer, int32_t, SphrCsvData> {
 public:
  static constexpr std::string_view CSV_FILE_PATH = "Container/sphr/sphr.csv";

  SphrContainer();

  Ptr<const SphrCsvData> getData(int32_t id) const { return find(id); }
  // One entry for each id or owned sphere; absent where there is no row.
  template <class Element>
  std::vector<Ptr<const SphrCsvData>> getSphrCsvDataArray(
      const std::vector<Element>& elements) const {
    std::vector<Ptr<const SphrCsvData>> spheres;
    for (const Element& element : elements) {
      if constexpr (std::is_integral_v<Element>) {
        spheres.push_back(find(element));
      } else {
        spheres.push_back(find(element ? element->sphrid : -1));
      }
    }
    return spheres;
  }

 private:
  void onCsvParser(CSV& row);
};

// The gold that reaching each evolution count costs.
struct SphrEvoPriceCsvData {
  int32_t rarity = 0;  // a RARITY value
  int32_t evo1_price = 0;
  int32_t evo2_price = 0;
  int32_t evo3_price = 0;
  int32_t evo4_price = 0;
  FIELDS(rarity, evo1_price, evo2_price, evo3_price, evo4_price);
};

class SphrEvoPriceContainer
    : public DataContainerBase<SphrEvoPriceContainer, int32_t, SphrEvoPriceCsvData> {
 public:
  static constexpr std::string_view CSV_FILE_PATH = "Container/sphr/sphr_evolution_price.csv";

  SphrEvoPriceContainer();
  // 0 for an unknown rarity or count.
  int32_t getPrice(int32_t rarity, int32_t evo_count) const;
};

using SphrExpCsvData = CardExpCsvData;

class SphrExpDataContainer
    : public DataContainerBase<SphrExpDataContainer, int32_t, SphrExpCsvData> {
 public:
  static constexpr std::string_view SPHR_EXP_CSV_FILE_PATH = "Container/sphr/sphr_lvup_exp.csv";

  SphrExpDataContainer();
  Ptr<const SphrExpCsvData> getSphrExpCsvData(int32_t table_id) const { return find(table_id); }
};
