#pragma once

#include "engine/core/component_macros.h"
#include "engine/core/event.h"

namespace engine {

class Label;
struct TextEdit;
class Widget;

// A line of text that the player types. It takes typing while its object is selected, which a tap
// on its collider does. The label's text in the template is the first `defaultText`.
class TextInput : public Component {
 public:
  // Without one, the first label below.
  Ref<Label> label;
  // In UTF-16 units; zero is no limit.
  int32_t maxChars = 0;
  bool digitsOnly = false;
  // On Enter, the text goes to this handler of `eventReceiver`, or else of its own object.
  Ref<SceneObject> eventReceiver;
  std::string functionName = "OnSubmit";
  Event<std::string> submitted;

  const std::string& text() const { return m_text; }
  void set_text(std::string text);
  // Shown, dimmed, while the field is empty and not selected.
  const std::string& defaultText() const { return m_defaultText; }
  void set_defaultText(std::string text);

  bool selected() const;
  void set_selected(bool selected);

  void onCreate() override;
  void onFrame() override;
  void onDisabled() override;

 private:
  void OnSelect(bool isSelected);
  void adoptLabel();
  void insert(std::string_view typed);
  // An insertion or a backspace; submits and compositions are the frame's own.
  void applyEdit(const TextEdit& edit);
  void submit();
  void refreshLabel();
  void placeCaret();

  std::string m_text;
  std::string m_defaultText;
  std::string m_composition;
  // The label's own colour; nothing until the label is adopted.
  std::optional<Color> m_textColor;
  Ref<Widget> m_caret;
  double m_lastChangeTime = 0;
  // The frame whose typing the field last read.
  int64_t m_editedFrame = -1;
  COMPONENT(TextInput, Component, BIND_OPTIONAL(label, eventReceiver, m_caret),
            BIND(maxChars, digitsOnly, functionName), HANDLERS(OnSelect));
};

}  // namespace engine
