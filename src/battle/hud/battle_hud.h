#pragma once

#include "battle/commands/battle_events.h"
#include "engine/core/routine.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

// A member tapped as a target goes to the choice that the player has open: a burst skill's or a
// hand card's.
void selectPickedTarget(BATTLE5_MEMBER_TYPE target_member_type);

// The root of the battle screen's HUD. It hears what the result-command interpreter raises: it sets
// the parts up at the battle's start and lets them go at its end, and the parts redraw from the
// battle state; the turn's phases reach them from the presentation. It never holds a stage: what
// the player sees staged is the presentation's.
class BattleHud : public TComponentSingleton<BattleHud> {
 public:
  void listen(::battle::BattleEvents& events);
  // Sets the parts up for the battle that has begun: the cost bar, the commanders' panels and the
  // grail spheres. The hand and the enemies are the presentation's to set up at its start.
  void setUp();
  void onPhase(const ::battle::PhaseNotice& notice);
  void onPhase(::battle::DIRECTION_NOTICE notice);
  void onHandChanged(BATTLE5_MEMBER_TYPE member_type);
  void onMemberChanged(BATTLE5_MEMBER_TYPE member_type);
  void onComeback();
  void onBurstChanged(BATTLE5_MEMBER_TYPE member_type);
  void onBuddyChanged(BATTLE5_MEMBER_TYPE member_type);
  void onOtherBuddySet(BATTLE5_MEMBER_TYPE member_type);
  // An enemy began to gather its strength, or struck: its panel learns the role that it charges.
  void onEnemyChargeChanged(BATTLE5_MEMBER_TYPE member_type);
  // The player's input opens: what the battle holds in memory goes to the log.
  void logMemory();
  bool isSetUp() const { return m_is_set_up; }

  // Joins the running battle's interpreter, when there is one.
  void onCreate() override;

 private:
  void setUpPanels();
  void onBattleEnd();
  bool m_is_set_up = false;
  bool m_is_memory_listed = false;

  COMPONENT(BattleHud, OZMComponent);
};

}  // namespace ui::battle
