#pragma once

#include "engine/widgets/label.h"
#include "ui/parts/icons/icon_image.h"

namespace ui::common {

// Says that something was used up as material, and how many: the tag <MaterialMark>.
class MaterialMark : public OZMComponent {
 public:
  // Always without the count.
  void show(bool is_shown);
  void showCount(bool is_shown) { showPart(m_change_to_mat_num_obj, is_shown); }
  void setCount(int32_t num, bool is_shown);

 private:
  Ref<SceneObject> m_change_to_mat_icon;
  Ref<SceneObject> m_change_to_mat_num_obj;
  Ref<Label> m_change_to_mat_num_lbl;

  COMPONENT(MaterialMark, OZMComponent,
            BIND(m_change_to_mat_icon, m_change_to_mat_num_obj, m_change_to_mat_num_lbl));
};

}  // namespace ui::common
