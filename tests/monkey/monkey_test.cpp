#include "monkey/monkey.h"

#include <fmt/ranges.h>

#include "app/core/memory_figures.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/session/stored_progress.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "collection/inventory/card_inventory.h"
#include "engine/core/scenes.h"
#include "engine/device/device.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "net/api/core/popup.h"
#include "platform/web/web_mgr.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/popups.h"
#include "sandbox/server/handlers/rewards.h"
#include "sandbox/server/handlers/story.h"
#include "shared/global/global.h"
#include "story/tutorial/tutorial_mgr.h"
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
                                                 "Avatar",
                                                 "AvatarResult",
                                                 "AvatarShop",
                                                 "Battle",
                                                 "BattleUI",
                                                 "BuddyInfo",
                                                 "CardCl",
                                                 "CardExchange",
                                                 "CardInfo",
                                                 "CardInve",
                                                 "CardSell",
                                                 "ChatEdit",
                                                 "ChatSelect",
                                                 "Deck",
                                                 "DeckSl",
                                                 "Download",
                                                 "Empty",
                                                 "EventPage",
                                                 "Explore",
                                                 "Friend",
                                                 "Fusion",
                                                 "FusionEv",
                                                 "FusionRe",
                                                 "Gacha",
                                                 "GachaRe",
                                                 "Home",
                                                 "Intro",
                                                 "IntroSlPl",
                                                 "ItemInve",
                                                 "LineupSl",
                                                 "Menu",
                                                 "Mission",
                                                 "Present",
                                                 "Profile",
                                                 "ProfileBG",
                                                 "PvPStNPC",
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
                                                 "TeamLo",
                                                 "TeamSlPl",
                                                 "TeamSlSt",
                                                 "TeamStAlchemist",
                                                 "TeamStOne",
                                                 "TeamStSearch",
                                                 "Title",
                                                 "TowerQuestEntry",
                                                 "TowerQuestRanking",
                                                 "TowerQuestSelect"};

// Only a new game plays the intro's commander choice; an account that exists never sees it again.
constexpr std::string_view kNewGameScenes[] = {"IntroSlPl"};

// The scenes that have a screen and that no player reaches, and why.
constexpr std::pair<std::string_view, std::string_view> kUnreachableScenes[] = {
    {"Comeback", "only a start after a battle whose end the server never answered shows it"},
    {"TeamRm",
     "only a room that the battle room server made leads there, and the monkey plays alone"},
    {"TeamStMake", "the monkey plays alone, and a room of its own would never fill"},
    {"Chat", "a part of the room's screen, not a scene of its own"},
    {"TeamRaceEntry", "the race leads into a battle that the room server cannot fight yet"},
    {"RaceSl", "a part of the race's entry, which the monkey keeps out of"},
    {"TeamRaceMatching", "the race leads into a battle that the room server cannot fight yet"}};

// Why a scene of the table cannot be reached, or nothing when it can.
std::optional<std::string> whyUnreachable(std::string_view scene) {
  for (const auto& [name, reason] : kUnreachableScenes)
    if (name == scene) return std::string(reason);
  if (std::ranges::find(kReachableScenes, scene) != std::end(kReachableScenes)) return {};
  if (!Resources::contains(fmt::format("scenes/{}", scene))) return "its screen is not built";
  return "it is in no list of the monkey's";
}

// A screen that lands must be named as one that the monkey is to reach, or say why it is not.
TEST(MonkeyScenes, EverySceneWithAScreenIsReachableOrSaysWhyNot) {
  for (const std::string_view scene : scene::SCENE_NAME) {
    const bool has_screen = Resources::contains(fmt::format("scenes/{}", scene));
    const bool reachable = std::ranges::find(kReachableScenes, scene) != std::end(kReachableScenes);
    const bool excused = std::ranges::any_of(
        kUnreachableScenes, [&](const auto& entry) { return entry.first == scene; });
    EXPECT_TRUE(!has_screen || reachable || excused) << scene << " is in neither list";
    EXPECT_FALSE(reachable && excused) << scene << " is in both lists";
    EXPECT_TRUE(has_screen || !reachable) << scene << " has no screen to reach";
  }
}

class MonkeyRun : public AppTest, public testing::WithParamInterface<MonkeyPlan> {
 protected:
  static constexpr double kLongestSilence = 60;
  static constexpr int64_t kFramesPerPopup = 2500;
  static constexpr int32_t kFramesPerStopChange = 600;
  // Frames that a target stays in reach before a route taps it.
  static constexpr int32_t kFramesToSettle = 10;
  static constexpr int32_t kFramesPerSecond = 30;
  // The cards beside the base that a route tries as a material.
  static constexpr int32_t kMaterialTries = 4;
  // The times that a route opens the battle's choice of who plays, and its heading.
  static constexpr int32_t kAutoTries = 3;
  static constexpr std::string_view kAutoChoice = "Who plays the commanders?";
  static constexpr int32_t kBackPresses = 8;
  static constexpr int32_t kFramesPerBack = 45;
  static constexpr int32_t kSecondsPerRestart = 120;
  static constexpr int64_t kFramesToFirstHome = 30'000;
  static constexpr std::string_view kPopupText = "Heralds";

  MonkeyRun() {
    Device::setUrlOpener([](const std::string&) { return true; });
  }

  struct Route {
    std::string_view name;
    std::function<bool()> follow;
  };

  // Names what it reached and missed; a run with a well-behaved server must miss nothing.
  void TearDown() override {
    const MonkeyPlan plan = GetParam();
    std::vector<std::string_view> missed;
    for (const std::string_view scene : kReachableScenes) {
      const bool new_game_only =
          std::ranges::find(kNewGameScenes, scene) != std::end(kNewGameScenes);
      if (!m_scenes.contains(std::string(scene)) && !(new_game_only && plan.hasAccount()))
        missed.push_back(scene);
    }
    std::vector<std::string> unreachable;
    for (const std::string_view scene : scene::SCENE_NAME) {
      if (const std::optional<std::string> why = whyUnreachable(scene))
        unreachable.push_back(fmt::format("{} ({})", scene, *why));
    }
    fmt::print("{} frames, {} faults, scenes: {}\nMissed: {}\nNot reachable: {}\n", m_frames,
               saboteur ? saboteur->faultCount() : 0, fmt::join(m_scenes, " "),
               missed.empty() ? "none" : fmt::format("{}", fmt::join(missed, " ")),
               fmt::join(unreachable, ", "));
    for (const std::string& stop : m_stops_not_ended) fmt::print("The route {}\n", stop);
    for (const HomeVisit& visit : m_at_home)
      fmt::print("At home after {} frames, before {}: {}\n", visit.frame, visit.next,
                 visit.figures.describe());
    std::vector<std::string> texts = player.visibleTexts();
    texts.resize(std::min<size_t>(texts.size(), 8));
    fmt::print("Ended in {} showing {}\n", scene::nameOf(sceneMgr().now_scene_id()), texts);
    player.screenshot(fmt::format("monkey_{}_end", plan.seed));
    fmt::print("Replay: scripts/monkey --seed {} --frames {}{}\n", plan.seed, plan.frames,
               plan.faults ? " --faults" : "");
    // With a misbehaving server a route may fail for good reason, and random play reaches what
    // it reaches.
    if (!plan.faults && !HasFailure()) {
      EXPECT_THAT(missed, testing::IsEmpty()) << "scenes that a player can reach were missed";
    }
    AppTest::TearDown();
  }

  // Home as a player finds it: downloaded, and with the user that it has shown.
  static bool atHome() {
    return sceneMgr().isNowSceneID(SCENE_HOME) && StoredProgress::isFirstDownloadComplete() &&
           gameMgr().user_info() && sceneMgr().step_none();
  }

  // A tour: from home, each route to its scenes, with a share of the frames for random play
  // there, then random play to the end. With a misbehaving server, random play alone.
  void play() {
    Monkey& monkey = m_monkey.emplace(player, GetParam().seed);
    const int64_t frames = GetParam().frames;
    if (GetParam().faults) return playFor(monkey, frames);
    const std::vector<Route> tour = routes();
    const int64_t per_stop = frames / 2 / std::ssize(tour);
    // The first download, or a new game's intro, takes what it takes.
    playFor(monkey, m_frames + kFramesToFirstHome, &MonkeyRun::atHome);
    for (const Route& route : tour) {
      // Random play finds its way home, or else the menu's Home button is pressed.
      playFor(monkey, m_frames + per_stop, &MonkeyRun::atHome);
      goHome();
      if (HasFailure()) return;
      if (!atHome()) {
        noteStop(route, "could not start: home is not reached");
        continue;
      }
      settle();
      m_at_home.push_back({m_frames, std::string(route.name), MemoryFigures::now()});
      m_step = "the start";
      // Pop-ups come in random play: a route's taps must not find one laid over them.
      m_on_route = true;
      if (!route.follow()) noteStop(route, fmt::format("stopped at {}", m_step));
      m_on_route = false;
      playFor(monkey, m_frames + per_stop);
    }
    // Then random play, home now and then, where what the client holds is counted.
    while (m_frames < frames && !HasFailure()) {
      playFor(monkey, std::min(frames, m_frames + per_stop));
      goHome();
      if (atHome()) m_at_home.push_back({m_frames, "random play", MemoryFigures::now()});
    }
  }

  // What random play left moving comes to rest, a web page over home is closed, and home's
  // buttons that a tap hid come back.
  void settle() {
    player.wait(2);
    count(60);
    const auto web = WebMgr::getInstance();
    if (web && web->is_open()) act([&] { player.back(); });
    if (!player.canTap("Story")) act([&] { player.tapScreen(); });
    // The pop-ups that random play's requests brought, one after another.
    for (int32_t popup = 0; popup < 10 && player.canSee(kPopupText) && !HasFailure(); ++popup) {
      goOn();
      player.wait(1);
      count(30);
    }
    player.wait(1);
    count(30);
  }

  // Where a route ended early, with what the screen showed.
  void noteStop(const Route& route, std::string_view why) {
    std::vector<std::string> texts = player.visibleTexts();
    texts.resize(std::min<size_t>(texts.size(), 8));
    m_stops_not_ended.push_back(fmt::format("{} {}, in {} showing {}", route.name, why,
                                            scene::nameOf(sceneMgr().now_scene_id()), texts));
    player.screenshot(
        fmt::format("monkey_{}_route_{}", GetParam().seed, std::ssize(m_stops_not_ended)));
  }

  // Back home as a player goes: with the back key, one thing at a time, and else the Home button.
  void goHome() {
    for (int32_t press = 0; press < kBackPresses && !atHome() && !HasFailure(); ++press) {
      act([&] { player.back(); });
      waitUpTo(&MonkeyRun::atHome, kFramesPerBack);
    }
    // Before the first download home has nothing to show; random play goes on there.
    if (!StoredProgress::isFirstDownloadComplete() || !gameMgr().user_info()) return;
    for (int32_t attempt = 0; attempt < 3 && !atHome() && !HasFailure(); ++attempt) {
      if (player.canSee("OK")) act([&] { player.tap("OK"); });
      if (sceneMgr().step_none() && !sceneMgr().isNowSceneID(SCENE_HOME))
        sceneMgr().setNextSceneID(SCENE_HOME);
      waitUpTo(&MonkeyRun::atHome);
    }
    // A screen that will not let go (a deck left half empty): the player closes the game and
    // starts it again.
    if (!atHome() && !HasFailure()) {
      restart();
      for (int32_t second = 0; second < kSecondsPerRestart && !atHome() && !HasFailure();
           ++second) {
        act([&] { player.canTap("OK") ? player.tap("OK") : player.tapScreen(); });
        waitUpTo(&MonkeyRun::atHome, 30);
      }
    }
  }

  void playFor(Monkey& monkey, int64_t until, const std::function<bool()>& done = {}) {
    while (m_frames < until && !HasFailure() && !(done && done())) {
      act([&] { monkey.act(); });
      if (World::isQuitRequested()) restart();
    }
  }

  // Counts the frames that an action of the player's took.
  void act(const std::function<void()>& action) {
    const int64_t start = Time::frameCount();
    action();
    count(Time::frameCount() - start);
  }

  // A scene change that a dialog or a failed request may hold up.
  bool waitUpTo(const std::function<bool()>& reached, int32_t frames = kFramesPerStopChange) {
    for (int32_t frame = 0; frame < frames && !reached() && !HasFailure(); ++frame) {
      player.wait(1.0 / 30);
      count(1);
    }
    return reached();
  }

  // The steps of the routes: each waits until it can be done, as a player waits for a screen to
  // settle, and is false when it never can.

  // Where a screen waits for a tap to go on (a tutorial's talk, a notice), the player taps.
  bool tap(const char* text, double seconds = 15) { return tap(Target(text), text, seconds); }
  bool tap(const Target& target, std::string_view what, double seconds = 15) {
    m_step = fmt::format("a tap on {}", what);
    // A screen settles before a player taps: a notice that opens as it comes in is not tapped
    // through.
    int32_t frames_in_reach = 0;
    for (int32_t frame = 0; frame < seconds * 30 && !HasFailure(); ++frame) {
      frames_in_reach = player.canTap(target) ? frames_in_reach + 1 : 0;
      if (frames_in_reach > kFramesToSettle) {
        act([&] { player.tap(target); });
        player.wait(0.3);
        count(9);
        return true;
      }
      if (frame % 90 == 89) goOn();
      player.wait(1.0 / 30);
      count(1);
    }
    return false;
  }
  // The first of several that can be tapped: a window's button over a list's.
  bool tapAny(const char* text, int32_t among = 6) {
    m_step = fmt::format("a tap on any {}", text);
    for (int32_t second = 0; second < 10; ++second) {
      for (int32_t index = 0; index < among; ++index) {
        if (player.canTap(Target(text).nth(index))) return tap(Target(text).nth(index), text);
      }
      if (second % 3 == 2) goOn();
      player.wait(1);
      count(30);
    }
    return false;
  }
  // Taps again until the text shows: a tap in mid-animation may go unheard.
  bool tapUntilSeen(const char* target, std::string_view text, int32_t tries = 4) {
    for (int32_t attempt = 0; attempt < tries; ++attempt) {
      if (!tap(target)) return false;
      if (waitUpTo([&] { return player.canSee(text); }, 90)) return true;
    }
    m_step = fmt::format("{} after taps on {}", text, target);
    return false;
  }

  // The list of a fusion's materials, open for a choice, and not the base's or one still opening.
  static bool choosingMaterials() {
    const Ref<card_inve::CardInventory> inventory = card_inve::CardInventory::getInstance();
    if (!inventory || !inventory->IsOpen) return false;
    using enum card_inve::InventoryStateKind;
    const card_inve::InventoryStateKind kind = inventory->CurrentInventoryStateKind();
    return kind == ExpMaterialSelect || kind == SphereExpMaterialSelect ||
           kind == BuddyExpMaterialSelect;
  }
  // The fusion holds a material that a Confirm put beside its base.
  static bool materialTaken() {
    const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
    return pool && !pool->expMaterialList().empty();
  }

  // A card beside the base, picked in the material list and confirmed, as a player tries the next
  // when one is not taken: the base itself, or a tap that a moving list did not hear.
  bool chooseAMaterial() {
    const auto picked = [] {
      return choosingMaterials() && CardInventorySettings::Instance()->GetSelectedUniqueIDNum() > 0;
    };
    for (int32_t index = 1; index <= kMaterialTries && !materialTaken() && !HasFailure(); ++index) {
      if (!choosingMaterials() && !tap(Target("MaterialSlot").nth(0), "the first material slot"))
        return false;
      m_step = "the material list";
      if (!waitUpTo(&MonkeyRun::choosingMaterials, 90)) continue;
      if (!tap(Target("InventoryItem").nth(index), "a card", 3)) continue;
      m_step = "a material";
      if (!waitUpTo(picked, 30)) {
        goOn();
        continue;
      }
      if (!tap("Confirm")) return false;
      m_step = "the material beside the base";
      waitUpTo(&MonkeyRun::materialTaken, 30);
    }
    return materialTaken();
  }

  // The menu that random play folded is opened again.
  bool openMenu() {
    m_step = "the menu";
    if (waitUpTo([this] { return player.canTap("Menu_Home"); }, 30)) return true;
    return tap("Menu", 5) && waitUpTo([this] { return player.canTap("Menu_Home"); }, 60);
  }

  // Past what waits for a tap: a tutorial's talk, or a notice.
  void goOn() {
    const auto tutorials = tutorial::TutorialMgr::getInstance();
    if (tutorials && tutorials->IsScriptPlaying()) return act([&] { player.tapScreen(); });
    for (const char* button : {"OK", "Close"}) {
      for (int32_t index = 0; index < 3; ++index) {
        const Target target = Target(button).nth(index);
        if (player.canTap(target)) return act([&] { player.tap(target); });
      }
    }
    // A notice whose button is out of reach closes with the back key.
    if (player.canSee("Notice")) act([&] { player.back(); });
  }
  bool go(SCENE_ID scene) {
    m_step = fmt::format("the change to {}", scene::nameOf(scene));
    sceneMgr().setNextSceneID(scene);
    return waitUpTo([&] { return sceneMgr().isNowSceneID(scene) && sceneMgr().step_none(); });
  }
  bool reach(std::string_view scene, double seconds = 30) {
    m_step = fmt::format("the scene {}", scene);
    return waitUpTo([&] { return m_scenes.contains(std::string(scene)); },
                    static_cast<int32_t>(seconds * 30));
  }
  // Taps through lines and notices until the scene shows. The scenes are looked at every frame
  // between taps: a screen that one tap passes through is still seen.
  bool tapUntil(std::string_view scene, double seconds = 60) {
    m_step = fmt::format("taps on to {}", scene);
    const auto seen = [&] { return m_scenes.contains(std::string(scene)); };
    for (int32_t second = 0; second < seconds && !HasFailure(); ++second) {
      if (seen()) return true;
      act([&] { player.canTap("OK") ? player.tap("OK") : player.tapScreen(); });
      if (waitUpTo(seen, kFramesPerSecond)) return true;
    }
    return seen();
  }
  // The battle, left to the computer to its end, and its result.
  bool battleOnAuto() {
    if (!reach("BattleUI", 60)) return false;
    const auto auto_button = [] {
      const Ref<ui::battle::AutoBtn> button = ui::battle::AutoBtn::getInstance();
      return button ? button->object() : Ref<SceneObject>();
    };
    m_step = "the battle's auto button";
    if (!waitUpTo([&] { return auto_button() && player.canTap(auto_button()); }, 60 * 30))
      return false;
    const auto is_auto = [] {
      const Ref<ui::battle::AutoBtn> button = ui::battle::AutoBtn::getInstance();
      return button && button->getModeBuf() == battle::DRAVEL_OPERATE_MODE::ALL_AUTO;
    };
    // Beside an alchemist the button hands the fight over by itself; elsewhere it opens the
    // choice, which a belt of the battle may lie over for a while, and which a tap beside it
    // closes again.
    for (int32_t attempt = 0; attempt < kAutoTries && !is_auto() && !HasFailure(); ++attempt) {
      if (!player.canSee(kAutoChoice)) {
        if (!waitUpTo([&] { return auto_button() && player.canTap(auto_button()); }, 10 * 30))
          return false;
        act([&] { player.tap(auto_button()); });
        if (is_auto()) break;
      }
      tap("All by computer", 5);
    }
    m_step = "the battle's end";
    if (!waitUpTo([] { return !sceneMgr().isNowSceneID(SCENE_BATTLE); }, 400 * 30)) return false;
    // A story goes on after its fight, and ends with the result.
    return tapUntil("Result", 60);
  }

  // A route to each scene that a player reaches from home, as a player goes there.
  std::vector<Route> routes() {
    const auto jump = [this](SCENE_ID scene) { return [this, scene] { return go(scene); }; };
    return {
        {"to the stamps",
         [this] {
           // A deck left half filled keeps the player in; the deck is built again first.
           const auto stamps = [this] { return tap("Stamps") && reach("ChatEdit", 5); };
           return go(SCENE_DECK) &&
                  (stamps() ||
                   (tap("Auto Build") && tap("Main Cards") && (tapAny("OK"), true) && stamps())) &&
                  reach("ChatSelect");
         }},
        {"to a story battle and its result",
         [this] {
           openEpisodes({10001, 10101, 10102, 10103, 10201});
           return go(SCENE_STORY_MENU) && tap("The Drowned Bell") && tap("The Ferryman's Price") &&
                  tap("Start") && tapUntil("Battle") && battleOnAuto();
         }},
        {"to a story battle on the field",
         [this] {
           openEpisodes({10202, 10203});
           return go(SCENE_STORY_MENU) && tap("The Burning Belfry") &&
                  tap("A Whelp in the Belfry") && tap("Start") && tapUntil("Battle") &&
                  reach("BattleUI", 60);
         }},
        {"to the main and side story lists",
         [this] { return go(SCENE_STORY_SELECT) && go(SCENE_HOME) && go(SCENE_SUBSTORY_SELECT); }},
        {"to an exploration",
         [this] { return openMenu() && tap("Explore") && tap("Set Out") && reach("Explore"); }},
        {"to a stage's battle",
         [this] {
           return go(SCENE_TEAM_START_ONE) && tap("Ember Marches") && reach("StageSt") &&
                  reach("StageInfo") && tapUntilSeen("Stage102", "Normal") && tap("Normal") &&
                  tap("Entry") && tap("Use deck") && tap("Recommend") && tap("Battle!") &&
                  battleOnAuto();
         }},
        {"to a solo raid's battle",
         [this] {
           return go(SCENE_TEAM_START_ONE) && tap("Mirefen Gate") && tap("Normal") &&
                  tap("Entry") && tap("Use deck") && reach("TeamSlPl") && tap("Recommend") &&
                  tap("Battle!") && battleOnAuto();
         }},
        {"to a tower floor's battle and the ranking",
         [this] {
           grant({.type = REWARD_TYPE::BP, .num = 30});
           return go(SCENE_TOWER_QUEST_ENTRY) && tap("Ranking") && reach("TowerQuestRanking") &&
                  tap("Back") && tap("Challenge") && tap("Use deck") &&
                  (reach("Battle", 5) || tap("Challenge")) && battleOnAuto();
         }},
        {"to the floors of the tower",
         [this] {
           return go(SCENE_TOWER_QUEST_ENTRY) && tap("Past Floors") && reach("TowerQuestSelect");
         }},
        {"to a fusion's result",
         [this] {
           return go(SCENE_CARDEXPFUSION) && tap("m_base_slot") &&
                  tap(Target("InventoryItem").nth(0), "the first card") && chooseAMaterial() &&
                  tap("Fuse") && tapUntil("FusionRe", 20);
         }},
        {"to an evolution", jump(SCENE_CARDEVOFUSION)},
        {"to a summon's show and its lineup",
         [this] {
           grant({.type = REWARD_TYPE::COIN, .num = 1000});
           return go(SCENE_GACHA) && reach("LineupSl") && tapAny("Summon") &&
                  (tap("500 crystals", 3) || tap("50 crystals", 3)) && reach("GachaRe", 60);
         }},
        {"to a card's, a sphere's and a buddy's info, and the decks",
         [this] {
           return go(SCENE_CARDSELL) && reach("CardInve") && go(SCENE_CARDCL) && go(SCENE_DECK) &&
                  reach("DeckSl");
         }},
        {"to the profile", [this] { return go(SCENE_PROFILE_BG) && reach("Profile"); }},
        {"to the friends", jump(SCENE_FRIEND)},
        {"to the arena", jump(SCENE_PVP_START_NPC)},
        {"to the wardrobe, its shop and a purchase",
         [this] {
           grant({.type = REWARD_TYPE::GOLD, .num = 100'000});
           // Three of the four parts of a series are owned: the fourth completes it.
           server.edit([](sandbox::Call& call) {
             std::vector<int32_t>& owned = call.state<sandbox::Belongings>().avatar_partsids;
             for (const int32_t id : {121, 122, 123})
               if (std::ranges::find(owned, id) == owned.end()) owned.push_back(id);
           });
           return go(SCENE_AVATAR) && go(SCENE_AVATAR_SHOP) && tap("Older Series") &&
                  tap("Forest Friend") && tap("Buy") && tap("m_btn_obj") && reach("AvatarResult");
         }},
        {"to the download screen", jump(SCENE_DOWNLOAD)},
        {"to the shops", [this] { return go(SCENE_SHOP) && go(SCENE_CARD_EXCHANGE); }},
        {"to the event page, and its raids alone",
         [this] { return go(SCENE_EVENT_PAGE) && tap("Solo") && reach("TeamStOne"); }},
        {"to an alchemist's trial",
         [this] {
           return go(SCENE_TEAM_START_ALCHEMIST) && tap("Crucible Depths") && tap("Normal") &&
                  tap("Entry") && tap("Use deck") && reach("Battle", 30);
         }},
        {"to the items, presents and missions, and the room lobby",
         [this] {
           return go(SCENE_ITEMINVENTORY) && go(SCENE_PRESENT) && go(SCENE_MISSION) &&
                  go(SCENE_TEAM_START_SEARCH) && tap("Use deck") && reach("TeamLo");
         }},
    };
  }

  // An account that has earned this much.
  void grant(const proto::RewardInfo& reward) {
    server.edit([&](sandbox::Call& call) { sandbox::grantReward(call, reward); });
  }

  // An account that has played the story this far: the chapters of the battles are open.
  void openEpisodes(std::vector<int32_t> episodes) {
    server.edit([&](sandbox::Call& call) {
      std::vector<int32_t>& cleared = call.state<sandbox::StoryProgress>().cleared;
      for (const int32_t id : episodes)
        if (std::ranges::find(cleared, id) == cleared.end()) cleared.push_back(id);
    });
  }

  void count(int64_t frames) {
    m_frames += frames;
    if (m_frames >= m_next_popup && !m_on_route) postPopup();
    // A scene loaded beside the main one hangs its interface below the interface camera.
    const Ref<Camera> ui_camera = Global::getUICamera();
    for (const std::string_view scene : kReachableScenes) {
      if (Scenes::find(scene) || (ui_camera && ui_camera->object()->tryFindChild(scene))) {
        m_scenes.insert(std::string(scene));
      }
    }
    m_scenes.insert(std::string(scene::nameOf(sceneMgr().now_scene_id())));
    watchForSilence();
  }

  std::optional<Saboteur> saboteur;
  std::optional<Monkey> m_monkey;

 private:
  void restart() {
    quit();
    launch();
    m_last_sign_of_life = Time::realNow();
  }

  static int32_t battleStep() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() ? toInt(direction->_direction()->step()) : -1;
  }

  void watchForSilence() {
    // A battle left to the computer takes no input while it goes from phase to phase.
    const int32_t battle_step = battleStep();
    if (server.isDelaying() || !Monkey::reachableControls().empty() ||
        std::exchange(m_last_battle_step, battle_step) != battle_step)
      m_last_sign_of_life = Time::realNow();
    if (Time::realNow() - m_last_sign_of_life < kLongestSilence) return;
    ADD_FAILURE() << "The screen has taken no input for a minute. It shows: "
                  << fmt::format("{}", player.visibleTexts()) << " in the scene "
                  << scene::nameOf(sceneMgr().now_scene_id()) << ", whose change is at step "
                  << toInt(sceneMgr().step()) << "; the last requests: "
                  << fmt::format(
                         "{}", std::vector(server.requests.end() -
                                               std::min<ptrdiff_t>(6, std::ssize(server.requests)),
                                           server.requests.end()))
                  << "; the monkey's last acts: "
                  << (m_monkey ? fmt::format("{}", m_monkey->lastActs()) : "none")
                  << "; the battle's step: " << battleStep();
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
        .body_text = fmt::format("[ff0000]{}[-] {}", kPopupText, "bring {0} news"),
        .destination = m_dice.chance(50) ? page : m_dice.among(kLinks),
        .mission = {{.title = "Report for duty",
                     .rewards = std::vector<proto::RewardInfo>(m_dice.below(7), {.num = 3}),
                     .open_url = link}},
        .item_icon = {{.type = REWARD_TYPE::COIN, .num = m_dice.below(3)}}};
    server.edit([&](sandbox::Call& call) { sandbox::postPopup(call, popup); });
  }

  int64_t m_frames = 0;
  std::string m_step;
  bool m_on_route = false;
  std::vector<std::string> m_stops_not_ended;
  // What the client held each time that play set out from home, and what it went to.
  struct HomeVisit {
    int64_t frame = 0;
    std::string next;
    MemoryFigures figures;
  };
  std::vector<HomeVisit> m_at_home;
  int64_t m_next_popup = kFramesPerPopup;
  Dice m_dice{GetParam().popupSeed()};
  double m_last_sign_of_life = 0;
  int32_t m_last_battle_step = -1;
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
