#pragma once

#include "rules/battle_enums.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/skill_enums.h"

namespace BattleFx {
NAMED_ENUM(TYPE, int32_t, DAMAGE, HEAL, BUFF, BUFF_RELEASE, BUFF_EFFECT, BUFF_EFFECTCOUNT, ACT,
           APPEND_CARD);
}

// The keys of one kind of effect row, and whether a result command's values fit them. What `args`
// holds depends on the kind: see `BattleFxDataContainer::getBattleFxCsvData`.
class IBattleFxParam {
 public:
  virtual ~IBattleFxParam() = default;
  virtual BattleFx::TYPE GetFxType() const = 0;
  virtual void Parse(CSV& csv) = 0;
  virtual bool CompareFunc(std::span<const int64_t> args) const = 0;
};

// Which effect plays on a model, and where, for one kind of hit.
struct BattleFxCsvData {
  using TARGET = battle::BATTLE_FX_TARGET;

  TARGET target = TARGET::NONE;  // NONE serves both sides
  std::string fx_name;
  BUFF_EFFECT_POS effect_pos = BUFF_EFFECT_POS::TARGET;
  std::unique_ptr<IBattleFxParam> param;

  BattleFx::TYPE type() const { return param->GetFxType(); }
};

// The eight battle effect files in one list. A lookup gets the first row that accepts, so a file
// lists its special rows first: damage from the highest threshold down, heal from the lowest up.
class BattleFxDataContainer : public DataContainerBase<BattleFxDataContainer> {
 public:
  static constexpr std::string_view DAMAGE_FX_DATA_CSV_FILE_PATH = "Container/effect/damage_fx.csv";
  static constexpr std::string_view HEAL_FX_DATA_CSV_FILE_PATH = "Container/effect/heal_fx.csv";
  static constexpr std::string_view BUFF_FX_DATA_CSV_FILE_PATH = "Container/effect/buff_fx.csv";
  static constexpr std::string_view BUFF_RELEASE_FX_DATA_CSV_FILE_PATH =
      "Container/effect/buff_release_fx.csv";
  static constexpr std::string_view BUFF_EFFECT_FX_DATA_CSV_FILE_PATH =
      "Container/effect/buff_effect_fx.csv";
  static constexpr std::string_view BUFF_EFFECT_COUNT_FX_DATA_CSV_FILE_PATH =
      "Container/effect/buff_effect_count_fx.csv";
  static constexpr std::string_view ACT_FX_DATA_CSV_FILE_PATH = "Container/effect/act_fx.csv";
  static constexpr std::string_view APPEND_CARD_FX_DATA_CSV_FILE_PATH =
      "Container/effect/append_card_fx.csv";

  BattleFxDataContainer();
  void clear() override;

  // False for a path that is none of the eight.
  bool loadCsvData(std::string_view data, std::string_view file_path) override;

  // `args` by kind: DAMAGE [amount, attribute]; HEAL [amount]; BUFF and BUFF_EFFECT [buff, role,
  // attribute]; BUFF_RELEASE [selector]; BUFF_EFFECTCOUNT [buff, remaining count, value];
  // ACT [result command, damage type]; APPEND_CARD [card type].
  const BattleFxCsvData* getBattleFxCsvData(BattleFx::TYPE type, BattleFxCsvData::TARGET target,
                                            std::span<const int64_t> args) const;

 private:
  std::vector<BattleFxCsvData> m_battle_fx_list;
};
