#include "script/display/model_variable.h"

#include "models/motion/motion_controls.h"
#include "script/script_declaration.h"
#include "script/scriptor_base.h"

namespace {

const ScriptDeclaration kModel("Model", &ScriptDeclaration::make<ScriptorVariableModel>);

}  // namespace

bool ScriptorVariableModel::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  // TODO(BattleActionMgr): "PlayPlayList", and `isWait` while the list plays.
  const auto control = component<AnimationRateControl>();
  if (!control || cmd != "SetAnimRate")
    return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
  const float rate = scriptor.popFloat().value_or(0);
  control->ChangeRate(rate, scriptor.popFloat().value_or(0));
  return true;
}
