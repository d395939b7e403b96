#pragma once

#include "script/display/scene_object_variable.h"
#include "shared/singleton/ozm_component.h"

// On a window's template: where scripts find its title, text and buttons.
class ScriptorWindowBase : public OZMComponent {
 public:
  Ref<SceneObject> Label_Title;
  Ref<SceneObject> Label_Text;
  Ref<SceneObject> Btn01;
  Ref<SceneObject> Btn02;
  Ref<SceneObject> Btn03;
  COMPONENT(ScriptorWindowBase, OZMComponent,
            BIND_OPTIONAL(Label_Title, Label_Text, Btn01, Btn02, Btn03));
};

// A simple window. One that it creates is hidden until "Show".
class ScriptorVariableWindow : public ScriptorVariableSceneObject {
 public:
  using ScriptorVariableSceneObject::ScriptorVariableSceneObject;

  TYPE getType() const override { return TYPE::WINDOW; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;

 private:
  bool execWrite(ScriptorBase& scriptor, bool is_title);
};

// A window that types out messages. A "Wait" on it lasts until the player has read them.
class ScriptorVariableMsgWindow : public ScriptorVariableWindow {
 public:
  bool isValid() const override;
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isWait() override;

  // Feeds it a row of a talk table: the commands whose names end in "Talk". The game's talk tables
  // lie above the scripts, so start-up sets this; without it such a line fails.
  static inline Callback<bool(ScriptorVariableMsgWindow&, ScriptorBase&, std::string_view cmd)>
      talk;
};
