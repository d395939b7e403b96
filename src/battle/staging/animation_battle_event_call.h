#pragma once

#include "rules/battle_enums.h"
#include "rules/result_cmd.h"
#include "shared/singleton/ozm_component.h"

class CameraShake;
class ModelControlBase;
class ModelRotateControl;

namespace battle {

// Carries out the battle events of the clips of a model or of the battle camera: at the frame the
// animator chose it has the damage staging show the action's hits, makes hit effects on the
// targets, moves and shakes the camera, turns the model to its target and ends omitted runs.
class AnimationBattleEventCall : public OZMComponent {
 public:
  NAMED_ENUM(TARGET_TYPE, int32_t, ALL, USER, ENEMY);

  void set_member_type(BATTLE5_MEMBER_TYPE member_type) { m_member_type = member_type; }
  void set_action_tag(std::string tag) { m_action_tag = std::move(tag); }
  Ref<ModelControlBase> model_control;

  // The text is a damage type: "Upper" or "Lower".
  void DammyAttack(std::string_view params);
  void Damage(std::string_view params);
  void HpCut(std::string_view params);
  void Heal(std::string_view params);
  void Buff(std::string_view params);
  void Debuff(std::string_view params);
  void Erase(std::string_view params);
  void Dispel(std::string_view params);
  void Trance(std::string_view params);

  bool ChangePlayerStepBack();
  bool ChangePlayerStepIn();
  bool SetPlacementPosition();
  // "type[/seconds]": a camera point of the placement.
  bool ChangeCamera(std::string_view params);
  // "event clip/clip/parent", clips of this character.
  bool ChangeAnimationCamera(std::string_view params);
  // "distance/seconds"
  bool CameraShake(std::string_view params);
  bool RotateTarget(float sec);
  bool RotateFront(float sec);
  void DisableAnimation(int32_t disable);
  void DisableAnimationTarget(int32_t disable);
  void DisableAnimationUserAll(int32_t disable);
  void DisableAnimationEnemyAll(int32_t disable);
  void OmitStart() {}
  void OmitEndS();
  void OmitEndE();
  // "[node/]effect" on every target.
  bool CreateTargetEffect(std::string_view params);
  bool CreateTargetEffect2D(std::string_view params);
  // "[node/]file[/target]" on the targets of the role; "%ATTR%" in the file is the blow's.
  bool CreateDummyAttackEffect(std::string_view params);
  bool CreateDamageEffect(std::string_view params);
  bool CreateHpCutEffect(std::string_view params);
  bool CreateHealEffect(std::string_view params);
  bool CreateBuffEffect(std::string_view params);
  bool CreateDebuffEffect(std::string_view params);
  bool CreateEraseEffect(std::string_view params);
  bool CreateDispelEffect(std::string_view params);
  bool CreateDummyAttackEffect2D(std::string_view params);
  bool CreateDamageEffect2D(std::string_view params);
  bool CreateHpCutEffect2D(std::string_view params);
  bool CreateHealEffect2D(std::string_view params);
  bool CreateBuffEffect2D(std::string_view params);
  bool CreateDebuffEffect2D(std::string_view params);
  bool CreateEraseEffect2D(std::string_view params);
  bool CreateDispelEffect2D(std::string_view params);

  // The sub-groups of the action that a role's effects are shown on.
  static std::vector<ResultCmdGroup> getRoleResCmdGrpList(PL3D_SKILL_ROLE role);

 private:
  bool roleEffect(PL3D_SKILL_ROLE role, std::string_view params, bool is_2d);
  static void memberEffect(BATTLE5_MEMBER_TYPE member, const std::string& node,
                           const std::string& effect, bool is_2d);
  static void disable(BATTLE5_MEMBER_TYPE member, bool disable);
  Ref<ModelRotateControl> rotate_control();
  Ref<::CameraShake> camera_shake();

  BATTLE5_MEMBER_TYPE m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  std::string m_action_tag;
  Ref<ModelRotateControl> m_rotate_control;
  Ref<::CameraShake> m_camera_shake;
  COMPONENT(AnimationBattleEventCall, OZMComponent,
            HANDLERS(DammyAttack, Damage, HpCut, Heal, Buff, Debuff, Erase, Dispel, Trance,
                     ChangePlayerStepBack, ChangePlayerStepIn, SetPlacementPosition, ChangeCamera,
                     ChangeAnimationCamera, CameraShake, RotateTarget, RotateFront,
                     DisableAnimation, DisableAnimationTarget, DisableAnimationUserAll,
                     DisableAnimationEnemyAll, OmitStart, OmitEndS, OmitEndE, CreateTargetEffect,
                     CreateTargetEffect2D, CreateDummyAttackEffect, CreateDamageEffect,
                     CreateHpCutEffect, CreateHealEffect, CreateBuffEffect, CreateDebuffEffect,
                     CreateEraseEffect, CreateDispelEffect, CreateDummyAttackEffect2D,
                     CreateDamageEffect2D, CreateHpCutEffect2D, CreateHealEffect2D,
                     CreateBuffEffect2D, CreateDebuffEffect2D, CreateEraseEffect2D,
                     CreateDispelEffect2D));
};

// Sits where a model's body clips play, and passes their battle events to the receiver above.
class AnimationBattleEventCallBridge : public Component {
 public:
  void setAnimationBattleEventCall(Ref<AnimationBattleEventCall> receiver) {
    m_receiver = std::move(receiver);
  }

 private:
  void forward(std::string_view event, const Message& argument);
  void DammyAttack(const std::string& p) { forward(__func__, p); }
  void Damage(const std::string& p) { forward(__func__, p); }
  void HpCut(const std::string& p) { forward(__func__, p); }
  void Heal(const std::string& p) { forward(__func__, p); }
  void Buff(const std::string& p) { forward(__func__, p); }
  void Debuff(const std::string& p) { forward(__func__, p); }
  void Erase(const std::string& p) { forward(__func__, p); }
  void Dispel(const std::string& p) { forward(__func__, p); }
  void Trance(const std::string& p) { forward(__func__, p); }
  void ChangeCamera(const std::string& p) { forward(__func__, p); }
  void ChangeAnimationCamera(const std::string& p) { forward(__func__, p); }
  void CameraShake(const std::string& p) { forward(__func__, p); }
  void RotateTarget(float p) { forward(__func__, p); }
  void RotateFront(float p) { forward(__func__, p); }
  void OmitEndS() { forward(__func__, {}); }
  void OmitEndE() { forward(__func__, {}); }
  void CreateTargetEffect(const std::string& p) { forward(__func__, p); }
  void CreateDamageEffect(const std::string& p) { forward(__func__, p); }
  void CreateHealEffect(const std::string& p) { forward(__func__, p); }
  void CreateBuffEffect(const std::string& p) { forward(__func__, p); }
  void CreateDebuffEffect(const std::string& p) { forward(__func__, p); }
  void ChangePlayerStepBack() { forward(__func__, {}); }
  void ChangePlayerStepIn() { forward(__func__, {}); }

  Ref<AnimationBattleEventCall> m_receiver;
  COMPONENT(AnimationBattleEventCallBridge, Component,
            HANDLERS(DammyAttack, Damage, HpCut, Heal, Buff, Debuff, Erase, Dispel, Trance,
                     ChangeCamera, ChangeAnimationCamera, CameraShake, RotateTarget, RotateFront,
                     OmitEndS, OmitEndE, CreateTargetEffect, CreateDamageEffect, CreateHealEffect,
                     CreateBuffEffect, CreateDebuffEffect, ChangePlayerStepBack,
                     ChangePlayerStepIn));
};

}  // namespace battle
