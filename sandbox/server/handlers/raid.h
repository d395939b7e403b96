#pragma once

#include "net/api/raid/battle_result.h"
#include "net/api/raid/lobby.h"
#include "net/api/raid/partners.h"
#include "net/api/raid/solo_battle.h"
#include "net/api/records/reward.h"
#include "rules/tables/ai_enums.h"

namespace sandbox {

class Call;
struct Gains;

struct SoloWave {
  int32_t party;
  ENEMY_TYPE type;
};

// A boss that a solo run fights, and what felling it gives.
struct SoloBoss {
  int32_t bossid = 0;
  std::string difficulty;
  int32_t bp_use = 0;
  bool is_continue = true;
  bool only_my_deck = false;
  std::vector<SoloWave> waves;
  std::vector<proto::RewardInfo> clear_rewards;  // the first clear's
  std::vector<proto::RewardInfo> drops;          // every clear's
  // What a run costs at the door besides its battle points.
  int32_t itemid = 0;
  int32_t item_use = 0;
  // The server, not the player's device, plays its battles.
  bool is_online = false;
  // Foes that strike this many times as hard as the enemy table says, in this boss's battles.
  std::vector<int32_t> fierce_foes;
  int32_t fierceness = 1;
  // The story of its group that must be read before it may be fought; 0 for none.
  int32_t after_story = 0;
  // The turns that its battles last; 0 for no limit.
  int32_t end_turn = 0;
};

// Refuses the request when the user has too little BP; a full gauge starts to refill.
void spendBp(proto::UserInfo& user, int32_t cost);
// What a battle against the boss costs in a room, where it is half of what it costs alone.
inline int32_t roomBpCost(const SoloBoss& boss) { return boss.bp_use / 2; }
// Refuses the request when the user has too little BP for that.
void requireRoomBp(Call& call, int32_t bossid);

// A boss of the solo raids' lists.
bool isRaidBoss(int32_t bossid);
// The boss lists of the raids, by tab, as they stand now.
proto::TeamBattleSoloShowReceiveData raidBossGroups(Call& call);
std::optional<proto::TeamBattleBossGroupInfo> raidGroupOf(Call& call, int32_t bossid);
// The stories that a stage of the stage quest offers beside its boss.
std::vector<proto::StoryTeamBattleInfo> stageStoriesOf(Call& call, int32_t stageid);
// The decks that fight beside the player in the running solo run, in the order of its partner
// slots: lent ones, and the player's own.
std::vector<proto::PartnerDeckInfo> runningPartnerDecks(Call& call);

// A floor's boss of the tower, which alchemists climb.
bool isTowerBoss(int32_t bossid);
// A boss of a stage of the stage quest's area, which a room may fight too.
bool isStageBoss(int32_t bossid);
// The stage quest's area, as the boss lists lead to it.
proto::TeamBattleBossGroupInfo stageQuestGroup();
// The bosses of the stage quest's area and of the tower, which their maps keep.
std::optional<SoloBoss> questBossOf(Call& call, int32_t bossid);
// Before a run against a boss of the area or the tower.
void startQuestRun(Call& call, int32_t bossid);
// How a run went, beside its clear.
struct QuestRun {
  std::vector<DRAVEL_TYPE> party;  // the commander types that fought
  bool is_continued = false;
  int32_t turns = 1;  // that the win took
};
// The challenges that a win met, with the rewards of those met for the first time, and the fame
// of the party: what every boss's win brings.
void meetChallengesAndFame(Call& call, int32_t bossid, const QuestRun& run,
                           proto::TeamBattleSoloEndReceiveData& reply, Gains& gains);
// The stars of a boss's challenges: a bit for each that the player has met.
proto::ChallengeProgress challengeProgressOf(Call& call, int32_t bossid);
// Moves the area or the tower on after a run against one of its bosses, and tells the reply where
// the player stands now and where the result leads.
void endQuestRun(Call& call, int32_t bossid, bool is_clear, const QuestRun& run,
                 proto::TeamBattleSoloEndReceiveData& reply, Gains& gains);
// The same for a room's battle against a stage's boss, for each player of the room: the player's
// own area moves on, and the result leads the host back to its map. Nothing for another boss.
void endRoomStageRun(Call& call, int32_t bossid, bool is_clear, bool is_host,
                     proto::TeamBattleOutcome& reply, Gains& gains);

// Of a room battle: its boss, of the raids' lists or of a map; none for one that is not there.
std::optional<SoloBoss> roomBossOf(Call& call, int32_t bossid);
// The deck that a player fields in a room, for that commander's seat.
proto::PartnerDeckInfo roomDeckOf(Call& call, DRAVEL_TYPE type, int32_t deck_idx);
// The deck of a seat that the computer plays.
proto::PartnerDeckInfo computerDeckOf(DRAVEL_TYPE type);

}  // namespace sandbox
