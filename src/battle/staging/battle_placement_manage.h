#pragma once

#include <array>

#include "battle/staging/battle_manage_base.h"
#include "rules/rules_enums.h"
#include "shared/global/const.h"

namespace battle {

enum class CAMERA_TYPE : int32_t;

// The layout of the 3D field: its origin, where the enemy stands, a place for each commander and
// the named camera points. Loaded from a small text of lines such as
//
//   Root,0,0,0
//   Enemy,0,0,6
//   Player,0,-1.5,0,0,-1.5,0,3
//   Camera,0,0,4,-7,0,1.2,3,32,0.3,0
class BattlePlacementManage : public BattleManageBase<BattlePlacementManage> {
 public:
  static constexpr std::string_view DIRECORY_NAME = "text/Placement";
  static constexpr std::string_view FILE_TABLE_EXENTION = ".txt";
  static constexpr std::string_view TEXT_SEPARATE = ",";
  static constexpr std::string_view ALCHEMIST_ATTACHMENT = "_alchemist";

  NAMED_ENUM(PLACEMENT_CAMERA, int32_t, All, Target, Select, Back, Room, Player1, Player2, Player3,
             Player4, Matching, Max);
  NAMED_ENUM(PLACEMENT_COMMAND, int32_t, None, Root, Enemy, Player, Camera);
  NAMED_ENUM(PLACEMENT_TYPE, int32_t, Near, Far);

  struct PlacementInfo {
    struct Enemy {
      Vec3 enemy_position{0};
    };
    struct Player {
      Vec3 player_position{0};
      // Where an enemy that steps up to this commander stands, in the world.
      Vec3 enemy_position{0};
    };
    struct Camera {
      Vec3 camera_position{0};
      Vec3 target_position{0};
      float field_of_view = 0;
      float near_clip = 0;
      // A glide that leaves this camera is instant.
      bool move_skip = false;
    };

    std::string name;
    Vec3 root_position{0};
    Enemy enemy_info;
    std::array<Player, Const::BATTLE5_USER_MAX> players{};
    std::array<Camera, toInt(PLACEMENT_CAMERA::Max)> cameras{};

    void initialize(std::string placement_name) { *this = {.name = std::move(placement_name)}; }
    Vec3 GetRootPosition() const { return root_position; }
    Vec3 GetEnemyPosition() const { return root_position + enemy_info.enemy_position; }
    const Player* GetPlayer(int32_t idx) const;
    Vec3 GetPlayerPosition(int32_t idx) const;
    const Camera* GetCamera(PLACEMENT_CAMERA placement_camera) const;
  };

  void onCreate() override;

  // Calls back whether the placement is there; one already held is not read again.
  void LoadPlacement(const std::string& placement_name, Callback<void(bool)> ret_callback,
                     bool is_use_alchemist);
  static void LoadPlacement(PlacementInfo& placement_info, const std::string& placement_name,
                            std::string_view text);

  const PlacementInfo& _placement_info() const { return m_placement_info; }

  // The own commander stands in place 0, and the others keep their order after it.
  static int32_t GetPlayerIndex(BATTLE5_MEMBER_TYPE member_type);
  // The user members by the place where each stands, from place 0.
  static std::array<BATTLE5_MEMBER_TYPE, 4> PlayersByPlace();
  const PlacementInfo::Player* GetPlayer(BATTLE5_MEMBER_TYPE member_type) const;
  Vec3 GetPlayerPosition(BATTLE5_MEMBER_TYPE member_type) const;
  Vec3 GetEnemyPosition() const { return m_placement_info.GetEnemyPosition(); }
  Vec3 GetRootPosition() const { return m_placement_info.GetRootPosition(); }
  // The acting member decides a `Player` camera: see `cameraIndexOf`.
  const PlacementInfo::Camera* GetCamera(CAMERA_TYPE cam_type) const;
  static std::optional<int32_t> cameraIndexOf(CAMERA_TYPE cam_type, BATTLE5_MEMBER_TYPE member);

  bool SetDirectionEnemy();
  bool SetDirectionPlayer(int32_t idx);

  static PLACEMENT_COMMAND ConvertString2PlacementCommand(std::string_view str);
  static PLACEMENT_TYPE ConvertString2PlacementType(std::string_view str);

 private:
  PlacementInfo m_placement_info;
  COMPONENT(BattlePlacementManage, BattleManageBase<BattlePlacementManage>);
};

}  // namespace battle
