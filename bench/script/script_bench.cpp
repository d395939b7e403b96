/*
 * Times a script's whole life, from setting its text to running it to its end, with a new Scriptor
 * for each iteration.
 */
#include <benchmark/benchmark.h>

#include "script/scriptor.h"

namespace {

// Five lines a round, not counting the braces.
constexpr char kLoop[] = R"(Int round
Int sum
Float level
While round < 20000
{
 round = round + 1
 sum = sum + round * 3 % 7
 IF sum > 1000 && round
  level = level * 0.5 + sum
})";

// 20000 rounds of five lines give the 100000.
void lines100000(benchmark::State& state) {
  for (auto _ : state) {
    Scriptor script;
    script.setScript(kLoop);
    script.start();
    while (!script.isEnd()) script.update(0);
  }
}
BENCHMARK(lines100000)->Name("Script/Lines100000")->Unit(benchmark::kMillisecond);

}  // namespace
