#pragma once

#include "battle/session/battle_solo_function.h"
#include "engine/core/awaitables.h"

namespace battle {

// Battles against another player's decks, whose result commands the server computed when it
// started them; they are replayed by the rules on the device and reported like a solo battle.
// The opponent's commanders stand on a field, which the PvP model manager keeps.
class BattlePvPFunction : public BattleFunctionBase {
 public:
  DRAVEL_OPERATE_MODE _dravel_operate_mode() const override {
    return DRAVEL_OPERATE_MODE::PLAY_RESCMD_LOG;
  }
  void set_dravel_operate_mode(DRAVEL_OPERATE_MODE) override {}
  bool initialize(BATTLE5_MODE mode, bool is_2d) override;
  void release() override;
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
  int32_t field_id() const { return m_field_id; }

 protected:
  // False when there is nothing to fight.
  virtual bool DoInitialize();
  bool createMgrInstance() override;
  void cbBattleSetup() override;
  void _battleStart() override;

  // Stands the field up: the camera, the map and its placement, then the commanders. The callback
  // says whether all of it came.
  Routine createObjec(Callback<void(bool)> end_callback);
  // The first two stages: the camera at the field's point "target", and the field's map with its
  // placement. Each answers whether it came.
  static Pending<bool> loadCameraPoint();
  Pending<bool> loadMap() const;
  // The opponent's commanders, from ENEMY1 to ENEMY4, each at its own place. The player's own side
  // stands on its panels, not on the field.
  virtual Routine loadCharacter(Callback<void(bool)> end_callback);
  // The commanders from `member_type` on.
  virtual Routine loadCharacter(BATTLE5_MEMBER_TYPE member_type, Callback<void(bool)> end_callback);
  // Makes the member's commander model, at the place of `placement`.
  static Pending<bool> createCommander(BATTLE5_MEMBER_TYPE member_type,
                                       BATTLE5_MEMBER_TYPE placement);
  // Starts the battle once the field stands; a field that did not come leaves it unstarted, and
  // the player is told.
  void onFieldBuilt(bool is_built);

  BattleEndReport m_report;
  int32_t m_field_id = 0;
};

// Live battles against another player through the PvP room server; the device sets no rules up.
class BattlePvPOnlineFunction : public BattlePvPFunction {
 public:
  DRAVEL_OPERATE_MODE _dravel_operate_mode() const override { return m_dravel_operate_mode; }
  void set_dravel_operate_mode(DRAVEL_OPERATE_MODE mode) override { m_dravel_operate_mode = mode; }

 protected:
  bool DoInitialize() override;
  void cbBattleSetup() override;
  void _battleStart() override;
  // The battle taken up again as the room sent it: the screen's parts start from its state, and
  // the room's next phase goes on from there.
  void cbRoomComeback() override;
  Routine loadCharacter(Callback<void(bool)> end_callback) override;
  Routine loadCharacter(BATTLE5_MEMBER_TYPE member_type,
                        Callback<void(bool)> end_callback) override;

 private:
  static std::optional<BATTLE5_MEMBER_TYPE> nextEnemyToStand(
      const std::vector<BATTLE5_MEMBER_TYPE>& stood);

  // Where the next enemy commander stands.
  BATTLE5_MEMBER_TYPE m_place_member_type = BATTLE5_MEMBER_TYPE::ENEMY1;
};

}  // namespace battle
