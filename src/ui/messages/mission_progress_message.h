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
  // The staging script, and the names of what it is given.
  static constexpr char MESSAGE_FILE_PATH[] = "mission_pregress_message_top_down";
  static constexpr char MESSAGE_WINDOW_NAME[] = "msg_obj";
  static constexpr char MESSAGE_LABEL_NAME[] = "msg_lbl";
  static constexpr char MESSAGE_MOVE_OBJ_NAME[] = "move_obj";
  static constexpr char MESSAGE_SCROLL_MSG_BASE_NAME[] = "scroll_obj";
  static constexpr char MESSAGE_SKIP_FLAG_NAME[] = "skip";
  static constexpr char MESSAGE_IN_ANIM_NAME[] = "in_anim_name";
  static constexpr char MESSAGE_OUT_ANIM_NAME[] = "out_anim_name";
  static constexpr char MESSAGE_CLIPPNG_WIDTH_VALUE_NAME[] = "clipping_width";
  static constexpr char MESSAGE_DRAVEL_ICON_NAME[] = "dravel_icon";
  static constexpr char MESSAGE_SETTING_SIGNAL_NAME[] = "GetMessageSignal";
  static constexpr char MESSAGE_CHANGE_ICON_SIGNAL_NAME[] = "ChangeIconSignal";
  static constexpr char MESSAGE_VALUE_NAME[] = "msg";
  static constexpr char MESSAGE_IS_CLEAR_VALUE_NAME[] = "is_clear";
  static constexpr char MESSAGE_STACK_VALUE_NAME[] = "is_msg_stack";
  static constexpr std::string_view MISSION_CLEAR_ICON_SPRITE_FMT = "Cmn_MissionInfoIcon{0:d2}";
  static constexpr char IN_ANIM_NAME[] = "Cmn_MissionInfo_In_00";
  static constexpr char OUT_ANIM_NAME[] = "Cmn_MissionInfo_Out_00";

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
