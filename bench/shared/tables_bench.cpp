#include <benchmark/benchmark.h>

#include "shared/masterdata/card_tables.h"

namespace {

// A row with every one of its 111 columns filled.
std::string cardLine(int32_t id) {
  std::string line;
  const auto add = [&](int32_t count, std::string_view field) {
    while (count-- > 0) line.append(field).append(",");
  };
  add(4, std::to_string(id));
  add(1, "Keeper of the Ninth Lantern,Ysolde Marrow,0,SUPERRARE,NONE");
  add(44, "1250");
  add(1,
      "M,1,300,NONE,She has tended the harbour light for longer than the harbour has had a name.");
  add(1, "Dravel Studio,Nobody,FEMALE,80,60,85,165,52,RIGHT");
  add(8, "20010004");
  add(5, "Unknown");
  add(16, "The light will not go out while I stand here.");
  add(14, "600010010");
  return line + "1\n";
}

void cards10000(benchmark::State& state) {
  std::string text;
  for (int32_t id = 1; id <= 10'000; ++id) text += cardLine(10'000'000 + id);
  for (auto _ : state) {
    // The copy stands for the file that the game has read; only the reading of its rows counts.
    state.PauseTiming();
    std::string file = text;
    state.ResumeTiming();
    CardDataContainer cards;
    cards.loadNow([&](const std::string& path) {
      return path.ends_with("/card.csv") ? std::move(file) : std::string();
    });
    if (!cards.getCardCsvData(10'010'000)->is_downloading_view) state.SkipWithError("misread");
  }
}
BENCHMARK(cards10000)->Name("Tables/Cards10000")->Unit(benchmark::kMillisecond);

}  // namespace
