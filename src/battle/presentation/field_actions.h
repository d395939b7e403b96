#pragma once

#include "battle/presentation/battle_direction_base.h"

namespace battle {

// What the presentations of the 3D field share: the folder of their scripts, the model actions
// that a script registers and starts with its signal, and the commanders' bursts, whose scripts
// move the models. A presentation holds one and stages through it, and counts the model actions
// that run: the action is busy while one does.
class FieldActions : public Object {
 public:
  using Staging = BattleDirectionBase::Staging;
  static constexpr std::string_view DIRECT_3D_HEAD_PATH = "script/battle/3d/";

  // How a presentation shows the commanders' bursts.
  struct BurstLooks {
    // The script of a commander's burst gauge that enters a state, on the player's side or the
    // other; none for a state that shows nothing.
    std::string_view (*script_name)(USER_BURST_GAUGE_STATE state,
                                    bool is_user) = &playerBurstScriptName;
    // Whether the burst entry and break of a commander on the player's side move its model; the
    // other side's always do.
    bool moves_user_model = true;
    // Whether the changes of one burst state play as one presentation only within one side.
    bool merges_by_side = false;
  };

  // The base's set-up, then the 3D folder in front of the common one, and the mode's folder in
  // front of that.
  static bool initialize(BattleDirectionBase& direction, BATTLE5_MODE battle_mode);
  // The player's burst scripts, for either side.
  static std::string_view playerBurstScriptName(USER_BURST_GAUGE_STATE state, bool is_user);
  // The damage staging hears that the HUD has shown the hit, and takes its next.
  static void notifyHudShown();

  // Registers the group's model action with the script that stages the group: it starts with the
  // script's signal. A script that ends without its signal takes its actions along, so the next
  // skill never plays this one's.
  void registerAction(const BattleDirectionBase& direction, int32_t action_type,
                      const ResultCmdGroup& group, const Ptr<ScriptorBase>& scriptor);
  // Hands the group's model action to the battle action manager, to end through `on_end`; false
  // without the manager.
  static bool preregistAction(int32_t action_type, const ResultCmdGroup& group, Action on_end);
  // Hands the oldest model action that the script registered to the battle action manager; false
  // when the script registered none.
  bool preregistOwn(const ScriptorBase& scriptor, Action on_end);
  // Starts the oldest model action that the battle action manager holds, counting it in
  // `action_num` until it ends; one that does not start is not counted.
  static void playPreRegistAction(int32_t& action_num);
  // The model actions that the scripts were to start go with them.
  void dropRegistered() { m_registered.clear(); }
  // Nothing is staged, waiting or postponed: a battle's start.
  void clearStaging(BattleDirectionBase& direction);
  // A commander's burst gauge enters a state: a break goes first, the changes of one state play as
  // one presentation, and the script moves the models as the looks say, each model action
  // starting at the script's signal, heard by `play_signal`. A state that no script shows is
  // dropped, with the changes gathered into it.
  void stageBurst(BattleDirectionBase& direction, Staging& staging, const BurstLooks& looks,
                  Callback<void(ScriptorBase&)> play_signal);

 private:
  // A model action that waits for its script's signal.
  struct Registered {
    Ptr<ScriptorBase> scriptor;
    int32_t action_type = 0;
    ResultCmdGroup group;
  };

  static void takeBreakFirst(Staging& staging);
  static void mergeSameState(Staging& staging, bool merges_by_side);

  std::vector<Registered> m_registered;
};

}  // namespace battle
