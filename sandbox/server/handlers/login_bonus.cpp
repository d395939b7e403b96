/*
 * Grants rewards for coming on new days and for battles won early on. `addLoginBonuses` lets one
 * visit a day through, updates `Attendance` and hands the new day number to the helpers, which
 * pick a reward from their tables, grant it and add a window to the reply. `countRoomVictory` and
 * `addRookieCampaign` share the same record: the one raises the win count and grants, the other
 * only reports. The login bonuses compare whole days, the rookie campaign compares seconds.
 */
#include "sandbox/server/handlers/login_bonus.h"

#include "sandbox/server/handlers/rewards.h"
#include "shared/global/date_time.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kRookieDays = 14;
constexpr int32_t kFestivalDays = 21;
// Every so many days of the festival has a greater reward.
constexpr int32_t kFeatureInterval = 5;

RewardInfo gold(int32_t num) { return {.type = REWARD_TYPE::GOLD, .num = num}; }
RewardInfo bondPoints(int32_t num) { return {.type = REWARD_TYPE::FP, .num = num}; }
RewardInfo crystals(int32_t num) { return {.type = REWARD_TYPE::COIN, .num = num}; }
RewardInfo one(REWARD_TYPE type, int32_t id) {
  return {.type = type, .num = 1, .reward_typeid = id};
}

// The texts in `addBeginnerBonus` speak of seven days, so a change in length must be matched
// there.
const RewardInfo kBeginnerRewards[] = {crystals(10), gold(5000),   bondPoints(500),
                                       crystals(10), gold(10'000), bondPoints(1000),
                                       crystals(50)};
// Over and over.
const RewardInfo kDailyRewards[] = {gold(1000), bondPoints(200), crystals(1),
                                    gold(2000), bondPoints(400), crystals(3)};
// By the number of days in all.
const std::map<int32_t, RewardInfo> kTotalRewards = {{2, one(REWARD_TYPE::NAVI_CHARACTER, 1)},
                                                     {5, one(REWARD_TYPE::HONOR, 1002)},
                                                     {10, crystals(30)},
                                                     {30, one(REWARD_TYPE::HONOR, 4001)},
                                                     {50, crystals(100)},
                                                     {100, one(REWARD_TYPE::HONOR, 4002)}};
// The festival's text promises ten lanterns, so it has to change with the length of this table.
const RewardInfo kFestivalRewards[] = {bondPoints(300), gold(1500),      crystals(2), gold(2500),
                                       crystals(15),    bondPoints(600), gold(3000),  crystals(4),
                                       gold(5000),      crystals(30)};
// By the number of wins.
const std::pair<int32_t, RewardInfo> kRookieRewards[] = {{1, crystals(5)},
                                                         {3, gold(10'000)},
                                                         {5, bondPoints(2000)},
                                                         {10, crystals(20)},
                                                         {20, one(REWARD_TYPE::HONOR, 1004)}};

std::string dateOf(int32_t time) { return DateTime::fromUnix(time).ToString("yyyy/MM/dd"); }

void addBeginnerBonus(Call& call, int32_t day, HomeShowReceiveData& reply) {
  if (day > std::ssize(kBeginnerRewards)) return;
  LoginBonusBeginnerInfo& bonus = reply.login_bonus_beginner.emplace_back();
  bonus.day_num = day;
  bonus.comment =
      day < std::ssize(kBeginnerRewards)
          ? "A gift for each of your first seven days.<br>The last one is the finest of all!"
          : "Seven days already! This one is well earned.";
  // The window lists the whole week, and then the day's own entry is replaced by the result of its
  // grant. On day 3 that is index 2, the 500 bond points.
  for (const RewardInfo& reward : kBeginnerRewards) bonus.reward.push_back({.reward = reward});
  bonus.reward.at(day - 1) = grantReward(call, kBeginnerRewards[day - 1]);
}

void addDailyBonus(Call& call, int32_t day, HomeShowReceiveData& reply) {
  // Days count from 1. With six rewards, day 6 gives index 5, the last, and day 7 gives index 0
  // again.
  reply.login_bonus_daily.push_back(
      {.reward = grantReward(call, kDailyRewards[(day - 1) % std::size(kDailyRewards)]),
       .day_num = day,
       .comment = "Here are today's supplies.<br>There will be more tomorrow!"});
}

void addTotalBonus(Call& call, int32_t day, HomeShowReceiveData& reply) {
  // Only an exact match pays. The day number rises by one at a time, so no milestone is passed
  // over.
  const auto found = kTotalRewards.find(day);
  if (found == kTotalRewards.end()) return;
  reply.login_bonus_total.push_back(
      {.reward = grantReward(call, found->second),
       .day_num = day,
       .comment = fmt::format("{} days together! This is to say thank you.", day)});
}

// It begins on a player's second day, so that the first is not all windows.
void addFestivalBonus(Call& call, const Attendance& attendance, HomeShowReceiveData& reply) {
  // The second day attended is festival day 1. This counts visits, while the end is fixed by the
  // first visit, so a player who stays away too long misses the later rewards.
  const int32_t day = attendance.days - 1;
  const int32_t start = attendance.first_time + kDaySeconds;
  const int32_t end = attendance.first_time + kFestivalDays * kDaySeconds;
  // Whole days are compared, so the last day counts to its midnight. With a first visit on day
  // 100, that is day 121.
  if (day < 1 || day > std::ssize(kFestivalRewards) || call.now / kDaySeconds > end / kDaySeconds)
    return;
  LoginBonusEventInfo bonus{.get_reward = {grantReward(call, kFestivalRewards[day - 1]).reward},
                            .day_num = day,
                            .name = "Lantern Festival",
                            .text =
                                "The citadel lights a lantern for every day that you visit.\nLight "
                                "all ten before the festival ends!",
                            .start_date = dateOf(start),
                            .end_date = dateOf(end)};
  for (const RewardInfo& reward : kFestivalRewards) {
    // Taken before the push, so it runs from 1; numbers 5 and 10 are marked as the greater ones.
    const auto number = static_cast<int32_t>(bonus.view_rewards.size()) + 1;
    bonus.view_rewards.push_back({reward, number, number % kFeatureInterval == 0});
  }
  reply.login_bonus_event.push_back(std::move(bonus));
}

}  // namespace

void addLoginBonuses(Call& call, HomeShowReceiveData& reply) {
  Attendance& attendance = call.state<Attendance>();
  // Visits at 23:50 and 00:10 fall on two days and both pay. The `<=` also keeps a clock that has
  // gone back from paying again.
  if (attendance.days > 0 && call.now / kDaySeconds <= attendance.last_time / kDaySeconds) return;
  // Set before the bonuses are added, since the festival's dates count from it, as does the rookie
  // period.
  if (attendance.days == 0) attendance.first_time = call.now;
  attendance.last_time = call.now;
  const int32_t day = ++attendance.days;
  addBeginnerBonus(call, day, reply);
  addDailyBonus(call, day, reply);
  addTotalBonus(call, day, reply);
  addFestivalBonus(call, attendance, reply);
}

std::vector<ResultRewardInfo> countRoomVictory(Call& call, Gains& gains) {
  Attendance& attendance = call.state<Attendance>();
  const int32_t wins = ++attendance.multi_clear_num;
  // Before the first visit `first_time` is 0 and the player is no rookie yet. The period is 14
  // times 86,400 seconds from that visit, its end not included.
  const bool is_rookie = attendance.first_time > 0 && call.now >= attendance.first_time &&
                         call.now < attendance.first_time + kRookieDays * kDaySeconds;
  std::vector<ResultRewardInfo> granted;
  if (!is_rookie) return granted;
  // Each step is reached once, by the victory that brings the count to it.
  for (const auto& [needed, reward] : kRookieRewards) {
    if (needed == wins) granted.push_back(grantReward(call, reward, gains));
  }
  return granted;
}

void addRookieCampaign(Call& call, HomeShowReceiveData& reply) {
  const Attendance& attendance = call.state<Attendance>();
  RookieBonusInfo campaign{.start_time = attendance.first_time,
                           .end_time = attendance.first_time + kRookieDays * kDaySeconds,
                           .multi_clear_num = attendance.multi_clear_num};
  // Without a visit, a `first_time` of 0 puts the end in January 1970, so nothing is reported.
  if (call.now >= campaign.end_time) return;
  for (const auto& [wins, reward] : kRookieRewards) {
    campaign.preview_rewards.push_back({.id = wins, .multi_clear_num = wins, .reward = {reward}});
    // Worked out from the count alone: 4 wins show the steps for 1 and 3 as received.
    if (wins <= campaign.multi_clear_num) campaign.received_rewards.push_back(reward);
  }
  reply.rookie_bonus.push_back(std::move(campaign));
}

}  // namespace sandbox
