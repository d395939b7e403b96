/*
 * Evolves cards, spheres and buddies in exchange for gold and materials. Each handler finds the
 * owned base and its next form, charges the price, uses up the materials and then changes the
 * base's table id in place. The uniqid stays, so decks that hold the base still do, while used-up
 * materials are taken out of the decks by leaveDecks. refresh must follow the change of id, as it
 * reads the new form's row, and refreshUser must run before the reply copies the counts.
 */
#include "net/api/cards/buddies.h"
#include "net/api/cards/card_fusion.h"
#include "net/api/cards/spheres.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/global/const.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"

namespace sandbox {
namespace {

using namespace proto;

bool isIn(const std::vector<int64_t>& uniqids, int64_t uniqid) {
  return std::ranges::count(uniqids, uniqid) > 0;
}

// What was used up leaves every deck slot that held it; gives the decks that changed.
std::vector<Ptr<DeckInfo>> leaveDecks(Collection& own, const std::vector<int64_t>& uniqids) {
  std::vector<Ptr<DeckInfo>> changed;
  for (const Ptr<DeckInfo>& deck : own.decks) {
    bool is_changed = false;
    for (auto* slots : {&deck->card_uniqid, &deck->support_card_uniqid, &deck->sphr_uniqid,
                        &deck->buddy_uniqid}) {
      // Empty slots are passed over, so a 0 among the uniqids could not mark a deck as changed.
      const auto leaving = [&](int64_t uniqid) { return uniqid != 0 && isIn(uniqids, uniqid); };
      // Has to look before replace_if, which leaves nothing to find.
      is_changed |= std::ranges::any_of(*slots, leaving);
      std::ranges::replace_if(*slots, leaving, 0);
    }
    if (is_changed) changed.push_back(deck);
  }
  return changed;
}

void takeStack(Collection& own, int32_t cardid, int32_t num) {
  const auto stack =
      std::ranges::find(own.stack_cards, cardid, [](auto& each) { return each->cardid; });
  require(stack != own.stack_cards.end() && (*stack)->num >= num, SV_ERR::GENERIC,
          "You do not have enough of that material.");
  // The check above keeps the count from going below 0. A stack that reaches 0 is removed, so
  // taking 5 from a stack of 5 erases the entry, and addStackCards makes a new one when needed.
  if (((*stack)->num -= num) == 0) own.stack_cards.erase(stack);
}

// Marks the evolved form as found; tells whether it is new to the player.
ResultRewardInfo evolvedReward(Call& call, REWARD_TYPE type, int32_t id, int64_t uniqid) {
  ResultRewardInfo result{.reward = {.type = type, .num = 1, .reward_typeid = id},
                          .uniqid = {uniqid}};
  if (type == REWARD_TYPE::CARD) {
    std::vector<int32_t>& found = call.state<Collection>().found_cardids;
    // Asked before the id is added, or the card would never be new. Spheres and buddies have no
    // such list, so their is_new is left as it was initialized.
    result.is_new = std::ranges::count(found, id) == 0;
    if (result.is_new) found.push_back(id);
  }
  return result;
}

// The owned cards that the request offers, with the place that each comes from.
struct Offered {
  Ptr<CardInfo> card;
  bool in_warehouse = false;
  // Set once this entry has filled a slot, so that it cannot fill a second one.
  bool is_taken = false;
};

// Each slot of the evolution takes the first offered material that fits it.
void useCardMaterials(Call& call, const CardEvolutionSendData& request, const CardInfo& base,
                      const CardEvoCsvData::EvoInfo& evolution) {
  Collection& own = call.state<Collection>();
  std::vector<Offered> offered;
  for (const int64_t uniqid : request.add_uniqids)
    offered.push_back({requireOwned(own.cards, uniqid)});
  for (const int64_t uniqid : request.add_container_uniqids) {
    offered.push_back({requireOwned(own.warehouse, uniqid), true});
  }
  // All the offered cards are checked, including those that no slot ends up using, before the
  // first one is consumed.
  for (const Offered& each : offered) {
    require(each.card->uniqid != base.uniqid, SV_ERR::GENERIC,
            "A card cannot be its own material.");
    require(each.card->is_lock == 0, SV_ERR::GENERIC, "A locked card cannot be used up.");
  }
  // Copies of the request's lists, from which an entry is erased once it has paid for a slot.
  std::vector<int32_t> stacked = request.add_cardids;
  std::vector<int32_t> items = request.add_itemids;
  std::vector<int64_t> used;
  for (const auto& need : evolution.mat_infos) {
    // A slot without an id asks for nothing.
    if (need.id == 0) continue;
    // A count of 0 in the table still costs one.
    const int32_t count = std::max(need.num, 1);
    if (evolution.type == EVOLUTION_TYPE::ALCHEMIST) {
      const auto item = std::ranges::find(items, need.id);
      require(item != items.end(), SV_ERR::GENERIC, "A material is missing.");
      // One entry in the request covers the slot whatever its count: a slot that asks for 5 erases
      // one entry and spends 5 items.
      items.erase(item);
      spendItem(call, need.id, count);
      continue;
    }
    // Owned cards go before stacked ones: the stack is tried when no free offered card has the id.
    const auto owned = std::ranges::find_if(offered, [&](const Offered& each) {
      return !each.is_taken && each.card->cardid == need.id;
    });
    if (owned != offered.end()) {
      owned->is_taken = true;
      Ptr<CardInfo> card = owned->card;
      // A material with more fame than the slot asks for gives up only that much.
      require(card->fame >= need.fame, SV_ERR::GENERIC, "A material has too little fame.");
      // If the slot asks for fame 3, a card with 5 stays in its place with 2, while a card with
      // exactly 3 is used up. A slot that asks for no fame uses the card up as well.
      if (need.fame > 0 && card->fame > need.fame) {
        card->fame -= need.fame;
        // Fame goes into the parameters, so they are worked out again.
        refresh(call, *card);
        continue;
      }
      // The list compares pointers, so exactly this object goes, from the place it was offered
      // from.
      std::erase(owned->in_warehouse ? own.warehouse : own.cards, card);
      used.push_back(card->uniqid);
      continue;
    }
    const auto stack = std::ranges::find(stacked, need.id);
    require(stack != stacked.end(), SV_ERR::GENERIC, "A material is missing.");
    stacked.erase(stack);
    takeStack(own, need.id, count);
  }
  // Cards that merely gave up fame are not in used and keep their deck slots.
  leaveDecks(own, used);
}

void cardEvolution(Call& call, const CardEvolutionSendData& request,
                   CardEvolutionReceiveData& reply) {
  Collection& own = call.state<Collection>();
  const Ptr<CardInfo> base = requireOwned(own.cards, request.base_uniqid);
  const auto row = requireRow<CardDataContainer>(call, base->cardid);
  const auto evolutions = call.table<CardEvoDataContainer>().find(base->cardid);
  require(static_cast<bool>(evolutions), SV_ERR::GENERIC, "That card does not evolve.");
  // A card can have several evolutions; the request names the one wanted by its resulting card.
  const auto evolution =
      std::ranges::find(evolutions->evo_infos, request.to_cardid, &CardEvoCsvData::EvoInfo::cardid);
  require(evolution != evolutions->evo_infos.end(), SV_ERR::GENERIC,
          "That card does not evolve into that one.");
  // Judged by the row of the present form, fetched before the id changes. Cards for which
  // for_alchemist holds may evolve at any level.
  require(base->lv >= row->lv_max || row->for_alchemist(), SV_ERR::GENERIC,
          "The card must first reach its highest level.");
  spendGold(call, evolution->price);
  useCardMaterials(call, request, *base, *evolution);

  base->cardid = evolution->cardid;
  // Without a takeover the card starts again at level 1. Otherwise it keeps its experience, and
  // refresh fits the level to the new form's table and highest level.
  if (!evolution->is_lv_takeover) base->exp = 0;
  refresh(call, *base);
  // Materials may have left the box, and the leader's cardid may just have changed.
  refreshUser(call);
  reply.base_card = base;
  reply.gold = static_cast<int32_t>(call.user()->gold);
  reply.card_num = call.user()->card_num;
  reply.decks = own.decks;
  reply.reward = evolvedReward(call, REWARD_TYPE::CARD, base->cardid, base->uniqid);
}

// A sphere or a buddy evolves with another of its family, or with a stacked material card.
template <class Info>
void useGearMaterial(Call& call, std::vector<Ptr<Info>>& from, const Info& base, int64_t add_uniqid,
                     int32_t add_cardid, CARD_MATERIAL_TYPE stacked_kind, const auto& familyOf) {
  Collection& own = call.state<Collection>();
  // An owned material takes precedence; add_cardid is looked at when no uniqid was sent.
  if (add_uniqid != 0) {
    const Ptr<Info> material = requireOwned(from, add_uniqid);
    require(material->uniqid != base.uniqid, SV_ERR::GENERIC, "It cannot be its own material.");
    require(material->is_lock == 0, SV_ERR::GENERIC, "A locked one cannot be used up.");
    // The family comes from the caller's function, as spheres and buddies keep it in different
    // tables and fields.
    require(familyOf(*material) == familyOf(base), SV_ERR::GENERIC,
            "The material must be of the same kind.");
    std::erase(from, material);
    leaveDecks(own, {add_uniqid});
    return;
  }
  const auto card = call.table<CardDataContainer>().find(add_cardid);
  // The card's material type must match the kind of gear, so a sphere material does not evolve a
  // buddy.
  require(card && card->mat_type == stacked_kind, SV_ERR::GENERIC, "A material is missing.");
  takeStack(own, add_cardid, 1);
}

void sphrEvolution(Call& call, const SphrEvolutionSendData& request,
                   SphrEvolutionReceiveData& reply) {
  Collection& own = call.state<Collection>();
  const Ptr<SphrInfo> base = requireOwned(own.sphrs, request.base_uniqid);
  const auto row = requireRow<SphrContainer>(call, base->sphrid);
  require(row->evo_id != 0, SV_ERR::GENERIC, "That sphere does not evolve.");
  const auto next = requireRow<SphrContainer>(call, row->evo_id);
  // The price depends on the form that is reached, not on the present one.
  spendGold(call, call.table<SphrEvoPriceContainer>().getPrice(next->rarity, next->evo_count));
  useGearMaterial(call, own.sphrs, *base, request.add_uniqid, request.add_cardid,
                  CARD_MATERIAL_TYPE::SPHR_EVOLUTION, [&](const SphrInfo& sphere) {
                    return requireRow<SphrContainer>(call, sphere.sphrid)->same_sphrid;
                  });
  base->sphrid = next->id;
  // The experience is kept, so the level follows from the new form's table.
  refresh(call, *base);
  refreshUser(call);
  reply.base_sphr = base;
  reply.gold = static_cast<int32_t>(call.user()->gold);
  reply.sphr_num = call.user()->sphr_num;
  reply.decks = own.decks;
  reply.reward = evolvedReward(call, REWARD_TYPE::SPHR, base->sphrid, base->uniqid);
}

// A buddy past its last stage gives its over-limit item for the material instead.
void buddyEvolution(Call& call, const BuddyEvolutionSendData& request,
                    BuddyEvolutionReceiveData& reply) {
  Collection& own = call.state<Collection>();
  const Ptr<BuddyInfo> base = requireOwned(own.buddys, request.base_uniqid);
  const auto row = requireRow<BuddyDataContainer>(call, base->buddyid);
  // Holds when there is no further stage but the row names an over-limit item. A buddy with
  // neither is refused below.
  const bool is_over_limit = row->evo_id == 0 && row->overlimit_item != 0;
  require(row->evo_id != 0 || is_over_limit, SV_ERR::GENERIC, "That buddy does not evolve.");
  const auto& prices = call.table<BuddyEvoPriceContainer>();
  if (is_over_limit) {
    // No next row exists here, so the price is looked up with the buddy's own rarity and the count
    // one above the maximum.
    spendGold(call, prices.getPrice(row->rarity, Const::BUDDY_EVOLUTION_COUNT_MAX + 1));
  } else {
    const auto next = requireRow<BuddyDataContainer>(call, row->evo_id);
    spendGold(call, prices.getPrice(next->rarity, next->limit_count));
  }
  // Both cases consume a material, and both do so before anything is given.
  useGearMaterial(call, own.buddys, *base, request.add_buddy_uniqid, request.add_cardid,
                  CARD_MATERIAL_TYPE::BUDDY_EVOLUTION, [&](const BuddyInfo& buddy) {
                    return requireRow<BuddyDataContainer>(call, buddy.buddyid)->same_cardid;
                  });
  if (is_over_limit) {
    // The base itself stays as it is here: same id, same experience.
    reply.reward =
        grantReward(call, {REWARD_TYPE::ITEM, row->overlimit_item_num, row->overlimit_item});
  } else {
    base->buddyid = row->evo_id;
    refresh(call, *base);
    reply.reward = evolvedReward(call, REWARD_TYPE::BUDDY, base->buddyid, base->uniqid);
  }
  // Needed in both cases, since an owned material lowers the number of buddies.
  refreshUser(call);
  reply.base_buddy = base;
  reply.gold = static_cast<int32_t>(call.user()->gold);
  reply.buddy_num = call.user()->buddy_num;
  reply.decks = own.decks;
}

// The handlers are local to this source file, so a new one must be listed here to be reached.
const Handlers kHandlers(cardEvolution, sphrEvolution, buddyEvolution);

}  // namespace
}  // namespace sandbox
