#pragma once

#include "engine/prelude.h"
#include "net/api/raid/partners.h"
#include "net/api/records/battle.h"
#include "net/api/records/offer.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

struct TeamBattleSoloDropInfo {
  int32_t enemy_idx = 0;
  std::vector<RewardInfo> drops;
  FIELDS(enemy_idx, drops);
};

// One battle of a run.
struct TeamBattleSoloBattleInfo {
  int32_t enemy_partyid = 0;
  int8_t enemy_type = 0;
  std::vector<TeamBattleSoloDropInfo> drop;
  std::vector<RewardInfo> event_special_reward;
  std::vector<MinistoryTalkInfo> talk_infos;  // at its start and at its end
  std::vector<std::string> play_logs;         // from commander type 1 on
  FIELDS(enemy_partyid, enemy_type, drop, event_special_reward, talk_infos, play_logs);
};

// Extra rows for the master tables: the first text of each list is a whole CSV.
struct TeamBattleCsvContainerInfo {
  std::vector<std::string> enemy;
  std::vector<std::string> enemy_lvup;
  std::vector<std::string> skill_enemy;
  std::vector<std::string> skill_role_enemy;
  FIELDS(enemy, enemy_lvup, skill_enemy, skill_role_enemy);
};

struct TeamBattleSoloStartSendData {
  int32_t bossid = 0;
  DRAVEL_TYPE deck_dravel_type{};
  int8_t deck_dravel_type_idx = 0;
  std::vector<PartnerDeckSelectInfo> partner_deck_selects;
  FIELDS(bossid, deck_dravel_type, deck_dravel_type_idx, partner_deck_selects);
};

struct TeamBattleSoloStartReceiveData {
  AvatarInfo avatar;
  std::vector<PartnerDeckInfo> partner_deck;
  int32_t seed = 0;
  std::vector<TeamBattleSoloBattleInfo> battles;
  int8_t is_unlimited_free_continue = 0;
  int32_t unlimited_free_continue_lv = 0;
  int32_t free_continue_remain = 0;
  int32_t cost_initial = 0;
  int32_t burst_gauge_initial = 0;
  int8_t is_active_only_burst_gauge_initial = 0;
  int32_t hold_max = 0;
  int32_t end_turn = 0;
  int32_t is_solo_online = 0;  // not 0: the server runs the rules
  std::vector<TeamBattleCsvContainerInfo> container;
  int32_t start_time = 0;
  FIELDS(avatar, partner_deck, seed, battles, is_unlimited_free_continue,
         unlimited_free_continue_lv, free_continue_remain, cost_initial, burst_gauge_initial,
         is_active_only_burst_gauge_initial, hold_max, end_turn, is_solo_online, container,
         start_time);
};

// The lists have an entry for each battle of the run.
struct TeamBattleSoloContinueSendData {
  PAY_TYPE pay_type{};
  int32_t progress = 0;  // the battle, from 1
  std::vector<std::string> input_cmd;
  std::vector<int32_t> enemy_dead_bit;
  FIELDS(pay_type, progress, input_cmd, enemy_dead_bit);
};

struct TeamBattleSoloContinueReceiveData {
  int32_t coin = 0;
  int32_t coin_free = 0;
  int32_t free_continue_remain = 0;
  FIELDS(coin, coin_free, free_continue_remain);
};

}  // namespace proto
