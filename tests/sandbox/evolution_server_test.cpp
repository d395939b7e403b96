/*
 * Evolves cards, spheres and buddies on the sandbox server and checks what each evolution uses up,
 * gives and refuses. The card tests search the server's tables for a fitting evolution and then
 * hand the user exactly what it asks for, while the sphere and buddy tests work with fixed ids.
 * Each test sets the state up with server.edit, sends a request, awaits the reply and then reads
 * the server's state again. Counts are taken after the set-up, so whatever the user owned before
 * does not matter.
 */
#include "net/api/cards/buddies.h"
#include "net/api/cards/card_fusion.h"
#include "net/api/cards/spheres.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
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
        // An id of 0 marks an unused material slot and must be passed over before the card table
        // is asked for its row.
        const bool stacked = std::ranges::all_of(evolution.mat_infos, [&](const auto& need) {
          return need.id == 0 || cards.find(need.id)->is_stack;
        });
        // An evolution with no materials at all would pass the test above, so it is ruled out
        // here. The callers take the first material without looking whether there is one.
        if (evolution.type == type && stacked && !stackedIds(evolution).empty()) {
          return {id, evolution};
        }
      }
    }
    // The card id is 0 when nothing fits, which is what the callers assert against.
    return {};
  }

  // A card at its highest level, with all the gold and materials that it needs.
  Ptr<CardInfo> readyCard(int32_t cardid, const CardEvoCsvData::EvoInfo& evolution,
                          int32_t spare_materials = 0) {
    Ptr<CardInfo> card;
    server.edit([&](Call& call) {
      card = sandbox::addCard(call, cardid);
      // Far more experience than a card needs; refresh then brings the card's other values in line
      // with it, the level among them.
      card->exp = 10'000'000;
      sandbox::refresh(call, *card);
      for (const auto& need : evolution.mat_infos) {
        // With a need of 3 and one spare, 4 copies are added, so one is left over when the
        // evolution has taken its share.
        if (need.id != 0) sandbox::addStackCards(call, need.id, need.num + spare_materials);
      }
      // The gold is set, not added to, so that exactly 100 is left once the price is paid.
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

  // Gives each material's id once, however many copies are needed. It does not look at the card
  // table itself; firstOfType has already made sure that the ids are stacked cards.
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

  // Each material is named once and the server works out the number of copies from the table. If
  // the entry asks for 3, one id in the request takes 3 from the stack.
  api().CardEvolutionSend({.base_uniqid = card->uniqid,
                           .to_cardid = evolution.cardid,
                           .add_cardids = stackedIds(evolution)});
  const auto reply = await(api().onCardEvolution);
  ASSERT_TRUE(reply.cmndata.ok());
  // The card keeps its unique id and changes only its card id, so decks and other holders of the
  // unique id still find it.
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
  // Applies a change to the state, sends the request and tells whether it was turned down. The
  // changes stay in force for the calls after it, so the order of the cases below matters.
  const auto refused = [&](const CardEvolutionSendData& request, auto&& prepare) {
    server.edit(prepare);
    api().CardEvolutionSend(request);
    return !await(api().onCardEvolution).cmndata.ok();
  };
  const auto nothing = [](Call&) {};
  // The card has its level and gold here, but the request names no materials.
  EXPECT_TRUE(refused({.base_uniqid = card->uniqid, .to_cardid = evolution.cardid}, nothing));
  // The target is the card's own present form, which is not the next one.
  EXPECT_TRUE(refused({.base_uniqid = card->uniqid, .to_cardid = cardid}, nothing));
  // The request is whole now, and the user is a single gold short of the price.
  EXPECT_TRUE(refused(whole, [&](Call& call) { call.user()->gold = evolution.price - 1; }));
  EXPECT_TRUE(refused(whole, [&](Call& call) {
    // Puts the gold back to just enough, so that the missing level is the only reason left to
    // refuse.
    call.user()->gold = evolution.price;
    const auto held = sandbox::findOwned(call.state<Collection>().cards, card->uniqid);
    held->exp = 0;
    sandbox::refresh(call, *held);
  }));
  EXPECT_EQ(sandbox::findOwned(own().cards, card->uniqid)->cardid, cardid);
  EXPECT_EQ(stackOf(stackedIds(evolution).front()), materials);
}

// A material card with more fame than its entry asks keeps the rest, in any evolution.
TEST_F(Evolution, AnEvolutionLeavesAMaterialItsSpareFame) {
  constexpr int32_t kMaterial = 10012001;
  for (const EVOLUTION_TYPE type : {EVOLUTION_TYPE::GOD, EVOLUTION_TYPE::NORMAL}) {
    const auto [cardid, evolution] = firstOfType(type);
    ASSERT_NE(cardid, 0);
    // The tables name no fame for a material, so this entry asks for some of a card's.
    const auto& row = evolutions().datacontainer().at(cardid);
    // Points into the server's own table, so the change below decides how the request is judged.
    // The evolution returned by firstOfType is a copy and keeps the old materials, which is why
    // readyCard is given the changed entry.
    const auto found =
        std::ranges::find(row->evo_infos, evolution.cardid, &CardEvoCsvData::EvoInfo::cardid);
    found->mat_infos = {{.id = kMaterial, .fame = 2, .num = 1}};
    const Ptr<CardInfo> card = readyCard(cardid, *found);
    Ptr<CardInfo> material;
    server.edit([&](Call& call) {
      material = sandbox::addCard(call, kMaterial);
      // The entry asks for 2 fame and the card has 5, so the evolution has to leave the card in
      // place with 3.
      material->fame = 5;
      // addCard puts the card in the box. It is moved to the warehouse by hand, because the
      // request names it among the container's cards.
      Collection& collection = call.state<Collection>();
      std::erase(collection.cards, material);
      collection.warehouse.push_back(material);
    });
    api().CardEvolutionSend({.base_uniqid = card->uniqid,
                             .to_cardid = evolution.cardid,
                             .add_container_uniqids = {material->uniqid}});
    ASSERT_TRUE(await(api().onCardEvolution).cmndata.ok());
    const auto kept = sandbox::findOwned(own().warehouse, material->uniqid);
    // A card that was used up gives -1, which keeps it apart from one left with no fame.
    EXPECT_EQ(kept ? kept->fame : -1, 3) << toInt(type);
  }
}

// A chalice and a buddy, each at its first stage, with the stacked material of its kind.
constexpr int32_t kChalice = 40011001;
constexpr int32_t kSphereMaterial = 20000032;
constexpr int32_t kBuddy = 30001001;
constexpr int32_t kBuddyMaterial = 20000036;

TEST_F(Evolution, ASphereEvolvesWithAStackedMaterialOrAnotherOfItsFamily) {
  Ptr<SphrInfo> base, twin, stranger;
  server.edit([&](Call& call) {
    base = sandbox::addSphere(call, kChalice);
    twin = sandbox::addSphere(call, kChalice);
    // Belongs to another family than the chalice, so it must be refused as its material.
    stranger = sandbox::addSphere(call, 40012001);
    sandbox::addStackCards(call, kSphereMaterial, 1);
    call.user()->gold = 1'000'000;
  });
  const int32_t materials = stackOf(kSphereMaterial);
  api().SphrEvolutionSend({.base_uniqid = base->uniqid, .add_cardid = kSphereMaterial});
  auto reply = await(api().onSphrEvolution);
  ASSERT_TRUE(reply.cmndata.ok());
  // The stages of this sphere have ids in a row: 40011001 becomes 40011002, and the second
  // evolution below makes it 40011003.
  EXPECT_EQ(reply.data->base_sphr->sphrid, kChalice + 1);
  EXPECT_EQ(stackOf(kSphereMaterial), materials - 1);

  // Another sphere of the family is used up; one of another family, or the base itself, is not.
  for (const int64_t material : {stranger->uniqid, base->uniqid}) {
    api().SphrEvolutionSend({.base_uniqid = base->uniqid, .add_uniqid = material});
    EXPECT_FALSE(await(api().onSphrEvolution).cmndata.ok());
  }
  // The base is at its second stage by now and the twin still at its first, so belonging to the
  // same family is enough and the stages may differ.
  api().SphrEvolutionSend({.base_uniqid = base->uniqid, .add_uniqid = twin->uniqid});
  reply = await(api().onSphrEvolution);
  ASSERT_TRUE(reply.cmndata.ok());
  EXPECT_EQ(reply.data->base_sphr->sphrid, kChalice + 2);
  EXPECT_FALSE(sandbox::findOwned(own().sphrs, twin->uniqid));
  EXPECT_TRUE(sandbox::findOwned(own().sphrs, stranger->uniqid));
}

TEST_F(Evolution, ABuddyPastItsLastStageGivesItsItemForTheMaterial) {
  const auto& buddies = server.realm().table<BuddyDataContainer>();
  // Follows evo_id from stage to stage until a row has 0 there, which marks the last one.
  int32_t last = kBuddy;
  while (buddies.find(last)->evo_id != 0) last = buddies.find(last)->evo_id;
  const auto row = buddies.find(last);
  ASSERT_NE(row->overlimit_item, 0);
  Ptr<BuddyInfo> first, final_stage;
  server.edit([&](Call& call) {
    first = sandbox::addBuddy(call, kBuddy);
    final_stage = sandbox::addBuddy(call, last);
    sandbox::addStackCards(call, kBuddyMaterial, 2);
    call.user()->gold = 1'000'000;
  });
  // Both requests below use one copy each, so the check at the end expects two fewer than this.
  const int32_t materials = stackOf(kBuddyMaterial);
  api().BuddyEvolutionSend({.base_uniqid = first->uniqid, .add_cardid = kBuddyMaterial});
  auto reply = await(api().onBuddyEvolution);
  ASSERT_TRUE(reply.cmndata.ok());
  EXPECT_EQ(reply.data->base_buddy->buddyid, buddies.find(kBuddy)->evo_id);

  // Counting items takes a Call, so the number is fetched through edit although nothing is
  // changed.
  const auto itemsHeld = [&] {
    int32_t count = 0;
    server.edit([&](Call& call) { count = sandbox::itemCount(call, row->overlimit_item); });
    return count;
  };
  const int32_t items = itemsHeld();
  api().BuddyEvolutionSend({.base_uniqid = final_stage->uniqid, .add_cardid = kBuddyMaterial});
  reply = await(api().onBuddyEvolution);
  ASSERT_TRUE(reply.cmndata.ok());
  // The buddy has no further stage to go to and keeps its id; what the material buys is the item
  // in the reward.
  EXPECT_EQ(reply.data->base_buddy->buddyid, last);
  EXPECT_EQ(reply.data->reward.reward.type, REWARD_TYPE::ITEM);
  EXPECT_EQ(itemsHeld(), items + row->overlimit_item_num);
  EXPECT_EQ(stackOf(kBuddyMaterial), materials - 2);
}

}  // namespace
