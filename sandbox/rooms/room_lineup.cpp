/*
 * Turns the seats of a room into an arbiter ready to fight. For each seat, field loads a
 * commander, cards, first buddy and spheres from the player's deck or a computer's; setUpBattle
 * then loads the foes of one battle from the party id kept in start. A boss lineup takes its
 * battles from the boss's waves, while a race lineup is given them. Decks are read inside a store
 * transaction, and the first battle is set up after it.
 */
#include "sandbox/rooms/room_lineup.h"

#include "rules/rules_defs.h"
#include "rules/tables/enemy_tables.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/battle_calls.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/raid.h"
#include "sandbox/server/realm.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/sphere_tables.h"

namespace sandbox {
namespace {

constexpr int32_t kCostInitial = 3;
// The turns that a race's legs are paced to, all of them together: the race's screen counts down
// to them, and a room that runs over them races on.
constexpr int32_t kRaceTurns = 20;

// The commander starts at full health, as hp and hp_max take the same value. Both lineups pass one
// seed for all of their seats.
battle::UserSetData commanderOf(const proto::PartnerDeckInfo& deck, int32_t userid, int32_t seed) {
  battle::UserSetData data{.seed = seed};
  data.user.userid = userid;
  data.user.dravel_type = deck.dravel_type;
  data.user.job_type = deck.job_type;
  data.user.cost_initial = kCostInitial;
  data.user.hp = data.user.hp_max = deck.hp;
  data.user.atkp = deck.atkp;
  data.user.intp = deck.intp;
  data.user.mndp = deck.mndp;
  return data;
}

// The buddy in the deck's first buddy slot, whose burst skills its commander may use.
std::optional<battle::BuddyData> buddyOf(Realm& realm, const proto::PartnerDeckInfo& deck) {
  if (deck.buddys.empty() || deck.buddys.front().buddyid == 0) return std::nullopt;
  const proto::DeckBuddyInfo& owned = deck.buddys.front();
  const auto row = realm.table<BuddyDataContainer>().getBuddyCsvData(owned.buddyid);
  if (!row) return std::nullopt;
  battle::BuddyData buddy{.buddyid = row->id, .lv = owned.lv};
  // The table counts skills from 0 and the burst slots from 1, so entry 0 fills slot 1. Both
  // skills of an entry are taken at the buddy's level.
  for (int32_t i = 0; i < Const::BURST_SKILL_MAX; ++i) {
    const BuddyCsvData::SKILL& entry = row->skill_id.skills.at(static_cast<size_t>(i));
    battle::BurstSkillData& burst = *buddy.burstSkill(static_cast<BATTLE5_BURST_SKILL_SLOT>(i + 1));
    burst.skill = skillOf(realm, entry.skillid, owned.lv);
    burst.call_skill = skillOf(realm, entry.call_skillid, owned.lv);
    burst.gauge = entry.gauge_cost;
    burst.recharge_turn = entry.charge_turn;
    burst.required_lv = entry.release_lv;
  }
  return buddy;
}

// The spheres in the deck's slots, as a battle start hands them to the rules.
battle::SphrSetData spheresOf(Realm& realm, const proto::PartnerDeckInfo& deck) {
  battle::SphrSetData spheres;
  for (size_t i = 0; i < deck.sphrs.size() && i < spheres.slot.size(); ++i) {
    const proto::DeckSphrInfo& owned = deck.sphrs[i];
    const auto row =
        owned.sphrid != 0 ? realm.table<SphrContainer>().getData(owned.sphrid) : nullptr;
    // An empty or unknown sphere leaves its slot at the default, and the later ones keep their
    // positions.
    if (!row) continue;
    battle::SphrData& sphere = spheres.slot[i];
    sphere.sphrid = row->id;
    sphere.count = row->count;
    sphere.type = row->type;
    sphere.play_condition = {row->play_cond.cond, row->play_cond.param};
    sphere.skill = skillOf(realm, row->skill_id, owned.lv);
    sphere.call_skill = skillOf(realm, row->call_skill_id, owned.lv);
    sphere.support_skill = skillOf(realm, row->passive_skill_id, owned.lv);
  }
  return spheres;
}

// Loads one seat into the arbiter. A userid of 0 marks the computer's: its deck is loaded the same
// way, but the last step, which marks the member as chosen by a player, is left out.
void field(Realm& realm, rules::Arbiter& arbiter, room::Member member,
           const proto::PartnerDeckInfo& deck, int32_t userid, int32_t seed) {
  arbiter.setUser(member, commanderOf(deck, userid, seed));
  // Card types count from 1 as well: deck[0] becomes type 1. Cards past BATTLE5_CARD_DECK_MAX are
  // ignored.
  for (size_t i = 0; i < deck.deck.size() && i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
    const proto::PartnerCardInfo& card = deck.deck[i];
    arbiter.setCard(member, static_cast<BATTLE5_CARD_TYPE>(i + 1),
                    {.cardid = card.cardid, .hp = card.hp, .lv = card.lv});
  }
  if (const auto buddy = buddyOf(realm, deck)) {
    arbiter.setBuddy(member, BATTLE5_BUDDY_TYPE::BUDDY1, *buddy);
  }
  arbiter.setSpheres(member, spheresOf(realm, deck));
  if (userid != 0) arbiter.setChosenByPlayer(member);
}

}  // namespace

std::optional<RoomLineup> RoomLineup::of(Realm& realm, int32_t bossid,
                                         const std::vector<Seat>& seats, int32_t seed) {
  // Stays empty when the boss is unknown or has no waves. The returns inside the lambda leave only
  // the lambda, so the battle setup after it checks first.
  std::optional<RoomLineup> lineup;
  realm.store.transact([&] {
    // A boss of a map is the host's, whose map holds it.
    const auto host =
        std::ranges::find_if(seats, [](const Seat& seat) { return seat.userid != 0; });
    // With no player seated, the call is made for user 0.
    Call call(realm, host == seats.end() ? 0 : host->userid);
    const std::optional<SoloBoss> boss = roomBossOf(call, bossid);
    if (!boss || boss->waves.empty()) return;
    lineup.emplace();
    lineup->allows_continue = boss->is_continue;
    lineup->arbiter.setContinue(boss->is_continue);
    // Waves beyond kBattleMax are left out, and battle_num counts just those that are copied.
    const size_t battles = std::min(boss->waves.size(), room::kBattleMax);
    lineup->start.battle_num = static_cast<int32_t>(battles);
    for (size_t i = 0; i < battles; ++i) {
      lineup->start.enemy_partyid[i] = boss->waves[i].party;
      lineup->start.enemy_type[i] = toInt(boss->waves[i].type);
    }
    for (const Seat& seat : seats) {
      if (seat.userid == 0) {
        field(realm, lineup->arbiter, seat.member, computerDeckOf(seat.type), 0, seed);
        continue;
      }
      Call player(realm, seat.userid);
      field(realm, lineup->arbiter, seat.member, roomDeckOf(player, seat.type, seat.deck_idx),
            seat.userid, seed);
    }
  });
  if (lineup) lineup->setUpBattle(realm, 0);
  return lineup;
}

// The battles come ready made, so no boss is looked up and the result is not optional.
RoomLineup RoomLineup::ofRace(Realm& realm, const room::RoomCountdownFinish& battles,
                              const std::vector<Seat>& seats, int32_t seed) {
  RoomLineup lineup;
  lineup.arbiter.setContinue(false);
  lineup.arbiter.setEscapeTurn(kRaceTurns);
  lineup.start = battles;
  realm.store.transact([&] {
    for (const Seat& seat : seats) {
      if (seat.userid == 0) {
        field(realm, lineup.arbiter, seat.member, computerDeckOf(seat.type), 0, seed);
        continue;
      }
      Call player(realm, seat.userid);
      field(realm, lineup.arbiter, seat.member, roomDeckOf(player, seat.type, seat.deck_idx),
            seat.userid, seed);
    }
  });
  lineup.setUpBattle(realm, 0);
  return lineup;
}

// Replaces the foes, so it can be called for each battle in turn. The index counts from 0, and at
// throws when it is outside the array. An unknown party leaves no foes at all, since the old ones
// are cleared first.
void RoomLineup::setUpBattle(Realm& realm, int32_t index) {
  arbiter.clearEnemies();
  const auto party = realm.table<EnemyPartyDataContainer>().getEnemyPartyCsvData(
      start.enemy_partyid.at(static_cast<size_t>(index)));
  if (!party) return;
  const auto& enemies = realm.table<EnemyDataContainer>();
  const auto& levelups = realm.table<EnemyLevelupDataContainer>();
  for (size_t i = 0; i < party->enemy.size(); ++i) {
    const EnemyPartyCsvData::ENEMY& entry = party->enemy[i];
    const auto row = enemies.getEnemyCsvData(entry.id);
    const auto levelup = levelups.getEnemyLevelupCsvData(entry.id);
    // A skipped entry leaves a gap: with entry 1 empty, entries 0 and 2 still stand at ENEMY1 and
    // ENEMY1 + 2.
    if (entry.id == 0 || !row || !levelup) continue;
    battle::EnemyData enemy;
    battle::RulesDefs::cnvEnemyCsvData2EnemyData(enemy, row, levelup, entry);
    arbiter.setEnemy(static_cast<room::Member>(toInt(room::Member::ENEMY1) + i), enemy);
  }
}

void showSeatDeck(Call& call, room::RoomMemberInfo& member, int32_t deck_idx) {
  const Collection& owned = call.state<Collection>();
  const Ptr<proto::DeckInfo> deck = owned.deck(member.dravelType(), deck_idx);
  // Without such a deck the member keeps the figures it came with.
  if (!deck) return;
  // The seat's figures are those that the room's battle fields the commander with.
  const proto::PartnerDeckInfo fielded = roomDeckOf(call, member.dravelType(), deck_idx);
  member.hp_max = fielded.hp;
  member.atkp = fielded.atkp;
  member.intp = fielded.intp;
  member.mndp = fielded.mndp;
  member.deck_rank =
      DECK_RANK(std::clamp<int32_t>(deck->deck_rank, 0, toInt(DECK_RANK::sizeof_DECK_RANK) - 1));
  // Only the first buddy's burst skills can be used, so only it gives the seat a burst gauge.
  member.is_buddy = !deck->buddy_uniqid.empty() && deck->buddy_uniqid.front() != 0 &&
                    findOwned(owned.buddys, deck->buddy_uniqid.front()) != nullptr;
  // A negative index turns into a huge size_t here, so the one comparison below rejects both ends.
  const auto slot = static_cast<size_t>(deck->leader_card_idx);
  if (slot >= deck->card_uniqid.size()) return;
  if (const Ptr<proto::CardInfo> leader = findOwned(owned.cards, deck->card_uniqid[slot])) {
    member.leader_cardid = leader->cardid;
    member.leader_lv = leader->lv;
    member.leader_fame = leader->fame;
  }
}

}  // namespace sandbox
