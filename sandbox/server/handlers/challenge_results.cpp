/*
 * Decides what a won battle brings beyond its normal rewards: challenge clears and fame for the
 * leader card. bossChallenges lists the challenges and marks the cleared ones from the stored
 * ChallengeProgress; judgeChallenges starts from that list, tests the battle against it and stores
 * new clears. A challenge is known by its position in the list, which ties together its text, its
 * conditions and its stored key. grantFame works apart from this, on the deck's leader.
 */
#include "sandbox/server/handlers/challenge_results.h"

#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/login_bonus.h"

namespace sandbox {
namespace {

using namespace proto;
using enum REWARD_TYPE;

constexpr int32_t kCordial = 1013;
// The limit counts as met at exactly this many turns. The challenge's message spells the number
// out, so the two must be changed together.
constexpr int32_t kTurnLimit = 8;
constexpr int16_t kFamePerWin = 5;
constexpr int32_t kGoldPerFame = 100;

// The challenges that the player has cleared: boss id × 10 + the challenge's index.
struct ChallengeProgress {
  std::vector<int32_t> cleared;
  FIELDS(cleared);
};

// Boss 12 with index 2 gives 122. Indexes must stay below 10, or keys of neighbouring bosses meet:
// 12 with index 10 would equal 13 with index 0. The keys are stored, so reordering the challenges
// would change what old clears mean.
int32_t keyOf(int32_t bossid, size_t index) { return bossid * 10 + static_cast<int32_t>(index); }

bool isCleared(const ChallengeProgress& progress, int32_t key) {
  return std::ranges::find(progress.cleared, key) != progress.cleared.end();
}

// What the battle reached of each challenge: its conditions, and whether all of them hold.
std::vector<ChallengeCondition> conditionsOf(size_t index, int32_t turns, int32_t continues) {
  switch (index) {
    // Without conditions the all_of test in judgeChallenges is true, so the win itself is enough.
    case 0: return {};
    case 1:
      return {{.type = CHALLENGE_TYPE::CLEAR_TURN_WITHIN,
               .param = turns,
               .is_success = static_cast<int8_t>(turns <= kTurnLimit)}};
    default:
      // The turns are only reported here and always pass; the continues alone decide.
      return {{.type = CHALLENGE_TYPE::CLEAR_TURN_WITHIN, .param = turns, .is_success = 1},
              {.type = CHALLENGE_TYPE::CONTINUE_COUNT_WITHIN,
               .param = continues,
               .is_success = static_cast<int8_t>(continues == 0)}};
  }
}

}  // namespace

std::vector<ChallengeInfo> bossChallenges(Call& call, int32_t bossid) {
  std::vector<ChallengeInfo> infos = {
      {.message = "Win the battle", .rewards = {{GOLD, 1'000}}},
      {.limit_time = call.now - call.now % kDaySeconds + kDaySeconds,
       .message = "Win within eight turns",
       .rewards = {{COIN, 5}}},
      {.message = "Win without a continue", .rewards = {{ITEM, 1, kCordial}}}};
  const auto& progress = call.state<ChallengeProgress>();
  for (size_t i = 0; i < infos.size(); ++i) {
    infos[i].is_clear = static_cast<int8_t>(isCleared(progress, keyOf(bossid, i)));
  }
  return infos;
}

void judgeChallenges(Call& call, int32_t bossid, int32_t turns, int32_t continues,
                     TeamBattleOutcome& reply, Gains& gains) {
  const std::vector<ChallengeInfo> infos = bossChallenges(call, bossid);
  auto& progress = call.state<ChallengeProgress>();
  for (size_t i = 0; i < infos.size(); ++i) {
    const ChallengeInfo& info = infos[i];
    std::vector<ChallengeCondition> conditions = conditionsOf(i, turns, continues);
    const bool met = std::ranges::all_of(conditions, [](const auto& c) { return c.is_success; });
    // A challenge cleared earlier is reported without conditions and pays nothing, even if it is
    // met again. The mark comes from the list made before this loop stores any clear.
    if (info.is_clear != 0) {
      reply.challenge_results.push_back(
          {.result_type = CHALLENGE_TYPE_RESULT::CLEARED, .message = info.message});
      continue;
    }
    reply.challenge_results.push_back(
        {.result_type = met ? CHALLENGE_TYPE_RESULT::SUCCESS : CHALLENGE_TYPE_RESULT::FAILED,
         .message = info.message,
         .conditions = std::move(conditions)});
    if (!met) continue;
    progress.cleared.push_back(keyOf(bossid, i));
    // The client's index counts from 1, while the stored key counts from 0.
    ChallengeResultRewardInfo cleared{.idx = static_cast<int32_t>(i) + 1, .message = info.message};
    for (const RewardInfo& reward : info.rewards) {
      cleared.reward.push_back(grantReward(call, reward, gains));
    }
    reply.challenge_rewards.push_back(std::move(cleared));
  }
}

void grantFame(Call& call, DRAVEL_TYPE type, int32_t deck_idx, TeamBattleOutcome& reply,
               Gains& gains) {
  const Collection& owned = call.state<Collection>();
  const Ptr<DeckInfo> deck = owned.deck(type, deck_idx);
  // A missing deck or a leader index outside the slots gives no fame and is no error. The same
  // holds below for a leader that is not in the box or already has full fame.
  if (!deck || deck->leader_card_idx < 0 || deck->leader_card_idx >= std::ssize(deck->card_uniqid))
    return;
  const int64_t uniqid = deck->card_uniqid.at(deck->leader_card_idx);
  const auto leader = std::ranges::find(owned.cards, uniqid, &CardInfo::uniqid);
  if (leader == owned.cards.end() || (*leader)->fame >= Const::CARD_FAME_MAX) return;
  CardInfo& card = **leader;
  // The last gain is cut to what is left: a card 2 below the maximum gains 2, and the gold follows
  // with 2 × 100 = 200.
  const int32_t gained = std::min<int32_t>(kFamePerWin, Const::CARD_FAME_MAX - card.fame);
  card.fame += gained;
  reply.bonus_fame_add = static_cast<int16_t>(gained);
  const auto add = [&](const RewardInfo& reward, EX_TEAMBATTLE_REWARD_TYPE kind) {
    reply.fame_rewards.push_back({.result_reward = grantReward(call, reward, gains),
                                  .dravel_type = type,
                                  .ex_teambattle_reward_type = kind});
  };
  add({GOLD, gained * kGoldPerFame}, EX_TEAMBATTLE_REWARD_TYPE::NORMAL);
  // Paid once for a card's climb, in the win that fills its fame, because a full card returns
  // early above.
  if (card.fame >= Const::CARD_FAME_MAX) add({COIN, 10}, EX_TEAMBATTLE_REWARD_TYPE::FULL_FAME);
}

}  // namespace sandbox
