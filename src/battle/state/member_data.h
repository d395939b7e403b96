#pragma once

#include "battle/state/buff_data.h"
#include "battle/state/deck_data.h"
#include "battle/state/hands_data.h"
#include "battle/state/territory_data.h"
#include "rules/records.h"
#include "rules/tables/support_tables.h"

namespace engine {
class SceneObject;
}

namespace battle {

// One member of a battle: hit points and parameters, buffs, and a commander or an enemy part.
// Its values come from the set-up and from the result commands.
class MemberData {
 public:
  struct BATTLE_PARAM {
    struct PARAM {
      int64_t param = 0;       // in battle
      int64_t base_param = 0;  // before battle effects
      void clear() { param = base_param = 0; }
      void set(const PARAM& other) { *this = other; }
      void setBoth(int64_t value) { param = base_param = value; }
    };

    void clear() { *this = {}; }
    // The nine parameters; hit points and attribute defences stay.
    void set(const BATTLE_PARAM& other);
    void set(int64_t hp_max_, int64_t atkp_, int64_t intp_, int64_t mndp_, int64_t def_,
             int64_t mdef_, int64_t limit_atkp_, int64_t limit_intp_, int64_t limit_mndp_);
    void setBase(int64_t hp_max_, int64_t atkp_, int64_t intp_, int64_t mndp_, int64_t def_,
                 int64_t mdef_);
    void setBattle(int64_t hp_max_, int64_t atkp_, int64_t intp_, int64_t mndp_, int64_t def_,
                   int64_t mdef_);
    void setLimitBase(int64_t limit_atkp_, int64_t limit_intp_, int64_t limit_mndp_);
    void setLimitBattle(int64_t limit_atkp_, int64_t limit_intp_, int64_t limit_mndp_);

    int64_t hp = 0;
    PARAM hp_max, atkp, limit_atkp, intp, limit_intp, mndp, limit_mndp, def, mdef;
    int32_t attr_def_fire = 0, attr_def_ice = 0, attr_def_wind = 0, attr_def_light = 0,
            attr_def_dark = 0;
  };

  class Dravel {
   public:
    struct PLAYLOG {
      int32_t total_turn = 0;
      int32_t play_turn = 0;
      int32_t play_num = 0;  // plays from the log in this turn
      bool result = true;    // of the last recall

      void clear() { *this = {}; }
      bool isHavePlayLog() const { return play_turn > 0; }
      // Whether the recorded log still plays this commander.
      bool isPlayPlayLog() const { return play_turn >= 1 && total_turn <= play_turn; }
      bool isTurnPlayed() const { return play_num > 0; }
      bool isTurnFirstPlay() const { return play_num == 1; }
      void notifyTurnEnd() {
        play_num = 0;
        result = true;
      }
    };

    Dravel();
    void clear();
    void battleEnd();
    void notifyUserPhase();
    void notifyInputStart() { hands_data->notifyInputStart(); }
    void notifyCardPlayPlan() { hands_data->notifyCardPlayPlan(); }
    void notifyTurnEnd();
    void notifyGameOver();
    // A card or sphere skill of this commander has been played.
    void execSkill(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                   int32_t append_card_index);
    // Whether this is the logged-in user's commander; true while no user is known.
    bool isSelf() const;
    bool isBurstChangeModel() const;
    bool isBurst() const { return burst_state == USER_BURST_GAUGE_STATE::BURST; }
    bool isUseBurstSkill() const { return isBurst() && isSelf(); }
    bool isUseBurstGauge() const { return isBurst() && burst_gauge > 0; }
    bool isSetBuddy() const { return deck_data && deck_data->isSetBuddy(); }

    UserData user_data;
    Ptr<DeckData> deck_data;
    Ptr<HandsData> hands_data;
    Ptr<TerritoryData> territory_data;
    PLAYLOG playlog;
    Ptr<const BuddyChangeModelCsvData> buddymodel_csvdata;
    bool is_can_burst = false;
    USER_BURST_GAUGE_STATE burst_state = USER_BURST_GAUGE_STATE::NONE;
    int32_t burst_gauge = 0;
    CardBuffData cardbuff_data;
    Ptr<const SummonsCsvData> summons_csvdata;
  };

  class Enemy {
   public:
    Enemy();
    void clear();
    // From the enemy record's parent index: ENEMY1 for 1, NONE below 1.
    BATTLE5_MEMBER_TYPE getParentMemberType() const;
    bool isParent() const { return parent_member_type == BATTLE5_MEMBER_TYPE::NONE; }
    void addDropData(REWARD_TYPE type, int32_t type_id, int32_t num);
    // Marks the first matching drop not yet presented.
    void endDropDataDirect(REWARD_TYPE type, int32_t type_id, int32_t num);

    Ptr<EnemyBattleData> battle_data;
    BATTLE5_MEMBER_TYPE member_type = BATTLE5_MEMBER_TYPE::NONE;  // the member's own is used
    BATTLE5_MEMBER_TYPE parent_member_type = BATTLE5_MEMBER_TYPE::NONE;
    std::vector<BATTLE5_MEMBER_TYPE> child_member_type_list;
    bool is_boss = false;
    int32_t hp_bar_num = 1;
    int32_t trance_gauge_limit = 0;
    int32_t over_heat_gauge_limit = 0;
    int32_t over_heat_turn = 0;
    bool is_valid_dead_bit = false;  // its defeat counts and its drops are paid
    std::vector<Ptr<DropData>> drop_data_list;
    int32_t tribal_id = 0;
    int32_t debuff_atkp = 0;
    bool debuff_atkp_max = false;
    int32_t debuff_intp = 0;
    bool debuff_intp_max = false;
    int32_t charge_role_id = -1;  // the role that it charges; -1 while it charges none
  };

  MemberData();
  // Makes the commander or enemy part that the mode gives this member.
  bool initialize(BATTLE5_MEMBER_TYPE type, BATTLE5_MODE mode);
  // Keeps the member type, whether it may be targeted, and where its model is.
  void clear();
  void setBuff(BATTLE5_BUFFLIST_TYPE type, BATTLE_BUFF buff, int32_t param, int32_t attr,
               const BuffData::Params* params, bool add) {
    buff_data->setBuff(type, buff, param, attr, params, add);
  }
  void setBuffCount(BATTLE5_BUFFLIST_TYPE type, BATTLE_BUFF buff, int32_t param, int32_t attr,
                    const BuffData::Params* params, int32_t count) {
    buff_data->setBuffCount(type, buff, param, attr, params, count);
  }
  // Never for a member whose maximum hit points were not set.
  bool isDead() const { return battle_param.hp_max.param > 0 && battle_param.hp <= 0; }
  bool isContinueWait() const { return dravel && !is_gameover && isDead(); }
  bool isGameOverWait() const { return !is_gameover && isDead(); }
  void notifyUserPhase();
  void notifyInputStart();
  void notifyCardPlayPlan();
  void notifyTurnEnd();
  void notifyRevive() { is_gameover = false; }
  void notifyGameOver();

  BATTLE5_MEMBER_TYPE member_type = BATTLE5_MEMBER_TYPE::NONE;
  std::string name;
  Ptr<Dravel> dravel;
  Ptr<Enemy> enemy;
  ATTR attr = ATTR::NULL_;
  BATTLE_PARAM battle_param;
  Ptr<BuffData> buff_data;
  Ptr<BuffData> burstbuff_data;
  bool is_gameover = false;
  float effect_scale = 1;
  Ref<SceneObject> target_transform;  // where effects and target marks aim
  bool enable_target = true;
};

// Which summons and which card stand in a summons member's slot, so that it can be refilled.
class SummonsCacheData {
 public:
  struct CardCmd {
    int32_t card_id = 0;
    int32_t card_lv = 0;
    void clear() { card_id = card_lv = 0; }
  };

  void clear();
  void applyMemberData(MemberData& member) const;

  BATTLE5_MEMBER_TYPE member_type = BATTLE5_MEMBER_TYPE::NONE;
  int32_t summons_id = 0;
  int32_t card_id = 0;
  CardCmd card_cmd;  // the card that the CARD command last reported for the slot
};

}  // namespace battle
