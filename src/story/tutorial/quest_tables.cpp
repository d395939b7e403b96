/*
 * Loads the quest tables and picks the guides that fit a given quest, progress, step and scene.
 * Each row of the guide file becomes one QuestGuide in a plain list, in file order, and a lookup
 * walks the whole list.
 */
#include "story/tutorial/quest_tables.h"

REGISTER_FIXED_TABLE(QuestDataContainer);
REGISTER_FIXED_TABLE(QuestGuideContainer);

bool QuestDataContainer::initialize(EndCall initialize_end_call) {
  set_scene_change_clear(true);
  return DataContainerBase::initialize(std::move(initialize_end_call));
}

namespace {

constexpr int32_t kQuestIdColumns = 4;

// The file's y points down.
Vec2 popOffset(CSV& row) {
  // A file value of 10, 20 becomes (10, -20).
  const float x = row.popFloat();
  return {x, -row.popFloat()};
}

// Each read takes the next column, so the order of these statements has to follow the columns of
// the file.
QuestGuide readGuide(CSV& row) {
  QuestGuide guide;
  for (int32_t column = 0; column < kQuestIdColumns; ++column) {
    // Zero marks an unused column: 12, 0, 7, 0 gives the ids 12 and 7. All four are taken off the
    // row either way, which keeps the later columns aligned.
    if (const int32_t id = row.popInt(); id != 0) guide.questIds.push_back(id);
  }
  row.read(guide.progress);
  guide.scenes = Global::splitString(row.popParam(), '/', '"');
  row.read(guide.target);
  if (const std::string_view flag = row.popParam(); !flag.empty()) {
    guide.flag = Global::parseEnum(flag, QuestGuide::Flags::TeamSlStLItemPickerItem);
  }
  row.read(guide.priority);
  guide.fingerOffset = popOffset(row);
  guide.touchOffset = popOffset(row);
  row.read(guide.step);
  return guide;
}

}  // namespace

QuestGuideContainer::QuestGuideContainer() {
  addFile("Container/quest/quest_guide.csv",
          bind(this, [this](CSV& row) { m_guides.push_back(readGuide(row)); }));
}

void QuestGuideContainer::clear() {
  m_guides.clear();
  DataContainerBase::clear();
}

void QuestGuideContainer::EachQuestGuide(
    int32_t questId, QUEST_PROGRESS_TYPE progress, int32_t step, std::string_view scene,
    const std::function<void(const QuestGuide&)>& callback) const {
  for (const QuestGuide& guide : m_guides) {
    if (guide.progress != progress || guide.step != step) continue;
    // Since zeros are never stored, quest id 0, which stands for no quest, matches no guide.
    if (std::ranges::count(guide.questIds, questId) == 0) continue;
    for (const std::string& entry : guide.scenes) {
      if (entry == scene || entry == "*") callback(guide);
    }
  }
}
