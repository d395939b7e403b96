#pragma once

#include "script/display/scene_object_variable.h"

// A prompt to touch the screen. A "Wait" on it lasts until it has been shown and touched.
class ScriptorVariableTouchScreen : public ScriptorVariableSceneObject {
 public:
  ScriptorVariableTouchScreen(Ref<SceneObject> val, bool independence);

  void setSceneObject(Ref<SceneObject> obj) override;
  TYPE getType() const override { return TYPE::TOUCH_SCREEN; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isWait() override;
};
