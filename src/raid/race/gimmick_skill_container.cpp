/*
 * Loads the race gimmick sets from one comma-separated file into a container keyed by gimmick id.
 * The constructor registers the file with loadCsvData as its reader. That method checks each
 * line's id and type through the two helpers and appends the row to its set, which getData later
 * searches by type.
 */
#include "raid/race/gimmick_skill_container.h"

#include <charconv>

#include "shared/csv/csv.h"
#include "shared/log/dbg.h"

namespace {

std::optional<int32_t> wholeNumber(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up: "12" gives 12, while "12a" stops early and an empty text is
  // an error, so both give none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A type's name as the enumeration spells it, or its value as a number.
std::optional<int32_t> gimmickTypeOf(std::string_view text) {
  if (const auto type = enumFromName<TEAMBATTLE_GIMMICK_TYPE>(text)) return toInt(*type);
  const auto value = wholeNumber(text);
  // The empty slot's own value is still accepted; the number after it is not.
  if (!value || *value < 0 || *value > kEmptyGimmickType) return std::nullopt;
  return value;
}

}  // namespace

void GimmickSkillCsvData::addIconData(int32_t uniq_id, int32_t gimmick_type, std::string name,
                                      std::string description, int32_t pict_id) {
  icon_data_list.push_back({.uniq_id = uniq_id,
                            .gimmick_type = gimmick_type,
                            .pict_id = pict_id,
                            .name = std::move(name),
                            .description = std::move(description)});
}

const GimmickCsvData* GimmickSkillCsvData::getData(int32_t gimmick_type) const {
  // The empty slot's row comes first in the list, so a search for the empty type finds it. The
  // pointer returned lasts only until another row is added, as the vector may then move.
  const auto found = std::ranges::find(icon_data_list, gimmick_type, &GimmickCsvData::gimmick_type);
  return found == icon_data_list.end() ? nullptr : &*found;
}

GimmickSkillContainer::GimmickSkillContainer() {
  addWholeFile(std::string(CSV_FILE_PATH), bind(this, [this](std::string_view text) {
                 return loadCsvData(text, CSV_FILE_PATH);
               }));
  setMissingFileWarning(kMissingFileWarning);
}

bool GimmickSkillContainer::loadCsvData(std::string_view src, std::string_view file_path) {
  CSV csv;
  if (!csv.setData(src, ',')) {
    Dbg::LogWarning(fmt::format("{} cannot be read", file_path));
    return false;
  }
  for (; !csv.isLineEnd(); csv.nextLine()) {
    const std::string first = csv.popString();
    if (first.empty() || first.starts_with('#')) continue;
    const auto id = wholeNumber(first);
    // Each pop moves on to the next column, so the order of these reads is the file's column
    // order, and the id is judged only after the type has been read too.
    const int32_t uniq_id = csv.popInt();
    const auto type = gimmickTypeOf(csv.popParam());
    if (!id || !type) {
      Dbg::LogWarning(fmt::format("{} line {}: no gimmick id or type", file_path, csv.line_pos()));
      // Stops at the first bad line; rows stored from earlier lines stay in the container.
      return false;
    }
    std::string name = csv.popString();
    std::string description = csv.popString();
    const int32_t pict_id = csv.popInt();
    // The first line of an id creates its set and later ones add to it: two lines with id 3 leave
    // one set of three rows, counting the empty slot's.
    Ptr<GimmickSkillCsvData>& set = m_datacontainer[*id];
    if (!set) set = makePtr<GimmickSkillCsvData>(GimmickSkillCsvData{.id = *id});
    set->addIconData(uniq_id, *type, std::move(name), std::move(description), pict_id);
  }
  return true;
}
