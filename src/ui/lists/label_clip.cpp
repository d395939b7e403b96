#include "ui/lists/label_clip.h"

namespace ui::common {

REGISTER_COMPONENT(LabelClip);

void LabelClip::setText(std::string_view text) {
  m_lbl->set_text(text);
  calcLength();
  setTarget({}, true, false);
}

void LabelClip::calcLength() {
  // The printed size counts the label's own scale, which is its font size, already.
  const float parent_scale = std::abs(m_lbl->object()->parent()->localScale().x);
  m_item->set_size({m_item->size().x, m_lbl->printedSize().y * parent_scale});
  CtrlClip::calcLength();
}

}  // namespace ui::common
