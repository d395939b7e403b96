/*
 * Lets a battle script drive a model's motions through named commands, whose arguments are popped
 * from the scriptor in a fixed order. Casts and directions raise `m_is_play` and hand two
 * callbacks to the model control; these correct or clear the flag, which `isWait` reads to hold
 * the script. Other commands fall through to the base class.
 */
#include "battle/hud/battle_model_variable.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_set.h"
#include "models/motion/model_control_base.h"
#include "script/battle/result_cmd_variable.h"
#include "script/scriptor_base.h"

namespace ui::battle {

namespace {

namespace bt = ::battle;

// An opposing commander whose plate shows no free card place any more leaves the wait that its
// plays gave it for the common one.
bool leavesPlayWait(BATTLE5_MEMBER_TYPE member) {
  // Outside PvP, or for a member who is no enemy, the wait is left alone. With 0 active cards the
  // rival leaves it, with 1 it stays; an enemy that is no `EnemyDravel` gives false.
  if (!bt::BattleDefs::isPvPMode() || !bt::BattleDefs::isEnemyMember(member)) return false;
  const auto enemies = EnemySet::getInstance();
  const auto rival =
      enemies ? enemies->getEnemyForMemberType(member).as<EnemyDravel>() : Ref<EnemyDravel>();
  return rival && rival->getActiveCardNum() < 1;
}

}  // namespace

ScriptorVariableBattleModel::ScriptorVariableBattleModel(Ref<SceneObject> obj, bool independence) {
  independence ? own(obj) : setSceneObject(obj);
}

// The control is looked up again with each object, so commands don't reach the previous object's
// control; without a valid object it is null and the animation commands return false.
void ScriptorVariableBattleModel::setSceneObject(Ref<SceneObject> obj) {
  ScriptorVariableModel::setSceneObject(obj);
  m_mdlctrl = isValid() ? component<ModelControlBase>() : nullptr;
}

bool ScriptorVariableBattleModel::isWait() {
  return isValid() && ScriptorVariableModel::isWait() && m_is_play;
}

bool ScriptorVariableBattleModel::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "PlayAnimCast") return isValid() && m_mdlctrl && execPlayAnimCast(scriptor);
  if (cmd == "PlayAnimDirection") return isValid() && m_mdlctrl && execPlayAnimDirection(scriptor);
  if (cmd == "PlayAnimWait") return isValid() && m_mdlctrl && execPlayAnimWait();
  // Unlike the play commands, this one asks only for a control, not for a valid object.
  if (cmd == "SetAnimWait") return m_mdlctrl && execSetAnimWait(scriptor);
  return ScriptorVariableModel::execCommand(scriptor, cmd);
}

bool ScriptorVariableBattleModel::execPlayAnimCast(ScriptorBase& scriptor) {
  const int32_t cast = scriptor.popInt().value_or(0);
  const auto member = static_cast<BATTLE5_MEMBER_TYPE>(scriptor.popInt().value_or(0));
  const float fade = scriptor.popFloat().value_or(0);
  // Done before the cast starts, so the common wait is already in place when the motion ends.
  if (leavesPlayWait(member)) m_mdlctrl->ChangeWaitAnimation(std::nullopt);
  // Raised before the call, so that a start callback reporting false, even from within it, has the
  // last word. Set afterwards, the flag could stay up for a motion that never began and hold the
  // script.
  m_is_play = true;
  m_mdlctrl->playCastAnimation(
      static_cast<SKILL_CAST_TYPE>(cast), fade,
      bind(&m_motion_calls, [this](bool started) { cbStartAnimation(started); }),
      bind(&m_motion_calls, [this] { cbEndAnimation(); }));
  return true;
}

// Pops owner, member and command, then role, motion number, hit effect flag and parent command;
// the order must match what scripts pass. A missing member or command fails before anything plays,
// while the later ones have defaults: role -1, motion 0, hit effects on, no parent.
bool ScriptorVariableBattleModel::execPlayAnimDirection(ScriptorBase& scriptor) {
  const int32_t owner = scriptor.popInt().value_or(0);
  const std::optional<int32_t> member = scriptor.popInt();
  const auto command = scriptor.popScriptValue<ScriptorVariableResultCmd>();
  if (!member || !command || !command->getResultCmd()) return false;
  ModelControlBase::DirectionData data;
  data.owner_member_type = static_cast<BATTLE5_MEMBER_TYPE>(owner);
  data.member_type = static_cast<BATTLE5_MEMBER_TYPE>(*member);
  data.res_cmd = *command->getResultCmd();
  data.role_id = scriptor.popInt().value_or(-1);
  data.motion_no = scriptor.popInt().value_or(0);
  data.is_play_hit_fx = scriptor.popFlag().value_or(true);
  if (const auto parent = scriptor.popScriptValue<ScriptorVariableResultCmd>();
      parent && parent->getResultCmd()) {
    data.res_cmd_parent = *parent->getResultCmd();
  }
  m_is_play = true;
  m_mdlctrl->playDirection(
      data, bind(&m_motion_calls, [this](bool started) { cbStartAnimation(started); }),
      bind(&m_motion_calls, [this] { cbEndAnimation(); }));
  return true;
}

bool ScriptorVariableBattleModel::execPlayAnimWait() {
  // Lowered at once, so a script doesn't wait on the idle motion.
  m_is_play = false;
  m_mdlctrl->playWaitAnimation(true, false);
  return true;
}

bool ScriptorVariableBattleModel::execSetAnimWait(ScriptorBase& scriptor) {
  const std::optional<std::string> name = scriptor.popText();
  // No name means a return to the common wait, which counts as success. With a name, the event
  // animation and the fade time may be left out and become empty and 0.
  if (!name) {
    m_mdlctrl->ChangeWaitAnimation(std::nullopt);
    return true;
  }
  ModelControlBase::WaitAnimData wait;
  wait.anim_name = *name;
  wait.event_anim_name = scriptor.popText().value_or("");
  wait.fade_time = scriptor.popFloat().value_or(0);
  m_mdlctrl->ChangeWaitAnimation(wait);
  return true;
}

}  // namespace ui::battle
