#pragma once

#include "rules/battle_enums.h"
#include "rules/result_cmd.h"
#include "shared/singleton/ozm_component.h"

class AttachControl;
class CameraShake;
class ModelControlBase;
class ModelRotateControl;

namespace chr {
class ChrModel;
}

namespace animation_event {

// Whom a role's effect is shown on.
NAMED_ENUM(TARGET_TYPE, int32_t, ALL, USER, ENEMY);

// Which sub-groups of the action an effect event is shown on: those whose first command is `cmd`
// and, when there are patterns, whose arguments fit one of them. An empty position of a pattern
// takes any value.
struct TargetResultCmd {
  BATTLE5_RESULT_CMD cmd = BATTLE5_RESULT_CMD::ERR;
  std::vector<std::vector<std::optional<int64_t>>> argss;

  bool fits(const battle::ResultCmd& command) const;
};

}  // namespace animation_event

namespace battle {

// Carries out the battle events of the clips of a model or of the battle camera: at the frame the
// animator chose it has the damage staging show the action's hits, makes hit effects on the
// targets, moves and shakes the camera, turns the model to its target, shows and hides what it
// holds, and ends omitted runs.
class AnimationBattleEventCall : public OZMComponent {
 public:
  // Puts the receiver on a model that enters a battle of any kind, and a bridge on the object that
  // plays its body's clips.
  static void attachTo(Ref<ModelControlBase> control, BATTLE5_MEMBER_TYPE member_type,
                       const std::string& action_tag);

  void set_member_type(BATTLE5_MEMBER_TYPE member_type) { m_member_type = member_type; }
  void set_action_tag(std::string tag) { m_action_tag = std::move(tag); }

  Ref<SceneObject> mySceneObject() const { return object(); }
  // Looked up on first use; what is not found is looked for again on the next.
  Ref<AttachControl> attach_control();
  Ref<chr::ChrModel> chr_model();
  Ref<::CameraShake> camera_shake();
  Ref<ModelRotateControl> rotate_control();

  // Decides whether the attack goes on into another; without one it never does.
  void SetAttackNext(Callback<bool()> attack_next) { m_attack_next = std::move(attack_next); }

  // "part[/clip]": shows a part of the commander's body, or else an attachment, and plays its clip.
  bool ShowAttach(std::string_view params);
  // "part"
  bool HideAttach(std::string_view params);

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
  bool ChangeNextAttack();
  // "type[/seconds]": a camera point of the placement.
  bool ChangeCamera(std::string_view params);
  // "event clip/clip/parent", clips of this character.
  bool ChangeAnimationCamera(std::string_view params);
  // "distance/seconds"
  bool CameraShake(std::string_view params);
  bool RotateTarget(float sec);
  bool RotateFront(float sec);
  void DisableAnimation(std::optional<int32_t> disable);
  void DisableAnimationTarget(std::optional<int32_t> disable);
  void DisableAnimationUserAll(std::optional<int32_t> disable);
  void DisableAnimationEnemyAll(std::optional<int32_t> disable);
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
  bool showPart(const std::vector<std::string>& p, bool is_shown);

  Ref<ModelRotateControl> m_rotate_control;
  Callback<bool()> m_attack_next;
  Ref<AttachControl> m_attach_control;
  Ref<chr::ChrModel> m_chr_model;
  Ref<::CameraShake> m_camera_shake;
  BATTLE5_MEMBER_TYPE m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  std::string m_action_tag;

 public:
  Ref<ModelControlBase> model_control;

 private:
  COMPONENT(AnimationBattleEventCall, OZMComponent,
            HANDLERS(ShowAttach, HideAttach, DammyAttack, Damage, HpCut, Heal, Buff, Debuff, Erase,
                     Dispel, Trance, ChangePlayerStepBack, ChangePlayerStepIn, SetPlacementPosition,
                     ChangeNextAttack, ChangeCamera, ChangeAnimationCamera, CameraShake,
                     RotateTarget, RotateFront, DisableAnimation, DisableAnimationTarget,
                     DisableAnimationUserAll, DisableAnimationEnemyAll, OmitStart, OmitEndS,
                     OmitEndE, CreateTargetEffect, CreateTargetEffect2D, CreateDummyAttackEffect,
                     CreateDamageEffect, CreateHpCutEffect, CreateHealEffect, CreateBuffEffect,
                     CreateDebuffEffect, CreateEraseEffect, CreateDispelEffect,
                     CreateDummyAttackEffect2D, CreateDamageEffect2D, CreateHpCutEffect2D,
                     CreateHealEffect2D, CreateBuffEffect2D, CreateDebuffEffect2D,
                     CreateEraseEffect2D, CreateDispelEffect2D));
};

// Sits where a model's body clips play, and passes the showing and hiding of attached parts, the
// only battle events that body clips carry, to the receiver above.
class AnimationBattleEventCallBridge : public OZMComponent {
 public:
  void setAnimationBattleEventCall(Ref<AnimationBattleEventCall> receiver) {
    m_animation_battle_event_call = std::move(receiver);
  }
  void ShowAttach(const std::string& p) { forward(__func__, p); }
  void HideAttach(const std::string& p) { forward(__func__, p); }

 private:
  void forward(std::string_view event, const Message& argument);

  Ref<AnimationBattleEventCall> m_animation_battle_event_call;
  COMPONENT(AnimationBattleEventCallBridge, OZMComponent, HANDLERS(ShowAttach, HideAttach));
};

}  // namespace battle
