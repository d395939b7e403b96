// How each end reply becomes the result data of its kind.

#include "battle/defs/battle_defs.h"
#include "battle/results/explore_run.h"
#include "battle/results/result_data.h"

namespace results {
namespace {

using enum REWARD_TYPE;

// For the lists of a reply of which just one entry is used, such as the stage quest or the score:
// an empty list becomes no value, and entries after the first are ignored.
template <class T>
std::optional<T> firstOf(const std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  return list.front();
}

// Keeps the order and the duplicates: asking for `FP` and `COIN` from a list of COIN, another
// type, FP, COIN gives COIN, FP, COIN.
Rewards ofTypes(const Rewards& rewards, std::initializer_list<REWARD_TYPE> types) {
  Rewards kept;
  // Copying an `std::initializer_list` doesn't copy its array, which lives only until the caller's
  // full expression ends, so the predicate mustn't be kept beyond this call.
  std::ranges::copy_if(rewards, std::back_inserter(kept), [types](const auto& each) {
    return std::ranges::find(types, each.reward.type) != types.end();
  });
  return kept;
}

// `kind` must be settled first, since it changes the reward list. Host rewards, friends, online
// flags and the message are left at their defaults, for the calling overload to fill in from its
// own reply.
TeamBattleResultData::Outcome outcomeOf(const proto::TeamBattleOutcome& data, RESULT_KIND kind) {
  // With 3 result rewards and 2 score rewards, a `PETIT_RAID` outcome lists 5, so the setters for
  // money, BP, experience, drops and friends are given both.
  Rewards result_rewards = data.result_rewards;
  if (kind == RESULT_KIND::PETIT_RAID)
    std::ranges::copy(data.score_rewards, std::back_inserter(result_rewards));
  return {.clear_rewards = data.clear_rewards,
          .is_send_present_clear_rewards = data.is_clear_reward_in_present_box != 0,
          .result_rewards = std::move(result_rewards),
          .fame_rewards = data.fame_rewards,
          .challenge_rewards = data.challenge_rewards,
          .challenge_results = data.challenge_results,
          .quest_reward = firstOf(data.stage_quest),
          .is_send_present_stage_rewards = data.is_stage_reward_in_present_box != 0,
          .auto_fusion_results = data.auto_fusion_result,
          .auto_loveup_results = data.auto_loveup_result,
          .unlock_notice = data.unlock_notice,
          .scene_transition_info = firstOf(data.scene_transition),
          .now_user_info = data.user,
          .bonus_fame_num = data.bonus_fame_add,
          .is_rookie = data.is_rookie_bonus != 0,
          .score_info = firstOf(data.score)};
}

}  // namespace

// Two things must hold: `kind` is stored before `setUnlock` runs, and `user_info` is still the
// record from before the play, as its gold is passed on as the old amount.
bool ExploreResultData::initialize(const proto::ExploreEndReceiveData& data,
                                   const proto::UserInfo& user_info, int32_t costume_id) {
  kind = RESULT_KIND::EXPLORE;
  explore = {battle::ExploreRun::stageName(), battle::ExploreRun::floorName()};
  setMoney(data.result_rewards, user_info.gold);
  setBP(data.result_rewards);
  // `data.user` is dereferenced, so the reply must carry the record from after the play.
  setExp(data.result_rewards, user_info, *data.user);
  setDrop(data.result_rewards);
  // Coins always go to the present box.
  setBonus(ofTypes(data.result_rewards, {COIN}), true);
  setDravel(costume_id);
  setUnlock(data.unlock_notice);
  return true;
}

// Unlike a team battle, a story has a single reward list: friend points and coins are picked out
// of it for the bonus, and the whole of it goes to money, BP and experience.
bool StoryResultData::initialize(const Rewards& clear_rewards, int8_t is_send_present,
                                 const std::vector<proto::UnlockNotificationInfo>& unlock_notice,
                                 const proto::UserInfo& old_user_info,
                                 const proto::UserInfo& now_user_info, int32_t costume_id,
                                 const std::vector<proto::BurstUnlockResultInfo>& burst_unlock) {
  setBonus(getBonusRewards(clear_rewards), is_send_present != 0);
  setMoney(clear_rewards, old_user_info.gold);
  setBP(clear_rewards);
  setExp(clear_rewards, old_user_info, now_user_info);
  // The branches exclude each other: once a burst is unlocked, the clear rewards are no longer
  // passed on as drops.
  if (!burst_unlock.empty())
    setBuddyUnlockDrop(burst_unlock);
  else
    setDrop(clear_rewards);
  setDravel(costume_id);
  setUnlock(unlock_notice);
  return true;
}

bool StoryResultData::initialize(const proto::StoryMainEndReceiveData& data,
                                 const proto::UserInfo& user_info, int32_t costume_id) {
  kind = RESULT_KIND::STORY_MAIN;
  // The empty last argument means no burst unlocks, which selects `setDrop`.
  return initialize(data.clear_rewards, data.is_clear_reward_in_present_box, data.unlock_notice,
                    user_info, *data.user, costume_id, {});
}

bool StoryResultData::initialize(const proto::StorySubEndReceiveData& data,
                                 const proto::UserInfo& user_info, int32_t costume_id) {
  kind = RESULT_KIND::STORY_SUB;
  return initialize(data.clear_rewards, data.is_clear_reward_in_present_box, data.unlock_notice,
                    user_info, *data.user, costume_id, {});
}

bool StoryResultData::initialize(const proto::StoryTeamBattleEndReceiveData& data,
                                 const proto::UserInfo& user_info, int32_t costume_id, bool is_solo,
                                 const std::vector<proto::BurstUnlockResultInfo>& burst_unlock) {
  kind = is_solo ? RESULT_KIND::SOLO_STORY_TEAMBATTLE : RESULT_KIND::STORY_TEAMBATTLE;
  return initialize(data.clear_rewards, data.is_clear_reward_in_present_box, data.unlock_notice,
                    user_info, *data.user, costume_id, burst_unlock);
}

Rewards StoryResultData::getBonusRewards(const Rewards& rewards) {
  return ofTypes(rewards, {FP, COIN});
}

bool TeamBattleResultData::initialize(const proto::TeamBattleSoloEndReceiveData& data,
                                      const proto::UserInfo& user_info, std::string boss_name,
                                      int32_t costume_id, bool is_rookie) {
  // The score is tested first, so a reply with a score entry is a `PETIT_RAID` even when the
  // alchemist mode is on.
  if (!data.score.empty())
    kind = RESULT_KIND::PETIT_RAID;
  else if (battle::BattleDefs::isAlchemistBattleMode())
    kind = RESULT_KIND::ALCHEMIST;
  else
    kind = RESULT_KIND::SOLOBATTLE;
  Outcome outcome = outcomeOf(data, kind);
  // `host_rewards` and `is_online_flags` stay unset here; the room overload is the one that fills
  // them.
  outcome.friends = data.partners;
  // The caller's flag replaces the one that `outcomeOf` read from the reply.
  outcome.is_rookie = is_rookie;
  outcome.msg = data.message;
  return initialize(std::move(outcome), user_info, std::move(boss_name), costume_id);
}

bool TeamBattleResultData::initialize(const proto::TeamBattleResultReceiveData& data,
                                      const proto::UserInfo& user_info, std::string boss_name,
                                      int32_t costume_id, bool is_rookie) {
  kind = data.score.empty() ? RESULT_KIND::TEAMBATTLE : RESULT_KIND::PETIT_RAID;
  Outcome outcome = outcomeOf(data, kind);
  outcome.host_rewards = data.host_rewards;
  outcome.friends = data.members;
  outcome.is_online_flags = data.members_is_online;
  outcome.is_rookie = is_rookie;
  return initialize(std::move(outcome), user_info, std::move(boss_name), costume_id);
}

// `outcome` is owned here, so lists needed once are moved out, while `result_rewards` and
// `friends` go to several setters and must stay intact until `setFriend` has run.
bool TeamBattleResultData::initialize(Outcome outcome, const proto::UserInfo& old_user_info,
                                      std::string boss_name, int32_t costume_id) {
  team_battle.boss = std::move(boss_name);
  setBonus(std::move(outcome.clear_rewards), outcome.is_send_present_clear_rewards);
  setMoney(outcome.result_rewards, old_user_info.gold);
  setBP(outcome.result_rewards);
  setExp(outcome.result_rewards, old_user_info, *outcome.now_user_info);
  setDrop(outcome.result_rewards);
  setFameBonus(std::move(outcome.fame_rewards), outcome.bonus_fame_num, outcome.friends,
               outcome.is_online_flags, outcome.is_rookie);
  setDravel(costume_id);
  setFriend(outcome.result_rewards, outcome.friends);
  setUnlock(outcome.unlock_notice);
  setChallenge(std::move(outcome.challenge_rewards), std::move(outcome.challenge_results));
  scene_transition = {outcome.scene_transition_info, outcome.now_user_info};
  SetStageBonus(std::move(outcome.quest_reward), outcome.is_send_present_stage_rewards);
  setExBonus(std::move(outcome.host_rewards));
  setAutoFusionResult(std::move(outcome.auto_fusion_results));
  setAutoLoveupResult(std::move(outcome.auto_loveup_results));
  setBattleScoreInfo(outcome.score_info);
  message = std::move(outcome.msg);
  return true;
}

bool PvPResultData::initialize(const proto::PvpOnlineResultReceiveData& data, int32_t costume_id,
                               int32_t battle_mode) {
  // Only a positive result counts as a win: 1 gives true, 0 and -1 give false.
  return initialize(battle_mode, data.af_pvp_point, data.bf_pvp_point, costume_id, data.result > 0);
}

// The later points come before the earlier ones in the parameters, but the struct holds them the
// other way round. A rise from 1150 to 1200 is passed as 1200, 1150 and stored as 1150, 1200.
bool PvPResultData::initialize(int32_t battle_mode, int32_t af_pvp_point, int32_t bf_pvp_point,
                               int32_t costume_id, bool is_win) {
  kind = RESULT_KIND::PVP;
  pvp = {battle_mode, bf_pvp_point, af_pvp_point, is_win};
  setDravel(costume_id);
  return true;
}

// The old user record isn't read: a race reports ratings and rewards of its own, and the setters
// for money, experience and drops aren't called.
bool TeamRaceResultData::initialize(const proto::TeamRaceResultReceiveData& data,
                                    const proto::UserInfo& /*user_info*/, int32_t costume_id,
                                    bool is_win) {
  kind = RESULT_KIND::TEAMRACE;
  m_is_win = is_win;
  setRankInfo(data.old_rating, data.new_rating);
  m_point_info_list = data.rewards;
  setDravel(costume_id);
  // The rewards argument is empty because race rewards have another type and are kept in
  // `m_point_info_list`.
  setFriend({}, data.members);
  return true;
}

}  // namespace results
