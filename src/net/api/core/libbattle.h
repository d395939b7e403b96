#pragma once

#include "engine/prelude.h"

// Steps of a battle whose rules the server runs. `cmd` is one battle command line.

namespace proto {

struct LibbattleParamSendData {
  std::string cmd;
  int32_t mode = 0;  // a `BATTLE5_MODE`
  FIELDS(cmd, mode);
};

struct LibbattleParamReceiveData {
  std::string result_cmd;
  FIELDS(result_cmd);
};

struct LibbattleTeamBattleSendData {
  std::string cmd;
  int8_t is_retry = 0;
  int8_t is_story_alchemist = 0;
  FIELDS(cmd, is_retry, is_story_alchemist);
};

struct LibbattleTeamBattleReceiveData {
  int8_t disappear_cache = 0;  // 1: the server has lost this battle
  std::string result_cmd;
  FIELDS(disappear_cache, result_cmd);
};

struct LibbattlePvpSendData {
  std::string cmd;
  int8_t is_retry = 0;
  FIELDS(cmd, is_retry);
};

struct LibbattlePvpReceiveData {
  std::string result_cmd;
  FIELDS(result_cmd);
};

}  // namespace proto
