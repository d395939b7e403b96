#include "engine/device/device.h"
#include "engine/render/graphics.h"
#include "gacha/result/gacha_result.h"
#include "sandbox/server/handlers/collection.h"
#include "support/app_test.h"

namespace {

// A ten-draw from the tap that pays for it to the list of what it gave, drawn frame by frame as a
// window would show it; a tap now and then moves the reveal on.
class TenDraw : public AppTest {
 public:
  TenDraw() {
    createUser();
    server.edit([](sandbox::Call& call) {
      call.user()->coin = 100000;
      call.state<sandbox::Collection>().found_cardids.clear();
    });
    launchInto(SCENE_GACHA);
    player.tap(Target("Summon").nth(1));
    player.tap("500 crystals");
    waitForScene(SCENE_GACHARESULT);
  }

  void tap() { player.tapScreen(); }
  bool isListed() const {
    const Ref<GachaResult> result = GachaResult::Instance();
    return result && result->step() == GachaResult::STEP::ShowResult;
  }

 private:
  void TestBody() override {}
};

void summonDrawn(benchmark::State& state) {
  TenDraw draw;
  Graphics::capture();
  int64_t frames = 0;
  for (auto _ : state) {
    World::step(1.0 / 30);
    Graphics::capture();
    // About as often as a player who watches each prize for a moment.
    if (++frames % 45 == 0 && !draw.isListed()) {
      state.PauseTiming();
      draw.tap();
      state.ResumeTiming();
    }
  }
  state.counters["draw_calls"] = Graphics::drawCallCount();
  state.counters["resident_MB"] = static_cast<double>(Device::residentBytes() >> 20);
}

BENCHMARK(summonDrawn)
    ->Name("Frame/TenDrawDrawn")
    ->UseRealTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
