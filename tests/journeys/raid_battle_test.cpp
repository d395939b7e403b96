#include "app/session/game_mgr.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/sphere_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/hands_data.h"
#include "battle/state/member_data.h"
#include "battle/windows/cmn_window_continue.h"
#include "engine/core/time.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st_items.h"
#include "rules/battle_plugin.h"
#include "sandbox/server/realm.h"
#include "shared/global/const.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"

namespace {

using Step = battle::BattleDirectionBase::STEP;

// A solo raid's battle from the boss to its end, with what the tutorials taught already known.
class RaidBattleJourney : public AppTest {
 protected:
  RaidBattleJourney() {
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(
        tutorials->TutorialFlag() |
        Global::convValuesToFlags(
            TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT, TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT,
            TUTORIAL_FLAG::TEAMBT_SINGLEDECKSELECT, TUTORIAL_FLAG::TEAMBT_SINGLEPARTNERSELECT));
  }

  // From home, past its notices, through the menu's battle quests to one of them.
  void openFromTheMenu(const std::string& entry, SCENE_ID scene) {
    passHomeNotices();
    openFromTheBattleMenu("Menu_Quest", entry, scene);
  }
  void openSoloRaids() { openFromTheMenu("Menu_Solo", SCENE_TEAM_START_ONE); }
  // The boss list scrolls down to a group below those in view.
  void openGroup(const std::string& group) {
    for (int drags = 0; drags < 4 && !player.canTap(group); ++drags) {
      player.drag("Mirefen Gate", {0, 260});
      player.wait(0.5);
    }
    player.tap(group);
  }
  void fightBoss(const std::string& group, const std::string& difficulty) {
    openSoloRaids();
    openGroup(group);
    player.tap(difficulty);
    player.tap("Entry");
    player.tap("Use deck");
    player.tap("Recommend");
    startOnAFixedSecond();
    player.tap("Battle!");
    waitForScene(SCENE_BATTLE);
    waitForInput();
  }

  void waitForInput() {
    player.waitFor([] { return step() == Step::USER_PHASE_INPUT; }, "the input");
  }
  static Step step() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() ? direction->_direction()->step() : Step::NONE;
  }
  static bool inBattle() { return sceneMgr().isNowSceneID(SCENE_BATTLE); }
  void openAlchemistTrials() { openFromTheMenu("Menu_Trial", SCENE_TEAM_START_ALCHEMIST); }
  void fightAlchemistTrial(const std::string& difficulty) {
    openAlchemistTrials();
    player.tap("Crucible Depths");
    player.tap(difficulty);
    player.tap("Entry");
    player.tap("Use deck");
    waitForScene(SCENE_BATTLE);
    waitForInput();
    leaveItToTheComputer();
  }
  // Alone, the alchemist's button switches between the player and the computer at once.
  void leaveItToTheComputer() {
    using OPERATE = battle::DRAVEL_OPERATE_MODE;
    const auto mode = [] { return battle::BattleMgr::getInstance()->_dravel_operate_mode(); };
    for (int taps = 0; taps < 2 && mode() != OPERATE::ALL_AUTO; ++taps) {
      player.tap(ui::battle::AutoBtn::getInstance());
      player.wait(0.3);
    }
    EXPECT_EQ(mode(), OPERATE::ALL_AUTO);
  }
  // The button of the continue window that accepts: a free continue counts down on it.
  static Ref<SceneObject> payButton() {
    const auto window = ui::cmn::CmnWindowContinue::getInstance();
    if (!window) return nullptr;
    for (const Ref<Label>& label : window->object()->getComponentsInChildren<Label>()) {
      const std::string& text = label->text();
      if (label->object()->activeInHierarchy() && (text.starts_with("Continue (") || text == "OK"))
        return label->object();
    }
    return nullptr;
  }
  static int32_t coinsHeld() {
    return gameMgr().user_info()->coin + gameMgr().user_info()->coin_free;
  }
  int32_t price_taken = -1;
  // Takes each offer to continue until the battle is over, and counts them.
  int takeOffers() {
    int offers = 0;
    for (int second = 0; second < 300 && inBattle(); ++second) {
      player.wait(1);
      if (!player.canTap("Give Up")) continue;
      ++offers;
      player.wait(0.5);
      if (offers <= 2) player.screenshot(fmt::format("raid_continue_{}", offers));
      // A paid offer shows the crystals held, of which the server takes the price.
      const bool paid = player.canSee("Crystals held");
      const int32_t held = coinsHeld();
      player.tap(payButton());
      for (int tries = 0; paid && tries < 50 && coinsHeld() == held; ++tries) player.wait(0.1);
      if (paid) price_taken = std::max(price_taken, held - coinsHeld());
    }
    return offers;
  }
  // The partners are played by the computer already; the player's commander is handed over too.
  void allByComputer() {
    player.tap(ui::battle::AutoBtn::getInstance());
    player.tap("All by computer");
  }
  // The lock button of the middle list's entry with this title.
  static Ref<SceneObject> lockButtonOf(const std::string& title) {
    for (const Ref<Label>& label : SceneObject::findComponents<Label>()) {
      if (!label->object()->activeInHierarchy() || label->text() != title) continue;
      if (const auto item = label->getComponentInParents<TeamSlStMItemPickerItem>())
        return item->object()->findDescendant("btnLockInfoBtn");
    }
    return nullptr;
  }
  // A story of the open group, from its entry to its last words; then the result, when it brought
  // something, and the group again.
  void readStory(const std::string& title, const std::string& first_words,
                 const std::string& last_words, const std::string& shots) {
    player.tap(title);
    player.sees("Play this story now?");
    player.tap("OK");
    waitForScene(SCENE_STORY);
    player.sees(first_words);
    player.wait(0.8);
    if (!shots.empty()) player.screenshot(shots);
    for (int taps = 0; taps < 60 && !player.canSee(last_words); ++taps) {
      player.wait(1);
      player.tapScreen();
    }
    player.sees(last_words);
    player.wait(0.5);
    player.tapScreen();
  }
  // Through the result screen to the boss list.
  void leaveTheResult(const std::string& shots) {
    bool shot = shots.empty();
    for (int taps = 0; taps < 40 && !sceneMgr().isNowSceneID(SCENE_TEAM_START_ONE); ++taps) {
      player.wait(1);
      if (!sceneMgr().isNowSceneID(SCENE_RESULT)) continue;
      // A notice of what opened leads to it.
      if (player.canTap("Go there")) {
        player.wait(0.5);
        if (!shot) player.screenshot(shots);
        shot = true;
        player.tap("Go there");
      } else if (player.canTap("Next")) {
        player.tap("Next");
      } else {
        player.tapScreen();
      }
    }
    waitForScene(SCENE_TEAM_START_ONE);
  }
  // The raid's dice follow its start's second on the calendar, which varies with how long the
  // screens before it took to load; a fixed start plays the same battle every run.
  void startOnAFixedSecond() {
    constexpr double kRaidStart = kStartTime + 1'200.5;
    ASSERT_LT(Time::unixNow(), kRaidStart);
    Time::setVirtualDate(kRaidStart);
  }
  void readThePrologue(const std::string& shots = "") {
    openSoloRaids();
    openGroup("Thornwake Hollow");
    readStory("Smoke Over the Thorns", "Smoke. Over the thorn hedge", "Agreed. Into the Hollow.",
              shots);
    waitForScene(SCENE_RESULT);
    player.wait(2);
    if (!shots.empty()) player.screenshot("raid_story_prologue_result");
    leaveTheResult(shots.empty() ? "" : "raid_story_boss_opened");
  }
  void toTheResult() {
    ASSERT_FALSE(inBattle());
    waitForScene(SCENE_RESULT);
    player.wait(2);
  }

  size_t serverSteps() const {
    return std::ranges::count(server.requests, std::string("LibbattleTeamBattle"));
  }

  // Where the battle stands: the turn, each member's hit points and each commander's hand.
  struct Standing {
    int32_t turn = 0;
    std::vector<int64_t> hp;
    std::vector<BATTLE5_CARD_TYPE> hands;
    bool operator==(const Standing&) const = default;
  };
  static Standing standing() {
    const auto params = battle::BattleParamMgr::getInstance();
    Standing now{.turn = params->turn};
    for (int32_t member = toInt(BATTLE5_MEMBER_TYPE::USER1);
         member <= toInt(BATTLE5_MEMBER_TYPE::ENEMY4); ++member) {
      const auto data = params->getMemberData(static_cast<BATTLE5_MEMBER_TYPE>(member));
      if (!data) continue;
      now.hp.push_back(data->battle_param.hp);
      if (!data->dravel || !data->dravel->hands_data) continue;
      for (int32_t slot = 0; slot < battle::HandsData::CARD_SLOT_MAX; ++slot) {
        now.hands.push_back(data->dravel->hands_data->getHandSlot(slot)->hand.card_type);
      }
    }
    return now;
  }
};

// The server plays the battle; when it has lost it, the player reconnects and fights on.
TEST_F(RaidBattleJourney, AServerThatLostItsBattleTakesItUpAgainAfterTheReconnectDialog) {
  fightBoss("Stormwatch Spire", "Tempest");
  ASSERT_TRUE(battle::BattlePlugin::IsEnableWeb(battle::BattleMgr::getInstance()->_battle_mode()));
  EXPECT_GT(serverSteps(), 0u);
  player.wait(0.5);
  player.screenshot("server_raid_battle");

  const Standing before_loss = standing();
  EXPECT_FALSE(before_loss.hands.empty());
  server.edit([](sandbox::Call& call) { call.realm.battles.erase(call.userid); });
  // The turn is ended without a card, and the server has nothing to play it on.
  player.tap(ui::battle::EndBtn::getInstance());
  player.sees("Connection Lost");
  player.sees("Reconnect and carry on with the battle?");
  player.wait(0.6);
  player.screenshot("server_raid_reconnect");
  const size_t before = serverSteps();
  // The battle is taken up at the same turn, with the same hands and hit points.
  player.tap("OK");
  player.doesNotSee("Connection Lost");
  player.waitFor([this, before] { return serverSteps() > before + 1; }, "the battle going on");
  waitForInput();
  EXPECT_EQ(standing(), before_loss);
  player.wait(1);
  player.screenshot("server_raid_resumed");
  player.tap(ui::battle::AutoBtn::getInstance());
  player.tap("All by computer");
  for (int second = 0; second < 300 && inBattle(); ++second) player.wait(1);
  ASSERT_FALSE(inBattle());
  waitForScene(SCENE_RESULT);
  player.wait(2);
  player.screenshot("server_raid_result");
}

// The alchemist's trials: a boss of the alchemist tab, the alchemist's deck, no partners.
TEST_F(RaidBattleJourney, AnAlchemistTrialIsFoughtWithTheAlchemistsDeckAlone) {
  openAlchemistTrials();
  EXPECT_EQ(TeamBtMgr::getInstance()->mp_play_mode, TeamBtMgr::PLAY_MODE::ALCHEMIST);
  EXPECT_EQ(server.lastJson("TeamBattleSoloShow"), R"({"active_dravel_type":5})");
  player.sees("Crucible Depths");
  player.wait(0.5);
  player.screenshot("alchemist_lobby");
  player.tap("Crucible Depths");
  player.tap("Normal");
  player.tap("Entry");
  player.sees("Use deck");
  player.wait(0.5);
  player.screenshot("alchemist_deck_select");
  player.tap("Use deck");
  waitForScene(SCENE_BATTLE);
  EXPECT_EQ(battle::BattleMgr::getInstance()->_battle_mode(), BATTLE5_MODE::ALCHEMIST);
  EXPECT_TRUE(server.lastJson("TeamBattleSoloStart").find(R"("deck_dravel_type":5)") !=
              std::string::npos);
  waitForInput();
  player.wait(0.5);
  player.screenshot("alchemist_battle");
  // The first turn opens on the summons: a plate under each card, lit under one that summons.
  const auto plates = [](std::string_view name) {
    return std::ranges::count_if(SceneObject::findComponents<Sprite>(), [&](const Ref<Sprite>& s) {
      return s->object()->activeInHierarchy() && s->spriteName() == name;
    });
  };
  EXPECT_GT(plates("Battle_SummonPlate_01"), 0);
  EXPECT_GT(plates("Battle_SummonPlate_00"), 0);
  // The button turns the row back to the cards, which show their powers again.
  player.tap(ui::battle::SummonsBtn::getInstance());
  player.wait(0.5);
  player.screenshot("alchemist_battle_cards");
  EXPECT_EQ(plates("Battle_SummonPlate_01") + plates("Battle_SummonPlate_00"), 0);
  leaveItToTheComputer();
  for (int second = 0; second < 300 && inBattle(); ++second) player.wait(1);
  ASSERT_FALSE(inBattle());
  waitForScene(SCENE_RESULT);
  player.wait(2);
  player.screenshot("alchemist_result");
  for (int taps = 0; taps < 30 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (player.canTap("Next")) {
      player.tap("Next");
    } else {
      player.tapScreen();
    }
  }
  // An alchemist's battle leads back to the tower, where the alchemist's floors are.
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
}

// Fallen with continues allowed: the offer, paid for, and the boss beaten after all.
TEST_F(RaidBattleJourney, AFallenCommanderContinuesForCrystalsAndWins) {
  // Its foes fell a commander with one blow.
  fightAlchemistTrial("Searing");
  const int offers = takeOffers();
  ASSERT_GE(offers, 2);
  toTheResult();
  player.sees("Cleared");
  player.screenshot("raid_continued_result");
  // The first continue is the newcomer's, free; those after it are paid for.
  EXPECT_TRUE(server.requests.end() !=
              std::ranges::find(server.requests, std::string("TeamBattleSoloContinue")));
  EXPECT_EQ(price_taken, Const::COIN_USE_CONTINUE_COIN_NUM);
}

// Fallen, and the offer refused: the battle is lost and says so, the server hears of the loss, and
// a lost run without a score has no result to show: the player goes home.
TEST_F(RaidBattleJourney, ARefusedContinueLosesTheBattleAndSaysSo) {
  fightAlchemistTrial("Searing");
  player.waitFor([this] { return player.canTap("Give Up"); }, "the offer to continue");
  player.wait(0.5);
  player.screenshot("raid_continue_offer");
  player.tap("Give Up");
  player.sees("Give up?");
  player.wait(0.5);
  player.screenshot("raid_give_up");
  player.tap("OK");
  player.sees("Defeat");
  player.wait(0.3);
  player.screenshot("raid_defeat");
  waitForScene(SCENE_HOME);
  EXPECT_NE(server.lastJson("TeamBattleSoloEnd").find(R"("is_clear":0)"), std::string::npos);
}

// Fallen, and the server refuses the continue that was asked for: it says why, and once that is
// read the offer stands again, to be taken or refused.
TEST_F(RaidBattleJourney, AContinueThatTheServerRefusesIsOfferedAgain) {
  server.inject("TeamBattleSoloContinue", Fault::refusal(SV_ERR::GENERIC, "The altar is cold."));
  fightAlchemistTrial("Searing");
  // A newcomer's free continue asks nothing of the server; the first one asked for is refused.
  bool is_refused = false;
  for (int second = 0; second < 300 && inBattle() && !is_refused; ++second) {
    player.wait(1);
    if (!player.canTap("Give Up")) continue;
    player.wait(0.5);
    player.tap(payButton());
    player.wait(0.5);
    is_refused = player.canSee("The altar is cold.");
  }
  ASSERT_TRUE(is_refused);
  player.wait(1);
  player.tapScreen();
  player.waitFor([this] { return player.canTap("Give Up"); }, "the offer once more");
  player.tap("Give Up");
  player.sees("Give up?");
  player.tap("OK");
  player.sees("Defeat");
}

// A boss group's stories: one leads up to its boss, which stays locked until it has been read, and
// one follows the boss's fall. Each plays in the story scene and ends on the result screen.
TEST_F(RaidBattleJourney, ABossesStoriesLeadUpToItAndFollowItsFall) {
  openSoloRaids();
  openGroup("Thornwake Hollow");
  player.sees("Smoke Over the Thorns");
  player.sees("What the Bandit Kept");
  player.sees("Savage");
  player.wait(0.6);
  player.screenshot("raid_boss_stories");
  player.tap(lockButtonOf("Savage"));
  player.sees("Clear Thornwake Hollow (Smoke Over the Thorns).");
  player.wait(0.5);
  player.screenshot("raid_story_boss_locked");
  player.tap("Close");
  player.tap(lockButtonOf("What the Bandit Kept"));
  player.sees("Unlocks after: Thornwake Hollow (Savage)");
  player.tap("Close");
  EXPECT_EQ(std::ranges::count(server.requests, std::string("StoryTeamBattleStart")), 0);

  const int32_t gold = gameMgr().user_info()->gold;
  readStory("Smoke Over the Thorns", "Smoke. Over the thorn hedge", "Agreed. Into the Hollow.",
            "raid_story_prologue");
  EXPECT_EQ(server.lastJson("StoryTeamBattleStart"), R"({"story_teambattleid":92260103})");
  waitForScene(SCENE_RESULT);
  // The purse counts from what it held before the story to what its reward brought.
  const auto& money = ResultMgr::Instance()->res_data()->money;
  EXPECT_EQ(money.old.money, gold);
  EXPECT_EQ(money.now.money, gold + 1'000);
  EXPECT_EQ(gameMgr().user_info()->gold, gold + 1'000);
  player.wait(2);
  player.screenshot("raid_story_prologue_result");
  leaveTheResult("raid_story_boss_opened");
  // Back at the group, whose boss is open now and marks the story read.
  player.sees("Savage");
  EXPECT_FALSE(lockButtonOf("Savage")->activeInHierarchy());
  EXPECT_TRUE(lockButtonOf("What the Bandit Kept")->activeInHierarchy());
  player.wait(0.6);
  player.screenshot("raid_story_read");

  // Read again, the story brings nothing more and leads straight back to the group.
  for (int drags = 0; drags < 3 && !player.canTap("Smoke Over the Thorns"); ++drags) {
    player.drag("Savage", {0, -160});
    player.wait(0.5);
  }
  readStory("Smoke Over the Thorns", "Smoke. Over the thorn hedge", "Agreed. Into the Hollow.", "");
  waitForScene(SCENE_TEAM_START_ONE);
  player.sees("Savage");
}

// A story that left the group while its confirmation was open is not started: it has no talk of
// its own, and the one of the story read before must not play in its place.
TEST_F(RaidBattleJourney, AStoryThatLeftTheGroupIsNotStarted) {
  openSoloRaids();
  openGroup("Thornwake Hollow");
  player.tap("Smoke Over the Thorns");
  player.sees("Play this story now?");
  TeamBtMgr::getInstance()->mp_select_boss_group->stories.clear();
  player.tap("OK");
  player.wait(1);
  EXPECT_EQ(std::ranges::count(server.requests, std::string("StoryTeamBattleStart")), 0);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_TEAM_START_ONE));
}

// A partner raid: its boss fells the whole party, the continue is offered, taken free and then
// paid for, and the boss falls; its fall opens the story that follows it.
TEST_F(RaidBattleJourney, APartyFallenInAPartnerRaidContinuesAndWins) {
  readThePrologue();
  player.tap("Savage");
  player.tap("Entry");
  player.tap("Use deck");
  player.tap("Recommend");
  player.sees("Orrin Vale");
  startOnAFixedSecond();
  player.tap("Battle!");
  waitForScene(SCENE_BATTLE);
  waitForInput();
  EXPECT_EQ(TeamBtMgr::getInstance()->mp_play_mode, TeamBtMgr::PLAY_MODE::SOLO);
  EXPECT_NE(server.lastJson("TeamBattleSoloStart").find(R"("userid":9103)"), std::string::npos);
  player.wait(0.5);
  player.screenshot("partner_raid_battle");
  allByComputer();
  const int offers = takeOffers();
  ASSERT_GE(offers, 2);
  EXPECT_EQ(price_taken, Const::COIN_USE_CONTINUE_COIN_NUM);
  toTheResult();
  player.sees("Cleared");
  player.screenshot("partner_raid_continued_result");
  leaveTheResult("raid_story_epilogue_opened");
  EXPECT_FALSE(lockButtonOf("What the Bandit Kept")->activeInHierarchy());

  readStory("What the Bandit Kept", "The bandit ran. Straight into the thorns", "Let them wonder.",
            "raid_story_epilogue");
  EXPECT_EQ(server.lastJson("StoryTeamBattleStart"), R"({"story_teambattleid":92260101})");
  waitForScene(SCENE_RESULT);
  player.wait(2);
  player.screenshot("raid_story_epilogue_result");
  leaveTheResult("");
  player.sees("What the Bandit Kept");
}

// The same raid, the offers refused: the player's commander sits the battle out while the partners
// fight on, and once they have fallen too the party has lost, and the result says so.
TEST_F(RaidBattleJourney, APartnerRaidsRefusedContinueLosesAndSaysSo) {
  readThePrologue();
  player.tap("Savage");
  player.tap("Entry");
  player.tap("Use deck");
  player.tap("Recommend");
  startOnAFixedSecond();
  player.tap("Battle!");
  waitForScene(SCENE_BATTLE);
  waitForInput();
  allByComputer();
  player.patience = 120;
  // Refused while partners still stand, the offer only lets them fight on; once none does, giving
  // up is asked about.
  for (int offers = 0; offers < 4 && !player.canSee("Give up?"); ++offers) {
    player.waitFor([this] { return player.canTap("Give Up"); }, "the offer to continue");
    player.wait(0.5);
    player.screenshot(player.canSee("Continue and fight on?") ? "partner_raid_continue_offer"
                                                              : "partner_raid_commander_fallen");
    player.tap("Give Up");
    player.wait(1);
  }
  player.sees("Give up?");
  player.tap("OK");
  player.sees("Defeat");
  player.wait(0.3);
  player.screenshot("partner_raid_defeat");
  waitForScene(SCENE_HOME);
  EXPECT_NE(server.lastJson("TeamBattleSoloEnd").find(R"("is_clear":0)"), std::string::npos);
}

}  // namespace
