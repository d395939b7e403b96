#pragma once

#include "engine/prelude.h"
#include "net/api/records/mission.h"
#include "net/api/records/offer.h"
#include "net/api/records/reward.h"

NAMED_ENUM(POPUP_TYPE, int8_t, ITEM_SHOP, CRYSTAL_SHOP, GACHA, WEB_VIEW, MISSION, QUEST, PRESENT,
           INFOMATION, sizeof_POPUP_TYPE);

namespace proto {

struct PopupInfo {
  int32_t popupid = 0;
  POPUP_TYPE popup_type{};
  int32_t priority = 0;
  int8_t is_spview = 0;
  std::string banner_url;
  std::string open_url;
  std::string title_text;
  std::string body_text;
  std::string button_text;
  std::string destination;  // a page, or "teambattle:" and a boss id
  int8_t is_system = 0;     // goes back unchanged in `PopupExec`
  std::vector<ItemShopLineupInfo> item_lineup;
  std::vector<GachaInfo> gacha;
  std::vector<MissionInfo> mission;
  std::vector<RewardInfo> item_icon;
  FIELDS(popupid, popup_type, priority, is_spview, banner_url, open_url, title_text, body_text,
         button_text, destination, is_system, item_lineup, gacha, mission, item_icon);
};

struct PopupSendData {
  FIELDS();
};

// The third line of any reply.
struct PopupReceiveData {
  std::vector<PopupInfo> popup;
  FIELDS(popup);
};

// Tells the server that the player has closed or followed a pop-up.
struct PopupExecSendData {
  int32_t popupid = 0;
  int8_t is_system = 0;
  FIELDS(popupid, is_system);
};

}  // namespace proto
