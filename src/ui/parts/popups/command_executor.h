#pragma once

#include "engine/prelude.h"

// Follows the short texts that say where a banner or a button leads: an address, or a keyword with
// an optional number, such as "gacha:3".
class CommandExecutor {
 public:
  NAMED_ENUM(TYPE, int32_t, NONE, EXTERNAL_WEB, WEB, QUEST, EXPLORE, TEAM_BATTLE, TEAM_BATTLE_JOIN,
             TEAM_BATTLE_ONE, GACHA, ARENA, MAIN_STORY, SUB_STORY, EVENT_STORY, EXP_FUSION,
             EVO_FUSION, CARD_COLLECTION, APP_STORE, TRADE, MISSION, TOWERQUEST);

  static TYPE GetCommandType(std::string_view command_str);
  // `NONE` when it has done nothing: the text is unknown, the feature locked or a box full.
  // `is_event` tells the next screen that the event page has led there.
  static TYPE ExecCommand(std::string_view command_str, bool is_event);
};
