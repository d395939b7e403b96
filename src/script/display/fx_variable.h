#pragma once

#include "script/display/scene_object_variable.h"
#include "shared/global/global.h"

// An effect, hidden until the script activates it. It belongs to the effect manager, and outlives
// the variable.
class ScriptorVariableFx : public ScriptorVariableSceneObject {
 public:
  explicit ScriptorVariableFx(Ref<SceneObject> val = {}) : ScriptorVariableSceneObject(val) {}

  // A positive `time` destroys the effect after that many seconds.
  bool create(std::string_view asset_name, float time, Ref<SceneObject> parent);
  bool create2D(std::string_view asset_name, float time, Ref<SceneObject> parent);
  bool create2D(std::string_view asset_name, float time, Global::ANCHOR anchor,
                Global::LAYER layer);

  void release() override { m_val = nullptr; }
  TYPE getType() const override { return TYPE::FX; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;

 private:
  bool execCreate(ScriptorBase& scriptor, bool is_2d);
  Callback<void(Ref<SceneObject>)> onCreateFX(Ref<SceneObject> parent);
};
