/*
 * Pairs each path of taps through home's menu with the scene where that path has to end, as one
 * constant table that can be walked row by row.
 */
#pragma once

#include <string>
#include <vector>

#include "shared/global/scene_id.h"

// Every entry of home's menu, as the buttons to tap in turn, and the scene that it opens.
struct Route {
  // Kept in tapping order: paths run from one button, as for Gacha, to four, as for RoomMake
  // behind Battle, Quest and Online.
  std::vector<std::string> buttons;
  SCENE_ID scene;
};

// A scene does not identify a row: SCENE_PVP_START_NPC ends two paths, HomeBtn03 and Battle,
// Contests, Duel.
inline const Route kHomeEntries[] = {
    {{"HomeBtn01", "MainStory"}, SCENE_STORY_MENU},
    {{"HomeBtn01", "Chapters"}, SCENE_STORY_SELECT},
    {{"HomeBtn01", "SideStory"}, SCENE_SUBSTORY_SELECT},
    {{"HomeBtn01", "Album"}, SCENE_CARDCL},
    {{"HomeBtn02", "Solo"}, SCENE_TEAM_START_ONE},
    {{"HomeBtn03"}, SCENE_PVP_START_NPC},
    {{"HomeBtn04"}, SCENE_MISSION},
    {{"HomeBtn05"}, SCENE_TOWER_QUEST_ENTRY},
    {{"Present"}, SCENE_PRESENT},
    {{"Battle", "Quest", "Online", "RoomMake"}, SCENE_TEAM_START_MAKE},
    {{"Battle", "Quest", "Online", "RoomSearch"}, SCENE_TEAM_START_SEARCH},
    {{"Battle", "Quest", "Trial"}, SCENE_TEAM_START_ALCHEMIST},
    {{"Battle", "Contests", "Duel"}, SCENE_PVP_START_NPC},
    {{"Explore", "Profile"}, SCENE_PROFILE_BG},
    {{"Explore", "Avatar"}, SCENE_AVATAR},
    {{"Knight", "Deck"}, SCENE_DECK},
    {{"Knight", "Fusion"}, SCENE_CARDEXPFUSION},
    {{"Knight", "Evolution"}, SCENE_CARDEVOFUSION},
    {{"Knight", "Sell"}, SCENE_CARDSELL},
    {{"Friend", "FriendList"}, SCENE_FRIEND},
    {{"Shop", "ItemShop"}, SCENE_SHOP},
    {{"Shop", "Exchange"}, SCENE_CARD_EXCHANGE},
    {{"Shop", "Inventory"}, SCENE_ITEMINVENTORY},
    {{"Gacha"}, SCENE_GACHA}};
