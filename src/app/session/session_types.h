#pragma once

#include "net/api/records/envelope.h"
#include "shared/masterdata/game_enums.h"
#include "shared/types/tuple.h"

enum class TEAMBATTLE_ROOM_TYPE : int8_t;

// The bits of a notification's `unlock_feature_flag`.
NAMED_ENUM(FEATURE_TYPE, int32_t, DRAVEL_MERCENARY, DRAVEL_GOLDWARDEN, DRAVEL_THIEF, DRAVEL_SINGER,
           HOME_BANNER, HOME_NOTICE, HOME_PRESENT, HOME_OPTION, STORY_MAIN, STORY_SUB,
           STORY_COLLECTION, EXPLORE, TEAMBATTLE_SOLO, TEAMBATTLE_MULTI, TEAMBATTLE_EVENT,
           CARD_DECK, CARD_FUSION, CARD_EVOLUTION, CARD_SELL, GACHA_FRIEND, GACHA_BUY,
           FRIEND_PROFILE, FRIEND_FRIEND, FRIEND_SEARCH, ITEM, SHOP, NAVI_CHARACTER, MISSION, PVP,
           COSTUME, AVATAR_PARTS_SHOP, TOWER, BURST_DRAVEL_MERCENARY, BURST_DRAVEL_GOLDWARDEN,
           BURST_DRAVEL_THIEF, BURST_DRAVEL_SINGER, DRAVEL_ALCHEMIST, sizeof_FEATURE_TYPE);

// The bits of the server's `cl_behavior_flag`.
NAMED_ENUM(CL_BEHAVIOR, int32_t, EVOLUTION_UI_CHANGE, ONDEMAND_DOWNLOAD_ON, GAMESPEED_BOOST_OFF,
           RARITYPLUS_WHITE_ON, ROOM_RESERVE_OFF, TOWER_QUEST_OFF, EXPLORE_CRYSTAL_OFF,
           SPHR_FUSION_CARD_OFF, sizeof_CL_BEHAVIOR);

struct HomeNotificationInfoEx {
  static bool IsUnlockFeature(const proto::HomeNotificationInfo& info, FEATURE_TYPE type);
  static bool IsSubStoryUnlock(const proto::HomeNotificationInfo& info) {
    return IsUnlockFeature(info, FEATURE_TYPE::STORY_SUB);
  }
};

struct QuestUtility {
  // Whether a feature's bit is set, and the first such feature (`DRAVEL_MERCENARY` when none).
  static CoreExtension::Tuple<bool, FEATURE_TYPE> GetFeatureType(int64_t feature_flag);
};

// What screens leave with the session for their next visit.

namespace menu {

NAMED_ENUM(ITEM, int32_t, Home, Battle, Explore, Knight, Friend, Shop, Gacha, None,
           sizeof_ITEM = None);
NAMED_ENUM(BATTLE_PAGE, int32_t, TOP, QUEST_TOP, QUEST_MULTI, ARENA_RACE_TOP, ARENA_TOWER_TOP);

struct Menu_LastSelectedItem {
  ITEM item = ITEM::None;
  BATTLE_PAGE battle_page = BATTLE_PAGE::TOP;
};

}  // namespace menu

struct RoomPasswordData {
  int32_t is_password = 0;
  std::string password;
};

// Who may join a team battle room.
struct TeamRoomData : RoomPasswordData {
  TEAMBATTLE_ROOM_TYPE type{};
  DECK_RANK deck_rank{};
  int32_t hp = 0;
  int32_t fame = 0;
  std::string comment;
};
