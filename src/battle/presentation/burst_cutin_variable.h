#pragma once

#include "script/display/scene_object_variable.h"

namespace ui::battle {
class BurstCutin;
}

// The burst cut-in of a battle script: "Create" makes it at the centre of the screen, and then
// "Show", "Close", "LoadImage", "PlayIn", "PlayOut", "PlaySlideEndEffect" and "PlayVoice" play it.
// Declared empty, it is valid only once it holds a cut-in.
class ScriptorVariableBurstCutin : public ScriptorVariableSceneObject {
 public:
  static constexpr std::string_view TEMPLATE_NAME = "Battle_BurstCutin";

  using ScriptorVariableSceneObject::ScriptorVariableSceneObject;

  void release() override;
  bool isValid() const override;
  TYPE getType() const override { return TYPE::UI; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;

 private:
  void onCreate();

  Ref<ui::battle::BurstCutin> burstCutin;
};
