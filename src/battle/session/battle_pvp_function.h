#pragma once

#include "battle/session/battle_solo_function.h"

namespace battle {

// Battles against another player's decks, whose result commands the server computed when it
// started them; they are replayed by the rules on the device and reported like a solo battle.
class BattlePvPFunction : public BattleFunctionBase {
 public:
  DRAVEL_OPERATE_MODE _dravel_operate_mode() const override {
    return DRAVEL_OPERATE_MODE::PLAY_RESCMD_LOG;
  }
  void set_dravel_operate_mode(DRAVEL_OPERATE_MODE) override {}
  bool initialize(BATTLE5_MODE mode, bool is_2d) override;
  void battleEnd() override;
  void setFirstInputCmd(const std::string& input_cmd) override;
  void setReport(const std::string& input_cmd, int32_t enemy_dead_bit) override;
  std::optional<std::vector<std::string>> getInputCmds() const override {
    return m_report.m_input_cmds;
  }
  std::optional<std::vector<int32_t>> getEnemyDeadBits() const override {
    return m_report.m_enemy_dead_bits;
  }
  bool isGameEnd() const override;

 protected:
  virtual void DoInitialize();
  bool createMgrInstance() override;
  void cbBattleSetup() override;
  void _battleStart() override;

  BattleEndReport m_report;
};

// Live battles against another player through the PvP room server; the device sets no rules up.
class BattlePvPOnlineFunction : public BattlePvPFunction {
 public:
  DRAVEL_OPERATE_MODE _dravel_operate_mode() const override { return m_dravel_operate_mode; }
  void set_dravel_operate_mode(DRAVEL_OPERATE_MODE mode) override { m_dravel_operate_mode = mode; }

 protected:
  void DoInitialize() override;
  void cbBattleSetup() override;
  void _battleStart() override;
};

}  // namespace battle
