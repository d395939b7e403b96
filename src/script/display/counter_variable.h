/*
 * Gives scripts a digit display's number and edge positions on top of the scene object commands;
 * without a digit component it is not valid.
 */
#pragma once

#include "script/display/scene_object_variable.h"

// A number that is drawn with digit sprites.
class ScriptorVariableCounter : public ScriptorVariableSceneObject {
 public:
  using ScriptorVariableSceneObject::ScriptorVariableSceneObject;

  bool isValid() const override;
  TYPE getType() const override { return TYPE::COUNTER; }
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
};
