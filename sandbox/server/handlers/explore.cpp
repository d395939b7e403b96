/*
 * Runs an explore in two requests that share ExploreProgress. The start picks a stage from a fixed
 * list, checks the deck and the room for what will be found, charges AP and stores the complete
 * reply; if an explore is already running, it skips all that and sends the stored reply again with
 * the current AP. The end clears the running flag and grants the rewards held in the stored
 * events, so what a run gives is settled when it starts and nothing is read from the end request.
 */
#include "sandbox/server/handlers/explore.h"

#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"

namespace sandbox {
namespace {

using namespace proto;

RewardInfo reward(REWARD_TYPE type, int32_t num, int32_t id = 0) {
  return {.type = type,
          .num = num,
          .reward_typeid = id,
          .card_lv = static_cast<int16_t>(type == REWARD_TYPE::CARD ? 1 : 0)};
}

ExploreEventInfo symbol(RewardInfo found) { return {.symbols = {{.reward = {std::move(found)}}}}; }

ExploreEventInfo treasure(RewardInfo found, bool is_rare) {
  return {.treasureboxes = {{.reward = {std::move(found)}, .is_rare = is_rare ? 1 : 0}}};
}

struct Stage {
  ExploreStageInfo info;
  int32_t floor_rarity;
  std::vector<ExploreEventInfo> events;
};

// The stages, in the order in which they come round. Their map ids are rows of the client's
// stage map table.
std::vector<Stage> stages() {
  return {
      {{.explore_stageid = 1,
        .stage_name = "Mossway",
        .stage_mapid = 1,
        .floors = {{.explore_floorid = 101, .floor_name = "Fern Hollow"}}},
       0,
       {symbol(reward(REWARD_TYPE::GOLD, 300)), symbol(reward(REWARD_TYPE::EXP, 40)),
        treasure(reward(REWARD_TYPE::CARD, 1, 10002001), false),
        symbol(reward(REWARD_TYPE::BP, 10)),
        treasure(reward(REWARD_TYPE::GOLD, 500, 10030), true)}},
      {{.explore_stageid = 2,
        .stage_name = "Ember Ridge",
        .stage_mapid = 2,
        .floors = {{.explore_floorid = 201, .floor_name = "Ashen Steps"}}},
       1,
       {symbol(reward(REWARD_TYPE::EXP, 60)), treasure(reward(REWARD_TYPE::ITEM, 2, 1002), false),
        symbol(reward(REWARD_TYPE::GOLD, 450)),
        treasure(reward(REWARD_TYPE::CARD, 1, 10004001), true)}},
  };
}

// Gives 0 both when the leader index lies outside the deck's slots and when the slot's card is not
// among the owned ones, so callers need no check of their own. In a deck of three slots, index 3
// gives 0.
int32_t leaderCardId(Call& call, const DeckInfo& deck) {
  if (deck.leader_card_idx < 0 || deck.leader_card_idx >= std::ssize(deck.card_uniqid)) return 0;
  const auto card =
      findOwned(call.state<Collection>().cards, deck.card_uniqid.at(deck.leader_card_idx));
  return card ? card->cardid : 0;
}

void spendAp(UserInfo& user, int32_t cost) {
  require(user.ap >= cost, SV_ERR::USER_NOTENOUGH_AP, "You have too little AP to explore.");
  // Must be tested before the subtraction: the countdown to the next point is set afresh only when
  // the spending starts from full AP. With 20 of 20 and a cost of 5 the countdown starts and 15
  // remain; a second spending leaves that countdown as it is.
  if (user.ap >= user.ap_max) user.ap_next_sec = user.ap_heal_sec;
  user.ap -= cost;
}

void exploreStart(Call& call, const ExploreStartSendData& request, ExploreStartReceiveData& reply) {
  ExploreProgress& progress = call.state<ExploreProgress>();
  UserInfo& user = *call.user();
  if (progress.is_running == 0) {
    const Collection& owned = call.state<Collection>();
    const Ptr<DeckInfo> deck = owned.deck(request.dravel_type, request.deck_idx);
    require(deck && !deck->card_uniqid.empty(), SV_ERR::GENERIC, "There is no such deck.");
    const std::vector<Stage> all = stages();
    // With two stages, runs 0, 1 and 2 give the first, the second and the first again. The stage
    // is a copy, as its boxes are filled in below for this deck.
    Stage stage = all.at(progress.runs % std::ssize(all));
    for (ExploreEventInfo& event : stage.events) {
      for (ExploreEventTreasureboxInfo& box : event.treasureboxes) {
        box.talk_cardid = leaderCardId(call, *deck);
        for (const RewardInfo& found : box.reward) {
          if (found.type == REWARD_TYPE::CARD || found.type == REWARD_TYPE::SPHR) {
            // Comes before the AP is spent and the run is stored, so lack of room stops the
            // explore at its start.
            requireRoomFor(call, found);
          }
        }
      }
    }
    spendAp(user, kExploreApCost);
    // The avatars are indexed from 0 and the type counts from 1, so type 1 takes avatar 0. A type
    // with no avatar in the list keeps the default one.
    const int32_t index = toInt(request.dravel_type) - 1;
    progress.running = {.dravel_type = request.dravel_type,
                        .leader_cardid = leaderCardId(call, *deck),
                        .stage = stage.info,
                        .floor_rarity = stage.floor_rarity,
                        .events = stage.events};
    if (index >= 0 && index < std::ssize(owned.avatars)) {
      progress.running.avatar = owned.avatars.at(index);
    }
    progress.is_running = 1;
    ++progress.runs;
  }
  reply = progress.running;
  // The stored reply carries no AP figures of its own. They are filled in from the user each time,
  // so a resumed run shows the AP of now and not that of its start.
  reply.ap = user.ap;
  reply.ap_max = user.ap_max;
  reply.ap_next_sec = user.ap_next_sec;
}

void exploreEnd(Call& call, const ExploreEndSendData&, ExploreEndReceiveData& reply) {
  ExploreProgress& progress = call.state<ExploreProgress>();
  require(progress.is_running != 0, SV_ERR::GENERIC, "No explore is under way.");
  // Once the flag is cleared, a second end is refused above and cannot grant the same events
  // again. The stored run itself stays until the next start replaces it.
  progress.is_running = 0;
  Gains gains;
  for (const ExploreEventInfo& event : progress.running.events) {
    for (const auto& symbol : event.symbols) {
      for (const RewardInfo& found : symbol.reward) {
        reply.result_rewards.push_back(grantReward(call, found, gains));
      }
    }
    for (const auto& box : event.treasureboxes) {
      for (const RewardInfo& found : box.reward) {
        reply.result_rewards.push_back(grantReward(call, found, gains));
      }
    }
  }
  reply.new_cards = gains.cards;
  reply.new_stack_cards = gains.stack_cards;
  reply.new_items = gains.items;
  reply.new_sphrs = gains.sphrs;
  reply.new_buddys = gains.buddys;
  reply.user = call.user();
}

const Handlers kHandlers(exploreStart, exploreEnd);

}  // namespace
}  // namespace sandbox
