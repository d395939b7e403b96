#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/ozm_component.h"

class ScriptorBase;

namespace ui::cmn {

// The banner that drops in at the top of the screen and tells of one mission's progress after
// another. It keeps the queue; a script does the staging.
class MissionProgressMessage : public OZMComponent {
 public:
  Event<> InitCallback;

  // Empties the queue and raises `InitCallback`.
  void Init();
  // With a `max`, the text ends in " (now/max)".
  void AddMessage(std::string message, bool isClear, int32_t now = 0, int32_t max = 0);
  void ClearMessages() { msgStackList.clear(); }
  void Play() { startScript(false); }
  bool isPlay() const { return static_cast<bool>(playingScriptor); }

  // Goes on to the next message.
  void OnClickMessage();

  // The parts that the staging script moves.
  Ref<SceneObject> GetLabelObject() const { return label->object(); }
  Ref<SceneObject> GetAnmObject() const { return anm->object(); }
  Ref<SceneObject> GetScrollObject() const { return scrollBase; }
  float GetClippingWidth() const { return panel->clipRegion().width; }
  Ref<SceneObject> GetDravelIconObject() const { return dravelIcon->object(); }

  void onDestroyed() override;

 private:
  struct MessageInfo {
    bool isClear = false;
    std::string message;
  };

  void startScript(bool skip);
  void provideValues(ScriptorBase& script, bool skip);
  void stopScript();
  void onScriptEnd();
  void onGetMessage(ScriptorBase& script);
  void onChangeIcon(ScriptorBase& script);

  Ref<Label> label;
  Ref<Sprite> dravelIcon;
  Ref<Animation> anm;
  Ref<Panel> panel;
  Ref<SceneObject> scrollBase;
  std::deque<MessageInfo> msgStackList;
  Ptr<ScriptorBase> playingScriptor;
  COMPONENT(MissionProgressMessage, OZMComponent, BIND(label, dravelIcon, anm, panel, scrollBase),
            HANDLERS(OnClickMessage));
};

}  // namespace ui::cmn
