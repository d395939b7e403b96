#include "app/core/app.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/stored_progress.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "shared/secrets/aes2.h"
#include "story/explore/explore_mgr.h"
#include "support/app_test.h"
#include "title/save_data_mgr.h"

namespace {

constexpr const char* kPrompt = "TAP TO START";

// A player who has played before, whose game stopped after a solo battle's end was recorded and
// before the server answered it.
class ResumeJourney : public AppTest {
 protected:
  ResumeJourney() {
    createUser();
    StoredProgress::set_firstDownloadComplete(false);
    start();
  }

  void start() {
    launch();
    player.tap(kPrompt);
  }

  // The game is killed at the moment the battle's end is recorded.
  void endBattleAndDie(bool is_win) {
    waitForScene(SCENE_HOME);
    cardMgr().CardShowSend();
    player.waitFor([] { return !cardMgr().cardshow_data().cards().empty(); }, "the card box");
    ResultMgr::Instance()->initialize();
    ResultMgr::TempInfo& facts = ResultMgr::Instance()->temp_info();
    facts.boss_name = "Gravemaw";
    facts.progress = 2;
    facts.input_cmds = {"1,2,3", "4,5"};
    facts.enemy_dead_bits = {1, 0};
    facts.is_win = is_win;
    SaveDataMgr::Instance()->saveSoloBattle();
    quit();
    server.requests.clear();
  }

  static std::string savePath(std::string_view file) {
    return joinPath(Paths::data(), fmt::format("save/{}", file));
  }
};

TEST_F(ResumeJourney, TheNextStartSendsTheUnansweredEndAgainAndTheSaveGoes) {
  endBattleAndDie(false);
  // The answer takes a moment, as it would after a restart.
  Fault slow = Fault::body(R"({"user":{},"is_clear":0})");
  slow.delay_seconds = 1;
  server.inject("TeamBattleSoloEnd", slow);
  start();
  waitForScene(SCENE_COMEBACK);
  player.sees("Picking up where you left off");
  player.screenshot("resume_comeback");
  waitForScene(SCENE_HOME);
  const std::string sent = server.lastJson("TeamBattleSoloEnd");
  EXPECT_THAT(sent, testing::HasSubstr(R"("progress":2)"));
  EXPECT_THAT(sent, testing::HasSubstr(R"("input_cmd":["1,2,3","4,5"])"));
  EXPECT_THAT(sent, testing::HasSubstr(R"("is_clear":0)"));
  EXPECT_FALSE(fileExists(savePath("sh.txt")));
  EXPECT_FALSE(fileExists(savePath("sb.txt")));
}

// An explore that the game left in the middle is ended at the next start, and its result shown.
TEST_F(ResumeJourney, AnExploreCutShortIsEndedAtTheNextStart) {
  waitForScene(SCENE_HOME);
  ServiceLocator<ExploreMgr>::Instance()->ExploreStartSend();
  waitForScene(SCENE_STAGE);
  EXPECT_TRUE(fileExists(savePath("ex.txt")));
  const std::string stage = ServiceLocator<ExploreMgr>::Instance()->exec_data().stage_name();
  quit();
  server.requests.clear();
  start();
  waitForScene(SCENE_RESULT);
  player.screenshot("resume_explore_result");
  EXPECT_THAT(server.requests, testing::Contains("ExploreEnd"));
  EXPECT_THAT(server.requests, testing::Not(testing::Contains("ExploreStart")));
  player.sees(stage);
  EXPECT_FALSE(fileExists(savePath("sh.txt")));
}

// An explore's end that gets no answer keeps the run's save; the next start ends it.
TEST_F(ResumeJourney, AnExploreEndWithoutAnAnswerKeepsItsSave) {
  waitForScene(SCENE_HOME);
  ServiceLocator<ExploreMgr>::Instance()->ExploreStartSend();
  waitForScene(SCENE_STAGE);
  server.inject("ExploreEnd", Fault::body(""));
  ServiceLocator<ExploreMgr>::Instance()->ExploreEndSend();
  player.waitFor([&] { return server.requests.back() == "ExploreEnd"; }, "the end request");
  player.wait(1);
  EXPECT_TRUE(fileExists(savePath("sh.txt")));
  EXPECT_TRUE(fileExists(savePath("ex.txt")));
}

TEST_F(ResumeJourney, ADamagedForeignOrOldSaveIsRefusedAndAllDeleted) {
  enum class Fault { Damaged, Foreign, Old };
  for (const Fault fault : {Fault::Damaged, Fault::Foreign, Fault::Old}) {
    SCOPED_TRACE(static_cast<int>(fault));
    endBattleAndDie(true);
    if (fault == Fault::Damaged) {
      writeFile(savePath("cm.txt"), "not a save at all");
    } else {
      const std::string header =
          fault == Fault::Foreign
              ? R"({"version":400,"bundle_version":"0.0.1-other","kind":"SOLOBATTLE"})"
              : fmt::format(R"({{"version":399,"bundle_version":"{}","kind":"SOLOBATTLE"}})",
                            AppInfo::GetVersionName());
      writeFile(savePath("sh.txt"), AES2::EncryptRJ256(header));
    }
    start();
    // A save that cannot be read goes without a word; a refused one is told first.
    if (fault != Fault::Damaged) {
      player.sees("Your unfinished battle was saved by an earlier version");
      if (fault == Fault::Foreign) player.screenshot("resume_refused_foreign");
      player.tapScreen();
    }
    waitForScene(SCENE_HOME);
    player.doesNotSee("Your unfinished battle");
    EXPECT_FALSE(fileExists(savePath("sh.txt")));
    EXPECT_FALSE(fileExists(savePath("cm.txt")));
    EXPECT_FALSE(fileExists(savePath("sb.txt")));
    EXPECT_TRUE(fileExists(savePath("id.txt")));
    EXPECT_THAT(server.requests, testing::Not(testing::Contains("TeamBattleSoloEnd")));
    // The account is as the server keeps it.
    EXPECT_EQ(gameMgr().user_info()->name, "Tester");
  }
}

}  // namespace

#include "battle/hud/panels/end_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "story/tutorial/tutorial_mgr.h"

namespace {

// A solo raid's battle during which, or just after which, the game is killed.
class ComebackJourney : public AppTest {
 protected:
  ComebackJourney() {
    launchInto(SCENE_HOME);
    knowTheRaidTutorials();
  }

  static void knowTheRaidTutorials() {
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(
        tutorials->TutorialFlag() |
        Global::convValuesToFlags(
            TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT, TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT,
            TUTORIAL_FLAG::TEAMBT_SINGLEDECKSELECT, TUTORIAL_FLAG::TEAMBT_SINGLEPARTNERSELECT));
  }

  void restart() {
    quit();
    // As after a first start: the title brings the content up to date on its way home.
    StoredProgress::set_firstDownloadComplete(false);
    launch();
    player.tap(kPrompt);
  }

  static bool inBattle() { return sceneMgr().isNowSceneID(SCENE_BATTLE); }

  // From home to the first input of the marsh boss's battle, with the partner that is suggested.
  void enterRaidBattle() {
    player.wait(1);
    while (player.canSee("OK")) {
      player.tap("OK");
      player.wait(1);
    }
    for (const char* button : {"Menu_Battle", "Menu_Quest", "Menu_Solo"}) {
      player.tap(button);
      player.wait(0.4);
    }
    waitForScene(SCENE_TEAM_START_ONE);
    player.tap("Mirefen Gate");
    player.tap("Normal");
    // A boss fought before goes straight on to the deck.
    player.wait(0.5);
    if (player.canSee("Entry")) player.tap("Entry");
    player.tap("Use deck");
    player.tap("Recommend");
    player.sees("Tamsin");
    gold = gameMgr().user_info()->gold;
    coins = gameMgr().user_info()->coin_free;
    player.tap("Battle!");
    waitForScene(SCENE_BATTLE);
    using Step = battle::BattleDirectionBase::STEP;
    const auto step = [] {
      const auto direction = battle::BattleDirectionMgr::getInstance();
      return direction && direction->_direction() ? direction->_direction()->step() : Step::NONE;
    };
    player.waitFor([&] { return step() == Step::USER_PHASE_INPUT; }, "the first input");
  }
  // What the player held when the battle was entered.
  int32_t gold = 0;
  int32_t coins = 0;
};

TEST_F(ComebackJourney, TheEndIsSentAgainAtTheNextStartAndItsResultShownAndGrantedOnce) {
  enterRaidBattle();
  player.tap(ui::battle::AutoBtn::getInstance());
  player.tap("All by computer");
  // The server does the end, and its answer is lost; the game dies before it hears anything.
  server.inject("TeamBattleSoloEnd", Fault::lost());
  for (int second = 0; second < 300 && !std::ranges::count(server.requests, "TeamBattleSoloEnd");
       ++second) {
    player.wait(1);
  }
  ASSERT_EQ(std::ranges::count(server.requests, "TeamBattleSoloEnd"), 1);
  player.wait(0.5);
  player.screenshot("comeback_lost_answer");
  EXPECT_TRUE(SaveDataMgr::Instance()->isExistSaveData());

  // Started again: the end goes out once more, and the same result comes back.
  Fault slow = Fault::delay(1);
  server.inject("TeamBattleSoloEnd", slow);
  restart();
  waitForScene(SCENE_COMEBACK);
  player.sees("Picking up where you left off");
  player.screenshot("comeback_resend");
  waitForScene(SCENE_RESULT);
  EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleSoloEnd"), 2);
  EXPECT_FALSE(SaveDataMgr::Instance()->isExistSaveData());
  player.wait(2);
  player.screenshot("comeback_result");
  for (int taps = 0; taps < 40 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (player.canSee("Next")) {
      player.tap("Next");
    } else {
      player.tapScreen();
    }
  }
  waitForScene(SCENE_TEAM_START_ONE);
  // The drops, the first clear's rewards, those of the challenges met and the fame purse, once.
  // The coins of the challenge of eight turns come when the battle took no more.
  const std::string ended = server.lastJson("TeamBattleSoloEnd");
  int32_t turns = 0;
  for (size_t at = ended.find("turn_phase"); at != std::string::npos;
       at = ended.find("turn_phase", at + 1)) {
    ++turns;
  }
  EXPECT_EQ(gameMgr().user_info()->gold, gold + 800 + 3'000 + 1'000 + 300);
  EXPECT_EQ(gameMgr().user_info()->coin_free, coins + 5 + (turns <= 8 ? 5 : 0)) << turns;

  // Nothing is left to send: the next start goes home.
  restart();
  waitForScene(SCENE_HOME);
  EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleSoloEnd"), 2);
  EXPECT_EQ(gameMgr().user_info()->gold, gold + 800 + 3'000 + 1'000 + 300);
}

// A battle's outcome is what a resume set keeps, so a battle that the game left before its outcome
// leaves none: the next start goes home with the account as the server keeps it, and the boss is
// fought again from the start.
TEST_F(ComebackJourney, ARaidKilledInTheMiddleOfItsBattleLeavesNothingToResume) {
  enterRaidBattle();
  player.wait(0.5);
  player.screenshot("raid_killed_mid_battle");
  EXPECT_FALSE(SaveDataMgr::Instance()->isExistSaveData());
  const int32_t cards = gameMgr().user_info()->card_num;
  server.requests.clear();

  restart();
  waitForScene(SCENE_HOME);
  player.wait(1);
  player.screenshot("raid_killed_next_start");
  EXPECT_THAT(server.requests, testing::Not(testing::Contains("TeamBattleSoloEnd")));
  EXPECT_THAT(server.requests, testing::Not(testing::Contains("LibbattleTeamBattle")));
  EXPECT_EQ(gameMgr().user_info()->gold, gold);
  EXPECT_EQ(gameMgr().user_info()->coin_free, coins);
  EXPECT_EQ(gameMgr().user_info()->card_num, cards);

  knowTheRaidTutorials();
  enterRaidBattle();
  EXPECT_EQ(battle::BattleParamMgr::getInstance()->turn, 1);
}

// The comeback scene sends the end that its page names; a page that names none has nothing to
// wait for, and the player goes home at once rather than stay on the waiting screen.
class ComebackPage : public AppTest {};

TEST_F(ComebackPage, APageThatNamesNoKindOfEndGoesHomeWithoutARequest) {
  launchInto(SCENE_HOME);
  server.requests.clear();
  constexpr int64_t kNoKind = 9;
  sceneMgr().setNextSceneID(SCENE_COMEBACK, {.page_data = kNoKind});
  player.waitFor([] { return sceneMgr().isNowSceneID(SCENE_COMEBACK); }, "the comeback scene");
  waitForScene(SCENE_HOME);
  for (const char* end : {"ExploreEnd", "TeamBattleSoloEnd", "TeamBattleResult", "PvpEnd",
                          "PvpOnlineResult", "TeamRaceResult"}) {
    EXPECT_THAT(server.requests, testing::Not(testing::Contains(end)));
  }
}

}  // namespace
