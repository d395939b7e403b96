/*
 * Times the writing and the reading of a solo battle's save, both on a story battle that
 * fillBattle has enlarged. The battle fixture has to come first, since fillBattle copies a card
 * already in the box, and the reading needs one save made before its loop.
 */
#include "battle/results/result_mgr.h"
#include "support/story_battle_at_input.h"
#include "title/save_data_mgr.h"

namespace {

// A box grown to three hundred cards, and a battle's facts with a command for each of ten turns.
void fillBattle() {
  CardMgr::CardShowData& box = cardMgr().cardshow_data();
  const proto::CardInfo model = *box.cards().front();
  // Tops the box up instead of adding a fixed number: from 20 cards it adds 280, with uniqid
  // 900'020 to 900'299, and from 300 or more it adds none.
  for (int64_t i = std::ssize(box.cards()); i < 300; ++i) {
    auto card = makePtr<proto::CardInfo>(model);
    card->uniqid = 900'000 + i;
    card->skill_lv = {3, 2};
    box.card_list.add(card);
  }
  // A manager that already exists is not initialized again.
  if (!ResultMgr::getInstance()) ResultMgr::Instance()->initialize();
  ResultMgr::TempInfo& info = ResultMgr::Instance()->temp_info();
  info.boss_name = "Gravemaw";
  info.input_cmds.assign(10, "1,1,2,0,3,1,4,2,5,0");
  info.enemy_dead_bits = {7, 3, 0};
}

void resumeSaveWrite(benchmark::State& state) {
  const StoryBattleAtInput battle;
  fillBattle();
  const Ref<SaveDataMgr> saves = SaveDataMgr::Instance();
  for (auto _ : state) saves->saveSoloBattle();
  state.counters["cards"] = static_cast<double>(cardMgr().cardshow_data().cards().size());
}

void resumeSaveRead(benchmark::State& state) {
  const StoryBattleAtInput battle;
  fillBattle();
  const Ref<SaveDataMgr> saves = SaveDataMgr::Instance();
  saves->saveSoloBattle();
  for (auto _ : state) benchmark::DoNotOptimize(saves->load());
}

BENCHMARK(resumeSaveWrite)->Name("Battle/ResumeSave/Write")->Unit(benchmark::kMillisecond);
BENCHMARK(resumeSaveRead)->Name("Battle/ResumeSave/Read")->Unit(benchmark::kMillisecond);

}  // namespace
