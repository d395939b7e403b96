/*
 * Loads the battle effect files into one list and finds the first row that fits an event.
 * loadCsvData tells the kind of the rows from the file's path, reads the columns that all kinds
 * share and lets the kind's parameter object parse the rest. getBattleFxCsvData walks the list in
 * load order and asks that object, through CompareFunc, whether the event's numbers fit. Where
 * several rows fit, the earlier one wins, so a narrow row has to stand before a broad one to be
 * found.
 */
#include "rules/tables/battle_fx_table.h"

#include "rules/result_cmd_enum.h"
#include "rules/rules_enums.h"
#include "rules/tables/buff_icon_table.h"

REGISTER_FIXED_TABLE(BattleFxDataContainer);

namespace BattleFx {
namespace {

using Args = std::span<const int64_t>;

// A missing argument reads as -1, so callers may leave out trailing ones; each CompareFunc then
// compares with -1.
int64_t at(Args args, size_t index) { return index < args.size() ? args[index] : -1; }

class Damage final : public IBattleFxParam {
 public:
  TYPE GetFxType() const override { return TYPE::DAMAGE; }
  void Parse(CSV& csv) override {
    val = csv.popInt(0);
    attr = csv.popEnum2Int<ATTR>(-1);
  }
  bool CompareFunc(Args args) const override {
    // val is the least damage that fits, and an attr of -1 takes any attribute. With rows of 1000
    // and 100 in that order, 1500 finds the first and 500 the second; in the other order the row
    // of 1000 would never be reached for the same attribute.
    return at(args, 0) >= val && (attr == -1 || attr == at(args, 1));
  }

 private:
  int32_t val = 0;
  int32_t attr = -1;
};

class Heal final : public IBattleFxParam {
 public:
  TYPE GetFxType() const override { return TYPE::HEAL; }
  void Parse(CSV& csv) override { val = csv.popInt(0); }
  // val is an upper bound that is itself left out: a row of 100 fits 99 but not 100. Rows of 100
  // and 500 in that order give 50 to the first and 300 to the second, and 500 fits neither.
  bool CompareFunc(Args args) const override { return val > at(args, 0); }

 private:
  int32_t val = 0;
};

// A buff with the parameter and attribute it concerns; BUFF and BUFF_EFFECT rows alike.
class BuffKeys : public IBattleFxParam {
 public:
  void Parse(CSV& csv) override {
    buff = csv.popEnum2Int<BATTLE_BUFF>(toInt(BATTLE_BUFF::sizeof_BATTLE_BUFF));
    role = csv.popEnum2Int<SKILL_ROLE_BATTLE_PARAM>(-1);
    attr = csv.popEnum2Int<ATTR>(-1);
  }
  bool CompareFunc(Args args) const override {
    // All three must be equal. Unlike in Damage, -1 is no wildcard here: a row with role -1 fits
    // only when the event passes -1 or leaves the role out.
    return buff == at(args, 0) && role == at(args, 1) && attr == at(args, 2);
  }

 private:
  int32_t buff = 0;
  int32_t role = -1;
  int32_t attr = -1;
};

class Buff final : public BuffKeys {
 public:
  TYPE GetFxType() const override { return TYPE::BUFF; }
};

class BuffEffect final : public BuffKeys {
 public:
  TYPE GetFxType() const override { return TYPE::BUFF_EFFECT; }
};

class BuffRelease final : public IBattleFxParam {
 public:
  TYPE GetFxType() const override { return TYPE::BUFF_RELEASE; }
  void Parse(CSV& csv) override { target = csv.popInt(0); }
  bool CompareFunc(Args args) const override { return target == at(args, 0); }

 private:
  int32_t target = 0;
};

class BuffEffectCount final : public IBattleFxParam {
 public:
  TYPE GetFxType() const override { return TYPE::BUFF_EFFECTCOUNT; }
  void Parse(CSV& csv) override {
    buff = csv.popEnum2Int<BATTLE_BUFF>(toInt(BATTLE_BUFF::sizeof_BATTLE_BUFF));
    remain = csv.popInt(0);
    val = csv.popInt(0);
  }
  bool CompareFunc(Args args) const override {
    const int64_t value = at(args, 2);
    // remain is a lower bound that -1 switches off: a row of 2 fits 2 and 5, but not 1.
    if (buff != at(args, 0) || (remain != -1 && at(args, 1) < remain)) return false;
    // A barrier's row says how much it can still take; other rows how much at least.
    if (buff == toInt(BATTLE_BUFF::ATTACK_BARRIER)) return val >= value;
    // A row of 3 fits 3 and more, and -1 leaves the value open. A barrier never gets here: its row
    // of 300 fits 200 and 300 but not 400, and a val of -1 is compared there as a plain number.
    return val == -1 || value >= val;
  }

 private:
  int32_t buff = 0;
  int32_t remain = 0;
  int32_t val = 0;
};

class Act final : public IBattleFxParam {
 public:
  TYPE GetFxType() const override { return TYPE::ACT; }
  void Parse(CSV& csv) override {
    cmd = csv.popEnum2Int<BATTLE5_RESULT_CMD>(toInt(BATTLE5_RESULT_CMD::sizeof_BATTLE5_RESULT_CMD));
    val = csv.popInt(0);
  }
  bool CompareFunc(Args args) const override {
    if (cmd != at(args, 0)) return false;
    // Only DMG rows look at val, and they need the exact number; for other commands the column has
    // no effect.
    return cmd != toInt(BATTLE5_RESULT_CMD::DMG) || val == at(args, 1);
  }

 private:
  int32_t cmd = 0;
  int32_t val = 0;
};

class AppendCard final : public IBattleFxParam {
 public:
  TYPE GetFxType() const override { return TYPE::APPEND_CARD; }
  void Parse(CSV& csv) override {
    type = csv.popEnum2Int<BATTLE5_CARD_TYPE>(toInt(BATTLE5_CARD_TYPE::sizeof_BATTLE5_CARD_TYPE));
  }
  bool CompareFunc(Args args) const override { return type == at(args, 0); }

 private:
  int32_t type = 0;
};

std::unique_ptr<IBattleFxParam> makeParam(TYPE type) {
  switch (type) {
    case TYPE::DAMAGE: return std::make_unique<Damage>();
    case TYPE::HEAL: return std::make_unique<Heal>();
    case TYPE::BUFF: return std::make_unique<Buff>();
    case TYPE::BUFF_RELEASE: return std::make_unique<BuffRelease>();
    case TYPE::BUFF_EFFECT: return std::make_unique<BuffEffect>();
    case TYPE::BUFF_EFFECTCOUNT: return std::make_unique<BuffEffectCount>();
    case TYPE::ACT: return std::make_unique<Act>();
    case TYPE::APPEND_CARD: return std::make_unique<AppendCard>();
  }
  // loadCsvData uses the result without a test, so a kind listed in kFiles needs its case above.
  return nullptr;
}

}  // namespace
}  // namespace BattleFx

namespace {

using C = BattleFxDataContainer;

// The files in their load order, with the kind of their rows.
constexpr std::pair<std::string_view, BattleFx::TYPE> kFiles[] = {
    {C::DAMAGE_FX_DATA_CSV_FILE_PATH, BattleFx::TYPE::DAMAGE},
    {C::HEAL_FX_DATA_CSV_FILE_PATH, BattleFx::TYPE::HEAL},
    {C::BUFF_FX_DATA_CSV_FILE_PATH, BattleFx::TYPE::BUFF},
    {C::BUFF_RELEASE_FX_DATA_CSV_FILE_PATH, BattleFx::TYPE::BUFF_RELEASE},
    {C::BUFF_EFFECT_FX_DATA_CSV_FILE_PATH, BattleFx::TYPE::BUFF_EFFECT},
    {C::BUFF_EFFECT_COUNT_FX_DATA_CSV_FILE_PATH, BattleFx::TYPE::BUFF_EFFECTCOUNT},
    {C::ACT_FX_DATA_CSV_FILE_PATH, BattleFx::TYPE::ACT},
    {C::APPEND_CARD_FX_DATA_CSV_FILE_PATH, BattleFx::TYPE::APPEND_CARD},
};

}  // namespace

BattleFxDataContainer::BattleFxDataContainer() {
  // loadCsvData compares paths with this same table, so a registered file is also one whose kind
  // is known.
  for (const auto& [path, type] : kFiles) addCsvFile(std::string(path));
}

void BattleFxDataContainer::clear() {
  // getBattleFxCsvData hands out pointers into this list; they must not be used after this.
  m_battle_fx_list.clear();
  DataContainerBase::clear();
}

bool BattleFxDataContainer::loadCsvData(std::string_view data, std::string_view file_path) {
  const auto file =
      std::ranges::find(kFiles, file_path, &std::pair<std::string_view, BattleFx::TYPE>::first);
  if (file == std::end(kFiles)) return false;
  CSV::forEachRow(data, [&](CSV& line) {
    const std::string_view side = line.getParam(0);
    const std::string_view name = line.getParam(1);
    // An empty first column drops the row, so even a row meant for either side needs some text
    // there.
    if (side.empty() || side.starts_with('#') || name.empty()) return;
    BattleFxCsvData row;
    row.target = line.popEnum(BattleFxCsvData::TARGET::NONE);
    row.fx_name = line.popString();
    row.effect_pos = line.popEnum(BUFF_EFFECT_POS::TARGET);
    row.param = BattleFx::makeParam(file->second);
    // Parse goes on from where the shared pops stopped, so the order of the pops has to follow the
    // columns of the file.
    row.param->Parse(line);
    // Rows are appended and never replaced: loading a file again without clear would list its rows
    // twice.
    m_battle_fx_list.push_back(std::move(row));
  });
  return true;
}

const BattleFxCsvData* BattleFxDataContainer::getBattleFxCsvData(
    BattleFx::TYPE type, BattleFxCsvData::TARGET target, std::span<const int64_t> args) const {
  for (const BattleFxCsvData& row : m_battle_fx_list) {
    if (row.type() != type) continue;
    // A row with NONE fits either side, but a request for NONE finds only such rows.
    if (row.target != BattleFxCsvData::TARGET::NONE && row.target != target) continue;
    if (row.param->CompareFunc(args)) return &row;
  }
  return nullptr;
}
