/*
 * Couples the colour that an object shows with a tint that scripts reach as "Color". Subclasses
 * read and write the real colour through shownColor and showColor, and m_color holds the script's
 * side.
 */
#include "script/display/tinted_variable.h"

namespace {

constexpr Color kShadowColor{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void ScriptorVariableTinted::setColor(Color color) {
  // Without an object the colour goes into m_color alone, because showColor may be called only
  // while the variable is valid.
  if (isValid()) showColor(color);
  m_color.take(color);
}

void ScriptorVariableTinted::setSceneObject(Ref<SceneObject> obj) {
  ScriptorVariableSceneObject::setSceneObject(obj);
  if (isValid()) m_color.take(shownColor());
}

void ScriptorVariableTinted::update(float time) {
  if (!isValid()) return;
  ScriptorVariableSceneObject::update(time);
  // The shown colour is read before the parts update; showColor is left out when m_color returns
  // nothing to write.
  const std::optional<Color> color = m_color.update(shownColor(), time);
  updateParts(time);
  if (color) showColor(*color);
}

Ptr<ScriptorVariableBase> ScriptorVariableTinted::getValue(std::string_view name) {
  if (name == "Color" && isValid()) return m_color.variable();
  return ScriptorVariableSceneObject::getValue(name);
}

bool ScriptorVariableTinted::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "Show" || cmd == "Hide") {
    setActive(cmd == "Show");
    update(0);
  } else if (cmd == "Spot" || cmd == "Shadow") {
    setColor(cmd == "Spot" ? kWhite : kShadowColor);
  } else {
    return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
  }
  // Without an object these commands are still recognised, but fail their line.
  return isValid();
}

bool ScriptorVariableTinted::isAnim() const {
  return ScriptorVariableSceneObject::isAnim() || (isValid() && m_color->isAnim());
}

bool ScriptorVariableTinted::isWait() {
  return ScriptorVariableSceneObject::isWait() || (isValid() && m_color->isWait());
}
