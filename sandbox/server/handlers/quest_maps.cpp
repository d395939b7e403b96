#include "sandbox/server/handlers/quest_maps.h"

#include "net/api/quest/stage_quest.h"
#include "net/api/quest/tower_quest.h"
#include "net/api/raid/boss_details.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/challenge_results.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/presents.h"
#include "sandbox/server/handlers/raid.h"
#include "shared/global/global.h"

namespace sandbox {
namespace {

using namespace proto;
using enum REWARD_TYPE;

// An area id or tower id of 0 asks for the one that is open now.
constexpr int32_t kAreaId = 1;
constexpr int32_t kTowerId = 1;
constexpr int32_t kAreaDays = 6;
constexpr int32_t kFullHp = 1000;
constexpr int32_t kTowerLossesAllowed = 3;

struct StageRow {
  int32_t stageid;
  std::vector<int32_t> require_stageid;
  int32_t stage_type;
  int32_t posX;
  int32_t posY;
  std::string boss_name;
  int32_t pictid;
  // Of the boss, in thousandths; 0 when it has fallen.
  int32_t hp_rate;
  int32_t point;
};

const StageRow kStages[] = {
    {101, {}, 1, 170, 40, "Cinder Hound", 10001001, 0, 1'400},
    {102, {101}, 2, 430, -130, "Ash Warden", 10002001, 640, 350},
    {103, {101}, 3, 440, 170, "Smoulder Twins", 10003001, kFullHp, 0},
    {104, {102, 103}, 100, 720, 20, "The Ember Tyrant", 10005001, kFullHp, 0},
    {105, {104}, 101, 900, -160, "Hollow Flame", 10006001, kFullHp, 0},
};

bool isCleared(const StageRow& row) { return row.hp_rate == 0; }

const StageRow* stageOf(int32_t stageid) {
  for (const StageRow& row : kStages) {
    if (row.stageid == stageid) return &row;
  }
  return nullptr;
}

// A stage opens once every stage before it has fallen.
bool isOpen(const StageRow& row) {
  return std::ranges::all_of(row.require_stageid, [](int32_t id) {
    const StageRow* before = stageOf(id);
    return before && isCleared(*before);
  });
}

// The boss stage drops more, and the second stage pays more gold and experience.
int32_t bonusOf(const StageRow& row) {
  if (row.stage_type == 100) return 1 << toInt(BOSS_BONUS::DROP_UP);
  if (row.stage_type == 2) return 1 << toInt(BOSS_BONUS::GOLD_UP) | 1 << toInt(BOSS_BONUS::EXP_UP);
  return 0;
}

TeamBattleBossInfo bossOf(const StageRow& row, int32_t index) {
  const bool is_hard = index == 1;
  return {.bossid = row.stageid * 10 + index,
          .end_turn = is_hard ? 10 : 0,
          .difficulty = is_hard ? "Hard" : "Normal",
          .bp_use = is_hard ? 20 : 10,
          .bp_use_half = is_hard ? 10 : 5,
          .is_continue = static_cast<int8_t>(is_hard ? 0 : 1),
          .pictid = row.pictid,
          .state = isCleared(row) ? 2 : 0,
          .hint = "Strike before its flames gather."};
}

StageQuestRaidBoss raidBossOf(const StageRow& row) {
  StageQuestRaidBoss boss{.hp_rate = row.hp_rate, .point = row.point};
  boss.boss_group = {.boss_groupid = row.stageid,
                     .stage_type = STAGE_TYPE::STAGE_QUEST,
                     .name = row.boss_name,
                     .pictid = row.pictid,
                     .stage_quest_areaid = kAreaId,
                     .bosses = {bossOf(row, 0), bossOf(row, 1)},
                     .bonus_flag = bonusOf(row)};
  boss.clear_reward = {{.is_already = static_cast<int8_t>(isCleared(row)),
                        .need_point = 1'000,
                        .rewards = {{COIN, 5}, {GOLD, 3'000}}}};
  boss.attack_reward = {{.need_point = 300, .rewards = {{GOLD, 1'000}}},
                        {.need_point = 800, .rewards = {{ITEM, 1, 1013}, {GOLD, 2'000}}},
                        {.need_point = 1'500, .rewards = {{COIN, 10}}}};
  return boss;
}

// The first visit tells of the stage that fell before it, and releases its routes.
struct StageQuestVisits {
  int32_t count = 0;
  FIELDS(count);
};

void stageQuestShow(Call& call, const StageQuestShowSendData& request,
                    StageQuestShowReceiveData& reply) {
  require(request.areaid == 0 || request.areaid == kAreaId, SV_ERR::GENERIC,
          "That area is not open.");
  StageQuestInfo& area = reply.stage_quest;
  area = {.areaid = kAreaId,
          .area_name = "Ashen Marches",
          .area_pictid = kAreaId,
          .reset_time = call.now - call.now % kDaySeconds + kAreaDays * kDaySeconds,
          .info_url = call.realm.urlOf("web/ashen_marches.html")};
  for (const StageRow& row : kStages) {
    area.stage_object.push_back({.stageid = row.stageid,
                                 .require_stageid = row.require_stageid,
                                 .stage_type = row.stage_type,
                                 .posX = row.posX,
                                 .posY = row.posY,
                                 .is_release_now = static_cast<int8_t>(isOpen(row)),
                                 .is_clear_done = static_cast<int8_t>(isCleared(row)),
                                 .raid_boss = {raidBossOf(row)}});
  }
  if (call.state<StageQuestVisits>().count++ == 0) {
    reply.stage_clear = {{.is_break_reward_receive = 1, .stage_name = kStages[0].boss_name}};
    reply.new_clear_stage = {kStages[0].stageid};
    const StageQuestRaidBoss fallen = raidBossOf(kStages[0]);
    for (const RewardInfo& reward : fallen.clear_reward.front().rewards) {
      sendPresent(call, reward, fmt::format("Felling reward: {}", kStages[0].boss_name));
    }
  }
}

struct FloorRow {
  int32_t floor;
  std::string difficulty;
  int32_t pictid;
};

const TowerQuestRankInfo kRanks[] = {{1, "Apprentice"}, {2, "Journeyman"}, {3, "Adept"}};
constexpr int32_t kFloorsPerRank = 3;
constexpr int32_t kCordial = 1013;
const FloorRow kFloors[] = {
    {1, "Brass Golem", 10001001},     {2, "Quicksilver Imp", 10002001},
    {3, "Salt Sentinel", 10003001},   {4, "Sulphur Drake", 10004001},
    {5, "Mercury Twins", 10005001},   {6, "Lead Colossus", 10006001},
    {7, "Azoth Wraith", 10007001},    {8, "Crucible Knight", 10008001},
    {9, "The Philosopher", 10005001},
};

TowerQuestFloorInfo floorOf(const FloorRow& row) {
  return {.rank = (row.floor - 1) / kFloorsPerRank + 1,
          .floor = row.floor,
          .boss = {.bossid = 9'000 + row.floor,
                   .difficulty = row.difficulty,
                   .bp_use = 10,
                   .pictid = row.pictid,
                   .hint = fmt::format("Floor {} answers only to an alchemist's deck.", row.floor)},
          .clear_rewards = {{COIN, 2 + row.floor}, {GOLD, 1'000 * row.floor}},
          // The last floor of each rank asks a cordial at its door.
          .itemid = row.floor % kFloorsPerRank == 0 ? kCordial : 0,
          .item_use = row.floor % kFloorsPerRank == 0 ? 1 : 0,
          .bp_use = 10 + row.floor};
}

void towerQuestShow(Call& call, const TowerQuestShowSendData& request,
                    TowerQuestShowReceiveData& reply) {
  require(request.towerid == 0 || request.towerid == kTowerId, SV_ERR::GENERIC,
          "That tower is not open.");
  const TowerProgress& progress = call.state<TowerProgress>();
  reply.user = call.user();
  reply.floor = progress.floor;
  reply.last_battle_floor = progress.last_battle_floor;
  reply.lose_count_now = progress.lose_count_now;
  reply.lose_count_max = kTowerLossesAllowed;
  // The player sees the ranks up to the one being climbed, and no higher.
  const int32_t top_floor = progress.floor == 0 ? std::ssize(kFloors) : progress.floor;
  const int32_t top_rank = (top_floor - 1) / kFloorsPerRank + 1;
  for (const TowerQuestRankInfo& rank : kRanks) {
    if (rank.rank <= top_rank) reply.ranks.push_back(rank);
  }
  for (const FloorRow& row : kFloors) {
    if (floorOf(row).rank <= top_rank) reply.floors.push_back(floorOf(row));
  }
  switch (progress.last_result) {
    case TowerProgress::WIN: reply.win = {{.lose_count = progress.lose_count_now}}; break;
    case TowerProgress::RANK_UP:
      reply.win = {{.is_rank_up = 1, .lose_count = progress.lose_count_now}};
      break;
    case TowerProgress::LOSS: reply.lose = {{.lose_count = progress.lose_count_now - 1}}; break;
    default: break;
  }
  reply.is_all_clear = static_cast<int8_t>(progress.floor == 0);
  reply.all_clear_text = "Every floor of the spire is yours.";
}

TowerRankingUserInfo rankerOf(int32_t place, int32_t userid, std::string name, int32_t floor,
                              int32_t cardid, std::vector<int32_t> honorids = {}) {
  const int32_t rank = (floor - 1) / kFloorsPerRank + 1;
  return {.rank_number = place,
          .userid = userid,
          .name = std::move(name),
          .rank = rank,
          .floor = floor,
          .score = int64_t{floor} * 12'345,
          .rank_name = kRanks[rank - 1].rank_name,
          .leader_cardid = cardid,
          .leader_card_lv = 10 + floor,
          .leader_card_fame = static_cast<int16_t>(floor),
          .deck_honorids = std::move(honorids)};
}

// The player's own row shows the leader of their active deck as it stands.
TowerRankingUserInfo ownRow(Call& call, int32_t place) {
  // The highest floor cleared: the one below the floor being climbed, or the top.
  const int32_t climbing = call.state<TowerProgress>().floor;
  const auto cleared = climbing == 0 ? static_cast<int32_t>(std::ssize(kFloors)) : climbing - 1;
  TowerRankingUserInfo row = rankerOf(place, call.userid, call.user()->name, cleared, 10001001);
  const Collection& own = call.state<Collection>();
  const Ptr<DeckInfo> deck = own.activeDeck(call.user()->active_dravel_type);
  if (!deck || deck->leader_card_idx < 0 || deck->leader_card_idx >= std::ssize(deck->card_uniqid))
    return row;
  if (const Ptr<CardInfo> leader = findOwned(own.cards, deck->card_uniqid[deck->leader_card_idx])) {
    row.leader_cardid = leader->cardid;
    row.leader_card_lv = leader->lv;
    row.leader_card_fame = static_cast<int16_t>(leader->fame);
  }
  return row;
}

void towerRankingShow(Call& call, const TowerRankingShowSendData& request,
                      TowerRankingShowReceiveData& reply) {
  require(request.towerid == 0 || request.towerid == kTowerId, SV_ERR::GENERIC,
          "That tower is not open.");
  reply.ranking = {rankerOf(1, 9001, "Maelis", 9, 10008001, {1004, 2004, 3006}),
                   rankerOf(2, 9002, "Orrin Vale", 8, 10007001, {1005, 2002, 3004}),
                   rankerOf(3, 9003, "Tamsin", 7, 10006001),
                   rankerOf(4, 9004, "Brevik", 6, 10004001), ownRow(call, 5)};
  reply.friend_ranking = {rankerOf(1, 9003, "Tamsin", 7, 10006001), ownRow(call, 2)};
}

// The bosses of the area and of the tower, by id.
bool isKnownBoss(int32_t bossid) {
  const bool is_floor = bossid > 9'000 && bossid <= 9'000 + std::ssize(kFloors);
  return is_floor || (stageOf(bossid / 10) && bossid % 10 < 2) || isRaidBoss(bossid);
}

void challengeShow(Call& call, const ChallengeShowSendData& request,
                   ChallengeShowReceiveData& reply) {
  require(isKnownBoss(request.bossid), SV_ERR::GENERIC, "That boss has no challenges.");
  reply.infos = bossChallenges(call, request.bossid);
}

DailyClearRank clearOf(int32_t place, int32_t userid, std::string name, DRAVEL_TYPE type,
                       int32_t cardid) {
  DailyClearRank rank{.userid = userid, .name = std::move(name), .rank = place};
  rank.partner_deck.userid = userid;
  rank.partner_deck.dravel_type = type;
  rank.partner_deck.deck = {{.cardid = cardid, .lv = 20 - place}};
  return rank;
}

// Those who felled the boss today, for each commander type.
void dailyClearRankShow(Call&, const DailyClearRankShowSendData& request,
                        DailyClearRankShowReceiveData& reply) {
  require(isKnownBoss(request.bossid), SV_ERR::GENERIC, "Nobody has fought that boss.");
  using enum DRAVEL_TYPE;
  reply.deck = {{{clearOf(1, 9001, "Maelis", MERCENARY, 10008001),
                  clearOf(2, 9004, "Brevik", MERCENARY, 10004001)}},
                {{clearOf(1, 9002, "Orrin Vale", GOLDWARDEN, 10007001)}},
                {{clearOf(1, 9003, "Tamsin", THIEF, 10006001)}},
                {}};
}

const Handlers kHandlers(stageQuestShow, towerQuestShow, towerRankingShow, challengeShow,
                         dailyClearRankShow);

}  // namespace
}  // namespace sandbox
