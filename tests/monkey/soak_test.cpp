#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fstream>

#include "app/core/memory_figures.h"
#include "app/scene/simple_scene_mgr.h"
#include "battle/hud/panels/end_btn.h"
#include "engine/render/texture.h"
#include "net/api/core/popup.h"
#include "sandbox/server/handlers/popups.h"
#include "support/app_test.h"

namespace {

constexpr int32_t kRounds = 200;
constexpr int32_t kWarmUpRounds = 10;

// The allocator keeps what was freed in the arena of the thread that freed it, and gives it back to
// the system only when asked. How many arenas the threads make (the server answers each request on
// a thread of its own) and how much each keeps follows from how the threads happened to meet, which
// a busy machine changes: so the threads share one arena, and what is free is given back before
// resident memory is read. What is still held then is what a leak makes grow.
void settleTheAllocator() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Resident memory, in bytes, once the allocator has given back what is free.
size_t residentBytes() {
  settleTheAllocator();
  size_t pages = 0;
  size_t resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Made before the test's threads, so that they all take the one arena.
struct OneArena {
  OneArena() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
  }
};

class Soak : private OneArena, public AppTest {};

MemoryFigures settledFigures() {
  settleTheAllocator();
  return MemoryFigures::now();
}

// Once the caches have filled, a round, with a pop-up at its end, leaves nothing behind.
TEST_F(Soak, GoingRoundTheScenesGrowsNothing) {
  launchInto(SCENE_HOME);
  const SCENE_ID round[] = {SCENE_MISSION, SCENE_PRESENT, SCENE_HOME};
  size_t objects = 0;
  size_t memory = 0;
  for (int32_t lap = 0; lap < kRounds; ++lap) {
    if (lap == kWarmUpRounds) {
      objects = Object::liveCount();
      memory = residentBytes();
    }
    server.edit([](sandbox::Call& call) {
      sandbox::postPopup(call,
                         {.popup_type = POPUP_TYPE::INFOMATION, .body_text = "The round is done."});
    });
    for (const SCENE_ID scene : round) {
      sceneMgr().setNextSceneID(scene);
      waitForScene(scene);
    }
    player.tap("Close");
    player.doesNotSee("The round is done.");
  }
  fmt::print("Live objects {} then {}; resident memory {} KiB then {} KiB\n", objects,
             Object::liveCount(), memory / 1024, residentBytes() / 1024);
  EXPECT_LE(Object::liveCount(), objects);
  EXPECT_LE(residentBytes(), memory + memory / 20);
}

// The screens that home and its menu lead to, many times over: what their caches keep stays
// bounded.
TEST_F(Soak, GoingRoundEveryScreenOfHomeGrowsNothing) {
  constexpr int32_t kWideRounds = 30;
  constexpr int32_t kWideWarmUpRounds = 5;
  launchInto(SCENE_HOME);
  const SCENE_ID round[] = {SCENE_STORY_MENU, SCENE_DECK,          SCENE_CARDEXPFUSION,
                            SCENE_CARDSELL,   SCENE_CARDCL,        SCENE_GACHA,
                            SCENE_SHOP,       SCENE_ITEMINVENTORY, SCENE_PRESENT,
                            SCENE_MISSION,    SCENE_CARD_EXCHANGE, SCENE_HOME};
  size_t objects = 0;
  size_t memory = 0;
  size_t pictures = 0;
  for (int32_t lap = 0; lap < kWideRounds; ++lap) {
    if (lap == kWideWarmUpRounds) {
      objects = Object::liveCount();
      memory = residentBytes();
      pictures = Texture::totalMemory();
    }
    for (const SCENE_ID scene : round) {
      sceneMgr().setNextSceneID(scene);
      waitForScene(scene);
      player.wait(0.5);
    }
  }
  fmt::print("Live objects {} then {}; textures {} KiB then {} KiB; resident {} KiB then {} KiB\n",
             objects, Object::liveCount(), pictures / 1024, Texture::totalMemory() / 1024,
             memory / 1024, residentBytes() / 1024);
  EXPECT_LE(Object::liveCount(), objects);
  EXPECT_LE(Texture::totalMemory(), pictures);
  EXPECT_LE(residentBytes(), memory + memory / 20);
}

// The screens of the raids, the tower, the wardrobe and the friends, with a summon each round:
// the engine's own figures come back once their caches have filled.
TEST_F(Soak, GoingRoundTheQuestAndWardrobeScreensGrowsNothing) {
  constexpr int32_t kQuestRounds = 16;
  constexpr int32_t kQuestWarmUpRounds = 4;
  launchInto(SCENE_HOME);
  const SCENE_ID round[] = {
      SCENE_TOWER_QUEST_ENTRY, SCENE_TEAM_START_ONE, SCENE_AVATAR, SCENE_AVATAR_SHOP, SCENE_FRIEND,
      SCENE_PROFILE_BG,        SCENE_GACHA,          SCENE_HOME};
  MemoryFigures before;
  for (int32_t lap = 0; lap < kQuestRounds; ++lap) {
    if (lap == kQuestWarmUpRounds) before = settledFigures();
    for (const SCENE_ID scene : round) {
      sceneMgr().setNextSceneID(scene);
      waitForScene(scene);
      player.wait(0.5);
    }
  }
  const MemoryFigures after = settledFigures();
  fmt::print("Before: {}\nAfter: {}\n", before.describe(), after.describe());
  EXPECT_LE(after.objects, before.objects);
  EXPECT_LE(after.textures, before.textures);
  // A text that a screen is still reading when the round ends may be held at that moment.
  constexpr size_t kSmallAsset = 64 * 1024;
  EXPECT_LE(after.assets, before.assets + kSmallAsset);
  EXPECT_LE(after.bundles, before.bundles);
  EXPECT_LE(after.resident, before.resident + before.resident / 20);
}

// A solo raid fought on auto from home, through its result and back home, over and over: what the
// battle made is let go once it is over.
TEST_F(Soak, FightingASoloRaidAgainAndAgainGrowsNothing) {
  constexpr int32_t kBattleRounds = 5;
  constexpr int32_t kBattleWarmUpRounds = 2;
  launchInto(SCENE_HOME);
  const auto in_battle = [] { return sceneMgr().isNowSceneID(SCENE_BATTLE); };
  MemoryFigures before;
  for (int32_t lap = 0; lap < kBattleRounds; ++lap) {
    if (lap == kBattleWarmUpRounds) before = settledFigures();
    sceneMgr().setNextSceneID(SCENE_TEAM_START_ONE);
    waitForScene(SCENE_TEAM_START_ONE);
    // The navigator explains the lists on the first visit.
    for (int32_t taps = 0; taps < 20 && !player.canTap("Mirefen Gate"); ++taps) {
      player.tapScreen();
      player.wait(0.5);
    }
    player.tap("Mirefen Gate");
    player.wait(1);
    for (int32_t taps = 0; taps < 6 && !player.canTap("Normal"); ++taps) {
      player.tapScreen();
      player.wait(0.5);
    }
    player.tap("Normal");
    // The boss's window, with its own entry button, opens over the stage's on some visits.
    for (int32_t taps = 0; taps < 6 && !player.canTap("Use deck"); ++taps) {
      player.canTap("Entry") ? player.tap("Entry") : player.tapScreen();
      player.wait(0.5);
    }
    player.tap("Use deck");
    for (int32_t taps = 0; taps < 6 && !player.canTap("Recommend"); ++taps) {
      player.tapScreen();
      player.wait(0.5);
    }
    player.tap("Recommend");
    player.tap("Battle!");
    waitForScene(SCENE_BATTLE);
    player.waitFor([] { return ui::battle::AutoBtn::getInstance() != nullptr; }, "the auto button");
    player.tap(ui::battle::AutoBtn::getInstance());
    player.tap("All by computer");
    for (int32_t second = 0; second < 300 && in_battle(); ++second) player.wait(1);
    ASSERT_FALSE(in_battle());
    waitForScene(SCENE_RESULT);
    for (int32_t taps = 0; taps < 40 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
      player.wait(1);
      player.canTap("Next") ? player.tap("Next") : player.tapScreen();
    }
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
    player.wait(1);
  }
  const MemoryFigures after = settledFigures();
  fmt::print("Before: {}\nAfter: {}\n", before.describe(), after.describe());
  EXPECT_LE(after.objects, before.objects);
  EXPECT_LE(after.textures, before.textures);
  EXPECT_LE(after.assets, before.assets + 64 * 1024);
  EXPECT_LE(after.bundles, before.bundles);
  // The server in the process keeps the cards that each win drops.
  constexpr size_t kDrops = 1024 * 1024;
  EXPECT_LE(after.heap, before.heap + kDrops);
  EXPECT_LE(after.resident, before.resident + before.resident / 20);
}

}  // namespace
