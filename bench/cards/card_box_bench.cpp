/*
 * Times taking a whole card box into the card manager and then asking two questions of every card
 * in it, at 500 and 5000 cards. The evolution table and the reply are made up beforehand and
 * reused by each pass.
 */
#include <benchmark/benchmark.h>

#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"

namespace {

constexpr int32_t kKinds = 900;
constexpr int32_t kStages = 3;
constexpr int32_t kDecks = 25;

void loadEvolutions() {
  std::string rows;
  for (int32_t id = 1; id <= kKinds; ++id) {
    // Ids form chains of three: 1 leads to 2 and 2 to 3, while 3 gets no row and so ends its
    // chain. 900 kinds give 600 rows.
    if (id % kStages != 0) rows += fmt::format("{},NORMAL,0,1000,{}\n", id, id + 1);
  }
  CardEvoDataContainer::Instance()->loadNow([&](const std::string&) { return rows; });
}

proto::CardBoxInfo boxOf(int32_t cards) {
  proto::CardBoxInfo box;
  for (int32_t i = 0; i < cards; ++i) {
    box.cards.push_back(
        makePtr<proto::CardInfo>(proto::CardInfo{.uniqid = i + 1, .cardid = i % kKinds + 1}));
  }
  // The counter runs on across the decks and wraps at a twentieth of the box: with 500 cards it
  // gives 2 to 25, then 1. A box needs at least 20 cards, or the modulus would be zero.
  for (int32_t i = 0, uniqid = 0; i < kDecks; ++i) {
    const Ptr<proto::DeckInfo> deck = box.decks.emplace_back(makePtr<proto::DeckInfo>());
    for (int32_t slot = 0; slot < Const::DECK_CARD_MAX; ++slot) {
      // The same share of the box at every size.
      deck->card_uniqid.push_back(++uniqid % (cards / 20) + 1);
      deck->support_card_uniqid.push_back(0);
    }
  }
  return box;
}

// Applies a parsed reply, then asks of each card what its icon does.
void boxLoad(benchmark::State& state) {
  loadEvolutions();
  const proto::CardBoxInfo reply = boxOf(static_cast<int32_t>(state.range(0)));
  CardMgr& box = cardMgr();
  for (auto _ : state) {
    box.set(reply);
    for (const auto& card : box.cardshow_data().cards()) {
      const int32_t cardid = CardUtility::GetCardIDFromUniqID(card->uniqid);
      benchmark::DoNotOptimize(box.isUseCard(card->uniqid, cardid));
      benchmark::DoNotOptimize(IsEvolutionState(cardid, CardUtility::EVO_STATE_FINAL));
    }
  }
}
BENCHMARK(boxLoad)->Name("Cards/BoxLoad")->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
