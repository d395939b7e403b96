/*
 * Answers the screens for the stage area, the tower, its ranking, the challenges and the daily
 * clears, and settles the battles fought against those bosses. Constant tables describe the stages
 * and floors, while StageProgress, TowerProgress and ChallengeProgress, reached through
 * call.state, hold what the player has done. One boss id ties it together: stage id times ten plus
 * difficulty, or 9000 plus the tower floor. For a battle, questBossOf checks access and sets the
 * terms, startQuestRun clears the tower's last outcome, and endQuestRun or endRoomStageRun records
 * the result. The next show request reads that record, and stageQuestShow also changes it, since
 * it reports each fallen stage once and sends its presents.
 */
#include "sandbox/server/handlers/quest_maps.h"

#include "net/api/quest/stage_quest.h"
#include "net/api/quest/tower_quest.h"
#include "net/api/raid/boss_details.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/presents.h"
#include "sandbox/server/handlers/raid.h"
#include "sandbox/server/handlers/rewards.h"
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

// A stage has one boss with two battles, and both wear down the same HP and add to the same
// points.
struct StageRow {
  int32_t stageid;
  std::vector<int32_t> require_stageid;
  int32_t stage_type;
  int32_t posX;
  int32_t posY;
  std::string boss_name;
  int32_t pictid;
  // Of the boss at the area's start, in thousandths; 0 when it has fallen.
  int32_t hp_rate;
  // The points the player starts with here. They count as already earned: 350 is past the 300 goal
  // of attackRewards, so endStageRun never pays that goal for this stage.
  int32_t point;
  // The enemies of its Normal and its Hard battle.
  int32_t parties[2];
  // The battle of the two that is fought on the field with models, if any.
  int32_t model_battle = -1;
};

// The position of a row is its key into the vectors of StageProgress, and the first row is the one
// reported as freshly fallen to a new player. Reordering rows without changing their number would
// attach saved HP and points to the wrong stages.
const StageRow kStages[] = {
    {101, {}, 1, 170, 40, "Cinder Hound", 10001001, 0, 1'400, {91030100, 91030101}},
    {102, {101}, 2, 430, -130, "Ash Warden", 10002001, 640, 350, {91030102, 91030112}},
    {103, {101}, 3, 440, 170, "Smoulder Twins", 10003001, kFullHp, 0, {91030103, 92040113}, 1},
    {104, {102, 103}, 100, 720, 20, "The Ember Tyrant", 10005001, kFullHp, 0, {91030104, 91030114}},
    {105, {104}, 101, 900, -160, "Hollow Flame", 10006001, kFullHp, 0, {91030105, 91030115}},
};

// A win takes this much of the boss's HP, in thousandths, and gains these points.
constexpr int32_t kDamage[] = {700, 1'000};
// Both arrays are indexed by difficulty, 0 for Normal and 1 for Hard. A boss at full HP takes two
// Normal wins, 1000 to 300 to 0, or a single Hard one.
constexpr int32_t kWinPoints[] = {500, 900};
constexpr int32_t kLossPoints = 50;

// How far the player has brought the area: each stage's boss, and the stages that fell since the
// player last looked.
struct StageProgress {
  std::vector<int32_t> hp_rate;  // one for each row of the area, in its order
  // In the same order as hp_rate. Points only grow, in defeat as well as in victory, and
  // attackRewards and kFellingPoints are measured against them.
  std::vector<int32_t> point;
  // Stage ids from kStages, added by endStageRun when a boss falls and emptied by stageQuestShow.
  std::vector<int32_t> fallen_unseen;
  std::vector<int32_t> won;  // boss ids beaten at least once
  FIELDS(hp_rate, point, fallen_unseen, won);
};

// Gives the player's progress, filled from the table on first use. Go through this rather than
// call.state directly, because the row lookups with at() need vectors of full length.
StageProgress& stageProgress(Call& call) {
  StageProgress& progress = call.state<StageProgress>();
  if (progress.hp_rate.size() == std::size(kStages)) return progress;
  // A changed number of rows lands here as well, and then everything is reset, including the
  // points and the list of beaten bosses.
  progress = {};
  for (const StageRow& row : kStages) {
    progress.hp_rate.push_back(row.hp_rate);
    progress.point.push_back(row.point);
  }
  // The player arrives just after the first stage fell.
  progress.fallen_unseen = {kStages[0].stageid};
  return progress;
}

// Works by address, so the row must be a reference into kStages itself; a copy would give a
// meaningless index.
int32_t indexOf(const StageRow& row) { return static_cast<int32_t>(&row - std::begin(kStages)); }

// Zero is the only mark of a fallen boss, which is why endStageRun never lets the HP go below it.
bool isCleared(Call& call, const StageRow& row) {
  return stageProgress(call).hp_rate.at(indexOf(row)) == 0;
}

// Null for an id that is not in the table. Callers that dereference the result at once rely on an
// id that came from the table or was checked before.
const StageRow* stageOf(int32_t stageid) {
  for (const StageRow& row : kStages) {
    if (row.stageid == stageid) return &row;
  }
  return nullptr;
}

// A stage opens once every stage before it has fallen.
bool isOpen(Call& call, const StageRow& row) {
  // An empty list counts as fulfilled, so stage 101 is open from the start, while 104 waits for
  // both 102 and 103. A required id missing from the table keeps the stage shut.
  return std::ranges::all_of(row.require_stageid, [&](int32_t id) {
    const StageRow* before = stageOf(id);
    return before && isCleared(call, *before);
  });
}

// The boss stage drops more, and the second stage pays more gold and experience.
int32_t bonusOf(const StageRow& row) {
  // The enum values are bit positions, so several bonuses can share one flag. The shift binds
  // tighter than the bitwise or, which makes the second case two separate bits.
  if (row.stage_type == 100) return 1 << toInt(BOSS_BONUS::DROP_UP);
  if (row.stage_type == 2) return 1 << toInt(BOSS_BONUS::GOLD_UP) | 1 << toInt(BOSS_BONUS::EXP_UP);
  return 0;
}

// Index 0 is the Normal battle and 1 the Hard one: stage 101 has bosses 1010 and 1011. The same
// formula is used in endStageRun and undone by dividing by ten in questBossOf, so the three must
// change together.
TeamBattleBossInfo bossOf(Call& call, const StageRow& row, int32_t index) {
  const bool is_hard = index == 1;
  const int32_t bossid = row.stageid * 10 + index;
  const auto& won = stageProgress(call).won;
  const auto& found = call.state<Collection>().found_cardids;
  // The picture id is also the id of the card that the boss gives, so it can be looked up among
  // the cards found.
  const bool is_new = std::ranges::find(found, row.pictid) == found.end();
  // State 2 marks a battle as done in either of two ways. A Normal win against a full boss leaves
  // it at 300 HP but marks the Normal battle, and once the stage has fallen both battles are
  // marked, even one never won.
  return {.bossid = bossid,
          .end_turn = is_hard ? 10 : 0,
          .difficulty = is_hard ? "Hard" : "Normal",
          .bp_use = is_hard ? 20 : 10,
          .bp_use_half = is_hard ? 10 : 5,
          .is_continue = static_cast<int8_t>(is_hard ? 0 : 1),
          .pictid = row.pictid,
          .state = isCleared(call, row) || std::ranges::find(won, bossid) != won.end() ? 2 : 0,
          .hint = "Strike before its flames gather.",
          .reward_cardids = {{.cardid = row.pictid, .is_new = static_cast<int8_t>(is_new)}},
          .is_model = row.model_battle == index ? 1 : 0,
          .is_daily_ranking = 1,
          .challenge = std::vector{challengeProgressOf(call, bossid)}};
}

// Point goals shared by all stages, each counted against that stage's own points. The map lists
// them and endStageRun pays them.
const std::vector<StageQuestRaidBossAttackRewardInfo>& attackRewards() {
  static const std::vector<StageQuestRaidBossAttackRewardInfo> goals = {
      {.need_point = 300, .rewards = {{GOLD, 1'000}}},
      {.need_point = 800, .rewards = {{ITEM, 1, 1013}, {GOLD, 2'000}}},
      {.need_point = 1'500, .rewards = {{COIN, 10}}}};
  return goals;
}

// The points a stage must have when its fall is reported for the felling rewards to be sent. Stage
// 102 starts at 350 points and 640 HP: one Normal win fells it with 850 points, which is too few,
// while one Hard win reaches 1250.
constexpr int32_t kFellingPoints = 1'000;
const std::vector<RewardInfo> kFellingRewards = {{COIN, 5}, {GOLD, 3'000}};

// HP and points belong to the stage, so they are given once beside the group that holds both
// battles.
StageQuestRaidBoss raidBossOf(Call& call, const StageRow& row) {
  const StageProgress& progress = stageProgress(call);
  StageQuestRaidBoss boss{.hp_rate = progress.hp_rate.at(indexOf(row)),
                          .point = progress.point.at(indexOf(row))};
  boss.boss_group = {.boss_groupid = row.stageid,
                     .stage_type = STAGE_TYPE::STAGE_QUEST,
                     .name = row.boss_name,
                     .pictid = row.pictid,
                     .stage_quest_areaid = kAreaId,
                     .bosses = {bossOf(call, row, 0), bossOf(call, row, 1)},
                     .stories = stageStoriesOf(call, row.stageid),
                     .bonus_flag = bonusOf(row)};
  boss.clear_reward = {{.is_already = static_cast<int8_t>(isCleared(call, row)),
                        .need_point = kFellingPoints,
                        .rewards = kFellingRewards}};
  boss.attack_reward = attackRewards();
  return boss;
}

// Looking at the map has effects: it uses up the list of newly fallen stages and may put presents
// in the box.
void stageQuestShow(Call& call, const StageQuestShowSendData& request,
                    StageQuestShowReceiveData& reply) {
  require(request.areaid == 0 || request.areaid == kAreaId, SV_ERR::GENERIC,
          "That area is not open.");
  StageQuestInfo& area = reply.stage_quest;
  // The reset time is counted from the start of the current day, so it is the same for every
  // request made within one day.
  area = {.areaid = kAreaId,
          .area_name = "Ashen Marches",
          .area_pictid = kAreaId,
          .reset_time = call.now - call.now % kDaySeconds + kAreaDays * kDaySeconds,
          .info_url = call.realm.urlOf("web/ashen_marches.html")};
  // Closed stages are listed too, and is_release_now tells the client which ones can be entered.
  for (const StageRow& row : kStages) {
    area.stage_object.push_back({.stageid = row.stageid,
                                 .require_stageid = row.require_stageid,
                                 .stage_type = row.stage_type,
                                 .posX = row.posX,
                                 .posY = row.posY,
                                 .is_release_now = static_cast<int8_t>(isOpen(call, row)),
                                 .is_clear_done = static_cast<int8_t>(isCleared(call, row)),
                                 .raid_boss = {raidBossOf(call, row)}});
  }
  // The stages that fell since the last look are told of once, and their felling rewards, for a
  // boss fought hard enough, wait in the present box.
  StageProgress& progress = stageProgress(call);
  // The list is emptied before the loop runs, so a second request neither reports a stage again
  // nor sends its presents twice. The dereference below holds because only ids from kStages are
  // ever put in the list.
  for (const int32_t stageid : std::exchange(progress.fallen_unseen, {})) {
    const StageRow& row = *stageOf(stageid);
    const int64_t point = progress.point.at(indexOf(row));
    // Judged at this look rather than when the boss fell, so points from further battles fought in
    // between still count. There is no later chance, as the stage has already left the list.
    const bool is_paid = point >= kFellingPoints;
    reply.stage_clear.push_back({.is_break_reward_receive = static_cast<int8_t>(is_paid),
                                 .need_point = is_paid ? 0 : kFellingPoints,
                                 .stage_name = row.boss_name});
    reply.new_clear_stage.push_back(stageid);
    if (!is_paid) continue;
    // No limit time is passed, so these presents keep for ever.
    for (const RewardInfo& reward : kFellingRewards) {
      sendPresent(call, reward, fmt::format("Felling reward: {}", row.boss_name));
    }
  }
}

// The boss's name sits in the difficulty field, since that is the text sent to the client for a
// floor.
struct FloorRow {
  int32_t floor;
  std::string difficulty;
  int32_t pictid;
  int32_t party;
};

// Rank n stands at position n - 1, and rankerOf indexes it that way. Nine floors at three per rank
// need exactly these three rows; more floors would need more ranks.
const TowerQuestRankInfo kRanks[] = {{1, "Apprentice"}, {2, "Journeyman"}, {3, "Adept"}};
constexpr int32_t kFloorsPerRank = 3;
constexpr int32_t kCordial = 1013;
// Floor n must stand at position n - 1, as floorRowOf finds it by index. The number of rows also
// decides which floor is the top.
const FloorRow kFloors[] = {
    {1, "Brass Golem", 10001001, 91030201},     {2, "Quicksilver Imp", 10002001, 91030202},
    {3, "Salt Sentinel", 10003001, 91030203},   {4, "Sulphur Drake", 10004001, 91030204},
    {5, "Mercury Twins", 10005001, 91030205},   {6, "Lead Colossus", 10006001, 91030206},
    {7, "Azoth Wraith", 10007001, 91030207},    {8, "Crucible Knight", 10008001, 91030208},
    {9, "The Philosopher", 10005001, 91030209},
};
// Added to the floor number, so floor 1 is boss 9001 and floor 9 is 9009. Divided by ten these
// give 900, which is no stage id, so the two kinds of boss id do not overlap.
constexpr int32_t kFirstFloorBoss = 9'000;

// The floor before the last of each rank also gives the cordial that the last one asks.
std::vector<RewardInfo> clearRewardsOf(int32_t floor) {
  std::vector<RewardInfo> rewards{{COIN, 2 + floor}, {GOLD, 1'000 * floor}};
  // True for floors 2, 5 and 8. Floor 5, for instance, gives 7 coins, 5000 gold and one cordial,
  // and floor 6 then asks for that cordial.
  if (floor % kFloorsPerRank == kFloorsPerRank - 1) rewards.push_back({ITEM, 1, kCordial});
  return rewards;
}

// Subtracting one before the division keeps the last floor of a rank inside it: floors 1 to 3 give
// rank 1, floor 4 gives 2 and floor 9 gives 3. A battle costs the floor's own bp_use, which
// questBossOf takes, so floor 4 costs 14.
TowerQuestFloorInfo floorOf(const FloorRow& row) {
  return {.rank = (row.floor - 1) / kFloorsPerRank + 1,
          .floor = row.floor,
          .boss = {.bossid = kFirstFloorBoss + row.floor,
                   .difficulty = row.difficulty,
                   .bp_use = 10,
                   .pictid = row.pictid,
                   .hint = fmt::format("Floor {} answers only to an alchemist's deck.", row.floor)},
          .clear_rewards = clearRewardsOf(row.floor),
          // The last floor of each rank asks a cordial at its door.
          .itemid = row.floor % kFloorsPerRank == 0 ? kCordial : 0,
          .item_use = row.floor % kFloorsPerRank == 0 ? 1 : 0,
          .bp_use = 10 + row.floor};
}

// Also serves as the test for a tower boss: an id outside 9001 to 9009 gives null.
const FloorRow* floorRowOf(int32_t bossid) {
  const int32_t floor = bossid - kFirstFloorBoss;
  if (floor < 1 || floor > std::ssize(kFloors)) return nullptr;
  return &kFloors[floor - 1];
}

void towerQuestShow(Call& call, const TowerQuestShowSendData& request,
                    TowerQuestShowReceiveData& reply) {
  require(request.towerid == 0 || request.towerid == kTowerId, SV_ERR::GENERIC,
          "That tower is not open.");
  const TowerProgress& progress = call.state<TowerProgress>();
  reply.user = call.user();
  reply.floor = progress.floor;
  reply.last_battle_floor = progress.last_battle_floor;
  // Can equal the maximum. endTowerRun leaves the full count standing so that this screen can show
  // it, and startQuestRun clears it at the next tower battle.
  reply.lose_count_now = progress.lose_count_now;
  reply.lose_count_max = kTowerLossesAllowed;
  // The player sees the ranks up to the one being climbed, and no higher.
  const int32_t top_floor = progress.floor == 0 ? std::ssize(kFloors) : progress.floor;
  // A progress floor of 0 means that the whole tower is cleared, so it was replaced by 9 above;
  // left at 0, this would give rank 1 and hide the upper floors. Climbing floor 5 gives rank 2,
  // which lists floors 1 to 6.
  const int32_t top_rank = (top_floor - 1) / kFloorsPerRank + 1;
  for (const TowerQuestRankInfo& rank : kRanks) {
    if (rank.rank <= top_rank) reply.ranks.push_back(rank);
  }
  for (const FloorRow& row : kFloors) {
    if (floorOf(row).rank <= top_rank) reply.floors.push_back(floorOf(row));
  }
  // The outcome is only read here, so it is shown at every look until startQuestRun clears it.
  switch (progress.last_result) {
    case TowerProgress::WIN: reply.win = {{.lose_count = progress.lose_count_now}}; break;
    case TowerProgress::RANK_UP:
      // The count is 0 here, because endTowerRun wipes the marks when a rank is finished.
      reply.win = {{.is_rank_up = 1, .lose_count = progress.lose_count_now}};
      break;
    // A loss carries the count from before it: after the second loss lose_count_now is 2 and this
    // sends 1.
    case TowerProgress::LOSS: reply.lose = {{.lose_count = progress.lose_count_now - 1}}; break;
    default: break;
  }
  reply.is_all_clear = static_cast<int8_t>(progress.floor == 0);
  reply.all_clear_text = "Every floor of the spire is yours.";
}

TowerRankingUserInfo rankerOf(int32_t place, int32_t userid, std::string name, int32_t floor,
                              int32_t cardid, std::vector<int32_t> honorids = {}) {
  // The floor may be 0, for a player who has cleared none: -1 / 3 rounds towards zero, which gives
  // rank 1 and a valid index into kRanks. Above floor 9 the index would run past the table.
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
  // Starts with a stand-by card and a level made from the floor, which remain if no leader can be
  // found below.
  TowerRankingUserInfo row = rankerOf(place, call.userid, call.user()->name, cleared, 10001001);
  const Collection& own = call.state<Collection>();
  const Ptr<DeckInfo> deck = own.activeDeck(call.user()->active_dravel_type);
  // The bounds check also covers an empty deck, where any index is too large.
  if (!deck || deck->leader_card_idx < 0 || deck->leader_card_idx >= std::ssize(deck->card_uniqid))
    return row;
  // A deck holds only the unique ids of cards, so the leader must be looked up among the owned
  // ones, and the row keeps its first values if it is not there.
  if (const Ptr<CardInfo> leader = findOwned(own.cards, deck->card_uniqid[deck->leader_card_idx])) {
    row.leader_cardid = leader->cardid;
    row.leader_card_lv = leader->lv;
    row.leader_card_fame = static_cast<int16_t>(leader->fame);
  }
  return row;
}

// The other players' rows are fixed, and the player's own row has place 5, or 2 among friends,
// whatever floor it shows.
void towerRankingShow(Call& call, const TowerRankingShowSendData& request,
                      TowerRankingShowReceiveData& reply) {
  require(request.towerid == 0 || request.towerid == kTowerId, SV_ERR::GENERIC,
          "That tower is not open.");
  reply.ranking = {rankerOf(1, 9101, "Maelis", 9, 10008001, {1004, 2004, 3006}),
                   rankerOf(2, 9103, "Orrin Vale", 8, 10007001, {1005, 2002, 3004}),
                   rankerOf(3, 9105, "Tamsin", 7, 10006001),
                   rankerOf(4, 9102, "Brevik", 6, 10004001), ownRow(call, 5)};
  reply.friend_ranking = {rankerOf(1, 9105, "Tamsin", 7, 10006001), ownRow(call, 2)};
}

// The bosses of the area and of the tower, by id.
bool isKnownBoss(int32_t bossid) {
  return floorRowOf(bossid) || isStageBoss(bossid) || isRaidBoss(bossid);
}

// The position ties together this text, its entry in kChallengeRewards, its case in conditionsOf
// and the key saved when it is met. Moving an entry would make saved keys point at another
// challenge. The second text also has to agree with kChallengeTurns.
const std::string kChallenges[] = {"Win the battle", "Win within eight turns",
                                   "Win without a continue"};
// Within how many turns the second challenge is met.
constexpr int32_t kChallengeTurns = 8;
const std::vector<RewardInfo> kChallengeRewards[] = {
    {{GOLD, 1'000}}, {{COIN, 5}}, {{ITEM, 1, kCordial}}};

void challengeShow(Call& call, const ChallengeShowSendData& request,
                   ChallengeShowReceiveData& reply) {
  require(isKnownBoss(request.bossid), SV_ERR::GENERIC, "That boss has no challenges.");
  const auto& met = call.state<ChallengeProgress>().met;
  for (int32_t i = 0; i < std::ssize(kChallenges); ++i) {
    // The saved key is the boss id times ten plus the challenge's number from one: the second
    // challenge of boss 1011 is 10112. Keys stay distinct for up to ten challenges per boss.
    // meetChallenges and challengeProgressOf build the same key.
    const bool is_met = std::ranges::find(met, request.bossid * 10 + i + 1) != met.end();
    // Only the second challenge carries a limit time, the start of the next day; the others send
    // 0.
    reply.infos.push_back(
        {.limit_time = i == 1 ? call.now - call.now % kDaySeconds + kDaySeconds : 0,
         .is_clear = static_cast<int8_t>(is_met),
         .message = kChallenges[i],
         .rewards = kChallengeRewards[i]});
  }
}

// Places must start at 1 and stay low, as the deck's rank falls by two with each: 8 for the first,
// 6 for the second and 0 for the fifth.
DailyClearRank clearOf(int32_t place, int32_t userid, std::string name, DRAVEL_TYPE type,
                       int32_t cardid) {
  DailyClearRank rank{.userid = userid, .name = name, .rank = place};
  rank.partner_deck.userid = userid;
  rank.partner_deck.dravel_type = type;
  rank.partner_deck.name = name + "'s deck";
  rank.partner_deck.deck_rank = static_cast<int8_t>(10 - place * 2);
  rank.partner_deck.deck = {{.cardid = cardid, .lv = 20 - place}};
  // An honor title of three words, as the players wear them.
  rank.deck_honorids = {1000 + place + 2, 2000 + place, 3000 + place + 4};
  return rank;
}

// Those who felled the boss today, for each commander type.
void dailyClearRankShow(Call&, const DailyClearRankShowSendData& request,
                        DailyClearRankShowReceiveData& reply) {
  require(isKnownBoss(request.bossid), SV_ERR::GENERIC, "Nobody has fought that boss.");
  using enum DRAVEL_TYPE;
  // One list for each commander type, in a fixed order, so the last stays in place although it is
  // empty.
  reply.deck = {{{clearOf(1, 9101, "Maelis", MERCENARY, 10008001),
                  clearOf(2, 9102, "Brevik", MERCENARY, 10004001)}},
                {{clearOf(1, 9103, "Orrin Vale", GOLDWARDEN, 10007001)}},
                {{clearOf(1, 9105, "Tamsin", THIEF, 10006001)}},
                {}};
}

const Handlers kHandlers(stageQuestShow, towerQuestShow, towerRankingShow, challengeShow,
                         dailyClearRankShow);

// Appends one result for each reward and keeps what is already in the list. The same gains are
// handed to every grant, so a whole battle adds up in one place.
void grantAll(Call& call, const std::vector<RewardInfo>& rewards,
              std::vector<ResultRewardInfo>& into, Gains& gains) {
  for (const RewardInfo& reward : rewards) into.push_back(grantReward(call, reward, gains));
}

// What a win reached of each challenge: the turns it took, and the continues.
std::vector<ChallengeCondition> conditionsOf(int32_t index, int32_t turns, bool is_continued) {
  const auto met = [](bool b) { return static_cast<int8_t>(b); };
  const ChallengeCondition taken{
      .type = CHALLENGE_TYPE::CLEAR_TURN_WITHIN, .param = turns, .is_success = met(true)};
  switch (index) {
    // No conditions at all count as fulfilled in meetChallenges, so any win meets the first
    // challenge.
    case 0: return {};
    case 1:
      // The limit itself still counts: eight turns meet it and nine do not.
      return {{.type = CHALLENGE_TYPE::CLEAR_TURN_WITHIN,
               .param = turns,
               .is_success = met(turns <= kChallengeTurns)}};
    default:
      // The turns are listed for information and always pass, so only the continue decides this
      // one.
      return {taken,
              {.type = CHALLENGE_TYPE::CONTINUE_COUNT_WITHIN,
               .param = is_continued ? 1 : 0,
               .is_success = met(!is_continued)}};
  }
}

// The challenges of the boss that this win met, and the rewards of those met for the first time.
void meetChallenges(Call& call, int32_t bossid, const QuestRun& run,
                    TeamBattleSoloEndReceiveData& reply, Gains& gains) {
  auto& met = call.state<ChallengeProgress>().met;
  for (int32_t i = 0; i < std::ssize(kChallenges); ++i) {
    const int32_t key = bossid * 10 + i + 1;
    const bool was_met = std::ranges::find(met, key) != met.end();
    std::vector<ChallengeCondition> conditions = conditionsOf(i, run.turns, run.is_continued);
    // Has to be settled before the conditions are cleared or moved into the reply below.
    const bool is_met = std::ranges::all_of(conditions, [](const auto& c) { return c.is_success; });
    // An earlier clear comes first: a challenge met before stays cleared even if this win was too
    // slow for it.
    const auto result = was_met  ? CHALLENGE_TYPE_RESULT::CLEARED
                        : is_met ? CHALLENGE_TYPE_RESULT::SUCCESS
                                 : CHALLENGE_TYPE_RESULT::FAILED;
    // One cleared before lists no conditions.
    if (was_met) conditions.clear();
    reply.challenge_results.push_back(
        {.result_type = result, .message = kChallenges[i], .conditions = std::move(conditions)});
    // The key is saved just once, and that is what keeps the rewards from being paid again on the
    // next win.
    if (was_met || !is_met) continue;
    met.push_back(key);
    ChallengeResultRewardInfo& paid = reply.challenge_rewards.emplace_back(
        ChallengeResultRewardInfo{.idx = i, .message = kChallenges[i]});
    grantAll(call, kChallengeRewards[i], paid.reward, gains);
  }
}

// The player's own commander earns the fame rewards of the fall: a purse of gold, and a cordial
// while the season's bonus runs. The partners that the computer plays earn none.
void grantFame(Call& call, const std::vector<DRAVEL_TYPE>& party,
               TeamBattleSoloEndReceiveData& reply, Gains& gains) {
  // The first entry of the party is the player's own commander, so an empty party has nobody to
  // reward and front() may not be called on it.
  if (party.empty()) return;
  const DRAVEL_TYPE own = party.front();
  reply.fame_rewards.push_back(
      {.result_reward = grantReward(call, {GOLD, 300}, gains), .dravel_type = own});
  reply.fame_rewards.push_back(
      {.result_reward = grantReward(call, {ITEM, 1, kCordial}, gains),
       .dravel_type = own,
       .ex_teambattle_reward_type = EX_TEAMBATTLE_REWARD_TYPE::SCHEDULE_BONUS});
}

// `is_solo`: fought alone, not in a room; `is_owner`: the player led it, whom its result takes back
// to the map.
struct StageRunPlace {
  // The defaults describe a battle fought alone, which is what endQuestRun passes with empty
  // braces.
  bool is_solo = true;
  bool is_owner = true;
};

// Adds the points first, pays the goals they crossed, and then, after a win only, lowers the
// boss's HP. The difficulty must be 0 or 1, because it indexes kWinPoints and kDamage.
void endStageRun(Call& call, const StageRow& row, int32_t difficulty, bool is_clear,
                 StageRunPlace place, TeamBattleOutcome& reply, Gains& gains) {
  StageProgress& progress = stageProgress(call);
  const int32_t at = indexOf(row);
  const int32_t before = progress.point.at(at);
  const int32_t gained = is_clear ? kWinPoints[difficulty] : kLossPoints;
  progress.point.at(at) += gained;
  StageQuestResultInfo& result =
      reply.stage_quest.emplace_back(StageQuestResultInfo{.get_point = gained});
  for (const StageQuestRaidBossAttackRewardInfo& goal : attackRewards()) {
    // Pays the goals above the old points and up to the new ones, so each is paid once. Going from
    // 350 to 850 pays the 800 goal alone, while a Hard win from 0 to 900 pays both 300 and 800.
    if (goal.need_point <= before || goal.need_point > progress.point.at(at)) continue;
    StageQuestAttackResultRewardInfo& paid = result.attack_rewards.emplace_back(
        StageQuestAttackResultRewardInfo{.point = goal.need_point});
    grantAll(call, goal.rewards, paid.rewards, gains);
  }
  if (is_clear) {
    const int32_t bossid = row.stageid * 10 + difficulty;
    if (std::ranges::find(progress.won, bossid) == progress.won.end())
      progress.won.push_back(bossid);
    int32_t& hp = progress.hp_rate.at(at);
    // A fallen boss can be fought again. Without this check each further win would list the stage
    // as newly fallen and bring its felling presents once more.
    const bool was_up = hp > 0;
    // Damage beyond the remaining HP is cut off: 640 less 700 gives 0, the value that isCleared
    // tests for.
    hp = std::max(0, hp - kDamage[difficulty]);
    if (was_up && hp == 0) progress.fallen_unseen.push_back(row.stageid);
  }
  // Sent after a loss too, so the client finds its way back to the stage either way.
  reply.scene_transition = {{.stageid = row.stageid,
                             .stage_areaid = kAreaId,
                             .bossid = row.stageid * 10 + difficulty,
                             .is_owner = static_cast<int8_t>(place.is_owner),
                             .is_solo = static_cast<int8_t>(place.is_solo),
                             .stage_type = STAGE_TYPE::STAGE_QUEST}};
}

// A win climbs a floor, and the last floor of a rank raises the rank. A loss strikes a mark, and
// the last allowed one sends the player back to the rank's first floor.
void endTowerRun(Call& call, const FloorRow& row, bool is_clear,
                 TeamBattleSoloEndReceiveData& reply) {
  TowerProgress& progress = call.state<TowerProgress>();
  progress.last_battle_floor = row.floor;
  // Only a win on the floor being climbed moves the player up. A win on any other floor is shown
  // as a win and changes neither the floor nor the marks.
  if (is_clear && row.floor == progress.floor) {
    const bool is_top = row.floor == std::ssize(kFloors);
    const bool is_rank_up = row.floor % kFloorsPerRank == 0;
    // After floor 9 the progress floor becomes 0, which matches no row, so later battles in the
    // cleared tower can no longer climb or strike marks.
    progress.floor = is_top ? 0 : row.floor + 1;
    // Marks carry over from floor to floor within a rank and are wiped only when the rank is
    // finished.
    progress.lose_count_now = is_rank_up ? 0 : progress.lose_count_now;
    progress.last_result = is_rank_up ? TowerProgress::RANK_UP : TowerProgress::WIN;
  } else if (is_clear) {
    progress.last_result = TowerProgress::WIN;
  } else if (row.floor == progress.floor) {
    progress.last_result = TowerProgress::LOSS;
    if (++progress.lose_count_now >= kTowerLossesAllowed) {
      // The whole-number division finds the start of the rank: from floor 5, 4 / 3 * 3 + 1 gives
      // 4. The count is left at its maximum for towerQuestShow to display.
      progress.floor = (row.floor - 1) / kFloorsPerRank * kFloorsPerRank + 1;
    }
  } else {
    // A past floor lost strikes no mark, so there is no loss to show.
    progress.last_result = TowerProgress::NONE;
  }
  reply.scene_transition = {{.bossid = kFirstFloorBoss + row.floor,
                             .is_owner = 1,
                             .is_solo = 1,
                             .towerid = kTowerId,
                             .tower_floor = row.floor,
                             .stage_type = STAGE_TYPE::ALCHEMIST}};
}

}  // namespace

bool isTowerBoss(int32_t bossid) { return floorRowOf(bossid) != nullptr; }

// Accepts difficulties 0 and 1 only, so 1011 is a stage boss and 1012 is not.
bool isStageBoss(int32_t bossid) { return stageOf(bossid / 10) && bossid % 10 < 2; }

// Gives the terms of a battle, from its price to its enemies and rewards. An id that is neither a
// floor nor a stage battle gives nullopt, while a known boss that the player may not fight yet is
// refused through require.
std::optional<SoloBoss> questBossOf(Call& call, int32_t bossid) {
  if (const FloorRow* row = floorRowOf(bossid)) {
    const TowerQuestFloorInfo floor = floorOf(*row);
    // The limit is the rank, not the floor. While floor 4 is being climbed, 5 and 6 can be fought
    // as well, though a win there does not climb. A progress floor of 0 opens every rank.
    require(floor.rank <= (call.state<TowerProgress>().floor == 0
                               ? std::ssize(kRanks)
                               : (call.state<TowerProgress>().floor - 1) / kFloorsPerRank + 1),
            SV_ERR::GENERIC, "That floor is above you.");
    return SoloBoss{.bossid = bossid,
                    .difficulty = row->difficulty,
                    .bp_use = floor.bp_use,
                    .waves = {{row->party, ENEMY_TYPE::BOSS}},
                    .clear_rewards = floor.clear_rewards,
                    .drops = {{GOLD, 500}, {EXP, 40}},
                    .itemid = floor.itemid,
                    .item_use = floor.item_use};
  }
  const StageRow* row = stageOf(bossid / 10);
  const int32_t difficulty = bossid % 10;
  if (!row || difficulty > 1) return std::nullopt;
  require(isOpen(call, *row), SV_ERR::GENERIC, "That stage is not open yet.");
  // Price, turn limit and continue rule come from the same function that fills the map, so the
  // battle keeps to what the player was shown.
  const TeamBattleBossInfo boss = bossOf(call, *row, difficulty);
  // Normal drops 600 gold and 50 experience, Hard 1000 and 100. The clear reward is the boss's own
  // card, under its picture id.
  return SoloBoss{.bossid = bossid,
                  .difficulty = boss.difficulty,
                  .bp_use = boss.bp_use,
                  .is_continue = boss.is_continue != 0,
                  .waves = {{row->parties[difficulty], ENEMY_TYPE::BOSS}},
                  .clear_rewards = {{CARD, 1, row->pictid}},
                  .drops = {{GOLD, 600 + 400 * difficulty}, {EXP, 50 + 50 * difficulty}},
                  .end_turn = boss.end_turn};
}

void startQuestRun(Call& call, int32_t bossid) {
  // A tower whose losses ran out starts counting again with the next battle. The last result has
  // been shown by now; a battle that never reports its end leaves none behind.
  TowerProgress& tower = call.state<TowerProgress>();
  // Battles outside the tower leave its marks and its last result as they are.
  if (!floorRowOf(bossid)) return;
  if (tower.lose_count_now >= kTowerLossesAllowed) tower.lose_count_now = 0;
  tower.last_result = TowerProgress::NONE;
}

proto::ChallengeProgress challengeProgressOf(Call& call, int32_t bossid) {
  const auto& met = call.state<ChallengeProgress>().met;
  proto::ChallengeProgress stars{.num = static_cast<int8_t>(std::size(kChallenges))};
  for (int32_t i = 0; i < stars.num; ++i) {
    // Bit i stands for challenge i, so the first and third met give 5.
    if (std::ranges::find(met, bossid * 10 + i + 1) != met.end()) stars.state_bit |= 1 << i;
  }
  return stars;
}

// Settles the part of a win that does not depend on the map: it touches neither stage nor tower
// progress. Call it for wins only.
void meetChallengesAndFame(Call& call, int32_t bossid, const QuestRun& run,
                           TeamBattleSoloEndReceiveData& reply, Gains& gains) {
  meetChallenges(call, bossid, run, reply, gains);
  grantFame(call, run.party, reply, gains);
}

void endQuestRun(Call& call, int32_t bossid, bool is_clear, const QuestRun& run,
                 TeamBattleSoloEndReceiveData& reply, Gains& gains) {
  // A loss meets no challenges and earns no fame, but it still goes on to the map below, where it
  // can add points or strike a mark.
  if (is_clear) meetChallengesAndFame(call, bossid, run, reply, gains);
  if (const FloorRow* floor = floorRowOf(bossid)) return endTowerRun(call, *floor, is_clear, reply);
  // A boss that belongs to neither map ends here with no map progress to record.
  if (const StageRow* stage = stageOf(bossid / 10)) {
    endStageRun(call, *stage, bossid % 10, is_clear, {}, reply, gains);
  }
}

// The counterpart of endQuestRun for a battle fought in a room. It records only the stage's
// progress and its goals, without challenges or fame, and only the host is marked as owner.
void endRoomStageRun(Call& call, int32_t bossid, bool is_clear, bool is_host,
                     TeamBattleOutcome& reply, Gains& gains) {
  // Ensures that the stage exists and that the difficulty is 0 or 1, which the dereference and the
  // array lookups further on depend on.
  if (!isStageBoss(bossid)) return;
  endStageRun(call, *stageOf(bossid / 10), bossid % 10, is_clear,
              {.is_solo = false, .is_owner = is_host}, reply, gains);
}

}  // namespace sandbox
