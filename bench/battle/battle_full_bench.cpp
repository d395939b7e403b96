#include "frame.h"
#include "journeys/battle_journey.h"
#include "sandbox/server/handlers/story.h"
#include "script/scriptor_mgr.h"

namespace {

// The bell tower at the player's first input: four commanders with their buddies against three
// oozes, with a burst cut-in playing over them.
class PartyBattleWithCutin : public BattleJourney {
 public:
  PartyBattleWithCutin() {
    launchInto(SCENE_HOME);
    server.edit([](sandbox::Call& call) {
      call.state<sandbox::StoryProgress>().cleared = {10001, 10101, 10102, 10103, 10201, 10202};
    });
    openEpisode("The Drowned Bell", "The Bell Tower");
    waitForInput();
    player.wait(0.6);
    const Ptr<Scriptor> cutin = ScriptorMgr::getInstance()->createScriptor("cutin");
    cutin->setScript(
        "BurstCutin cutin Create\n"
        "cutin LoadImage 30001001 30002001 30003001 0 0\n"
        "cutin Show\n"
        "cutin PlayIn 0\n"
        "Wait 1000\n");
    cutin->start();
    player.wait(0.8);
  }
  void TestBody() override {}
};

void battleFullFrame(benchmark::State& state) {
  const PartyBattleWithCutin battle;
  updateAndBatchFrames(state);
}

BENCHMARK(battleFullFrame)->Name("Frame/Battle2DFull")->Unit(benchmark::kMillisecond);

}  // namespace
