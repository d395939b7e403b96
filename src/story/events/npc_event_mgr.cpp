#include "story/events/npc_event_mgr.h"

#include "assets/file_loader.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/session/battle_function_base.h"
#include "battle/session/battle_mgr.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "quest/stage/stage_mgr.h"
#include "script/scriptor_base.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "story/events/npc_event_scriptor.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using EVENT_TYPE = NPCEventMgr::EVENT_TYPE;
using Talk = NPCEventMgr::TalkCsvData;

constexpr int32_t kVariantDraws = 255;
constexpr int32_t kEventFields = 4;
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

using STEP = battle::BattleDirectionBase::STEP;
using END = battle::BATTLE_END_TYPE;

// The presentation's steps by the names that the event table uses.
constexpr std::array<std::string_view, 30> kStepNames = {
    "NONE",
    "BATTLESTART",
    "BATTLESTART_END",
    "BATTLEEND",
    "TURN_PHASE_START",
    "TURN_PHASE",
    "TURN_PHASE_END",
    "CHARGE",
    "USER_PHASE_START",
    "USER_PHASE_INPUTSTART",
    "USER_PHASE_INPUT",
    "USER_PHASE_INPUTEND",
    "USER_PHASE_ATTACK",
    "USER_PHASE_END",
    "CHALICE_SPHR_EXEC_USER_PHASE_START",
    "CHALICE_SPHR_EXEC_USER_PHASE",
    "CHALICE_SPHR_EXEC_USER_PHASE_END",
    "ENEMY_PHASE_START",
    "ENEMY_PHASE_ATTACK",
    "ENEMY_PHASE_END",
    "CHALICE_SPHR_EXEC_ENEMY_PHASE_START",
    "CHALICE_SPHR_EXEC_ENEMY_PHASE",
    "CHALICE_SPHR_EXEC_ENEMY_PHASE_END",
    "CONTINUE_PHASE",
    "CONTINUE_PHASE_END",
    "DISCONNECT",
    "COMEBACK_FAILED",
    "COMEBACK_WAIT",
    "COMEBACK_READY",
    "COMEBACK_EXEC",
};
static_assert(toInt(STEP::COMEBACK_EXEC) + 1 == kStepNames.size());

int32_t stepOf(std::string_view name) {
  const auto found = std::ranges::find(kStepNames, name);
  return found == kStepNames.end() ? toInt(STEP::NONE)
                                   : static_cast<int32_t>(found - kStepNames.begin());
}

bool isStartStep(int32_t step) {
  return step == toInt(STEP::BATTLESTART) || step == toInt(STEP::BATTLESTART_END);
}

// A row's end or turn, as a number. Both kinds of row name an end by the battle's own end types,
// so that a row's end is the end that the battle had.
int32_t endOrTurnOf(int32_t step, std::string_view field) {
  if (step == toInt(STEP::BATTLEEND)) return toInt(Global::parseEnum(field, END::STAY));
  return Global::parseInt(field, 0);
}

std::string_view paramAt(const NPCEventMgr::EventCsvData& row, size_t index) {
  return index < row.param_list.size() ? std::string_view(row.param_list[index]) : "";
}

int32_t argAt(const std::vector<int32_t>& args, size_t index) {
  return index < args.size() ? args[index] : 0;
}

Talk::Picture popPicture(CSV& row) {
  const int32_t size = row.popInt();
  const int32_t number = row.popInt();
  return {size, number / (kKinds * kKinds), number / kKinds % kKinds, number % kKinds};
}

}  // namespace

bool NPCEventMgr::initialize() {
  clear();
  const std::string path = std::string(CSV_FILE_PATH).append(CSV_FILE_NAME);
  fileLoader().loadText(path, bind(this, [this, path](std::optional<std::string_view> text) {
                          if (!text)
                            return Dbg::LogWarning("not found csv data!! file_path" + path);
                          readEvents(*text);
                        }));
  return true;
}

void NPCEventMgr::readEvents(std::string_view text) {
  for (auto& list : m_eventdata_lists) list.clear();
  CSV::forEachRow(text, [&](CSV& row) {
    const std::string kind = row.popString();
    const EVENT_TYPE type = Global::parseEnum(kind, EVENT_TYPE::sizeof_EVENT_TYPE);
    // A row of no kind has no list to go into.
    if (type == EVENT_TYPE::sizeof_EVENT_TYPE) return Dbg::LogWarning("npcevent: no kind " + kind);
    EventCsvData event{.type = type, .script_name = row.popString()};
    // The battle, the tutorial flag, the step and the end or turn; a mini story uses the first two.
    for (int32_t field = 0; field < kEventFields; ++field) {
      event.param_list.emplace_back(row.popParam());
    }
    m_eventdata_lists.at(toInt(type)).push_back(std::move(event));
  });
}

void NPCEventMgr::release() {
  clear();
  delete_();
}

void NPCEventMgr::clear() {
  for (auto& list : m_eventdata_lists) list.clear();
  clearEvent();
}

void NPCEventMgr::clearEvent() {
  const Ptr<NPCEventScriptor> scriptor = std::exchange(m_scriptor, nullptr);
  m_state = STATE::NONE;
  m_talkdata_list.clear();
  // An event whose script never loaded leaves no wall behind.
  dropWall();
  if (scriptor) {
    if (const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance())
      scripts->removeScriptor(scriptor);
    scriptor->end();
  }
}

void NPCEventMgr::update() {
  if (!m_scriptor) return;
  const bool failed = !m_scriptor->isWaitAsyncLoad() && !m_scriptor->isValid();
  if (failed || m_scriptor->isEnd()) return clearEvent();
  if (m_state == STATE::INIT && !m_scriptor->isWaitAsyncLoad() && !m_scriptor->isPause()) {
    dropWall();
    m_state = STATE::NONE;
  }
}

Ptr<NPCEventScriptor> NPCEventMgr::play(EVENT_TYPE type, const std::vector<int32_t>& args) {
  if (m_scriptor) return nullptr;
  switch (type) {
    case EVENT_TYPE::STORYBATTLE: return playStoryBattle(args);
    case EVENT_TYPE::MINISTORY_BATTLE: return playMiniStoryBattle(args);
    case EVENT_TYPE::MINISTORY_STAGEQUEST: return playMiniStoryStage();
    default: return nullptr;
  }
}

// Args: the battle, whether it is a tutorial, the step, and the end or the turn.
Ptr<NPCEventScriptor> NPCEventMgr::playStoryBattle(const std::vector<int32_t>& args) {
  for (const EventCsvData& row : events(EVENT_TYPE::STORYBATTLE)) {
    const int32_t step = stepOf(paramAt(row, 2));
    if (argAt(args, 0) != Global::parseInt(paramAt(row, 0), 0)) continue;
    if (argAt(args, 1) != (Global::parseInt(paramAt(row, 1), 0) != 0 ? 1 : 0)) continue;
    if (argAt(args, 2) != step) continue;
    if (!isStartStep(step) && argAt(args, 3) != endOrTurnOf(step, paramAt(row, 3))) continue;
    const std::string& name = row.script_name;
    if (name.size() < 2) return nullptr;
    const int32_t event_id =
        Global::parseInt(std::string_view(name).substr(0, name.size() - 2), -1);
    const int32_t event_idx = Global::parseInt(std::string_view(name).substr(name.size() - 2), -1);
    return play(EVENT_TYPE::STORYBATTLE, name, event_id, event_idx);
  }
  return nullptr;
}

// Args: the step, and the end for the battle's end.
Ptr<NPCEventScriptor> NPCEventMgr::playMiniStoryBattle(const std::vector<int32_t>& args) {
  using battle::TEAMBATTLE_MINISTORY;
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  const Ptr<battle::BattleFunctionBase> flow = battles ? battles->function() : nullptr;
  for (const EventCsvData& row : events(EVENT_TYPE::MINISTORY_BATTLE)) {
    const int32_t step = stepOf(paramAt(row, 0));
    if (argAt(args, 0) != step) continue;
    TEAMBATTLE_MINISTORY slot = TEAMBATTLE_MINISTORY::BATTLE_START;
    if (step == toInt(STEP::BATTLEEND)) {
      if (argAt(args, 1) != endOrTurnOf(step, paramAt(row, 1))) continue;
      slot = TEAMBATTLE_MINISTORY::BATTLE_END;
    } else if (step != toInt(STEP::BATTLESTART_END)) {
      // Only the battle's start and end have mini stories; this event has no file.
      return play(EVENT_TYPE::MINISTORY_BATTLE, "", -1, -1);
    }
    if (!flow) continue;
    if (std::string name = flow->getEventScriptName(slot); !name.empty()) {
      return play(EVENT_TYPE::MINISTORY_BATTLE, std::move(name), -1, -1);
    }
    if (const int32_t talk = flow->getEventTalkID(slot); talk > 0) {
      return play(EVENT_TYPE::MINISTORY_BATTLE, row.script_name, talk, -1);
    }
  }
  return nullptr;
}

// The stage map's mini story: the map's own script by its name, or the first row's script with
// the map's talk id.
Ptr<NPCEventScriptor> NPCEventMgr::playMiniStoryStage() {
  const auto& rows = events(EVENT_TYPE::MINISTORY_STAGEQUEST);
  const Ref<StageMgr> stage = StageMgr::getInstance();
  if (rows.empty() || !stage) return nullptr;
  if (!stage->_mini_story_scrname.empty()) {
    return play(EVENT_TYPE::MINISTORY_STAGEQUEST, stage->_mini_story_scrname, -1, -1);
  }
  return play(EVENT_TYPE::MINISTORY_STAGEQUEST, rows.front().script_name, stage->_mini_story_id,
              -1);
}

Ptr<NPCEventScriptor> NPCEventMgr::play(EVENT_TYPE type, std::string script_name, int32_t event_id,
                                        int32_t event_idx) {
  if (m_scriptor) return nullptr;
  std::string folder;
  if (type == EVENT_TYPE::MINISTORY_BATTLE || type == EVENT_TYPE::MINISTORY_STAGEQUEST) {
    folder = event_id >= 0 ? SCRIPT_MINISTORY_FILE_PATH : SCRIPT_MINISTORY_UNIQ_FILE_PATH;
  } else if (type == EVENT_TYPE::STORYBATTLE && event_id >= 0) {
    folder = formatText(SCRIPT_STORYBATTLE_FILE_PATH_FMT, event_id);
  } else {
    return nullptr;
  }
  const Ref<ScriptorMgr> scripts = ScriptorMgr::Instance();
  m_scriptor = scripts->createScriptor<NPCEventScriptor>(script_name);
  if (!m_scriptor->loadCSV(folder + script_name)) {
    scripts->removeScriptor(m_scriptor);
    m_scriptor = nullptr;
    m_state = STATE::NONE;
    m_talkdata_list.clear();
    return nullptr;
  }
  m_state = STATE::INIT;
  raiseWall();
  loadTalkCsvData(type, event_id, event_idx, m_scriptor);
  return m_scriptor;
}

void NPCEventMgr::raiseWall() {
  if (std::exchange(m_has_wall, true)) return;
  ScreenEffectMgr::Instance()->wall();
}

void NPCEventMgr::dropWall() {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance();
  if (std::exchange(m_has_wall, false) && effects) effects->deleteWall();
}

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
    const bool is_own = !is_shared && type != EVENT_TYPE::STORYBATTLE;
    Talk talk{.type = type,
              .sub_type = is_own ? Talk::SUB_TYPE_OWN : Talk::SUB_TYPE_SHARED,
              .id = row.popInt()};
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
