#pragma once

#include "shared/text/str_table.h"

namespace gacha {

inline constexpr auto kGachaTexts = StrTable::GACHA;

// A text of the gacha table, formatted with `args`.
template <class... Args>
std::string gachaText(int32_t sub, int32_t id, const Args&... args) {
  return StrTable::format(kGachaTexts, sub, id, args...);
}

}  // namespace gacha
