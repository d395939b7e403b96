#pragma once

#include "battle/staging/battle_manage_base.h"
#include "models/chara_model.h"
#include "rules/rules_enums.h"

class ModelAnimation;

namespace battle {

// The model of each battle member: the commanders' avatars and the enemy. A model is reused while
// its member keeps its commander type, costume and parts, or its enemy model.
class BattleModelManage : public BattleManageBase<BattleModelManage> {
 public:
  static constexpr std::string_view PLAYER_TARGET_NODE_NAME = "chr_Spine1";
  static constexpr std::string_view SUMMONS_TARGET_NODE_NAME = "chr_card";
  static constexpr std::string_view ENEMY_TARGET_NODE_NAME_FMT = "chr_target_0{0:d}";
  static constexpr int32_t SUMMON_KNIGHT_COSTUME_ID = 36;
  static constexpr size_t kSlots = 12;

  // One member's model.
  struct ModelInfo {
    // The ticket of its load: a load that ends for another ticket is thrown away.
    int32_t number = 0;
    Ptr<CharaModel> chara_model;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    int32_t costume_id = 0;
    std::optional<std::vector<int32_t>> parts_ids;
    std::string model_id;

    Ref<ModelControlBase> control() const;
    Ref<ModelAnimation> model_anim() const;
    Ref<SceneObject> transform() const { return chara_model ? chara_model->model() : nullptr; }
    void SetPosition(Vec3 position) const { transform()->set_position(position); }
    void SetRotation(Quat rotation) const { transform()->set_rotation(rotation); }
    Vec3 GetPosition() const { return transform()->position(); }
    Quat GetRotation() const { return transform()->rotation(); }
    Ref<SceneObject> GetNodeTransform(std::string_view node_name) const;
    bool isSameModel(DRAVEL_TYPE type, int32_t costume,
                     const std::optional<std::vector<int32_t>>& parts) const;
    bool isSameModel(std::string_view id) const { return model_id == id; }
    Quat CalcQuaternionDirectionToPositionXZ(Vec3 pos) const;
  };
  using OnModel = Callback<void(const ModelInfo*)>;

  void onCreate() override;

  // A member's record, while its model is in the scene.
  const ModelInfo* GetModelInfo(BATTLE5_MEMBER_TYPE member_type) const;
  const std::array<std::optional<ModelInfo>, kSlots>& modelinfos() const { return m_modelinfos; }
  void CreatePlayer(int32_t number, DRAVEL_TYPE dravel_type, int32_t costume_id,
                    std::optional<std::vector<int32_t>> parts_ids, BATTLE5_MEMBER_TYPE member_type,
                    OnModel callback);
  void CreateEnemy(int32_t number, const std::string& model_id, BATTLE5_MEMBER_TYPE member_type,
                   OnModel callback);
  void DeleteModel(BATTLE5_MEMBER_TYPE member_type);
  bool Attach(BATTLE5_MEMBER_TYPE member_type, std::string_view attach_name,
              Ref<SceneObject> attach_object, bool is_active);
  void SetActiveAll(bool is_active);
  void ClearAllModelStatus();
  void ClearAllCancelAction();
  void ChangePlayerStepBack(std::span<const BATTLE5_MEMBER_TYPE> damage_member_list);
  void ChangePlayerStepIn();
  bool SetDirection(Vec3 look_position, BATTLE5_MEMBER_TYPE member_type);

 private:
  // The loaded model, when its slot still waits for that ticket; else nothing, and the model goes.
  ModelInfo* takeLoaded(BATTLE5_MEMBER_TYPE member_type, int32_t number,
                        const Ptr<CharaModel>& model);
  void aimAtEnemyMembers(const ModelInfo& info);
  void aimAtCommander(const ModelInfo& info, BATTLE5_MEMBER_TYPE member_type);

  std::array<std::optional<ModelInfo>, kSlots> m_modelinfos;
  COMPONENT(BattleModelManage, BattleManageBase<BattleModelManage>);
};

}  // namespace battle
