#pragma once

#include "rules/rules_enums.h"
#include "shared/global/const.h"
#include "shared/masterdata/data_container.h"

namespace proto {
struct BuddyInfo;
struct CardInfo;
}  // namespace proto

// A battle inside a story.
struct StoryBattleCsvData {
  struct EndCondition {
    int32_t turn = 0;
    int32_t enemy_hp_per = 0;
    bool is_user_hp_zero = false;
    FIELDS(turn, enemy_hp_per, is_user_hp_zero);
  };

  // A card that joins in by itself, in the flagged turns.
  struct HelpCardInfo {
    int32_t card_id = 0;
    int32_t card_lv = 0;
    BATTLE5_HELP_CARD_TARGET_TYPE target = BATTLE5_HELP_CARD_TARGET_TYPE::ENEMY_RANDOM;
    std::array<bool, Const::BATTLE5_HELP_CARD_SKILL_EXEC_TURN_MAX> is_skill_exec_turn{};
    FIELDS(card_id, card_lv, target, is_skill_exec_turn);
  };

  static constexpr int32_t kNotSet = -1;

  int32_t id = 0;
  bool is_tutorial = true;
  bool is_3d = true;
  int32_t enemyparty_id = 0;
  int32_t map3d_id = 0;
  int32_t map2d_id = 0;
  int32_t cost_initial = kNotSet;
  int32_t burstGaugeInitial = 0;
  int32_t hold_max = kNotSet;
  // The part that is played after the battle.
  int32_t next_part_id = 0;
  EndCondition endcondition;
  HelpCardInfo helpcard_info;
  FIELDS(id, is_tutorial, is_3d, enemyparty_id, map3d_id, map2d_id, cost_initial, burstGaugeInitial,
         hold_max, next_part_id, endcondition, helpcard_info);
};

// Lives as long as the story manager.
class StoryBattleDataContainer
    : public DataContainerBase<StoryBattleDataContainer, int32_t, StoryBattleCsvData> {
 public:
  static constexpr char STORYBATTLE_CSV_FILE_PATH[] = "Container/story/story_battle.csv";

  StoryBattleDataContainer() {
    setMissingFileWarning("not found story_battle csv data!! file_path=");
    addFile(STORYBATTLE_CSV_FILE_PATH);
  }
  Ptr<const StoryBattleCsvData> getStoryBattleCsvData(int32_t id) const;
};

// What one commander of the player's side fights a story battle with.
struct StoryDeckCsvData {
  std::string name;
  DRAVEL_TYPE dravel_type{};
  JOB_TYPE job_type{};
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  std::vector<Ptr<proto::CardInfo>> card_infos;
  std::vector<Ptr<proto::BuddyInfo>> buddyInfos;
};
