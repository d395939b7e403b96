#pragma once

#include "journeys/battle_journey.h"
#include "raid/rooms/battlesv_mgr.h"
#include "raid/rooms/team_room.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/global/global.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/room_guest.h"

// A host's way from the Battle menu to a room of their own: the boss, the deck, the room's terms.
class RoomJourney : public BattleJourney {
 protected:
  RoomJourney() {
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT,
                                                          TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT,
                                                          TUTORIAL_FLAG::TEAMBT_MULTIHOST));
  }

  void openRoomMaking() {
    player.tap("Menu_Battle");
    player.wait(0.4);
    player.tap("Menu_Quest");
    player.wait(0.4);
    player.tap("Menu_Online");
    player.wait(0.4);
    player.tap("Menu_RoomMake");
    waitForScene(SCENE_TEAM_START_MAKE);
    player.wait(1);
  }

  void tapThrough() {
    for (int taps = 0; taps < 8 && player.canSee("Tap to continue"); ++taps) {
      player.tapScreen();
      player.wait(0.5);
    }
  }

  // From the menu through the boss, the deck and the set-up window into a room of one's own.
  void hostARoom(std::string_view password) {
    openRoomMaking();
    tapThrough();
    player.tap("Mirefen Gate");
    player.sees("Choose a Difficulty");
    tapThrough();
    player.screenshot("room_host_bosses");
    player.tap("Normal");
    player.sees("Use deck");
    player.screenshot("room_host_deck_select");
    player.tap("Room");
    player.sees("Room Settings");
    player.tap("m_password_checker_sprite");
    player.type(fmt::format("{}\n", password));
    player.tap("m_comment_input");
    player.type("Slow and steady\n");
    player.wait(0.5);
    player.screenshot("room_host_setup_window");
    player.tap("Open the Room");
    waitForScene(SCENE_TEAMROOM);
    player.waitFor([] { return TeamRoom::getInstance()->state() == TeamRoom::STATE::Enter; },
                   "the room's stage");
    player.wait(1);
  }

  RoomGuest& addGuest(std::string name, DRAVEL_TYPE type) {
    const int32_t userid = server.createUser(name, name, type);
    return *guests.emplace_back(std::make_unique<RoomGuest>(server, userid, type));
  }
  static int64_t roomid() { return BattlesvMgr::getInstance()->mp_room_info.roomid; }
  int32_t stampOf(const RoomGuest& guest) {
    return server.state<sandbox::Belongings>(guest.userid()).stampids.at(0);
  }
  // Steps until the client's seats show this text, or no longer.
  void seatsShow(std::string_view text, bool shown = true) {
    RoomGuest::stepUntil([&] { return player.canSee(text) == shown; });
    shown ? player.sees(text) : player.doesNotSee(text);
  }

  std::vector<std::unique_ptr<RoomGuest>> guests;
};
