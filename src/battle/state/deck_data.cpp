/*
 * Fills and reads a deck whose entries are allocated by initialize and then reused. The set
 * methods pair an owned record with its master data row and convert them into the data that the
 * rules take; the lookups go from a card, sphere or buddy type to a skill row. An id of 0 marks
 * card, sphere and buddy data as empty, and clearing leaves other converted fields in place, so
 * readers must test the id before they use those fields. Enemy records and drops are reset here
 * too, with -1 as the empty enemy id.
 */
#include "battle/state/deck_data.h"

#include "battle/defs/battle_defs.h"
#include "cards/rules/card_utility.h"
#include "net/api/records/card.h"
#include "shared/masterdata/card_tables.h"

namespace battle {

namespace {

DeckData::SkillRow playerSkill(int32_t skill_id) {
  const auto skills = SkillDataContainer::getInstance();
  return skills ? skills->getPlayerSkillCsvData(skill_id) : nullptr;
}

// Run by clear and again before a refill, so that a conversion that writes no id leaves 0 rather
// than the id of the former card.
void resetIds(DeckData::CardBattleData& entry) {
  entry.data.cardid = 0;
  entry.support_skill_data.skill_base.skillid = 0;
  entry.call_skill_data.skill_base.skillid = 0;
  entry.passive_skill_data.skill_base.skillid = 0;
  entry.summons_data.summonsid = 0;
}

}  // namespace

void DeckData::CardBattleData::clear() {
  info = nullptr;
  csvdata = nullptr;
  resetIds(*this);
}

bool DeckData::SphrBattleData::isValid() const { return csvdata && info && info->sphrid > 0; }

void DeckData::BuddyBattleData::clear() {
  info = nullptr;
  csvdata = nullptr;
  data.buddyid = 0;
}

bool DeckData::initialize() {
  // Entries must exist before clear runs, because clear passes over null ones.
  for (auto& entry : cardbattle_datas) entry = makePtr<CardBattleData>();
  for (auto& entry : sphrbattle_datas) entry = makePtr<SphrBattleData>();
  for (auto& entry : buddybattle_datas) entry = makePtr<BuddyBattleData>();
  sphrset_data = {};
  clear();
  return true;
}

void DeckData::clear() {
  for (const auto& entry : cardbattle_datas) {
    if (entry) entry->clear();
  }
  for (const auto& entry : sphrbattle_datas) {
    if (entry) entry->clear();
  }
  // The slot's skill stays, but getSphrSkillCsvData returns null for a sphere id of 0 before it
  // reads that skill.
  for (SphrData& slot : sphrset_data.slot) slot.sphrid = 0;
  for (const auto& entry : buddybattle_datas) {
    if (entry) entry->clear();
  }
}

bool DeckData::isValid() const {
  for (int32_t i = 0; i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
    if (!cardbattle_datas.at(i) || !cardbattle_datas.at(i)->isValid()) return false;
  }
  return true;
}

// Hands out the deck's own entry, not a copy. The index from getCardTypeIndex must lie within the
// array, or at() throws.
Ptr<DeckData::CardBattleData> DeckData::getCardBattleData(BATTLE5_CARD_TYPE card_type) const {
  return cardbattle_datas.at(BattleDefs::getCardTypeIndex(card_type));
}

Ptr<DeckData::SphrBattleData> DeckData::getSphrBattleData(BATTLE5_SPHR_SLOT sphr_slot) const {
  return sphrbattle_datas.at(BattleDefs::getSphrSlotIndex(sphr_slot));
}

Ptr<DeckData::BuddyBattleData> DeckData::getBuddyBattleData(BATTLE5_BUDDY_TYPE buddy_type) const {
  return buddybattle_datas.at(BattleDefs::getBuddyTypeIndex(buddy_type));
}

void DeckData::setCardBattleData(int32_t idx, const Ptr<const proto::CardInfo>& card_info) {
  const auto cards = CardDataContainer::getInstance();
  if (!card_info || idx < 0 || idx >= CARD_ENTRY_MAX || !cards) return;
  const auto row = cards->getCardCsvData(card_info->cardid);
  const Ptr<CardBattleData>& entry = cardbattle_datas.at(idx);
  if (!row || !entry) return;
  resetIds(*entry);
  entry->info = card_info;
  entry->csvdata = row;
  BattleDefs::cnvCardInfo2CardData(entry->data, card_info);
  // The support skill depends on the card's love, while the call and passive skills come straight
  // from the row. The three are converted at the card's level.
  const int32_t support_id = CardUtility::GetSupportSkillIDForLove(*row, card_info->love);
  BattleDefs::cnvSkillCsvData2SkillData(entry->support_skill_data, support_id, card_info->lv);
  BattleDefs::cnvSkillCsvData2SkillData(entry->call_skill_data, row->skill_id.call_skillid,
                                        card_info->lv);
  BattleDefs::cnvSkillCsvData2SkillData(entry->passive_skill_data, row->skill_id.passive_skillid,
                                        card_info->lv);
  BattleDefs::cnvCardInfo2SummonsData(entry->summons_data, card_info);
}

void DeckData::setSphrBattleData(int32_t idx, const Ptr<const proto::SphrInfo>& sphr_info) {
  const auto spheres = SphrContainer::getInstance();
  if (!sphr_info || idx < 0 || idx >= Const::DECK_SPHR_MAX || !spheres) return;
  const auto row = spheres->getData(sphr_info->sphrid);
  const Ptr<SphrBattleData>& entry = sphrbattle_datas.at(idx);
  if (!row || !entry) return;
  entry->csvdata = row;
  entry->info = sphr_info;
  // The sphere is stored in two places under one index: isSetGrailSphr reads the entry, while
  // isSetSphr and getSphrSkillCsvData read sphrset_data. Change them together.
  BattleDefs::cnvSphrInfo2SphrData(sphrset_data.slot.at(idx), sphr_info);
}

void DeckData::setBuddyBattleData(int32_t idx, const Ptr<const proto::BuddyInfo>& buddy_info) {
  const auto buddies = BuddyDataContainer::getInstance();
  if (!buddy_info || idx < 0 || idx >= Const::DECK_BUDDY_MAX || !buddies) return;
  const auto row = buddies->getBuddyCsvData(buddy_info->buddyid);
  const Ptr<BuddyBattleData>& entry = buddybattle_datas.at(idx);
  if (!row || !entry) return;
  entry->data.buddyid = 0;
  entry->info = buddy_info;
  entry->csvdata = row;
  BattleDefs::cnvBuddyInfo2BuddyData(entry->data, buddy_info);
}

// Picks the skill by the entry's place: indexes from BATTLE5_CARD_DECK_MAX up are support cards,
// the ones below are main cards. An empty entry gives null.
DeckData::SkillRow DeckData::getCardSkillCsvData(BATTLE5_CARD_TYPE card_type,
                                                 DRAVEL_TYPE dravel_type) const {
  const Ptr<CardBattleData> entry = getCardBattleData(card_type);
  if (!entry || !entry->isValid()) return nullptr;
  if (BattleDefs::getCardTypeIndex(card_type) >= Const::BATTLE5_CARD_DECK_MAX) {
    return playerSkill(entry->support_skill_data.skill_base.skillid);
  }
  if (entry->csvdata && entry->csvdata->isArousal(dravel_type)) {
    // An awakened card whose bonus skill has no row falls through to its normal skill.
    if (auto bonus = playerSkill(entry->data.bonus_skill.skill_base.skillid)) return bonus;
  }
  return playerSkill(entry->data.normal_skill.skill_base.skillid);
}

DeckData::SkillRow DeckData::getSphrSkillCsvData(BATTLE5_SPHR_SLOT sphr_slot) const {
  const SphrData& slot = sphrset_data.slot.at(BattleDefs::getSphrSlotIndex(sphr_slot));
  return slot.sphrid == 0 ? nullptr : playerSkill(slot.skill.skill_base.skillid);
}

// A card type wins over a sphere slot when both are given.
DeckData::SkillRow DeckData::getSkillCsvData(BATTLE5_CARD_TYPE card_type,
                                             BATTLE5_SPHR_SLOT sphr_slot,
                                             DRAVEL_TYPE dravel_type) const {
  if (card_type != BATTLE5_CARD_TYPE::NONE) return getCardSkillCsvData(card_type, dravel_type);
  if (sphr_slot != BATTLE5_SPHR_SLOT::NONE) return getSphrSkillCsvData(sphr_slot);
  return nullptr;
}

DeckData::SkillRow DeckData::getBurstSkillCsvData(BATTLE5_BUDDY_TYPE buddy_type,
                                                  BATTLE5_BURST_SKILL_SLOT skill_slot) const {
  const Ptr<BuddyBattleData> entry = getBuddyBattleData(buddy_type);
  // Clearing a buddy resets just its id, record and row, so its old skills are still there and the
  // id has to be checked first.
  if (!entry || entry->data.buddyid < 1) return nullptr;
  const BurstSkillData* burst = entry->data.burstSkill(skill_slot);
  return burst ? playerSkill(burst->skill.skill_base.skillid) : nullptr;
}

DeckData::SkillRow DeckData::getBurstPassiveSkillCsvData(BATTLE5_BUDDY_TYPE buddy_type) const {
  const Ptr<BuddyBattleData> entry = getBuddyBattleData(buddy_type);
  if (!entry || entry->data.buddyid < 1) return nullptr;
  return playerSkill(entry->data.passive_skill.skill_base.skillid);
}

// Searches main and support cards in index order and returns the first match. A summons_id of 0
// means no summon, as in isSetSummons, and would match a card without one, so callers need a
// nonzero id.
Ptr<DeckData::CardBattleData> DeckData::getCardBattleDataFromSummonsID(int32_t summons_id) const {
  for (const auto& entry : cardbattle_datas) {
    if (entry && entry->csvdata && entry->csvdata->skill_id.summon_id == summons_id) return entry;
  }
  return nullptr;
}

bool DeckData::isSetSphr() const {
  return std::ranges::any_of(sphrset_data.slot, [](const SphrData& s) { return s.sphrid != 0; });
}

bool DeckData::isSetGrailSphr() const {
  return std::ranges::any_of(sphrbattle_datas, [](const Ptr<SphrBattleData>& entry) {
    return entry && entry->csvdata && entry->info && entry->info->sphrid > 0 &&
           entry->csvdata->isGrail();
  });
}

bool DeckData::isSetBuddy() const {
  return std::ranges::any_of(buddybattle_datas, [](const Ptr<BuddyBattleData>& entry) {
    return entry && entry->data.buddyid > 0;
  });
}

// Support cards count as well, since the array holds them after the main ones.
bool DeckData::isSetSummons() const {
  return std::ranges::any_of(cardbattle_datas, [](const Ptr<CardBattleData>& entry) {
    return entry && entry->data.cardid != 0 && entry->csvdata &&
           entry->csvdata->skill_id.summon_id != 0;
  });
}

void EnemyBattleData::clear() {
  data = {};
  // Written after the reset of data, which would overwrite it; isValid compares with -1.
  data.enemyid = -1;
  for (EnemySkillData& skill : skill_datas) skill = {};
  passive_skill_data.skill_base = {};
  for (SkillData& skill : call_skill_datas) skill = {};
  model_id.clear();
}

void EnemyBattleData::setDropInfo(int32_t drop_index, const proto::RewardInfo& reward) {
  if (drop_index < 0 || drop_index >= Const::ENEMY_DROP_MAX) return;
  data.drop.at(drop_index) = {reward.type, reward.num, reward.reward_typeid};
}

// drop_num is kept apart from the drop slots: setDropInfo does not change it, so filling the slots
// again also needs a call to setDropNum.
void EnemyBattleData::resetDropInfo() {
  data.drop_num = 0;
  for (int32_t i = 0; i < Const::ENEMY_DROP_MAX; ++i) setDropInfo(i, {});
}

}  // namespace battle
