/*
 * Carries requests for the field through to the managers, which are looked up anew at each call,
 * so a missing one gives a failure result and not a crash. Commanders and the enemy follow the
 * same path: compare the member's present model with the wanted one, reuse it or delete and load
 * it, then reset its state, stand it at its place and report through the callback. That callback
 * runs before the call returns when a model is reused or the request is refused, and from the load
 * otherwise. Positions are read when a model is placed and are not followed afterwards, so the
 * placement belongs before the models.
 */
#include "battle/staging/battle_field_setter.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "battle/defs/battle_defs.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/battle_placement_manage.h"
#include "battle/staging/map_loader.h"
#include "fx/game/effect_mgr.h"
#include "models/motion/model_control_base.h"

REGISTER_COMPONENT(battle::BattleFieldSetter);

namespace battle {

// Runs for each manager created, because the shared base calls it from onCreate; the check keeps
// the effects from being initialised again by the second and later managers.
void prepareBattleServices() {
  ServiceLocator<FileLoader>::Instance()->initialize();
  const Ref<EffectMgr> effects = EffectMgr::Instance();
  if (!effects->is_initialize()) effects->initialize();
}

namespace {

using Member = BATTLE5_MEMBER_TYPE;

// Stands a commander at its place, facing the enemy's.
void placePlayer(const BattleModelManage::ModelInfo& info, Member member_type) {
  const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance();
  if (!placement) return;
  info.SetPosition(placement->GetPlayerPosition(member_type));
  // The turn is computed from the model's own transform, so the position and a neutral rotation
  // have to be in place before it; a reused model may still hold its last rotation.
  info.SetRotation(Quat(1, 0, 0, 0));
  info.SetRotation(info.CalcQuaternionDirectionToPositionXZ(placement->GetEnemyPosition()));
}

// Stands the enemy at its place, facing the commanders: models face +Z as they are made.
void placeEnemy(const BattleModelManage::ModelInfo& info) {
  if (const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance()) {
    info.SetPosition(placement->GetEnemyPosition());
    info.SetRotation(Quat(1, 0, 0, 0));
    info.SetRotation(info.CalcQuaternionDirectionToPositionXZ(placement->GetRootPosition()));
  }
}

}  // namespace

void BattleFieldSetter::onCreate() {
  BattleManageBase::onCreate();
  SettingPlacementManage();
  SettingModelManage();
  SettingCameraManage();
}

// Adding the component is what makes the singleton available, so success is judged by asking for
// the instance again. An existing manager is kept.
bool BattleFieldSetter::SettingPlacementManage() {
  if (BattlePlacementManage::instance()) return true;
  object()->addComponent<BattlePlacementManage>();
  return BattlePlacementManage::instance() != nullptr;
}

bool BattleFieldSetter::SettingModelManage() {
  if (BattleModelManage::instance()) return true;
  object()->addComponent<BattleModelManage>();
  return BattleModelManage::instance() != nullptr;
}

// Unlike the other two managers, an existing camera manager is set up again here, and the result
// is that of its setup.
bool BattleFieldSetter::SettingCameraManage() {
  if (!BattleCameraManage::instance()) object()->addComponent<BattleCameraManage>();
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  return camera && camera->SettingCamera();
}

void BattleFieldSetter::SettingPlacement(const std::string& placement_name,
                                         Callback<void(bool)> ret_callback, bool use_alchemist) {
  const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance();
  if (!placement) return ret_callback(false);
  placement->LoadPlacement(placement_name.empty() ? std::string(DEFAULT_PLACEMENT) : placement_name,
                           std::move(ret_callback), use_alchemist);
}

// A map that is already loaded calls back at once. Otherwise the held maps are released before the
// new one is requested, and the callback ignores the loaded pointer, so a caller learns that
// loading ended and not whether it worked. An id of -1 becomes 1000.
void BattleFieldSetter::SettingMap(int32_t map_id, Action end_callback) {
  if (map_id < 0) map_id = DEFAULT_MAP;
  const Ref<MapLoader> loader = MapLoader::Instance();
  if (loader->GetMapModel(map_id)) return end_callback();
  loader->ReleaseAllMapModels();
  loader->LoadMapModelAsync(map_id, [end_callback](Ptr<MapModel>) { end_callback(); });
}

void BattleFieldSetter::SettingPlayer(int32_t number, Member member_type, DRAVEL_TYPE dravel_type,
                                      int32_t costume_id,
                                      std::optional<std::vector<int32_t>> parts_ids,
                                      bool is_matching, Callback<void(bool)> res_callback) {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  if (!models || !BattleDefs::isUserMember(member_type)) return res_callback(false);
  const BattleModelManage::ModelInfo* info = models->GetModelInfo(member_type);
  // A member whose model is still loading has no info yet, so a repeated request also lands here:
  // the pending slot is dropped and a load starts under the new ticket. If the tickets differ, the
  // earlier request ends with false.
  if (!info || !info->isSameModel(dravel_type, costume_id, parts_ids)) {
    models->DeleteModel(member_type);
    const auto on_model = [member_type, is_matching,
                           res_callback](const BattleModelManage::ModelInfo* made) {
      if (!made) return res_callback(false);
      made->control()->playWaitAnimation(false, is_matching);
      placePlayer(*made, member_type);
      res_callback(true);
    };
    return models->CreatePlayer(number, dravel_type, costume_id, std::move(parts_ids), member_type,
                                bind(this, on_model));
  }
  const Ref<ModelControlBase> control = info->control();
  const bool in_battle = sceneMgr().isNowSceneID(SCENE_BATTLE);
  // During battle a downed commander keeps its status and pose; in any other case the reused model
  // goes back to a clean waiting state.
  if (!in_battle || !control->isDownState()) {
    control->clearStatus();
    control->playWaitAnimation(false, false);
  }
  placePlayer(*info, member_type);
  res_callback(true);
}

void BattleFieldSetter::SettingEnemy(int32_t number, Member member_type,
                                     const std::string& model_id, int32_t enemy_id,
                                     Callback<void(bool)> res_callback) {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  if (!models || !BattleDefs::isEnemyMember(member_type)) return res_callback(false);
  const BattleModelManage::ModelInfo* info = models->GetModelInfo(member_type);
  // Only the model id is compared, so one model can serve different enemies in turn; that is why
  // the reuse path sets the enemy id again.
  if (!info || !info->isSameModel(model_id)) {
    models->DeleteModel(member_type);
    const auto on_model = [enemy_id, res_callback](const BattleModelManage::ModelInfo* made) {
      if (!made) return res_callback(false);
      made->control()->setEnemyID(enemy_id);
      made->control()->playWaitAnimation();
      placeEnemy(*made);
      res_callback(true);
    };
    return models->CreateEnemy(number, model_id, member_type, bind(this, on_model));
  }
  info->control()->clearStatus();
  info->control()->setEnemyID(enemy_id);
  info->control()->playWaitAnimation();
  placeEnemy(*info);
  res_callback(true);
}

bool BattleFieldSetter::SettingCamera(CAMERA_TYPE type, float move_sec) {
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  if (!camera) return false;
  return camera->ChangeCamera({.type = type, .move_time = move_sec});
}

void BattleFieldSetter::DeleteModel(Member member_type) {
  if (const Ref<BattleModelManage> models = BattleModelManage::instance()) {
    models->DeleteModel(member_type);
  }
}

// Gives the origin when there is no placement manager or the member is not a user member.
Vec3 BattleFieldSetter::GetPlayerPosition(Member member_type) const {
  const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance();
  if (!placement || !BattleDefs::isUserMember(member_type)) return Vec3(0);
  return placement->GetPlayerPosition(member_type);
}

}  // namespace battle
