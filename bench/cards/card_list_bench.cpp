/*
 * Times what the card list does when a filter is applied: list the whole box, sort it by level and
 * split it by the filter. The fixture launches the client for its card tables and fills the box
 * with made-up cards, 500 or 5000 of them. Settings and filter are prepared once, outside the
 * timing.
 */
#include <benchmark/benchmark.h>

#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/list/card_list_creator.h"
#include "shared/masterdata/card_tables.h"
#include "support/app_test.h"

namespace {

using card_filtersort::FILTER_CONFIG;

// The client at home, over the shipped tables, with a box of the given size made of its cards.
class FullBox : public AppTest {
 public:
  explicit FullBox(int32_t cards) {
    launchInto(SCENE_HOME);
    std::vector<int32_t> ids;
    for (const auto& [id, row] : CardDataContainer::Instance()->datacontainer()) {
      // Stackable cards are left out; at least one other must remain, as the ids are picked modulo
      // their number.
      if (row->is_stack == 0) ids.push_back(id);
    }
    proto::CardBoxInfo box;
    for (int32_t i = 0; i < cards; ++i) {
      // Values repeat at different periods, so that sorting meets both ties and differences: card
      // index 150 gets level 31 and experience 50.
      box.cards.push_back(makePtr<proto::CardInfo>(proto::CardInfo{
          .uniqid = i + 1,
          .cardid = ids.at(static_cast<size_t>(i) % ids.size()),
          .lv = i % 60 + 1,
          .exp = i * 7 % 1000,
          .create_time = 1'700'000'000 + i,
      }));
    }
    cardMgr().set(box);
  }

 private:
  void TestBody() override {}
};

// What the box shows after the filter window's decision: one attribute off, sorted by level.
void filterSort(benchmark::State& state) {
  const FullBox app(static_cast<int32_t>(state.range(0)));
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  settings.currentViewMode = card_inve::InventoryViewMode::Normal;
  settings.inventoryStateKind = card_inve::InventoryStateKind::Inventory;
  card_filtersort::FilterSortConfig config;
  config.filter_list =
      CardInventorySettings::getInitFilterList(card_inve::InventoryViewMode::Normal);
  std::erase(config.filter_list, FILTER_CONFIG::ATTR_FIRE);
  config.sort_type = card_filtersort::SORT::LV_DOWN;
  size_t shown = 0;
  for (auto _ : state) {
    // Fetched anew in each pass, because the sort reorders the list in place and would otherwise
    // be given sorted input.
    std::vector<int32_t> indexes = CardListCreator::all();
    // Stays alive to the end of the pass, so its scope spans both the sort and the filter.
    const CardListCreator::KeepEntries keep;
    CardListCreator::sort(indexes, config.sort_type);
    const card_filtersort::FilterResult result =
        CardListCreator::filterForInventory(indexes, config.filter_list, config);
    // Cards that do not fit the filter are counted as well, in a list of their own.
    shown = result.fit_list.size() + result.not_fit_list.size() + result.deck_list.size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(filterSort)->Name("Cards/FilterSort")->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
