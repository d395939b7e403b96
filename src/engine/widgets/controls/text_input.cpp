/*
 * Applies the player's typing to a string and shows it through a label with a blinking caret.
 * While the field is selected, each frame feeds the input's edits to `applyEdit`, refreshes the
 * label and places the caret. Losing the selection reads edits the frame has not yet taken, then
 * removes the caret and the text area. `m_editedFrame` is shared by both paths so that no typing
 * is applied twice.
 */
#include "engine/widgets/controls/text_input.h"

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"

namespace engine {
namespace {

constexpr float kHintOpacity = 0.45f;
constexpr float kCaretWidth = 2;
constexpr double kCaretBlinkSeconds = 1;
constexpr double kCaretShownSeconds = 0.6;

bool isControl(char32_t character) { return character < U' ' || character == U'\x7f'; }

// An input method in Japanese mode gives full-width digits.
char32_t narrowDigit(char32_t character) {
  return character >= U'０' && character <= U'９' ? character - U'０' + U'0' : character;
}

std::string withoutLastCharacter(std::string_view text) {
  // Decoding first removes a whole code point, not one byte of it.
  std::u32string characters = decodeUtf8(text);
  if (!characters.empty()) characters.pop_back();
  return encodeUtf8(characters);
}

}  // namespace

REGISTER_COMPONENT(TextInput);

void TextInput::set_text(std::string text) {
  m_text = std::move(text);
  refreshLabel();
}

void TextInput::set_defaultText(std::string text) {
  // Adopting the label later would replace the new hint with the label's own text.
  adoptLabel();
  m_defaultText = std::move(text);
  refreshLabel();
}

bool TextInput::selected() const { return Pointer::selected() == object(); }

void TextInput::set_selected(bool selected) {
  if (selected != this->selected()) Pointer::select(selected ? object() : nullptr);
}

void TextInput::onCreate() { refreshLabel(); }

void TextInput::onFrame() {
  if (!selected()) return;
  // Marked before the edits are read, as a submit deselects the field and `OnSelect` must not
  // apply them again.
  m_editedFrame = Time::frameCount();
  for (const TextEdit& edit : Input::textEdits()) {
    m_composition = edit.kind == TextEdit::Kind::Compose ? repairUtf8(edit.text) : "";
    // Edits before the submit are already in the text; those after it in the same frame are
    // dropped.
    if (edit.kind == TextEdit::Kind::Submit) return submit();
    applyEdit(edit);
    refreshLabel();
  }
  placeCaret();
}

void TextInput::applyEdit(const TextEdit& edit) {
  if (edit.kind == TextEdit::Kind::Insert) insert(edit.text);
  if (edit.kind == TextEdit::Kind::Backspace) m_text = withoutLastCharacter(m_text);
}

void TextInput::onDisabled() {
  if (!selected()) return;
  set_selected(false);
  // A hidden object gets no messages.
  OnSelect(false);
}

void TextInput::OnSelect(bool isSelected) {
  // A touch elsewhere takes the selection before the field has read this frame's typing: what
  // was typed still belongs to the field, as it was typed while the field had the keyboard.
  if (!isSelected && m_editedFrame != Time::frameCount()) {
    m_editedFrame = Time::frameCount();
    for (const TextEdit& edit : Input::textEdits()) applyEdit(edit);
  }
  m_composition.clear();
  refreshLabel();
  if (isSelected) return;
  Input::set_textArea(std::nullopt);
  if (m_caret) m_caret->set_enabled(false);
}

void TextInput::adoptLabel() {
  // The colour doubles as the mark that this has run. It must run before the label is first
  // written, because the hint's text and the undimmed colour are read from it.
  if (m_textColor) return;
  if (!label) label = getComponentInChildren<Label>(Search::All);
  m_textColor = label->color();
  m_defaultText = label->text();
  label->set_markup(false);
}

void TextInput::insert(std::string_view typed) {
  for (char32_t character : decodeUtf8(typed)) {
    // Narrowed before the check below, so a full-width 3 is accepted as a plain 3.
    if (digitsOnly) character = narrowDigit(character);
    if (isControl(character) || (digitsOnly && (character < U'0' || character > U'9'))) continue;
    std::string longer = m_text + encodeUtf8({&character, 1});
    // With a limit of 3 and "ab" in the field, an emoji of two units would make 4 and is refused.
    // Returning also drops what follows it, so no later, shorter character slips in.
    if (maxChars > 0 && utf16Length(longer) > maxChars) return;
    m_text = std::move(longer);
  }
}

void TextInput::submit() {
  // The copy gives both receivers the same text, even if the first one changes the field.
  const std::string text = m_text;
  set_selected(false);
  (eventReceiver ? eventReceiver : object())->sendMessage(functionName, text);
  submitted(text);
}

void TextInput::refreshLabel() {
  adoptLabel();
  // Restarting the blink here keeps the caret visible just after a change.
  m_lastChangeTime = Time::realNow();
  const bool showsHint = m_text.empty() && !selected();
  label->set_text(showsHint ? m_defaultText : m_text + m_composition);
  label->set_color(*m_textColor * Color(1, 1, 1, showsHint ? kHintOpacity : 1));
}

void TextInput::placeCaret() {
  const Ref<SceneObject> line = label->object();
  if (!m_caret) m_caret = SceneObject::create("Caret", line)->addComponent<TextureWidget>();
  // Shown for the first 0.6 of each second since the last change: at 1.7 seconds the remainder is
  // 0.7, so it is hidden.
  m_caret->set_enabled(std::fmod(Time::realNow() - m_lastChangeTime, kCaretBlinkSeconds) <
                       kCaretShownSeconds);
  m_caret->set_color(*m_textColor);
  m_caret->set_depth(label->depth());
  m_caret->set_pivot(Pivot::Left);
  // The width is divided by the font size to suit the label's space: 2 at a size of 20 becomes
  // 0.1.
  m_caret->set_size({kCaretWidth / label->fontSize(), 1});
  m_caret->object()->set_localPosition(Vec3(label->endOfText(), 0));

  if (const Ref<Camera> camera = Camera::forLayer(line->layer())) {
    // The pivot is on the left, so the caret's corners are at 0 and 1 across, and half its height
    // below and above.
    const Vec3 low = camera->worldToScreen(m_caret->object()->localToWorld({0, -0.5f, 0}));
    const Vec3 high = camera->worldToScreen(m_caret->object()->localToWorld({1, 0.5f, 0}));
    Input::set_textArea(Rect{low.x, low.y, high.x - low.x, high.y - low.y});
  }
}

}  // namespace engine
