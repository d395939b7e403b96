#pragma once

#include "rules/rules_enums.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {
class BattleHintBtn;
class BattleHintWindow;
}  // namespace ui::battle

namespace battle {

// Shows the enemy party's hint for the turn while the player chooses: a character and a message
// in a window, with a button that opens it again. PvP battles and team races have none.
class BattleHintMgr : public TSingleton<BattleHintMgr> {
 public:
  static constexpr std::string_view HINT_WINDOW = "Battle_NaviWindow";
  static constexpr std::string_view HINT_BUTTON = "Battle_HintBtn";
  static constexpr std::string_view SHOW_HINT_KEY = "IsShowHint";

  bool initialize(BATTLE5_MODE battle_mode);
  void release();
  // Closes an open window once a touch is lifted.
  void update();
  void notifyUserPhase();
  void notifyUserAttack();
  void onClickHintBtn();
  void SetBuddy(bool is_buddy);
  bool isGiveHint() const { return m_hint_window && m_hint_btn; }

 private:
  void endedOpenAnimationFunc();
  void endedCloseAnimationFunc();
  void endedConstantTimeDisplayFunc();

  Ref<ui::battle::BattleHintWindow> m_hint_window;
  Ref<ui::battle::BattleHintBtn> m_hint_btn;
  bool m_is_press = false;
  bool m_is_action = false;
  bool m_is_auto_show = false;
};

}  // namespace battle
