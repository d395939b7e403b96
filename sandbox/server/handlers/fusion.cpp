/*
 * Fuses materials into an owned card, sphere or buddy. The three handlers share one course: find
 * the base, remove each material while adding up its exp, charge the base's price per material,
 * raise and refresh the base, empty the deck slots of the materials, then refresh the user and
 * fill the reply. Materials are either single pieces with a unique id, taken by takeOwned, or
 * copies from a card stack, taken by takeStacked. The price can only be worked out after the
 * materials are counted, and the reply's totals only hold after refreshUser.
 */
#include "net/api/cards/buddies.h"
#include "net/api/cards/card_fusion.h"
#include "net/api/cards/spheres.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"

namespace sandbox {
namespace {

using namespace proto;

// What the materials of one fusion add up to, and how many of them there are.
struct Materials {
  int32_t exp = 0;
  int32_t fame = 0;
  // Counts pieces and not request entries, since the price is charged for each piece: one buddy
  // and a stack input of 3 make 4, so the fusion costs four times base_add_price.
  int32_t count = 0;
  // Only single pieces are listed here. Stacked copies have no unique id, and decks refer to their
  // contents by unique id.
  std::vector<int64_t> uniqids;
};

// Materials leave every deck slot that held them.
void takeOutOfDecks(Collection& own, const std::vector<int64_t>& uniqids) {
  const auto isLeaving = [&](int64_t uniqid) { return std::ranges::count(uniqids, uniqid) > 0; };
  for (const Ptr<DeckInfo>& deck : own.decks) {
    for (auto* slots : {&deck->card_uniqid, &deck->support_card_uniqid, &deck->sphr_uniqid,
                        &deck->buddy_uniqid}) {
      // Slots are set to 0 and not erased, so the others keep their places and an index into them,
      // such as the deck's leader index, still means the same slot. Slots 7, 8, 9 with 8 leaving
      // become 7, 0, 9.
      std::ranges::replace_if(*slots, isLeaving, 0);
    }
  }
}

// Whether a lock keeps a material out of the fusion: it does for cards and spheres, and a buddy
// is taken locked or not.
enum class LockRule { Refuse, Ignore };

// Checks one material and removes it from its list. As it is gone from the list afterwards, the
// same id sent twice in one request is no longer found the second time. The returned pointer keeps
// the piece alive, because the callers still read its exp.
template <class Info>
Ptr<Info> takeOwned(std::vector<Ptr<Info>>& from, int64_t uniqid, int64_t base_uniqid,
                    LockRule lock_rule = LockRule::Refuse) {
  // Without this the base would be removed from the collection while it is being raised.
  require(uniqid != base_uniqid, SV_ERR::GENERIC, "A base cannot be fused into itself.");
  const Ptr<Info> owned = requireOwned(from, uniqid);
  require(lock_rule == LockRule::Ignore || owned->is_lock == 0, SV_ERR::GENERIC,
          "A locked one cannot be fused.");
  std::erase(from, owned);
  return owned;
}

// Takes copies from a stack and returns the exp of all of them together. From a stack of 5, taking
// 2 leaves 3 and returns twice add_exp.
int32_t takeStacked(Call& call, int32_t cardid, int32_t num) {
  auto& stacks = call.state<Collection>().stack_cards;
  const auto stack = std::ranges::find(stacks, cardid, [](auto& each) { return each->cardid; });
  // A num of zero or less is refused, as a negative one would make the stack grow. The test
  // against end() has to stand before the stack is read.
  require(num > 0 && stack != stacks.end() && (*stack)->num >= num, SV_ERR::GENERIC,
          "You do not own that.");
  // Read before the stack can be erased, which would make the iterator invalid. A stack that
  // reaches zero is removed, so no empty one stays in the list.
  const int32_t add_exp = (*stack)->add_exp;
  if (((*stack)->num -= num) == 0) stacks.erase(stack);
  return add_exp * num;
}

// Fame passes from a card of the same character.
int32_t fameFrom(Call& call, const CardInfo& base, const CardInfo& material) {
  // Cards are compared by same_cardid and not by cardid, so different cards of one family count.
  // If either card has no row in the table, no fame passes.
  const auto base_row = call.table<CardDataContainer>().find(base.cardid);
  const auto row = call.table<CardDataContainer>().find(material.cardid);
  return base_row && row && base_row->same_cardid == row->same_cardid ? material.fame : 0;
}

void pay(Call& call, int32_t price) {
  require(call.user()->gold >= price, SV_ERR::GENERIC, "You do not have enough gold.");
  call.user()->gold -= price;
}

void cardFusion2(Call& call, const CardFusion2SendData& request, CardFusion2ReceiveData& reply) {
  Collection& own = call.state<Collection>();
  const Ptr<CardInfo> base = requireOwned(own.cards, request.base_uniqid);
  Materials used;
  // Serves both the card box and the warehouse, which differ only in the list that the material is
  // taken from.
  const auto fuse = [&](std::vector<Ptr<CardInfo>>& from, int64_t uniqid) {
    const Ptr<CardInfo> material = takeOwned(from, uniqid, base->uniqid);
    used.exp += material->add_exp;
    used.fame += fameFrom(call, *base, *material);
    used.uniqids.push_back(uniqid);
    ++used.count;
  };
  for (const int64_t uniqid : request.add_uniqids) fuse(own.cards, uniqid);
  for (const int64_t uniqid : request.add_container_uniqids) fuse(own.warehouse, uniqid);
  // Each entry stands for one copy, so a cardid listed three times takes three from its stack.
  for (const int32_t cardid : request.add_cardids) {
    used.exp += takeStacked(call, cardid, 1);
    ++used.count;
  }
  require(used.count > 0, SV_ERR::GENERIC, "Choose something to fuse.");
  pay(call, base->base_add_price * used.count);

  // The base is copied into the result before it changes and once more after refresh, so the pairs
  // below can show exp, level and fame on both sides of the fusion.
  FusionResultCardInfo& result = reply.result_card;
  *result.old_card = *base;
  base->exp += used.exp;
  base->fame += used.fame;
  refresh(call, *base);
  *result.card = *base;
  result.success_type = CARD_FUSION_SUCCESS_TYPE::NORMAL;
  const auto row = requireRow<CardDataContainer>(call, base->cardid);
  // The last value of each entry is 1 when the base has reached its limit: lv_max for the level,
  // and the card row's fame_max for fame.
  result.exp_up = {{result.old_card->exp, base->exp, result.old_card->lv, base->lv,
                    base->lv >= base->lv_max ? 1 : 0}};
  result.fame_up = {{result.old_card->fame, base->fame,
                     static_cast<int8_t>(base->fame >= row->fame_max ? 1 : 0)}};
  takeOutOfDecks(own, used.uniqids);
  refreshUser(call);
  reply.gold = static_cast<int32_t>(call.user()->gold);
  reply.card_num = call.user()->card_num;
  reply.decks = own.decks;
}

void sphrFusion2(Call& call, const SphrFusion2SendData& request, SphrFusion2ReceiveData& reply) {
  Collection& own = call.state<Collection>();
  const Ptr<SphrInfo> base = requireOwned(own.sphrs, request.base_uniqid);
  Materials used;
  for (const SphrFusionInput& input : request.add_inputs) {
    // A sphere counts as one piece whatever its num says. For the other inputs the id is a cardid,
    // and num tells how many copies leave the stack.
    if (input.input_type == SPHR_FUSION_INPUT_TYPE::SPHR) {
      used.exp += takeOwned(own.sphrs, input.id, base->uniqid)->add_exp;
      used.uniqids.push_back(input.id);
      ++used.count;
    } else {
      used.exp += takeStacked(call, static_cast<int32_t>(input.id), input.num);
      used.count += input.num;
    }
  }
  require(used.count > 0, SV_ERR::GENERIC, "Choose something to fuse.");
  pay(call, base->base_add_price * used.count);
  base->exp += used.exp;
  refresh(call, *base);
  takeOutOfDecks(own, used.uniqids);
  refreshUser(call);
  reply.success_type = CARD_FUSION_SUCCESS_TYPE::NORMAL;
  *reply.base_sphr = *base;
  reply.gold = static_cast<int32_t>(call.user()->gold);
  reply.sphr_num = call.user()->sphr_num;
  reply.decks = own.decks;
}

void buddyFusion(Call& call, const BuddyFusionSendData& request, BuddyFusionReceiveData& reply) {
  Collection& own = call.state<Collection>();
  const Ptr<BuddyInfo> base = requireOwned(own.buddys, request.base_uniqid);
  Materials used;
  for (const BuddyFusionInput& input : request.add_inputs) {
    if (input.input_type == BUDDY_FUSION_INPUT_TYPE::BUDDY) {
      // The lock rule is passed explicitly because takeOwned refuses locked pieces by default.
      used.exp += takeOwned(own.buddys, input.id, base->uniqid, LockRule::Ignore)->add_exp;
      used.uniqids.push_back(input.id);
      ++used.count;
    } else {
      // Unlike the sphere fusion, which takes each input that is not a sphere as a card stack,
      // this one accepts just the two kinds named here.
      require(input.input_type == BUDDY_FUSION_INPUT_TYPE::CARD_STACK, SV_ERR::GENERIC,
              "That cannot be fused into a buddy.");
      used.exp += takeStacked(call, static_cast<int32_t>(input.id), input.num);
      used.count += input.num;
    }
  }
  require(used.count > 0, SV_ERR::GENERIC, "Choose something to fuse.");
  pay(call, base->base_add_price * used.count);
  base->exp += used.exp;
  refresh(call, *base);
  takeOutOfDecks(own, used.uniqids);
  refreshUser(call);
  reply.success_type = CARD_FUSION_SUCCESS_TYPE::NORMAL;
  *reply.base_buddy = *base;
  reply.gold = static_cast<int32_t>(call.user()->gold);
  reply.buddy_num = call.user()->buddy_num;
  reply.decks = own.decks;
}

const Handlers kHandlers(cardFusion2, sphrFusion2, buddyFusion);

}  // namespace
}  // namespace sandbox
