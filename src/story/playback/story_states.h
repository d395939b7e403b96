/*
 * Reads the state bits, ids and reward lists of story replies for the code that shows them. The
 * helpers are static and keep no state; the count for a character builds on the test for a single
 * sub story.
 */
#pragma once

#include "net/api/story/story_lists.h"
#include "net/api/story/story_play.h"

// What the entries of the story lists say about the player's progress.

struct StoryMainInfoEx {
  using Story = proto::StoryMainInfo;

  static bool IsNew(const Story& story) { return story.is(STORY_STATE_BIT::NEW); }
  static bool IsClear(const Story& story) { return story.is(STORY_STATE_BIT::CLEARED); }
  static bool IsLock(const Story& story) { return story.is(STORY_STATE_BIT::LOCKED); }
  static bool HasBattle(const Story& story) { return story.is(STORY_STATE_BIT::HAS_BATTLE); }
};

struct StorySubInfoEx {
  using Story = proto::StorySubInfo;

  static bool IsClear(const Story& story) { return story.is(STORY_STATE_BIT::CLEARED); }
  static bool IsLock(const Story& story) { return story.is(STORY_STATE_BIT::LOCKED); }
  static bool HasBattle(const Story& story) { return story.is(STORY_STATE_BIT::HAS_BATTLE); }
  // It must be bought open.
  static bool IsEventLock(const Story& story) { return story.is(STORY_STATE_BIT::EVENT_LOCKED); }
  // Derived from the other bits, unlike the main story's own NEW bit. An entry with only
  // HAS_BATTLE set is new; adding CLEARED, LOCKED or EVENT_LOCKED makes it not new.
  static bool IsNew(const Story& story) {
    return !IsClear(story) && !IsLock(story) && !IsEventLock(story);
  }
};

struct StoryMainSectionInfoEx {
  using Section = proto::StoryMainSectionInfo;
  // A section id packs part and chapter: 203 gives part 203 / 100 = 2 and chapter 203 % 100 = 3. A
  // chapter number must stay below 100, or it would spill into the part.
  static constexpr int32_t kChaptersInPart = 100;

  static int32_t Part(const Section& section) {
    return section.story_main_sectionid / kChaptersInPart;
  }
  static int32_t Chapter(const Section& section) {
    return section.story_main_sectionid % kChaptersInPart;
  }
};

struct StorySubCharaInfoEx {
  // How many of the character's stories are new.
  static int32_t ArrivalCount(const proto::StorySubCharaInfo& character) {
    int32_t count = 0;
    for (const auto& section : character.sections) {
      count += std::ranges::count_if(section.stories, &StorySubInfoEx::IsNew);
    }
    return count;
  }
};

struct StorySubEndReceiveDataEx {
  // Either list is enough, so an unlock notice without a clear reward also counts.
  static bool hasReward(const proto::StorySubEndReceiveData& data) {
    return !data.clear_rewards.empty() || !data.unlock_notice.empty();
  }
};
