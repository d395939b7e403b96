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
  static constexpr std::string_view DRAVEL_ICON_SPRITE_FMT = "Battle_GrailSphr_Icon{:02}";
  static constexpr std::string_view DRAVEL_TRANCE_ICON_SPRITE_FMT = "Battle_T_GrailSphr_Icon{:02}";
  static constexpr std::string_view IN_ANIM_NAME = "Battle_T_Message_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_T_Message_Out_00";

  void AddMessage(std::string message, DRAVEL_TYPE dravel_type, bool is_burst);
  void Play() { StartScript(false); }
  bool isPlay() const { return bool(m_playing); }
  void ClearMessages() { m_stack.clear(); }
  const std::vector<MessageInfo>& messages() const { return m_stack; }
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
  std::vector<MessageInfo> m_stack;
  Ptr<ScriptorBase> m_playing;

  COMPONENT(BattleMessage, TComponentSingleton<BattleMessage>,
            BIND(label, dravelIcon, anm, panel, scrollBase), HANDLERS(OnClickMessage));
};

}  // namespace ui::battle
