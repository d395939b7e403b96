#pragma once

#include "net/api/quest/pvp.h"
#include "net/api/raid/solo_battle.h"
#include "rules/battle_enums.h"
#include "rules/rules_enums.h"
#include "rules/tables/ai_enums.h"
#include "shared/global/scene_id.h"

namespace proto {
struct DeckInfo;
struct PartnerDeckInfo;
}  // namespace proto

namespace battle {

struct PvPBattleLog;

// One battle of a session: the foes that come on, and what they are.
struct BattleWave {
  int32_t enemy_party_id = -1;
  ENEMY_TYPE enemy_type = ENEMY_TYPE::MOB;
  // What the foes drop, each entry for the foe of its index in the party; a later entry for the
  // same foe takes the place of an earlier one.
  std::vector<proto::TeamBattleSoloDropInfo> drops;
  // The talks at the wave's start and at its end.
  std::vector<proto::MinistoryTalkInfo> talks;
  // The recorded input that plays each commander type, from the first type on.
  std::vector<std::string> play_logs;
  FIELDS(enemy_party_id, enemy_type, drops, talks, play_logs);
};

// A battle against another player's decks, as the server fought it when it started: its log, the
// opponent and the field.
struct PvPBattleStart {
  proto::PvpStart2ReceiveData start;
  // The start reply's log, split into turns by whoever keeps the reply; the replay plays it.
  Ptr<const PvPBattleLog> log;
  // The commander type that the player leads with; its user member is the player's own.
  DRAVEL_TYPE select_dravel_type = DRAVEL_TYPE::MERCENARY;
};

// What a battle session is to be, filled by whatever starts it (a story, a raid, a match) and read
// by the session, which asks nobody else for it. A value of -1 leaves the choice to the rules.
struct BattleSetup {
  BATTLE5_MODE mode = BATTLE5_MODE::STORY;
  bool is_2d = true;
  // The rules' only chance. A session that needs one and has none does not start.
  std::optional<int32_t> seed;
  // The player's deck for each user member, USER1 first; an absent one is the member's own
  // selected deck.
  std::vector<Ptr<const proto::DeckInfo>> decks;
  // Another player's deck that a user member fights with instead, by the same index.
  std::vector<Ptr<const proto::PartnerDeckInfo>> partner_decks;
  // The player who stands with a user member, by the same index: the lender of its deck, or the
  // player when the deck is the player's own; empty for the player's own commander.
  std::vector<std::string> partner_names;
  // The boss is fought with the player's own decks alone: the team-mates are named by their
  // commander types.
  bool is_only_my_deck = false;
  // Fought one after the other. The field is the map of the wave's party unless `map_id` is set.
  std::vector<BattleWave> waves;
  int32_t map_id = -1;
  int32_t cost_initial = -1;
  int32_t hold_max = -1;
  int32_t max_turn = -1;  // the turns after which the battle ends
  CONTINUE_MODE continue_mode = CONTINUE_MODE::NONE;
  // The commanders' burst gauge at the start; only the player's own commander's when so marked.
  int32_t burst_gauge_initial = 0;
  bool is_active_only_burst_gauge_initial = false;
  // The avatar that the player's own commanders wear, in place of the box's.
  std::optional<proto::AvatarInfo> avatar;
  // Only the player's own commander takes the field, without team-mates.
  bool is_alone = false;
  bool is_tutorial = false;
  // Where the player goes back to when the battle cannot be set up.
  SCENE_ID origin = SCENE_HOME;
  // The battle that a PvP session replays; a PvP session without one has nothing to show.
  std::optional<PvPBattleStart> pvp;

  // The wave of that index; a default one, with no party, past the last.
  BattleWave wave(int32_t index) const {
    return index >= 0 && index < std::ssize(waves) ? waves[index] : BattleWave{};
  }
  // The deck of the user member of that index; absent when the set-up names none.
  Ptr<const proto::DeckInfo> deck(int32_t index) const {
    return index >= 0 && index < std::ssize(decks) ? decks[index] : nullptr;
  }
  // The opponent's deck of the enemy member of that index, ENEMY1 first.
  std::optional<proto::PvpEnemyDeckInfo> pvpEnemyDeck(int32_t index) const {
    if (!pvp || index < 0 || index >= std::ssize(pvp->start.pvp_enemy_deck)) return std::nullopt;
    return pvp->start.pvp_enemy_deck[index];
  }
  Ptr<const proto::PartnerDeckInfo> partnerDeck(int32_t index) const {
    return index >= 0 && index < std::ssize(partner_decks) ? partner_decks[index] : nullptr;
  }
  std::string partnerName(int32_t index) const {
    return index >= 0 && index < std::ssize(partner_names) ? partner_names[index] : std::string();
  }
};

// Hands the set-up to the next battle session, which takes it when the battle scene is made.
void prepareBattle(BattleSetup setup);
// The prepared set-up, taken; a set-up of the mode alone when none was prepared for that mode.
BattleSetup takePreparedBattle(BATTLE5_MODE mode, bool is_2d);

}  // namespace battle
