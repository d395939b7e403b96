/*
 * Holds what a result screen reads about one finished play, built from an end reply and the user
 * record from before it. The base class has the sections that several kinds share, with setters
 * that fill them; a derived class adds what its own kind needs. Control enters through a derived
 * `initialize`, which stores `kind` and then hands parts of the reply to the setters. `setUnlock`
 * depends on `kind`, so that store comes first. Result flows later read `kind` and the unlock list
 * to choose the next scene.
 */
#pragma once

#include "net/api/quest/explore.h"
#include "net/api/quest/pvp.h"
#include "net/api/raid/battle_result.h"
#include "net/api/raid/team_race.h"
#include "net/api/story/story_play.h"

namespace results {

// Which reply the result data came from, and so which flow plays it.
NAMED_ENUM(RESULT_KIND, int32_t, EXPLORE, SOLOBATTLE, TEAMBATTLE, STORY_MAIN, STORY_SUB,
           SOLO_STORY_TEAMBATTLE, STORY_TEAMBATTLE, PVP, TEAMRACE, PETIT_RAID, ALCHEMIST);

using Rewards = std::vector<proto::ResultRewardInfo>;
using ExRewards = std::vector<proto::ExResultRewardInfo>;

// Everything that the result screen shows of one finished play. It is computed once, when the end
// reply arrives, from the reply and from the user record as it stood before.
class ResultData {
 public:
  // What counts as a bonus differs by kind: explore passes only coins, a story only friend points
  // and coins, and a team battle its whole clear reward list.
  struct BONUS {
    Rewards rewards;
    bool is_send_present = false;
  };
  struct MONEY {
    struct VALUE {
      int32_t money = 0;
    };
    int32_t get_money = 0;
    VALUE old;
    VALUE now;
  };
  struct BP {
    int32_t get_bp = 0;
  };
  struct EXP {
    struct VALUE {
      int32_t lv = 0;
      int32_t nextlv_exp = 0;  // still needed for the next level
      int32_t lv_exp = 0;      // the span of this level
      // With a span of 200 and 50 still needed, the bar stands at (200 - 50) / 200 = 0.75.
      float expper = 0;        // the fill of the level's bar, 0 to 1
      int32_t hp = 0;
      int32_t bp = 0;
      int32_t friend_ = 0;
    };
    int32_t get_exp = 0;
    VALUE old;
    VALUE now;
  };
  struct DROP {
    Rewards rewards;
    std::vector<bool> is_opens;  // the screen marks what it has revealed
    std::vector<bool> is_news;
    std::vector<DRAVEL_TYPE> dravel_types;  // `NULL_` unless it came with a burst
    bool HasUsedAutoFusion() const;
    bool HasUsedAutoLoveup() const;
  };
  struct DRAVEL {
    DRAVEL_TYPE select_dravel_type = DRAVEL_TYPE::NULL_;
    int32_t costume_id = 0;
  };
  struct FRIEND {
    std::vector<proto::FriendUserInfo> members;
    int32_t fp = 0;
  };
  struct UNLOCK {
    NAMED_ENUM(TYPE, int32_t, NONE, BATTLE, STORY, TEAMBATTLE_STORY);
    struct INFO {
      TYPE type = TYPE::NONE;
      // Becomes the page of the next scene for `BATTLE` and `TEAMBATTLE_STORY`; the `STORY` way
      // out passes page 0 instead.
      int32_t id = 0;  // a boss, a main story or a team battle story
      std::string msg;
      // A solo-only or multi-only rule fixes the start screen by itself; with `NORMAL` the kind of
      // the finished play decides.
      TEAMBATTLE_START_RULE start_rule = TEAMBATTLE_START_RULE::NORMAL;
    };
    // The unlock step walks this list by an index kept between frames, so its order and size must
    // stay fixed while a flow runs.
    std::vector<INFO> info_list;
  };
  struct CHALLENGE {
    std::vector<proto::ChallengeResultRewardInfo> rewards;
    std::vector<proto::ChallengeResultInfo> results;
  };

  virtual ~ResultData() = default;

  RESULT_KIND kind = RESULT_KIND::EXPLORE;
  BONUS bonus;
  MONEY money;
  BP bp;
  EXP exp;
  DROP drop;
  DRAVEL dravel;
  FRIEND friend_;
  UNLOCK unlock;
  // Stays empty for explore, story, PvP and race results, whose `initialize` never calls
  // `setChallenge`; test it before use.
  std::optional<CHALLENGE> challenge;
  // Filled from the solo team battle reply; the other paths leave it empty.
  std::string message;
  std::vector<DRAVEL_TYPE> unlock_buddy_dravel_types;

  void setBonus(Rewards rewards, bool is_send_present);
  void setMoney(const Rewards& rewards, int32_t old_money);
  void setBP(const Rewards& rewards);
  // Both records have the same type, so swapped arguments would still compile: the one from before
  // the play comes first.
  void setExp(const Rewards& rewards, const proto::UserInfo& old_user_info,
              const proto::UserInfo& now_user_info);
  void setDrop(const Rewards& rewards);
  // In place of `setDrop`, for a story that has unlocked bursts: their buddies, one for each.
  void setBuddyUnlockDrop(const std::vector<proto::BurstUnlockResultInfo>& burst_unlock_results);
  // Each kind's `initialize` calls this, and the virtual call reaches that kind's override.
  virtual void setDravel(int32_t costume_id);
  void setFriend(const Rewards& rewards, std::vector<proto::FriendUserInfo> members);
  // Words each notice by the kind, which must be set first.
  void setUnlock(const std::vector<proto::UnlockNotificationInfo>& unlock_notice);
  void setChallenge(std::vector<proto::ChallengeResultRewardInfo> rewards,
                    std::vector<proto::ChallengeResultInfo> results);
};

class ExploreResultData : public ResultData {
 public:
  // The names come from `battle::ExploreRun`, not from the reply, so they are those that hold at
  // the moment `initialize` runs.
  struct EXPLORE {
    std::string stage;
    std::string floor;
  };
  EXPLORE explore;

  bool initialize(const proto::ExploreEndReceiveData& data, const proto::UserInfo& user_info,
                  int32_t costume_id);
  void setDravel(int32_t costume_id) override;
};

// Serves four kinds that share one layout: `SOLOBATTLE`, `TEAMBATTLE`, `PETIT_RAID` and
// `ALCHEMIST`. Two replies feed it, each reduced to an `Outcome` first, so that the setters are
// called in a single place.
class TeamBattleResultData : public ResultData {
 public:
  struct TEAM_BATTLE {
    std::string boss;
  };
  // `npc_flags` has five entries: commander type 1 uses index 0 and type 5 index 4, so a type of 0
  // must not be turned into an index.
  struct FAME {
    ExRewards rewards;
    // By commander type - 1: played by no connected player.
    std::array<bool, 5> npc_flags{};
    int32_t bonus_fame_num = 0;
    bool is_rookie = false;
    bool HasUsedAutoFusion() const;
    bool HasUsedAutoLoveup() const;
  };
  struct STAGE {
    proto::StageQuestResultInfo quest_reward;
    bool is_send_present = false;
  };
  struct EX_BONUS {
    ExRewards host_rewards;
    bool HasUsedAutoFusion() const;
    bool HasUsedAutoLoveup() const;
  };
  struct AUTO_FUSION {
    std::vector<proto::AutoFusionResultInfo> auto_fusion_results;
  };
  struct AUTO_LOVEUP {
    std::vector<proto::AutoLoveupResultInfo> auto_loveup_results;
  };
  struct SCENE_TRANSITION {
    std::optional<proto::TeamBattleSceneTransitionInfo> info;
    Ptr<proto::UserInfo> user_info;
  };
  struct BATTLE_SCORE_INFO {
    proto::TeamBattleScoreInfo info;
  };

  TEAM_BATTLE team_battle;
  FAME fame;
  std::optional<STAGE> stage;
  EX_BONUS ex_bonus;
  AUTO_FUSION auto_fusion;
  AUTO_LOVEUP auto_loveup;
  SCENE_TRANSITION scene_transition;
  std::optional<BATTLE_SCORE_INFO> battle_score_info;

  // What the solo end and the room result replies both give.
  struct Outcome {
    // Clear rewards make up the bonus section; `result_rewards` go to money, BP, experience, drops
    // and friends.
    Rewards clear_rewards;
    bool is_send_present_clear_rewards = false;
    Rewards result_rewards;
    ExRewards fame_rewards;
    std::vector<proto::ChallengeResultRewardInfo> challenge_rewards;
    std::vector<proto::ChallengeResultInfo> challenge_results;
    std::optional<proto::StageQuestResultInfo> quest_reward;
    bool is_send_present_stage_rewards = false;
    ExRewards host_rewards;
    std::vector<proto::AutoFusionResultInfo> auto_fusion_results;
    std::vector<proto::AutoLoveupResultInfo> auto_loveup_results;
    std::vector<proto::FriendUserInfo> friends;
    std::vector<proto::UnlockNotificationInfo> unlock_notice;
    std::optional<proto::TeamBattleSceneTransitionInfo> scene_transition_info;
    // Must point to a record, since it is dereferenced for `setExp`.
    Ptr<proto::UserInfo> now_user_info;
    // Absent for a solo end, which is different from a list that says everyone is offline.
    std::optional<std::vector<int8_t>> is_online_flags;
    int32_t bonus_fame_num = 0;
    bool is_rookie = false;
    std::optional<proto::TeamBattleScoreInfo> score_info;
    std::string msg;
  };

  bool initialize(const proto::TeamBattleSoloEndReceiveData& data, const proto::UserInfo& user_info,
                  std::string boss_name, int32_t costume_id, bool is_rookie);
  bool initialize(const proto::TeamBattleResultReceiveData& data, const proto::UserInfo& user_info,
                  std::string boss_name, int32_t costume_id, bool is_rookie);
  // Both overloads above end here. It doesn't set `kind`, so a direct caller must do that before.
  bool initialize(Outcome outcome, const proto::UserInfo& old_user_info, std::string boss_name,
                  int32_t costume_id);

  void setFameBonus(ExRewards fame_rewards, int32_t bonus_fame_num,
                    const std::vector<proto::FriendUserInfo>& friend_infos,
                    const std::optional<std::vector<int8_t>>& is_online_flags, bool is_rookie);
  void SetStageBonus(std::optional<proto::StageQuestResultInfo> quest_reward,
                     bool is_send_present_stage_rewards);
  void setExBonus(ExRewards host_rewards) { ex_bonus = {std::move(host_rewards)}; }
  void setAutoFusionResult(std::vector<proto::AutoFusionResultInfo> list) {
    auto_fusion = {std::move(list)};
  }
  void setAutoLoveupResult(std::vector<proto::AutoLoveupResultInfo> list) {
    auto_loveup = {std::move(list)};
  }
  void setBattleScoreInfo(const std::optional<proto::TeamBattleScoreInfo>& score);
  void setDravel(int32_t costume_id) override;
};

class StoryResultData : public ResultData {
 public:
  bool initialize(const proto::StoryMainEndReceiveData& data, const proto::UserInfo& user_info,
                  int32_t costume_id);
  bool initialize(const proto::StorySubEndReceiveData& data, const proto::UserInfo& user_info,
                  int32_t costume_id);
  // `is_solo` picks between two kinds, and that later decides which start screen a `NORMAL` battle
  // notice opens.
  bool initialize(const proto::StoryTeamBattleEndReceiveData& data,
                  const proto::UserInfo& user_info, int32_t costume_id, bool is_solo,
                  const std::vector<proto::BurstUnlockResultInfo>& burst_unlock_results);
  bool initialize(const Rewards& clear_rewards, int8_t is_send_present,
                  const std::vector<proto::UnlockNotificationInfo>& unlock_notice,
                  const proto::UserInfo& old_user_info, const proto::UserInfo& now_user_info,
                  int32_t costume_id,
                  const std::vector<proto::BurstUnlockResultInfo>& burst_unlock_results);
  // The friend points and coins among the clear rewards.
  static Rewards getBonusRewards(const Rewards& rewards);
  void setDravel(int32_t costume_id) override;
};

class PvPResultData : public ResultData {
 public:
  struct PVP {
    int32_t battle_mode = 0;  // a PVP_BATTLE_TYPE
    int32_t bf_pvp_point = 0;
    int32_t af_pvp_point = 0;
    bool is_win = false;
  };
  PVP pvp;

  bool initialize(const proto::PvpOnlineResultReceiveData& data, int32_t costume_id,
                  int32_t battle_mode);
  bool initialize(int32_t battle_mode, int32_t af_pvp_point, int32_t bf_pvp_point,
                  int32_t costume_id, bool is_win);
  void setDravel(int32_t costume_id) override;
};

class TeamRaceResultData : public ResultData {
 public:
  // Holds the reply's old and new rating: 1500 then 1520 gives `m_before_rank` 1500 and
  // `m_after_rank` 1520.
  struct RankInfo {
    int32_t m_before_rank = 0;
    int32_t m_after_rank = 0;
  };
  bool m_is_win = false;
  RankInfo m_rank_info;
  std::vector<proto::TeamRaceRewardInfo> m_point_info_list;

  bool initialize(const proto::TeamRaceResultReceiveData& data, const proto::UserInfo& user_info,
                  int32_t costume_id, bool is_win);
  void setRankInfo(int32_t old_rating, int32_t new_rating) {
    m_rank_info = {old_rating, new_rating};
  }
  void setDravel(int32_t costume_id) override;
};

}  // namespace results
