/*
 * Turns the boss groups sent by the server into list entries with the marks a boss list shows:
 * new, clear, locked, icon, bonuses and time left. The SetInfo overloads take a running group, a
 * scheduled group or one tower floor, and set the fields that this kind uses. Afterwards Update,
 * UpdateLockInfo and UpdateBonusInfo refresh an entry against the server's clock, not the
 * device's. An entry has its own copy of the group, so changing it doesn't touch the message it
 * came from.
 */
#include "raid/manager/team_bt_boss_data.h"

#include "shared/global/global.h"
#include "shared/global/sv_time.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

namespace {

using BONUS_INFO = TeamBtBossData::BONUS_INFO;

constexpr int32_t kRemainingText = 10;
constexpr int32_t kGroupTexts = 20;

DateTime localOf(int64_t unix_seconds) { return DateTime::fromUnix(unix_seconds).ToLocalTime(); }

DateTime now() { return SVTime::Instance()->GetNow(); }

// Only DECK_LIMIT looks different in the schedule: Icon02 there, Icon05 in the running lists.
// Types not named here fall to Icon02.
std::string iconOf(STAGE_TYPE type, bool is_schedule) {
  using enum STAGE_TYPE;
  switch (type) {
    case NORMAL: return "TeamSlSt_Icon01";
    case GUERRILLA:
    case EVENT:
    case ROOKIE:
    case MAIN_EVENT:
    case MAIN_STAGE_QUEST:
    case MAIN_SCORE: return "TeamSlSt_Icon03";
    case SOLO:
    case BURST_DRAVEL: return "TeamSlSt_Icon04";
    case STAGE_QUEST:
    case SCORE: return "TeamSlSt_Icon05";
    case DECK_LIMIT: return is_schedule ? "TeamSlSt_Icon02" : "TeamSlSt_Icon05";
    default: return "TeamSlSt_Icon02";
  }
}

bool isRefused(const proto::TeamBattleBossGroupInfo& info) {
  // A stage quest passes even without bosses and stories, because its marks come from
  // stage_quest_state.
  if (!info.bosses.empty() || !info.stories.empty() ||
      TeamBattleBossGroupInfoEx::IsStageQuest(info)) {
    return false;
  }
  Dbg::LogWarning(
      fmt::format("TeamBtBossData:bossデータが空です!!!\nname:{}\nboss_groupid:{}\nstage_type:{}",
                  info.name, info.boss_groupid, toInt(info.stage_type)));
  return true;
}

bool isGroupLock(const proto::TeamBattleBossGroupInfo& info) {
  // One open boss or story is enough to open the group. An empty list counts as locked, so a group
  // without stories depends on its bosses alone.
  const bool bosses_locked = std::ranges::all_of(
      info.bosses, [](const auto& boss) { return TeamBattleBossInfoExtension::IsLock(&boss); });
  return bosses_locked && std::ranges::all_of(info.stories, [](const auto& story) {
           return hasStoryState(story, STORY_STATE::LOCK);
         });
}

}  // namespace

TeamBtBossData::LimitTimer::LimitTimer(int32_t appear_end) : mp_is_time_limit(appear_end > 0) {
  // An end of 0 or less means no limit: the text stays empty and Update answers false from then
  // on.
  if (!mp_is_time_limit) return;
  mp_limit_date_time = localOf(appear_end);
  // Computes the text at once, so that it can be shown before the first tick.
  SetTimer();
}

void TeamBtBossData::LimitTimer::SetTimer() {
  std::string left;
  // The call answers whether time is up and also sets the next moment at which the text changes.
  // Once time is up its text is used as it is; before that it is put into the phrase for time
  // left.
  mp_is_time_out = SVTime::Instance()->GetTimeLeft(mp_limit_date_time, mp_next_update_time, left);
  mp_remaining_time_msg =
      mp_is_time_out ? left
                     : StrTable::format(StrTable::TEAM_BATTLE, kGroupTexts, kRemainingText, left);
  me_update_callback();
}

bool TeamBtBossData::LimitTimer::Update() {
  // After the time-out the last text is final. Until then the work is done only when the next
  // change is due, not on every tick.
  if (!mp_is_time_limit || mp_is_time_out) return false;
  if (mp_next_update_time > now()) return false;
  SetTimer();
  return true;
}

bool TeamBtBossData::SetInfo(const proto::TeamBattleBossGroupInfo& info) {
  if (isRefused(info)) return false;
  const bool is_stage_quest = TeamBattleBossGroupInfoEx::IsStageQuest(info);
  mp_data_type = DATA_TYPE::NORMAL;
  mp_group_info = info;
  mp_limit_timer = makePtr<LimitTimer>(info.appear_end);
  const auto& state = info.stage_quest_state;
  if (is_stage_quest) {
    // Only the first state counts: 0 is new and 2 is clear. An empty list gives neither mark.
    mp_is_new = !state.empty() && state.front() == 0;
    mp_is_clear = !state.empty() && state.front() == 2;
    mp_is_all_key_group = false;
    mp_is_group_lock = false;
  } else {
    // A locked boss is not announced as new, since the player can't fight it yet.
    const auto new_boss = [](const proto::TeamBattleBossInfo& boss) {
      return boss.state == toInt(TEAMBATTLE_BOSS_STATE::NEW) && boss.is_lock != 1;
    };
    const auto new_story = [](const proto::StoryTeamBattleInfo& story) {
      return hasStoryState(story, STORY_STATE::NEW) && story.is_lock != 1;
    };
    mp_is_new =
        std::ranges::any_of(info.bosses, new_boss) || std::ranges::any_of(info.stories, new_story);
    // An empty list passes, so three cleared bosses and no stories make a clear group, while one
    // story still open takes the mark away.
    mp_is_clear = std::ranges::all_of(info.bosses,
                                      [](const auto& boss) {
                                        return boss.state == toInt(TEAMBATTLE_BOSS_STATE::CLEAR);
                                      }) &&
                  std::ranges::all_of(info.stories, [](const auto& story) {
                    return hasStoryState(story, STORY_STATE::CLEAR);
                  });
    mp_is_all_key_group =
        !info.bosses.empty() && std::ranges::all_of(info.bosses, [](const auto& boss) {
          return TeamBattleBossInfoExtension::IsExistLockCondition(&boss);
        });
    mp_is_group_lock = isGroupLock(info);
  }
  mp_stage_icon_sprite_name = iconOf(info.stage_type, false);
  return true;
}

bool TeamBtBossData::SetInfo(const proto::TeamBattleBossScheduleInfo& schedule_info) {
  if (isRefused(schedule_info.info)) return false;
  mp_data_type = DATA_TYPE::SCHEDULE;
  mp_group_info = schedule_info.info;
  mp_is_push_enable = schedule_info.valid_push != 0;
  // A scheduled entry gets a beginning and a push setting here; no limit timer is made, so a fresh
  // entry's Update does nothing.
  mp_begin_time = localOf(schedule_info.appear_schedule);
  mp_stage_icon_sprite_name = iconOf(schedule_info.info.stage_type, true);
  return true;
}

bool TeamBtBossData::SetInfo(const proto::TeamBattleBossInfo& boss_info) {
  // One floor is wrapped as a group with a single boss, so that code reading entries finds it in
  // the usual place. It is never refused.
  mp_group_info =
      proto::TeamBattleBossGroupInfo{.stage_type = STAGE_TYPE::SOLO, .bosses = {boss_info}};
  mp_data_type = DATA_TYPE::NORMAL;
  mp_is_new = mp_is_clear = mp_is_all_key_group = mp_is_group_lock = mp_is_push_enable = false;
  mp_stage_icon_sprite_name = "TeamSlSt_Icon04";
  mp_limit_timer = nullptr;
  return true;
}

void TeamBtBossData::UpdateLockInfo() {
  // The mark is a snapshot, while IsLock depends on the clock: it must be computed again when an
  // unlock expires or a boss is replaced. Stage quests are never locked.
  mp_is_group_lock =
      !TeamBattleBossGroupInfoEx::IsStageQuest(mp_group_info) && isGroupLock(mp_group_info);
}

std::vector<BONUS_INFO> TeamBtBossData::GetBonusInfos() const {
  constexpr std::pair<BOSS_BONUS, BONUS_INFO> kMarks[] = {
      {BOSS_BONUS::FULL_FAME, BONUS_INFO::FAME_100},
      {BOSS_BONUS::DROP_UP, BONUS_INFO::DROP},
      {BOSS_BONUS::BP_DOWN, BONUS_INFO::BP_DOWN},
      {BOSS_BONUS::EXP_UP, BONUS_INFO::EXP},
      {BOSS_BONUS::GOLD_UP, BONUS_INFO::GOLD},
      {BOSS_BONUS::FAME_REWARD_UP, BONUS_INFO::FAME_REWARD_UP}};
  std::vector<BONUS_INFO> marks;
  for (const auto& [bonus, mark] : kMarks) {
    if (Global::bit_and(mp_group_info.bonus_flag, toInt(bonus))) marks.push_back(mark);
  }
  // The order shown is that of BONUS_INFO, whatever the order of the table above.
  std::ranges::sort(marks);
  return marks;
}

bool TeamBtBossData::UpdateBonusInfo() {
  // An end time of 0 means there is nothing to end, and the flags stay. Clearing it below makes
  // the answer true just once for each bonus period.
  if (mp_group_info.bonus_end_time == 0 || now() < localOf(mp_group_info.bonus_end_time)) {
    return false;
  }
  mp_group_info.bonus_end_time = 0;
  mp_group_info.bonus_flag = 0;
  return true;
}

bool TeamBattleBossGroupInfoEx::IsStageQuest(const proto::TeamBattleBossGroupInfo& info) {
  // Ignores the bit of value 4, so two stage types that differ only in that bit are treated alike:
  // 8 & ~4 and 12 & ~4 both give 8.
  return (toInt(info.stage_type) & ~4) == toInt(STAGE_TYPE::STAGE_QUEST);
}

bool TeamBattleBossInfoExtension::IsExistLockCondition(const proto::TeamBattleBossInfo* info) {
  return info && !info->user_buff_id.empty();
}

bool TeamBattleBossInfoExtension::IsLock(const proto::TeamBattleBossInfo* info) {
  if (!IsExistLockCondition(info)) return false;
  // The boss locks at the very second of expiry: with an end of 1000 it is open at 999 and locked
  // at 1000. An end of 0 lies in 1970 and so means locked.
  return localOf(info->unlock_expire_time) <= now();
}

TimeSpan TeamBattleBossInfoExtension::GetRemainingTimeSpan(const proto::TeamBattleBossInfo* info) {
  // Negative once the unlock has expired, and also for null, which counts from 1970.
  return localOf(info ? info->unlock_expire_time : 0) - now();
}
