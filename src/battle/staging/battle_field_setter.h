#pragma once

#include "battle/staging/battle_camera_manage.h"
#include "battle/staging/battle_manage_base.h"
#include "rules/rules_enums.h"

namespace battle {

// The front door of the 3D field: it puts the placement, model and camera managers on its own
// object, and sets the placement, the map, the commanders, the enemy and the camera.
class BattleFieldSetter : public BattleManageBase<BattleFieldSetter> {
 public:
  static constexpr std::string_view DEFAULT_PLACEMENT = "placement_small";
  static constexpr int32_t DEFAULT_MAP = 1000;

  void onCreate() override;

  virtual bool SettingPlacementManage();
  bool SettingModelManage();
  bool SettingCameraManage();

  // An empty name is the small default placement.
  void SettingPlacement(const std::string& placement_name, Callback<void(bool)> ret_callback,
                        bool use_alchemist);
  // Always calls back, with or without a map; a negative id is the default map.
  void SettingMap(int32_t map_id, Action end_callback);
  void SettingPlayer(int32_t number, BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                     int32_t costume_id, std::optional<std::vector<int32_t>> parts_ids,
                     bool is_matching, Callback<void(bool)> res_callback);
  void SettingEnemy(int32_t number, BATTLE5_MEMBER_TYPE member_type, const std::string& model_id,
                    int32_t enemy_id, Callback<void(bool)> res_callback);
  bool SettingCamera(CAMERA_TYPE type, float move_sec);
  void DeleteModel(BATTLE5_MEMBER_TYPE member_type);
  Vec3 GetPlayerPosition(BATTLE5_MEMBER_TYPE member_type) const;

 private:
  COMPONENT(BattleFieldSetter, BattleManageBase<BattleFieldSetter>);
};

}  // namespace battle
