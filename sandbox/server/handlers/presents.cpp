/*
 * Keeps each player's present box, from sending a parcel to handing over what is in it.
 * sendPresent puts parcels at the front of the waiting list; take grants the reward, moves the
 * parcel to the history and counts the deed for missions. Both lists run from newest to oldest,
 * which the trimming relies on. Expired parcels are dropped before each request, so the handlers
 * do not check dates themselves, and the badge is set afterwards from what is left.
 */
#include "sandbox/server/handlers/presents.h"

#include <ranges>

#include "net/api/presents/present_box.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/missions.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/global/const.h"
#include "shared/masterdata/item_table.h"

namespace sandbox {
namespace {

using namespace proto;
using enum REWARD_TYPE;
using Parcel = PresentBox::Parcel;

struct WelcomeGift {
  RewardInfo reward;
  std::string_view message;
  // 0: it keeps for ever.
  int32_t days = 0;
};

// Listed as the box shows them, top first. One COIN entry must remain, because welcomeCrystals
// looks for it without checking that it was found.
const WelcomeGift kWelcomeGifts[] = {
    {{GOLD, 10'000}, "Your first wages from the citadel's treasury."},
    {{ITEM, 1, 5002}, "A lair stands open, but only for today.", 1},
    {{CARD, 1, 10011001}, "A volunteer asks to serve under your banner."},
    // With the crystals that an account starts with, enough for a first summon of ten.
    {{COIN, 400}, "Welcome, commander! Spend these as you please.", 30},
    {{ITEM, 3, 1001}, "The quartermaster says: one before each march."},
    {{SPHR, 1, 40001001}, "Found in the vaults and dusted off for you."},
    {{BUDDY, 1, 30001001}, "It followed the courier here and will not leave."},
    {{CARD_STACK, 5, 20000001}, "Something to help your cards grow."},
    {{FP, 500}, "The other commanders send their greetings."},
    {{STAMP, 1, 10104}, "For when words fail you in battle."},
    {{HONOR, 1, 4001}, "Conferred by the council of the citadel."},
    {{COSTUME, 1, 1}, "The tailor hopes that it fits."},
    {{NAVI_CHARACTER, 1, 1}, "A second navigator reports for duty."}};

// Cuts from the end, where the oldest are. The min keeps resize from padding a shorter list with
// blank parcels.
void keepLatest(std::vector<Parcel>& parcels, size_t most) {
  parcels.resize(std::min(parcels.size(), most));
}

// A limit of 0 means none. A parcel whose limit is exactly now has already expired.
bool isExpired(const Call& call, const Parcel& parcel) {
  return parcel.limit_time != 0 && parcel.limit_time <= call.now;
}

// Sorts a reward into the kinds that a client can ask to receive together. The item table is
// consulted for items alone, since the type ids of other rewards belong to other tables. An item
// without a row counts as OTHER.
PRESENT_BOX_RECV_TYPE kindOf(Call& call, const RewardInfo& reward) {
  if (reward.type == CARD) return PRESENT_BOX_RECV_TYPE::CARD;
  const auto item =
      reward.type == ITEM ? call.table<ItemDataContainer>().find(reward.reward_typeid) : nullptr;
  return item && item->limit ? PRESENT_BOX_RECV_TYPE::ITEM_TODAY : PRESENT_BOX_RECV_TYPE::OTHER;
}

std::vector<PresentBoxInfo> describe(const Call& call, const std::vector<Parcel>& parcels) {
  std::vector<PresentBoxInfo> infos;
  for (const Parcel& parcel : parcels) {
    infos.push_back(
        {.presentid = parcel.id,
         .add_elapsed_sec = static_cast<uint32_t>(std::max(call.now - parcel.sent_time, 0)),
         .limit_tm = static_cast<uint32_t>(parcel.limit_time),
         .reward = parcel.reward,
         .comment = parcel.message});
  }
  return infos;
}

template <class T>
void append(std::vector<T>& list, const std::vector<T>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

// Turns a refusal into an answer, so that one present without room does not end a request for
// many. Other exceptions pass through.
bool hasRoomFor(Call& call, const RewardInfo& reward) {
  try {
    requireRoomFor(call, reward);
    return true;
  } catch (const Refusal&) {
    return false;
  }
}

// The parcel is taken by value because presentBoxRecv passes one that lives in the waiting list,
// and the erase below would destroy it before it reaches the history. The reward is granted first,
// so if that throws, the parcel is still waiting.
void take(Call& call, Parcel parcel, PresentTakeInfo& reply) {
  Gains gains;
  reply.result_rewards.push_back(grantReward(call, parcel.reward, gains));
  append(reply.new_cards, gains.cards);
  append(reply.new_stack_cards, gains.stack_cards);
  append(reply.new_items, gains.items);
  append(reply.new_sphrs, gains.sphrs);
  append(reply.new_buddys, gains.buddys);
  if (parcel.reward.type == STAMP) reply.new_stampids.push_back(parcel.reward.reward_typeid);
  reply.presentid.push_back(parcel.id);

  PresentBox& box = call.state<PresentBox>();
  std::erase_if(box.waiting, [&](const Parcel& each) { return each.id == parcel.id; });
  box.history.insert(box.history.begin(), std::move(parcel));
  keepLatest(box.history, Const::PRESENT_BOX_HISTORY_MAX);
  // Counted per parcel, so receiving five at once moves a mission by five.
  countDeed(call, Deed::PresentTaken);
}

void presentBoxShow(Call& call, const PresentBoxShowSendData&, PresentBoxShowReceiveData& reply) {
  reply.presents = describe(call, call.state<PresentBox>().waiting);
  reply.histories = describe(call, call.state<PresentBox>().history);
}

void presentBoxRecv(Call& call, const PresentBoxRecvSendData& request,
                    PresentBoxRecvReceiveData& reply) {
  const std::vector<Parcel>& waiting = call.state<PresentBox>().waiting;
  const auto found = std::ranges::find(waiting, request.presentid, &Parcel::id);
  require(found != waiting.end(), SV_ERR::PRESENT_BOX_GET_PRESENTID_INVALID,
          "That present has expired or has already been taken.");
  // Not caught here, unlike in hasRoomFor: the player asked for this one present and is told why
  // it does not fit.
  requireRoomFor(call, found->reward);
  take(call, *found, reply);
  reply.user = call.user();
}

// What does not fit stays in the box, and does not hold up the presents behind it.
void presentBoxMultiRecv(Call& call, const PresentBoxMultiRecv2SendData& request,
                         PresentBoxMultiRecv2ReceiveData& reply) {
  // A copy, because take removes parcels from the box while this loop runs.
  const std::vector<Parcel> waiting = call.state<PresentBox>().waiting;
  for (const Parcel& parcel : waiting) {
    // The limit counts presents taken; those that failed for lack of room do not use it up.
    if (std::ssize(reply.presentid) == Const::PRESENT_BOX_MULTI_RECV_MAX) break;
    if (!std::ranges::count(request.receive_types, kindOf(call, parcel.reward))) continue;
    // Coins left out by choice are skipped silently and not reported as failed.
    if (parcel.reward.type == COIN && !request.is_coin_recv) continue;
    // Asked afresh for each parcel, since those taken before it may have used up the room.
    if (hasRoomFor(call, parcel.reward)) {
      take(call, parcel, reply);
    } else {
      reply.failed_presentid.push_back(parcel.id);
    }
  }
  reply.user = call.user();
}

void sendWelcomeGifts(Call& call) {
  // Each present goes in front of the last, so sending in reverse leaves the box in the table's
  // order.
  for (const WelcomeGift& gift : kWelcomeGifts | std::views::reverse) {
    sendPresent(call, gift.reward, std::string(gift.message),
                gift.days ? call.now + gift.days * kDaySeconds : 0);
  }
}

void dropExpired(Call& call) {
  std::erase_if(call.state<PresentBox>().waiting,
                [&](const Parcel& each) { return isExpired(call, each); });
}

void reportWaiting(Call& call) {
  const std::vector<Parcel>& waiting = call.state<PresentBox>().waiting;
  // Runs after the request, so presents just taken are no longer counted.
  call.notification().present_num = static_cast<int16_t>(waiting.size());
  call.notification().is_present_limit = std::ranges::any_of(waiting, [&](const Parcel& each) {
    // Warns of any present with a day or less to go. A welcome gift of one day sets it at once,
    // one of 30 days does not.
    return each.limit_time != 0 && each.limit_time - call.now <= kDaySeconds;
  });
}

const Handlers kHandlers(presentBoxShow, presentBoxRecv, presentBoxMultiRecv);
const Step kWelcome(Step::When::UserCreated, sendWelcomeGifts);
const Step kExpiry(Step::When::BeforeRequest, dropExpired);
const Step kBadges(Step::When::AfterRequest, reportWaiting);

}  // namespace

// Lets the welcome pop-up show the same amount that the box holds.
RewardInfo welcomeCrystals() {
  const auto crystals = std::ranges::find(kWelcomeGifts, COIN,
                                          [](const WelcomeGift& gift) { return gift.reward.type; });
  return crystals->reward;
}

void sendPresent(Call& call, const RewardInfo& reward, std::string message, int32_t limit_time) {
  PresentBox& box = call.state<PresentBox>();
  // The counter is kept with the box and only goes up, so an id is not used again after its parcel
  // is gone.
  box.waiting.insert(box.waiting.begin(),
                     {++box.last_id, call.now, limit_time, reward, std::move(message)});
  // When the box is full, the oldest waiting parcel is lost without entering the history.
  keepLatest(box.waiting, Const::PRESENT_BOX_MAX);
}

}  // namespace sandbox
