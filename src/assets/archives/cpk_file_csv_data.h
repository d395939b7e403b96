#pragma once

#include "engine/core/fields.h"
#include "engine/prelude.h"

NAMED_ENUM(CPK_FILE_TYPE, int32_t, NONE, BUILT_IN_SE, BGM, SE, BATTLE_VOICE, TEAMBATTLE_VOICE,
           CARD_VOICE, NAVI_VOICE, STORY_BGM, STORY_SE, STORY_VOICE, EVENT_BGM, EVENT_SE,
           EVENT_VOICE, CHAT_VOICE, MOVIE, SPHR_MOVIE, EASY_BGM, EASY_SE, EASY_BATTLE_VOICE,
           EASY_TEAMBATTLE_VOICE, EASY_NAVI_VOICE, ALL_CARD_VOICE, ALL_NAVI_VOICE);

// The download mode that fetches an archive; `ALL` is every mode.
NAMED_ENUM(DOWNLOAD_TYPE, int32_t, NONE, FULL, EASY, ALL);

// A row of the table of sound and movie archives.
struct CpkFileCsvData {
  std::string cpk_name;
  CPK_FILE_TYPE type = CPK_FILE_TYPE::NONE;
  int32_t id = 0;
  // In megabytes.
  float file_size = 0;
  DOWNLOAD_TYPE download_type = DOWNLOAD_TYPE::NONE;
  FIELDS(cpk_name, type, id, file_size, download_type);

  bool matches(DOWNLOAD_TYPE wanted) const {
    return download_type == wanted || download_type == DOWNLOAD_TYPE::ALL;
  }
};
