/*
 * Times building a tree of objects from a template that was parsed once beforehand.
 */
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/prelude.h"
#include "engine/templates/template.h"

namespace {

void instantiate60(benchmark::State& state) {
  // The 60 in the name: one column, 3 bare objects, and 14 rows of an object, two sprites and a
  // label, so 1 + 3 + 14 * 4.
  const Ptr<Template> rows = Template::parse(R"(
    <Column>
      <Repeat count="3"><Object/></Repeat>
      <Repeat count="14">
        <Object>
          <Sprite sprite="Cmn_White_00" size="400 40"/>
          <Sprite sprite="Cmn_White_00" size="32 32"/>
          <Label text="Row {i}"/>
        </Object>
      </Repeat>
    </Column>)");
  for (auto _ : state) {
    const Ref<SceneObject> instance = rows->instantiate();
    state.PauseTiming();
    // Untimed, so the figure covers instantiation alone.
    destroy(instance);
    World::step(0);
    state.ResumeTiming();
  }
  World::reset();
}
BENCHMARK(instantiate60)->Name("Template/Instantiate60")->Unit(benchmark::kMicrosecond);

}  // namespace
