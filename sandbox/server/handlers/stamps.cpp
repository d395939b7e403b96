/*
 * Keeps a player's chat stamps and the palette of those at hand. Owned stamps sit in Belongings,
 * where stamp rewards go too, while the palette is a state of its own. giveFirstStamps fills both
 * when a user is created, and the handlers show them or replace the palette.
 */
#include "net/api/shop/stamps.h"

#include "sandbox/server/handlers/rewards.h"
#include "shared/global/const.h"
#include "shared/masterdata/stamp_table.h"

namespace sandbox {
namespace {

using namespace proto;

// The stamps that battle chat offers first, by slot.
struct StampPalette {
  // 0 marks an empty slot. The parentheses make a list of that many zeros, where braces would make
  // a list of two numbers.
  std::vector<int32_t> stampids = std::vector<int32_t>(Const::STAMP_DECK_STAMP_MAX, 0);
  FIELDS(stampids);
};

constexpr size_t kStarterPalette = 4;

// A new player owns the stamps of the ordinary categories, and has the first few at hand.
void giveFirstStamps(Call& call) {
  std::vector<int32_t>& owned = call.state<Belongings>().stampids;
  for (const auto& group : call.table<StampContainer>()._display_order_stamp_list()) {
    for (const auto& stamp : group->data_list) owned.push_back(stamp->id);
  }
  std::vector<int32_t>& palette = call.state<StampPalette>().stampids;
  // With just 2 stamps owned, slots 0 and 1 are filled and the others stay 0.
  for (size_t slot = 0; slot < std::min(kStarterPalette, owned.size()); ++slot)
    palette.at(slot) = owned.at(slot);
}

void stampShow(Call& call, const StampShowSendData&, StampShowReceiveData& reply) {
  reply.stampids = call.state<Belongings>().stampids;
  reply.deck.stampids = call.state<StampPalette>().stampids;
}

void stampDeckSet(Call& call, const StampDeckSetSendData& request) {
  const std::vector<int32_t>& slots = request.deck.stampids;
  require(std::ssize(slots) == Const::STAMP_DECK_STAMP_MAX, SV_ERR::GENERIC,
          "A palette has twelve slots.");
  const std::vector<int32_t>& owned = call.state<Belongings>().stampids;
  for (const int32_t id : slots) {
    // The slots are all checked before the palette is replaced, so a refusal leaves the old one
    // standing. The same stamp may fill several slots.
    require(id == 0 || std::ranges::find(owned, id) != owned.end(), SV_ERR::GENERIC,
            "You do not have that stamp.");
  }
  call.state<StampPalette>().stampids = slots;
}

const Handlers kHandlers(stampShow, stampDeckSet);
const Step kFirstStamps(Step::When::UserCreated, giveFirstStamps);

}  // namespace
}  // namespace sandbox
