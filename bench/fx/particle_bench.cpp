#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/io/asset_store.h"
#include "fx/runtime/plug.h"
#include "fx/runtime/zob_fx_binary.h"
#include "support/effect_bytes.h"

namespace {

using namespace effect_bytes;

// A fountain in its steady state: spinning, fading billboards under gravity.
void particles(benchmark::State& state) {
  const Emitter fountain{.flags = 4,
                         .draw_mode = 1,
                         .direction = 1,
                         .area_type = 3,
                         .emit_count = 0,
                         .area = constant({1, 1, 1, 0, 6.28f}),
                         .emit_num = constant({100}),
                         .life = constant({100}),
                         .speed = constant({0.1f}),
                         .rot = {.datas = {0, 0, 0, 0, 0, 3}, .components = 3, .keys = 2},
                         .alpha = {.datas = {1, 0}, .keys = 2},
                         .max_particles = 10'200,
                         .forces = {force(1, 0, 0, 1, {0, -0.001f, 0})}};
  const Ref<SceneObject> camera = SceneObject::create("Camera");
  camera->addComponent<Camera>();
  const auto fx = SceneObject::create("Fountain", camera)->addComponent<zorbe::zobFXBinary>();
  fx->BinaryData = makePtr<TextAsset>(
      File{.frames = 10'000'000, .plugs = {Plug{.contents = holding(12200, fountain)}}});

  for (int frame = 0; frame < 120; ++frame) World::step(1.0 / 60);
  for (auto _ : state) World::step(1.0 / 60);
  state.counters["particles"] = fx->GetPlugs()[0]->content().objects[0]->quads().size();
  World::reset();
}
BENCHMARK(particles)->Name("Effects/Particles10000")->Unit(benchmark::kMillisecond);

}  // namespace
