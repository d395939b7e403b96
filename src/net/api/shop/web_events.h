/*
 * Describes the messages of a collaboration page and of a score ranking page, together with the
 * result record that event replies embed. The festival and vote messages use that record too, so a
 * change to its fields alters their replies as well. A ranking reply nests three levels: a ranking
 * for a quest type, its entries by rank, and the users of an entry.
 */
#pragma once

#include "engine/prelude.h"

namespace proto {

// The result of an event page's own processing, beside the envelope's.
struct CommonRes {
  int32_t res_code = 0;
  std::string res_str;
  FIELDS(res_code, res_str);
};

struct TarveshOlmoCollaboShowSendData {
  int32_t collaboration_id = 0;
  FIELDS(collaboration_id);
};

struct TarveshOlmoCollaboShowReceiveData {
  int8_t is_played = 0;
  int32_t user_count = 0;
  CommonRes res;
  FIELDS(is_played, user_count, res);
};

struct TarveshOlmoCollaboPlaySendData {
  int32_t collaboration_id = 0;
  int8_t is_installed = 0;
  FIELDS(collaboration_id, is_installed);
};

struct TarveshOlmoCollaboPlayReceiveData {
  CommonRes res;
  std::string url;
  FIELDS(res, url);
};

struct WebScoreRankingUserInfo {
  std::string name;
  std::string honor;
  FIELDS(name, honor);
};

// Rank and score are held once for a list of users, so players who tie fit in one entry: two names
// under rank 3 are both third.
struct WebScoreRankingUserListInfo {
  int32_t rank = 0;
  int64_t score = 0;
  int8_t view_type = 0;
  std::vector<WebScoreRankingUserInfo> users;
  FIELDS(rank, score, view_type, users);
};

struct WebScoreRankingBorderInfo {
  int32_t rank = 0;
  // 64 bits wide, as scores are throughout the ranking; storing one in an `int32_t` would lose
  // anything above 2147483647.
  int64_t score = 0;
  FIELDS(rank, score);
};

struct WebScoreRankingInfo {
  int32_t quest_type = 0;
  int32_t rank = 0;
  int64_t score = 0;
  std::vector<WebScoreRankingUserListInfo> user_list;
  std::vector<WebScoreRankingBorderInfo> border_list;
  FIELDS(quest_type, rank, score, user_list, border_list);
};

struct WebScoreRankingShowSendData {
  int32_t score_rankingid = 0;  // a boss id
  FIELDS(score_rankingid);
};

struct WebScoreRankingShowReceiveData {
  CommonRes res;
  std::string name;
  std::string time_text;
  std::string reward_url;
  std::vector<WebScoreRankingInfo> ranking_list;
  FIELDS(res, name, time_text, reward_url, ranking_list);
};

}  // namespace proto
