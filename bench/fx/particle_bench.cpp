/*
 * Times World::step on a scene built in code from one camera and one effect. Building and warming
 * up stay outside the timed loop.
 */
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
  const Emitter fountain = effect_bytes::fountain(100, 100, 10'200);
  const Ref<SceneObject> camera = SceneObject::create("Camera");
  camera->addComponent<Camera>();
  const auto fx = SceneObject::create("Fountain", camera)->addComponent<zorbe::zobFXBinary>();
  fx->BinaryData = makePtr<TextAsset>(
      File{.frames = 10'000'000, .plugs = {Plug{.contents = holding(12200, fountain)}}});

  // Two simulated seconds, 120 steps of 1/60, pass untimed so that the effect has filled up before
  // measuring.
  for (int frame = 0; frame < 120; ++frame) World::step(1.0 / 60);
  for (auto _ : state) World::step(1.0 / 60);
  // Has to come before the reset, and gives the count after the last step only.
  state.counters["particles"] = fx->GetPlugs()[0]->content().objects[0]->quads().size();
  World::reset();
}
BENCHMARK(particles)->Name("Effects/Particles10000")->Unit(benchmark::kMillisecond);

}  // namespace
