/*
 * Settles a room's battle for each player and keeps track of the room ids. recordRoomBattle files
 * one result per room; teamBattleResult later finds it by room id, lets grant take the cost and
 * give the rewards, and saves the answer as JSON in the result, so that a repeated question gets
 * the saved answer. lastRoomIdIssued and keepRoomIdIssued read and raise the server-wide id mark,
 * and buyRoomContinue charges for a continue.
 */
#include "sandbox/server/handlers/room_results.h"

#include "net/api/json.h"
#include "net/api/raid/battle_result.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/raid.h"
#include "sandbox/server/handlers/rewards.h"

namespace sandbox {
namespace {

using namespace proto;

// The players that fought beside this one, as the result lists them.
void listTeam(Call& call, const RoomBattleResult& result, TeamBattleResultReceiveData& reply) {
  for (const int32_t userid : result.team_userids) {
    Call member(call.realm, userid);
    // A missing account is skipped for both lists, so their entries stay in step.
    if (!member.hasUser()) continue;
    const Ptr<UserInfo>& user = member.user();
    reply.members.push_back({.userid = userid,
                             .name = user->name,
                             .lv = user->lv,
                             .leader_cardid = user->leader_cardid});
    reply.members_is_online.push_back(1);
  }
}

// The battle's cost, which the room's door checked, is taken once it has been fought, won or lost.
void grant(Call& call, const RoomBattleResult& result, TeamBattleResultReceiveData& reply) {
  const std::optional<SoloBoss> boss = roomBossOf(call, result.bossid);
  Gains gains;
  // The points may have dropped since the door's check, so the charge stops at what is left: 3
  // held against a cost of 5 takes 3.
  if (boss) spendBp(*call.user(), std::min(call.user()->bp, roomBpCost(*boss)));
  if (result.is_clear != 0 && boss) {
    for (const RewardInfo& reward : boss->drops) {
      reply.result_rewards.push_back(grantReward(call, reward, gains));
    }
    // The rookie campaign's step shows with the clear bonus.
    reply.clear_rewards = countRoomVictory(call, gains);
    // Leading the room to its win earns the boss's first drop once more.
    if (result.is_host != 0 && !boss->drops.empty()) {
      reply.host_rewards.push_back({.result_reward = grantReward(call, boss->drops.front(), gains),
                                    .dravel_type = call.user()->active_dravel_type});
    }
  }
  // Runs after a loss or for an unknown boss as well, and has to come before the copies below, as
  // it is handed `gains` too.
  endRoomStageRun(call, result.bossid, result.is_clear != 0, result.is_host != 0, reply, gains);
  listTeam(call, result, reply);
  reply.new_cards = gains.cards;
  reply.new_stack_cards = gains.stack_cards;
  reply.new_items = gains.items;
  reply.new_sphrs = gains.sphrs;
  reply.new_buddys = gains.buddys;
}

// The result of a room's battle, for each player that fought it to its end. Asked again, it
// answers as before and grants nothing more.
void teamBattleResult(Call& call, const TeamBattleResultSendData& request,
                      TeamBattleResultReceiveData& reply) {
  auto& battles = call.state<RoomBattleResults>().battles;
  const auto found = std::ranges::find(battles, request.roomid, &RoomBattleResult::roomid);
  require(found != battles.end(), SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND,
          "That room's battle has no result for you.");
  if (!found->reply.empty()) {
    reply = fromJson<TeamBattleResultReceiveData>(found->reply);
  } else {
    grant(call, *found, reply);
    // Saved after the grant and before `user` is set, so a repeat gets the old rewards with the
    // user's present record.
    found->reply = toJson(reply);
  }
  refreshUser(call);
  reply.user = call.user();
}

const Handlers kHandlers(teamBattleResult);

}  // namespace

int64_t lastRoomIdIssued(Store& store) {
  const int64_t kept = store.state<RoomIdsIssued>(Store::kServerWide).last_roomid;
  // Zero means that no id was kept yet. Then the results are searched: ids 4, 9 and 7 give 9, and
  // none at all gives 0.
  if (kept != 0) return kept;
  int64_t last = 0;
  for (const int32_t userid : store.accounts()) {
    for (const RoomBattleResult& result : store.state<RoomBattleResults>(userid).battles) {
      last = std::max(last, result.roomid);
    }
  }
  return last;
}

void keepRoomIdIssued(Store& store, int64_t roomid) {
  int64_t& last = store.state<RoomIdsIssued>(Store::kServerWide).last_roomid;
  // An id lower than the kept one changes nothing, so the mark does not run back.
  last = std::max(last, roomid);
}

void recordRoomBattle(Call& call, const RoomBattleResult& result) {
  auto& battles = call.state<RoomBattleResults>().battles;
  if (std::ranges::find(battles, result.roomid, &RoomBattleResult::roomid) != battles.end()) return;
  battles.push_back(result);
}

std::optional<room::ContinueResult> buyRoomContinue(Call& call, int32_t& free_left) {
  UserInfo& user = *call.user();
  if (free_left > 0) {
    // `free_left` is the caller's own counter, lowered in place.
    --free_left;
  } else {
    constexpr int32_t kCoins = Const::COIN_USE_CONTINUE_COIN_NUM;
    // Both kinds of coin count together, and the test comes before anything is taken, so a refusal
    // costs nothing.
    if (user.coin + user.coin_free < kCoins) return std::nullopt;
    const int32_t from_free = std::min(user.coin_free, kCoins);
    user.coin_free -= from_free;
    user.coin -= kCoins - from_free;
  }
  return room::ContinueResult{.is_continue = true,
                              .coin = user.coin,
                              .coin_free = user.coin_free,
                              .free_continue_remain = free_left};
}

}  // namespace sandbox
