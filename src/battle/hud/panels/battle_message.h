#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/sprite.h"
#include "shared/masterdata/game_enums.h"
#include "shared/singleton/singleton.h"

class ScriptorBase;

namespace ui::battle {

// The strip at the top of the battle screen that shows short messages one after the other, each
// with the picture of the commander it concerns. Its script asks for each message in turn; a
// touch shows the one on screen again in its short form.
class BattleMessage : public TComponentSingleton<BattleMessage> {
 public:
  struct MessageInfo {
    std::string message;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    bool is_burst = false;
  };

  static constexpr std::string_view MESSAGE_FILE_PATH = "burst_skill_message_top_down";
  // The names under which its script sees the strip's parts and the message.
  static constexpr std::string_view MESSAGE_WINDOW_NAME = "msg_obj";
  static constexpr std::string_view MESSAGE_LABEL_NAME = "msg_lbl";
  static constexpr std::string_view MESSAGE_MOVE_OBJ_NAME = "move_obj";
  static constexpr std::string_view MESSAGE_SCROLL_MSG_BASE_NAME = "scroll_obj";
  static constexpr std::string_view MESSAGE_SKIP_FLAG_NAME = "skip";
  static constexpr std::string_view MESSAGE_IN_ANIM_NAME = "in_anim_name";
  static constexpr std::string_view MESSAGE_OUT_ANIM_NAME = "out_anim_name";
  static constexpr std::string_view MESSAGE_CLIPPNG_WIDTH_VALUE_NAME = "clipping_width";
  static constexpr std::string_view MESSAGE_DRAVEL_ICON_NAME = "dravel_icon";
  static constexpr std::string_view MESSAGE_SETTING_SIGNAL_NAME = "GetMessageSignal";
  static constexpr std::string_view MESSAGE_CHANGE_ICON_SIGNAL_NAME = "ChangeIconSignal";
  static constexpr std::string_view MESSAGE_VALUE_NAME = "msg";
  static constexpr std::string_view MESSAGE_TYPE_VALUE_NAME = "dravel_type";
  static constexpr std::string_view MESSAGE_IS_BURST_VALUE_NAME = "is_burst";
  static constexpr std::string_view MESSAGE_STACK_VALUE_NAME = "is_msg_stack";
  static constexpr std::string_view DRAVEL_ICON_SPRITE_FMT = "Battle_GrailSphr_Icon{0:d2}";
  static constexpr std::string_view DRAVEL_TRANCE_ICON_SPRITE_FMT = "Battle_T_GrailSphr_Icon{0:d2}";
  static constexpr std::string_view IN_ANIM_NAME = "Battle_T_Message_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_T_Message_Out_00";

  void AddMessage(std::string message, DRAVEL_TYPE dravel_type, bool is_burst);
  void Play() { StartScript(false); }
  bool isPlay() const { return bool(playingScriptor); }
  void ClearMessages() { msgStackList.clear(); }
  const std::vector<MessageInfo>& messages() const { return msgStackList; }
  void StartScript(bool skip);
  void GetMessageSignal(ScriptorBase& scriptor);
  void ChangeIconSignal(ScriptorBase& scriptor);
  void EndCallback(ScriptorBase& scriptor);
  void OnClickMessage();

  Ref<SceneObject> GetLabelObject() const { return label->object(); }
  Ref<SceneObject> GetAnmObject() const { return anm; }
  Ref<SceneObject> GetScrollObject() const { return scrollBase; }
  float GetClippingWidth() const { return panel->clipRegion().width; }
  Ref<SceneObject> GetDravelIconObject() const { return dravelIcon->object(); }

 private:
  Ref<Label> label;
  Ref<Sprite> dravelIcon;
  Ref<SceneObject> anm;
  Ref<Panel> panel;
  Ref<SceneObject> scrollBase;
  std::vector<MessageInfo> msgStackList;
  Ptr<ScriptorBase> playingScriptor;
  // The running script has let go of a message: only such a run is started again at its end.
  bool m_run_dropped = false;

  COMPONENT(BattleMessage, TComponentSingleton<BattleMessage>,
            BIND(label, dravelIcon, anm, panel, scrollBase), HANDLERS(OnClickMessage));
};

}  // namespace ui::battle
