/*
 * Loads the buff icon rows and finds the one for a buff, its flags and its parameters. Lookup goes
 * through the rows in load order and returns the first match, so a row with wildcards hides any
 * narrower row after it.
 */
#include "rules/tables/buff_icon_table.h"

#include "shared/masterdata/lazy_rows.h"
#include "shared/masterdata/skill_enums.h"

namespace {

constexpr int32_t kAny = BuffIconCsvData::kAny;

// The wildcard works from both sides: a caller that passes kAny also matches a row that names a
// value.
bool agree(int32_t a, int32_t b) { return a == kAny || b == kAny || a == b; }

// A named member becomes its single bit, while kAny stays as it is. `isEqual` compares flags
// whole, so a caller's value with two bits set matches no one-bit row.
template <NamedEnum E>
int32_t popFlag(CSV& line) {
  const int32_t member = line.popEnum2Int<E>(kAny);
  return member == kAny ? kAny : bitOf(member);
}

}  // namespace

bool BuffIconCsvData::isEqual(BATTLE_BUFF buff, int32_t param, int32_t attr,
                              const Params& params) const {
  return battle_buff == buff && agree(param_flag, param) && agree(attr_flag, attr) &&
         std::ranges::equal(buff_params, params, agree);
}

BuffIconDataContainer::BuffIconDataContainer() {
  addFile("Container/icon/buff_icon.csv", bind(this, [this](CSV& line) {
            const auto row = makePtr<BuffIconCsvData>();
            line.read(row->battle_buff);
            row->param_flag = popFlag<SKILL_ROLE_BATTLE_PARAM>(line);
            row->attr_flag = popFlag<ATTR>(line);
            line.read(row->buff_params, row->icon_id);
            m_buff_icon_list.push_back(row);
          }));
  setMissingFileWarning("not found buff_icon csv data!! file_path=");
}

void BuffIconDataContainer::clear() {
  m_buff_icon_list.clear();
  DataContainerBase::clear();
}

Ptr<const BuffIconCsvData> BuffIconDataContainer::getBuffIconCsvData(
    BATTLE_BUFF battle_buff, int32_t param_flag, int32_t attr_flag,
    const BuffIconCsvData::Params& buff_params) const {
  for (const auto& row : m_buff_icon_list) {
    if (row->isEqual(battle_buff, param_flag, attr_flag, buff_params)) return row;
  }
  return nullptr;
}
