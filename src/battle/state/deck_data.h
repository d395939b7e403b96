#pragma once

#include "net/api/records/reward.h"
#include "rules/records.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_csv_data.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"

namespace proto {
struct BuddyInfo;
struct CardInfo;
struct SphrInfo;
}  // namespace proto

namespace battle {

// A commander's deck as the battle sees it: for each card, sphere and buddy, the owned record, its
// row and what the rules are given. Entries are made once and reused from battle to battle.
class DeckData {
 public:
  template <class T>
  using Row = Ptr<const T>;
  using SkillRow = Row<SkillCsvData>;

  struct CardBattleData {
    Ptr<const proto::CardInfo> info;
    Row<CardCsvData> csvdata;
    CardData data;  // cardid 0: empty
    SkillData support_skill_data;
    SkillData call_skill_data;
    SkillData passive_skill_data;
    SummonsData summons_data;  // summonsid 0: none

    bool isValid() const { return data.cardid != 0; }
    void clear();
  };
  struct SphrBattleData {
    Row<SphrCsvData> csvdata;
    Ptr<const proto::SphrInfo> info;

    bool isValid() const;
    void clear() { csvdata = nullptr, info = nullptr; }
  };
  struct BuddyBattleData {
    Ptr<const proto::BuddyInfo> info;
    Row<BuddyCsvData> csvdata;
    BuddyData data;  // buddyid at or below 0: empty

    bool isValid() const { return data.buddyid > 0; }
    void clear();
  };

  static constexpr int32_t CARD_ENTRY_MAX =
      Const::BATTLE5_CARD_DECK_MAX + Const::BATTLE5_CARD_SUPPORT_DECK_MAX;

  bool initialize();
  void clear();
  // True when every main card is there; support cards are not needed.
  bool isValid() const;

  // Types are clamped to the entries there are.
  Ptr<CardBattleData> getCardBattleData(BATTLE5_CARD_TYPE card_type) const;
  Ptr<SphrBattleData> getSphrBattleData(BATTLE5_SPHR_SLOT sphr_slot) const;
  Ptr<BuddyBattleData> getBuddyBattleData(BATTLE5_BUDDY_TYPE buddy_type) const;
  // These leave the entry as it was when the record, the index or the row is missing.
  void setCardBattleData(int32_t idx, const Ptr<const proto::CardInfo>& card_info);
  void setSphrBattleData(int32_t idx, const Ptr<const proto::SphrInfo>& sphr_info);
  void setBuddyBattleData(int32_t idx, const Ptr<const proto::BuddyInfo>& buddy_info);

  // The skill that the card uses in this battle: a support card its support skill, an awakened
  // main card its bonus skill.
  SkillRow getCardSkillCsvData(BATTLE5_CARD_TYPE card_type, DRAVEL_TYPE dravel_type) const;
  SkillRow getSphrSkillCsvData(BATTLE5_SPHR_SLOT sphr_slot) const;
  SkillRow getSkillCsvData(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                           DRAVEL_TYPE dravel_type) const;
  SkillRow getBurstSkillCsvData(BATTLE5_BUDDY_TYPE buddy_type,
                                BATTLE5_BURST_SKILL_SLOT skill_slot) const;
  SkillRow getBurstPassiveSkillCsvData(BATTLE5_BUDDY_TYPE buddy_type) const;
  Ptr<CardBattleData> getCardBattleDataFromSummonsID(int32_t summons_id) const;

  bool isSetSphr() const;
  bool isSetGrailSphr() const;
  bool isSetBuddy() const;
  bool isSetSummons() const;

  std::array<Ptr<CardBattleData>, CARD_ENTRY_MAX> cardbattle_datas;
  std::array<Ptr<SphrBattleData>, Const::DECK_SPHR_MAX> sphrbattle_datas;
  SphrSetData sphrset_data;
  std::array<Ptr<BuddyBattleData>, Const::DECK_BUDDY_MAX> buddybattle_datas;
};

// One enemy's records for the rules, and its model.
class EnemyBattleData {
 public:
  bool initialize() {
    clear();
    return true;
  }
  void clear();
  bool isValid() const { return data.enemyid != -1; }
  void setDropNum(int32_t drop_num) { data.drop_num = drop_num; }
  // An index outside the drops is ignored.
  void setDropInfo(int32_t drop_index, const proto::RewardInfo& reward);
  void resetDropInfo();

  EnemyData data;
  std::array<EnemySkillData, Const::ENEMY_SKILL_MAX> skill_datas{};
  SkillData passive_skill_data;
  std::array<SkillData, toInt(BATTLE5_ENEMY_CALL_SKILL_TYPE::sizeof_BATTLE5_ENEMY_CALL_SKILL_TYPE)>
      call_skill_datas{};
  std::string model_id;
};

// A drop that an enemy has yielded in this battle.
class DropData {
 public:
  proto::RewardInfo reward_info;
  bool is_direct = false;  // presented in the battle
};

}  // namespace battle
