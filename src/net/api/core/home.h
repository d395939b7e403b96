#pragma once

#include "engine/prelude.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"

namespace proto {

struct LoginBonusDailyInfo {
  ResultRewardInfo reward;
  int32_t day_num = 0;
  std::string comment;
  int8_t is_result_reward_in_present_box = 0;
  FIELDS(reward, day_num, comment, is_result_reward_in_present_box);
};

struct LoginBonusTotalInfo {
  ResultRewardInfo reward;
  int32_t day_num = 0;
  std::string comment;
  int8_t is_result_reward_in_present_box = 0;
  FIELDS(reward, day_num, comment, is_result_reward_in_present_box);
};

struct LoginBonusBeginnerInfo {
  std::vector<ResultRewardInfo> reward;  // the whole series, one a day
  int32_t day_num = 0;                   // from 1
  std::string comment;
  int8_t is_result_reward_in_present_box = 0;
  FIELDS(reward, day_num, comment, is_result_reward_in_present_box);
};

struct LoginRewardInfo {
  RewardInfo reward;
  int32_t day_num = 0;
  int8_t is_feature = 0;  // drawn highlighted
  FIELDS(reward, day_num, is_feature);
};

struct LoginBonusEventInfo {
  std::vector<LoginRewardInfo> view_rewards;
  std::vector<RewardInfo> get_reward;  // what this visit grants
  int32_t day_num = 0;
  int8_t is_result_reward_in_present_box = 0;
  std::string name;  // shown when there is no picture
  std::string text;
  int32_t pictid = 0;
  std::string start_date;
  std::string end_date;
  FIELDS(view_rewards, get_reward, day_num, is_result_reward_in_present_box, name, text, pictid,
         start_date, end_date);
};

// No reply carries one, but the login bonus windows can show it.
struct LoginBonusAccumulateInfo {
  std::vector<LoginRewardInfo> view_reward;
  ResultRewardInfo get_reward;
  int32_t day_num = 0;
  std::string comment;
  int8_t is_result_reward_in_present_box = 0;
  FIELDS(view_reward, get_reward, day_num, comment, is_result_reward_in_present_box);
};

struct HomeBannerInfo {
  int32_t home_banner_type = 0;  // 1 explore, 2 gacha, 4 team battle
  std::string image_url;
  std::string open_url;
  std::vector<std::string> infomation;
  int32_t eventid = 0;
  FIELDS(home_banner_type, image_url, open_url, infomation, eventid);
};

struct QuestReceiveInfo {
  int32_t questid = 0;
  std::vector<RewardInfo> reward;
  int64_t feature_flag = 0;
  std::string title;
  std::string description;
  std::vector<std::string> receive_comment;
  std::vector<HomeBannerInfo> home_banner;
  FIELDS(questid, reward, feature_flag, title, description, receive_comment, home_banner);
};

struct QuestClearInfo {
  int32_t questid = 0;
  std::vector<ResultRewardInfo> reward;
  int64_t feature_flag = 0;
  std::string title;
  std::string description;
  std::vector<std::string> clear_comment;
  FIELDS(questid, reward, feature_flag, title, description, clear_comment);
};

struct QuestInfo {
  std::vector<QuestReceiveInfo> new_quest;
  std::vector<QuestClearInfo> clear_quest;
  std::vector<QuestReceiveInfo> now_quest;
  FIELDS(new_quest, clear_quest, now_quest);
};

struct FPRewardInfo {
  int32_t from_user_num = 0;
  int32_t get_fp = 0;
  FIELDS(from_user_num, get_fp);
};

struct RookieBonusRewardInfo {
  int32_t id = 0;
  int32_t multi_clear_num = 0;
  std::vector<RewardInfo> reward;
  FIELDS(id, multi_clear_num, reward);
};

struct RookieBonusInfo {
  int32_t start_time = 0;
  int32_t end_time = 0;
  int32_t multi_clear_num = 0;
  std::vector<RookieBonusRewardInfo> preview_rewards;
  std::vector<RewardInfo> received_rewards;
  FIELDS(start_time, end_time, multi_clear_num, preview_rewards, received_rewards);
};

struct HomeEventInfo {
  int32_t eventid = 0;
  int32_t button_pictid = 0;
  int32_t end_time = 0;
  FIELDS(eventid, button_pictid, end_time);
};

struct HomeScoreRankingInfo {
  std::string name_text;
  std::string solo_text;
  std::string multi_text;
  FIELDS(name_text, solo_text, multi_text);
};

struct HomeShowSendData {
  FIELDS();
};

// Everything that the home screen shows. Times are Unix seconds.
struct HomeShowReceiveData {
  Ptr<UserInfo> user = makePtr<UserInfo>();
  std::vector<LoginBonusDailyInfo> login_bonus_daily;
  std::vector<LoginBonusBeginnerInfo> login_bonus_beginner;
  std::vector<LoginBonusTotalInfo> login_bonus_total;
  std::vector<LoginBonusEventInfo> login_bonus_event;
  std::vector<QuestInfo> quests;
  std::vector<HomeBannerInfo> banners;
  std::vector<FPRewardInfo> fp_reward;
  int32_t server_time = 0;
  int32_t background = 0;
  int32_t purchase_bonus_end_time = 0;
  int32_t purchase_present_end_time = 0;
  std::vector<RookieBonusInfo> rookie_bonus;
  std::vector<HomeEventInfo> home_event;
  int32_t appear_towerid = 0;
  int32_t challenge = 0;
  std::vector<HomeScoreRankingInfo> score_ranking;
  FIELDS(user, login_bonus_daily, login_bonus_beginner, login_bonus_total, login_bonus_event,
         quests, banners, fp_reward, server_time, background, purchase_bonus_end_time,
         purchase_present_end_time, rookie_bonus, home_event, appear_towerid, challenge,
         score_ranking);
};

}  // namespace proto
