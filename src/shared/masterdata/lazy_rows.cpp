/*
 * Splits table text into lines keyed by their first field, and reads cells whose meaning varies by
 * row.
 */
#include "shared/masterdata/lazy_rows.h"

#include "engine/core/text.h"
#include "shared/log/dbg.h"

void forEachNumberedLine(std::string_view text,
                         const std::function<void(int32_t id, std::string_view line)>& on_line) {
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    // The extra 1 skips the newline. A last line without one, such as "7,a", has 3 characters
    // left, and min keeps the cut at 3 instead of 4.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);

    const std::string_view key = line.substr(0, line.find(','));
    if (!key.empty() && !key.starts_with('#')) on_line(Global::parseInt(key), line);
  }
}

int64_t numberCell(std::string_view cell) { return Global::parseLong(cell); }
int64_t lowerBoundCell(std::string_view cell) {
  return cell.empty() ? INT32_MIN : numberCell(cell);
}
int64_t upperBoundCell(std::string_view cell) {
  return cell.empty() ? INT32_MAX : numberCell(cell);
}
int64_t unusedCell(std::string_view) { return 0; }

void CellReaders::read(CSV& line, std::span<int64_t> params) const {
  for (size_t i = 0; i < params.size(); ++i) {
    // Every parameter pops one cell, even where its reader ignores the text, so later columns stay
    // aligned.
    params[i] = (i < first.size() ? first[i] : rest)(line.popParam());
  }
}

std::string popAssetName(CSV& line) {
  std::string name = line.popString();
  const bool escapes =
      name.starts_with('/') || containsText(name, "..") || containsText(name, "\\");
  if (!escapes) return name;
  Dbg::LogError("An asset name leaves its folder: " + name);
  return {};
}
