#pragma once

#include "battle/session/battle_function_base.h"
#include "net/room/room_messages.h"

namespace battle {

// A raid of several players, whose battles the battle room server drives.
class BattleTeamFunction : public BattleFunctionBase {
 public:
  bool initialize(BATTLE5_MODE mode, bool is_2d) override;
  void updateContinueMode() override;
  bool isNextBattle() const override { return !isGameEnd(); }
  bool isGameEnd() const override;
  bool isGameNextStart() const override;
  // The room's member of that type; none outside a room.
  virtual const std::optional<room::RoomMemberInfo>& getRoomMemberInfo(
      BATTLE5_MEMBER_TYPE member_type) const;

 protected:
  // The room hears that this battle is set up: "LoadingFinish" or, later, "GameNextFinish".
  void tellRoomSetUp() const;
  void cbBattleSetup() override;
  void cbRoomComeback() override;
  void _battleStart() override;
  void onObjectsBuilt();

 private:
  void standModelsAsTheyAre();
};

// Races between rooms: gimmick icons and no continues.
class BattleTeamRaceFunction : public BattleTeamFunction {
 public:
  void release() override;
  // A battle that ends while the room still has the race's end to apply runs on until then.
  void battleEnd() override;
  void updateContinueMode() override {}
  // The member of the player's own race room.
  const std::optional<room::RoomMemberInfo>& getRoomMemberInfo(
      BATTLE5_MEMBER_TYPE member_type) const override;

 protected:
  void cbBattleSetup() override;
  void _battleStart() override;
};

}  // namespace battle
