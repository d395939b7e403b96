/*
 * Times one world step over 10,000 objects whose components do nothing, which leaves the cost of
 * the stepping itself.
 */
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/prelude.h"

namespace {

class Idler : public Component {
 public:
  // A compiler barrier, not work.
  void onFrame() override { benchmark::ClobberMemory(); }
};

void idleObjects(benchmark::State& state) {
  for (int i = 0; i < 10'000; ++i) SceneObject::create("Idle")->addComponent<Idler>();
  for (auto _ : state) World::step(1.0 / 30);
  World::reset();
}
BENCHMARK(idleObjects)->Name("Frame/IdleObjects10000")->Unit(benchmark::kMillisecond);

}  // namespace
