#pragma once

#include "rules/battle_enums.h"
#include "rules/rules_enums.h"
#include "rules/tables/ai_enums.h"

enum class STAGE_TYPE : int8_t;

namespace battle {

struct PvPBattleLog;

// What the shared battle code needs to know of the battle being fought.
struct RunningFlow {
  BATTLE5_MODE mode = BATTLE5_MODE::EXPLORE;
  DRAVEL_OPERATE_MODE operate_mode = DRAVEL_OPERATE_MODE::ALL_MANUAL;
  BATTLE_SPEED_MODE speed_mode = BATTLE_SPEED_MODE::SPEED_DEFAULT;
  ENEMY_TYPE enemy_type = ENEMY_TYPE::MOB;
  bool is_tutorial = false;
};

// A reply of the rules, on its way to the result-command manager.
struct ResultGroup {
  std::string name;
  std::vector<std::string> lines;
  bool need_update = false;  // to be executed at once, not at the manager's next update
  bool immediate = false;
  bool force_wait_direction = false;
  bool self_only = false;
};

// Where the rules bridge and the battle definitions, which every card screen uses, meet the
// managers that exist only around a battle. Each binds its members when it is made, so an empty
// member means that the manager does not exist.
struct BattleHost {
  // Nothing while the battle manager has no flow.
  static inline Callback<std::optional<RunningFlow>()> running_flow;
  // Bound by the result-command manager while it exists.
  static inline Callback<void(const ResultGroup&)> add_result_group;
  // True while a step that the server computes is awaited; bound as `add_result_group` is.
  static inline Callback<void(bool)> web_wait_changed;

  // Bound to the team battle manager: online is a SOLO or ALCHEMIST play whose start reply says
  // so, and the stage type is that of the selected boss group.
  static inline Callback<bool()> is_solo_online;
  static inline Callback<std::optional<STAGE_TYPE>()> selected_stage_type;

  // The speed of the room's battles, as a time factor.
  static inline Callback<float()> room_game_speed;
  // Bound to the arena's live room: its speed, and its host's member types in the player's view.
  static inline Callback<float()> pvp_room_game_speed;
  static inline Callback<BATTLE5_MEMBER_TYPE(BATTLE5_MEMBER_TYPE)> pvp_room_member_type;
  // Bound by the battle manager while it holds a replayed PvP battle: the log of its start reply,
  // and the costumes that the player's commanders wear there (`pvp_my_costumeid`).
  static inline Callback<Ptr<const PvPBattleLog>()> pvp_battle_log;
  static inline Callback<std::vector<int32_t>()> pvp_costume_ids;
};

}  // namespace battle
