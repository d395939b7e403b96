#pragma once

#include "script/scriptor.h"

namespace ui::cmn {
class CmnWindow02;
}  // namespace ui::cmn

// The script of a battle's scripted event: a screen script whose extra commands wait for what the
// player does in the battle, so that a lesson goes on once its step has been done.
class NPCEventScriptor : public Scriptor {
 public:
  NAMED_ENUM(WAIT, int32_t, SELECT_CARD, DECIDE_CARD, DECIDE_ACT, TRANS_SKILL_WND_OPEN,
             TRANS_SKILL_SELECT, TRANS_SKILL_TARGET_SELECT, TRANS_CONFIRM, SUMMON_BTN,
             SELECT_CARD_CHAIN, DECIDE_CARD_CHAIN, sizeof_WAIT);

  void clear() override;
  bool isWait() override;
  bool isWaiting(WAIT wait) const { return m_waits.at(toInt(wait)); }

 protected:
  RES execFunctionCommand(std::string_view cmd) override;

 private:
  RES waitFor(WAIT wait);
  // Whether the battle has done what the wait asks for.
  bool isDone(WAIT wait) const;
  void onCardPlay();
  // The burst skill's confirmation is awaited on the left button of its window, which may be
  // made only after the command.
  void hookConfirm();
  void unhookConfirm();
  void onConfirmed();

  std::array<bool, toInt(WAIT::sizeof_WAIT)> m_waits{};
  int32_t m_num = 0;
  bool m_is_act_decided = false;
  Ref<ui::cmn::CmnWindow02> m_confirm_dialog;
};
