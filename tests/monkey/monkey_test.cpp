#include "monkey/monkey.h"

#include <fmt/ranges.h>

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/session/stored_progress.h"
#include "engine/core/scenes.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "net/api/core/popup.h"
#include "sandbox/server/handlers/popups.h"
#include "shared/global/global.h"
#include "support/app_test.h"

namespace {

// What scripts/monkey asks for, or else the runs of every build.
std::vector<MonkeyPlan> plans() {
  const char* asked = std::getenv("DRAVEL_MONKEY");
  if (!asked)
    return {{.seed = 1}, {.seed = 2}, {.seed = 3, .faults = true}, {.seed = 4, .faults = true}};
  const std::optional<MonkeyPlan> plan = MonkeyPlan::parse(asked);
  if (!plan) {
    fmt::print(stderr, "Not a monkey run: \"{}\" (SEED FRAMES FAULTS, whole numbers)\n", asked);
    std::exit(2);
  }
  return {*plan};
}

TEST(MonkeyPlans, AnySixtyFourBitSeedAndNothingThatDoesNotParse) {
  const auto plan = MonkeyPlan::parse("18446744073709551615 200000 1");
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->seed, UINT64_MAX);
  EXPECT_EQ(plan->frames, 200'000);
  EXPECT_TRUE(plan->faults);
  EXPECT_EQ(MonkeyPlan::parse(" 7 10 0 ")->seed, 7U);
  for (const char* text : {"", "7", "7 10", "-7 10 0", "7x 10 0", "18446744073709551616 10 0",
                           "7 ten 0", "7 10 2", "7 10 0 9", "7 -1 0"})
    EXPECT_FALSE(MonkeyPlan::parse(text)) << text;

  // Seeds that agree in their low 32 bits still play apart; small ones play as they always have.
  Dice wide(UINT64_C(0x1'0000'0007)), narrow(7);
  EXPECT_NE(wide.below(1'000'000), Dice(7).below(1'000'000));
  EXPECT_EQ(narrow.below(1U << 31), static_cast<int32_t>(std::mt19937(7)() % (1U << 31)));
}

// Every scene that a player can reach, main or loaded beside one.
constexpr std::string_view kReachableScenes[] = {"Advertise",
                                                 "Battle",
                                                 "BattleUI",
                                                 "BuddyInfo",
                                                 "CardCl",
                                                 "CardExchange",
                                                 "CardInfo",
                                                 "CardInve",
                                                 "CardSell",
                                                 "Deck",
                                                 "DeckSl",
                                                 "Download",
                                                 "Explore",
                                                 "Fusion",
                                                 "FusionEv",
                                                 "FusionRe",
                                                 "Gacha",
                                                 "GachaRe",
                                                 "Home",
                                                 "Intro",
                                                 "IntroSlPl",
                                                 "ItemInve",
                                                 "Menu",
                                                 "Mission",
                                                 "Present",
                                                 "Result",
                                                 "Shop",
                                                 "SphereInfo",
                                                 "StMainSl",
                                                 "StSubSl",
                                                 "StageInfo",
                                                 "StageSl",
                                                 "StageSt",
                                                 "Story",
                                                 "StoryMenu",
                                                 "Title",
                                                 "TowerQuestEntry",
                                                 "TowerQuestRanking",
                                                 "TowerQuestSelect"};

// The screens that a player opens from home or its menu, where the tour starts random play.
constexpr SCENE_ID kTour[] = {SCENE_STORY_MENU,        SCENE_DECK,     SCENE_CARDEXPFUSION,
                              SCENE_CARDEVOFUSION,     SCENE_CARDSELL, SCENE_CARDCL,
                              SCENE_CARD_EXCHANGE,     SCENE_GACHA,    SCENE_SHOP,
                              SCENE_ITEMINVENTORY,     SCENE_PRESENT,  SCENE_MISSION,
                              SCENE_TOWER_QUEST_ENTRY, SCENE_HOME};

class MonkeyRun : public AppTest, public testing::WithParamInterface<MonkeyPlan> {
 protected:
  static constexpr double kLongestSilence = 60;
  static constexpr int64_t kFramesPerPopup = 2500;
  static constexpr int32_t kFramesPerStopChange = 600;
  static constexpr int32_t kBackPresses = 8;
  static constexpr int32_t kFramesPerBack = 45;

  MonkeyRun() {
    Device::setUrlOpener([](const std::string&) { return true; });
  }

  ~MonkeyRun() override {
    const MonkeyPlan plan = GetParam();
    std::vector<std::string_view> missed;
    for (const std::string_view scene : kReachableScenes) {
      if (!m_scenes.contains(std::string(scene))) missed.push_back(scene);
    }
    fmt::print("{} frames, {} faults, scenes: {}\nMissed: {}\n", m_frames,
               saboteur ? saboteur->faultCount() : 0, fmt::join(m_scenes, " "),
               missed.empty() ? "none" : fmt::format("{}", fmt::join(missed, " ")));
    fmt::print("Replay: scripts/monkey --seed {} --frames {}{}\n", plan.seed, plan.frames,
               plan.faults ? " --faults" : "");
  }

  // A tour of the screens that home leads to, with a share of the frames at each, then random
  // play to the end. With a misbehaving server, random play alone.
  void play() {
    Monkey monkey(player, GetParam().seed);
    const int64_t frames = GetParam().frames;
    if (GetParam().faults) return playFor(monkey, frames);
    const int64_t per_stop = frames / 2 / std::ssize(kTour);
    // Home as a player finds it: downloaded, and with the user that it has shown.
    const auto atHome = [] {
      return sceneMgr().isNowSceneID(SCENE_HOME) && StoredProgress::isFirstDownloadComplete() &&
             gameMgr().user_info() && sceneMgr().step_none();
    };
    for (const SCENE_ID stop : kTour) {
      // Each stop is one that home leads to, and random play finds its way back there.
      playFor(monkey, m_frames + per_stop, atHome);
      if (HasFailure() || !atHome()) continue;
      sceneMgr().setNextSceneID(stop);
      waitUpTo([&] { return sceneMgr().isNowSceneID(stop); });
      playFor(monkey, m_frames + per_stop);
      // Back home as a player goes: with the back key, one thing at a time.
      for (int32_t press = 0; press < kBackPresses && !atHome() && !HasFailure(); ++press) {
        player.back();
        waitUpTo(atHome, kFramesPerBack);
      }
    }
    playFor(monkey, frames);
  }

  void playFor(Monkey& monkey, int64_t until, const std::function<bool()>& done = {}) {
    while (m_frames < until && !HasFailure() && !(done && done())) {
      const int64_t start = Time::frameCount();
      monkey.act();
      count(Time::frameCount() - start);
      if (World::isQuitRequested()) restart();
    }
  }

  // A scene change that a dialog or a failed request may hold up.
  void waitUpTo(const std::function<bool()>& reached, int32_t frames = kFramesPerStopChange) {
    for (int32_t frame = 0; frame < frames && !reached() && !HasFailure(); ++frame) {
      player.wait(1.0 / 30);
      count(1);
    }
  }

  void count(int64_t frames) {
    m_frames += frames;
    if (m_frames >= m_next_popup) postPopup();
    // A scene loaded beside the main one hangs its interface below the interface camera.
    const Ref<Camera> ui_camera = Global::getUICamera();
    for (const std::string_view scene : kReachableScenes) {
      if (Scenes::find(scene) || (ui_camera && ui_camera->object()->findChild(scene))) {
        m_scenes.insert(std::string(scene));
      }
    }
    m_scenes.insert(std::string(scene::nameOf(sceneMgr().now_scene_id())));
    watchForSilence();
  }

  std::optional<Saboteur> saboteur;

 private:
  void restart() {
    quit();
    launch();
    m_last_sign_of_life = Time::realNow();
  }

  void watchForSilence() {
    if (server.isDelaying() || !Monkey::reachableControls().empty())
      m_last_sign_of_life = Time::realNow();
    if (Time::realNow() - m_last_sign_of_life < kLongestSilence) return;
    ADD_FAILURE() << "The screen has taken no input for a minute. It shows: "
                  << fmt::format("{}", player.visibleTexts()) << " in the scene "
                  << scene::nameOf(sceneMgr().now_scene_id()) << ", whose change is at step "
                  << toInt(sceneMgr().step()) << "; the last requests: "
                  << fmt::format(
                         "{}", std::vector(server.requests.end() -
                                               std::min<ptrdiff_t>(6, std::ssize(server.requests)),
                                           server.requests.end()));
    player.screenshot(fmt::format("failed_monkey_{}", GetParam().seed));
  }

  // Of every kind, also those that have no window here, with links good and bad.
  void postPopup() {
    m_next_popup = m_frames + kFramesPerPopup;
    if (!server.state<sandbox::Account>().user) return;
    static constexpr POPUP_TYPE kKinds[] = {
        POPUP_TYPE::INFOMATION, POPUP_TYPE::MISSION, POPUP_TYPE::QUEST,    POPUP_TYPE::PRESENT,
        POPUP_TYPE::WEB_VIEW,   POPUP_TYPE::GACHA,   POPUP_TYPE::ITEM_SHOP};
    static constexpr const char* kLinks[] = {
        "mission", "gacha:2", "mainstory", "teambattle:3", "javascript:alert(1)", "", "trade:7"};
    const std::string page = server.realm().urlOf(m_dice.chance(50) ? "web/index.html" : "none");
    const std::string link = m_dice.chance(30) ? page : m_dice.among(kLinks);
    proto::PopupInfo popup{
        .popup_type = m_dice.among(kKinds),
        .banner_url = m_dice.chance(50) ? server.realm().urlOf("banners/raid.png") : "",
        .open_url = link,
        .title_text = "Notice",
        .body_text = "[ff0000]Heralds[-] bring {0} news",
        .destination = m_dice.chance(50) ? page : m_dice.among(kLinks),
        .mission = {{.title = "Report for duty",
                     .rewards = std::vector<proto::RewardInfo>(m_dice.below(7), {.num = 3}),
                     .open_url = link}},
        .item_icon = {{.type = REWARD_TYPE::COIN, .num = m_dice.below(3)}}};
    server.edit([&](sandbox::Call& call) { sandbox::postPopup(call, popup); });
  }

  int64_t m_frames = 0;
  int64_t m_next_popup = kFramesPerPopup;
  Dice m_dice{GetParam().popupSeed()};
  double m_last_sign_of_life = 0;
  std::set<std::string> m_scenes;
};

TEST_P(MonkeyRun, BreaksNothing) {
  if (GetParam().hasAccount()) {
    createUser();
    StoredProgress::set_firstDownloadComplete(false);
  }
  launch();
  if (GetParam().faults) {
    saboteur.emplace(server, GetParam().seed);
    // A garbled reply ends in the frame loop's error dialog.
    allowError("exception: Malformed JSON");
    allowError("exception: Unexpected JSON");
  }
  play();
}

INSTANTIATE_TEST_SUITE_P(Fixed, MonkeyRun, testing::ValuesIn(plans()));

}  // namespace
