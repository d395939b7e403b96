/*
 * Fills the window's texts for a card, sphere or buddy when it opens and passes clicks on to the
 * two callbacks. The mode, the flags and the callbacks are read from public fields, so mode and
 * flags must be set before DoOpen. Each button's state lives in a flag that its setter changes
 * together with the tint and the warning.
 */
#include "fusion/select/cmn_window_fusion.h"

#include "app/session/game_mgr.h"
#include "app/session/session_types.h"
#include "shared/global/global.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::cmn::CmnWindowFusion);

namespace ui::cmn {
namespace {

// The enum value is a bit position: for position 3, a flag of 8 gives 8 >> 3 & 1 = 1. Without
// notification info everything counts as locked.
bool isUnlocked(FEATURE_TYPE feature) {
  const auto& info = gameMgr().notification_info();
  return info && (info->unlock_feature_flag >> toInt(feature) & 1) != 0;
}

std::string text(int32_t sub, int32_t id) { return StrTable::format(StrTable::CARD_INFO, sub, id); }

void setText(const Ref<Label>& label, std::string_view value) {
  if (label) label->set_text(value);
}

void tint(const Ref<WidgetChildColorChange>& button, Color color) {
  if (!button) return;
  button->color = color;
  button->updateWidgetList(true, false);
}

}  // namespace

void CmnWindowFusion::SetExpBtnActive(bool is_active) {
  tint(m_exp_btn_color, is_active ? enable_color : disable_color);
  if (m_warning_exp_lbl) m_warning_exp_lbl->object()->setActive(!is_active);
  exp_btn_active = is_active;
}

void CmnWindowFusion::SetEvoBtnActive(bool is_active) {
  tint(m_evo_btn_color, is_active ? enable_color : disable_color);
  if (m_warning_evo_lbl) m_warning_evo_lbl->object()->setActive(!is_active);
  evo_btn_active = is_active;
}

void CmnWindowFusion::DoOpen() {
  const int32_t sub = mode == MODE::SPHERE ? 140 : mode == MODE::BUDDY ? 160 : 20;
  setText(m_title_lbl, text(sub, 0));
  setText(m_exp_message_lbl, text(sub, 1));
  setText(m_exp_btn_lbl, text(sub, 2));
  setText(m_evo_message_lbl, text(sub, is_buddy_over || is_rarity_green ? 9 : 3));
  setText(m_evo_btn_lbl, text(sub, 4));

  const bool cards_off_for_spheres =
      mode == MODE::SPHERE &&
      (gameMgr().cl_behavior_flag >> toInt(CL_BEHAVIOR::SPHR_FUSION_CARD_OFF) & 1) != 0;
  // Where card fusion is switched off for spheres, having CARD_DECK unlocked is enough.
  const bool exp_unlocked = isUnlocked(FEATURE_TYPE::CARD_FUSION) ||
                            (cards_off_for_spheres && isUnlocked(FEATURE_TYPE::CARD_DECK));
  if (exp_unlocked) {
    setText(m_warning_exp_lbl, text(sub, 5));
  } else {
    setText(m_warning_exp_lbl, text(20, 7));
    // Opening only ever turns a button off, so one that the caller disabled earlier stays
    // disabled.
    SetExpBtnActive(false);
  }
  if (isUnlocked(FEATURE_TYPE::CARD_EVOLUTION)) {
    setText(m_warning_evo_lbl, text(sub, 6));
  } else {
    setText(m_warning_evo_lbl, text(20, 8));
    SetEvoBtnActive(false);
  }
}

void CmnWindowFusion::OnClickExpBtn() {
  if (exp_btn_active && exp_btn_func) exp_btn_func();
}

void CmnWindowFusion::OnClickEvoBtn() {
  if (evo_btn_active && evo_btn_func) evo_btn_func();
}

}  // namespace ui::cmn
