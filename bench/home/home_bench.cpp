#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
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
  state.counters["batches"] = static_cast<double>(batch.items().size());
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

BENCHMARK(homeFrame)->Name("Frame/Home")->Unit(benchmark::kMillisecond);
BENCHMARK(homeDrawn)->Name("Frame/HomeDrawn")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
