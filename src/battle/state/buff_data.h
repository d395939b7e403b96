#pragma once

#include "rules/rules_enums.h"
#include "rules/tables/buff_icon_table.h"

namespace battle {

// A member's buffs and debuffs as the rules report them, one list per kind of list.
class BuffData {
 public:
  using Params = std::array<int32_t, 4>;

  struct Buff {
    BATTLE_BUFF battle_buff = BATTLE_BUFF::ATK_UP;
    int32_t param_flag = 0;  // a single bit of a battle parameter, or 0
    int32_t attr_flag = 1;
    Params buff_params{};  // -1 matches anything when compared
    int32_t count = -1;    // -1: not counted

    void set(BATTLE_BUFF buff, int32_t param, int32_t attr, const Params* params);
    void set(BATTLE_BUFF buff, int32_t param, int32_t attr, const Params* params, int32_t count_);
    bool isEqual(BATTLE_BUFF buff, int32_t param, int32_t attr, const Params* params,
                 bool ignore_params) const;
    // The condition icon, or -1.
    int32_t convBtlBuff2Cond() const;
  };
  using BuffList = std::vector<Buff>;

  // A condition icon and the count that it shows.
  struct Cond {
    uint32_t cond = 0;
    int32_t count = 0;
    bool operator==(const Cond&) const = default;
  };

  // The lists shown as condition icons, in the order visited.
  static constexpr std::array COND_BUFFLIST_TYPES{
      BATTLE5_BUFFLIST_TYPE::NORMAL, BATTLE5_BUFFLIST_TYPE::EVENT,
      BATTLE5_BUFFLIST_TYPE::FIELD_NORMAL, BATTLE5_BUFFLIST_TYPE::BURST_NORMAL,
      BATTLE5_BUFFLIST_TYPE::BURST_PASSIVE};

  void clear();
  BuffList* getBuffList(BATTLE5_BUFFLIST_TYPE type);
  const BuffList* getBuffList(BATTLE5_BUFFLIST_TYPE type) const;
  // Adding splits a parameter flag into one entry per bit; removing matches the whole flag.
  void setBuff(BATTLE5_BUFFLIST_TYPE type, BATTLE_BUFF buff, int32_t param, int32_t attr,
               const Params* params, bool add);
  void setBuffCount(BATTLE5_BUFFLIST_TYPE type, BATTLE_BUFF buff, int32_t param, int32_t attr,
                    const Params* params, int32_t count);
  void setAllBuff(const BuffData& other);
  // By rising icon id, one entry per icon, with the count of the first buff met for it.
  std::vector<Cond> getCondList() const;
  bool isBuff(BATTLE5_BUFFLIST_TYPE type, BATTLE_BUFF buff) const;
  bool isBuff(BATTLE_BUFF buff) const { return isBuff(BATTLE5_BUFFLIST_TYPE::NORMAL, buff); }
  bool isPassiveBuff(BATTLE_BUFF buff) const {
    return isBuff(BATTLE5_BUFFLIST_TYPE::PASSIVE, buff);
  }

  std::array<BuffList, toInt(BATTLE5_BUFFLIST_TYPE::sizeof_BATTLE5_BUFFLIST_TYPE)> buff_lists;
};

// The buffs that single cards of a commander's deck have been given this turn.
class CardBuffData {
 public:
  struct CardBuff {
    BATTLE5_CARD_TYPE cardType = BATTLE5_CARD_TYPE::NONE;
    int32_t skillId = 0;
    int32_t uniqueId = 0;
    bool operator==(const CardBuff&) const = default;
  };

  void Clear() { buffList.clear(); }
  void SetCardBuff(BATTLE5_CARD_TYPE card_type, int32_t skill_id, int32_t unique_id);
  static bool CheckSkillRole(int32_t skill_id, SKILL_ROLE role);
  // Whether the card has a buff that changes no cost.
  bool CostUpDownCheck(BATTLE5_CARD_TYPE card_type) const;
  // The card's buffs, without a skill that repeats the one just before it.
  static std::vector<CardBuff> SearchSkillRole(const std::vector<CardBuff>& list,
                                               BATTLE5_CARD_TYPE card_type);
  void notifyUserPhase() { Clear(); }

  std::vector<CardBuff> buffList;
};

}  // namespace battle
