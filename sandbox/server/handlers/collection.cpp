/*
 * Creates owned cards, spheres, buddies and stacks, and derives their stored figures from the
 * master tables. The add functions build a thing from its table id and pass it to refresh, which
 * turns experience into a level and, for cards, the level into parameters. applyExp is the step
 * that the three refresh overloads share. refreshUser then copies the counts and the leader into
 * the user's record, so code that changes a list or a deck has to call it afterwards.
 */
#include "sandbox/server/handlers/collection.h"

#include "rules/param_bases.h"
#include "sandbox/rules/formulas.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/types/element_or.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kMaxStack = 99'999;
// As material a thing gives this for each rank of rarity, and half of its own experience.
constexpr int32_t kExpPerRarity = 100;
// What a card that exists only to be fused gives, against an ordinary one.
constexpr int32_t kFusionMaterialFactor = 10;
constexpr int32_t kFusionPricePerLevel = 100;

// Sets all that follows from `exp`, which stops at the highest level.
template <class Info>
void applyExp(Info& info, const Ptr<const CardExpCsvData>& table, int32_t lv_max, RARITY rarity) {
  // The cost of going from lv to lv + 1; the first table entry is the step from level 1 to 2. It
  // is 0 at the highest level or without a table, and that 0 ends the climb below.
  const auto stepFrom = [&](int32_t lv) {
    return table && lv < lv_max ? elementOr(table->exp_table, lv - 1) : 0;
  };
  int32_t left = info.exp;
  // With steps of 100 and 200 and a highest level of 3, 150 exp gives level 2 with 50 gained and
  // 150 to go. With 350 exp it reaches level 3 and 50 is left over.
  for (info.lv = 1; stepFrom(info.lv) > 0 && left >= stepFrom(info.lv); ++info.lv) {
    left -= stepFrom(info.lv);
  }
  // At the top the surplus is cut from the total, so 350 becomes 300, and both level counters end
  // at 0. This has to come before add_exp, which is worked out from the trimmed total.
  if (stepFrom(info.lv) <= 0) info.exp -= std::exchange(left, 0);
  info.now_lv_exp = left;
  info.next_lv_exp = stepFrom(info.lv) - left;
  info.add_exp = kExpPerRarity * toInt(rarity) + info.exp / 2;
  info.base_add_price = kFusionPricePerLevel * info.lv;
}

template <class Info>
Ptr<Info> addOwned(Call& call, std::vector<Ptr<Info>> Collection::*list, Info info) {
  Collection& collection = call.state<Collection>();
  // Counting up first makes the first id 1, which leaves 0 free to mean an empty deck slot.
  info.uniqid = ++collection.last_uniqid;
  info.create_time = call.now;
  // An unknown id is refused here, before the thing enters the list.
  refresh(call, info);
  (collection.*list).push_back(makePtr<Info>(std::move(info)));
  refreshUser(call);
  return (collection.*list).back();
}

void markFound(Call& call, int32_t cardid) {
  std::vector<int32_t>& found = call.state<Collection>().found_cardids;
  if (!std::ranges::count(found, cardid)) found.push_back(cardid);
}

}  // namespace

Ptr<DeckInfo> Collection::deck(DRAVEL_TYPE type, int32_t idx) const {
  for (const Ptr<DeckInfo>& each : decks) {
    if (each->dravel_type == type && each->idx == idx) return each;
  }
  return nullptr;
}

Ptr<DeckInfo> Collection::activeDeck(DRAVEL_TYPE type) const {
  for (const Ptr<DeckInfo>& each : decks) {
    if (each->dravel_type == type && each->is_active) return each;
  }
  // With no deck marked active the deck at index 0 stands in. That one may not exist either, so
  // callers must expect null.
  return deck(type, 0);
}

Ptr<CardInfo> addCard(Call& call, int32_t cardid) {
  markFound(call, cardid);
  return addOwned(call, &Collection::cards, CardInfo{.cardid = cardid, .skill_lv = {1}, .fame = 1});
}

Ptr<SphrInfo> addSphere(Call& call, int32_t sphrid) {
  return addOwned(call, &Collection::sphrs, SphrInfo{.sphrid = sphrid});
}

Ptr<BuddyInfo> addBuddy(Call& call, int32_t buddyid) {
  return addOwned(call, &Collection::buddys, BuddyInfo{.buddyid = buddyid});
}

Ptr<CardStackInfo> addStackCards(Call& call, int32_t cardid, int32_t num) {
  // A throwaway card without experience, refreshed to get the figures that the stack entry shows.
  CardInfo sample{.cardid = cardid};
  refresh(call, sample);
  markFound(call, cardid);
  CardStackInfo added{cardid,      0,           sample.hp,      sample.atkp,
                      sample.intp, sample.mndp, sample.add_exp, sample.base_add_price};

  auto& stacks = call.state<Collection>().stack_cards;
  auto held = std::ranges::find(stacks, cardid, [](auto& stack) { return stack->cardid; });
  // A new stack starts with the count of 0 that added still has, so the sum below serves new and
  // old stacks alike.
  if (held == stacks.end()) held = stacks.insert(held, makePtr<CardStackInfo>(added));
  // What exceeds the limit is dropped: 20 more on a stack of 99,990 adds 9, and the returned entry
  // says 9.
  added.num = std::min(num, kMaxStack - (*held)->num);
  (*held)->num += added.num;
  return makePtr<CardStackInfo>(added);
}

void refresh(Call& call, CardInfo& card) {
  using Bonuses = CardParamBonusDataContainer;
  const auto row = requireRow<CardDataContainer>(call, card.cardid);
  card.lv_max = row->lv_max;
  // Love, fame and level must be settled before grown reads them for the parameters.
  card.love = std::clamp(card.love, 0, std::max(row->love_max, 0));
  card.fame = std::min(card.fame, row->fame_max);
  applyExp(card, call.table<CardExpDataContainer>().find(row->exp_table_id), row->lv_max,
           RARITY(row->rarity));
  // applyExp writes add_exp afresh on each refresh, so the factor does not pile up over repeated
  // calls.
  if (row->is_stack) card.add_exp *= kFusionMaterialFactor;

  battle::CardParamBonusData bonus;
  call.table<Bonuses>().createCardParamBonusData(bonus, row,
                                                 Bonuses::CARD_PARAM_BONUS_CATEGORY::FAME);
  // Runs the same formula on either of the card's two sets of base values, the ordinary and the
  // alchemist one.
  const auto grown = [&](bool as_alchemist) {
    const auto [hp, atkp, intp, mndp] = rules::cardParams(
        card.lv, card.love, battle::cardParamBase(*row, as_alchemist), card.fame, bonus);
    return CardParam{hp, atkp, intp, mndp};
  };
  const CardParam own = grown(false);
  std::tie(card.hp, card.atkp, card.intp, card.mndp) =
      std::tie(own.hp, own.atkp, own.intp, own.mndp);
  card.alchemist_param = {grown(true)};

  // Cleared first because evolution can turn the card into one that has no summon.
  card.summons_param.clear();
  if (const auto summon = call.table<SummonsDataContainer>().find(row->skill_id.summon_id)) {
    const auto [hp, atkp, intp, mndp, defp, mdefp] =
        rules::summonsParams(card.lv, battle::summonsParamBase(*summon, *row));
    card.summons_param = {{summon->id, hp, atkp, intp, mndp, defp, mdefp}};
  }
}

void refresh(Call& call, SphrInfo& sphere) {
  const auto row = requireRow<SphrContainer>(call, sphere.sphrid);
  applyExp(sphere, call.table<SphrExpDataContainer>().find(row->exp_table_id), row->max_level,
           RARITY(row->rarity));
}

void refresh(Call& call, BuddyInfo& buddy) {
  const auto row = requireRow<BuddyDataContainer>(call, buddy.buddyid);
  applyExp(buddy, call.table<BuddyExpDataContainer>().find(row->exp_table_id), row->lv_max,
           RARITY(row->rarity));
}

int32_t expForLevel(Call& call, const CardCsvData& row, int32_t lv) {
  const auto table = call.table<CardExpDataContainer>().find(row.exp_table_id);
  int32_t exp = 0;
  // Sums the first lv - 1 steps: with 100 and 200, level 3 needs 300. Level 1 or a missing table
  // gives 0.
  for (int32_t step = 0; table && step < lv - 1; ++step) exp += elementOr(table->exp_table, step);
  return exp;
}

void refreshUser(Call& call) {
  const Collection& collection = call.state<Collection>();
  UserInfo& user = *call.user();
  user.card_num = std::ssize(collection.cards);
  user.card_container_num = std::ssize(collection.warehouse);
  user.sphr_num = std::ssize(collection.sphrs);
  user.buddy_num = std::ssize(collection.buddys);

  const Ptr<DeckInfo> deck = collection.activeDeck(user.active_dravel_type);
  // Without a deck, or with an empty leader slot, the record keeps its former leader.
  if (!deck) return;
  if (const auto leader =
          findOwned(collection.cards, elementOr(deck->card_uniqid, deck->leader_card_idx))) {
    user.leader_card_uniqid = leader->uniqid;
    user.leader_cardid = leader->cardid;
  }
}

std::vector<Ptr<const CardCsvData>> firstStageCards(Call& call) {
  std::vector<Ptr<const CardCsvData>> cards;
  for (const auto& [id, row] : call.table<CardDataContainer>().datacontainer()) {
    const bool is_material = row->is_stack || row->mat_type != CARD_MATERIAL_TYPE::NONE;
    // A result of 0 means that no card evolves into this one.
    if (!is_material && call.table<CardEvoDataContainer>().getBeforeEvoCardID(id) == 0)
      cards.push_back(row);
  }
  return cards;
}

}  // namespace sandbox
