#pragma once

#include "script/display/scene_object_variable.h"

// A character's or an enemy's model.
class ScriptorVariableModel : public ScriptorVariableSceneObject {
 public:
  using ScriptorVariableSceneObject::ScriptorVariableSceneObject;

  TYPE getType() const override { return TYPE::MODEL; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
};
