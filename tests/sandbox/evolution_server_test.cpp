#include "net/api/cards/card_fusion.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/card_tables.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;
using sandbox::Call;
using sandbox::Collection;

class Evolution : public SandboxTest {
 protected:
  Evolution() { logInAsUser(); }

  Collection own() { return server.state<Collection>(); }
  int64_t gold() { return server.state<sandbox::Account>().user->gold; }
  const CardEvoDataContainer& evolutions() { return server.realm().table<CardEvoDataContainer>(); }

  // The first card whose evolution of that type needs only stacked materials.
  std::pair<int32_t, CardEvoCsvData::EvoInfo> firstOfType(EVOLUTION_TYPE type) {
    const auto& cards = server.realm().table<CardDataContainer>();
    for (const auto& [id, row] : evolutions().datacontainer()) {
      for (const auto& evolution : row->evo_infos) {
        const bool stacked = std::ranges::all_of(evolution.mat_infos, [&](const auto& need) {
          return need.id == 0 || cards.find(need.id)->is_stack;
        });
        if (evolution.type == type && stacked && !evolution.mat_infos.empty()) {
          return {id, evolution};
        }
      }
    }
    return {};
  }

  // A card at its highest level, with all the gold and materials that it needs.
  Ptr<CardInfo> readyCard(int32_t cardid, const CardEvoCsvData::EvoInfo& evolution,
                          int32_t spare_materials = 0) {
    Ptr<CardInfo> card;
    server.edit([&](Call& call) {
      card = sandbox::addCard(call, cardid);
      card->exp = 10'000'000;
      sandbox::refresh(call, *card);
      for (const auto& need : evolution.mat_infos) {
        if (need.id != 0) sandbox::addStackCards(call, need.id, need.num + spare_materials);
      }
      call.user()->gold = evolution.price + 100;
    });
    return card;
  }

  int32_t stackOf(int32_t cardid) {
    for (const auto& stack : own().stack_cards) {
      if (stack->cardid == cardid) return stack->num;
    }
    return 0;
  }

  static std::vector<int32_t> stackedIds(const CardEvoCsvData::EvoInfo& evolution) {
    std::vector<int32_t> ids;
    for (const auto& need : evolution.mat_infos) {
      if (need.id != 0) ids.push_back(need.id);
    }
    return ids;
  }
};

TEST_F(Evolution, ACardBecomesItsNextFormAndUsesUpItsMaterials) {
  const auto [cardid, evolution] = firstOfType(EVOLUTION_TYPE::NORMAL);
  ASSERT_NE(cardid, 0);
  const Ptr<CardInfo> card = readyCard(cardid, evolution, 1);
  const int32_t material = stackedIds(evolution).front();
  const int32_t before = stackOf(material);

  api().CardEvolutionSend({.base_uniqid = card->uniqid,
                           .to_cardid = evolution.cardid,
                           .add_cardids = stackedIds(evolution)});
  const auto reply = await(api().onCardEvolution);
  ASSERT_TRUE(reply.cmndata.ok());
  EXPECT_EQ(reply.data->base_card->uniqid, card->uniqid);
  EXPECT_EQ(reply.data->base_card->cardid, evolution.cardid);
  EXPECT_EQ(reply.data->gold, 100);
  EXPECT_EQ(reply.data->reward.is_new, 1);
  EXPECT_EQ(sandbox::findOwned(own().cards, card->uniqid)->cardid, evolution.cardid);
  EXPECT_EQ(stackOf(material), before - evolution.mat_infos.front().num);
  EXPECT_EQ(gold(), 100);
}

TEST_F(Evolution, RefusesWithoutLevelGoldOrMaterialsAndChangesNothing) {
  const auto [cardid, evolution] = firstOfType(EVOLUTION_TYPE::NORMAL);
  ASSERT_NE(cardid, 0);
  const Ptr<CardInfo> card = readyCard(cardid, evolution);
  const int32_t materials = stackOf(stackedIds(evolution).front());
  const CardEvolutionSendData whole{.base_uniqid = card->uniqid,
                                    .to_cardid = evolution.cardid,
                                    .add_cardids = stackedIds(evolution)};
  const auto refused = [&](const CardEvolutionSendData& request, auto&& prepare) {
    server.edit(prepare);
    api().CardEvolutionSend(request);
    return !await(api().onCardEvolution).cmndata.ok();
  };
  const auto nothing = [](Call&) {};
  EXPECT_TRUE(refused({.base_uniqid = card->uniqid, .to_cardid = evolution.cardid}, nothing));
  EXPECT_TRUE(refused({.base_uniqid = card->uniqid, .to_cardid = cardid}, nothing));
  EXPECT_TRUE(refused(whole, [&](Call& call) { call.user()->gold = evolution.price - 1; }));
  EXPECT_TRUE(refused(whole, [&](Call& call) {
    call.user()->gold = evolution.price;
    const auto held = sandbox::findOwned(call.state<Collection>().cards, card->uniqid);
    held->exp = 0;
    sandbox::refresh(call, *held);
  }));
  EXPECT_EQ(sandbox::findOwned(own().cards, card->uniqid)->cardid, cardid);
  EXPECT_EQ(stackOf(stackedIds(evolution).front()), materials);
}

}  // namespace
