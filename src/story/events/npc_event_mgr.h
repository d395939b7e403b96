#pragma once

#include "shared/singleton/singleton.h"

class ScriptorBase;
class NPCEventScriptor;

// The scripted events of battles and of the stage map: it picks the event of the moment from its
// table, loads its script and its talk, and keeps the screen from touches until both are there.
class NPCEventMgr : public TSingleton<NPCEventMgr> {
 public:
  NAMED_ENUM(EVENT_TYPE, int32_t, STORYBATTLE, MINISTORY_BATTLE, MINISTORY_STAGEQUEST,
             sizeof_EVENT_TYPE);
  NAMED_ENUM(STATE, int32_t, NONE, INIT);

  static constexpr std::string_view CSV_FILE_PATH = "npcevent/";
  static constexpr std::string_view CSV_FILE_NAME = "npcevent.csv";
  static constexpr std::string_view SCRIPT_STORYBATTLE_FILE_PATH_FMT =
      "script/npcevent/storybattle/{0}/";
  static constexpr std::string_view SCRIPT_MINISTORY_FILE_PATH = "script/npcevent/ministory/";
  static constexpr std::string_view SCRIPT_MINISTORY_UNIQ_FILE_PATH =
      "script/npcevent/ministory/script/";

  static constexpr std::string_view TALK_STORYBATTLE_CSV_FILE_PATH_FMT =
      "npcevent/storybattle/{0}/";
  static constexpr std::string_view TALK_STORYBATTLE_CSV_FILE_NAME_FMT = "{0}{1:d2}.csv";
  static constexpr std::string_view TALK_MINISTORY_CSV_FILE_PATH = "npcevent/ministory/";
  static constexpr std::string_view TALK_MINISTORY_CSV_FILE_NAME = "ministory.csv";
  static constexpr std::string_view TALK_MINISTORY_UNIQ_CSV_FILE_PATH =
      "npcevent/ministory/script/";
  static constexpr std::string_view TALK_MINISTORY_UNIQ_CSV_FILE_NAME_FMT = "{0}.csv";

  // One spoken line.
  struct TalkCsvData {
    struct Picture {
      int32_t size = 0;
      int32_t topic = 0;
      int32_t kind1 = 0;
      int32_t kind2 = 0;
    };

    // The table a row comes from: the mini stories' shared one (and every story battle's), or a
    // mini story's own.
    static constexpr int32_t SUB_TYPE_SHARED = 0;
    static constexpr int32_t SUB_TYPE_OWN = 1;

    EVENT_TYPE type{};
    int32_t sub_type = SUB_TYPE_SHARED;
    int64_t id = 0;
    // Who speaks: a navigator in a story battle, and a picture in the mini stories' shared table.
    int32_t chr_id = 0;
    std::optional<Picture> picture;
    int32_t face_id = 0;
    std::string name;
    std::string msg;
    int32_t voice_id = -1;
  };

  // One row of the event table: its kind, its script and what it matches, as written.
  struct EventCsvData {
    EVENT_TYPE type{};
    std::string script_name;
    std::vector<std::string> param_list;
  };

  bool initialize();
  void release();
  void update();
  // The event that fits this moment of a battle, loaded but not started; none when none fits or
  // one is running. `args` are those of the type: see the callers.
  Ptr<NPCEventScriptor> play(EVENT_TYPE type, const std::vector<int32_t>& args);
  Ptr<NPCEventScriptor> play(EVENT_TYPE type, std::string script_name, int32_t event_id,
                             int32_t event_idx);
  bool isEvent() const { return static_cast<bool>(m_scriptor); }
  STATE _state() const { return m_state; }
  void clear();
  // Ends the running event, whose end callback lets a waiting battle go on.
  void clearEvent();
  // The rows of the event table, as `initialize` reads them.
  void readEvents(std::string_view text);
  const std::vector<EventCsvData>& events(EVENT_TYPE type) const {
    return m_eventdata_lists.at(toInt(type));
  }

  // Pauses the script until the table has arrived. A mini story with a negative `event_id` has a
  // table of its own, named after the script.
  void loadTalkCsvData(EVENT_TYPE type, int32_t event_id, int32_t event_idx,
                       const Ptr<ScriptorBase>& scriptor);
  Ptr<const TalkCsvData> getTalkCsvData(int64_t talk_id) const;

 private:
  void readTalk(std::string_view text, EVENT_TYPE type, int32_t event_id);
  void keepOneVariant();

  Ptr<NPCEventScriptor> playStoryBattle(const std::vector<int32_t>& args);
  Ptr<NPCEventScriptor> playMiniStoryBattle(const std::vector<int32_t>& args);
  Ptr<NPCEventScriptor> playMiniStoryStage();
  void raiseWall();
  void dropWall();

  std::array<std::vector<EventCsvData>, toInt(EVENT_TYPE::sizeof_EVENT_TYPE)> m_eventdata_lists;
  Ptr<NPCEventScriptor> m_scriptor;
  STATE m_state = STATE::NONE;
  bool m_has_wall = false;
  std::vector<Ptr<TalkCsvData>> m_talkdata_list;
};
