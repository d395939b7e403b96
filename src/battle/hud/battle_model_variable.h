#pragma once

#include "script/display/model_variable.h"

class ModelControlBase;

namespace ui::battle {

// A commander's model on the battle field, as a battle script holds it: the script plays its cast
// motion, the staging of a result command on it and its wait, and replaces the wait it returns
// to. The model is never the variable's.
class ScriptorVariableBattleModel : public ScriptorVariableModel {
 public:
  explicit ScriptorVariableBattleModel(Ref<SceneObject> obj = {}, bool independence = false);

  TYPE getType() const override { return TYPE::MODEL; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  // Holds while a motion that it started plays and the object moves or a play list runs; neither
  // alone holds it.
  bool isWait() override;
  void setSceneObject(Ref<SceneObject> obj) override;
  bool is_play() const { return m_is_play; }

 private:
  bool execPlayAnimCast(ScriptorBase& scriptor);
  bool execPlayAnimDirection(ScriptorBase& scriptor);
  bool execPlayAnimWait();
  bool execSetAnimWait(ScriptorBase& scriptor);
  void cbStartAnimation(bool result) { m_is_play = result; }
  void cbEndAnimation() { m_is_play = false; }

  Ref<ModelControlBase> m_mdlctrl;
  bool m_is_play = false;
  // Owns the callbacks of the motions it starts, which end with the variable.
  Object m_motion_calls;
};

}  // namespace ui::battle
