/*
 * Answers the requests for the main, sub and event stories: it lists them, starts and ends them,
 * and takes payment for priced ones. The constant tables hold the content and StoryProgress holds
 * what one player has done, and the list functions combine the two into state flags. The start
 * handlers decide by those same flags, so what a player sees as locked is also what the server
 * refuses. A start notes the story id in StoryProgress and the matching end takes it out again,
 * granting rewards on the first clear alone. The main story and the side stories have separate
 * fields for this, so one of each can be in progress together.
 */
#include "sandbox/server/handlers/story.h"

#include "net/api/story/story_lists.h"
#include "net/api/story/story_play.h"
#include "sandbox/server/handlers/rewards.h"

namespace sandbox {
namespace {

using namespace proto;

// The stories of the content. A main episode opens when the one before it has been read; a sub or
// event story when the one that it names as `after` has; an event story with a price when it has
// also been paid for.
struct Episode {
  // Saved in StoryProgress once the episode is cleared, so changing an id makes players who have
  // read the episode count as not having read it.
  int32_t id;
  std::string title;
  std::vector<RewardInfo> rewards;
  // Only sets the HAS_BATTLE flag in the list; starting and ending treat such an episode like the
  // others.
  bool has_battle = false;
  // Keeps it locked, whatever has been read: why.
  std::string closed;
};
// A chapter is sent as a StoryMainSectionInfo. It groups episodes for display and has no lock of
// its own.
struct Chapter {
  int32_t id;
  std::string title;
  std::vector<Episode> episodes;
};
struct Part {
  int32_t id;
  std::string name;
  std::vector<Chapter> chapters;
};

// Serves both characters and events. With `after` at 0 the story waits for no other; otherwise it
// must be the id of a story in these tables, because sideInfo uses the story it finds without a
// null check. An empty price means there is nothing to pay.
struct SideStory {
  int32_t id;
  std::string title;
  RewardInfo reward;
  int32_t after = 0;
  std::vector<StoryUnlockMaterialInfo> price;
};
// Sections belong to characters only; an event holds its stories directly. The type goes to the
// client unchanged and decides nothing here.
struct Section {
  int32_t id;
  std::string title;
  int32_t pictid;
  std::vector<SideStory> stories;
  int32_t type = 0;
};
struct Character {
  int32_t id;
  std::string name;
  int32_t pictid;
  std::vector<Section> sections;
};
// Its stories are also reached by forEachSideStory, so they share one id space with the
// characters' stories and are started and ended by the same sub story handlers.
struct Event {
  int32_t id;
  std::string name;
  int32_t pictid;
  std::vector<SideStory> stories;
};

// Item ids used in the rewards and prices below. kMedal is the one that is spent here and not
// given; the trade shop takes the same id 4001 as payment, so both draw on one stock.
constexpr int32_t kTonic = 1001;
constexpr int32_t kSip = 1002;
constexpr int32_t kMedal = 4001;
constexpr int32_t kTart = 6001;
constexpr int32_t kHeart = 6002;

// What clearing the first story brings: enough experience for a new level, a card and a tonic.
const std::vector<RewardInfo> kFirstClearRewards = {
    {.type = REWARD_TYPE::GOLD, .num = 1'000},
    {.type = REWARD_TYPE::EXP, .num = 150},
    {.type = REWARD_TYPE::CARD, .num = 1, .reward_typeid = 10005001, .card_lv = 1},
    {.type = REWARD_TYPE::ITEM, .num = 2, .reward_typeid = kTonic},
};

// The usual pair for an episode: episodeRewards(600, 60) makes 600 gold and 60 experience, in that
// order.
std::vector<RewardInfo> episodeRewards(int32_t gold, int32_t exp) {
  return {{.type = REWARD_TYPE::GOLD, .num = gold}, {.type = REWARD_TYPE::EXP, .num = exp}};
}

// Takes the id first and the number second, while RewardInfo lists the number before the id.
RewardInfo item(int32_t itemid, int32_t num) {
  return {.type = REWARD_TYPE::ITEM, .num = num, .reward_typeid = itemid};
}

// The order of parts, chapters and episodes is the reading order, since mainList opens each
// episode by the one before it. An episode put in the middle locks the next unread one until the
// new one is read, but leaves cleared ones cleared. kFirstClearRewards is copied in while the
// program starts, and constants of one source file are built from top to bottom, so it has to stay
// above this table.
const std::vector<Part> kParts = {
    {1,
     "The Long Night",
     {{100, "Prologue", {{10001, "The Last Lamp", kFirstClearRewards}}},
      {101,
       "Ember Road",
       {{10101, "Soup and Questions", episodeRewards(600, 60)},
        {10102, "The Lamplighter's Map", episodeRewards(600, 60)},
        {10103, "Wickeater Tracks", episodeRewards(800, 80)}}},
      {102,
       "The Drowned Bell",
       {{10201, "A Bell Under the Water", episodeRewards(800, 80)},
        {10202, "The Ferryman's Price", episodeRewards(1'000, 100), true},
        {10203, "The Bell Tower", episodeRewards(1'200, 120), true}}},
      {103,
       "The Burning Belfry",
       {{10301, "A Whelp in the Belfry", episodeRewards(1'200, 120), true}}}}},
};

// A fourth value in a story is its `after`: 20010002 stays locked until 20010001 has been cleared.
// Stories without it are open from the start.
const std::vector<Character> kCharacters = {
    {1,
     "Orsel",
     10001001,
     {{10001001,
       "The Hearth Squire",
       10001001,
       {{20010001, "Six Winters of Firewood", item(kTart, 2)},
        {20010002, "A Bigger Sword", item(kSip, 2), 20010001}}}}},
    {2,
     "Vendra",
     10002001,
     {{10002001,
       "The Bridge in Summer",
       10002001,
       {{20020001, "Holiday on the Ice", item(kHeart, 1)},
        {20020002, "One Step a Day", item(kTart, 3), 20020001}},
       1}}},
    {3,
     "Tilly",
     10004001,
     {{10004001, "Colour Bearer", 10004001, {{20030001, "Twice Her Height", item(kTonic, 1)}}}}},
};

// The 0 before a price fills `after`, which comes first in SideStory. So 30010002 waits only for
// its payment of 30 medals, while 30020002 costs nothing but waits for 30020001, which itself asks
// for 40 medals and 5,000 gold.
const std::vector<Event> kEvents = {
    {301,
     "The Lantern Fair",
     10004001,
     {{30010001, "Paper Lanterns", item(kTart, 1)},
      {30010002,
       "The Last Float",
       item(kHeart, 1),
       0,
       {{.pay_type = PAY_TYPE::ITEM, .pay_typeid = kMedal, .price = 30}}}}},
    {302,
     "The Frost Market",
     10007001,
     {{30020001,
       "The Cold Smith's Stall",
       item(kSip, 3),
       0,
       {{.pay_type = PAY_TYPE::ITEM, .pay_typeid = kMedal, .price = 40},
        {.pay_type = PAY_TYPE::GOLD, .price = 5'000}}},
      {30020002, "Ice for the Forge", item(kTonic, 1), 30020001}}},
};

// Every refusal written in this file carries this one code, also for locked or already opened
// stories, so only the text tells the cases apart.
constexpr SV_ERR kNoSuchStory = SV_ERR::STORY_MAIN_PLAY_UNABLE;
// Sent as both cost_initial and hold_max whenever a story starts.
constexpr int32_t kTableValue = -1;
constexpr int32_t kSideStoryExp = 30;

// The enumerators are bit positions and not masks, so they have to pass through here before they
// are combined or tested: position 3 becomes 8.
int32_t bit(STORY_STATE_BIT flag) { return 1 << toInt(flag); }

bool has(const std::vector<int32_t>& ids, int32_t id) { return std::ranges::count(ids, id) > 0; }

std::string readFirst(const std::string& title) { return "Read “" + title + "” first."; }

// The pointer leads into the constant table and so stays valid for the whole run. It is null for
// an unknown id, which callers have to check.
const Episode* findEpisode(int32_t id) {
  for (const Part& part : kParts) {
    for (const Chapter& chapter : part.chapters) {
      for (const Episode& episode : chapter.episodes) {
        if (episode.id == id) return &episode;
      }
    }
  }
  return nullptr;
}

// The main list, with each episode's progress: the one before it in the whole story decides.
StoryMainShowReceiveData mainList(Call& call) {
  const StoryProgress& progress = call.state<StoryProgress>();
  StoryMainShowReceiveData list;
  // Declared outside all the loops so that the chain runs on across chapters and parts: 10201
  // opens when 10103, the last episode of the chapter before, has been cleared. It is null only
  // for the very first episode, which is therefore open.
  const Episode* previous = nullptr;
  for (const Part& part : kParts) {
    // The reference is filled further down while it already sits in the list. That holds because
    // list.parts does not grow again until the next round of this loop.
    StoryMainPartInfo& shown =
        list.parts.emplace_back(StoryMainPartInfo{.story_main_partid = part.id, .name = part.name});
    for (const Chapter& chapter : part.chapters) {
      StoryMainSectionInfo& section = shown.sections.emplace_back(
          StoryMainSectionInfo{.story_main_sectionid = chapter.id, .section_title = chapter.title});
      for (const Episode& episode : chapter.episodes) {
        StoryMainInfo story{.story_mainid = episode.id, .title = episode.title};
        const bool is_open = previous == nullptr || has(progress.cleared, previous->id);
        if (episode.has_battle) story.state_flag |= bit(STORY_STATE_BIT::HAS_BATTLE);
        // The order of these cases matters. A cleared episode stays cleared even if it is closed
        // later or another is put before it, and a closed one shows its own reason in place of the
        // hint to read on. For a new player 10001 is NEW and 10101 is LOCKED with “The Last Lamp”
        // named in its text.
        if (has(progress.cleared, episode.id)) {
          story.state_flag |= bit(STORY_STATE_BIT::CLEARED);
        } else if (!episode.closed.empty()) {
          story.state_flag |= bit(STORY_STATE_BIT::LOCKED);
          story.unlock_text = episode.closed;
        } else if (!is_open) {
          story.state_flag |= bit(STORY_STATE_BIT::LOCKED);
          // `previous` cannot be null here, since is_open is true whenever it is.
          story.unlock_text = readFirst(previous->title);
        } else {
          story.state_flag |= bit(STORY_STATE_BIT::NEW);
        }
        section.stories.push_back(std::move(story));
        previous = &episode;
      }
    }
  }
  return list;
}

// Visits the characters' stories first and then the events', so that a lookup by id need not know
// where a story belongs.
template <class Each>
void forEachSideStory(Each each) {
  for (const Character& character : kCharacters) {
    for (const Section& section : character.sections) {
      for (const SideStory& story : section.stories) each(story);
    }
  }
  for (const Event& event : kEvents) {
    for (const SideStory& story : event.stories) each(story);
  }
}

// The walk does not stop at a match, so if two stories shared an id the later one would be found.
// Ids therefore have to be unique across characters and events together.
const SideStory* findSideStory(int32_t id) {
  const SideStory* found = nullptr;
  forEachSideStory([&](const SideStory& story) {
    if (story.id == id) found = &story;
  });
  return found;
}

// Works out the flags of one side story for the lists and for isPlayable alike. Clearing and
// `after` exclude each other as cases, but the payment is tested apart from them, so a story with
// both an `after` and a price can carry LOCKED and EVENT_LOCKED together.
StorySubInfo sideInfo(Call& call, const SideStory& story) {
  const StoryProgress& progress = call.state<StoryProgress>();
  StorySubInfo shown{.story_subid = story.id, .title = story.title, .feature_reward = story.reward};
  if (has(progress.sub_cleared, story.id)) {
    shown.state_flag |= bit(STORY_STATE_BIT::CLEARED);
  } else if (story.after != 0 && !has(progress.sub_cleared, story.after)) {
    shown.state_flag |= bit(STORY_STATE_BIT::LOCKED);
    shown.unlock_text = readFirst(findSideStory(story.after)->title);
  }
  if (!story.price.empty() && !has(progress.unlocked, story.id)) {
    shown.state_flag |= bit(STORY_STATE_BIT::EVENT_LOCKED);
  }
  return shown;
}

// Used by the event screen and again after a payment, so that the reply already shows the story
// without EVENT_LOCKED.
std::vector<StoryEventInfo> eventList(Call& call) {
  std::vector<StoryEventInfo> events;
  for (const Event& event : kEvents) {
    StoryEventInfo& shown = events.emplace_back(
        StoryEventInfo{.story_eventid = event.id, .name = event.name, .pictid = event.pictid});
    for (const SideStory& story : event.stories) {
      shown.stories.push_back({sideInfo(call, story), story.price});
    }
  }
  return events;
}

// Either lock is enough to refuse. A cleared story has neither once its price is paid, so it can
// be played again.
bool isPlayable(Call& call, const SideStory& story) {
  const int32_t flags = sideInfo(call, story).state_flag;
  return (flags & (bit(STORY_STATE_BIT::LOCKED) | bit(STORY_STATE_BIT::EVENT_LOCKED))) == 0;
}

// Gives what the first clear of a story brings, and says so in the reply.
void grantClearRewards(Call& call, const std::vector<RewardInfo>& rewards, StoryEndInfo& reply) {
  // One Gains is passed along with every reward, so the reply names the new cards and items of all
  // of them together.
  Gains gains;
  for (const RewardInfo& reward : rewards) {
    reply.clear_rewards.push_back(grantReward(call, reward, gains));
  }
  reply.new_cards = gains.cards;
  reply.new_items = gains.items;
}

void storyMainShow(Call& call, const StoryMainShowSendData&, StoryMainShowReceiveData& reply) {
  reply = mainList(call);
}

void storyMainStart(Call& call, const StoryMainStartSendData& request,
                    StoryMainStartReceiveData& reply) {
  // Has to come before the search below, which would simply find nothing to refuse for an unknown
  // id and let it start.
  require(findEpisode(request.story_mainid) != nullptr, kNoSuchStory, "There is no such story.");
  for (const StoryMainPartInfo& part : mainList(call).parts) {
    for (const StoryMainSectionInfo& section : part.sections) {
      for (const StoryMainInfo& story : section.stories) {
        if (story.story_mainid != request.story_mainid) continue;
        // Only LOCKED is refused, so NEW and CLEARED episodes both start.
        require(!story.is(STORY_STATE_BIT::LOCKED), kNoSuchStory, "This story is still locked.");
      }
    }
  }
  // Replaces a main story that was started and never ended; that one can then no longer be ended.
  call.state<StoryProgress>().playing = request.story_mainid;
  reply.seed = call.now;
  reply.cost_initial = reply.hold_max = kTableValue;
}

// Changes nothing. It confirms that a main or a side story has been started, without asking which.
void storyStart(Call& call, const StoryStartSendData&) {
  const StoryProgress& progress = call.state<StoryProgress>();
  require(progress.playing != 0 || progress.playing_sub != 0, kNoSuchStory,
          "No story is being played.");
}

void storyMainEnd(Call& call, const StoryMainEndSendData& request, StoryMainEndReceiveData& reply) {
  StoryProgress& progress = call.state<StoryProgress>();
  // The story comes from the saved state. Taking it out at once means that a failed attempt ends
  // the play as well, and that a second end without a new start is refused.
  const int32_t story_id = std::exchange(progress.playing, 0);
  require(story_id != 0, kNoSuchStory, "No story is being played.");
  // Replays and failed attempts skip this block, so rewards come once for each story. The id is
  // noted as cleared, which also opens the next episode in mainList.
  if (request.is_clear && !has(progress.cleared, story_id)) {
    progress.cleared.push_back(story_id);
    const Episode* episode = findEpisode(story_id);
    // The fallback applies when a story in progress has no entry in the table.
    grantClearRewards(call, episode ? episode->rewards : kFirstClearRewards, reply);
  }
  reply.user = call.user();
}

// Goes through the tables in their order and gives each story its flags by sideInfo, so the screen
// and storySubStart agree.
void storySubShow(Call& call, const StorySubShowSendData&, StorySubShowReceiveData& reply) {
  for (const Character& character : kCharacters) {
    StorySubCharaInfo& shown = reply.characters.emplace_back(StorySubCharaInfo{
        .story_main_charaid = character.id, .name = character.name, .pictid = character.pictid});
    for (const Section& section : character.sections) {
      StorySubSectionInfo& listed =
          shown.sections.emplace_back(StorySubSectionInfo{.story_sub_sectionid = section.id,
                                                          .story_sub_section_type = section.type,
                                                          .section_title = section.title,
                                                          .pictid = section.pictid});
      for (const SideStory& story : section.stories) {
        listed.stories.push_back(sideInfo(call, story));
      }
    }
  }
}

// Starts sub and event stories alike, because findSideStory covers both. An event story that has
// not been paid for is refused here by its EVENT_LOCKED flag.
void storySubStart(Call& call, const StorySubStartSendData& request,
                   StorySubStartReceiveData& reply) {
  const SideStory* story = findSideStory(request.story_subid);
  require(story != nullptr, kNoSuchStory, "There is no such story.");
  require(isPlayable(call, *story), kNoSuchStory, "This story is still locked.");
  call.state<StoryProgress>().playing_sub = story->id;
  reply.seed = call.now;
  reply.cost_initial = reply.hold_max = kTableValue;
}

void storySubEnd(Call& call, const StorySubEndSendData& request, StorySubEndReceiveData& reply) {
  StoryProgress& progress = call.state<StoryProgress>();
  // Taken out before the check, as in storyMainEnd: each start allows one end, whether the story
  // was cleared or not.
  const int32_t story_id = std::exchange(progress.playing_sub, 0);
  require(story_id != 0, kNoSuchStory, "No story is being played.");
  if (request.is_clear && !has(progress.sub_cleared, story_id)) {
    progress.sub_cleared.push_back(story_id);
    const SideStory* story = findSideStory(story_id);
    // Beside its own reward, a side story's first clear brings the commander some experience.
    std::vector<RewardInfo> rewards = {{.type = REWARD_TYPE::EXP, .num = kSideStoryExp}};
    // The story's own reward goes in front, so the first clear of 20010001 lists 2 of kTart and
    // then 30 experience. A reward with num 0 is left out, and without a table entry only the
    // experience is given.
    if (story && story->reward.num > 0) rewards.insert(rewards.begin(), story->reward);
    grantClearRewards(call, rewards, reply);
  }
  reply.user = call.user();
}

void storyEventShow(Call& call, const StoryEventShowSendData&, StoryEventShowReceiveData& reply) {
  reply.events = eventList(call);
}

// Pays every price of the story, or refuses and pays none.
void storyEventUnlock(Call& call, const StoryEventUnlockSendData& request,
                      StoryEventUnlockReceiveData& reply) {
  const SideStory* story = findSideStory(request.story_subid);
  // A story without a price is refused too, since it never carries EVENT_LOCKED and there would be
  // nothing to record.
  require(story != nullptr && !story->price.empty(), kNoSuchStory,
          "This story has nothing to unlock.");
  StoryProgress& progress = call.state<StoryProgress>();
  // Tested before any payment, so that nobody pays for the same story twice.
  require(!has(progress.unlocked, story->id), kNoSuchStory, "This story is already open.");
  for (const StoryUnlockMaterialInfo& price : story->price) {
    switch (price.pay_type) {
      case PAY_TYPE::ITEM:
        reply.items.push_back(spendItem(call, price.pay_typeid, price.price));
        break;
      case PAY_TYPE::GOLD: spendGold(call, price.price); break;
      default: throw Refusal(kNoSuchStory, "This story cannot be paid for.");
    }
  }
  // Comes after the payments and before eventList, so that the reply shows the story as paid for.
  progress.unlocked.push_back(story->id);
  reply.user = call.user();
  reply.events = eventList(call);
}

// The functions above have no other caller in this file, so a new handler has to be added to this
// list as well.
const Handlers kHandlers(storyMainShow, storyMainStart, storyStart, storyMainEnd, storySubShow,
                         storyEventShow, storySubStart, storySubEnd, storyEventUnlock);

}  // namespace
}  // namespace sandbox
