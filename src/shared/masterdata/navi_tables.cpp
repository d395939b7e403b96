/*
 * Loads the navigator tables from CSV and answers lookups on them. A navigator row holds no lines
 * of its own: its getters pass its id and a comment id to the comment table, where a row is a
 * comment and the entries along it belong to the navigators. Time messages have no key, so their
 * table parses them into a list and clears that list itself.
 */
#include "shared/masterdata/navi_tables.h"

#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

REGISTER_FIXED_TABLE(NaviDataContainer);
REGISTER_FIXED_TABLE(NaviCommentDataContainer);
REGISTER_FIXED_TABLE(NaviTimeMessageDataContainer);

namespace {

constexpr std::string_view kMissingNaviFile = "not found navi csv data!! file_path";

// Of "6:30" or "06:30:00".
std::optional<int32_t> minutesOfDay(std::string_view time) {
  // Both forms give 6 * 60 + 30 = 390: a third part is allowed, but its value is not looked at.
  const std::vector<std::string> parts = split(time, ':');
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  const int32_t hour = Global::parseInt(parts[0], -1);
  const int32_t minute = Global::parseInt(parts[1], -1);
  // "24:00" is refused, so the largest result is 23 * 60 + 59 = 1439.
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60) return std::nullopt;
  return hour * 60 + minute;
}

}  // namespace

std::string NaviCsvData::GetCommentText(int32_t comment_id) const {
  return NaviCommentDataContainer::Instance()->getCommentText(id, comment_id);
}

int32_t NaviCsvData::GetCommentVoiceID(int32_t comment_id) const {
  return NaviCommentDataContainer::Instance()->getCommentVoiceID(id, comment_id);
}

NaviDataContainer::NaviDataContainer() {
  setMissingFileWarning(std::string(kMissingNaviFile));
  addFile("Container/navi/navi.csv");
}

bool NaviDataContainer::initialize(EndCall initialize_end_call) {
  // Set before the base starts to load, so that the flag already holds while the load and its end
  // call run.
  set_scene_change_clear(true);
  return DataContainerBase::initialize(std::move(initialize_end_call));
}

Ptr<const NaviCsvData> NaviDataContainer::getNaviCsvData(int32_t id) const {
  const Ptr<const NaviCsvData> row = find(id);
  if (!row) Dbg::LogWarning(fmt::format("Not Found NaviID!! {}", id));
  return row;
}

NaviCommentDataContainer::NaviCommentDataContainer() {
  setMissingFileWarning(std::string(kMissingNaviFile));
  addFile("Container/navi/navi_comment_cl.csv", bind(this, [this](CSV& row) {
            NaviCommentCsvData data{.id = row.popInt()};
            // The line names no navigators; position alone decides. After the id, columns 2 to 4
            // are navigator 0's message, voice and script, columns 5 to 7 navigator 1's, so an
            // entry left out would shift those after it.
            while (!row.isParamEnd()) {
              NaviCommentCsvData::COMMENT& comment = data.comments.emplace_back();
              row.read(comment);
              // The closure owns a copy of the message, as `comment` moves when the vector grows
              // and `data` is gone after this line.
              comment.text = System::Ex::Lazy<std::string>(
                  [raw = comment.msg] { return StrTable::convTag(raw); });
            }
            add(data.id, data);
          }));
}

bool NaviCommentDataContainer::initialize(EndCall initialize_end_call) {
  set_scene_change_clear(true);
  return DataContainerBase::initialize(std::move(initialize_end_call));
}

Ptr<const NaviCommentCsvData> NaviCommentDataContainer::getNaviCommentCsvData(int32_t id) const {
  const Ptr<const NaviCommentCsvData> row = find(id);
  if (!row) Dbg::LogWarning(fmt::format("Not Found NaviCommentID!! {}", id));
  return row;
}

NaviCommentCsvData::COMMENT NaviCommentDataContainer::commentOf(int32_t navi_id,
                                                                int32_t comment_id) const {
  // The comment id picks the row and the navigator id the entry in it; swapping the two would
  // still compile.
  const Ptr<const NaviCommentCsvData> row = getNaviCommentCsvData(comment_id);
  if (!row) return {};
  if (navi_id >= 0 && navi_id < std::ssize(row->comments)) return row->comments[navi_id];
  Dbg::LogWarning(fmt::format("Not Found NaviID!! {}", navi_id));
  return {};
}

std::string NaviCommentDataContainer::getCommentText(int32_t navi_id, int32_t comment_id) const {
  return commentOf(navi_id, comment_id).text.Value();
}

int32_t NaviCommentDataContainer::getCommentVoiceID(int32_t navi_id, int32_t comment_id) const {
  return commentOf(navi_id, comment_id).voice_id;
}

std::string NaviCommentDataContainer::getScriptName(int32_t navi_id, int32_t comment_id) const {
  return commentOf(navi_id, comment_id).script_name;
}

NaviTimeMessageDataContainer::NaviTimeMessageDataContainer() {
  setMissingFileWarning("not found navi time message csv data!! file_path");
  addFile("Container/navi/navi_time_message.csv",
          bind(this, &NaviTimeMessageDataContainer::onCsvParser));
}

void NaviTimeMessageDataContainer::clear() {
  // These rows lie outside the base's own storage. Left here, they would be doubled by the next
  // load, which appends.
  m_navi_time_message_list.clear();
  DataContainerBase::clear();
}

void NaviTimeMessageDataContainer::onCsvParser(CSV& row) {
  // Both times are popped before either is tested, so the motion's name and number are next in the
  // line. A row with an unreadable time is dropped whole.
  const std::optional<int32_t> start = minutesOfDay(row.popParam());
  const std::optional<int32_t> end = minutesOfDay(row.popParam());
  if (start && end)
    m_navi_time_message_list.push_back({*start, *end, row.popString(), row.popInt()});
}

NaviWindowMotionContainer::NaviWindowMotionContainer() {
  setMissingFileWarning("not found navi window motion csv data!! file_path");
  addFile("Container/navi/navi_window_motion.csv");
}

bool NaviWindowMotionContainer::initialize(EndCall initialize_end_call) {
  set_scene_change_clear(true);
  return DataContainerBase::initialize(std::move(initialize_end_call));
}
