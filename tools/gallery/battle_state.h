/*
 * Sets up the shared battle singletons so that a battle screen has something to draw. The table
 * functions come in a pair: one starts the loading, the other can be polled until the six tables
 * are ready. Filling the battle then reads the card and enemy tables, so it belongs after the
 * loading. It writes straight into the members held by the parameter manager, and a screen shown
 * afterwards finds its state there.
 */
#pragma once

#include "battle/defs/battle_defs.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "rules/tables/enemy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"

namespace gallery {

// The tables that the battle screen reads; they load in the background.
inline void loadBattleTables() {
  CardDataContainer::Instance()->initialize();
  SkillDataContainer::Instance()->initialize();
  EnemyDataContainer::Instance()->initialize();
  EnemyUIPosDataContainer::Instance()->initialize();
  EnemyTargetDataContainer::Instance()->initialize();
  EnemyTribalDataContainer::Instance()->initialize();
}

inline bool battleTablesLoaded() {
  return CardDataContainer::Instance()->initialized() &&
         SkillDataContainer::Instance()->initialized() &&
         EnemyDataContainer::Instance()->initialized() &&
         EnemyUIPosDataContainer::Instance()->initialized() &&
         EnemyTargetDataContainer::Instance()->initialized() &&
         EnemyTribalDataContainer::Instance()->initialized();
}

// A story battle at the player's input: a mercenary with five cards in hand and six cost, against
// `enemy_ids`. The cards are those of the starter set.
inline void fillShowBattle(std::vector<int32_t> enemy_ids = {101, 102, 103}, int32_t cost = 6) {
  using Member = BATTLE5_MEMBER_TYPE;
  using Card = BATTLE5_CARD_TYPE;
  namespace bt = ::battle;
  const auto params = bt::BattleParamMgr::Instance();
  // Comes before the member lookups below, which take their records from this manager.
  params->initialize(BATTLE5_MODE::STORY);
  // The player and the viewer's own side are the same member here.
  bt::BattleDefs::setPlayerMemberType(Member::USER1);
  bt::BattleDefs::setSelfMemberType(Member::USER1);

  const auto user = params->getMemberData(Member::USER1);
  user->name = "Aldous Wren";
  user->battle_param.hp_max.setBoth(1860);
  user->battle_param.hp = 1240;
  auto& dravel = *user->dravel;
  dravel.user_data.dravel_type = DRAVEL_TYPE::MERCENARY;
  // Each pair is a card id and the cost it shows in the hand.
  constexpr std::array<std::pair<int32_t, int32_t>, 5> kHand{
      {{10001002, 2}, {10008001, 1}, {10011001, 3}, {10021001, 2}, {10031001, 4}}};
  auto& hands = *dravel.hands_data;
  for (int32_t i = 0; i < std::ssize(kHand); ++i) {
    // Hand positions count from 0 but card values from 1, so position 0 holds the card of value 1.
    const auto card = static_cast<Card>(i + 1);
    const auto record = dravel.deck_data->getCardBattleData(card);
    record->data.cardid = kHand[i].first;
    record->data.lv = 20;
    record->csvdata = CardDataContainer::Instance()->getCardCsvData(kHand[i].first);
    hands.setHand(i, card, BATTLE5_SPHR_SLOT::NONE, false);
    hands.setHandCost(kHand[i].second, card, BATTLE5_SPHR_SLOT::NONE, 0, 0);
    // The powers rise by 45 from left to right: 120, 165, 210, 255, 300.
    hands.setHandPower(120 + 45 * i, card, BATTLE5_SPHR_SLOT::NONE);
  }
  // The hand's costs add up to 12, twice the default.
  hands.cost.cost = cost;

  for (int32_t i = 0; i < std::ssize(enemy_ids); ++i) {
    const auto member = params->getMemberData(bt::BattleDefs::cnvIndex2EnemyMemberType(i));
    const auto row = EnemyDataContainer::Instance()->getEnemyCsvData(enemy_ids[i]);
    // An id without a row still gives an enemy: no name, one HP bar, not a boss, tribe 0, no
    // attribute and 2400 HP.
    member->name = row ? row->name : "";
    member->enemy->battle_data->data.enemyid = enemy_ids[i];
    member->enemy->hp_bar_num = row && row->size != EnemyCsvData::SIZE::S ? 2 : 1;
    member->enemy->is_boss = row && row->isBoss();
    member->enemy->tribal_id = row ? row->tribalid : 0;
    member->attr = row ? row->attr : ATTR::NULL_;
    const int64_t hp = row && row->hp > 0 ? row->hp : 2400;
    member->battle_param.hp_max.setBoth(hp);
    // Each enemy is a quarter more worn than the one before. With 2400 HP the first three stand at
    // 2400, 1800 and 1200; a fifth would stand at 0.
    member->battle_param.hp = hp - hp * i / 4;
  }
}

}  // namespace gallery
