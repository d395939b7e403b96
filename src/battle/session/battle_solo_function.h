#pragma once

#include "battle/session/battle_function_base.h"

namespace battle {

// What the end request reports of each battle of a stage: the player's input text, and which
// enemies were defeated.
class BattleEndReport {
 public:
  void reset(int32_t battle_max);
  // Kept only during the first battle.
  void setFirstInputCmd(const std::string& input_cmd, int32_t battle_count);
  // Nothing for an index outside the stage.
  void setReport(const std::string& input_cmd, int32_t enemy_dead_bit, int32_t battle_idx,
                 int32_t battle_count);

  std::string m_first_input_cmd;
  std::vector<std::string> m_input_cmds;
  std::vector<int32_t> m_enemy_dead_bits;
};

// Battles that the rules on the device, or the game server, compute: explore, story and alchemist
// battles. It keeps each battle's input text and defeated enemies for the end request.
class BattleSoloFunction : public BattleFunctionBase {
 public:
  bool initialize(BATTLE5_MODE mode, bool is_2d) override;
  void battleEnd() override;
  void updateContinueMode() override;
  void setFirstInputCmd(const std::string& input_cmd) override;
  void setReport(const std::string& input_cmd, int32_t enemy_dead_bit) override;
  void updateReport() override;
  std::optional<std::vector<std::string>> getInputCmds() const override {
    return m_report.m_input_cmds;
  }
  std::optional<std::vector<int32_t>> getEnemyDeadBits() const override {
    return m_report.m_enemy_dead_bits;
  }
  bool isGameEnd() const override;

 protected:
  void cbBattleSetup() override;
  void cbRoomComeback() override;
  void _battleStart() override;

 private:
  // Stops at the first step that fails.
  bool setUpRules();
  void onObjectsBuilt();

  BattleEndReport m_report;
};

}  // namespace battle
