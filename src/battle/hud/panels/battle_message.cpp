/*
 * Queues battle messages and shows them through a script, one run at a time. `StartScript()` hands
 * the run the scene objects and clip names it works with, and the script then asks for each
 * message and its icon by signals answered here. Values pass both ways through the script's named
 * variables. When a run ends, `EndCallback()` starts another if messages are left and the last run
 * used some up; a click ends the run early.
 */
#include "battle/hud/panels/battle_message.h"

#include "engine/core/text.h"
#include "script/display/label_variable.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"

REGISTER_COMPONENT(ui::battle::BattleMessage);

namespace ui::battle {

namespace {

void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

// Gives nothing both for a variable that is not set and for one that is not a number.
std::optional<int64_t> number(ScriptorBase& scriptor, std::string_view name) {
  const auto value = scriptor.getValue(name);
  const ScriptorVariableNumber* n = value ? value->asNumber() : nullptr;
  if (!n) return std::nullopt;
  return n->getLong();
}

}  // namespace

// Only queues: a run already going can fetch the message at a later request, otherwise
// `StartScript()` has to be called.
void BattleMessage::AddMessage(std::string message, DRAVEL_TYPE dravel_type, bool is_burst) {
  msgStackList.push_back({std::move(message), dravel_type, is_burst});
}

void BattleMessage::StartScript(bool skip) {
  // A call during a run changes nothing, so two scripts never drive the same strip together.
  if (playingScriptor || msgStackList.empty()) return;
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  if (!scripts) return;
  const Ptr<Scriptor> scriptor = scripts->createScriptor(std::string(MESSAGE_FILE_PATH));
  playingScriptor = scriptor;
  m_run_dropped = false;
  // A script whose file is missing plays nothing and ends, so the strip does not wait for it.
  const auto loaded = [](ScriptorBase& script, bool is_loaded) {
    if (!is_loaded) script.setScript("#");
  };
  // On failure the queue is left as it was and the run is forgotten, so a later call can try
  // again.
  if (!scriptor->loadCSV(std::vector{"script/battle/" + std::string(MESSAGE_FILE_PATH)}, loaded)) {
    scripts->removeScriptor(scriptor);
    playingScriptor = nullptr;
    return;
  }
  const auto object = [&](std::string_view name, Ref<SceneObject> obj) {
    scriptor->setValue(name, makePtr<ScriptorVariableSceneObject>(std::move(obj), false));
  };
  object(MESSAGE_WINDOW_NAME, this->object());
  scriptor->setValue(MESSAGE_LABEL_NAME, makePtr<ScriptorVariableLabel>(GetLabelObject(), false));
  object(MESSAGE_MOVE_OBJ_NAME, GetAnmObject());
  object(MESSAGE_SCROLL_MSG_BASE_NAME, GetScrollObject());
  scriptor->setValue(MESSAGE_CLIPPNG_WIDTH_VALUE_NAME,
                     makePtr<ScriptorVariableFloat>(GetClippingWidth()));
  object(MESSAGE_DRAVEL_ICON_NAME, GetDravelIconObject());
  setInt(*scriptor, MESSAGE_SKIP_FLAG_NAME, skip);
  scriptor->setValue(MESSAGE_IN_ANIM_NAME,
                     makePtr<ScriptorVariableString>(std::string(IN_ANIM_NAME)));
  scriptor->setValue(MESSAGE_OUT_ANIM_NAME,
                     makePtr<ScriptorVariableString>(std::string(OUT_ANIM_NAME)));
  // Both handlers are in place before `start()`, so the script's first request already finds them.
  scriptor->AddSignalFunc(std::string(MESSAGE_SETTING_SIGNAL_NAME),
                          bind(this, &BattleMessage::GetMessageSignal));
  scriptor->AddSignalFunc(std::string(MESSAGE_CHANGE_ICON_SIGNAL_NAME),
                          bind(this, &BattleMessage::ChangeIconSignal));
  scriptor->start(false, bind(this, &BattleMessage::EndCallback));
}

void BattleMessage::GetMessageSignal(ScriptorBase& scriptor) {
  // The head stays queued while it is shown, and leaves at the next request of the same run.
  if (scriptor.isValidValue(MESSAGE_VALUE_NAME) && !msgStackList.empty()) {
    msgStackList.erase(msgStackList.begin());
    m_run_dropped = true;
  }
  const MessageInfo head = msgStackList.empty() ? MessageInfo{} : msgStackList.front();
  scriptor.setValue(MESSAGE_VALUE_NAME, makePtr<ScriptorVariableString>(head.message));
  setInt(scriptor, MESSAGE_TYPE_VALUE_NAME, toInt(head.dravel_type));
  setInt(scriptor, MESSAGE_IS_BURST_VALUE_NAME, head.is_burst);
  // The count includes the message being handed over.
  setInt(scriptor, MESSAGE_STACK_VALUE_NAME, std::ssize(msgStackList));
}

void BattleMessage::ChangeIconSignal(ScriptorBase& scriptor) {
  const auto type = number(scriptor, MESSAGE_TYPE_VALUE_NAME);
  const auto icon = scriptor.getValue<ScriptorVariableSceneObject>(MESSAGE_DRAVEL_ICON_NAME);
  const Ref<SceneObject> obj = icon ? icon->getSceneObject() : nullptr;
  if (!type || !obj) return;
  // Keeps the sprite number within 1 to 4: a type of 0 uses 1, and 7 uses 4.
  const int64_t clamped = std::clamp<int64_t>(*type, 1, 4);
  const Ref<Sprite> sprite = obj->getComponent<Sprite>();
  if (!sprite) return;
  // A missing burst flag counts as not burst.
  const bool burst = number(scriptor, MESSAGE_IS_BURST_VALUE_NAME).value_or(0) == 1;
  sprite->set_spriteName(
      formatText(burst ? DRAVEL_TRANCE_ICON_SPRITE_FMT : DRAVEL_ICON_SPRITE_FMT, clamped));
}

// A run that let go of no message would show the same head again and again: the queue then
// waits for the next `Play()`.
void BattleMessage::EndCallback(ScriptorBase&) {
  // Cleared first, since `StartScript()` returns while a run is set. A message added after the
  // script's last request is still queued here and gets a new run.
  playingScriptor = nullptr;
  if (!msgStackList.empty() && std::exchange(m_run_dropped, false)) StartScript(false);
}

void BattleMessage::OnClickMessage() {
  const Ref<Animation> animation = anm->getComponent<Animation>();
  // Clicks are ignored while the strip's own clip is playing, and when no run is active.
  if (!animation || animation->isPlaying() || !playingScriptor) return;
  // The end function is removed before the run is destroyed, so that `EndCallback()` cannot start
  // a run of its own with the skip flag off.
  playingScriptor->setEndFunc({});
  playingScriptor->destroy(true);
  playingScriptor = nullptr;
  if (!msgStackList.empty()) return StartScript(true);
  // Reached only with an empty queue: no new run follows, so the strip is sent out from here.
  animation->play(OUT_ANIM_NAME);
}

}  // namespace ui::battle
