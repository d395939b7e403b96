/*
 * Hides any prompt it is given until "Show" activates it, and reports a wait until the prompt has
 * been dealt with.
 */
#include "script/display/touch_screen_variable.h"

#include "ui/touch/touch_screen.h"

using ui::common::TouchScreen;

ScriptorVariableTouchScreen::ScriptorVariableTouchScreen(Ref<SceneObject> val, bool independence)
    : ScriptorVariableSceneObject(val, independence) {
  // Virtual calls made by the base constructor do not reach the override below, so the first
  // object is hidden here.
  setActive(false);
}

void ScriptorVariableTouchScreen::setSceneObject(Ref<SceneObject> obj) {
  ScriptorVariableSceneObject::setSceneObject(obj);
  setActive(false);
}

bool ScriptorVariableTouchScreen::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  const Ref<TouchScreen> prompt = component<TouchScreen>();
  if (prompt && cmd == "Show") {
    setActive(true);
    prompt->show();
  } else if (prompt && cmd == "Close") {
    prompt->close();
  } else {
    return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
  }
  return true;
}

bool ScriptorVariableTouchScreen::isWait() {
  const Ref<TouchScreen> prompt = component<TouchScreen>();
  // An inactive prompt counts as waiting too.
  return prompt && (!m_val->activeSelf() || prompt->is_touch_screen());
}
