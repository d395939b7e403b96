/*
 * Creates a label for a script, fills it with text and reports its measurements. The text commands
 * all end in setText, which needs a label component, so a script has to create or take over an
 * object before setting text.
 */
#include "script/display/label_variable.h"

#include "engine/widgets/label.h"
#include "script/script_declaration.h"
#include "script/scriptor_base.h"

namespace {

const ScriptDeclaration kLabel("Label", &ScriptDeclaration::make<ScriptorVariableLabel>);

}  // namespace

bool ScriptorVariableLabel::isValid() const { return bool(component<Label>()); }

bool ScriptorVariableLabel::setText(std::string_view text) {
  if (isValid()) component<Label>()->set_text(text);
  return isValid();
}

Ptr<ScriptorVariableBase> ScriptorVariableLabel::getValue(std::string_view name) {
  const Ref<Label> label = component<Label>();
  if (name == "line_count" && label) {
    // Counts line breaks in the processed text and adds one: "a\nb" gives 2, and an empty text
    // gives 1.
    return makePtr<ScriptorVariableInt>(std::ranges::count(label->processedText(), '\n') + 1);
  }
  if (name == "text_width") {
    // The relative width is scaled by the label's size: 3.5 times 20 gives 70. Without a label
    // this is 0, whereas line_count is null.
    return makePtr<ScriptorVariableFloat>(label ? label->relativeSize().x * label->size().x : 0);
  }
  return ScriptorVariableSceneObject::getValue(name);
}

bool ScriptorVariableLabel::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "Create") return execCreate(scriptor);
  if (cmd == "Set") {
    const Ptr<ScriptorVariableBase> value = scriptor.popScriptValue();
    return value && setText(value->getString());
  }
  if (cmd == "Table" || cmd == "Fmt") {
    const std::optional<std::string> text = ScriptorVariableString::format(scriptor, cmd);
    return text && setText(*text);
  }
  if (cmd == "SetLineWidth" || cmd == "SetMaxLineCount") {
    const Ref<Label> label = component<Label>();
    const std::optional<int32_t> limit = scriptor.popStrictInt();
    if (!label || !limit) return false;
    // Both commands take one whole number, and neither changes the label when it is missing.
    cmd == "SetLineWidth" ? label->set_lineWidth(*limit) : label->set_maxLineCount(*limit);
    return true;
  }
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}

bool ScriptorVariableLabel::execCreate(ScriptorBase& scriptor) {
  const std::optional<std::string> name = scriptor.popText();
  if (!name) return false;
  // Only the name below the font directory is given: "Main" loads "03_UI_Assets/Font/Main".
  loadAsset<Font>(fmt::format("{}{}", FONT_DIRECTORY_PATH, *name), [this](Ptr<Font> font) {
    const Ref<SceneObject> obj = SceneObject::create("Label");
    obj->addComponent<Label>()->set_font(font);
    // The new label is owned but not hidden, unlike a created image.
    own(obj);
  });
  return true;
}
