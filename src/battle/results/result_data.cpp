/*
 * Turns the rewards and notices received after a battle into the values that the result screens
 * show. Each setter fills one part of ResultData from its arguments, and some also ask CardMgr for
 * the selected deck or the card's nature. setUnlock and setFameBonus read kind, so it has to be
 * set before them. setBuddyUnlockDrop is the one setter that also writes outside the data, into
 * GameMgr and CardMgr. The subclasses differ mainly in where setDravel finds the commander and the
 * costume.
 */
#include "battle/results/result_data.h"

#include "app/session/game_mgr.h"
#include "app/session/session_types.h"
#include "battle/results/explore_run.h"
#include "cards/box/card_mgr.h"
#include "shared/text/str_table.h"

namespace results {
namespace {

using enum REWARD_TYPE;
using TYPE = ResultData::UNLOCK::TYPE;

// Adds up the amounts of one type and gives 0 when the list holds none of it. Money, BP,
// experience and friend points are all gathered this way from the same kind of list.
int32_t sumOf(const Rewards& rewards, REWARD_TYPE type) {
  int32_t sum = 0;
  for (const proto::ResultRewardInfo& each : rewards) {
    if (each.reward.type == type) sum += each.reward.num;
  }
  return sum;
}

ResultData::EXP::VALUE levelOf(const proto::UserInfo& user) {
  ResultData::EXP::VALUE value{.lv = user.lv,
                               .nextlv_exp = user.next_lv_exp,
                               .lv_exp = user.now_lv_exp + user.next_lv_exp,
                               .bp = user.bp_max,
                               .friend_ = user.friend_max};
  // expper is the filled share of the level's bar. With 30 earned and 70 to go, lv_exp is 100 and
  // expper is 1 - 70/100 = 0.3. A span of 0 would divide by zero, so it counts as a full bar.
  value.expper = value.lv_exp == 0 ? 1.0f
                                   : std::clamp(1.0f - static_cast<float>(value.nextlv_exp) /
                                                           static_cast<float>(value.lv_exp),
                                                0.0f, 1.0f);
  return value;
}

// Gold, experience, BP and friend points are left out, because sumOf counts them and they would
// otherwise also turn up among the drops.
bool isDrop(REWARD_TYPE type) {
  return type == CARD || type == COMPLETE_ITEM || type == ITEM || type == CARD_STACK ||
         type == SPHR || type == BUDDY;
}

// Narrower than isDrop: ITEM and COMPLETE_ITEM are shown as drops but never marked as new.
bool isNewKind(REWARD_TYPE type) {
  return type == CARD || type == CARD_STACK || type == SPHR || type == BUDDY;
}

bool stackedCard(int32_t id) {
  const Ref<CardMgr> cards = CardMgr::getInstance();
  // Without a CardMgr no card counts as stacked, and setDrop then keeps each entry apart.
  return cards && cards->isStackCard(id);
}

// Whether a boss unlocked by this result is fought in a room.
bool isRoomUnlock(RESULT_KIND kind, TEAMBATTLE_START_RULE rule) {
  using enum RESULT_KIND;
  // After the solo kinds only a MULTI_ONLY boss counts as a room fight; after the team kinds a
  // NORMAL one does too. The same NORMAL boss thus gives false after SOLOBATTLE and true after
  // TEAMBATTLE.
  switch (kind) {
    case SOLOBATTLE:
    case SOLO_STORY_TEAMBATTLE:
    case ALCHEMIST: return rule == TEAMBATTLE_START_RULE::MULTI_ONLY;
    case TEAMBATTLE:
    case STORY_TEAMBATTLE:
      return rule == TEAMBATTLE_START_RULE::MULTI_ONLY || rule == TEAMBATTLE_START_RULE::NORMAL;
    default: return false;
  }
}

std::optional<FEATURE_TYPE> burstFeatureOf(DRAVEL_TYPE type) {
  switch (type) {
    case DRAVEL_TYPE::MERCENARY: return FEATURE_TYPE::BURST_DRAVEL_MERCENARY;
    case DRAVEL_TYPE::GOLDWARDEN: return FEATURE_TYPE::BURST_DRAVEL_GOLDWARDEN;
    case DRAVEL_TYPE::THIEF: return FEATURE_TYPE::BURST_DRAVEL_THIEF;
    case DRAVEL_TYPE::SINGER: return FEATURE_TYPE::BURST_DRAVEL_SINGER;
    default: return std::nullopt;
  }
}

// Serves two kinds of list. Elements that wrap their reward in result_reward are read through it,
// the others directly, and the choice is made at compile time for the element type. The member
// pointer says which counter is tested; an empty list gives false.
template <class List>
bool anyUsed(const List& list, int32_t proto::ResultRewardInfo::*field) {
  return std::ranges::any_of(list, [field](const auto& each) {
    if constexpr (requires { each.result_reward; })
      return each.result_reward.*field != 0;
    else
      return each.*field != 0;
  });
}

DRAVEL_TYPE selectedDravelType() {
  const Ref<CardMgr> cards = CardMgr::getInstance();
  return cards ? cards->select_deck_dravel_type() : DRAVEL_TYPE::NULL_;
}

}  // namespace

bool ResultData::DROP::HasUsedAutoFusion() const {
  return anyUsed(rewards, &proto::ResultRewardInfo::auto_fusion_used);
}
bool ResultData::DROP::HasUsedAutoLoveup() const {
  return anyUsed(rewards, &proto::ResultRewardInfo::auto_loveup_used);
}
bool TeamBattleResultData::FAME::HasUsedAutoFusion() const {
  return anyUsed(rewards, &proto::ResultRewardInfo::auto_fusion_used);
}
bool TeamBattleResultData::FAME::HasUsedAutoLoveup() const {
  return anyUsed(rewards, &proto::ResultRewardInfo::auto_loveup_used);
}
bool TeamBattleResultData::EX_BONUS::HasUsedAutoFusion() const {
  return anyUsed(host_rewards, &proto::ResultRewardInfo::auto_fusion_used);
}
bool TeamBattleResultData::EX_BONUS::HasUsedAutoLoveup() const {
  return anyUsed(host_rewards, &proto::ResultRewardInfo::auto_loveup_used);
}

void ResultData::setBonus(Rewards rewards, bool is_send_present) {
  bonus = {std::move(rewards), is_send_present};
}

void ResultData::setMoney(const Rewards& rewards, int32_t old_money) {
  money = {};
  money.get_money = sumOf(rewards, GOLD);
  money.old.money = old_money;
  // The new total is worked out here from the rewards: 300 gold on top of an old 1200 gives 1500.
  money.now.money = money.get_money + old_money;
}

void ResultData::setBP(const Rewards& rewards) { bp = {sumOf(rewards, REWARD_TYPE::BP)}; }

void ResultData::setExp(const Rewards& rewards, const proto::UserInfo& old_user_info,
                        const proto::UserInfo& now_user_info) {
  // Both ends go through levelOf, so the levels and bars before and after are measured alike.
  exp = {sumOf(rewards, REWARD_TYPE::EXP), levelOf(old_user_info), levelOf(now_user_info)};
}

void ResultData::setDrop(const Rewards& rewards) {
  drop = {};
  for (const proto::ResultRewardInfo& reward : rewards) {
    if (!isDrop(reward.reward.type)) continue;
    const auto same = std::ranges::find(drop.rewards, reward.reward.reward_typeid,
                                        [](const auto& kept) { return kept.reward.reward_typeid; });
    // Repeats of a stacked card are merged into its first entry: amounts of 2 and 3 become one
    // entry of 5, and the auto fusion counts add up too. The first entry's is_new stays as it was.
    // Repeats of anything else each keep an entry of their own.
    if (same != drop.rewards.end() && stackedCard(reward.reward.reward_typeid)) {
      same->reward.num += reward.reward.num;
      same->auto_fusion_used += reward.auto_fusion_used;
    } else {
      drop.rewards.push_back(reward);
    }
  }
  // The flag lists run parallel to drop.rewards, one element for each entry at the same index.
  // They are built only after merging, since a merged reward has no entry of its own.
  for (const proto::ResultRewardInfo& kept : drop.rewards) {
    drop.is_opens.push_back(false);
    drop.is_news.push_back(isNewKind(kept.reward.type) && kept.is_new != 0);
    drop.dravel_types.push_back(DRAVEL_TYPE::NULL_);
  }
}

void ResultData::setBuddyUnlockDrop(const std::vector<proto::BurstUnlockResultInfo>& results) {
  drop = {};
  std::vector<DRAVEL_TYPE> types;
  const Ref<GameMgr> game = GameMgr::getInstance();
  const Ref<CardMgr> cards = CardMgr::getInstance();
  for (const proto::BurstUnlockResultInfo& result : results) {
    for (const proto::ResultRewardInfo& reward : result.rewards) {
      if (reward.reward.type == BUDDY) drop.rewards.push_back(reward);
    }
    types.push_back(result.dravel_type);
    const std::optional<FEATURE_TYPE> feature = burstFeatureOf(result.dravel_type);
    if (game && game->notification_info() && feature) {
      // The 1 is widened to 64 bits before the shift, so that feature numbers of 31 and above
      // still fit. The bit is added to the flags already set.
      game->notification_info()->unlock_feature_flag |= int64_t{1} << toInt(*feature);
    }
    // What was unlocked is also entered in CardMgr, buddies and decks alike. Without a CardMgr
    // only this step is skipped; the drop and the types have been recorded by then.
    if (!cards) continue;
    for (const Ptr<proto::BuddyInfo>& buddy : result.new_buddys) cards->addBuddyInfo(buddy);
    for (const Ptr<proto::DeckInfo>& deck : result.decks) cards->SetDeckInfo(deck);
  }
  // Each result brings one buddy; a type without its buddy is shown as none.
  for (size_t i = 0; i < drop.rewards.size(); ++i) {
    drop.is_opens.push_back(false);
    drop.is_news.push_back(drop.rewards[i].is_new != 0);
    drop.dravel_types.push_back(i < types.size() ? types[i] : DRAVEL_TYPE::NULL_);
  }
  // Moved out last, because the loop above still reads types by index.
  unlock_buddy_dravel_types = std::move(types);
}

// The base data has no commander of its own, so the costume is ignored and dravel is cleared; the
// subclasses override this.
void ResultData::setDravel(int32_t /*costume_id*/) { dravel = {}; }

void ResultData::setFriend(const Rewards& rewards, std::vector<proto::FriendUserInfo> members) {
  friend_ = {std::move(members), sumOf(rewards, FP)};
}

void ResultData::setUnlock(const std::vector<proto::UnlockNotificationInfo>& unlock_notice) {
  unlock = {};
  for (const proto::UnlockNotificationInfo& notice : unlock_notice) {
    for (const proto::UnlockBattleNotificationInfo& boss : notice.battle) {
      // Entry 5 is the wording for a boss fought in a room, entry 4 the one for all others. The
      // answer depends on kind, the kind of the battle just finished.
      const int32_t text = isRoomUnlock(kind, boss.start_rule) ? 5 : 4;
      unlock.info_list.push_back(
          {TYPE::BATTLE, boss.bossid,
           StrTable::format(StrTable::RESULT, 1, text, boss.name, boss.difficulty),
           boss.start_rule});
    }
    for (const proto::UnlockTeamBattleStoryNotificationInfo& story : notice.teambattle_story) {
      unlock.info_list.push_back({TYPE::TEAMBATTLE_STORY, story.story_teambattleid,
                                  StrTable::format(StrTable::RESULT, 1, 4, story.name, story.title),
                                  TEAMBATTLE_START_RULE::NORMAL});
    }
    for (const proto::UnlockStoryNotificationInfo& story : notice.story) {
      const int32_t id = story.story_mainid;
      // The id packs its numbers in decimal pairs: the last two digits are passed on as they are,
      // and part is the pair before them. For 10203, id / 100 is 102 and id / 10000 * 100 is 100,
      // so part is 2, and id % 100 is 3.
      const int32_t part = id / 100 - id / 10000 * 100;
      unlock.info_list.push_back(
          {TYPE::STORY, id, StrTable::format(StrTable::RESULT, 1, 2, part, id % 100, story.title),
           TEAMBATTLE_START_RULE::NORMAL});
    }
  }
}

void ResultData::setChallenge(std::vector<proto::ChallengeResultRewardInfo> rewards,
                              std::vector<proto::ChallengeResultInfo> results) {
  // With both lists empty there is no challenge at all, rather than an empty one. One filled list
  // is enough to create it.
  if (rewards.empty() && results.empty()) return challenge.reset();
  challenge = CHALLENGE{std::move(rewards), std::move(results)};
}

void ExploreResultData::setDravel(int32_t costume_id) {
  const proto::ExploreStartReceiveData* start = battle::ExploreRun::startData();
  // The type recorded when the exploration started comes first; the deck selected now is only the
  // fallback when there is no start data.
  dravel = {start ? start->dravel_type : selectedDravelType(), costume_id};
}

void TeamBattleResultData::setDravel(int32_t costume_id) {
  dravel = {selectedDravelType(), costume_id};
}

void PvPResultData::setDravel(int32_t costume_id) { dravel = {selectedDravelType(), costume_id}; }

void TeamRaceResultData::setDravel(int32_t costume_id) {
  dravel = {selectedDravelType(), costume_id};
}

void StoryResultData::setDravel(int32_t /*costume_id*/) {
  const DRAVEL_TYPE type = selectedDravelType();
  // The costume passed in is ignored and looked up among the avatars instead, where type n has
  // index n - 1. It stays 0 for ALCHEMIST, without a CardMgr, or when the index lies outside the
  // list.
  dravel = {type, 0};
  const Ref<CardMgr> cards = CardMgr::getInstance();
  const int32_t index = toInt(type) - 1;
  if (type == DRAVEL_TYPE::ALCHEMIST || !cards || index < 0) return;
  const auto& avatars = cards->cardshow_data().avatars;
  if (index < std::ssize(avatars)) dravel.costume_id = avatars.at(index).costumeid;
}

void TeamBattleResultData::setFameBonus(ExRewards fame_rewards, int32_t bonus_fame_num,
                                        const std::vector<proto::FriendUserInfo>& friend_infos,
                                        const std::optional<std::vector<int8_t>>& is_online_flags,
                                        bool is_rookie) {
  fame = {std::move(fame_rewards), {}, bonus_fame_num, is_rookie};
  // Every slot begins as an NPC, and the player's own is then cleared. Type n owns slot n - 1;
  // flagOf returns null for a type outside the array, and such a type is skipped.
  fame.npc_flags.fill(true);
  const auto flagOf = [this](DRAVEL_TYPE type) -> bool* {
    const int32_t index = toInt(type) - 1;
    return index >= 0 && index < std::ssize(fame.npc_flags) ? &fame.npc_flags.at(index) : nullptr;
  };
  if (bool* own = flagOf(selectedDravelType())) *own = false;
  // Only a TEAMBATTLE result with online flags can clear further slots; in the other cases all but
  // the player's own stay NPCs.
  if (!is_online_flags || kind != RESULT_KIND::TEAMBATTLE) return;
  for (size_t j = 0; j < friend_infos.size() && j < is_online_flags->size(); ++j) {
    // Flags and friends are matched by position, and the shorter list ends the loop. An online
    // flag of 0 marks the friend's slot as an NPC, any other value as a player.
    if (bool* flag = flagOf(friend_infos[j].dravel_type)) *flag = is_online_flags->at(j) == 0;
  }
}

void TeamBattleResultData::SetStageBonus(std::optional<proto::StageQuestResultInfo> quest_reward,
                                         bool is_send_present_stage_rewards) {
  // Cleared first, so that a result without a quest reward does not keep the stage of an earlier
  // call.
  stage.reset();
  if (quest_reward) stage = STAGE{std::move(*quest_reward), is_send_present_stage_rewards};
}

void TeamBattleResultData::setBattleScoreInfo(
    const std::optional<proto::TeamBattleScoreInfo>& score) {
  // Unlike the stage bonus, a missing score leaves the stored one as it was.
  if (score) battle_score_info = BATTLE_SCORE_INFO{*score};
}

}  // namespace results
