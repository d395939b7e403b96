/*
 * Lets scripts create windows from templates, fill in their texts and wait for messages. The plain
 * window handles creation, visibility and writing, and hands what it does not know to the scene
 * object variable. The message window tries its own commands first and then falls back on the
 * plain window, so both share the code that writes titles and texts.
 */
#include "script/display/window_variables.h"

#include "engine/widgets/label.h"
#include "script/script_declaration.h"
#include "script/scriptor.h"
#include "shared/text/str_table.h"
#include "ui/messages/message_window_base.h"

using ui::common::MessageWindowBase;

REGISTER_COMPONENT(ScriptorWindowBase);

namespace {

const ScriptDeclaration kWindow("Window", &ScriptDeclaration::make<ScriptorVariableWindow>);
// Scripts whose class does not derive from Scriptor do not know this keyword, and fail the line.
const ScriptDeclaration kMsgWindow("MsgWindow", &ScriptDeclaration::make<ScriptorVariableMsgWindow>,
                                   &ScriptDeclaration::within<Scriptor>);

Ref<SceneObject> bottom() { return Global::getAnchor(Global::ANCHOR::B); }
Ref<SceneObject> center() { return Global::getAnchor(Global::ANCHOR::C); }

}  // namespace

bool ScriptorVariableWindow::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "Create") {
    const std::optional<std::string> name = scriptor.popText();
    return name && create2DObject(*name, bottom());
  }
  if (cmd == "CreateBonus") return create2DObject("Cmn_WindowBonus", center());
  if (cmd == "CreateInput") return create2DObject("Cmn_WindowInput", center());
  if (cmd == "CreateBelt") return create2DObject("Cmn_Belt", center());
  if (cmd == "Show" || cmd == "Hide") return setActive(cmd == "Show");
  if (cmd == "SetTitle" || cmd == "SetText") return execWrite(scriptor, cmd == "SetTitle");
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}

bool ScriptorVariableWindow::execWrite(ScriptorBase& scriptor, bool is_title) {
  const std::optional<std::string> marked_up = scriptor.popText();
  if (!isValid() || !marked_up) return false;
  // Tags are converted once here, so both kinds of window below receive the same text.
  const std::string text = StrTable::convTag(*marked_up);

  // A ScriptorWindowBase takes precedence over a message window on the same object. A template
  // that leaves a label out is accepted: the text is dropped and the command still succeeds.
  if (const auto parts = component<ScriptorWindowBase>()) {
    const Ref<SceneObject> carrier = is_title ? parts->Label_Title : parts->Label_Text;
    if (const auto label = carrier ? carrier->getComponent<Label>() : nullptr)
      label->set_text(text);
  } else if (const auto window = component<MessageWindowBase>()) {
    is_title ? window->setName(text) : window->setMsg(text);
  }
  return true;
}

// Stricter than the base: an object without the message component does not count, and isGone then
// lets a "Wait" on it end.
bool ScriptorVariableMsgWindow::isValid() const { return bool(component<MessageWindowBase>()); }

bool ScriptorVariableMsgWindow::isWait() {
  return isValid() && component<MessageWindowBase>()->isWait();
}

Ptr<ScriptorVariableBase> ScriptorVariableMsgWindow::getValue(std::string_view name) {
  // Makes a new Int at each reading, so a value that a script keeps does not follow the window.
  if (name == "is_wait" && isValid()) return makePtr<ScriptorVariableInt>(isWait());
  return ScriptorVariableWindow::getValue(name);
}

bool ScriptorVariableMsgWindow::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "CreateStory") return create2DObject("Story_Msg", bottom());
  if (cmd == "CreateNPC") return create2DObject("Cmn_NaviWindow", center());
  // Comes before the check for a window, so the callback may get a variable that holds none.
  if (cmd.ends_with("Talk")) return talk(*this, scriptor, cmd);

  const Ref<MessageWindowBase> window = component<MessageWindowBase>();
  if (window && (cmd == "Open" || cmd == "Close")) {
    cmd == "Open" ? window->open() : window->close();
    return true;
  }
  if (window && cmd == "EnableUIEvent") {
    const std::optional<bool> enabled = scriptor.popFlag();
    if (enabled) window->setEnableUIEvent(*enabled);
    return enabled.has_value();
  }
  return ScriptorVariableWindow::execCommand(scriptor, cmd);
}
