#pragma once

#include "engine/prelude.h"
#include "shared/masterdata/game_enums.h"

class ModelControlBase;

namespace engine {
class Template;
}
namespace chr {
class ChrEquipController;
class ChrModel;
}  // namespace chr

namespace battle {

// One loaded character, as `chr::ChrLoader` hands it out.
class CharaModel : public Object {
 public:
  enum class SettingType { Battle, Explore };

  // An enemy or other character, from a template named for its model object plus "_pack".
  bool Initialize(const Ptr<Template>& obj);
  // A commander, from its finished body.
  bool Initialize(Ref<SceneObject> model, DRAVEL_TYPE dravel_type, int32_t model_type);
  void Release() { destroy(std::exchange(m_model, nullptr)); }

  // Each calls back once the model's attachments are on.
  void BattleSetup(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type, Action end_callback);
  void ExploreSetup(int32_t costume_id, Action end_callback);
  void LoadAttachItem(SettingType type, Action end_callback);

  Ref<SceneObject> model() const { return m_model; }
  Ref<ModelControlBase> control() const { return m_control; }
  DRAVEL_TYPE dravel_type() const { return m_dravel_type; }
  Ref<chr::ChrModel> chr_model() const { return m_chr_model; }
  Ref<chr::ChrEquipController> chr_equip() const { return m_chr_equip; }
  std::string action_tag() const;

 private:
  bool addControl(std::string_view model_name);
  void attachItem(const Ptr<Template>& item, std::string_view node, bool is_active);
  void hideNode(std::string_view name);

  Ref<SceneObject> m_model;
  Ref<ModelControlBase> m_control;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  Ref<chr::ChrModel> m_chr_model;
  Ref<chr::ChrEquipController> m_chr_equip;
};

}  // namespace battle
