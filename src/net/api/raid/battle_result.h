/*
 * Carries what a finished team battle brings back, for a solo run and for a room. The two replies
 * share `TeamBattleOutcome` and add what is their own: partners and a message for solo, host
 * rewards and members for a room. The solo request reports how the run went, whereas the room's
 * request sends a `roomid` and no account of the battle. The derived records name the inherited
 * members again in their own `FIELDS`, so a new shared member has to be added to all three lists.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/battle.h"
#include "net/api/records/card.h"
#include "net/api/records/friend.h"
#include "net/api/records/fusion_result.h"
#include "net/api/records/item.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"

namespace proto {

// What the results of a solo run and of a room's battle have in common.
struct TeamBattleOutcome {
  // Made at once, so it is not null even in a blank record.
  Ptr<UserInfo> user = makePtr<UserInfo>();
  std::vector<ResultRewardInfo> result_rewards;
  std::vector<ResultRewardInfo> clear_rewards;
  std::vector<ExResultRewardInfo> fame_rewards;
  std::vector<ResultRewardInfo> score_rewards;
  std::vector<ChallengeResultRewardInfo> challenge_rewards;
  // Holds the state after the battle; a screen that shows growth needs the cards as they were
  // before, which this reply does not have.
  std::vector<Ptr<CardInfo>> deck_cards;  // as they stand afterwards
  std::vector<Ptr<CardInfo>> new_cards;
  std::vector<Ptr<CardStackInfo>> new_stack_cards;
  std::vector<Ptr<ItemInfo>> new_items;
  std::vector<Ptr<SphrInfo>> new_sphrs;
  std::vector<Ptr<BuddyInfo>> new_buddys;
  // The flags below apply to a whole kind of reward and not to single entries. There is none for
  // `challenge_rewards`, nor for the room's `host_rewards`.
  int8_t is_result_reward_in_present_box = 0;
  int8_t is_clear_reward_in_present_box = 0;
  int8_t is_fame_reward_in_present_box = 0;
  int8_t is_stage_reward_in_present_box = 0;
  int8_t is_score_reward_in_present_box = 0;
  int8_t is_rookie_bonus = 0;
  std::vector<UnlockNotificationInfo> unlock_notice;
  int16_t bonus_fame_add = 0;
  std::vector<StageQuestResultInfo> stage_quest;
  std::vector<TeamBattleSceneTransitionInfo> scene_transition;
  std::vector<AutoFusionResultInfo> auto_fusion_result;
  std::vector<AutoLoveupResultInfo> auto_loveup_result;
  // A list used as an optional value: empty means that it was not a score battle.
  std::vector<TeamBattleScoreInfo> score;  // present for a score battle
  std::vector<ChallengeResultInfo> challenge_results;
  FIELDS(user, result_rewards, clear_rewards, fame_rewards, score_rewards, challenge_rewards,
         deck_cards, new_cards, new_stack_cards, new_items, new_sphrs, new_buddys,
         is_result_reward_in_present_box, is_clear_reward_in_present_box,
         is_fame_reward_in_present_box, is_stage_reward_in_present_box,
         is_score_reward_in_present_box, is_rookie_bonus, unlock_notice, bonus_fame_add,
         stage_quest, scene_transition, auto_fusion_result, auto_loveup_result, score,
         challenge_results);
};

// The lists have an entry for each battle of the run.
struct TeamBattleSoloEndSendData {
  // Counts from 0, so a run that ended in its third battle sends 2, and that battle's entries are
  // `input_cmd[2]` and `enemy_dead_bit[2]`. The two lists must be filled in the same order.
  int32_t progress = 0;  // the battle in which it ended, from 0
  int8_t is_clear = 0;
  std::vector<std::string> input_cmd;
  std::vector<int32_t> enemy_dead_bit;
  int32_t bossid = 0;
  FIELDS(progress, is_clear, input_cmd, enemy_dead_bit, bossid);
};

struct TeamBattleSoloEndReceiveData : TeamBattleOutcome {
  int8_t is_clear = 0;
  std::vector<FriendUserInfo> partners;
  std::string message;
  // Repeats the shared members in the order of the base and puts the three of this record at the
  // end.
  FIELDS(user, result_rewards, clear_rewards, fame_rewards, score_rewards, challenge_rewards,
         deck_cards, new_cards, new_stack_cards, new_items, new_sphrs, new_buddys,
         is_result_reward_in_present_box, is_clear_reward_in_present_box,
         is_fame_reward_in_present_box, is_stage_reward_in_present_box,
         is_score_reward_in_present_box, is_rookie_bonus, unlock_notice, bonus_fame_add,
         stage_quest, scene_transition, auto_fusion_result, auto_loveup_result, score,
         challenge_results, is_clear, partners, message);
};

struct TeamBattleResultSendData {
  int64_t roomid = 0;
  FIELDS(roomid);
};

struct TeamBattleResultReceiveData : TeamBattleOutcome {
  std::vector<ExResultRewardInfo> host_rewards;
  std::vector<FriendUserInfo> members;
  // Matched by position: entry 2 belongs to `members[2]`. Sorting or filtering one list without
  // the other would give members the wrong state.
  std::vector<int8_t> members_is_online;  // one for each member
  // Not the order of the base with additions at the end: `host_rewards` stands after
  // `fame_rewards`, and the two member lists stand before the present box flags.
  FIELDS(user, result_rewards, clear_rewards, fame_rewards, host_rewards, score_rewards,
         challenge_rewards, deck_cards, new_cards, new_stack_cards, new_items, new_sphrs,
         new_buddys, members, members_is_online, is_result_reward_in_present_box,
         is_clear_reward_in_present_box, is_fame_reward_in_present_box,
         is_stage_reward_in_present_box, is_score_reward_in_present_box, is_rookie_bonus,
         unlock_notice, bonus_fame_add, stage_quest, scene_transition, auto_fusion_result,
         auto_loveup_result, score, challenge_results);
};

}  // namespace proto
