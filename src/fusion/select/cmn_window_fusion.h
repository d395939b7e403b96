#pragma once

#include "engine/widgets/label.h"
#include "ui/looks/color_change.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

// Offers the two ways to power a card, a sphere or a buddy up: experience fusion and evolution.
// A button that is off says why under it; the window itself turns off what is still locked.
class CmnWindowFusion : public CmnWindowBase {
 public:
  NAMED_ENUM(MODE, int32_t, CARD, SPHERE, BUDDY);

  void SetExpBtnActive(bool is_active);
  void SetEvoBtnActive(bool is_active);

  void OnCloseBtn() { NotifyBack(); }
  void OnClickExpBtn();
  void OnClickEvoBtn();

 protected:
  void DoOpen() override;

 private:
  Ref<Label> m_title_lbl, m_exp_message_lbl, m_exp_btn_lbl, m_warning_exp_lbl;
  Ref<WidgetChildColorChange> m_exp_btn_color;
  Ref<Label> m_evo_message_lbl, m_evo_btn_lbl, m_warning_evo_lbl;
  Ref<WidgetChildColorChange> m_evo_btn_color;

 public:
  Color enable_color = kWhite;
  Color disable_color{0.5f, 0.5f, 0.5f, 1};
  bool exp_btn_active = true;
  bool evo_btn_active = true;
  Action exp_btn_func;
  Action evo_btn_func;
  MODE mode = MODE::CARD;
  bool is_buddy_over = false;
  bool is_rarity_green = false;

 private:
  COMPONENT(CmnWindowFusion, CmnWindowBase,
            BIND(m_title_lbl, m_exp_message_lbl, m_exp_btn_lbl, m_warning_exp_lbl, m_exp_btn_color,
                 m_evo_message_lbl, m_evo_btn_lbl, m_warning_evo_lbl, m_evo_btn_color),
            HANDLERS(OnCloseBtn, OnClickExpBtn, OnClickEvoBtn));
};

}  // namespace ui::cmn
