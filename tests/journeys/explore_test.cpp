/*
 * Plays explore runs through the real screens and checks what the player sees against what the
 * sandbox server holds. Each test starts at home. Those that set out share one path: tutorial
 * lines, the leader's talk, the dash, a first sign, a card box, a gold box, then the result scene.
 * The helpers poll the stage's current action to learn when a step has begun or ended, so they
 * must be called in the order in which the stage plays. AP and gold are compared with readings
 * taken before the set-out.
 */
#include "sandbox/server/handlers/explore.h"
#include "assets/file_loader.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "shared/masterdata/card_tables.h"
#include "shop/windows/cmn_window_item_use.h"
#include "story/explore/explore_actions.h"
#include "story/explore/explore_parts.h"
#include "story/explore/explore_pickups.h"
#include "support/app_test.h"
#include "ui/parts/menu/menu.h"

namespace {

using Explore::EXPLORE_STAGE_ACTION;
using Explore::Explore_StageAction;

// The first stage that the sandbox sends a player on: two signs, a card in a box, a sign and gold
// in a rare box.
constexpr int32_t kBoxCard = 10002001;
constexpr int32_t kStageGold = 800;

class ExploreJourney : public AppTest {
 protected:
  void launchHome() {
    launchInto(SCENE_HOME);
    player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                   "the menu");
    player.wait(0.5);
  }

  void setOut() {
    player.tap("Explore");
    player.tap("Set Out");
    waitForScene(SCENE_STAGE);
  }

  // Gives None while no stage exists, which passTheTutorial reads as "not there yet". This makes
  // it safe to poll during a scene change.
  static EXPLORE_STAGE_ACTION action() {
    const Ref<Explore_StageAction> stage = Explore_StageAction::getInstance();
    return stage ? stage->action_type() : EXPLORE_STAGE_ACTION::None;
  }

  static Ref<Explore::Explore_NPCMsgWindow> talk() {
    const Ref<Explore_StageAction> stage = Explore_StageAction::getInstance();
    return stage ? stage->npc_msgwindow() : nullptr;
  }

  // Reads the talk that is up, and taps it away.
  void readTalk(std::string_view words, std::string_view picture) {
    player.sees(words);
    // The tap waits until the window is idle and the text is complete, so the screenshot holds the
    // full line and a single tap is enough to empty the window.
    player.waitFor([] { return talk()->is_idle() && talk()->isMsgDispEnd(); }, "the whole text");
    player.wait(0.3);
    player.screenshot(picture);
    player.tapScreen();
    player.waitFor([] { return talk()->isMsgEmpty(); }, "the talk to be read");
  }

  // Taps the navigator's lines of the first explore away, until the run sets out.
  void passTheTutorial() {
    player.waitFor([] { return action() != EXPLORE_STAGE_ACTION::None; }, "the stage");
    // Stops after 12 taps, which is 12 x 1.5 = 18 of waiting, so a tutorial that never ends cannot
    // hang the test here.
    for (int32_t taps = 0; action() == EXPLORE_STAGE_ACTION::Tutorial && taps < 12; ++taps) {
      player.wait(1.5);
      // The tutorial may end during the wait, so the action is read again; otherwise the tap would
      // land on the run itself.
      if (action() == EXPLORE_STAGE_ACTION::Tutorial) player.tapScreen();
    }
  }

  // A treasure box: its finder speaks, it opens, and what was inside waits for a tap over the
  // screen's centre, on the mount named `link`.
  template <class PickUp>
  void openBox(std::string_view picture, std::string_view link) {
    // Both boxes of a run show the same Treasure action. The wait at the end of this helper for
    // that action to pass keeps the next call from taking the old box for its own.
    player.waitFor([] { return action() == EXPLORE_STAGE_ACTION::Treasure; }, "a treasure box");
    const auto row = CardDataContainer::Instance()->getCardCsvData(talkCard());
    readTalk(row->GetComment(CardCsvData::COMMENT_TYPE::EXPLORE_TREASURE),
             std::string(picture) + "_talk");
    player.waitFor(
        [] {
          const Ref<PickUp> shown = SceneObject::findComponent<PickUp>();
          return shown && shown->update_type() == PickUp::UPDATE_TYPE::Wait;
        },
        "the pick-up");
    const Ref<SceneObject> mount = Global::getAnchor(Global::ANCHOR::C)->findChild(link);
    // A failed assertion leaves only this helper, before the mount is dereferenced; the calling
    // test goes on to its next step.
    ASSERT_TRUE(mount);
    EXPECT_TRUE(mount->getComponentInChildren<PickUp>(Search::All));
    player.wait(0.8);
    player.screenshot(picture);
    player.tapScreen();
    player.waitFor([] { return action() != EXPLORE_STAGE_ACTION::Treasure; }, "the box to pass");
  }

  // Gives the card that speaks for the first box of the event, and openBox expects its words at
  // the second box too. Without a manager or an event the id is 0.
  static int32_t talkCard() {
    const Ref<ExploreMgr> explores = exploreMgrIfAny();
    const proto::ExploreEventInfo* event = explores ? explores->GetEventInfo() : nullptr;
    return event ? event->treasureboxes.at(0).talk_cardid : 0;
  }

  // The navigator's lines, the leader's words, and into the first dash.
  void setOutAndListen() {
    passTheTutorial();
    player.wait(0.5);
    player.screenshot("explore_set_out");
    const int32_t leader = exploreMgrIfAny()->exec_data().enter_data->leader_cardid;
    const auto row = CardDataContainer::Instance()->getCardCsvData(leader);
    readTalk(row->GetComment(CardCsvData::COMMENT_TYPE::EXPLORE_START), "explore_leader_talk");
    player.waitFor([] { return action() == EXPLORE_STAGE_ACTION::Dash; }, "the dash");
  }

  // From the set-out to the result screen.
  void runTheStage() {
    setOutAndListen();
    player.wait(0.6);
    player.screenshot("explore_dash");
    // The first sign shows up as the first entry of the run's reward list, so the list must still
    // be empty when the dash begins.
    player.waitFor([] { return !exploreMgrIfAny()->exec_data().reward_list.empty(); }, "a sign");
    player.wait(0.3);
    player.screenshot("explore_symbol");
    // The template type and mount name follow the stage's order: the card box comes before the
    // gold box, and swapping the calls would wait for the wrong pick-up.
    openBox<Explore::Explore_CardGet>("explore_card_pickup", "Link_Card");
    openBox<Explore::Explore_ItemGet>("explore_gold_pickup", "Link_Item");
    waitForScene(SCENE_RESULT);
  }

  int32_t serverAp() { return serverUser().ap; }
  int32_t serverGold() { return serverUser().gold; }
  // Copies the user out of the server's own record, so the checks do not depend on what the client
  // believes it has.
  proto::UserInfo serverUser() {
    proto::UserInfo user;
    server.edit([&](sandbox::Call& call) { user = *call.user(); });
    return user;
  }
};

TEST_F(ExploreJourney, AnExploreRunsOpensItsBoxesAndShowsWhatItFound) {
  launchHome();
  const int32_t ap = serverAp();
  const int32_t gold = serverGold();
  setOut();
  // The cost is taken at the set-out, not at the result.
  EXPECT_EQ(serverAp(), ap - sandbox::kExploreApCost);
  player.wait(1.2);
  player.screenshot("explore_tutorial");
  runTheStage();

  // Every find of the run reaches the result, and the server paid it once.
  const auto& rewards = exploreMgrIfAny()->exec_data().reward_list;
  // Two signs, the card, the third sign and the gold make 2 + 1 + 1 + 1 = 5.
  EXPECT_EQ(rewards.size(), 5u);
  EXPECT_EQ(serverGold(), gold + kStageGold);
  // The client's copy of the user must agree with the server's after the run.
  EXPECT_EQ(gameMgr().user_info()->ap, ap - sandbox::kExploreApCost);
  EXPECT_TRUE(cardMgr().cardshow_data().card_list.first(
      [](const proto::CardInfo& card) { return card.cardid == kBoxCard; }));
  player.sees("Mossway");
  player.wait(1.0);
  player.screenshot("explore_result");

  // The gains count up; taps hurry them and pass the new card's window.
  player.waitFor(
      [&] {
        // Polled until the button can be tapped. OK is tried before a bare screen tap, so a window
        // that is up gets closed by its own button.
        if (player.canTap("Retry")) return true;
        if (player.canSee("OK"))
          player.tap("OK");
        else
          player.tapScreen();
        return false;
      },
      "the retry button");
  player.screenshot("explore_result_buttons");
  player.tap("Retry");
  waitForScene(SCENE_STAGE);
  EXPECT_EQ(exploreMgrIfAny()->exec_data().stage_name(), "Ember Ridge");
  EXPECT_EQ(serverAp(), ap - 2 * sandbox::kExploreApCost);
  // Compares by the enum's order, so a stage that has already moved beyond Start between two polls
  // still counts.
  player.waitFor([] { return action() >= EXPLORE_STAGE_ACTION::Start; }, "the second set-out");
  player.wait(1.5);
  player.screenshot("explore_rare_floor");
}

TEST_F(ExploreJourney, WithoutAPTheMenuOffersSomethingToRestoreIt) {
  launchHome();
  server.edit([](sandbox::Call& call) { call.user()->ap = 0; });
  // The client keeps its own AP beside the server's, so both are set to 0 before the set-out is
  // tried.
  gameMgr().setUserInfoAp(0, gameMgr().user_info()->ap_max, 600);
  player.tap("Explore");
  player.tap("Set Out");
  player.waitFor([] { return bool(SceneObject::findComponent<ui::cmn::CmnWindowItemUse>()); },
                 "the window of AP items");
  player.sees("Out of AP?");
  player.wait(0.8);
  player.screenshot("explore_without_ap");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_HOME));
  // The refusal must leave no run behind on the server, just as the player must still be at home.
  EXPECT_EQ(server.state<sandbox::ExploreProgress>().is_running, 0);
}

TEST_F(ExploreJourney, ARunCutShortIsTakenUpAgainWithoutPayingTwiceOrLosingItsFinds) {
  launchHome();
  const int32_t ap = serverAp();
  const int32_t gold = serverGold();
  setOut();
  // Stopped in the middle of the run, after its first finds.
  setOutAndListen();
  player.waitFor([] { return action() == EXPLORE_STAGE_ACTION::Treasure; }, "the first box");
  quit();

  launchHome();
  EXPECT_EQ(serverAp(), ap - sandbox::kExploreApCost);
  // Finds are not paid while the run is under way: the gold is unchanged here, although a sign was
  // already in the reward list.
  EXPECT_EQ(serverGold(), gold);
  setOut();
  EXPECT_EQ(exploreMgrIfAny()->exec_data().stage_name(), "Mossway");
  EXPECT_EQ(serverAp(), ap - sandbox::kExploreApCost);
  // The resumed run plays from its opening talk again, boxes included. With gold g at the start,
  // the server must end at g + 800, not g + 1600.
  runTheStage();
  EXPECT_EQ(serverGold(), gold + kStageGold);
  EXPECT_EQ(server.state<sandbox::ExploreProgress>().is_running, 0);
}

// With model downloads switched off, the boxes open without their models.
TEST_F(ExploreJourney, WithModelDownloadsOffTheBoxesOpenWithoutTheirModels) {
  launchHome();
  // Switched off after the launch and before the set-out, so it is in force when the stage and its
  // boxes load.
  fileLoader().setDownloadModeForDLType(BundleSettings::DL_Type::EASY_MODEL, false);
  setOut();
  runTheStage();
  waitForScene(SCENE_RESULT);
}

}  // namespace
