#include "engine/device/device.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "frame.h"
#include "support/app_test.h"

namespace {

// The whole client at home, with the navigator talking and the banners turning.
class HomeScreen : public AppTest {
 public:
  HomeScreen() {
    launchInto(SCENE_HOME);
    player.wait(2);
  }

 private:
  void TestBody() override {}
};

// One frame's update and batching, without the drawing itself.
void homeFrame(benchmark::State& state) {
  const HomeScreen home;
  updateAndBatchFrames(state);
}

// The same with the drawing, which a window must do 30 times a second.
void homeDrawn(benchmark::State& state) {
  const HomeScreen home;
  Graphics::capture();
  for (auto _ : state) {
    World::step(1.0 / 30);
    Graphics::capture();
  }
  state.counters["draw_calls"] = Graphics::drawCallCount();
  state.counters["resident_MB"] = static_cast<double>(Device::residentBytes() >> 20);
}

BENCHMARK(homeFrame)->Name("Frame/Home")->Apply(steadyFrames);
BENCHMARK(homeDrawn)->Name("Frame/HomeDrawn")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
