#pragma once

#include "net/api/story/story_play.h"
#include "rules/tables/story_battle_table.h"

namespace battle {

// What a story hands the battle that it starts, and how the battle hands back: the story binds
// these, app/ connects them. Unbound, or outside a story, the battle is no story's.
struct StoryBattle {
  // The story's battle row.
  static inline Callback<Ptr<const StoryBattleCsvData>()> battle_row;
  // Nothing for a story whose kind has no start reply; a null record when the reply is missing.
  static inline Callback<std::optional<const proto::StorySetupInfo*>()> start_data;
  static inline Callback<Ptr<const StoryDeckCsvData>(BATTLE5_MEMBER_TYPE)> deck_of;
  // The battle is over, won or not; the story goes on from there.
  static inline Callback<void(bool is_win)> battle_ended;
  // The result screen is done.
  static inline Callback<void()> back_to_story;
  // A tutorial step that keeps the unlock notices back.
  static inline Callback<bool()> holds_unlock_notices;

  static Ptr<const StoryBattleCsvData> row() { return battle_row ? battle_row() : nullptr; }
  static std::optional<const proto::StorySetupInfo*> startData() {
    return start_data ? start_data() : std::nullopt;
  }
  static Ptr<const StoryDeckCsvData> deckOf(BATTLE5_MEMBER_TYPE member_type) {
    return deck_of ? deck_of(member_type) : nullptr;
  }
};

}  // namespace battle
