#pragma once

#include "rules/rules_defs.h"

namespace battle {

// The questions that all battle code shares, about the battle being fought; the members, slots and
// records of the rules come with them.
class BattleDefs : public RulesDefs {
 public:
  // Keys of stored settings.
  static constexpr const char* DRAVEL_OPERATE_MODE_NAME = "OPERATE_MODE";
  static constexpr const char* ALCHEMIST_OPERATE_MODE_NAME = "ALCHEMIST_OPERATE_MODE";
  static constexpr const char* ENEMY_ENTRY_PLAYLIST_NAME = "enemy_entry";
  static constexpr const char* ENEMY_DEATH_PLAYLIST_NAME = "enemy_death";
  static constexpr const char* ENEMY_AWAKE_PLAYLIST_NAME = "enemy_awake";

  static bool isBoss(ENEMY_TYPE type);
  static BATTLE_FX_TARGET getBattleFxTarget(Member type);

  // The running battle.
  static bool isOnlineBattle();
  static bool isPvPMode();
  static bool isMultiBattle();
  static bool isAlchemistBattleMode();
  static bool isRaidBattle();
  static bool isManualDravelOperateMode();
  static bool isAutoDravelOperateMode();
  static bool isLogDravelOperateMode();
  // Whether the player may switch commanders; if `is_battle_mode_only`, whoever operates them.
  static bool isCanChangeDravel(bool is_battle_mode_only);
  static float getBattleGameSpeed();

  // Whether a skill that picks cards of the hand may pick this one.
  static bool isTargetHand(const Row<SkillCsvData>& skill, const Row<CardCsvData>& card,
                           const Row<SkillCsvData>& card_skill);
  static bool isTargetHandAttr(const Row<SkillCsvData>& skill, ATTR attr);
  static bool isTargetHandSkillKind(const Row<SkillCsvData>& skill, SKILL_KIND kind);
  static bool isTargetHandCost(const Row<SkillCsvData>& skill, int32_t cost);
  static bool isTargetHandGroups(const Row<SkillCsvData>& skill,
                                 std::span<const int32_t> group_ids);
};

}  // namespace battle
