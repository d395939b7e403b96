#pragma once

#include "app/scene/simple_scene_mgr.h"
#include "home/chat/battle_chat.h"
#include "raid/rooms/team_room.h"
#include "shared/global/global.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/player.h"

// The ways of a player into rooms, which several journeys share.
namespace room_journeys {

// The tutorials of rooms are over, so that nothing stands between the player and the buttons.
inline void skipRoomTutorials() {
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                              Global::convValuesToFlags(TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT,
                                                        TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT,
                                                        TUTORIAL_FLAG::TEAMBT_MULTIHOST,
                                                        TUTORIAL_FLAG::TEAMBT_MULTIDECKSELECT,
                                                        TUTORIAL_FLAG::TEAMBT_MULTIMEMBER));
}

// From home through the Battle menu's online page to one of its entries.
inline void openOnline(Player& player, std::string_view entry) {
  player.tap("Menu_Battle");
  player.wait(0.4);
  player.tap("Menu_Quest");
  player.wait(0.4);
  player.tap("Menu_Online");
  player.wait(0.4);
  player.tap(fmt::format("Menu_{}", entry));
}

inline void tapThrough(Player& player) {
  for (int taps = 0; taps < 8 && player.canSee("Tap to continue"); ++taps) {
    player.tapScreen();
    player.wait(0.5);
  }
}

inline void waitForScene(Player& player, SCENE_ID scene) {
  player.waitFor([&] { return sceneMgr().isNowSceneID(scene) && sceneMgr().step_none(); },
                 fmt::format("the scene {}", scene::nameOf(scene)));
}

// From home through the boss, the deck and the set-up window into a room of one's own.
inline void hostARoom(Player& player, std::string_view password, std::string_view comment) {
  openOnline(player, "RoomMake");
  waitForScene(player, SCENE_TEAM_START_MAKE);
  player.wait(1);
  tapThrough(player);
  player.tap("Mirefen Gate");
  player.sees("Choose a Difficulty");
  tapThrough(player);
  // Once the panels have slid in.
  player.wait(1);
  player.screenshot("room_host_bosses");
  player.tap("Normal");
  player.sees("Use deck");
  player.wait(1);
  player.screenshot("room_host_deck_select");
  player.tap("Room");
  player.sees("Room Settings");
  if (!password.empty()) {
    player.tap("m_password_checker_sprite");
    player.type(fmt::format("{}\n", password));
  }
  player.tap("m_comment_input");
  player.type(fmt::format("{}\n", comment));
  player.wait(0.5);
  player.screenshot("room_host_setup_window");
  player.tap("Open the Room");
  waitForScene(player, SCENE_TEAMROOM);
  player.waitFor([] { return TeamRoom::getInstance()->state() == TeamRoom::STATE::Enter; },
                 "the room's stage");
  player.wait(1);
}

// Opens the room's stamps, sends the first of a category and closes them again.
inline void sendStamp(Player& player) {
  player.tap("ChatTab");
  player.wait(1);
  player.tap(
      SceneObject::find("CategoryList")->getComponentsInChildren<ChatCategoryListItem>().at(2));
  player.wait(0.5);
  player.tap("Touch0");
  player.tap("ChatTab");
}

}  // namespace room_journeys
