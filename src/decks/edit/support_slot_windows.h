#pragma once

#include "engine/widgets/label.h"
#include "shared/masterdata/game_enums.h"
#include "ui/windows/cmn_window_base.h"

// The windows of a locked support slot.
namespace ui::decksl {

// What the next slot costs, and the player's gold; the left button buys it.
class DeckSlSupportWindow01 : public cmn::CmnWindowBase {
 public:
  void set(DRAVEL_TYPE dravel_type, int32_t slot_index);

 protected:
  bool DoInitialize() override;

 private:
  void onLeftButton();
  void onRightButton() { Close(); }

  Ref<Label> m_basetitle_lbl, m_goldtitle_lbl, m_need_gold_lbl, m_have_gold_lbl;
  Ref<Label> m_lbtn_lbl, m_rbtn_lbl;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  COMPONENT(DeckSlSupportWindow01, CmnWindowBase,
            BIND(m_basetitle_lbl, m_goldtitle_lbl, m_need_gold_lbl, m_have_gold_lbl, m_lbtn_lbl,
                 m_rbtn_lbl),
            HANDLERS(onLeftButton, onRightButton));
};

// What a slot still requires: each line white when it is met, red when not.
class DeckSlSupportWindow02 : public cmn::CmnWindowBase {
 public:
  static inline const Color REQUIREMENT_CLEAR_COLOR{1, 1, 1, 1};
  static inline const Color REQUIREMENT_NOTCLEAR_COLOR{1, 0, 0, 1};

  void set(int32_t slot_index);

 protected:
  bool DoInitialize() override;

 private:
  void onButton() { Close(); }

  Ref<Label> m_title_lbl, m_req00_lbl, m_req01_lbl, m_req02_lbl, m_btn_lbl;
  COMPONENT(DeckSlSupportWindow02, CmnWindowBase,
            BIND(m_title_lbl, m_req00_lbl, m_req01_lbl, m_req02_lbl, m_btn_lbl),
            HANDLERS(onButton));
};

// A slot has been unlocked.
class DeckSlSupportWindow03 : public cmn::CmnWindowBase {
 protected:
  bool DoInitialize() override;

 private:
  void onButton() { Close(); }

  Ref<Label> m_text_lbl, m_btn_lbl;
  COMPONENT(DeckSlSupportWindow03, CmnWindowBase, BIND(m_text_lbl, m_btn_lbl), HANDLERS(onButton));
};

}  // namespace ui::decksl
