#pragma once

#include "script/display/scene_object_variable.h"

// The burst cut-in of a battle script: "Create" makes it at the centre of the screen, and then
// "Show", "Close", "LoadImage", "PlayIn", "PlayOut", "PlaySlideEndEffect" and "PlayVoice" play it.
class ScriptorVariableBurstCutin : public ScriptorVariableSceneObject {
 public:
  static constexpr std::string_view TEMPLATE_NAME = "Battle_BurstCutin";

  using ScriptorVariableSceneObject::ScriptorVariableSceneObject;

  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
};
