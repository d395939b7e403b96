#pragma once

#include "shared/singleton/singleton.h"

class ScriptorBase;

// The scripted events of battles and of the stage map. It holds the talk of the running one.
// TODO(NPCEventScriptor): the event table, `play` and `update`, which load that talk.
class NPCEventMgr : public TSingleton<NPCEventMgr> {
 public:
  NAMED_ENUM(EVENT_TYPE, int32_t, STORYBATTLE, MINISTORY_BATTLE, MINISTORY_STAGEQUEST,
             sizeof_EVENT_TYPE);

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

    EVENT_TYPE type{};
    int64_t id = 0;
    // Who speaks: a navigator in a story battle, and a picture in the mini stories' shared table.
    int32_t chr_id = 0;
    std::optional<Picture> picture;
    int32_t face_id = 0;
    std::string name;
    std::string msg;
    int32_t voice_id = -1;
  };

  // Pauses the script until the table has arrived. A mini story with a negative `event_id` has a
  // table of its own, named after the script.
  void loadTalkCsvData(EVENT_TYPE type, int32_t event_id, int32_t event_idx,
                       const Ptr<ScriptorBase>& scriptor);
  Ptr<const TalkCsvData> getTalkCsvData(int64_t talk_id) const;

 private:
  void readTalk(std::string_view text, EVENT_TYPE type, int32_t event_id);
  void keepOneVariant();

  std::vector<Ptr<TalkCsvData>> m_talkdata_list;
};
