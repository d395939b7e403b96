/*
 * Sells avatar parts and dresses commanders in them. An account owns the default parts and those
 * bought into its Belongings, and the shop offers others that belong to a series. The lineup is
 * not stored: showing and buying each build it again, so a purchase is checked against what is on
 * offer at that moment. Looks are saved in the Collection, by commander type.
 */
#include "net/api/shop/avatar.h"

#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/global/const.h"
#include "shared/masterdata/avatar_tables.h"
#include "shared/masterdata/default_parts_table.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kDay = 24 * 60 * 60;
constexpr int32_t kSaleDays = 14;
constexpr int32_t kNewDays = 7;
// The length of every saved look; an index into it is the slot number.
constexpr size_t kPartSlots = 7;

using Option = std::vector<AvatarShopLineupSalesInfo>;

// The ways to pay for a part of each series.
std::vector<Option> pricesOf(const AvatarPartsCsvData& part) {
  using enum PAY_TYPE;
  // The outer list holds the choices, and each inner one the prices paid together for that choice.
  // In the default case a part whose mask covers two or more slots costs 500 coins instead of 300;
  // a mask of 5 has two bits set, so it costs 500.
  switch (part.series_id) {
    case 1: return {{{GOLD, 0, 5'000}}};
    case 2: return {{{FP, 0, 300}}, {{GOLD, 0, 8'000}}};
    default:
      return {{{COIN, 0, std::popcount(static_cast<uint32_t>(part.slot_mask)) > 1 ? 500 : 300}},
              {{GOLD, 0, 60'000}}};
  }
}

bool isAmong(int32_t id, const std::vector<int32_t>& ids) {
  return std::ranges::find(ids, id) != ids.end();
}

// Default parts of all commander types count, and an id that several of them share is listed once.
// An id of 0 is an empty slot and no part.
std::vector<int32_t> ownedParts(Call& call) {
  std::vector<int32_t> owned;
  for (const auto& [type, row] : call.table<DefaultPartsContainer>().datacontainer()) {
    for (const int32_t id : row->parts_ids) {
      if (id != 0 && !isAmong(id, owned)) owned.push_back(id);
    }
  }
  for (const int32_t id : call.state<Belongings>().avatar_partsids) {
    if (!isAmong(id, owned)) owned.push_back(id);
  }
  return owned;
}

std::vector<AvatarShopLineupInfo> lineupOf(Call& call) {
  const std::vector<int32_t> owned = ownedParts(call);
  std::vector<AvatarShopLineupInfo> lineup;
  for (const auto& [id, part] : call.table<AvatarPartsContainer>().datacontainer()) {
    // Series 0 is not for sale. Leaving out owned parts also keeps a part from being bought twice,
    // since `avatarShopBuy` searches this same list.
    if (part->series_id == 0 || isAmong(id, owned)) continue;
    AvatarShopLineupInfo entry{.partsid = id};
    if (part->is_new_list) {
      // A running sale ends two weeks after the player first saw it, as it would on a schedule.
      entry.appear_end = call.now + kSaleDays * kDay;
      entry.new_appear_end = call.now + kNewDays * kDay;
    }
    for (Option& option : pricesOf(*part)) entry.sales_list.push_back({std::move(option)});
    lineup.push_back(std::move(entry));
  }
  return lineup;
}

// A commander's looks are kept with the commander, where battles read them.
AvatarInfo& avatarOf(Call& call, DRAVEL_TYPE type) {
  auto& avatars = call.state<Collection>().avatars;
  // Types count from 1 and the vector from 0, so type 1 is at index 0; type 0 gives -1 and is
  // refused.
  const int32_t index = toInt(type) - 1;
  require(index >= 0 && index < std::ssize(avatars), SV_ERR::GENERIC,
          "There is no such commander.");
  AvatarInfo& avatar = avatars.at(static_cast<size_t>(index));
  // Fills a shorter look with zeros, which mean empty slots, so callers can rely on seven entries.
  // The reference leads into the stored state, and changes made through it stay.
  avatar.avatar_partsids.resize(kPartSlots);
  return avatar;
}

void avatarPartsShow(Call& call, const AvatarPartsShowSendData&,
                     AvatarPartsShowReceiveData& reply) {
  for (const int32_t id : ownedParts(call)) reply.partsids.push_back({id});
  for (int32_t type = 1; type <= Const::DRAVEL_TYPE_MAX; ++type) {
    const AvatarInfo& avatar = avatarOf(call, static_cast<DRAVEL_TYPE>(type));
    reply.decks.push_back(
        {.dravel_type = static_cast<DRAVEL_TYPE>(type), .avatar_partsids = avatar.avatar_partsids});
    reply.avatars.push_back(avatar);
  }
}

void avatarPartsDeckSet(Call& call, const AvatarPartsDeckSetSendData& request) {
  const std::vector<int32_t> owned = ownedParts(call);
  for (const AvatarPartsDeckInfo& deck : request.avatar_parts_decks) {
    // The size has to be checked before the loop below, which indexes all seven slots.
    require(deck.idx == 0 && deck.avatar_partsids.size() == kPartSlots, SV_ERR::GENERIC,
            "That is no look.");
    for (size_t slot = 0; slot < kPartSlots; ++slot) {
      const int32_t id = deck.avatar_partsids[slot];
      if (id == 0) continue;
      const auto part = call.table<AvatarPartsContainer>().getData(id);
      require(part && isAmong(id, owned), SV_ERR::GENERIC, "You do not have that part.");
      require(part->fits(deck.dravel_type) &&
                  chr::Extension::IsContain(part->slot_mask, static_cast<chr::Slot>(slot)),
              SV_ERR::GENERIC, "That part does not go there.");
    }
    // Looks are saved one at a time, so a later one may be refused after earlier ones were
    // written; the Refusal then undoes the whole request.
    avatarOf(call, deck.dravel_type).avatar_partsids = deck.avatar_partsids;
  }
}

void avatarShopShow(Call& call, const AvatarShopShowSendData&, AvatarShopShowReceiveData& reply) {
  reply.lineup = lineupOf(call);
  reply.user = call.user();
}

void avatarShopBuy(Call& call, const AvatarShopBuySendData& request,
                   AvatarShopBuyReceiveData& reply) {
  // The request names only a part and the index of a price, and the amounts come from here.
  // `entry` points into this list, so the list has to live until the end of the function.
  const std::vector<AvatarShopLineupInfo> lineup = lineupOf(call);
  const auto entry =
      std::ranges::find(lineup, request.avatar_shop_lineupid, &AvatarShopLineupInfo::partsid);
  require(entry != lineup.end(), SV_ERR::AVATAR_SHOP_NOT_APPEAR, "That part is not on sale.");
  require(request.sales_index >= 0 && request.sales_index < std::ssize(entry->sales_list),
          SV_ERR::GENERIC, "There is no such price.");
  for (const AvatarShopLineupSalesInfo& price : entry->sales_list.at(request.sales_index).sales)
    payPrice(call, price.pay_type, price.pay_typeid, price.price, reply.items);
  call.state<Belongings>().avatar_partsids.push_back(entry->partsid);

  const auto series = call.table<AvatarSeriesContainer>().getSeriesCompleteByPartId(entry->partsid);
  // Read again after the purchase, or the part just bought would seem to be missing from its
  // series.
  const std::vector<int32_t> owned = ownedParts(call);
  const auto is_owned = [&](int32_t id) {
    // Empty entries and ids without a row cannot be bought, so they count as owned; otherwise a
    // series that lists one could never be completed.
    return id == 0 || !call.table<AvatarPartsContainer>().getData(id) || isAmong(id, owned);
  };
  if (series && std::ranges::all_of(series->parts_ids, is_owned)) {
    for (const auto& reward : series->rewards) {
      if (reward) reply.result_rewards.push_back(grantReward(call, reward->getRewardInfo()));
    }
  }
  reply.user = call.user();
}

const Handlers kHandlers(avatarPartsShow, avatarPartsDeckSet, avatarShopShow, avatarShopBuy);

}  // namespace
}  // namespace sandbox
