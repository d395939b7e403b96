#pragma once

#include "rules/tables/ai_enums.h"
#include "shared/global/const.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/lazy_rows.h"

// In every table here the first row of a key holds. The extension rows are those that the server
// sends for one battle; they hide the files' rows of the same id.

struct EnemyCsvData {
  NAMED_ENUM(SIZE, int32_t, S, M, L, P);

  int32_t id = 0;
  int32_t tribalid = 0;
  std::string model_id;
  float effect_scale = 0;
  int32_t image_id = 0;
  std::string puppet_fname;
  std::string name;
  ATTR attr = ATTR::NULL_;
  int64_t hp = 0, atkp = 0, intp = 0, mndp = 0, def = 0, mdef = 0;
  int32_t damage_down = 0;
  int32_t attr_fixed_fire = 0, attr_fixed_ice = 0, attr_fixed_wind = 0, attr_fixed_light = 0,
          attr_fixed_dark = 0;
  int32_t trance_gauge_limit = 0;
  int32_t over_heat_gauge_limit = 0;
  int32_t over_heat_turn = 0;
  int32_t over_heat_turn_add_resist_rate = 0;
  SIZE size = SIZE::S;
  int32_t voice_csv_id = -1;
  bool is_deaddirection_skip = false;

  bool isBoss() const { return size == SIZE::L; }
};

struct EnemyVoiceCsvData {
  NAMED_ENUM(VOICE, int32_t, DAMAGE1, DAMAGE2, DOT, SPAWN, ENEMY_BREAK, PARTS1_BREAK, PARTS2_BREAK,
             PARTS3_BREAK, SKILL01, SKILL02, SKILL03, SKILL04, SKILL05, SKILL06, SKILL07, SKILL08,
             SKILL09, SKILL10, sizeof_VOICE);

  int32_t id = 0;
  std::string cpk_file_name;
  std::array<int32_t, toInt(VOICE::sizeof_VOICE)> ids{};
  FIELDS(id, cpk_file_name, ids);
};

class EnemyDataContainer : public DataContainerBase<EnemyDataContainer> {
 public:
  EnemyDataContainer();
  void clear() override;

  Ptr<const EnemyCsvData> getEnemyCsvData(int32_t id) const;
  Ptr<const EnemyVoiceCsvData> getEnemyVoiceCsvData(int32_t id) const { return m_voices.find(id); }
  const LazyRows<EnemyVoiceCsvData>::Rows& voice_datacontainer() const { return m_voices.all(); }

  void SetExtensionEnemyCsvData(std::string_view text) { m_extension.replace(text); }
  void ClearExtentionEnemyCsvData() { m_extension.clear(); }

 private:
  LazyRows<EnemyCsvData> m_enemies, m_extension;
  LazyRows<EnemyVoiceCsvData> m_voices;
};

// The resistances and skills of the enemy of the same id.
struct EnemyLevelupCsvData {
  static constexpr int32_t kSkillLevel = 1;  // of all its skills
  static constexpr int32_t kCallSkillCount = 10;

  struct SKILL {
    struct TARGET {
      ENEMY_AI_TARGET target_type = ENEMY_AI_TARGET::NULL_;
      std::array<int64_t, Const::ENEMY_TARGET_PARAM_MAX> target_param{};
    };

    int32_t id = 0;     // 0: the place is empty
    int32_t ai_id = 0;  // its row of `EnemyAIOrderDataContainer`
    int32_t priority = 0;
    TARGET target;
    int32_t consume_action_num = 0;
    int32_t exec_max = 0;
    int32_t exec_rate = 0;
    int32_t is_rate_failed_add_flag = 0;
  };

  int32_t id = 0;
  int32_t hp_bar_num = 0;
  // Indexed by ATTR, BAD_STATUS and SKILL_ROLE_DOT.
  std::array<int32_t, Const::ATTR_BASE_MAX> attr_rates{};
  std::array<int32_t, toInt(BAD_STATUS::sizeof_BAD_STATUS)> bad_statuss{};
  std::array<int32_t, toInt(SKILL_ROLE_DOT::sizeof_SKILL_ROLE_DOT)> dot_cut_rates{};
  int32_t default_awake = 0;
  int32_t turn_action_num = 0;
  int32_t passive_skill = 0;
  std::array<int32_t, kCallSkillCount> call_skills{};
  std::array<SKILL, Const::ENEMY_SKILL_MAX> skills;  // by BATTLE5_ENEMY_SKILL_TYPE
};

class EnemyLevelupDataContainer : public DataContainerBase<EnemyLevelupDataContainer> {
 public:
  EnemyLevelupDataContainer();
  // Leaves the extension rows.
  void clear() override;

  Ptr<const EnemyLevelupCsvData> getEnemyLevelupCsvData(int32_t id) const;
  void SetExtensionEnemyLevelupCsvData(std::string_view text) { m_extension.replace(text); }
  void ClearExtentionEnemyLevelupCsvData() { m_extension.clear(); }

 private:
  LazyRows<EnemyLevelupCsvData> m_rows, m_extension;
};

// When an enemy may choose a skill.
struct EnemyAIOrderCsvData {
  struct Hp {
    int64_t low = 0, high = 0, parent_low = 0, parent_high = 0;
    FIELDS(low, high, parent_low, parent_high);
  };

  struct Turn {
    std::array<bool, Const::ENEMY_AI_ORDER_TURN_CONDITION_MAX> turn{};  // from turn 0
    int32_t loop_turn_turn = 0;
    std::array<bool, Const::ENEMY_AI_ORDER_LOOP_TURN_CONDITION_MAX> loop_turn{};  // from step 1
    FIELDS(turn, loop_turn_turn, loop_turn);
  };

  struct Trigger {
    ENEMY_AI_ORDER_TRIGGER trigger = ENEMY_AI_ORDER_TRIGGER::NULL_;
    std::array<int64_t, Const::ENEMY_AI_ORDER_TRIGGER_PARAM_MAX> param{};
  };

  int32_t id = 0;
  ENEMY_AI_ORDER_PARTY party = ENEMY_AI_ORDER_PARTY::NULL_;
  ENEMY_AI_ORDER_TRANCE_GAUGE trance_gauge = ENEMY_AI_ORDER_TRANCE_GAUGE::NULL_;
  Hp hp;
  Turn turn;
  Trigger trigger;
};

class EnemyAIOrderDataContainer : public DataContainerBase<EnemyAIOrderDataContainer> {
 public:
  EnemyAIOrderDataContainer();
  void clear() override;

  Ptr<const EnemyAIOrderCsvData> getEnemyAIOrderCsvData(int32_t id) const {
    return m_rows.find(id);
  }

 private:
  LazyRows<EnemyAIOrderCsvData> m_rows;
};

// The enemies of one battle, and its setting.
struct EnemyPartyCsvData {
  static constexpr int32_t kDefaultMap = 1000;

  struct ENEMY {
    int32_t id = 0;
    int32_t hp_rate = 0;
    int32_t parent_idx = 0;  // of a part, the place of its enemy, from 1
    FIELDS(id, hp_rate, parent_idx);

    bool isParent() const { return parent_idx < 1; }
  };

  int32_t id = 0;
  std::string placement;
  std::array<ENEMY, Const::ENEMY_BATTLE_MAX> enemy;
  int32_t bgm_id = -1;
  int32_t map_id = kDefaultMap;
  int32_t hint_id = 0;
  FIELDS(id, placement, enemy, bgm_id, map_id, hint_id);
};

// What a character advises on one turn.
struct EnemyPartyHintCsvData {
  int32_t id = 0;  // shared by the hints of a party
  int32_t turn = 0;
  int32_t char_id = 0;
  int32_t face_id = 0;
  std::string msg;
  FIELDS(id, turn, char_id, face_id, msg);
};

class EnemyPartyDataContainer : public DataContainerBase<EnemyPartyDataContainer> {
 public:
  using Hint = Ptr<const EnemyPartyHintCsvData>;

  EnemyPartyDataContainer();
  void clear() override;

  Ptr<const EnemyPartyCsvData> getEnemyPartyCsvData(int32_t id) const { return m_parties.find(id); }
  std::vector<Hint> getEnemyPartyHintCsvDataList(int32_t hint_id) const;
  Hint getEnemyPartyHintCsvData(int32_t hint_id, int32_t turn) const;
  Hint getEnemyPartyHintCsvDataForPartyID(int32_t party_id, int32_t turn) const;

 private:
  void addHint(CSV& line);

  LazyRows<EnemyPartyCsvData> m_parties;
  std::map<int32_t, std::vector<Hint>> m_hints;
};

// Where an enemy's target marks stand.
struct EnemyTargetCsvData {
  static constexpr float TARGET_EZ = -1;
  static constexpr float TARGET_SZ = -1;

  struct POS {
    Vec3 e{0, 0, TARGET_EZ};
    Vec3 s{0, 0, TARGET_SZ};
    FIELDS(e.x, e.y, s.x, s.y);
  };

  int32_t id = 0;
  std::array<POS, 2> poss;
  FIELDS(id, poss);
};

class EnemyTargetDataContainer
    : public DataContainerBase<EnemyTargetDataContainer, int32_t, EnemyTargetCsvData> {
 public:
  EnemyTargetDataContainer();
  Ptr<const EnemyTargetCsvData> getEnemyTargetCsvData(int32_t id) const { return find(id); }
};

struct EnemyTribalCsvData {
  int32_t id = 0;
  std::string name;
  FIELDS(id, name);
};

class EnemyTribalDataContainer
    : public DataContainerBase<EnemyTribalDataContainer, int32_t, EnemyTribalCsvData> {
 public:
  EnemyTribalDataContainer();
  Ptr<const EnemyTribalCsvData> getEnemyTribalCsvData(int32_t id) const { return find(id); }
};

// Where the battle screen puts the enemies of one layout, and their gauges.
struct EnemyUIPosCsvData {
  struct POS {
    Vec3 obj_2d, obj_3d, hpset, hpset_trance;
    FIELDS(obj_2d.x, obj_2d.y, obj_3d.x, obj_3d.y, hpset.x, hpset.y, hpset.z, hpset_trance.x,
           hpset_trance.y, hpset_trance.z);
  };

  std::string key;  // the enemies' sizes in a row, as "SLS"; "AAAA" in PvP
  std::array<POS, Const::ENEMY_BATTLE_MAX> poss;
  FIELDS(key, poss);

  // A line that places fewer enemies than its key names would stack the others on the field's
  // centre: then all of them are spread evenly in their order, and the others take the gauge
  // offsets of the last one placed.
  void placeMissing(int32_t given);
};

class EnemyUIPosDataContainer
    : public DataContainerBase<EnemyUIPosDataContainer, std::string, EnemyUIPosCsvData> {
 public:
  EnemyUIPosDataContainer();
  Ptr<const EnemyUIPosCsvData> getEnemyUIPosCsvData(const std::string& key) const {
    return find(key);
  }
};
