/*
 * Plays the mission screen against the sandbox server: receiving rewards, following links,
 * remembering the tab, the daily restart and refused requests. The fixture starts in a blank shop
 * with an empty present box, and enter() and leave() move between there and the missions, so a
 * test can open the screen afresh with chosen page data. Results are checked on the screen, in the
 * last request the server got and in the lists of MissionMgr.
 */
#include "collection/cardinfo/card_info_window.h"
#include "engine/io/stored_settings.h"
#include "quest/missions/mission.h"
#include "quest/missions/mission_mgr.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/presents.h"
#include "shared/types/param.h"
#include "support/app_test.h"
#include "ui/parts/popups/command_executor.h"

namespace {

constexpr char kSent[] = "The rewards were sent to your present box.";

class MissionsJourney : public AppTest {
 protected:
  MissionsJourney() {
    for (const char* name : {"Shop", "StoryMenu"}) {
      setScene(name, R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    }
    launchInto(SCENE_SHOP);
    // Emptied so that the presents found later are those the missions sent.
    server.edit([](sandbox::Call& call) { call.state<sandbox::PresentBox>() = {}; });
  }

  // The page data says what to open on: a tab, or the mission with a given id. Left at None it
  // names nothing, and the screen chooses for itself.
  void enter(Mission::ParamType type = Mission::ParamType::None, int32_t value = 0) {
    sceneMgr().setNextSceneID(SCENE_MISSION,
                              {.page_data = Utility::Param::Make(toInt(type), value)});
    waitForScene(SCENE_MISSION);
  }
  void leave() {
    sceneMgr().setNextSceneID(SCENE_SHOP);
    waitForScene(SCENE_SHOP);
  }
  // Nothing is tapped to close the message: it has to go away on its own.
  void receive(const Target& button) {
    player.tap(button);
    player.sees(kSent);
    player.wait(0.5);
    player.screenshot("mission_rewarded");
    player.doesNotSee(kSent);
  }

  // Keeps the list's order, so comparing the ids checks the sorting too.
  static std::vector<int32_t> idsOf(const MissionMgr::Missions& missions) {
    std::vector<int32_t> ids;
    for (const auto& mission : missions) ids.push_back(mission.missionid);
    return ids;
  }
};

TEST_F(MissionsJourney, RewardsGoToThePresentBoxAndFromThereToThePurse) {
  // Read before anything is received, to measure the gain at the end.
  const int32_t gold = gameMgr().user_info()->gold;
  sceneMgr().setNextSceneID(SCENE_HOME);
  player.tap("Missions");
  waitForScene(SCENE_MISSION);
  player.sees("Report for duty");
  player.sees("×2000");
  player.wait(1);
  player.screenshot("mission_list");
  receive(Target("Receive").nth(0));
  EXPECT_EQ(server.lastJson("MissionReward"), R"({"missionids":[101]})");
  EXPECT_FALSE(player.canSee("Report for duty"));

  player.tap("Limited");
  player.sees("Daily: visit the citadel");
  player.screenshot("mission_limited");
  player.tap("History");
  // Mission 101 has been received by now but belongs to another tab, so the history of this one is
  // empty.
  player.sees("There are no missions here.");
  EXPECT_FALSE(player.canSee("Receive All"));
  // The same button leaves the history again.
  player.tap("History");
  receive("Receive All");
  EXPECT_FALSE(player.canSee("Receive All"));
  // 101 came from its own button, 102 and 201 from Receive All.
  EXPECT_EQ(idsOf(MissionMgr::Instance()->receivedMissionInfos()), (std::vector{101, 102, 201}));
  player.tap("History");
  player.tap("Standing");
  player.sees("Received");
  player.screenshot("mission_history");

  player.tap("Presents");
  waitForScene(SCENE_PRESENT);
  player.sees("Mission cleared: Discover 20 cards");
  player.tap("Receive All");
  // Taking presents is itself a daily mission, so emptying the box completes it.
  player.sees("Daily: take a present (1/1)");

  // Started again, the app has to fetch its state anew, so what follows shows what the server
  // kept.
  quit();
  launchInto(SCENE_MISSION);
  // The card window is put before the list and its windows.
  const Ref<SceneObject> card_info = subSceneHolder(ui::cardinfo::CardInfoWindow::kScene);
  ASSERT_TRUE(card_info);
  EXPECT_EQ(card_info->localPosition().z, -250);
  // The gold arrives with the presents, not when the mission is received: 2000 and 1000 on top of
  // the first amount.
  EXPECT_EQ(gameMgr().user_info()->gold, gold + 2'000 + 1'000);
  player.sees("5 / 10");
  EXPECT_FALSE(player.canSee("Report for duty"));
}

TEST_F(MissionsJourney, ALinkIsFollowedOnceFromTheDetails) {
  enter(Mission::ParamType::MissionId, 103);
  player.tap(Target("Details").nth(0));
  player.sees("Play any chapter");
  player.wait(1);
  player.screenshot("mission_details");
  player.back();
  player.doesNotSee("Play any chapter");
  // Closing the details must not set off the scene change that their link stands for.
  EXPECT_TRUE(sceneMgr().step_none());

  // The refusal answers the first try; the second try below gets through.
  server.inject("MissionURLOpen", Fault::refusal(SV_ERR::GENERIC, "The road is closed."));
  player.tap(Target("Go").nth(0));
  player.sees("The road is closed.");
  player.wait(1);
  player.tapScreen();
  // The follow-up kept for the reply must be dropped on a refusal, or a later reply could still
  // run it.
  EXPECT_FALSE(MissionMgr::Instance()->OnURLOpenCheckReceiveFunc);

  player.tap(Target("Details").nth(0));
  player.tap("challengeButton");
  waitForScene(SCENE_STORY_MENU);
}

TEST_F(MissionsJourney, OpeningALinkMayClearItsMission) {
  enter(Mission::ParamType::Tab, toInt(MISSION_TAB_TYPE::RECOMMEND));
  player.tap("Go");
  player.waitFor([&] { return browser.url.ends_with("help.html"); }, "the handbook");
  player.tap("m_close_btn_obj");
  player.sees("CLEARED");
  const Ref<MissionMgr> missions = MissionMgr::Instance();
  // Once cleared, 301 stands with the other missions ready to be received, ahead of the unfinished
  // ones.
  EXPECT_EQ(idsOf(missions->missionInfos()),
            (std::vector{101, 102, 201, 301, 103, 104, 105, 106, 202, 401, 402}));
  EXPECT_EQ(idsOf(missions->progressMissionInfos()), std::vector{301});
}

TEST_F(MissionsJourney, TheTabIsRememberedUnlessTheEventPageLeadsHere) {
  // Even with 5 stored, the screen opens on the list with the first mission.
  StoredSettings::setInt(Mission::MISSION_TAB_INDEX_KEY, 5);
  enter();
  player.sees("Report for duty");
  player.tap("Suggested");
  leave();
  enter();
  player.sees("handbook");
  leave();
  CommandExecutor::ExecCommand("mission", true);
  player.sees("Festival Medals");
  // The flag serves a single visit: left on, it would turn the next one into an event visit too.
  EXPECT_FALSE(Mission::is_event);
  player.wait(1);
  player.screenshot("mission_event");
}

TEST_F(MissionsJourney, DailyMissionsEndWithTheDayAndStartAgain) {
  enter(Mission::ParamType::Tab, toInt(MISSION_TAB_TYPE::LIMITED));
  receive("Receive");
  player.sees(" left");
  // One day on from the start, past the end of the daily mission while its list is still on
  // screen.
  Time::setVirtualDate(kStartTime + sandbox::kDaySeconds);
  player.sees("Ended");
  leave();
  // Entering again fetches the new day's list, where the mission is back and not yet cleared.
  enter();
  player.sees("Daily: visit the citadel");
  EXPECT_FALSE(player.canSee("CLEARED"));
}

TEST_F(MissionsJourney, ReceiveAllAsksForTheFirstTwentyOfAllTabs) {
  proto::MissionShowReceiveData list;
  proto::MissionRewardSendData expected;
  // Ids run from 25 down to 1 and are spread over the tabs by id % 4. The first twenty in list
  // order are 25 to 6, hence id > 5.
  for (int32_t id = 25; id > 0; --id) {
    list.missions.push_back(
        {.missionid = id, .tab_type = MISSION_TAB_TYPE(id % 4), .state = MISSION_STATE::CLEAR});
    if (id > 5) expected.missionids.push_back(id);
  }
  server.inject("MissionShow", Fault::body(toJson(list)));
  enter();
  player.tap("Receive All");
  // The list was made up for this test, so the sandbox refuses the request. What counts is the
  // request itself, and that the refusal leaves the 25 missions in place.
  player.sees("That mission has no reward waiting.");
  EXPECT_EQ(server.lastJson("MissionReward"), toJson(expected));
  EXPECT_EQ(MissionMgr::Instance()->missionInfos().size(), 25u);
}

TEST_F(MissionsJourney, FailuresAreTold) {
  // An id that no mission has: once the tap has cleared the screen, the usual list is there.
  enter(Mission::ParamType::MissionId, 999);
  player.wait(1);
  player.tapScreen();
  player.sees("Report for duty");
  leave();
  // A code above 0 refuses as a negative one does: the blank list is not shown as an empty one.
  for (const SV_ERR code : {SV_ERR::GENERIC, static_cast<SV_ERR>(7)}) {
    server.inject("MissionShow", Fault::refusal(code, "The board is being repainted."));
    enter();
    player.sees("The board is being repainted.");
    player.wait(1);
    player.tapScreen();
    // Without a list there is nothing to stay for, so closing the message leads home.
    waitForScene(SCENE_HOME);
  }
}

}  // namespace
