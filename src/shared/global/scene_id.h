/*
 * Numbers the game's scenes and translates between such a number and the name of the scene's file.
 * The enum and the name table are parallel lists: an id is the index of its name, which lets one
 * direction be a plain array access and the other a search whose position is the answer. Both
 * directions are constexpr, so they can also be used in constant expressions. The using
 * declarations at the end bring the enum and its members into the global namespace of whatever
 * includes this header.
 */
#pragma once

#include "engine/prelude.h"

namespace scene {

// Only `SCENE_NULL` has an explicit value; the rest count up from `SCENE_TITLE` at 0 to
// `SCENE_TOWER_QUEST_RANKING` at 67. A scene added or removed in the middle must change at the
// same place in `SCENE_NAME`, or each later id would get its neighbour's file. Adding at the end
// of both lists keeps the existing numbers. The file's name can't be derived from the member's:
// `SCENE_STAGE` is 13 and its file is "Explore", `SCENE_CARDEXPFUSION` is 15 and its file is
// "Fusion", and `SCENE_RACECONFIRM` is 64 and its file is "RaceSl".
NAMED_ENUM(SCENE_ID, int32_t, SCENE_NULL = -1, SCENE_TITLE, SCENE_HOME, SCENE_INTRO,
           SCENE_INTRO_SLPL, SCENE_PARTY, SCENE_GETITEM, SCENE_BATTLE, SCENE_BATTLE_UI,
           SCENE_BATTLE_TEAMUI, SCENE_STORY_SELECT, SCENE_SUBSTORY_SELECT, SCENE_STORY,
           SCENE_RESULT, SCENE_STAGE, SCENE_DECK, SCENE_CARDEXPFUSION, SCENE_CARDEVOFUSION,
           SCENE_CARDFUSIONRESULT, SCENE_CARDSELL, SCENE_GACHARESULT, SCENE_TEAMROOM,
           SCENE_DOWNLOAD, SCENE_FRIEND, SCENE_PROFILE_BG, SCENE_CARDCL, SCENE_SHOP,
           SCENE_ITEMINVENTORY, SCENE_PRESENT, SCENE_TEAM_START_ONE, SCENE_TEAM_START_MAKE,
           SCENE_TEAM_START_SEARCH, SCENE_PVP_START_NPC, SCENE_MISSION, SCENE_AVATAR,
           SCENE_AVATAR_SHOP, SCENE_AVATAR_RESULT, SCENE_CHAT_EDIT, SCENE_TEAMRACE_ENTRY,
           SCENE_TEAMRACE_MATCHING, SCENE_STAGE_START, SCENE_CARD_EXCHANGE, SCENE_COMEBACK,
           SCENE_TOWER_QUEST_ENTRY, SCENE_STORY_MENU, SCENE_EVENT_PAGE, SCENE_TEAM_START_ALCHEMIST,
           SCENE_EMPTY, SCENE_MEDIAHOST, SCENE_MENU, SCENE_GACHA, SCENE_DECKSELECT,
           SCENE_TEAMSELECTPLAYER, SCENE_CARDINVENTORY, SCENE_PROFILE, SCENE_CARDINFO,
           SCENE_SPHRINFO, SCENE_BUDDYINFO, SCENE_CHAT, SCENE_TEAMSELECTSTAGE, SCENE_TEAMLOBBY,
           SCENE_ADVERTISE, SCENE_CHAT_SELECT, SCENE_STAGE_SELECT, SCENE_STAGE_INFO,
           SCENE_RACECONFIRM, SCENE_LINEUP_SELECT, SCENE_TOWER_QUEST_SELECT,
           SCENE_TOWER_QUEST_RANKING);

// The scene file of each id, from 0.
inline constexpr std::string_view SCENE_NAME[] = {"Title",
                                                  "Home",
                                                  "Intro",
                                                  "IntroSlPl",
                                                  "Party",
                                                  "GetItem",
                                                  "Battle",
                                                  "BattleUI",
                                                  "TeamBtUI",
                                                  "StMainSl",
                                                  "StSubSl",
                                                  "Story",
                                                  "Result",
                                                  "Explore",
                                                  "Deck",
                                                  "Fusion",
                                                  "FusionEv",
                                                  "FusionRe",
                                                  "CardSell",
                                                  "GachaRe",
                                                  "TeamRm",
                                                  "Download",
                                                  "Friend",
                                                  "ProfileBG",
                                                  "CardCl",
                                                  "Shop",
                                                  "ItemInve",
                                                  "Present",
                                                  "TeamStOne",
                                                  "TeamStMake",
                                                  "TeamStSearch",
                                                  "PvPStNPC",
                                                  "Mission",
                                                  "Avatar",
                                                  "AvatarShop",
                                                  "AvatarResult",
                                                  "ChatEdit",
                                                  "TeamRaceEntry",
                                                  "TeamRaceMatching",
                                                  "StageSt",
                                                  "CardExchange",
                                                  "Comeback",
                                                  "TowerQuestEntry",
                                                  "StoryMenu",
                                                  "EventPage",
                                                  "TeamStAlchemist",
                                                  "Empty",
                                                  "MediaHost",
                                                  "Menu",
                                                  "Gacha",
                                                  "DeckSl",
                                                  "TeamSlPl",
                                                  "CardInve",
                                                  "Profile",
                                                  "CardInfo",
                                                  "SphereInfo",
                                                  "BuddyInfo",
                                                  "Chat",
                                                  "TeamSlSt",
                                                  "TeamLo",
                                                  "Advertise",
                                                  "ChatSelect",
                                                  "StageSl",
                                                  "StageInfo",
                                                  "RaceSl",
                                                  "LineupSl",
                                                  "TowerQuestSelect",
                                                  "TowerQuestRanking"};

// Empty for an id outside the table.
constexpr std::string_view nameOf(SCENE_ID id) {
  // The cast to an unsigned type makes `SCENE_NULL`, which is -1, the largest possible index, so
  // the single comparison turns away negative ids as well as those past the end. The returned view
  // points at a string literal and stays valid for the whole run of the program.
  return static_cast<size_t>(id) < std::size(SCENE_NAME) ? SCENE_NAME[toInt(id)] : "";
}

// `SCENE_NULL` for a name outside the table.
constexpr SCENE_ID idOf(std::string_view name) {
  // Compares whole names exactly, including upper and lower case: "Explore" is found, "explore" is
  // not. It walks the table from the start, so its cost grows with the position of the name.
  const auto found = std::ranges::find(SCENE_NAME, name);
  // The distance from the start of the table is the id itself: "Explore" stands 13 places in,
  // which is `SCENE_STAGE`. The end test must come first, since the distance of the end would make
  // an id that has no name.
  return found == std::end(SCENE_NAME) ? SCENE_ID::SCENE_NULL : SCENE_ID(found - SCENE_NAME);
}

}  // namespace scene

// The members carry their own prefix: `SCENE_HOME` serves everywhere.
using scene::SCENE_ID;
using enum scene::SCENE_ID;
