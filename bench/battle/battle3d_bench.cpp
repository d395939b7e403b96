/*
 * Measures what a frame of a 3D story battle costs the processor, and how much memory the battle
 * holds and gives back. The fixture starts the client at home, notes its memory, sets up a story
 * battle by hand and waits until the player may act. The benchmark then steps the world and fills
 * one draw list camera by camera. Leaving the battle comes last, since it takes away the scene the
 * other figures describe.
 */
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "fx/game/effect_mgr.h"
#include "net/api/story/story_play.h"
#include "rules/tables/story_battle_table.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"
#include "support/app_test.h"

namespace {

// A story battle on the 3D field against three enemies, with four commanders, waiting for the
// player's cards: every model plays its wait motion, the HUD is up, and one effect plays.
class FieldBattle : public AppTest {
 public:
  FieldBattle() {
    launchInto(SCENE_HOME);
    cardMgr().CardShowSend();
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
    player.wait(1);
    // Taken after the deck has arrived and a further wait, so that loading the home scene is not
    // counted as the battle's.
    resident_before = Device::residentBytes();
    const Ref<StoryMgr> stories = StoryMgr::Instance();
    stories->initialize();
    // The callback stands in for the table's file: whatever name it is asked for, it returns this
    // one row, which the lookup of battle 1 below then finds.
    StoryBattleDataContainer::Instance()->loadNow(
        [](const std::string&) { return std::string("1,0,1,206,1000,,,,,3\n"); });
    stories->btl_csvdata = StoryBattleDataContainer::Instance()->getStoryBattleCsvData(1);
    stories->mode = StoryMgr::MODE::MAIN_STORY;
    stories->mainstart_data = makePtr<proto::StoryMainStartReceiveData>();
    stories->mainstart_data->seed = 77;
    stories->mainstart_data->cost_initial = 4;
    battle::prepareBattle(stories->battleSetup(BATTLE5_MODE::STORY, false));
    sceneMgr().setNextSceneID(SCENE_BATTLE,
                              {.page_id = toInt(BATTLE5_MODE::STORY), .page_data = 0});
    waitForScene(SCENE_BATTLE);
    player.patience = 60;
    player.waitFor(
        [] {
          const auto direction = battle::BattleDirectionMgr::getInstance();
          // Both the direction and its staging can still be null while the scene builds, which
          // counts as not ready yet.
          const auto staging = direction ? direction->_direction() : nullptr;
          return staging && staging->step() == battle::BattleDirectionBase::STEP::USER_PHASE_INPUT;
        },
        "the player's input");
    player.wait(1);
    EffectMgr::Instance()->create3D("ef_Btl_3D_Regeneration", Vec3(0, 0, 4.2), Quat(1, 0, 0, 0),
                                    nullptr);
  }

  // Back home, once the battle has been left and its models freed.
  size_t leave() {
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
    player.wait(2);
    return Device::residentBytes();
  }

  size_t resident_before = 0;

 private:
  // Only there to make the class concrete: the benchmark builds the fixture itself, and the work
  // is in the constructor.
  void TestBody() override {}
};

// One frame's update, skinning and batching, without the drawing itself.
void battle3dFrame(benchmark::State& state) {
  FieldBattle battle;
  // Looked up once, so the set of cameras is fixed for the whole run, while the drawables are
  // searched for again for each camera in every frame.
  const std::vector<Ref<Camera>> cameras = SceneObject::findComponents<Camera>();
  DrawList batch;
  for (auto _ : state) {
    World::step(1.0 / 30);
    for (const Ref<Camera>& camera : cameras) {
      batch.begin(camera.get());
      for (const Ref<Drawable>& drawable : SceneObject::findComponents<Drawable>()) {
        if (camera->seesLayer(drawable->object()->layer())) drawable->draw(batch);
      }
      batch.sort();
    }
  }
  // The list is as the last camera of the last frame left it, so this is not a sum over the
  // cameras.
  state.counters["batches"] = static_cast<double>(batch.items().size());
  state.counters["resident_MB"] = static_cast<double>(Device::residentBytes() >> 20);
  state.counters["home_before_MB"] = static_cast<double>(battle.resident_before >> 20);
  state.counters["home_after_MB"] = static_cast<double>(battle.leave() >> 20);
}

BENCHMARK(battle3dFrame)->Name("Frame/Battle3D")->Unit(benchmark::kMillisecond);

}  // namespace
