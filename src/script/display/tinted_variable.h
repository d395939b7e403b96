#pragma once

#include "script/display/scene_object_variable.h"

// A picture of some kind: adds the member "Color" and the commands "Show", "Hide", "Spot" and
// "Shadow".
class ScriptorVariableTinted : public ScriptorVariableSceneObject {
 public:
  void setColor(Color color);

  void setSceneObject(Ref<SceneObject> obj) override;
  void update(float time) override;
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isAnim() const override;
  bool isWait() override;

 protected:
  // Called only while it is valid.
  virtual Color shownColor() const = 0;
  virtual void showColor(Color color) = 0;
  // Between advancing the tint and applying it, so that the tint of the whole lies over the
  // parts' own.
  virtual void updateParts(float /*time*/) {}

 private:
  MirroredVector<4> m_color;
};
