/*
 * Gives a new player first honors, shows what is owned and worn, and saves a new deck. The
 * handlers share two saved records: `Belongings` holds the owned ids, `WornHonors` the deck and
 * the ids already shown. `honorShow` reads the seen list and then renews it, while `honorDeckShow`
 * leaves it alone.
 */
#include "net/api/shop/honors.h"

#include "sandbox/server/handlers/honors.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/honor_table.h"

namespace sandbox {
namespace {

using namespace proto;

bool isAmong(int32_t id, const std::vector<int32_t>& ids) {
  return std::ranges::find(ids, id) != ids.end();
}

// A new player wears the first title of each ordinary slot.
void giveFirstHonors(Call& call) {
  for (const HONOR_SLOT_TYPE slot : {HONOR_SLOT_TYPE::A, HONOR_SLOT_TYPE::B, HONOR_SLOT_TYPE::C}) {
    const int32_t id =
        call.table<HonorDataContainer>().getHonorDataListFromType(slot).at(0)->honor_id;
    call.state<Belongings>().honorids.push_back(id);
    call.state<WornHonors>().deck.at(toInt(slot)) = id;
    // Marked as seen at once, so the first `honorShow` does not report it as new.
    call.state<WornHonors>().seen.push_back(id);
  }
}

void honorShow(Call& call, const HonorShowSendData&, HonorShowReceiveData& reply) {
  WornHonors& worn = call.state<WornHonors>();
  reply.deck_honorids = worn.deck;
  reply.honorids = call.state<Belongings>().honorids;
  for (const int32_t id : reply.honorids) {
    if (!isAmong(id, worn.seen)) reply.new_honorids.push_back(id);
  }
  // Must follow the loop: renewed earlier, it would leave nothing to report as new.
  worn.seen = reply.honorids;
}

void honorDeckShow(Call& call, const HonorDeckShowSendData&, HonorDeckShowReceiveData& reply) {
  reply.deck_honorids = call.state<WornHonors>().deck;
}

void honorDeckSet(Call& call, const HonorDeckSetSendData& request) {
  const std::vector<int32_t>& deck = request.deck_honorids;
  // The loop below indexes the deck by slot, so the size is settled first.
  require(deck.size() == honor::kSlotCount, SV_ERR::GENERIC, "An honor deck has four slots.");
  for (int32_t slot = 0; slot < honor::kSlotCount; ++slot) {
    // 0 leaves the slot empty.
    if (deck[slot] == 0) continue;
    const auto row = call.table<HonorDataContainer>().getHonorData(deck[slot]);
    require(row && isAmong(deck[slot], call.state<Belongings>().honorids), SV_ERR::GENERIC,
            "You do not have that honor.");
    require(row->IsTargetSlotType(HONOR_SLOT_TYPE{slot}), SV_ERR::GENERIC,
            "That honor belongs in another slot.");
  }
  // Reached only when every filled slot has passed, so a refused deck changes nothing.
  call.state<WornHonors>().deck = deck;
}

const Handlers kHandlers(honorShow, honorDeckShow, honorDeckSet);
const Step kFirstHonors(Step::When::UserCreated, giveFirstHonors);

}  // namespace
}  // namespace sandbox
