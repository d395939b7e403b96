#pragma once

#include "engine/prelude.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/list_marks.h"
#include "ui/parts/icons/view_mode.h"

namespace ui::common {

// What the list icons of spheres and buddies add to their picture. Binding draws the thing and its
// lock; every other mark stays as its owner last set it. Each icon names the parts of its value
// and its tints, and its list marks, in its own template, and lends them here.
template <class Image>
class GearListIcon : public Image {
 public:
  IconViewMode viewMode() const { return const_cast<GearListIcon*>(this)->viewModeField(); }
  void set_viewMode(IconViewMode mode) {
    if (std::exchange(viewModeField(), mode) == mode) return;
    updateIconDisp(this->m_info);
    retint();
  }
  // Shows the value of the mode for `info`, which the icon gives as its own record. Without the
  // thing, or for a mode that needs an owned one that is missing, the parts stand as they were.
  void updateIconDisp(const Ptr<typename Image::InfoType>& info) { showValue(viewMode(), info); }

  // These two share a corner.
  void setNewIconVisible(bool is_visible) {
    marks().showNew(is_visible);
    marks().showCornerHolder(is_visible);
  }
  void setDeckSelectIconVisible(bool is_visible) {
    marks().showInDeck(is_visible);
    marks().showCornerHolder(is_visible);
  }
  void setGetIconVisible(bool visible) { marks().showObtained(visible); }
  void setEquipDravelTypeMask(int32_t mask, bool play_anim) {
    marks().showEquipped(mask, play_anim);
  }

  void setFilterColor(bool is_filter) {
    const ValueParts parts = valueParts();
    parts.tint->color = is_filter ? parts.filter : parts.enable;
    retint();
  }

  void onEnabled() override { retint(); }
  void onFrame() override { marks().onFrame(); }

 protected:
  // The plate under the level, the level's and the skill figure's digits, the tint over every
  // widget and its two colours.
  struct ValueParts {
    Ref<Sprite>& bottom;
    Ref<NumberTipSpriteLong>& level;
    Ref<NumberTipSpriteLong>& param;
    Ref<WidgetChildColorChange>& tint;
    const Color& enable;
    const Color& filter;
  };
  virtual ValueParts valueParts() = 0;
  // Where the icon keeps the mode that it shows.
  virtual IconViewMode& viewModeField() = 0;
  // The skill and level whose figure is shown, for an icon that works it out once for them.
  struct FigureMemo {
    Ptr<const SkillCsvData>* last_skill_data = nullptr;
    int32_t* last_lv = nullptr;
  };
  virtual FigureMemo figureMemo() { return {}; }
  // The marks of the list, which each icon names in its own template.
  virtual ListMarks marks() = 0;

  // Shows what the mode asks for, each mode hiding through `_Invisible` what it does not use.
  virtual void showValue(IconViewMode mode, const Ptr<typename Image::InfoType>& info) = 0;
  // Hides the value parts that the present mode does not use.
  virtual void _Invisible() = 0;

  // A thing shown without a record keeps no lock of the last one.
  void _setData(Ptr<const typename Image::RowType> data, bool is_other_copy) override {
    Image::_setData(std::move(data), is_other_copy);
    if (!this->m_info) marks().showLock(false);
  }
  // The lock shows exactly when a locked record is bound.
  bool _setDataFromInfo(Ptr<typename Image::InfoType> info) override {
    const bool is_found = Image::_setDataFromInfo(std::move(info));
    marks().showLock(this->isLocked());
    return is_found;
  }
  // The end of drawing a thing: its value in the present mode, then what `drawMore` adds, and the
  // tint over all that it showed.
  void drawValue(const Action& drawMore = {}) {
    _Invisible();
    updateIconDisp(this->m_info);
    if (drawMore) drawMore();
    retint();
  }

  // The plate, and the level digits of `info` below the cap. Only for an owned thing; one that has
  // no levels hides both.
  void showLevelOf(const Ptr<typename Image::InfoType>& info, int32_t max_level,
                   bool has_levels = true) {
    if (!info || !this->m_data) return;
    _Invisible();
    const ValueParts parts = valueParts();
    if (!has_levels) {
      showPart(parts.bottom, false);
      showPart(parts.level, false);
      return;
    }
    showLevel(parts.bottom, parts.level, info->lv, info->lv >= max_level);
  }

  // The figure of the skill at the thing's level; 0 when the rules cannot tell. An icon that
  // remembers its last pair leaves the figure as it stands for the same skill and level.
  void setSkillFigure(const Ptr<const SkillCsvData>& skill) {
    const int32_t lv = this->level();
    const FigureMemo memo = figureMemo();
    if (memo.last_skill_data) {
      if (*memo.last_skill_data && *memo.last_skill_data == skill && *memo.last_lv == lv) return;
      *memo.last_skill_data = skill;
      *memo.last_lv = lv;
    }
    valueParts().param->set_paramFloatNum(skillFigureOf(skill, lv));
  }

 private:
  void retint() { valueParts().tint->updateWidgetList(true, false); }

  COMPONENT(GearListIcon, Image);
};

}  // namespace ui::common
