/*
 * Describes the messages for viewing a vote and its candidates, casting tickets and claiming the
 * bonus for a tweet. All four requests carry a `voteid`, and the candidate list supplies the
 * `chara_id` that a ticket request adds. Each reply embeds a `CommonRes` with the result of the
 * action itself.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/shop/web_events.h"

// The character vote. No screen sends these requests.

namespace proto {

struct VoteCharaInfo {
  int32_t chara_id = 0;
  int32_t icon_id = 0;
  int32_t vote_count = 0;
  std::string name;
  FIELDS(chara_id, icon_id, vote_count, name);
};

struct VoteTopSendData {
  int32_t voteid = 0;
  FIELDS(voteid);
};

struct VoteTopReceiveData {
  CommonRes res;
  std::string info;
  int32_t state = 0;
  FIELDS(res, info, state);
};

struct VoteCharaShowSendData {
  int32_t voteid = 0;
  FIELDS(voteid);
};

struct VoteCharaShowReceiveData {
  CommonRes res;
  int32_t ticket_num = 0;
  // Travels as a field of its own, and nothing here ties it to `chara_list.size()`, which is the
  // bound for indexing the list.
  int32_t chara_list_len = 0;
  std::vector<VoteCharaInfo> chara_list;
  std::string info;
  std::string use_tweet_msg;
  std::string use_ticket_msg;
  FIELDS(res, ticket_num, chara_list_len, chara_list, info, use_tweet_msg, use_ticket_msg);
};

struct VoteUseTicketSendData {
  int32_t voteid = 0;
  int32_t ticket_num = 0;
  int32_t chara_id = 0;
  FIELDS(voteid, ticket_num, chara_id);
};

struct VoteUseTicketReceiveData {
  CommonRes res;
  // One entry of the same type as those in `chara_list`, so its `chara_id` finds the entry that it
  // updates.
  VoteCharaInfo upd_chara_info;
  int32_t ticket_num = 0;
  std::string result_msg;
  std::string use_ticket_msg;
  int32_t is_reward = 0;
  FIELDS(res, upd_chara_info, ticket_num, result_msg, use_ticket_msg, is_reward);
};

struct VoteTweetBonusSendData {
  int32_t voteid = 0;
  FIELDS(voteid);
};

struct VoteTweetBonusReceiveData {
  CommonRes res;
  int32_t ticket_num = 0;
  std::string result_msg;
  std::string use_tweet_msg;
  int32_t is_reward = 0;
  FIELDS(res, ticket_num, result_msg, use_tweet_msg, is_reward);
};

}  // namespace proto
