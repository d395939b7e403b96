#pragma once

#include "engine/prelude.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/list_marks.h"
#include "ui/parts/icons/view_mode.h"

namespace ui::common {

// What the list icons of spheres and buddies add to their picture. Binding draws the thing and its
// lock; every other mark stays as its owner last set it.
template <class Image>
class GearListIcon : public Image {
 public:
  IconViewMode viewMode() const { return m_view_mode; }
  void set_viewMode(IconViewMode mode) {
    if (std::exchange(m_view_mode, mode) != mode) updateIconDisp();
  }
  void updateIconDisp() {
    showPart(m_bottom_icon, false);
    showPart(m_lv_lbl, false);
    showPart(m_param_lbl, false);
    showValue(this->isValid() ? m_view_mode : IconViewMode::None);
    retint();
  }

  // These two share a corner.
  void setNewIconVisible(bool is_visible) { m_marks->showNew(is_visible); }
  void setDeckSelectIconVisible(bool is_visible) { m_marks->showInDeck(is_visible); }
  void setGetIconVisible(bool visible) { m_marks->showObtained(visible); }
  void setEquipDravelTypeMask(int32_t mask, bool play_anim) {
    m_marks->showEquipped(mask, play_anim);
  }

  void setFilterColor(bool is_filter) {
    m_color_change->color = is_filter ? kDimmed : kWhite;
    retint();
  }

  void onEnabled() override { retint(); }

 protected:
  // Shows what the mode asks for, and hides its own parts for the other modes.
  virtual void showValue(IconViewMode mode) = 0;

  void drawRecord() override {
    m_marks->showLock(this->isLocked());
    updateIconDisp();
  }

  void LevelVisible(int32_t max_level) {
    if (this->m_info) showLevel(m_bottom_icon, m_lv_lbl, this->level(), this->level() >= max_level);
  }

  void showSkillFigure(const Ptr<const SkillCsvData>& skill) {
    showPart(m_param_lbl, true);
    m_param_lbl->set_paramFloatNum(m_skill_figure.of(skill, this->level()));
  }

  Ref<ListMarks> m_marks;
  Ref<WidgetChildColorChange> m_color_change;

 private:
  void retint() { m_color_change->updateWidgetList(true, false); }

  Ref<Sprite> m_bottom_icon;
  Ref<NumberTipSpriteLong> m_lv_lbl;
  Ref<NumberTipSpriteLong> m_param_lbl;
  IconViewMode m_view_mode = IconViewMode::None;
  SkillFigure m_skill_figure;

  COMPONENT(GearListIcon, Image,
            BIND(m_marks, m_color_change, m_bottom_icon, m_lv_lbl, m_param_lbl, m_view_mode));
};

}  // namespace ui::common
