#pragma once

#include "engine/prelude.h"
#include "net/api/by_name.h"

NAMED_ENUM(EVENT_BUTTON_TYPE, int32_t, NONE, TEAMBATTLE, STAGE_QUEST, TRADE_SHOP, MISSION,
           STORY_CHARA, STORY_EVENT, FES, VOTE, WEB, TOWER, sizeof_EVENT_BUTTON_TYPE);

namespace proto {

struct EventButtonInfo {
  EVENT_BUTTON_TYPE type{};
  int32_t pictid = 0;  // 0: the default of its type
  std::string moveto;  // the command that it runs
  int8_t is_new = 0;
  FIELDS(type, pictid, moveto, is_new);
  BY_NAME(type);
};

struct EventShowSendData {
  FIELDS();
};

struct EventShowReceiveData {
  int32_t eventid = 0;
  int32_t bg_pictid = 0;
  std::string info_url;
  std::string update_info;
  std::vector<int32_t> itemid;  // whose counts the page shows
  std::vector<EventButtonInfo> buttons;
  int8_t is_new_solo = 0;
  int8_t is_new_multi = 0;
  FIELDS(eventid, bg_pictid, info_url, update_info, itemid, buttons, is_new_solo, is_new_multi);
};

}  // namespace proto
