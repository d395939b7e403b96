/*
 * Ties each tutorial kind to a file name and loads the navigator's lines of all kinds into one
 * list. The constructor registers a file for each kind with a row callback that carries the kind,
 * and the lookups filter the list by it. The number of a kind is its index in the name table, so
 * the enum and the table have to change together.
 */
#include "story/tutorial/tutorial_texts.h"

#include "shared/text/str_table.h"

namespace tutorial {
namespace {

// In the order of `TUTORIAL_FLAG`.
constexpr auto scriptFileNames = std::to_array<std::string_view>({
    "exp_fusion/exp_fusion",
    "exp_fusion/base_select",
    "exp_fusion/material_select",
    "evo_fusion/evo_fusion",
    "deck_edit/deck_edit",
    "team_battle/stage_select",
    "team_battle/floor_select",
    "team_battle/deck_select",
    "team_battle/partner_select",
    "team_battle/host",
    "team_battle/member_deck_select",
    "team_battle/member",
    "explore/explore",
    "card_inve/card_inve",
    "stage_quest/map",
    "stage_quest/detail",
    "tower_quest/tower_entry",
    "deck_edit/deck_edit_alchemist",
});

// The two tutorials of the stage quest share a file, which is read for each of them.
std::string textPath(TUTORIAL_FLAG kind) {
  // Only the local copy changes, so the rows are still stored under the kind that asked: a line
  // with id 3 in the map file ends up in the list twice, once for each kind.
  if (kind == TUTORIAL_FLAG::STAGE_QUEST_DETAIL) kind = TUTORIAL_FLAG::STAGE_QUEST_MAP;
  return fmt::format("Container/tutorial/{}.csv", scriptFileName(kind));
}

}  // namespace

// A kind beyond the table makes at() throw.
std::string_view scriptFileName(TUTORIAL_FLAG kind) { return scriptFileNames.at(toInt(kind)); }

TutorialTextContainer::TutorialTextContainer() {
  for (size_t index = 0; index < scriptFileNames.size(); ++index) {
    const auto kind = static_cast<TUTORIAL_FLAG>(index);
    addFile(textPath(kind), bind(this, [this, kind](CSV& row) { loadCsvData(kind, row); }));
  }
  setMissingFileWarning("not found csv data!! file_path");
}

void TutorialTextContainer::clear() {
  m_tutorial_text_list.clear();
  DataContainerBase::clear();
}

void TutorialTextContainer::loadCsvData(TUTORIAL_FLAG kind, CSV& row) {
  TutorialTextCsvData text{kind, row.readRow<TutorialTextCsvData::TalkCsvData>()};
  // Converted once at loading, so the lookups hand out text with its tags already replaced.
  text.textData.msg = StrTable::convTag(text.textData.msg);
  m_tutorial_text_list.push_back(makePtr<TutorialTextCsvData>(std::move(text)));
}

auto TutorialTextContainer::getTutorialTextCsvData(TUTORIAL_FLAG kind, int32_t text_id) const
    -> Row {
  // The first match in loading order wins if an id is repeated within a kind.
  for (const Row& row : m_tutorial_text_list) {
    if (row->tutorialKind == kind && row->textData.id == text_id) return row;
  }
  return nullptr;
}

auto TutorialTextContainer::getTutorialTextCsvDatas(TUTORIAL_FLAG kind) const -> std::vector<Row> {
  std::vector<Row> rows = m_tutorial_text_list;
  // Works on a copy of the list and keeps the loading order. A kind without lines gives an empty
  // vector.
  std::erase_if(rows, [kind](const Row& row) { return row->tutorialKind != kind; });
  return rows;
}

}  // namespace tutorial
