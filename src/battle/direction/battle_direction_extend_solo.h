#pragma once

#include "battle/direction/battle_direction_extend_base.h"

namespace battle {

// Battles whose rules the rules bridge computes, fought by the player's commanders alone: plays go
// to the rules bridge, a continue is bought from the server, and the battle's end either starts
// the stage's next battle or sends the solo end request.
class BattleDirectionExtendSolo : public BattleDirectionExtendBase {
 public:
  bool initialize() override;
  Ptr<ScriptorBase> loadNPCEventScriptor() override;
  void onExecContinue() override;
  void onCancelContinue() override;
  void onExecRetire() override;
  void notifyCardPlay() override { playCardsAfterPanels(); }
  void notifyCardPlayAuto() override;
  void notifyBurstSkillExec() override;
  void notifyOperateModeChange() override;
  void notifyPlayerChange() override { playCPUCardsAfterPanels(); }
  void notifyUpDownHandSlotSet() override;
  void cbNextBattleDirectEnd() override;
  void cbBattleStartDirectEnd() override;
  void cbBattleEndDirectEnd() override;
  void cbActionDirectEnd() override;
  void notifyDisconnect() override;
  void battleStart() override;
  void inputStart() override;
  void inputEnd() override;
  void inoutUI(bool is_in) override;
  void inoutSpeedUI(bool is_in) override;
  void registHeadPath() override;
  void openInfoBelt() override { openInfoBelt(false); }
  void closeInfoBelt() override;

  // Opens the commander-change belt, only for a commander change during input.
  virtual void openInfoBelt(bool is_dravel);

  void initializeWeb();
  void SetSoloBattleState(bool is_win);
  void onExecComeback();
  // The continue has been paid for: the fallen commanders stand again.
  void onContinueGranted();
  void onCancelComeback();

  // The arguments that pick a mini-story battle event at the present step.
  std::vector<int32_t> miniStoryEventArgs() const;
  bool _is_infobelt_dravel_open() const { return m_is_infobelt_dravel_open; }

 protected:
  // Sets up the commander panels, once a battle. An alchemist's team-mate places are left to its
  // summons, in or out of the screen until they come.
  void setUpDravelPanels(bool shows_alchemist_places);
  static bool isManual();
  bool isInputStep() const;

  bool m_is_infobelt_dravel_open = false;
  bool m_is_user_attack_sent = false;
};

// Story battles: the solo rules, with the story battle's own events, the outcome handed to the
// story, and some controls and belts kept away in tutorial battles.
class BattleDirectionExtendStory : public BattleDirectionExtendSolo {
 public:
  bool initialize() override;
  Ptr<ScriptorBase> loadNPCEventScriptor() override;
  void cbBattleEndDirectEnd() override;
  void battleStart() override;
  void inoutUI(bool is_in) override;
  void inoutSpeedUI(bool is_in) override;
  void registHeadPath() override;
  void openInfoBelt() override;
  void openInfoBelt(bool is_dravel) override;
  void closeInfoBelt() override;

  // The arguments that pick this battle's story battle event at the present step.
  std::vector<int32_t> storyEventArgs() const;

  int32_t _btl_id() const { return m_btl_id; }

 private:
  int32_t m_btl_id = -1;
};

}  // namespace battle
