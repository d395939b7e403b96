#pragma once

#include "engine/widgets/sprite.h"
#include "rules/battle_enums.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::teamsl {

using ::battle::DRAVEL_OPERATE_MODE;

// The sliding choice of how the commanders are operated: by hand, all but one's own by the
// computer, or all by the computer. A choice is reported and leaves it open; any release of a
// touch while it is open closes it.
class TeamSlPlAutoBtnWindow : public UI_InOutObject {
 public:
  Event<DRAVEL_OPERATE_MODE> m_on_change_operate_callback;
  Event<> m_on_close_callback;

  void onManualBtn() { m_on_change_operate_callback(DRAVEL_OPERATE_MODE::ALL_MANUAL); }
  void onNPCAutoBtn() { m_on_change_operate_callback(DRAVEL_OPERATE_MODE::ONE_MANUAL); }
  void onAllAutoBtn() { m_on_change_operate_callback(DRAVEL_OPERATE_MODE::ALL_AUTO); }
  void Open(Action callback = {}) override;
  void Close(Action callback = {}) override;
  void onClose() { Close(); }

  void onFrame() override;

 private:
  bool m_was_pressed = false;
  COMPONENT(TeamSlPlAutoBtnWindow, UI_InOutObject,
            HANDLERS(onManualBtn, onNPCAutoBtn, onAllAutoBtn, onClose));
};

// The alchemist's decks are played all by hand or all by the computer; a touch switches between
// the two. The choice is kept in a stored setting of its own, written once on creation.
class DeckSlAlchemistAutoBtn : public UI_InOutObject {
 public:
  void onCreate() override;
  DRAVEL_OPERATE_MODE operate_mode() const { return m_operate_mode; }
  // Shows a mode without storing it.
  void set_operate_mode(DRAVEL_OPERATE_MODE mode);
  void setDravelOperateMode(DRAVEL_OPERATE_MODE mode);
  void onClick();

 private:
  void update();

  Ref<Sprite> m_btn_img;
  DRAVEL_OPERATE_MODE m_operate_mode = DRAVEL_OPERATE_MODE::ALL_MANUAL;
  COMPONENT(DeckSlAlchemistAutoBtn, UI_InOutObject, BIND(m_btn_img), HANDLERS(onClick));
};

}  // namespace ui::teamsl
