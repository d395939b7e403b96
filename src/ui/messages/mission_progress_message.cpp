/*
 * Shows queued mission messages through a staging script, one script at a time. `startScript`
 * loads the script, hands it the banner's objects and settings, and connects two signals: one
 * fetches the next message from `msgStackList`, the other picks the icon. When the script ends,
 * `onScriptEnd` starts another if messages remain. `playingScriptor` marks a script as loading or
 * running, and `stopScript` drops it without going on to the next.
 */
#include "ui/messages/mission_progress_message.h"

#include "engine/core/text.h"
#include "script/display/label_variable.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"

namespace ui::cmn {

REGISTER_COMPONENT(MissionProgressMessage);

namespace {

constexpr int32_t kClearedIcon = 1;
constexpr int32_t kProgressIcon = 2;
}  // namespace

void MissionProgressMessage::Init() {
  ClearMessages();
  InitCallback();
}

void MissionProgressMessage::AddMessage(std::string message, bool isClear, int32_t now,
                                        int32_t max) {
  // A `max` of 0 means no count, whatever `now` is.
  if (max != 0) message += fmt::format(" ({}/{})", now, max);
  msgStackList.push_back({isClear, std::move(message)});
}

void MissionProgressMessage::OnClickMessage() {
  if (!anm || anm->isPlaying() || !isPlay()) return;
  stopScript();
  // With nothing queued `startScript` returns at once, so no script would play the out clip.
  if (msgStackList.empty()) anm->play(OUT_ANIM_NAME);
  startScript(true);
}

void MissionProgressMessage::onDestroyed() {
  // The script works on this banner's objects, so it is stopped before the component goes.
  stopScript();
  OZMComponent::onDestroyed();
}

void MissionProgressMessage::startScript(bool skip) {
  if (isPlay() || msgStackList.empty()) return;
  const Ptr<ScriptorBase> script = ScriptorMgr::Instance()->createScriptor(MESSAGE_FILE_PATH);
  // Set before the load begins, so that a `Play` during loading counts as already playing and
  // starts no second script.
  playingScriptor = script;
  const auto loaded = [this, skip](ScriptorBase& loading, bool has_text) {
    // A failed load leaves the queue untouched, and a later `Play` tries again.
    if (!has_text) return stopScript();
    // The values and both handlers must be in place before `start`, as the script may ask for them
    // from its first step.
    provideValues(loading, skip);
    loading.AddSignalFunc(MESSAGE_SETTING_SIGNAL_NAME,
                          bind(this, &MissionProgressMessage::onGetMessage));
    loading.AddSignalFunc(MESSAGE_CHANGE_ICON_SIGNAL_NAME,
                          bind(this, &MissionProgressMessage::onChangeIcon));
    loading.start(false, bind(this, &MissionProgressMessage::onScriptEnd));
  };
  script->loadCSV(fmt::format("script/mission/{}", MESSAGE_FILE_PATH), bind(this, loaded));
}

void MissionProgressMessage::provideValues(ScriptorBase& script, bool skip) {
  script.setValue(MESSAGE_WINDOW_NAME, makePtr<ScriptorVariableSceneObject>(object()));
  script.setValue(MESSAGE_LABEL_NAME, makePtr<ScriptorVariableLabel>(GetLabelObject()));
  script.setValue(MESSAGE_MOVE_OBJ_NAME, makePtr<ScriptorVariableSceneObject>(GetAnmObject()));
  script.setValue(MESSAGE_SCROLL_MSG_BASE_NAME,
                  makePtr<ScriptorVariableSceneObject>(GetScrollObject()));
  script.setValue(MESSAGE_CLIPPNG_WIDTH_VALUE_NAME,
                  makePtr<ScriptorVariableFloat>(GetClippingWidth()));
  script.setValue(MESSAGE_DRAVEL_ICON_NAME,
                  makePtr<ScriptorVariableSceneObject>(GetDravelIconObject()));
  script.setValue(MESSAGE_SKIP_FLAG_NAME, makePtr<ScriptorVariableInt>(skip));
  script.setValue(MESSAGE_IN_ANIM_NAME, makePtr<ScriptorVariableString>(IN_ANIM_NAME));
  script.setValue(MESSAGE_OUT_ANIM_NAME, makePtr<ScriptorVariableString>(OUT_ANIM_NAME));
}

void MissionProgressMessage::stopScript() {
  const Ptr<ScriptorBase> script = std::exchange(playingScriptor, nullptr);
  if (!script) return;
  // Clears the end callback before the script is destroyed, so that stopping can't lead into
  // `onScriptEnd` and start another script.
  script->setEndFunc({});
  script->destroy(true);
}

void MissionProgressMessage::onScriptEnd() {
  // Cleared first, or `startScript` would see a script still playing and return.
  playingScriptor = nullptr;
  startScript(false);
}

// A script that already has a message is done with it.
void MissionProgressMessage::onGetMessage(ScriptorBase& script) {
  // The message on show stays in the queue until the script asks again. With A and B queued, the
  // first request gives A and a count of 2, the second removes A and gives B with 1, and the third
  // gives an empty message with 0.
  if (script.isValidValue(MESSAGE_VALUE_NAME) && !msgStackList.empty()) msgStackList.pop_front();
  const MessageInfo next = msgStackList.empty() ? MessageInfo() : msgStackList.front();
  script.setValue(MESSAGE_VALUE_NAME, makePtr<ScriptorVariableString>(next.message));
  script.setValue(MESSAGE_IS_CLEAR_VALUE_NAME, makePtr<ScriptorVariableInt>(next.isClear));
  script.setValue(MESSAGE_STACK_VALUE_NAME, makePtr<ScriptorVariableInt>(std::ssize(msgStackList)));
}

// The icon is the one that the script holds, and a clear flag it lacks counts as not cleared.
void MissionProgressMessage::onChangeIcon(ScriptorBase& script) {
  const auto icon = script.findValue<ScriptorVariableSceneObject>(MESSAGE_DRAVEL_ICON_NAME);
  const Ref<SceneObject> icon_object = icon ? icon->getSceneObject() : nullptr;
  const Ref<Sprite> sprite = icon_object ? icon_object->getComponent<Sprite>() : nullptr;
  if (!sprite) return;
  const ScriptorBase::Variable is_clear = script.findValue(MESSAGE_IS_CLEAR_VALUE_NAME);
  const int32_t kind = is_clear && is_clear->getBool() ? kClearedIcon : kProgressIcon;
  sprite->set_spriteName(formatText(MISSION_CLEAR_ICON_SPRITE_FMT, kind));
}

}  // namespace ui::cmn
