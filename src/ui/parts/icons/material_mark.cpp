/*
 * Switches a used-material mark and its count; setCount writes the number even while the count is
 * hidden.
 */
#include "ui/parts/icons/material_mark.h"

namespace ui::common {

REGISTER_COMPONENT(MaterialMark);

void MaterialMark::show(bool is_shown) {
  showPart(m_change_to_mat_icon, is_shown);
  showCount(false);
}

void MaterialMark::setCount(int32_t num, bool is_shown) {
  showCount(is_shown);
  m_change_to_mat_num_lbl->set_text(std::to_string(num));
}

}  // namespace ui::common
