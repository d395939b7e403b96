/*
 * Adds animation speed and battle play lists to a scene object that is a model. Whenever an object
 * is taken over, takeComponents looks up the parts that the commands work on. A play list is
 * started through a hook on ModelHost, and its two callbacks keep the flag that isWait reports to
 * the script.
 */
#include "script/display/model_variable.h"

#include "models/model_host.h"
#include "script/script_declaration.h"
#include "script/scriptor_base.h"
#include "shared/global/global.h"

namespace {

const ScriptDeclaration kModel("Model", &ScriptDeclaration::make<ScriptorVariableModel>);

}  // namespace

ScriptorVariableModel::ScriptorVariableModel(Ref<SceneObject> val, bool independence)
    : ScriptorVariableSceneObject(val, independence) {
  // The base constructor runs its own setSceneObject, not the override below, so the components
  // have to be fetched here.
  takeComponents();
}

void ScriptorVariableModel::setSceneObject(Ref<SceneObject> obj) {
  ScriptorVariableSceneObject::setSceneObject(obj);
  takeComponents();
}

void ScriptorVariableModel::takeComponents() {
  // References from an earlier object stay in place here; the commands check isValid before they
  // use them.
  if (!isValid()) return;
  m_mdlcmn_data = component<ModelCmnData>();
  m_animationratectrl = component<AnimationRateControl>();
}

bool ScriptorVariableModel::isWait() {
  return isValid() && (ScriptorVariableSceneObject::isWait() || m_is_play_playlist);
}

bool ScriptorVariableModel::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "SetAnimRate") return execSetAnimRate(scriptor);
  if (cmd == "PlayPlayList") return execPlayPlayList(scriptor);
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}

bool ScriptorVariableModel::execSetAnimRate(ScriptorBase& scriptor) {
  if (!isValid() || !m_animationratectrl) return false;
  // The rate is popped in a statement of its own because C++ does not fix the order in which
  // arguments are evaluated, and two pops in one call could swap the values.
  const float rate = scriptor.popFloat().value_or(0);
  m_animationratectrl->ChangeRate(rate, scriptor.popFloat().value_or(0));
  return true;
}

bool ScriptorVariableModel::execPlayPlayList(ScriptorBase& scriptor) {
  // One list runs at a time; a second request fails until the first has ended.
  if (!isValid() || !m_mdlcmn_data || m_is_play_playlist) return false;
  if (!ModelHost::change_action_play_list) return false;
  const std::optional<std::string> list_name = scriptor.popText();
  const std::optional<std::string> acting = scriptor.popText();
  const std::optional<std::string> target = scriptor.popText();
  if (!list_name || list_name->empty() || !acting || !target) return false;

  // Set before the call, because a callback that runs during it may clear the flag, and setting it
  // afterwards would hold the script for a list that is already over.
  m_is_play_playlist = true;
  const auto member = [](const std::string& name) {
    return Global::parseEnum(name, BATTLE5_MEMBER_TYPE::NONE);
  };
  ModelHost::change_action_play_list(
      m_mdlcmn_data->action_tag(), *list_name, member(*acting), member(*target),
      bind(&m_play_list_calls, [this] { cbEndPlayList(); }),
      bind(&m_play_list_calls, [this](bool started) { cbStartPlayList(started); }));
  return true;
}
