#pragma once

#include "script/display/scene_object_variable.h"

// A label, whose text comes from a value, a format or the string table.
class ScriptorVariableLabel : public ScriptorVariableSceneObject {
 public:
  static constexpr std::string_view FONT_DIRECTORY_PATH = "03_UI_Assets/Font/";

  using ScriptorVariableSceneObject::ScriptorVariableSceneObject;

  // False when it is not valid.
  bool setText(std::string_view text);

  bool isValid() const override;
  TYPE getType() const override { return TYPE::LABEL; }
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;

 private:
  bool execCreate(ScriptorBase& scriptor);
};
