/*
 * Turns the named events of animation clips into battle staging: damage and buff steps, hit
 * effects, camera moves, parts shown or hidden, animations stopped. attachTo() puts the receiver
 * on the model's object and, where the body is a separate object, a bridge there, so that events
 * from both end in one receiver. The handlers look up the battle managers when the event comes and
 * pass over what is missing. A role's effect goes from the role to its filters, from these to the
 * result command groups held by BattleDamageMgr, and from a group's first command to the member
 * and the effect's name.
 */
#include "battle/staging/animation_battle_event_call.h"

#include "battle/presentation/staging_values.h"

#include "battle/defs/battle_defs.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_camera_manage.h"
#include "battle/staging/battle_damage_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/state/member_data.h"
#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "fx/game/effect_mgr.h"
#include "models/body/chr_model.h"
#include "models/camera/camera_shake.h"
#include "models/motion/animation_event_defs.h"
#include "models/motion/attach_control.h"
#include "models/motion/model_animation.h"
#include "models/motion/model_control_base.h"
#include "models/motion/motion_controls.h"
#include "shared/global/global.h"

REGISTER_COMPONENT(battle::AnimationBattleEventCall);
REGISTER_COMPONENT(battle::AnimationBattleEventCallBridge);

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Cmd = BATTLE5_RESULT_CMD;
using Role = PL3D_SKILL_ROLE;
using Defs = animation_event::AnimationEventDefs;

std::vector<std::string> paramsOf(std::string_view text) { return Defs::getParamList(text); }

// Fetched anew at each use and not kept, so callers test it for null first.
Ref<BattleDamageMgr> damage() { return BattleDamageMgr::getInstance(); }

using Filter = animation_event::TargetResultCmd;

// A pattern that compares position `at` alone; the empty positions match anything. The size counts
// as well: pattern(10, 8, 0) fits a command of ten or more arguments whose argument 8 is 0. `at`
// has to be below `size`, as the index is not checked.
std::vector<std::optional<int64_t>> pattern(size_t size, size_t at, int64_t value) {
  std::vector<std::optional<int64_t>> positions(size);
  positions[at] = value;
  return positions;
}

// The commands whose targets get a role's effect. A filter with no patterns takes its command
// whatever the arguments are, and a role not listed here finds nothing. BUFF and DEBUFF share one
// list, as do ERASE and DISPEL, so the two roles of a pair find the same groups.
std::vector<Filter> filtersOf(Role role) {
  const Filter blow{Cmd::DMG, {pattern(10, 8, 0)}};
  switch (role) {
    case Role::DUMMY_ATTACK: return {blow, {Cmd::HP_CUT, {}}};
    case Role::DAMAGE: return {blow};
    case Role::HPCUT: return {{Cmd::HP_CUT, {}}};
    case Role::HEAL: return {{Cmd::HEAL, {}}};
    case Role::BUFF:
    case Role::DEBUFF:
      // HOLD_SET counts only when its argument 2 is 22 or 21; the two patterns are alternatives.
      return {{Cmd::BUFF, {}},
              {Cmd::DEBUFF_FAILED, {}},
              {Cmd::HOLD_SET, {pattern(9, 2, 22), pattern(9, 2, 21)}}};
    case Role::ERASE:
    case Role::DISPEL: return {{Cmd::BUFF_RELEASE, {}}, {Cmd::BUFF_RELEASE_FAILED, {}}};
    default: return {};
  }
}

const BattleModelManage::ModelInfo* modelOf(Member member) {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  return models ? models->GetModelInfo(member) : nullptr;
}

using animation_event::TARGET_TYPE;

// An unknown name falls back to ALL, so a misspelt target widens the effect to both sides instead
// of dropping it.
TARGET_TYPE targetKind(std::string_view text) {
  return enumFromName<TARGET_TYPE>(text).value_or(TARGET_TYPE::ALL);
}

// An event that gives no value stops the players.
bool isDisabling(std::optional<int32_t> value) { return value.value_or(1) != 0; }

bool passes(TARGET_TYPE kind, Member member) {
  if (kind == TARGET_TYPE::USER) return BattleDefs::isUserMember(member);
  if (kind == TARGET_TYPE::ENEMY) return BattleDefs::isEnemyMember(member);
  return true;
}

}  // namespace
}  // namespace battle

namespace animation_event {

bool TargetResultCmd::fits(const battle::ResultCmd& command) const {
  if (command.cmd != cmd) return false;
  if (argss.empty()) return true;
  // Patterns are tried in order; one longer than the command's arguments ends the test.
  for (const std::vector<std::optional<int64_t>>& positions : argss) {
    // Also keeps the index below inside the command's arguments. Since it returns rather than
    // going on, a shorter pattern has to stand before a longer one to be tried at all.
    if (positions.size() > command.args.size()) return false;
    bool is_match = true;
    for (size_t j = 0; j < positions.size() && is_match; ++j) {
      // With pattern(9, 2, 22) and then pattern(9, 2, 21), a command of nine arguments whose
      // argument 2 is 21 fails the first at j = 2 and fits the second.
      is_match = !positions[j] || *positions[j] == command.args[j];
    }
    if (is_match) return true;
  }
  return false;
}

}  // namespace animation_event

namespace battle {

// May be called again for the same model: the receiver already on the object is reused, and its
// member type and action tag are replaced.
void AnimationBattleEventCall::attachTo(Ref<ModelControlBase> control,
                                        BATTLE5_MEMBER_TYPE member_type,
                                        const std::string& action_tag) {
  if (!control) return;
  const Ref<AnimationBattleEventCall> receiver =
      control->object()->getOrAddComponent<AnimationBattleEventCall>();
  receiver->set_member_type(member_type);
  receiver->set_action_tag(action_tag);
  receiver->model_control = control;
  control->set_battle_event_call(receiver);
  // The event clips play on the model's object, the body's below it.
  const Ref<ModelAnimation> animation = control->modelAnimation();
  const Ref<Animation> body = animation ? animation->model_animation() : nullptr;
  // A body on the control's own object needs no bridge, because the receiver sits there already.
  if (body && body->object() != control->object()) {
    body->object()
        ->getOrAddComponent<AnimationBattleEventCallBridge>()
        ->setAnimationBattleEventCall(receiver);
  }
}

Ref<AttachControl> AnimationBattleEventCall::attach_control() {
  // Only a component that was found is kept; while there is none, the search runs again at the
  // next call. chr_model() and camera_shake() work the same way.
  if (!m_attach_control) m_attach_control = getComponent<AttachControl>();
  return m_attach_control;
}

Ref<chr::ChrModel> AnimationBattleEventCall::chr_model() {
  if (!m_chr_model) m_chr_model = getComponentInChildren<chr::ChrModel>();
  return m_chr_model;
}

// The first parameter names the part, the optional second the animation it plays once shown. A
// character body takes precedence: the attachments are asked only when the model has no ChrModel
// below it.
bool AnimationBattleEventCall::showPart(const std::vector<std::string>& p, bool is_shown) {
  if (p.empty() || p[0].empty()) return false;
  if (const Ref<chr::ChrModel> body = chr_model()) {
    const chr::ChrModel::NamedPart part = body->GetPartsByName(p[0]);
    // A part that the body lacks ends the event here, without a try at the attachments.
    if (!part.object) return false;
    part.object->setActive(is_shown);
    // Played after the part is made active; hiding starts no animation.
    if (is_shown) body->PlayPartsAnimation(part.slot, p.size() > 1 ? p[1] : std::string());
    return true;
  }
  const Ref<AttachControl> attachments = attach_control();
  if (!attachments) return false;
  const bool is_changed = attachments->ChangeActive(p[0], is_shown);
  if (!is_shown) return is_changed;
  if (is_changed) attachments->ChangeAnimation(p[0], p.size() > 1 ? p[1] : std::string());
  // Showing refreshes the node list even when ChangeActive() reported no change; hiding has
  // returned before this.
  Defs::UpdateNodeList(object());
  return is_changed;
}

bool AnimationBattleEventCall::ShowAttach(std::string_view params) {
  return showPart(paramsOf(params), true);
}

bool AnimationBattleEventCall::HideAttach(std::string_view params) {
  return showPart(paramsOf(params), false);
}

bool AnimationBattleEventCall::ChangeNextAttack() {
  // The answer comes from the bound callback; with none bound there is no next attack.
  return m_attack_next ? m_attack_next() : false;
}

// Like the handlers down to Trance, it converts the event's text to a damage type and leaves the
// work to BattleDamageMgr; without that manager the event is dropped.
void AnimationBattleEventCall::DammyAttack(std::string_view p) {
  if (damage()) damage()->DummyAttack(BattleDamageMgr::cnvDamageType(p));
}
void AnimationBattleEventCall::Damage(std::string_view p) {
  if (damage()) damage()->Damage(BattleDamageMgr::cnvDamageType(p));
}
void AnimationBattleEventCall::HpCut(std::string_view p) {
  if (damage()) damage()->HpCut(BattleDamageMgr::cnvDamageType(p));
}
void AnimationBattleEventCall::Heal(std::string_view p) {
  if (damage()) damage()->Heal(BattleDamageMgr::cnvDamageType(p));
}
void AnimationBattleEventCall::Buff(std::string_view p) {
  if (damage()) damage()->Buff(BattleDamageMgr::cnvDamageType(p));
}
// Takes the same path as Buff, just as Dispel takes that of Erase: the manager is not told which
// of the two events came.
void AnimationBattleEventCall::Debuff(std::string_view p) { Buff(p); }
void AnimationBattleEventCall::Erase(std::string_view p) {
  if (damage()) damage()->BuffRelease(BattleDamageMgr::cnvDamageType(p));
}
void AnimationBattleEventCall::Dispel(std::string_view p) { Erase(p); }
void AnimationBattleEventCall::Trance(std::string_view p) {
  if (damage()) damage()->Trance(BattleDamageMgr::cnvDamageType(p));
}

bool AnimationBattleEventCall::ChangePlayerStepBack() {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  if (!models) return false;
  // Without a damage manager the step back still happens, with an empty target list.
  const std::vector<Member> targets = damage() ? damage()->getTargetList() : std::vector<Member>{};
  models->ChangePlayerStepBack(targets);
  return true;
}

bool AnimationBattleEventCall::ChangePlayerStepIn() {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  if (!models) return false;
  models->ChangePlayerStepIn();
  return true;
}

bool AnimationBattleEventCall::SetPlacementPosition() {
  if (!model_control) return false;
  model_control->ReflectPlacement(m_member_type);
  return true;
}

// Takes the name of a camera type and, optionally, the seconds of the move, which are 0 when left
// out.
bool AnimationBattleEventCall::ChangeCamera(std::string_view params) {
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  const std::vector<std::string> p = paramsOf(params);
  if (!camera || p.empty()) return false;
  const std::optional<CAMERA_TYPE> type = enumFromName<CAMERA_TYPE>(p[0]);
  // An animation camera needs clips and a parent, which this event does not carry;
  // ChangeAnimationCamera() takes them.
  if (!type || *type == CAMERA_TYPE::Animation) return false;
  const float seconds = p.size() > 1 ? Global::parseFloat(p[1], 0) : 0;
  camera->ChangeCamera({.type = *type, .move_time = seconds});
  return true;
}

bool AnimationBattleEventCall::ChangeAnimationCamera(std::string_view params) {
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  const std::vector<std::string> p = paramsOf(params);
  // The parameters are the event clip, the camera clip and the camera's parent, in that order. The
  // event clip may be empty, the camera clip may not.
  if (!camera || p.size() < 3 || p[1].empty()) return false;
  const auto named = [this](const std::string& clip) {
    // Clips are named per action: tag "skill01" and clip "cam" give "skill01_cam". An empty clip
    // stays empty, or else it would become "skill01_" and no longer read as absent.
    return m_action_tag.empty() || clip.empty() ? clip : m_action_tag + "_" + clip;
  };
  const BattleCameraManage::CameraInfo info{
      .type = CAMERA_TYPE::Animation,
      .anim = named(p[1]),
      .event_anim = named(p[0]),
      .parent = BattleCameraManage::ConvertString2CameraParent(p[2])};
  // The change waits until the camera manager reports that it is ready, so the `true` below means
  // requested, not done. The callback holds its own copy of `info`, as the local one is gone by
  // then, and looks the manager up again in case it is too.
  camera->ReadyChangeCamera(info, bind(this, [info] {
                              if (const auto ready = BattleCameraManage::instance()) {
                                ready->ChangeCamera(info);
                              }
                            }));
  return true;
}

bool AnimationBattleEventCall::CameraShake(std::string_view params) {
  const std::vector<std::string> p = paramsOf(params);
  // The leading :: is needed: inside this class the plain name means the event method, not the
  // component.
  const Ref<::CameraShake> shake = camera_shake();
  if (!shake || p.size() < 2) return false;
  shake->ChangeShake(Global::parseFloat(p[0], 0), Global::parseFloat(p[1], 0));
  return true;
}

Ref<::CameraShake> AnimationBattleEventCall::camera_shake() {
  if (!m_camera_shake) m_camera_shake = SceneObject::findComponent<::CameraShake>();
  return m_camera_shake;
}

Ref<ModelRotateControl> AnimationBattleEventCall::rotate_control() {
  if (!m_rotate_control) m_rotate_control = object()->getOrAddComponent<ModelRotateControl>();
  return m_rotate_control;
}

// Turns the model towards the first target of the current action; false when there is no target,
// no model for it, or no direction to turn to.
bool AnimationBattleEventCall::RotateTarget(float sec) {
  const Member target = damage() ? damage()->getTargetTop() : Member::NONE;
  const auto* model = modelOf(target);
  if (!model || !model->transform()) return false;
  Vec3 direction = model->GetPosition() - object()->position();
  // The height difference is dropped so that the model turns on the spot without tilting towards a
  // taller or higher target.
  direction.y = 0;
  // Normalizing a zero vector would divide by zero; this happens when the target stands at the
  // same place or straight above or below.
  if (glm::length(direction) <= 0) return false;
  rotate_control()->ChangeRotate(lookRotation(glm::normalize(direction)), sec);
  return true;
}

bool AnimationBattleEventCall::RotateFront(float sec) {
  rotate_control()->ChangeRotateFront(sec);
  return true;
}

// The flag is inverted on its way to the animation's enabled state. A member without a model or a
// body animation is passed over, so callers need not check who is on the field.
void AnimationBattleEventCall::disable(Member member, bool is_disabled) {
  const auto* model = modelOf(member);
  const Ref<ModelAnimation> animation = model ? model->model_anim() : nullptr;
  if (animation && animation->model_animation()) {
    animation->model_animation()->set_enabled(!is_disabled);
  }
}

// A value of 0 lets the animation run again; any other value, or none, stops it. The three
// variants below read their value the same way.
void AnimationBattleEventCall::DisableAnimation(std::optional<int32_t> is_disabled) {
  disable(m_member_type, isDisabling(is_disabled));
}

void AnimationBattleEventCall::DisableAnimationTarget(std::optional<int32_t> is_disabled) {
  if (!damage()) return;
  for (const Member member : damage()->getTargetList()) disable(member, isDisabling(is_disabled));
}

void AnimationBattleEventCall::DisableAnimationUserAll(std::optional<int32_t> is_disabled) {
  // Goes through all user slots, taken or not; disable() skips those without a model.
  for (int32_t i = 0; i < Const::BATTLE5_USER_MAX; ++i) {
    disable(BattleDefs::cnvIndex2UserMemberType(i), isDisabling(is_disabled));
  }
}

void AnimationBattleEventCall::DisableAnimationEnemyAll(std::optional<int32_t> is_disabled) {
  for (int32_t i = 0; i < Const::BATTLE5_ENEMY_MAX; ++i) {
    disable(BattleDefs::cnvIndex2EnemyMemberType(i), isDisabling(is_disabled));
  }
}

// Acts only while plays are being omitted and the current play's index is below their number: with
// a number of 3, indexes 0 to 2 pass and 3 does not. OmitEndE() has the same condition and differs
// in the control's method that it calls.
void AnimationBattleEventCall::OmitEndS() {
  const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance();
  if (actions && actions->mp_omit_play &&
      actions->mp_continuous_play_idx < actions->mp_continuous_play_num && model_control) {
    model_control->OnEventAnimationOmitRandomEnd();
  }
}

void AnimationBattleEventCall::OmitEndE() {
  const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance();
  if (actions && actions->mp_omit_play &&
      actions->mp_continuous_play_idx < actions->mp_continuous_play_num && model_control) {
    model_control->OnEventAnimationOmitEnd();
  }
}

// The groups come in the order of the role's filters, not in that of the commands: for
// DUMMY_ATTACK the blows stand before the HP cuts.
std::vector<ResultCmdGroup> AnimationBattleEventCall::getRoleResCmdGrpList(Role role) {
  std::vector<ResultCmdGroup> found;
  if (!damage()) return found;
  for (const Filter& filter : filtersOf(role)) {
    for (ResultCmdGroup& group : damage()->getResultCmdGroupList(filter.cmd)) {
      // The group's first command decides for the whole group, so a group must not be empty. As no
      // role lists a command twice, one group cannot fit two of its filters.
      if (filter.fits(*group.front())) found.push_back(std::move(group));
    }
  }
  return found;
}

namespace {

// The effect manager destroys every hit effect once it has played.
void destroyWhenPlayed(Ref<SceneObject> effect) {
  const Ref<EffectMgr> effects = EffectMgr::getInstance();
  if (effects && effect) effects->registDestory(std::move(effect));
}

const EffectMgr::OnLoaded kOnLoaded3D = destroyWhenPlayed;
const EffectMgr::OnLoaded kOnLoaded2D = destroyWhenPlayed;

}  // namespace

// In 3D the effect is created at the position and rotation that the model's node has at this
// moment. In 2D `node` is ignored, and the member's target transform is projected through the
// battle camera to a place on the screen. Whatever is missing on the way means no effect, without
// a word to the caller.
void AnimationBattleEventCall::memberEffect(Member member, const std::string& node,
                                            const std::string& effect, bool is_2d) {
  const Ref<EffectMgr> effects = EffectMgr::getInstance();
  if (!effects || effect.empty()) return;
  if (!is_2d) {
    const auto* model = modelOf(member);
    const Ref<SceneObject> at = model ? model->GetNodeTransform(node) : nullptr;
    if (!at) return;
    effects->create3DAsync(effect, at->position(), at->rotation(), nullptr, 0.0f, kOnLoaded3D);
    return;
  }
  const auto params = BattleParamMgr::getInstance();
  const auto data = params ? params->getMemberData(member) : nullptr;
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  const Ref<SceneObject> eye = camera ? camera->getCameraObject() : nullptr;
  if (!data || !data->target_transform || !eye) return;
  const Vec3 at = Global::convPos3DToWidgetsScreen(eye->getComponent<Camera>(),
                                                   data->target_transform->position());
  effects->create2DAsync(effect, at, Quat(1, 0, 0, 0), Global::ANCHOR::LT, Global::LAYER::N, 0.0f,
                         kOnLoaded2D);
}

bool AnimationBattleEventCall::CreateTargetEffect(std::string_view params) {
  const std::vector<std::string> p = paramsOf(params);
  if (p.empty() || !BattleModelManage::instance() || !BattleCameraManage::instance()) return false;
  // A single parameter is the effect; with two, the node comes first: "head" and "hit" put the
  // effect "hit" at the node "head".
  const std::string effect = p.size() >= 2 ? p[1] : p[0];
  const std::string node = p.size() >= 2 ? p[0] : std::string();
  if (damage()) {
    for (const Member member : damage()->getTargetList()) memberEffect(member, node, effect, false);
  }
  return true;
}

bool AnimationBattleEventCall::CreateTargetEffect2D(std::string_view params) {
  const std::vector<std::string> p = paramsOf(params);
  if (p.empty() || !BattleModelManage::instance() || !BattleCameraManage::instance()) return false;
  // Unlike the 3D event, which goes through the whole target list, this one plays on the first
  // target alone. The result is true even if nothing was shown.
  if (damage()) memberEffect(damage()->getTargetTop(), {}, p[0], true);
  return true;
}

// Plays one effect for each result command group of the role, so a member with three groups gets
// three. True means that the parameters and the managers were there, not that a group was found.
bool AnimationBattleEventCall::roleEffect(Role role, std::string_view params, bool is_2d) {
  const std::vector<std::string> p = paramsOf(params);
  if (p.empty() || !BattleModelManage::instance() || !BattleCameraManage::instance()) return false;
  std::string file;
  std::string node;
  TARGET_TYPE kind = TARGET_TYPE::ALL;
  // The two forms order their parameters differently: 2D takes effect and target kind, 3D takes
  // node, effect and target kind. "hit" and "ENEMY" thus mean the effect "hit" on enemies in 2D,
  // but the effect "ENEMY" at the node "hit" in 3D, where a target kind needs all three.
  if (is_2d) {
    file = p[0];
    if (p.size() > 1) kind = targetKind(p[1]);
  } else {
    file = p.size() >= 2 ? p[1] : p[0];
    node = p.size() >= 2 ? p[0] : std::string();
    if (p.size() > 2) kind = targetKind(p[2]);
  }
  if (file.empty()) return false;
  for (const ResultCmdGroup& group : getRoleResCmdGrpList(role)) {
    const ResultCmd& head = *group.front();
    const Member member = staging_values::memberOf(head);
    // The effect's name is worked out anew for each group from its first command, so one event can
    // play different files on different members.
    if (passes(kind, member))
      memberEffect(member, node, Defs::cnvFileNameForResCmd(file, head), is_2d);
  }
  return true;
}

// This and the handlers below differ only in the role and in the 2D flag. The flag changes how the
// text is read, so a text written for one form does not suit the other.
bool AnimationBattleEventCall::CreateDummyAttackEffect(std::string_view p) {
  return roleEffect(Role::DUMMY_ATTACK, p, false);
}
bool AnimationBattleEventCall::CreateDamageEffect(std::string_view p) {
  return roleEffect(Role::DAMAGE, p, false);
}
bool AnimationBattleEventCall::CreateHpCutEffect(std::string_view p) {
  return roleEffect(Role::HPCUT, p, false);
}
bool AnimationBattleEventCall::CreateHealEffect(std::string_view p) {
  return roleEffect(Role::HEAL, p, false);
}
bool AnimationBattleEventCall::CreateBuffEffect(std::string_view p) {
  return roleEffect(Role::BUFF, p, false);
}
bool AnimationBattleEventCall::CreateDebuffEffect(std::string_view p) {
  return roleEffect(Role::DEBUFF, p, false);
}
bool AnimationBattleEventCall::CreateEraseEffect(std::string_view p) {
  return roleEffect(Role::ERASE, p, false);
}
bool AnimationBattleEventCall::CreateDispelEffect(std::string_view p) {
  return roleEffect(Role::DISPEL, p, false);
}
bool AnimationBattleEventCall::CreateDummyAttackEffect2D(std::string_view p) {
  return roleEffect(Role::DUMMY_ATTACK, p, true);
}
bool AnimationBattleEventCall::CreateDamageEffect2D(std::string_view p) {
  return roleEffect(Role::DAMAGE, p, true);
}
bool AnimationBattleEventCall::CreateHpCutEffect2D(std::string_view p) {
  return roleEffect(Role::HPCUT, p, true);
}
bool AnimationBattleEventCall::CreateHealEffect2D(std::string_view p) {
  return roleEffect(Role::HEAL, p, true);
}
bool AnimationBattleEventCall::CreateBuffEffect2D(std::string_view p) {
  return roleEffect(Role::BUFF, p, true);
}
bool AnimationBattleEventCall::CreateDebuffEffect2D(std::string_view p) {
  return roleEffect(Role::DEBUFF, p, true);
}
bool AnimationBattleEventCall::CreateEraseEffect2D(std::string_view p) {
  return roleEffect(Role::ERASE, p, true);
}
bool AnimationBattleEventCall::CreateDispelEffect2D(std::string_view p) {
  return roleEffect(Role::DISPEL, p, true);
}

void AnimationBattleEventCallBridge::forward(std::string_view event, const Message& argument) {
  // A disabled receiver stays deaf to the body's clips too, and events that come before attachTo()
  // has set the receiver are dropped.
  if (m_animation_battle_event_call && m_animation_battle_event_call->enabled())
    m_animation_battle_event_call->receive(event, argument);
}

}  // namespace battle
