// Solo raids: the boss groups of each tab, partners, the runs and their ends, schedules and keys.

#include "sandbox/server/handlers/raid.h"

#include <span>

#include "net/api/core/user_buff.h"
#include "net/api/json.h"
#include "net/api/raid/battle_result.h"
#include "net/api/raid/boss_details.h"
#include "net/api/raid/lobby.h"
#include "net/api/raid/partners.h"
#include "net/api/raid/solo_battle.h"
#include "net/api/shop/web_events.h"
#include "net/api/story/story_play.h"
#include "rules/tables/enemy_tables.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/players.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/global/const.h"
#include "shared/global/global.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"

namespace sandbox {
namespace {

using namespace proto;
using enum REWARD_TYPE;

constexpr int32_t kHour = 3'600;
constexpr int32_t kDay = 24 * kHour;
constexpr int32_t kLairKey = 5001;
constexpr int32_t kKeyBuff = 1;
constexpr int32_t kKeyUnlockSeconds = kHour;
// The price that the continue window shows.
constexpr int32_t kContinueCoins = Const::COIN_USE_CONTINUE_COIN_NUM;
// Free continues that a run starts with when its boss allows them; teamBattleSoloContinue charges
// coins once they are used up.
constexpr int32_t kRookieContinues = 1;
constexpr int32_t kScoreGrades = 9;
constexpr int32_t kStageQuestGroup = 100;
constexpr int32_t kStageQuestArea = 1;
// A group whose stories come before and after its boss. The middle list shows the higher ids first.
constexpr int32_t kThornwakeGroup = 92260100;
constexpr int32_t kThornwakePrologue = 92260103;
constexpr int32_t kThornwakeBoss = 92260102;
constexpr int32_t kThornwakeEpilogue = 92260101;
// The bosses whose challenges are ranked, on a page of the web site.
constexpr int32_t kRankedBosses[] = {11, 51};
// The bits of a team battle story's state.
constexpr int32_t kStoryNew = 1 << 0;
constexpr int32_t kStoryCleared = 1 << 1;
constexpr int32_t kStoryLocked = 1 << 2;

// The list of the boss list reply that a group goes to.
enum class Tab { NORMAL, SPECIAL, KEY, EVENT, ALCHEMIST };

using Wave = SoloWave;
using Boss = SoloBoss;

// A story of a boss group, read in the story scene: one that leads up to a boss, or one that
// follows its fall.
struct TeamStory {
  int32_t id;
  int32_t talkid;
  std::string title;
  // The boss that must fall before it may be read; 0 for none.
  int32_t after_boss = 0;
  std::vector<RewardInfo> rewards;  // the first reading's
};

struct Group {
  int32_t groupid;
  Tab tab;
  STAGE_TYPE stage_type;
  std::string name;
  int32_t pictid;
  // Seconds from the day's start; 0 for always. A negative one comes back every so many seconds.
  int32_t lasts;
  // One bit for each bonus, at the position of its BOSS_BONUS value; 0 for none. groupInfo sends a
  // bonus end time only when this is set and the group has an end.
  int32_t bonus_flag;
  std::vector<Boss> bosses;
  std::vector<TeamStory> stories;
  // The group's area on the map of the normal bosses, from 1; 0 for none.
  int32_t area = 0;
};

// The table is built on the first call and stays unchanged afterwards, so pointers to its groups,
// bosses and stories remain valid while the server runs; groupOfBoss and storyOf hand such
// pointers out. Boss ids and story ids must be unique across groups, because a lookup stops at its
// first match.
const std::vector<Group>& groups() {
  using enum ENEMY_TYPE;
  static const std::vector<Group> all = {
      {1,
       Tab::NORMAL,
       STAGE_TYPE::NORMAL,
       "Mirefen Gate",
       60110000,
       0,
       0,
       {{11,
         "Normal",
         10,
         true,
         false,
         {{202, MOB}, {110, BOSS}},
         {{COIN, 5}, {GOLD, 3'000}, {CARD, 1, 10005001}},
         {{GOLD, 800}, {EXP, 60}}},
        {12,
         "Hard",
         20,
         true,
         false,
         {{203, MOB}, {205, MOB}, {110, BOSS}},
         {{COIN, 10}, {ITEM, 1, kLairKey}, {CARD, 1, 10007001}},
         {{GOLD, 1'500}, {EXP, 120}}}},
       {},
       1},
      {2,
       Tab::NORMAL,
       STAGE_TYPE::NORMAL,
       "Frostmarch Bastion",
       60111000,
       3 * kDay,
       1 << toInt(BOSS_BONUS::GOLD_UP) | 1 << toInt(BOSS_BONUS::EXP_UP),
       {{21,
         "Normal",
         15,
         true,
         false,
         {{203, MOB}, {111, BOSS}},
         {{COIN, 5}, {ITEM, 1, 1013}},
         {{GOLD, 1'000}, {EXP, 80}}}},
       {},
       2},
      {3,
       Tab::SPECIAL,
       STAGE_TYPE::GUERRILLA,
       "Starless Vigil",
       60112000,
       -6 * kHour,
       1 << toInt(BOSS_BONUS::DROP_UP),
       {{31,
         "Nightmare",
         30,
         false,
         true,
         {{206, MOB}, {112, BOSS}},
         {{COIN, 20}},
         {{GOLD, 3'000}, {EXP, 200}}}}},
      {4,
       Tab::KEY,
       STAGE_TYPE::SOLO,
       "Sealed Reliquary",
       60108000,
       0,
       0,
       {{41,
         "Vault Guard",
         10,
         true,
         false,
         {{108, BOSS}},
         {{COIN, 10}, {GOLD, 5'000}},
         {{GOLD, 2'000}}}}},
      {5,
       Tab::EVENT,
       STAGE_TYPE::EVENT,
       "Harvest Moon Raid",
       60109000,
       7 * kDay,
       1 << toInt(BOSS_BONUS::FULL_FAME),
       {{51,
         "Festival",
         10,
         true,
         false,
         {{202, MOB}, {109, BOSS}},
         {{ITEM, 50, 4001}},
         {{ITEM, 10, 4001}, {GOLD, 500}}}}},
      {92630001,
       Tab::NORMAL,
       STAGE_TYPE::NORMAL,
       "Stormwatch Spire",
       60101000,
       0,
       0,
       {{92630011,
         "Tempest",
         10,
         true,
         false,
         {{101, BOSS}},
         {{COIN, 5}, {GOLD, 2'000}},
         {{GOLD, 900}, {EXP, 70}},
         0,
         0,
         true}},
       {},
       4},
      // A bandit's camp in the thorns: a story leads to its boss, which fells commanders fast but
      // may be continued against, and another story follows its fall.
      {kThornwakeGroup,
       Tab::NORMAL,
       STAGE_TYPE::NORMAL,
       "Thornwake Hollow",
       60107000,
       0,
       0,
       {{kThornwakeBoss,
         "Savage",
         15,
         true,
         false,
         {{204, MOB}, {110, BOSS}},
         {{COIN, 5}, {GOLD, 2'500}, {CARD, 1, 10006001}},
         {{GOLD, 1'200}, {EXP, 90}, {ITEM, 1, 1013}},
         0,
         0,
         false,
         {105, 107, 110},
         40,
         kThornwakePrologue}},
       {{kThornwakePrologue,
         92261003,
         "Smoke Over the Thorns",
         0,
         {{GOLD, 1'000}, {EXP, 40}, {ITEM, 1, 1013}}},
        {kThornwakeEpilogue,
         92261001,
         "What the Bandit Kept",
         kThornwakeBoss,
         {{COIN, 5}, {EXP, 60}}}},
       5},
      {6,
       Tab::ALCHEMIST,
       STAGE_TYPE::ALCHEMIST,
       "Crucible Depths",
       60107000,
       0,
       0,
       {{61, "Normal", 10, true, false, {{204, MOB}, {107, BOSS}}, {{COIN, 5}}, {{GOLD, 800}}},
        {62,
         "Searing",
         15,
         true,
         false,
         {{204, MOB}, {107, BOSS}},
         {{COIN, 10}},
         {{GOLD, 1'500}},
         0,
         0,
         false,
         {105, 107},
         8}}},
  };
  return all;
}

// Scheduled appearances: a group that is not out yet, and when it comes.
struct Scheduled {
  int32_t groupid;
  STAGE_TYPE stage_type;
  std::string name;
  int32_t pictid;
  int32_t in;  // seconds from now
};

// These ids must stay out of groups() while a group is not out: scheduleOf describes it from this
// entry alone, with one boss whose id is the group id times 10 plus 1, such as 71 for group 7.
const Scheduled kScheduled[] = {
    {7, STAGE_TYPE::GUERRILLA, "Ashen Tide", 60105000, 2 * kHour},
    {8, STAGE_TYPE::DECK_LIMIT, "Trial of Embers", 60106000, kDay + 6 * kHour},
};

// A partner that other players lend.
// The fame of the leader cards that other players lend.
constexpr int32_t kLenderFame = 40;

// A lender is only these few values; deckOf and partnerOf compute cards, parameters and rank from
// them on demand, so the same lender looks alike on each screen and in a run.
struct Lender {
  int32_t userid;
  std::string name;
  int32_t lv;
  DRAVEL_TYPE type;
  int32_t leader;
  std::string comment;
};

// Two lenders for each of four commander types. Order matters: computerDeckOf takes the first of a
// type, and equal scores in the ranking keep this order.
const Lender kLenders[] = {
    {9101, "Maelis", 58, DRAVEL_TYPE::MERCENARY, 10008001, "Glad to help!"},
    {9102, "Brevik", 33, DRAVEL_TYPE::MERCENARY, 10004001, "Front line please."},
    {9103, "Orrin Vale", 61, DRAVEL_TYPE::GOLDWARDEN, 10007001, "Shields up."},
    {9104, "Saffi", 24, DRAVEL_TYPE::GOLDWARDEN, 10003001, "First raid week!"},
    {9105, "Tamsin", 47, DRAVEL_TYPE::THIEF, 10006001, "Quick hands."},
    {9106, "Kell", 29, DRAVEL_TYPE::THIEF, 10002001, "Let us go."},
    {9107, "Lyrra", 52, DRAVEL_TYPE::SINGER, 10005001, "A song for the road."},
    {9108, "Pim", 18, DRAVEL_TYPE::SINGER, 10001001, "Hello there."},
};

// The tower's floors are won by alchemists, who lend decks of alchemist cards.
const Lender kTowerLenders[] = {
    {9111, "Quenna", 46, DRAVEL_TYPE::ALCHEMIST, 10051001, "Mind the fumes."},
    {9112, "Dorrit", 31, DRAVEL_TYPE::ALCHEMIST, 10054001, "Second try today."},
};
// Alchemist card families follow one another at steps of kCardFamilyStep: 10051001, 10052001,
// 10053001 and so on. alchemistDeckOf walks them from here.
constexpr int32_t kFirstAlchemistCard = 10051001;
constexpr int32_t kCardFamilyStep = 1'000;

// What an account has done in raids.
struct RaidProgress {
  std::vector<int32_t> played;   // boss ids fought at least once
  std::vector<int32_t> cleared;  // boss ids won at least once
  // Paired by index with `unlock_until`, so both lists must grow together. An entry is kept after
  // its time has passed and is overwritten by the next key.
  std::vector<int32_t> unlock_bossid;
  std::vector<int32_t> unlock_until;  // beside `unlock_bossid`
  std::vector<int32_t> pushed;        // scheduled groups with a push notice
  // 0 when no run is under way. A start sets it, and an accepted end resets it.
  int32_t running_bossid = 0;
  // The number of waves in the run; it bounds the battle that a continue may name and the progress
  // that a clear must show.
  int32_t running_battles = 0;
  int32_t continues_left = 0;
  int32_t continues_used = 0;
  // Lenders alone, while `running_partners` also holds the player's own decks. Both outlive the
  // end of the run and are emptied by the next start.
  std::vector<int32_t> partner_ids;  // of the running run
  // The boss of the last run that ended, and what its end was answered.
  int32_t last_end_bossid = 0;
  // The whole reply as JSON, so that a repeated end can be answered without granting rewards
  // again.
  std::string last_end_reply;
  DRAVEL_TYPE running_dravel_type{};
  std::vector<PartnerDeckSelectInfo> running_partners;  // of the running run, by slot
  // The groups' stories: those read, the one being read, and what its end was answered.
  std::vector<int32_t> stories_read;
  // The id of the story that was started, or 0 when none is; the request that ends a story carries
  // no id of its own.
  int32_t reading_story = 0;
  std::string last_story_reply;
  FIELDS(played, cleared, unlock_bossid, unlock_until, pushed, running_bossid, running_battles,
         continues_left, continues_used, partner_ids, last_end_bossid, last_end_reply,
         running_dravel_type, running_partners, stories_read, reading_story, last_story_reply);
};

bool has(const std::vector<int32_t>& list, int32_t id) {
  return std::ranges::find(list, id) != list.end();
}

// Null means that the boss is in no raid group. Callers use that to tell raid bosses from those of
// quests and the tower, which questBossOf supplies.
const Group* groupOfBoss(int32_t bossid) {
  for (const Group& group : groups()) {
    for (const Boss& boss : group.bosses) {
      if (boss.bossid == bossid) return &group;
    }
  }
  return nullptr;
}

// A boss of the raids' lists, of the stage quest's area or of the tower.
Boss requireBoss(Call& call, int32_t bossid) {
  if (const Group* group = groupOfBoss(bossid)) {
    // The search cannot fail here, because groupOfBoss returned this group for holding the id. The
    // boss is returned by value, as one from questBossOf has no table entry to point to.
    return *std::ranges::find(group->bosses, bossid, &Boss::bossid);
  }
  std::optional<Boss> quest = questBossOf(call, bossid);
  require(quest.has_value(), SV_ERR::TEAMBATTLE_BOSS_NOT_APPEAR, "That boss is not here now.");
  return std::move(*quest);
}

// The stage quest's stories, read from a stage's page; they belong to no raid group.
struct StageStory {
  int32_t stageid;
  TeamStory story;
};
const StageStory kStageStories[] = {
    {102, {1025, 92271021, "Ash on the Wind", 0, {{GOLD, 800}, {EXP, 30}}}},
};

// A story of a group, with its group; a stage's has none.
std::pair<const Group*, const TeamStory*> storyOf(int32_t story_teambattleid) {
  for (const Group& group : groups()) {
    for (const TeamStory& story : group.stories) {
      if (story.id == story_teambattleid) return {&group, &story};
    }
  }
  // A stage's story comes back with a null group, so a caller must test the story, not the group,
  // to learn whether the id was found.
  for (const StageStory& staged : kStageStories) {
    if (staged.story.id == story_teambattleid) return {nullptr, &staged.story};
  }
  return {nullptr, nullptr};
}

// A boss whose story has not been read yet waits for it.
bool isLockedBoss(Call& call, const Boss& boss) {
  // The Thornwake boss, for example, stays locked until story 92260103 is in `stories_read`; a
  // boss with 0 here is open from the start.
  return boss.after_story != 0 && !has(call.state<RaidProgress>().stories_read, boss.after_story);
}

// A story whose boss has not fallen yet waits for it.
bool isLockedStory(Call& call, const TeamStory& story) {
  return story.after_boss != 0 && !has(call.state<RaidProgress>().cleared, story.after_boss);
}

StoryTeamBattleInfo storyInfo(Call& call, const Group& group, const TeamStory& story) {
  StoryTeamBattleInfo info{
      .story_teambattleid = story.id, .talkid = story.talkid, .title = story.title};
  // Having been read outranks the lock, so exactly one of the three state bits is set.
  if (has(call.state<RaidProgress>().stories_read, story.id)) {
    info.state_flag = kStoryCleared;
  } else if (isLockedStory(call, story)) {
    info.state_flag = kStoryLocked;
    info.is_lock = 1;
    // The boss that unlocks the story is looked up in the story's own group. If it is not there,
    // the lock still shows, with an empty difficulty.
    const auto boss = std::ranges::find(group.bosses, story.after_boss, &Boss::bossid);
    info.unlock.boss_infos = {
        {.name = group.name, .difficulty = boss == group.bosses.end() ? "" : boss->difficulty}};
  } else {
    info.state_flag = kStoryNew;
  }
  return info;
}

// Drops the seconds since midnight: 200'000 becomes 172'800, as 27'200 seconds of that day have
// passed.
int32_t dayStart(int32_t now) { return now - now % kDay; }

// When the group's appearance ends; 0 for never.
int32_t appearEnd(int32_t now, int32_t lasts) {
  // Rounds down to the start of the current period, then adds one period, since subtracting a
  // negative `lasts` adds it. With -21'600 and a time of 50'000 the period began at 43'200 and
  // ends at 64'800. The end is thus later than now, and the group comes straight back when it
  // passes.
  if (lasts < 0) return now - now % -lasts - lasts;
  // Counted from the start of today, so the end moves on with each new day. Three days at time
  // 200'000 give 172'800 + 259'200 = 432'000.
  return lasts > 0 ? dayStart(now) + lasts : 0;
}

// Gives 0 for a boss that no key has opened. An expired time is returned as it stands, so a caller
// must compare it with the clock, as teamBattleSoloStart does.
int32_t unlockUntil(Call& call, int32_t bossid) {
  const RaidProgress& progress = call.state<RaidProgress>();
  for (size_t i = 0; i < progress.unlock_bossid.size(); ++i) {
    if (progress.unlock_bossid[i] == bossid) return progress.unlock_until.at(i);
  }
  return 0;
}

TeamBattleBossInfo bossInfo(Call& call, const Group& group, const Boss& boss) {
  const RaidProgress& progress = call.state<RaidProgress>();
  // 2 once the boss has been won, 1 if it was fought but not won, 0 if it was not fought. The win
  // is tested first because a won boss is in both lists.
  const int32_t state = has(progress.cleared, boss.bossid)  ? 2
                        : has(progress.played, boss.bossid) ? 1
                                                            : 0;
  TeamBattleBossInfo info{.bossid = boss.bossid,
                          .is_only_my_deck = static_cast<int8_t>(boss.only_my_deck),
                          .end_turn = boss.end_turn,
                          .difficulty = boss.difficulty,
                          .bp_use = boss.bp_use,
                          .bp_use_half = roomBpCost(boss),
                          .is_continue = static_cast<int8_t>(boss.is_continue),
                          // The thousands name the group's area on the map of the normal bosses.
                          .bg_num = group.area * 1'000,
                          .pictid = group.pictid,
                          .state = state,
                          .hint = "Break its guard before it gathers its strength.",
                          .is_daily_ranking = 1};
  // The card list shows the cards of the first clear, not those among the ordinary drops, and
  // marks the ones that the collection has not found yet.
  for (const RewardInfo& drop : boss.clear_rewards) {
    if (drop.type != CARD) continue;
    const bool is_new = !has(call.state<Collection>().found_cardids, drop.reward_typeid);
    info.reward_cardids.push_back(
        {.cardid = drop.reward_typeid, .is_new = static_cast<int8_t>(is_new ? 1 : 0)});
  }
  info.challenge = std::vector{challengeProgressOf(call, boss.bossid)};
  // Bosses under the key tab name the buff that opens them, and the time when the present opening
  // runs out.
  if (group.tab == Tab::KEY) {
    info.user_buff_id = {kKeyBuff};
    info.unlock_expire_time = unlockUntil(call, boss.bossid);
  }
  // The same list decides in webScoreRankingShow whether a ranking is served, so the link appears
  // just for bosses whose ranking can be opened.
  if (std::ranges::count(kRankedBosses, boss.bossid) > 0) {
    info.score_ranking_reward_url = {call.realm.urlOf("web/challenge_ranking.html")};
  }
  if (isLockedBoss(call, boss)) {
    info.is_lock = 1;
    info.unlock.story_teambattle_group_name = group.name;
    // `after_story` must name a story that storyOf finds, because its title is read without a
    // check. A new locked boss therefore needs its story in the tables as well.
    info.unlock.story_teambattle_title = storyOf(boss.after_story).second->title;
  }
  return info;
}

// Where a group's buttons lead: the event's shop and missions, the special bosses' shop.
std::vector<TeamBattleBossGroupButtonInfo> buttonsOf(Tab tab) {
  using enum TEAMBATTLE_BOSS_GROUP_BUTTON_TYPE;
  if (tab == Tab::EVENT) return {{TRADE, "trade:1"}, {MISSION, "mission:1"}};
  if (tab == Tab::SPECIAL) return {{TRADE, "trade:3"}};
  return {};
}

TeamBattleBossGroupInfo groupInfo(Call& call, const Group& group) {
  TeamBattleBossGroupInfo info{.boss_groupid = group.groupid,
                               .stage_type = group.stage_type,
                               .name = group.name,
                               .appear_end = appearEnd(call.now, group.lasts),
                               .pictid = group.pictid,
                               .bonus_flag = group.bonus_flag};
  // Groups that stay for good have an end of 0, so a bonus there is sent without an end time. For
  // the others the bonus ends with the group.
  if (group.bonus_flag != 0 && group.lasts != 0) info.bonus_end_time = info.appear_end;
  info.buttons = buttonsOf(group.tab);
  for (const Boss& boss : group.bosses) info.bosses.push_back(bossInfo(call, group, boss));
  for (const TeamStory& story : group.stories)
    info.stories.push_back(storyInfo(call, group, story));
  return info;
}

// A group whose time is over for the day is not out.
bool isOut(Call& call, const Group& group) {
  // A group with no limit must be let through first: its end is 0, which the comparison would take
  // for long past.
  return group.lasts == 0 || call.now < appearEnd(call.now, group.lasts);
}

}  // namespace

// The stage quest's area, which leads on to its own map.
TeamBattleBossGroupInfo stageQuestGroup() {
  // Carries no bosses of its own; the area id is what takes the client onward.
  return {.boss_groupid = kStageQuestGroup,
          .stage_type = STAGE_TYPE::STAGE_QUEST,
          .name = "Ember Marches",
          .pictid = 60109000,
          .stage_quest_areaid = kStageQuestArea,
          .stage_quest_state = {1}};
}

namespace {

void teamBattleSoloShow(Call& call, const TeamBattleSoloShowSendData&,
                        TeamBattleSoloShowReceiveData& reply) {
  // The assignment replaces the whole reply, so it has to come before the insert. The stage quest
  // is added here and not in raidBossGroups, whose other callers get the raid groups alone.
  reply = raidBossGroups(call);
  reply.normal_groups.insert(reply.normal_groups.begin(), stageQuestGroup());
}

}  // namespace

TeamBattleSoloShowReceiveData raidBossGroups(Call& call) {
  TeamBattleSoloShowReceiveData reply;
  for (const Group& group : groups()) {
    if (!isOut(call, group)) continue;
    TeamBattleBossGroupInfo info = groupInfo(call, group);
    // Each tab fills its own list, in the order of the table. A new Tab value needs a case here,
    // or its groups would be built and then dropped.
    switch (group.tab) {
      case Tab::NORMAL: reply.normal_groups.push_back(std::move(info)); break;
      case Tab::SPECIAL: reply.special_groups.push_back(std::move(info)); break;
      case Tab::KEY: reply.key_groups.push_back(std::move(info)); break;
      case Tab::EVENT: reply.event_groups.push_back(std::move(info)); break;
      case Tab::ALCHEMIST: reply.alchemist_groups.push_back(std::move(info)); break;
    }
  }
  return reply;
}

// A stage's stories have no boss or group to wait for, so they are either new or read, and the
// locked state does not occur. They are read through the same start and end handlers as the
// groups' stories.
std::vector<StoryTeamBattleInfo> stageStoriesOf(Call& call, int32_t stageid) {
  std::vector<StoryTeamBattleInfo> stories;
  for (const StageStory& staged : kStageStories) {
    if (staged.stageid != stageid) continue;
    const TeamStory& story = staged.story;
    stories.push_back({.story_teambattleid = story.id,
                       .talkid = story.talkid,
                       .state_flag = has(call.state<RaidProgress>().stories_read, story.id)
                                         ? kStoryCleared
                                         : kStoryNew,
                       .title = story.title});
  }
  return stories;
}

// Does not ask whether the group is out, so a caller that cares must check that itself. A quest or
// tower boss gives no group.
std::optional<TeamBattleBossGroupInfo> raidGroupOf(Call& call, int32_t bossid) {
  const Group* group = groupOfBoss(bossid);
  return group ? std::optional(groupInfo(call, *group)) : std::nullopt;
}

namespace {

// Parameters grow in a straight line with the level: at level 29 a card has 900 + 580 = 1'480 HP
// and 300 + 174 = 474 attack.
PartnerCardInfo cardOf(int32_t cardid, int32_t lv) {
  return {.cardid = cardid,
          .lv = lv,
          .skill_lv = {1, 1},
          .hp = 900 + lv * 20,
          .atkp = 300 + lv * 6,
          .intp = 280 + lv * 5,
          .mndp = 260 + lv * 5};
}

// Everything is computed from the lender's level, with no stored deck behind it. At level 58 the
// rank is 58 / 6 = 9, with 13 as the ceiling, and the last win took 12 - 5 = 7 turns; at level 45
// or below the turns are 0, for no win.
PartnerDeckInfo deckOf(const Lender& lender) {
  PartnerDeckInfo deck{
      .userid = lender.userid,
      .dravel_type = lender.type,
      .job_type = static_cast<JOB_TYPE>(toInt(lender.type)),
      .hp = 9'000 + lender.lv * 100,
      .atkp = 2'000 + lender.lv * 30,
      .intp = 1'800 + lender.lv * 25,
      .mndp = 1'600 + lender.lv * 25,
      .deck_rank = static_cast<int8_t>(std::min(lender.lv / 6, 13)),
      .name = lender.name + "'s deck",
      // The turns of its last win over the boss; the strong have one.
      .play_log_turn = static_cast<int8_t>(lender.lv > 45 ? 12 - lender.lv / 10 : 0)};
  // The leader takes the first place and the rest cycle through eight card families: place 1 gets
  // 10002001, and place 8, if the deck is that long, starts over at 10001001. Cards have half the
  // lender's level, rounded down, so a level 33 lender brings level 16 cards.
  for (int32_t i = 0; i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
    deck.deck.push_back(cardOf(i == 0 ? lender.leader : 10001001 + (i % 8) * 1'000, lender.lv / 2));
  }
  return deck;
}

// The plain record, which does not look at the player. Friendship is fixed by the lender's id:
// 9102 divides by 3 and is a friend, 9101 does not. The overload that takes a Call starts from
// this and replaces what depends on the player or the list.
PartnerInfo partnerOf(const Lender& lender) {
  const PartnerDeckInfo deck = deckOf(lender);
  return {.userid = lender.userid,
          .name = lender.name,
          .lv = lender.lv,
          .dravel_type = lender.type,
          .job_type = deck.job_type,
          .hp = deck.hp,
          .atkp = deck.atkp,
          .intp = deck.intp,
          .mndp = deck.mndp,
          .deck_rank = deck.deck_rank,
          .leader_card = deck.deck.front(),
          .get_fp = lender.lv > 40 ? 10 : 5,
          .comment = lender.comment,
          .friend_state = lender.userid % 3 == 0 ? FRIEND_STATE::FRIEND : FRIEND_STATE::OTHER,
          .deck_name = deck.name};
}

// How a lender stands with the player: followed, once the player follows it.
FRIEND_STATE friendStateOf(Call& call, const Lender& lender) {
  const FRIEND_STATE state = partnerOf(lender).friend_state;
  const std::vector<int32_t>& follows = call.state<Follows>().userids;
  const bool is_followed = std::ranges::find(follows, lender.userid) != follows.end();
  // Following changes a stranger alone; a friend whom the player also follows is still shown as a
  // friend.
  return state == FRIEND_STATE::OTHER && is_followed ? FRIEND_STATE::FOLLOW : state;
}

// A partner as the partner list shows it: its cards counted by the attributes and kinds of their
// normal skills, its last win over the boss in turns, and the friend points it brings.
PartnerInfo partnerOf(Call& call, const Lender& lender) {
  PartnerInfo partner = partnerOf(lender);
  // Sized so that an attribute's or a kind's own number is its index, which the counting below
  // relies on.
  partner.attr_nums.assign(toInt(ATTR::NEUTRAL) + 1, 0);
  partner.kind_nums.assign(toInt(SKILL_KIND::sizeof_SKILL_KIND), 0);
  for (const PartnerCardInfo& card : deckOf(lender).deck) {
    // A card without a row, or whose normal skill has none, is left out of the counts but remains
    // in the deck.
    const auto row = call.table<CardDataContainer>().find(card.cardid);
    const auto skill =
        row ? call.table<SkillDataContainer>().getPlayerSkillCsvData(row->GetNormalSkillID())
            : nullptr;
    if (!skill) continue;
    // A two-attribute skill counts for both: its value holds them as two digits of base 100.
    for (const int32_t base : {toInt(skill->attr) / 100, toInt(skill->attr) % 100}) {
      // A value of 102 splits into 1 and 2 and counts for both. A single attribute such as 3
      // splits into 0 and 3, and the range check drops a half that names no attribute from FIRE to
      // DARK.
      if (base >= toInt(ATTR::FIRE) && base <= toInt(ATTR::DARK)) ++partner.attr_nums[base];
    }
    if (toInt(skill->kind) > 0 && toInt(skill->kind) < std::ssize(partner.kind_nums))
      ++partner.kind_nums[toInt(skill->kind)];
  }
  partner.play_log_turn = deckOf(lender).play_log_turn;
  // The partner list promises twice the points of the plain record: 20 above level 40, otherwise
  // 10.
  partner.get_fp = lender.lv > 40 ? 20 : 10;
  partner.friend_state = friendStateOf(call, lender);
  return partner;
}

// Null for an id that is not in kLenders, which is how callers tell a lender from the player's own
// deck. The tower's lenders are not searched.
const Lender* lenderOf(int32_t userid) {
  const auto found = std::ranges::find(kLenders, userid, &Lender::userid);
  return found == std::end(kLenders) ? nullptr : &*found;
}

void teamBattleSoloPartnerShow(Call& call, const TeamBattleSoloPartnerShowSendData& request,
                               TeamBattleSoloPartnerShowReceiveData& reply) {
  // Called for its check alone: an unknown boss is refused before the list is built.
  requireBoss(call, request.bossid);
  // The types are listed in this order, and each gets an entry even if no lender has it.
  // Alchemists are not among them.
  for (const DRAVEL_TYPE type :
       {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN, DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER}) {
    DravelPartnerInfo& shown = reply.dravels.emplace_back(DravelPartnerInfo{.dravel_type = type});
    for (const Lender& lender : kLenders) {
      if (lender.type == type) shown.partners.push_back(partnerOf(call, lender));
    }
  }
}

void teamBattleSoloPartnerRentalDeck(Call&, const TeamBattleSoloPartnerRentalDeckSendData& request,
                                     TeamBattleSoloPartnerRentalDeckReceiveData& reply) {
  const Lender* lender = lenderOf(request.userid);
  require(lender != nullptr, SV_ERR::GENERIC, "That player lends no deck.");
  reply.partner_deck = {deckOf(*lender)};
}

// The decks of the partners of the last run.
void teamBattleSoloPartnerInfo(Call& call, const TeamBattleSoloPartnerInfoSendData&,
                               TeamBattleSoloPartnerInfoReceiveData& reply) {
  // The ids stay after a run has ended, until the next start clears them, so this also answers
  // from the result screen. An id without a lender is skipped.
  for (const int32_t id : call.state<RaidProgress>().partner_ids) {
    if (const Lender* lender = lenderOf(id)) reply.partner_deck.push_back(deckOf(*lender));
  }
}

// A foe's row of the client's enemy table with its attack raised, as a start sends it.
std::string fierceRow(Call& call, int32_t enemyid, int32_t fierceness) {
  const auto found = call.table<EnemyDataContainer>().getEnemyCsvData(enemyid);
  // An unknown foe gives an empty string, so joining the rows in teamBattleSoloStart adds nothing
  // for it.
  if (!found) return {};
  const EnemyCsvData& foe = *found;
  // A negative voice id stands for no voice and becomes an empty column, not a number.
  const std::string voice = foe.voice_csv_id < 0 ? "" : std::to_string(foe.voice_csv_id);
  // Columns are read by position, so the arguments must keep the order of the client's table, and
  // the bare commas hold the places of columns left empty. The attack alone is changed: 100 with a
  // fierceness of 8 is sent as 800.
  return fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},,,,,,{},{},{},{},{},{},{}\n",
                     foe.id, foe.tribalid, foe.model_id, foe.effect_scale, foe.image_id,
                     foe.puppet_fname, foe.name, enumName(foe.attr), foe.hp, foe.atkp * fierceness,
                     foe.intp, foe.mndp, foe.def, foe.mdef, foe.damage_down, foe.trance_gauge_limit,
                     foe.over_heat_gauge_limit, foe.over_heat_turn,
                     foe.over_heat_turn_add_resist_rate, enumName(foe.size), voice,
                     foe.is_deaddirection_skip ? 1 : 0);
}

// One of the player's own decks as a partner fights as its cards together.
PartnerDeckInfo ownPartnerDeck(Call& call, const PartnerDeckSelectInfo& select) {
  const Collection& owned = call.state<Collection>();
  PartnerDeckInfo partner{.userid = call.userid, .dravel_type = select.dravel_type};
  const Ptr<DeckInfo> deck = owned.deck(select.dravel_type, select.deck_idx);
  // Without such a deck the result names the player and the commander type and holds no cards, so
  // a caller still gets an entry for the slot.
  if (!deck) return partner;
  // The commander fights with the values that the deck's screens show.
  const auto [hp, atkp, intp, mndp] = deckParamsOf(call, call.userid, *deck);
  partner.hp = hp;
  partner.atkp = atkp;
  partner.intp = intp;
  partner.mndp = mndp;
  for (const int64_t uniqid : deck->card_uniqid) {
    // Slots hold the ids of owned cards. One that is not found in the collection is passed over,
    // so the result can be shorter than the deck.
    const Ptr<CardInfo> card = findOwned(owned.cards, uniqid);
    if (!card) continue;
    partner.deck.push_back({.cardid = card->cardid, .lv = card->lv, .hp = card->hp});
  }
  return partner;
}

void teamBattleSoloStart(Call& call, const TeamBattleSoloStartSendData& request,
                         TeamBattleSoloStartReceiveData& reply) {
  // The checks on the boss, items, decks and partners come before BP or items are spent and before
  // the run is recorded. Keep new conditions above spendBp, so that a refused start has cost
  // nothing by then.
  const Boss boss = requireBoss(call, request.bossid);
  // Appearance, key and story apply to raid groups. Quest and tower bosses skip this block.
  if (const Group* group = groupOfBoss(request.bossid)) {
    require(isOut(call, *group), SV_ERR::TEAMBATTLE_BOSS_NOT_APPEAR, "That boss has left.");
    if (group->tab == Tab::KEY) {
      // The opening must still lie ahead: at the very second of its end the lair counts as sealed.
      require(unlockUntil(call, boss.bossid) > call.now, SV_ERR::TEAMBATTLE_BOSS_NOT_APPEAR,
              "The lair is sealed again.");
    }
    require(!isLockedBoss(call, boss), SV_ERR::TEAMBATTLE_BOSS_NOT_APPEAR,
            "Read the story that leads to this boss first.");
  }
  if (boss.item_use > 0) {
    // Checks the count without taking the items; they are spent further down, once the partners
    // and the BP have passed too.
    require(itemCount(call, boss.itemid) >= boss.item_use, SV_ERR::ITEM_NOTENOUGH,
            "You have too few of the items that this floor asks.");
  }
  const Collection& owned = call.state<Collection>();
  const Ptr<DeckInfo> deck = owned.deck(request.deck_dravel_type, request.deck_dravel_type_idx);
  require(deck && !deck->card_uniqid.empty(), SV_ERR::GENERIC, "There is no such deck.");
  RaidProgress& progress = call.state<RaidProgress>();
  progress.partner_ids.clear();
  progress.running_partners.clear();
  for (const PartnerDeckSelectInfo& select : request.partner_deck_selects) {
    // An unused partner slot has the type NULL_ and leaves no trace in the run.
    if (select.dravel_type == DRAVEL_TYPE::NULL_) continue;
    progress.running_partners.push_back(select);
    // A known lender's id brings a lent deck, which goes into the reply and into `partner_ids`.
    // Otherwise the id must be the player's own and the deck must exist; such a deck is kept in
    // `running_partners` alone.
    if (const Lender* lender = lenderOf(select.userid)) {
      require(!boss.only_my_deck, SV_ERR::GENERIC, "Only your own decks may fight this boss.");
      reply.partner_deck.push_back(deckOf(*lender));
      progress.partner_ids.push_back(lender->userid);
      continue;
    }
    require(select.userid == call.userid && owned.deck(select.dravel_type, select.deck_idx),
            SV_ERR::GENERIC, "That partner is not available.");
  }
  // spendBp can still refuse, so it goes ahead of the item and of the run's own record.
  spendBp(*call.user(), boss.bp_use);
  if (boss.item_use > 0) spendItem(call, boss.itemid, boss.item_use);
  // A boss outside the raid groups also opens a quest run, which endQuestRun closes in
  // teamBattleSoloEnd.
  if (!isRaidBoss(boss.bossid)) startQuestRun(call, boss.bossid);
  if (!has(progress.played, boss.bossid)) progress.played.push_back(boss.bossid);
  // From here the run is open. There is one record per player, so a start during an open run takes
  // its place.
  progress.running_bossid = boss.bossid;
  progress.running_dravel_type = request.deck_dravel_type;
  progress.running_battles = static_cast<int32_t>(boss.waves.size());
  progress.continues_left = boss.is_continue ? kRookieContinues : 0;
  progress.continues_used = 0;
  reply.seed = call.now;
  for (const Wave& wave : boss.waves) {
    reply.battles.push_back(
        {.enemy_partyid = wave.party, .enemy_type = static_cast<int8_t>(wave.type)});
  }
  // Avatars are stored in the order of the commander types, whose numbers begin at 1, so type 1 is
  // at index 0. A type outside the list leaves the reply's avatar unset.
  const int32_t index = toInt(request.deck_dravel_type) - 1;
  if (index >= 0 && index < std::ssize(owned.avatars)) reply.avatar = owned.avatars.at(index);
  reply.free_continue_remain = progress.continues_left;
  reply.is_solo_online = boss.is_online ? 1 : 0;
  if (!boss.fierce_foes.empty()) {
    // The rows of the raised foes are joined into one text and sent as a single table, so the
    // client fights them with these values.
    std::string rows;
    for (const int32_t foe : boss.fierce_foes) rows += fierceRow(call, foe, boss.fierceness);
    reply.container.push_back({.enemy = {rows}});
  }
  reply.cost_initial = -1;
  reply.hold_max = -1;
  reply.end_turn = boss.end_turn;
  reply.start_time = call.now;
}

void teamBattleSoloContinue(Call& call, const TeamBattleSoloContinueSendData& request,
                            TeamBattleSoloContinueReceiveData& reply) {
  RaidProgress& progress = call.state<RaidProgress>();
  require(progress.running_bossid != 0, SV_ERR::GENERIC, "No raid is under way.");
  require(requireBoss(call, progress.running_bossid).is_continue, SV_ERR::GENERIC,
          "This boss allows no continue.");
  // Battles count from 1 here, so a run of two battles accepts 1 and 2. The end request counts
  // from 0 instead.
  require(request.progress >= 1 && request.progress <= progress.running_battles, SV_ERR::GENERIC,
          "That battle is not part of the raid.");
  UserInfo& user = *call.user();
  // A free continue is used before coins are looked at, so a player without coins can still take
  // it.
  if (progress.continues_left > 0) {
    --progress.continues_left;
  } else {
    require(user.coin + user.coin_free >= kContinueCoins, SV_ERR::USER_NOTENOUGH_COIN,
            "You have too few coins to continue.");
    // Free coins go first and paid ones cover the rest. If the price were 10, a player with 4 free
    // and 20 paid would keep 0 and 14. The check on the sum above keeps the paid coins from going
    // below zero.
    const int32_t from_free = std::min(user.coin_free, kContinueCoins);
    user.coin_free -= from_free;
    user.coin -= kContinueCoins - from_free;
  }
  // Counts free and paid continues alike; the end of the run turns it into `is_continued`.
  ++progress.continues_used;
  reply.coin = user.coin;
  reply.coin_free = user.coin_free;
  reply.free_continue_remain = progress.continues_left;
}

// The stories that the first fall of a boss opens.
std::vector<UnlockNotificationInfo> storiesOpenedBy(int32_t bossid) {
  // One notice gathers the stories of the raid groups that wait for this boss. The fall of
  // 92260102 yields story 92260101, and a boss that opens nothing gives an empty list instead of
  // an empty notice.
  UnlockNotificationInfo notice;
  for (const Group& group : groups()) {
    for (const TeamStory& story : group.stories) {
      if (story.after_boss != bossid) continue;
      notice.teambattle_story.push_back(
          {.story_teambattleid = story.id, .name = group.name, .title = story.title});
    }
  }
  if (notice.teambattle_story.empty()) return {};
  return {notice};
}

// Appends one result for each reward to `into`, while `gains` goes on collecting over several
// calls. The end of a run can so keep drops and first-clear rewards in separate lists and still
// report new cards and items once.
void grantAll(Call& call, const std::vector<RewardInfo>& rewards,
              std::vector<ResultRewardInfo>& into, Gains& gains) {
  for (const RewardInfo& reward : rewards) into.push_back(grantReward(call, reward, gains));
}

// The turns that a run took: each begins with a turn phase in the log of the player's inputs.
int32_t turnsOf(const std::vector<std::string>& input_cmd) {
  int32_t turns = 0;
  for (const std::string& log : input_cmd) {
    for (size_t at = log.find("turn_phase"); at != std::string::npos;
         at = log.find("turn_phase", at + 1)) {
      // Counts the word at the start of a line, so a mention inside another command is not a turn.
      // A log of "turn_phase", "attack" and "turn_phase" on three lines gives 2.
      if (at == 0 || log[at - 1] == '\n') ++turns;
    }
  }
  // An empty log still counts as one turn.
  return std::max(1, turns);
}

void teamBattleSoloEnd(Call& call, const TeamBattleSoloEndSendData& request,
                       TeamBattleSoloEndReceiveData& reply) {
  RaidProgress& progress = call.state<RaidProgress>();
  // A client that never heard the answer sends the same end again: it hears the same answer, and
  // nothing is given twice.
  if (progress.running_bossid == 0 && request.bossid != 0 &&
      request.bossid == progress.last_end_bossid && !progress.last_end_reply.empty()) {
    // Works because a finished run leaves `running_bossid` at 0 and its reply stored. The user
    // record is then replaced by the current one, which may have changed since that reply was
    // saved.
    reply = fromJson<TeamBattleSoloEndReceiveData>(progress.last_end_reply);
    refreshUser(call);
    reply.user = call.user();
    return;
  }
  // A story's battle given up ends no run and names no boss: it is answered with the player's
  // record alone, and a run under way stays as it is.
  if (request.bossid == 0) {
    refreshUser(call);
    reply.user = call.user();
    return;
  }
  // An end for another boss is refused and leaves the run under way.
  const int32_t bossid = progress.running_bossid;
  // Refuses an end when nothing is running as well as one for a different boss. The first test is
  // needed for the former, as both ids would otherwise have to be relied on to differ.
  require(bossid != 0 && bossid == request.bossid, SV_ERR::GENERIC, "No raid is under way.");
  const Boss boss = requireBoss(call, bossid);
  // Closes the run before rewards are given, so that the same request sent again finds no open run
  // and takes the branch for repeats.
  progress.running_bossid = 0;
  // A clear must have reached the last battle of the run.
  const bool is_clear = request.is_clear == 1 && request.progress + 1 >= progress.running_battles;
  // Progress counts from 0: in a run of three battles a clear needs at least 2. A claimed clear
  // that stopped sooner is treated as a loss.
  reply.is_clear = static_cast<int8_t>(is_clear ? 1 : 0);
  Gains gains;
  if (is_clear) {
    // Drops come with each win; the clear rewards and the notice of opened stories come with the
    // first. The boss joins `cleared` here, which also unlocks the stories that wait for it.
    grantAll(call, boss.drops, reply.result_rewards, gains);
    if (!has(progress.cleared, bossid)) {
      progress.cleared.push_back(bossid);
      grantAll(call, boss.clear_rewards, reply.clear_rewards, gains);
      reply.unlock_notice = storiesOpenedBy(bossid);
    }
    for (const int32_t id : progress.partner_ids) {
      if (const Lender* lender = lenderOf(id)) {
        reply.partners.push_back({.userid = lender->userid,
                                  .name = lender->name,
                                  .dravel_type = lender->type,
                                  .lv = lender->lv,
                                  .leader_cardid = lender->leader,
                                  .leader_card_lv = lender->lv,
                                  .leader_card_fame = kLenderFame});
      }
    }
  } else {
    reply.message = "The boss withstood your party.";
  }
  // The party begins with the commander's own type, and the lenders' types follow in the order
  // they were chosen.
  QuestRun run{.party = {progress.running_dravel_type},
               .is_continued = progress.continues_used > 0,
               .turns = turnsOf(request.input_cmd)};
  for (const int32_t id : progress.partner_ids) {
    if (const Lender* lender = lenderOf(id)) run.party.push_back(lender->type);
  }
  // A raid boss counts toward challenges and fame on a win alone, while a quest's run is closed on
  // a loss too. Both calls receive the reply and the gains, so they must come before the gains are
  // copied.
  if (const Group* group = groupOfBoss(bossid)) {
    if (is_clear) meetChallengesAndFame(call, bossid, run, reply, gains);
    // The result leads back to the boss list, at this boss.
    reply.scene_transition = {
        {.bossid = bossid, .is_owner = 1, .is_solo = 1, .stage_type = group->stage_type}};
  } else {
    endQuestRun(call, bossid, is_clear, run, reply, gains);
  }
  // Copied once, after the last step that may add to the gains; a reward granted below this point
  // would be missing from these lists.
  reply.new_cards = gains.cards;
  reply.new_stack_cards = gains.stack_cards;
  reply.new_items = gains.items;
  reply.new_sphrs = gains.sphrs;
  reply.new_buddys = gains.buddys;
  refreshUser(call);
  reply.user = call.user();
  progress.last_end_bossid = bossid;
  // Saved last, when the reply is complete, because a repeated end is answered from this text.
  progress.last_end_reply = toJson(reply);
}

// The attribute of each group's bosses, which the deck advice plays against.
ATTR attrOfGroup(int32_t groupid) {
  // A group without a case, such as 5 or the Thornwake group, is treated as fire.
  switch (groupid) {
    case 1: return ATTR::WIND;
    case 2: return ATTR::ICE;
    case 3: return ATTR::DARK;
    case 4: return ATTR::LIGHT;
    default: return ATTR::FIRE;
  }
}

// For each boss that is out, the allotment row that each commander type should build by: the
// stronger bosses call for staunch decks. 0 leaves the commander type to its own default.
void teamBattleRecommendDeckShow(Call& call, const TeamBattleRecommendDeckShowSendData&,
                                 TeamBattleRecommendDeckShowReceiveData& reply) {
  for (const Group& group : groups()) {
    // The alchemists' groups get no advice, and neither does a group that has left.
    if (group.tab == Tab::ALCHEMIST || !isOut(call, group)) continue;
    for (const Boss& boss : group.bosses) {
      // A cost of 20 BP or more marks a strong boss: one of 20 gets the rows 2, 2, 4, 2, and one
      // of 15 gets 3, 0, 3, 1.
      const bool is_hard = boss.bp_use >= 20;
      reply.recommends.push_back({.bossid = boss.bossid,
                                  .name = fmt::format("{} ({})", group.name, boss.difficulty),
                                  .attr = toInt(attrOfGroup(group.groupid)),
                                  .recommendid = is_hard ? std::vector<int32_t>{2, 2, 4, 2}
                                                         : std::vector<int32_t>{3, 0, 3, 1}});
    }
  }
}

// An alchemist's deck: the leader, then one card of each other alchemist family.
PartnerDeckInfo alchemistDeckOf(const Lender& lender) {
  PartnerDeckInfo deck = deckOf(lender);
  // Keeps the leader and drops the ordinary cards that deckOf filled in. HP, rank and the other
  // deck values stay as they were computed.
  deck.deck.resize(1);
  // Ends on the size of the deck and not on `i`, because the leader's own family is passed over.
  // With leader 10054001 the fourth step adds nothing and the walk goes one family further.
  for (int32_t i = 0; std::ssize(deck.deck) < Const::BATTLE5_CARD_DECK_MAX; ++i) {
    const int32_t cardid = kFirstAlchemistCard + i * kCardFamilyStep;
    if (cardid != lender.leader) deck.deck.push_back(cardOf(cardid, lender.lv / 2));
  }
  return deck;
}

void teamBattleClearDeckShow(Call& call, const TeamBattleClearDeckShowSendData& request,
                             TeamBattleClearDeckShowReceiveData& reply) {
  requireBoss(call, request.bossid);
  const Collection& owned = call.state<Collection>();
  const bool is_tower = isTowerBoss(request.bossid);
  for (const Lender& lender :
       is_tower ? std::span<const Lender>(kTowerLenders) : std::span<const Lender>(kLenders)) {
    // Lenders with odd ids, such as 9101 and 9103, stand for those who have beaten the boss. The
    // tower shows its lenders without this filter.
    if (!is_tower && lender.userid % 2 == 0) continue;
    reply.partner_deck.push_back(is_tower ? alchemistDeckOf(lender) : deckOf(lender));
    reply.friend_state_list.push_back(
        {.userid = lender.userid, .friend_state = friendStateOf(call, lender)});
    // A leader that the player has not found yet gets a hint on where to find it. The second
    // search keeps a card from being listed twice if two lenders lead with it.
    if (!has(owned.found_cardids, lender.leader) &&
        std::ranges::find(reply.how_to_list, lender.leader, &HowToGetCardList::cardid) ==
            reply.how_to_list.end()) {
      reply.how_to_list.push_back({.cardid = lender.leader,
                                   .get_cards = {{.type = HOW_TO_GET_CARD_TYPE::GACHA,
                                                  .text = "Found in the summoning gate."}}});
    }
  }
}

// The time is counted from the last full hour, so it holds still within an hour and moves on with
// the next. At 10'000 a group due in two hours is set for 7'200 + 7'200 = 14'400.
TeamBattleBossScheduleInfo scheduleOf(Call& call, const Scheduled& scheduled) {
  TeamBattleBossScheduleInfo info{
      .info = {.boss_groupid = scheduled.groupid,
               .stage_type = scheduled.stage_type,
               .name = scheduled.name,
               .pictid = scheduled.pictid,
               .bosses = {{.bossid = scheduled.groupid * 10 + 1,
                           .difficulty = "Normal",
                           .bp_use = 15,
                           .pictid = scheduled.pictid}}},
      .appear_schedule = call.now - call.now % kHour + scheduled.in,
      .valid_push = static_cast<int8_t>(has(call.state<RaidProgress>().pushed, scheduled.groupid))};
  return info;
}

void teamBattleScheduleShow(Call& call, const TeamBattleScheduleShowSendData&,
                            TeamBattleScheduleShowReceiveData& reply) {
  for (const Scheduled& scheduled : kScheduled)
    reply.schedules.push_back(scheduleOf(call, scheduled));
}

void teamBattleScheduleUpdate(Call& call, const TeamBattleScheduleUpdateSendData& request,
                              TeamBattleScheduleUpdateReceiveData& reply) {
  const auto found = std::ranges::find(kScheduled, request.boss_groupid, &Scheduled::groupid);
  require(found != std::end(kScheduled), SV_ERR::GENERIC, "Nothing is scheduled for that boss.");
  std::vector<int32_t>& pushed = call.state<RaidProgress>().pushed;
  // The request carries no wanted state: it flips the notice, so sending it twice restores the
  // first setting.
  if (has(pushed, request.boss_groupid)) {
    std::erase(pushed, request.boss_groupid);
  } else {
    pushed.push_back(request.boss_groupid);
  }
  // Built after the change, so that `valid_push` shows the new setting.
  reply.upd_info = {scheduleOf(call, *found)};
}

// Nine grades of score, each with its prize.
void teamBattleScoreRewardLineup(Call& call, const TeamBattleScoreRewardLineupSendData& request,
                                 TeamBattleScoreRewardLineupReceiveData& reply) {
  requireBoss(call, request.bossid);
  // The score depends on a clear alone. Its 48'000 reaches the fourth grade, at 40'000, but not
  // the fifth.
  reply.high_score = has(call.state<RaidProgress>().cleared, request.bossid) ? 48'000 : 0;
  for (int32_t grade = 1; grade <= kScoreGrades; ++grade) {
    // Prizes repeat in threes and grow with the grade: 1'000 gold for grade 1, an item for 2, 3
    // coins for 3, then 4'000 gold for 4.
    const RewardInfo prize = grade % 3 == 0   ? RewardInfo{COIN, grade}
                             : grade % 3 == 1 ? RewardInfo{GOLD, grade * 1'000}
                                              : RewardInfo{ITEM, 1, 1013};
    // Grades run from 1 in the sums here, but the enum's values begin at 0.
    reply.rewards.push_back({.grade = static_cast<TEAMBATTLE_GRADE_REWARD>(grade - 1),
                             .score = grade * 10'000,
                             .reward = {{.is_fixed = 1, .reward = prize}}});
  }
}

void userBuffExec(Call& call, const UserBuffExecSendData& request, UserBuffExecReceiveData& reply) {
  require(request.user_buff_id == kKeyBuff, SV_ERR::GENERIC, "There is no such key.");
  require(itemCount(call, kLairKey) >= 1, SV_ERR::ITEM_NOTENOUGH,
          "You need a Lair Key to open this lair.");
  // One key is taken, and it opens the bosses of each key group together.
  reply.update_items = {spendItem(call, kLairKey, 1)};
  RaidProgress& progress = call.state<RaidProgress>();
  for (const Group& group : groups()) {
    if (group.tab != Tab::KEY) continue;
    for (const Boss& boss : group.bosses) {
      // Counted from now, so a key used early replaces the time that was left and does not add to
      // it.
      const int32_t until = call.now + kKeyUnlockSeconds;
      const auto at = std::ranges::find(progress.unlock_bossid, boss.bossid);
      // A boss opened for the first time is added to both lists at once to keep them paired; a
      // later key changes the time at the same index.
      if (at == progress.unlock_bossid.end()) {
        progress.unlock_bossid.push_back(boss.bossid);
        progress.unlock_until.push_back(until);
      } else {
        progress.unlock_until.at(at - progress.unlock_bossid.begin()) = until;
      }
      // Comes after the new time is stored, since bossInfo reads it back for the reply.
      reply.unlock_bosses.push_back(bossInfo(call, group, boss));
    }
  }
}

void storyTeamBattleStart(Call& call, const StoryTeamBattleStartSendData& request,
                          StoryTeamBattleStartReceiveData& reply) {
  const auto [group, story] = storyOf(request.story_teambattleid);
  // A stage's story has no group and so no time limit. A group's story can be started just while
  // the group is out.
  require(story != nullptr && (!group || isOut(call, *group)), SV_ERR::STORY_MAIN_PLAY_UNABLE,
          "There is no such story.");
  require(!isLockedStory(call, *story), SV_ERR::STORY_MAIN_PLAY_UNABLE,
          "This story is still locked.");
  // Kept for storyTeamBattleEnd. A story already read may be started again, but brings no second
  // reward.
  call.state<RaidProgress>().reading_story = story->id;
  reply.seed = call.now;
  reply.cost_initial = reply.hold_max = -1;
}

// The end names no story: it is the one that was started. A first reading brings its rewards and
// opens the boss that waited for it.
void storyTeamBattleEnd(Call& call, const StoryTeamBattleEndSendData&,
                        StoryTeamBattleEndReceiveData& reply) {
  RaidProgress& progress = call.state<RaidProgress>();
  // A client that never heard the answer sends the end again, and hears the same answer.
  if (progress.reading_story == 0 && !progress.last_story_reply.empty()) {
    reply = fromJson<StoryTeamBattleEndReceiveData>(progress.last_story_reply);
    reply.user = call.user();
    return;
  }
  // Reads the id and resets it in one step. If no story was started the id is 0, which storyOf
  // does not find, and the request is refused.
  const auto [group, story] = storyOf(std::exchange(progress.reading_story, 0));
  require(story != nullptr, SV_ERR::STORY_MAIN_PLAY_UNABLE, "No story is being read.");
  // Being in `stories_read` is what bars a second reward, and also what lifts the lock from a boss
  // that waits for the story.
  if (!has(progress.stories_read, story->id)) {
    progress.stories_read.push_back(story->id);
    Gains gains;
    grantAll(call, story->rewards, reply.clear_rewards, gains);
    reply.new_cards = gains.cards;
    reply.new_stack_cards = gains.stack_cards;
    reply.new_items = gains.items;
    reply.new_sphrs = gains.sphrs;
    reply.new_buddys = gains.buddys;
    UnlockNotificationInfo notice;
    // A stage's story has no group, so the loop runs over an empty list and `group->name` is not
    // reached with a null group. The conditional yields a copy of the bosses, which lives as long
    // as the loop.
    for (const Boss& boss : group ? group->bosses : std::vector<Boss>{}) {
      if (boss.after_story != story->id) continue;
      notice.battle.push_back(
          {.bossid = boss.bossid, .name = group->name, .difficulty = boss.difficulty});
    }
    if (!notice.battle.empty()) reply.unlock_notice = {notice};
  }
  refreshUser(call);
  reply.user = call.user();
  // Saved after the user record is in, and for a repeated reading too, so that the latest end is
  // the one answered again.
  progress.last_story_reply = toJson(reply);
}

// The ranking of a boss's challenges: the lenders, ranked by what they met today, and the page
// of its rewards.
void webScoreRankingShow(Call& call, const WebScoreRankingShowSendData& request,
                         WebScoreRankingShowReceiveData& reply) {
  // The ranking's id is the boss id itself, so 11 and 51 are the ones accepted.
  const int32_t bossid = request.score_rankingid;
  const Group* group = groupOfBoss(bossid);
  require(group != nullptr && std::ranges::count(kRankedBosses, bossid) > 0, SV_ERR::GENERIC,
          "That boss has no ranking.");
  const Boss& boss = *std::ranges::find(group->bosses, bossid, &Boss::bossid);
  reply.name = fmt::format("{} ({})", group->name, boss.difficulty);
  reply.time_text = "Closes each day at dawn";
  reply.reward_url = call.realm.urlOf("web/challenge_ranking.html");
  WebScoreRankingInfo& ranking = reply.ranking_list.emplace_back();
  for (const Lender& lender : kLenders) {
    ranking.user_list.push_back(
        {.score = int64_t{lender.lv} * 1'000, .users = {{.name = lender.name}}});
  }
  // Highest score first. Equal scores keep the order of kLenders and still get different ranks,
  // because a rank is simply the position plus 1.
  std::ranges::stable_sort(ranking.user_list, std::greater(), &WebScoreRankingUserListInfo::score);
  for (size_t i = 0; i < ranking.user_list.size(); ++i) {
    ranking.user_list[i].rank = static_cast<int32_t>(i) + 1;
  }
  // Takes the last score after the sorting, here 18'000 from level 18. It needs at least one
  // lender in the list.
  ranking.border_list = {{.rank = 10, .score = ranking.user_list.back().score}};
}

// The handlers above are local to this source file and are named nowhere else in it, so a new one
// stays out of reach until it is added here.
const Handlers kHandlers(teamBattleSoloShow, teamBattleSoloPartnerShow,
                         teamBattleSoloPartnerRentalDeck, teamBattleSoloPartnerInfo,
                         teamBattleSoloStart, teamBattleSoloContinue, teamBattleSoloEnd,
                         teamBattleClearDeckShow, teamBattleRecommendDeckShow,
                         teamBattleScheduleShow, teamBattleScheduleUpdate,
                         teamBattleScoreRewardLineup, userBuffExec, storyTeamBattleStart,
                         storyTeamBattleEnd, webScoreRankingShow);

}  // namespace

// Rebuilds the decks, in slot order, from the choices saved at the start. An own deck is read as
// it is now, so a change made during the run shows up here.
std::vector<PartnerDeckInfo> runningPartnerDecks(Call& call) {
  std::vector<PartnerDeckInfo> decks;
  for (const PartnerDeckSelectInfo& select : call.state<RaidProgress>().running_partners) {
    const Lender* lender = lenderOf(select.userid);
    decks.push_back(lender ? deckOf(*lender) : ownPartnerDeck(call, select));
  }
  return decks;
}

bool isRaidBoss(int32_t bossid) { return groupOfBoss(bossid) != nullptr; }

// The lookup of requireBoss without the refusal: an unknown boss gives an empty result, and the
// caller decides what that means.
std::optional<SoloBoss> roomBossOf(Call& call, int32_t bossid) {
  if (const Group* group = groupOfBoss(bossid)) {
    return *std::ranges::find(group->bosses, bossid, &Boss::bossid);
  }
  return questBossOf(call, bossid);
}

void spendBp(UserInfo& user, int32_t cost) {
  require(user.bp >= cost, SV_ERR::USER_NOTENOUGH_BP, "You have too little BP for this boss.");
  // At full BP no healing is under way, so its timer starts with this spending; below full it
  // keeps running. It has to be tested before the subtraction: 50 of 50 restarts the timer, 30 of
  // 50 does not.
  if (user.bp >= user.bp_max) user.bp_next_sec = user.bp_heal_sec;
  user.bp -= cost;
}

// Checks the room's price without taking it. A boss that roomBossOf does not find passes, so this
// does not serve as a check that the boss exists.
void requireRoomBp(Call& call, int32_t bossid) {
  const std::optional<SoloBoss> boss = roomBossOf(call, bossid);
  require(!boss || call.user()->bp >= roomBpCost(*boss), SV_ERR::USER_NOTENOUGH_BP,
          "You have too little BP for this boss.");
}

PartnerDeckInfo roomDeckOf(Call& call, DRAVEL_TYPE type, int32_t deck_idx) {
  PartnerDeckInfo deck = ownPartnerDeck(
      call,
      {.userid = call.userid, .dravel_type = type, .deck_idx = static_cast<int8_t>(deck_idx)});
  deck.job_type = static_cast<JOB_TYPE>(toInt(type));
  // The room fights with the deck's buddies and spheres too, which a partner's deck does not lend.
  const Collection& owned = call.state<Collection>();
  if (const Ptr<DeckInfo> chosen = owned.deck(type, deck_idx)) {
    // Each slot adds an entry, blank if it is empty or its buddy is not found, so that positions
    // match those of the deck. The spheres below follow the same rule.
    for (const int64_t uniqid : chosen->buddy_uniqid) {
      const Ptr<BuddyInfo> buddy = uniqid != 0 ? findOwned(owned.buddys, uniqid) : nullptr;
      deck.buddys.push_back(
          buddy ? DeckBuddyInfo{.buddyid = buddy->buddyid, .lv = static_cast<int16_t>(buddy->lv)}
                : DeckBuddyInfo{});
    }
    for (const int64_t uniqid : chosen->sphr_uniqid) {
      const Ptr<SphrInfo> sphere = uniqid != 0 ? findOwned(owned.sphrs, uniqid) : nullptr;
      deck.sphrs.push_back(sphere ? DeckSphrInfo{.sphrid = sphere->sphrid, .lv = sphere->lv}
                                  : DeckSphrInfo{});
    }
  }
  return deck;
}

PartnerDeckInfo computerDeckOf(DRAVEL_TYPE type) {
  const auto lender = std::ranges::find(kLenders, type, &Lender::type);
  // Alchemists have no entry in kLenders, so they get a deck with the type alone and no cards.
  if (lender == std::end(kLenders)) return {.dravel_type = type};
  PartnerDeckInfo deck = deckOf(*lender);
  // Clears the lender's id, so that the deck is not taken for that player's; 0 matches no lender.
  deck.userid = 0;
  return deck;
}

}  // namespace sandbox
