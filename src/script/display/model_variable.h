#pragma once

#include "models/motion/model_data.h"
#include "models/motion/motion_controls.h"
#include "script/display/scene_object_variable.h"

// A character's or an enemy's model, whose speed a script changes and which plays battle actions.
class ScriptorVariableModel : public ScriptorVariableSceneObject {
 public:
  explicit ScriptorVariableModel(Ref<SceneObject> val = {}, bool independence = false);

  // Also holds the script while a play list runs.
  bool isWait() override;
  TYPE getType() const override { return TYPE::MODEL; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  void setSceneObject(Ref<SceneObject> obj) override;

  void cbStartPlayList(bool res) { m_is_play_playlist = res; }
  void cbEndPlayList() { m_is_play_playlist = false; }

 private:
  void takeComponents();
  bool execSetAnimRate(ScriptorBase& scriptor);
  bool execPlayPlayList(ScriptorBase& scriptor);

  Ref<ModelCmnData> m_mdlcmn_data;
  Ref<AnimationRateControl> m_animationratectrl;
  bool m_is_play_playlist = false;
  // Owns the callbacks of the play list, which end with the variable.
  Object m_play_list_calls;
};
