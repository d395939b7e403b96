#pragma once

#include "engine/prelude.h"
#include "shared/masterdata/game_enums.h"

class ModelControlBase;

namespace proto {
struct AvatarShopBuyReceiveData;
}

// What models need of the features above them, which they cannot include. Each is
// unconnected while its feature is not running, and the models then do without.
struct ModelHost {
  // A model enters a battle: the receiver of its clips' battle events goes on it.
  static inline Event<Ref<ModelControlBase>, BATTLE5_MEMBER_TYPE, const std::string&> enters_battle;
  // Then the battle's action manager, when there is one, registers the member's action tag.
  static inline Event<BATTLE5_MEMBER_TYPE, const std::string&> registers_action_tag;
  // Shortens the current action of the battle's staging.
  static inline Action omit_action;
  // Plays the play list of that tag as the current action, between those members. `on_start` hears
  // whether it started, and `on_end` when it has ended.
  static inline Callback<void(const std::string& tag, const std::string& list,
                              BATTLE5_MEMBER_TYPE acting, BATTLE5_MEMBER_TYPE target, Action on_end,
                              Callback<void(bool started)> on_start)>
      change_action_play_list;
  // What the staging of a result command on a model needs of a battle member.
  struct BattleMember {
    bool has_data = false;      // the member takes part in the battle
    bool is_commander = false;  // and is a commander
    Ref<SceneObject> target;    // where its effects aim, when it says
    float effect_scale = 1;
    Ref<ModelControlBase> model;
    bool has_death_play_list = false;  // its fall is a play list of its own
  };
  static inline Callback<BattleMember(BATTLE5_MEMBER_TYPE)> battle_member;
  static inline Callback<bool()> is_pvp_mode;
  // Where a user or the first enemy stands.
  static inline Callback<std::optional<Vec3>(BATTLE5_MEMBER_TYPE)> placement_of;
  static inline Callback<bool(BATTLE5_MEMBER_TYPE)> is_player_member;
  // True once the member has cried out in the present skill, and for a dummy; `damage_voiced`
  // tells that it just has. Answered by the battle's presentation while it lives.
  static inline Callback<bool(BATTLE5_MEMBER_TYPE)> withholds_damage_voice;
  static inline Callback<void(BATTLE5_MEMBER_TYPE)> damage_voiced;
  // True for a commander whose burst gauge is in any state but `BURST`.
  static inline Callback<bool(BATTLE5_MEMBER_TYPE)> is_outside_burst;
  // Shows or hides every map model, and answers true.
  static inline Callback<bool(bool shown)> show_map;
  // An explore event of a clip, for the explore stage while it runs.
  static inline Action explore_change_animation;
  static inline Callback<void(const proto::AvatarShopBuyReceiveData&)> avatar_part_bought;

  // For puppets. Without `bind_voices` they stay silent.
  static inline Callback<bool()> is_changing_scene;
  static inline Callback<void(const std::string& archive, Action on_bound)> bind_voices;
  static inline Callback<void(const std::string& archive)> unbind_voices;
};
