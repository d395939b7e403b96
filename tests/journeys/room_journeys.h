#pragma once

#include "app/scene/simple_scene_mgr.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/session/battle_param_mgr.h"
#include "home/chat/battle_chat.h"
#include "home/chat/chat_play.h"
#include "raid/flow/team_st.h"
#include "raid/rooms/battlesv_mgr.h"
#include "raid/rooms/team_lo.h"
#include "raid/rooms/team_lo_deck_select_window.h"
#include "raid/rooms/team_room.h"
#include "shared/global/global.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/client_processes.h"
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

// From home through the lobby's search into the room of a host who plays in another process: the
// lobby is searched again until it lists the room, whose deck window then takes the player in.
// False when the room is not listed in time; `lobby_shot` names a screenshot of the listing.
inline bool enterByTheLobby(Player& player, std::string_view host, double seconds,
                            std::string_view lobby_shot = {}) {
  openOnline(player, "RoomSearch");
  waitForScene(player, SCENE_TEAM_START_SEARCH);
  player.tap("Use deck");
  const auto isListed = [&] {
    const Ref<TeamLo> lobby = TeamLo::getInstance();
    if (!lobby || lobby->isBusy()) return false;
    if (player.canSee(host)) return true;
    lobby->RoomSearch();
    return false;
  };
  const bool listed = ClientProcesses::stepUntil(isListed, seconds);
  EXPECT_TRUE(listed) << "waited in vain for the host's room in the lobby";
  if (!listed) return false;
  if (!lobby_shot.empty()) player.screenshot(lobby_shot);
  player.tap(std::string(host));
  player.waitFor(
      [] {
        const Ref<TeamStSearch> flow = TeamStSearch::getInstance();
        return flow && flow->deckSelectWindow() && flow->deckSelectWindow()->isOpen();
      },
      "the deck window");
  player.tap("m_select_btn");
  waitForScene(player, SCENE_TEAMROOM);
  return true;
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

// Whether a stamp's balloon shows over the panel of a member.
inline bool showsStampOver(BATTLE5_MEMBER_TYPE member_type) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member_type) : nullptr;
  if (!panel) return false;
  const auto& under = *panel->object();
  return under.getComponentInChildren<ChatPict_001>() ||
         under.getComponentInChildren<ChatMsg_001>();
}

// Whether a stamp's balloon shows over the battle panel of the player of that name.
inline bool showsStampOf(std::string_view name) {
  const auto params = battle::BattleParamMgr::getInstance();
  for (int32_t type = 1; params && type <= 4; ++type) {
    const auto member_type = static_cast<BATTLE5_MEMBER_TYPE>(type);
    const auto member = params->getMemberData(member_type);
    if (member && member->name == name) return showsStampOver(member_type);
  }
  return false;
}

// Whether a stamp's balloon shows over the room seat of the player of that name.
inline bool showsStampInTheRoomOf(std::string_view name) {
  const auto rooms = BattlesvMgr::getInstance();
  for (int32_t type = 1; rooms && type <= 4; ++type) {
    const auto member_type = static_cast<BATTLE5_MEMBER_TYPE>(type);
    const auto& member = rooms->GetRoomMemberInfo(member_type);
    if (member && member->name == name) return showsStampOver(member_type);
  }
  return false;
}

// Two players in one battle see each other's stamps over their panels: the one who `opens` sends
// until the other's answer shows, and the other answers once the opener's stamp has shown.
inline void exchangeStampsInBattle(Player& player, std::string_view other, bool opens,
                                   std::string_view shot) {
  const auto seen = [&] { return showsStampOf(other); };
  bool shown = false;
  if (opens) {
    // A stamp every few seconds, fewer than the room lets through.
    for (int32_t sent = 0; sent < 12 && !shown; ++sent) {
      sendStamp(player);
      shown = ClientProcesses::stepUntil(seen, 4);
    }
  } else {
    shown = ClientProcesses::stepUntil(seen, 90);
  }
  EXPECT_TRUE(shown) << "no stamp of " << other << " showed over its panel";
  if (!shown) return;
  // Once the balloon has grown.
  ClientProcesses::stepUntil([] { return false; }, 0.4);
  player.screenshot(shot);
  if (!opens) sendStamp(player);
}

}  // namespace room_journeys
