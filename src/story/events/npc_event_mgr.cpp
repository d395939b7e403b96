#include "story/events/npc_event_mgr.h"

#include "assets/file_loader.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "script/scriptor_base.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

namespace {

using EVENT_TYPE = NPCEventMgr::EVENT_TYPE;
using Talk = NPCEventMgr::TalkCsvData;

constexpr int32_t kVariantDraws = 255;
// A picture's number is its topic and its two kinds, with three digits for each kind.
constexpr int32_t kKinds = 1000;

// Empty when the event has no talk.
std::string talkPath(EVENT_TYPE type, int32_t event_id, int32_t event_idx,
                     std::string_view script) {
  using Mgr = NPCEventMgr;
  if (type == EVENT_TYPE::sizeof_EVENT_TYPE) return "";
  if (type == EVENT_TYPE::STORYBATTLE) {
    if (event_id < 0 || event_idx < 0) return "";
    return formatText(Mgr::TALK_STORYBATTLE_CSV_FILE_PATH_FMT, event_id) +
           formatText(Mgr::TALK_STORYBATTLE_CSV_FILE_NAME_FMT, event_id, event_idx);
  }
  if (event_id >= 0) {
    return std::string(Mgr::TALK_MINISTORY_CSV_FILE_PATH).append(Mgr::TALK_MINISTORY_CSV_FILE_NAME);
  }
  return std::string(Mgr::TALK_MINISTORY_UNIQ_CSV_FILE_PATH) +
         formatText(Mgr::TALK_MINISTORY_UNIQ_CSV_FILE_NAME_FMT, script);
}

Talk::Picture popPicture(CSV& row) {
  const int32_t size = row.popInt();
  const int32_t number = row.popInt();
  return {size, number / (kKinds * kKinds), number / kKinds % kKinds, number % kKinds};
}

}  // namespace

void NPCEventMgr::loadTalkCsvData(EVENT_TYPE type, int32_t event_id, int32_t event_idx,
                                  const Ptr<ScriptorBase>& scriptor) {
  m_talkdata_list.clear();
  const std::string path = talkPath(type, event_id, event_idx, scriptor->name());
  if (path.empty()) return;
  scriptor->pause(true);
  fileLoader().loadText(path, bind(this, [=, this](std::optional<std::string_view> text) {
                          scriptor->pause(false);
                          if (text) return readTalk(*text, type, event_id);
                          Dbg::LogWarning("not found csv data!! file_path=" + path);
                        }));
}

void NPCEventMgr::readTalk(std::string_view text, EVENT_TYPE type, int32_t event_id) {
  const bool is_shared = type != EVENT_TYPE::STORYBATTLE && event_id >= 0;
  CSV::forEachRow(text, [&](CSV& row) {
    if (is_shared && row.popInt() != event_id) return;
    Talk talk{.type = type, .id = row.popInt()};
    if (is_shared) {
      talk.picture = popPicture(row);
      talk.face_id = row.popInt(-1);
    }
    type == EVENT_TYPE::STORYBATTLE ? row.read(talk.chr_id, talk.face_id, talk.msg)
                                    : row.read(talk.name, talk.msg, talk.voice_id);
    talk.name = StrTable::convTag(talk.name);
    talk.msg = StrTable::convTag(talk.msg);
    m_talkdata_list.push_back(makePtr<Talk>(std::move(talk)));
  });
  if (is_shared) keepOneVariant();
}

// The rows come with their variant's number as their id, and leave numbered from 0.
void NPCEventMgr::keepOneVariant() {
  int64_t variants = 1;
  for (const Ptr<Talk>& talk : m_talkdata_list) variants = std::max(variants, talk->id);
  const int64_t drawn = Random::range(0, kVariantDraws) % variants;
  const int64_t chosen = drawn == 0 ? variants : drawn;
  std::erase_if(m_talkdata_list, [&](const Ptr<Talk>& talk) { return talk->id != chosen; });
  for (int64_t id = 0; const Ptr<Talk>& talk : m_talkdata_list) talk->id = id++;
}

Ptr<const Talk> NPCEventMgr::getTalkCsvData(int64_t talk_id) const {
  const auto found = std::ranges::find(m_talkdata_list, talk_id, &Talk::id);
  return found == m_talkdata_list.end() ? nullptr : *found;
}
