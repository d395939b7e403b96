/*
 * Times a reply of 5000 cards in two ways: through the API's whole Receive call, and through
 * simdjson's parse alone. The gap between them is the cost of everything beyond parsing. Both
 * build their text before the timed loop.
 */
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "net/api/cards/card_box.h"
#include "net/api/json.h"
#include "net/proto_mgr.h"

namespace {

constexpr int32_t kCards = 5000;

std::string cardBoxText() {
  proto::CardShow2ReceiveData box;
  for (int32_t i = 0; i < kCards; ++i) {
    // Every uniqid differs while cardid repeats after 900 cards: card 950 gets uniqid
    // 7'000'000'950, cardid 10'050 and lv 71.
    box.cards.push_back(makePtr<proto::CardInfo>(proto::CardInfo{
        .uniqid = 7'000'000'000 + i,
        .cardid = 10'000 + i % 900,
        .lv = 1 + i % 80,
        .lv_max = 80,
        .exp = i * 37,
        .love = i % 1000,
        .skill_lv = {1, 1},
        .hp = 2400,
        .atkp = 1310,
        .intp = 870,
        .mndp = 655,
        .alchemist_param = {{4800, 2620, 1740, 1310}},
        .next_lv_exp = 1200,
        .add_exp = 450,
        .base_add_price = 100,
        .create_time = 1'700'000'000 + i,
        .passive = {{10, 10}},
    }));
  }
  return toJson(box, JsonStyle::Positional);
}

void cardBox(benchmark::State& state) {
  const std::string reply = "{\"res_code\":0}\n" + cardBoxText();
  for (auto _ : state) api().Receive(PROTO_METHOD_DEF::CARDSHOW2, reply);
}
BENCHMARK(cardBox)->Name("Reply/CardBox5000")->Unit(benchmark::kMillisecond);

void cardBoxParseOnly(benchmark::State& state) {
  const simdjson::padded_string text(cardBoxText());
  // Kept across iterations, so the parser's buffers are allocated once and then reused.
  simdjson::dom::parser parser;
  for (auto _ : state) benchmark::DoNotOptimize(parser.parse(text).error());
}
BENCHMARK(cardBoxParseOnly)->Name("Reply/CardBox5000ParseOnly")->Unit(benchmark::kMillisecond);

}  // namespace
