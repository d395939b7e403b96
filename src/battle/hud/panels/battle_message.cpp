#include "battle/hud/panels/battle_message.h"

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

std::optional<int64_t> number(ScriptorBase& scriptor, std::string_view name) {
  const auto value = scriptor.getValue(name);
  const ScriptorVariableNumber* n = value ? value->asNumber() : nullptr;
  if (!n) return std::nullopt;
  return n->getLong();
}

}  // namespace

void BattleMessage::AddMessage(std::string message, DRAVEL_TYPE dravel_type, bool is_burst) {
  m_stack.push_back({std::move(message), dravel_type, is_burst});
}

void BattleMessage::StartScript(bool skip) {
  if (m_playing || m_stack.empty()) return;
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  if (!scripts) return;
  const Ptr<Scriptor> scriptor = scripts->createScriptor(std::string(MESSAGE_FILE_PATH));
  m_playing = scriptor;
  // A script whose file is missing plays nothing and ends, so the strip does not wait for it.
  const auto loaded = [](ScriptorBase& script, bool is_loaded) {
    if (!is_loaded) script.setScript("#");
  };
  if (!scriptor->loadCSV(std::vector{"script/battle/" + std::string(MESSAGE_FILE_PATH)}, loaded)) {
    scripts->removeScriptor(scriptor);
    m_playing = nullptr;
    return;
  }
  const auto object = [&](std::string_view name, Ref<SceneObject> obj) {
    scriptor->setValue(name, makePtr<ScriptorVariableSceneObject>(std::move(obj), false));
  };
  object("msg_obj", this->object());
  scriptor->setValue("msg_lbl", makePtr<ScriptorVariableLabel>(GetLabelObject(), false));
  object("move_obj", GetAnmObject());
  object("scroll_obj", GetScrollObject());
  scriptor->setValue("clipping_width", makePtr<ScriptorVariableFloat>(GetClippingWidth()));
  object("dravel_icon", GetDravelIconObject());
  setInt(*scriptor, "skip", skip);
  scriptor->setValue("in_anim_name", makePtr<ScriptorVariableString>(std::string(IN_ANIM_NAME)));
  scriptor->setValue("out_anim_name", makePtr<ScriptorVariableString>(std::string(OUT_ANIM_NAME)));
  scriptor->AddSignalFunc("GetMessageSignal", bind(this, &BattleMessage::GetMessageSignal));
  scriptor->AddSignalFunc("ChangeIconSignal", bind(this, &BattleMessage::ChangeIconSignal));
  scriptor->start(false, bind(this, &BattleMessage::EndCallback));
}

void BattleMessage::GetMessageSignal(ScriptorBase& scriptor) {
  // The head stays queued while it is shown, and leaves at the next request of the same run.
  if (scriptor.isValidValue("msg") && !m_stack.empty()) m_stack.erase(m_stack.begin());
  const MessageInfo head = m_stack.empty() ? MessageInfo{} : m_stack.front();
  scriptor.setValue("msg", makePtr<ScriptorVariableString>(head.message));
  setInt(scriptor, "dravel_type", toInt(head.dravel_type));
  setInt(scriptor, "is_burst", head.is_burst);
  setInt(scriptor, "is_msg_stack", std::ssize(m_stack));
}

void BattleMessage::ChangeIconSignal(ScriptorBase& scriptor) {
  const auto type = number(scriptor, "dravel_type");
  const auto icon = scriptor.getValue<ScriptorVariableSceneObject>("dravel_icon");
  const Ref<SceneObject> obj = icon ? icon->getSceneObject() : nullptr;
  if (!type || !obj) return;
  const int64_t clamped = std::clamp<int64_t>(*type, 1, 4);
  const Ref<Sprite> sprite = obj->getComponent<Sprite>();
  if (!sprite) return;
  const bool burst = number(scriptor, "is_burst").value_or(0) == 1;
  sprite->set_spriteName(fmt::format(
      fmt::runtime(burst ? DRAVEL_TRANCE_ICON_SPRITE_FMT : DRAVEL_ICON_SPRITE_FMT), clamped));
}

void BattleMessage::EndCallback(ScriptorBase&) {
  m_playing = nullptr;
  if (!m_stack.empty()) StartScript(false);
}

void BattleMessage::OnClickMessage() {
  const Ref<Animation> animation = anm->getComponent<Animation>();
  if (!animation || animation->isPlaying() || !m_playing) return;
  m_playing->setEndFunc({});
  m_playing->destroy(true);
  m_playing = nullptr;
  if (!m_stack.empty()) return StartScript(true);
  animation->play(OUT_ANIM_NAME);
}

}  // namespace ui::battle
