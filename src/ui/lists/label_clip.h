#pragma once

#include "engine/widgets/label.h"
#include "ui/lists/ctrl_clip.h"

namespace ui::common {

// A text that scrolls: an area whose only item holds one label.
class LabelClip : public CtrlClip {
 public:
  const std::string& _text() const { return m_lbl->text(); }
  void set_text(std::string_view text) { setText(text); }
  // And shows its start.
  void setText(std::string_view text);

  void calcLength() override;

 private:
  Ref<CtrlClipItem> m_item;
  Ref<Label> m_lbl;
  // A template may give its line height; the printed height is measured instead.
  float m_line_h = 0;
  COMPONENT(LabelClip, CtrlClip, BIND(m_item, m_lbl, m_line_h));
};

}  // namespace ui::common
