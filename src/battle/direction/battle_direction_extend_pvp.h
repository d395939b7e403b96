#pragma once

#include "battle/direction/battle_direction_extend_base.h"

namespace battle {

// A replayed battle against another player's decks: every step comes from the log, the enemy
// commanders' cards are chosen by the rules bridge at each input, and the end goes to the arena.
// There are no continues and no comebacks.
class BattleDirectionExtendPvP : public BattleDirectionExtendBase {
 public:
  bool initialize() override;
  void registHeadPath() override;
  void notifyCardPlay() override { playCardsAfterPanels(); }
  void notifyCardPlayAuto() override;
  void notifyOperateModeChange() override;
  void notifyPlayerChange() override { playCPUCardsAfterPanels(); }
  void cbBattleStartDirectEnd() override;
  void cbBattleEndDirectEnd() override;
  void cbActionDirectEnd() override;
  void battleStart() override;
  void inputStart() override;
  void inputEnd() override;
  void inoutUI(bool is_in) override;
  void openInfoBelt() override { openInfoBelt(false, false); }
  void closeInfoBelt() override;

  // The commander-change belt opens during input, when another commander may be chosen.
  virtual void openInfoBelt(bool is_dravel, bool is_wait);
  // The turns left before the battle's limit, never below none.
  static void showTurnsLeft();

 private:
  void setUpDravelPanels();

  bool m_is_user_attack_sent = false;
};

}  // namespace battle
