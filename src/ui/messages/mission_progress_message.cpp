#include "ui/messages/mission_progress_message.h"

#include "script/display/label_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"

namespace ui::cmn {

REGISTER_COMPONENT(MissionProgressMessage);

namespace {

constexpr char MESSAGE_FILE_PATH[] = "mission_pregress_message_top_down";
constexpr char MESSAGE_VALUE_NAME[] = "msg";
constexpr char MESSAGE_IS_CLEAR_VALUE_NAME[] = "is_clear";
constexpr char IN_ANIM_NAME[] = "Cmn_MissionInfo_In_00";
constexpr char OUT_ANIM_NAME[] = "Cmn_MissionInfo_Out_00";

}  // namespace

void MissionProgressMessage::Init() {
  ClearMessages();
  InitCallback();
}

void MissionProgressMessage::AddMessage(std::string message, bool isClear, int32_t now,
                                        int32_t max) {
  if (max != 0) message += fmt::format(" ({}/{})", now, max);
  msgStackList.push_back({isClear, std::move(message)});
}

void MissionProgressMessage::OnClickMessage() {
  if (anm->isPlaying() || !isPlay()) return;
  stopScript();
  if (msgStackList.empty()) anm->play(OUT_ANIM_NAME);
  startScript(true);
}

void MissionProgressMessage::onDestroyed() {
  stopScript();
  OZMComponent::onDestroyed();
}

void MissionProgressMessage::startScript(bool skip) {
  if (isPlay() || msgStackList.empty()) return;
  const Ptr<ScriptorBase> script = ScriptorMgr::Instance()->createScriptor(MESSAGE_FILE_PATH);
  playingScriptor = script;
  const auto loaded = [this, skip](ScriptorBase& loading, bool has_text) {
    if (!has_text) return stopScript();
    provideValues(loading, skip);
    loading.AddSignalFunc("GetMessageSignal", bind(this, &MissionProgressMessage::onGetMessage));
    loading.AddSignalFunc("ChangeIconSignal", bind(this, &MissionProgressMessage::onChangeIcon));
    loading.start(false, bind(this, &MissionProgressMessage::onScriptEnd));
  };
  script->loadCSV(fmt::format("script/mission/{}", MESSAGE_FILE_PATH), bind(this, loaded));
}

void MissionProgressMessage::provideValues(ScriptorBase& script, bool skip) {
  script.setValue("msg_obj", makePtr<ScriptorVariableSceneObject>(object()));
  script.setValue("msg_lbl", makePtr<ScriptorVariableLabel>(label->object()));
  script.setValue("move_obj", makePtr<ScriptorVariableSceneObject>(anm->object()));
  script.setValue("scroll_obj", makePtr<ScriptorVariableSceneObject>(scrollBase));
  script.setValue("dravel_icon", makePtr<ScriptorVariableSceneObject>(dravelIcon->object()));
  script.setValue("clipping_width", makePtr<ScriptorVariableFloat>(panel->clipRegion().width));
  script.setValue("skip", makePtr<ScriptorVariableInt>(skip));
  script.setValue("in_anim_name", makePtr<ScriptorVariableString>(IN_ANIM_NAME));
  script.setValue("out_anim_name", makePtr<ScriptorVariableString>(OUT_ANIM_NAME));
}

void MissionProgressMessage::stopScript() {
  const Ptr<ScriptorBase> script = std::exchange(playingScriptor, nullptr);
  if (!script) return;
  script->setEndFunc({});
  script->destroy(true);
}

void MissionProgressMessage::onScriptEnd() {
  playingScriptor = nullptr;
  startScript(false);
}

// A script that already has a message is done with it.
void MissionProgressMessage::onGetMessage(ScriptorBase& script) {
  if (script.isValidValue(MESSAGE_VALUE_NAME) && !msgStackList.empty()) msgStackList.pop_front();
  const MessageInfo next = msgStackList.empty() ? MessageInfo() : msgStackList.front();
  script.setValue(MESSAGE_VALUE_NAME, makePtr<ScriptorVariableString>(next.message));
  script.setValue(MESSAGE_IS_CLEAR_VALUE_NAME, makePtr<ScriptorVariableInt>(next.isClear));
  script.setValue("is_msg_stack", makePtr<ScriptorVariableInt>(std::ssize(msgStackList)));
}

void MissionProgressMessage::onChangeIcon(ScriptorBase& script) {
  const bool is_clear = script.getValue(MESSAGE_IS_CLEAR_VALUE_NAME)->getBool();
  dravelIcon->set_spriteName(fmt::format("Cmn_MissionInfoIcon{:02}", is_clear ? 1 : 2));
}

}  // namespace ui::cmn
