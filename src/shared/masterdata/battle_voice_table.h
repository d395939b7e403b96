#pragma once

#include "shared/masterdata/data_container.h"
#include "shared/masterdata/game_enums.h"

struct BattleVoiceCsvData {
  std::string id;
  // What clip events call this voice; -1 for nothing.
  int32_t event_id = -1;
  // Filled with the number of a voice set, it reads as the cue's id.
  std::string format;
  FIELDS(id, event_id, format);
};

// The commanders' voices by key, such as "WIN".
class BattleVoiceCsvDataContainer
    : public DataContainerBase<BattleVoiceCsvDataContainer, std::string, BattleVoiceCsvData> {
 public:
  static constexpr const char* BATTLE_VOICE_CSV_FILE_PATH = "Container/sound/battle_voice.csv";

  BattleVoiceCsvDataContainer() {
    addFile(BATTLE_VOICE_CSV_FILE_PATH);
    setMissingFileWarning("not found card csv data!! file_path=");
  }

  // The cue of the costume's voice set, or else of the commander's. 0 when there is none.
  int32_t getBattleVoiceID(std::string_view id, DRAVEL_TYPE dravel_type, int32_t costume_id) const;

 protected:
  // The table has one file: whatever path a text comes with, it is read as that file's rows.
  bool loadCsvData(std::string_view data, std::string_view /*file_path*/) override {
    return DataContainerBase::loadCsvData(data, BATTLE_VOICE_CSV_FILE_PATH);
  }
};
