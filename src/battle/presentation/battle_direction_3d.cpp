#include "battle/presentation/battle_direction_3d.h"

#include "app/core/app.h"
#include "app/sound/sound_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_base.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_camera_manage.h"
#include "battle/staging/battle_damage_mgr.h"
#include "battle/staging/battle_field_setter.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/state/member_data.h"
#include "engine/core/awaitables.h"
#include "engine/render/camera.h"
#include "fx/game/effect_mgr.h"
#include "home/chat/battle_chat.h"
#include "models/motion/model_control_base.h"
#include "script/display/image_variable.h"
#include "script/display/scene_object_variable.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/sphere_tables.h"
#include "ui/touch/touch_screen.h"

REGISTER_COMPONENT(battle::BattleDirection3D);

namespace battle {

using D3 = BattleDirection3D;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using TYPE = BattleActionMgr::ACTION_TYPE;
using STEP = BattleDirectionBase::STEP;
using staging_values::setInt;
using staging_values::setText;
using staging_values::SkillHead;

namespace {

constexpr std::array<Member, 4> kUsers{Member::USER1, Member::USER2, Member::USER3, Member::USER4};

Ref<ModelControlBase> controlOf(Member member) {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  const auto* info = models ? models->GetModelInfo(member) : nullptr;
  return info ? info->control() : nullptr;
}

Ref<ui::battle::DravelPanelBase> panelOf(Member member) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  return panels ? panels->getDravelPanel(member) : nullptr;
}

Ref<ui::battle::Enemy> enemyOf(Member member) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  return enemies ? enemies->getEnemyForMemberType(member) : nullptr;
}

Ptr<MemberData> memberData(Member member) {
  const auto battle = BattleParamMgr::getInstance();
  return battle ? battle->getMemberData(member) : nullptr;
}

}  // namespace

bool D3::initialize(BATTLE5_MODE battle_mode) {
  return FieldActions::initialize(*this, battle_mode);
}

Ref<SceneObject> D3::getCameraObj() const {
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  return camera ? camera->getCameraObject() : nullptr;
}

Ref<Camera> D3::getCamera() const {
  const Ref<SceneObject> camera = getCameraObj();
  return camera ? camera->getComponent<Camera>() : nullptr;
}

// Model actions.

void D3::registerAction(int32_t action_type, const ResultCmdGroup& group,
                        const Ptr<ScriptorBase>& scriptor) {
  if (scriptor) return m_field.registerAction(*this, action_type, group, scriptor);
  if (FieldActions::preregistAction(action_type, group, bind(this, &D3::cbModelActionDirectEnd))) {
    FieldActions::playPreRegistAction(m_action_num);
  }
}

void D3::notifySignalPlayPreRegistAction(ScriptorBase& scriptor) {
  if (m_field.preregistOwn(scriptor, bind(this, &D3::cbModelActionDirectEnd))) {
    FieldActions::playPreRegistAction(m_action_num);
  }
}

// The action's end routine looks again once nothing runs; an end without a start counts nothing.
void D3::cbModelActionDirectEnd() {
  if (m_action_num > 0) --m_action_num;
}

// The action table.

const D3::ActionTable<D3>& D3::actions() {
  static const ActionTable<D3> table = [] {
    ActionTable<D3> map = commonActions<D3>();
    addActions<D3>(
        map, {Cmd::SKILL, Cmd::CARD_SKILL, Cmd::SPHR_SKILL, Cmd::HOLD_SKILL, Cmd::BURST_SKILL},
        &D3::stageSkill);
    addActions<D3>(map, {Cmd::BUFF_EFFECT}, &D3::stageBuffEffect);
    addActions<D3>(map, {Cmd::HOLD_SKILL_END}, &D3::stageHoldSkillEnd);
    addActions<D3>(map,
                   {Cmd::DMG,
                    Cmd::HEAL,
                    Cmd::BUFF,
                    Cmd::HP_CUT,
                    Cmd::DEBUFF_FAILED,
                    Cmd::BUFF_RELEASE,
                    Cmd::BUFF_RELEASE_FAILED,
                    Cmd::SKILL_REVIVE,
                    Cmd::GAME_OVER,
                    Cmd::RESUME_BUFF,
                    Cmd::RESUME_ENEMY,
                    Cmd::RESUME_GAME_OVER,
                    Cmd::RESUME_HOLD,
                    Cmd::RESUME_TOKEN_CARD,
                    Cmd::BUFF_VALUE_UP,
                    Cmd::BUFF_VALUE_UP_FAILED,
                    Cmd::OVER_HEAT_TURN_ADD,
                    Cmd::OVER_HEAT_TURN_ADD_FAILED,
                    Cmd::TRANCE_GAUGE_ADD,
                    Cmd::APPEND_CARD_TURN_ADD,
                    Cmd::BURST_GAUGE_VALUE,
                    Cmd::BURST_SKILL_RECHARGE_ADD,
                    Cmd::CARD_NEED_COST_UP,
                    Cmd::HOLD_SET,
                    Cmd::HOLD_RELEASE},
                   &D3::stageChildren);
    addActions<D3>(map, {Cmd::PARTS_BREAK, Cmd::ENEMY_BREAK, Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE},
                   &D3::stageChildrenAndWait);
    addActions<D3>(map, {Cmd::CARD_PLAY_PLAN, Cmd::SPHR_PLAY_PLAN}, &D3::stageCardPlayPlan);
    addActions<D3>(map, {Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE_EFFECT}, &D3::stageTrance);
    addActions<D3>(map, {Cmd::USER_BURST_GAUGE_STATE_CHANGE}, &D3::stageBurst);
    addActions<D3>(map, {Cmd::SUMMONS_EXEC}, &D3::stageSummons);
    return map;
  }();
  return table;
}

void D3::execActionDirect(std::deque<ResultCmdGroup>& list) { stageThrough(actions(), list); }

// A break is shown, and the rest waits for the action's end: a fallen enemy's death plays on its
// model meanwhile (its panel's `directDeath`).
void D3::stageChildrenAndWait(Staging& staging) {
  execResultCmdChild(nullptr, staging.group);
  staging.is_suspend = true;
}

void D3::stageHoldSkillEnd(Staging& staging) {
  Ptr<BattleScriptor> scriptor;
  if (!loadSkillScriptor(scriptor, DIRECT_CAMEAR_SET_FILE_PATH, staging.group)) return;
  setText(*scriptor, DIRECT_TARGET_RESULTCMD_VALUE_NAME, "HOLD_SKILL_END");
  run(staging, scriptor);
}

// The buff effect that the whole field shows, from the camera's back.
constexpr int32_t kWholeFieldEffect = 209;

void D3::stageBuffEffect(Staging& staging) {
  const int32_t effect = staging.group.front()->as<cmd::BUFF_EFFECT>().buff_effect;
  const std::string name = gatherBuffEffect(staging);
  registerAction(toInt(TYPE::Reaction), staging.group);
  if (effect == kWholeFieldEffect) {
    if (const auto camera = BattleCameraManage::instance()) {
      if (const auto setter = BattleFieldSetter::instance()) {
        if (camera->cameraType == CAMERA_TYPE::Animation ||
            camera->cameraType == CAMERA_TYPE::Target) {
          setter->SettingCamera(CAMERA_TYPE::Back, 0);
        }
        setter->SettingCamera(CAMERA_TYPE::All, 0);
      }
    }
  }
  Ptr<BattleScriptor> scriptor;
  if (!loadSkillScriptor(scriptor, name, staging.group)) return;
  scriptor->AddSignalFunc("GetResultCmdTarget", bind(this, &D3::notifySignalGetResultCmdTarget));
  setInt(*scriptor, DIRECT_IS_2D_VALUE_NAME, 0);
  setInt(*scriptor, DIRECT_IS_SELF_VALUE_NAME, 0);
  setInt(*scriptor, DIRECT_IS_SKILL_VALUE_NAME, 0);
  setResultCmdValue(*scriptor, staging.group);
  run(staging, scriptor);
}

void D3::stageTrance(Staging& staging) {
  m_skilldirection.clear();
  registerAction(toInt(TYPE::Reaction), staging.group);
  Ptr<BattleScriptor> scriptor;
  if (!loadSkillScriptor(scriptor, DIRECT_ENEMY_TRANCE_FILE_PATH, staging.group)) return;
  scriptor->AddSignalFunc("GetResultCmdTarget", bind(this, &D3::notifySignalGetResultCmdTarget));
  setInt(*scriptor, DIRECT_IS_2D_VALUE_NAME, 0);
  setInt(*scriptor, DIRECT_IS_SELF_VALUE_NAME, 0);
  setInt(*scriptor, DIRECT_IS_SKILL_VALUE_NAME, 0);
  setResultCmdValue(*scriptor, staging.group);
  run(staging, scriptor);
}

void D3::stageBurst(Staging& staging) {
  m_field.stageBurst(*this, staging, {}, bind(this, &D3::notifySignalPlayPreRegistAction));
}

void D3::stageSkill(Staging& staging) {
  const ResultCmd& command = *staging.group.front();
  const SkillHead head = staging_values::skillHeadOf(command);
  const Action spend = beginSkill(head);
  const SkillCard card =
      head.kind == Cmd::CARD_SKILL ? skillCardOf(head.member, *head.card_type) : SkillCard{};
  if (!isStaged(head, card)) {
    execResultCmdChild(nullptr, staging.group);
    return spend();
  }
  Ptr<BattleScriptor> scriptor;
  if (!loadSkillScriptor(scriptor, skillScriptName(head), staging.group)) return spend();
  setSkillValues(*scriptor, head);
  setKindValues(*scriptor, staging, head, card);
  startDirect(scriptor);
  staging.is_suspend = true;
  if (head.kind == Cmd::CARD_SKILL) spendAtEnd(scriptor, staging.group, spend);
  // A held card's skill is its holder's.
  const Member owner = head.kind == Cmd::HOLD_SKILL ? head.target : head.member;
  if (head.kind == Cmd::CARD_SKILL || head.kind == Cmd::SPHR_SKILL ||
      head.kind == Cmd::HOLD_SKILL) {
    if (const auto panel = panelOf(owner)) panel->setActive(true);
  }
  if (head.kind != Cmd::BURST_SKILL) playSkillAction(staging, head, scriptor);
}

// A skill without its rows or its play list, a card's without its card, a burst skill without its
// commander's panel: none is staged, and each still shows what it did.
bool D3::isStaged(const SkillHead& head, const SkillCard& card) const {
  const SkillDirection& skill = m_skilldirection;
  const bool is_burst = head.kind == Cmd::BURST_SKILL;
  return skill.isValid() && (is_burst || !skill.role_csvdata->direct.playlist_name.empty()) &&
         (head.kind != Cmd::CARD_SKILL || card.row) && (!is_burst || panelOf(head.member));
}

std::string_view D3::skillScriptName(const SkillHead& head) {
  if (head.kind == Cmd::BURST_SKILL) {
    return head.passive ? std::string_view() : DIRECT_PLAYER_BURST_SKILL_FILE_PATH;
  }
  return head.kind == Cmd::SKILL ? DIRECT_ENEMY_SKILLCUTIN_FILE_PATH
                                 : DIRECT_PLAYER_SKILLCUTIN_FILE_PATH;
}

// What a skill's cut-in is told of the skill: an enemy's only its cut-in, a commander's its owner,
// its target and how it plays.
void D3::setSkillValues(ScriptorBase& scriptor, const SkillHead& head) {
  const SkillDirection& skill = m_skilldirection;
  const bool is_burst = head.kind == Cmd::BURST_SKILL;
  if (head.kind == Cmd::SKILL) {
    if (const auto enemies = ui::battle::EnemySet::getInstance()) {
      enemies->onExecSkillBegin(head.member);
    }
    setText(scriptor, DIRECT_CUTIN_KIND_VALUE_NAME, skill.role_csvdata->direct.cutin_script_name);
  } else {
    const Member owner = head.kind == Cmd::HOLD_SKILL ? head.target : head.member;
    scriptor.AddSignalFunc(
        "UpdateHoldUI", bind(this, [](ScriptorBase& script) { notifySignalUpdateHoldUI(script); }));
    // A sphere's cut-in finds its owner through the sphere it is given.
    if (head.kind != Cmd::SPHR_SKILL) {
      setInt(scriptor, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME, toInt(owner));
    }
    setInt(scriptor, DIRECT_IS_2D_VALUE_NAME, is_burst ? 1 : 0);
    setInt(scriptor, DIRECT_IS_SOLO_VALUE_NAME, m_is_solo);
    setInt(scriptor, DIRECT_IS_SELF_VALUE_NAME, BattleDefs::isPlayerMemberType(owner));
    setInt(scriptor, DIRECT_IS_SKILL_VALUE_NAME, 1);
    setInt(scriptor, DIRECT_SKILL_ID_VALUE_NAME, skill.skill_csvdata->id);
    setInt(scriptor, DIRECT_SKILL_LV_VALUE_NAME, head.skill_lv);
    setInt(scriptor, DIRECT_SKILL_TARGET_VALUE_NAME, head.skill_target);
    setInt(scriptor, DIRECT_SKILL_ATTR_VALUE_NAME, toInt(skill.skill_csvdata->attr));
    setInt(scriptor, DIRECT_SKILL_PHYSICS_TYPE_VALUE_NAME,
           toInt(skill.skill_csvdata->physics_type));
    setInt(scriptor, DIRECT_IS_COUNTER_VALUE_NAME, skill.skill_csvdata->isDelay());
    if (head.chain) setInt(scriptor, DIRECT_CHAIN_NUM_VALUE_NAME, *head.chain);
    if (head.boost) setInt(scriptor, DIRECT_IS_BOOST_VALUE_NAME, *head.boost);
    if (head.card_type) setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, toInt(*head.card_type));
    setText(scriptor, DIRECT_TARGET_NAME_VALUE_NAME,
            getSkillTargetName(skill.tgt, skill.tgt_member_type));
  }
  setText(scriptor, DIRECT_SKILL_NAME_VALUE_NAME, skill.skill_csvdata->name);
  setText(scriptor, DIRECT_SKILL_SUBNAME_VALUE_NAME, skill.skill_csvdata->sub_name);
  if (!is_burst) {
    scriptor.AddSignalFunc("PlayPreRegistAction", bind(this, &D3::notifySignalPlayPreRegistAction));
  }
}

// What each kind of skill tells its cut-in of what uses it; a burst skill's script stages its
// effects itself.
void D3::setKindValues(ScriptorBase& scriptor, const Staging& staging, const SkillHead& head,
                       const SkillCard& card) {
  const ResultCmd& command = *staging.group.front();
  switch (head.kind) {
    case Cmd::CARD_SKILL:
      setInt(scriptor, DIRECT_IS_BURST_SKILL_EFFECT_VALUE_NAME, head.card_buff);
      setCardSkillValues(scriptor, command.as<cmd::CARD_SKILL>(), head.member, card,
                         *m_skilldirection.skill_csvdata);
      setCardSkillPartyValues(scriptor, head.member, card);
      break;
    case Cmd::SPHR_SKILL:
      setSphereSkillValues(scriptor, command.as<cmd::SPHR_SKILL>(), head.member);
      break;
    case Cmd::HOLD_SKILL:
      setInt(scriptor, DIRECT_IS_BURST_SKILL_EFFECT_VALUE_NAME, 0);
      setHoldSkillValues(scriptor, command.as<cmd::HOLD_SKILL>(), head.target);
      break;
    case Cmd::BURST_SKILL: setBurstScriptValues(scriptor, staging.group, head.member); break;
    default: break;
  }
}

void D3::setBurstScriptValues(ScriptorBase& scriptor, const ResultCmdGroup& group,
                              BATTLE5_MEMBER_TYPE member) {
  scriptor.AddSignalFunc("GetResultCmdTarget", bind(this, &D3::notifySignalGetResultCmdTarget));
  scriptor.AddSignalFunc("ExecResultCmd", bind(this, &D3::notifySignalExecResultCmd));
  setInt(scriptor, DIRECT_IS_HELP_VALUE_NAME, 0);
  setInt(scriptor, DIRECT_SKILL_TYPE_VALUE_NAME, 0);
  setInt(scriptor, DIRECT_IS_BURST_SKILL_VALUE_NAME, 1);
  setText(scriptor, DIRECT_MOVIE_NAME_VALUE_NAME, m_skilldirection.role_csvdata->direct.movie_name);
  scriptor.setValue(DIRECT_CAMERA_VALUE_NAME, makePtr<ScriptorVariableSceneObject>(getCameraObj()));
  setBurstSkillValues(scriptor, member);
  setResultCmdValue(scriptor, group);
}

// The model action of a skill: the skills that follow a card's or a plain sphere's make one
// shortened run with it, and it starts with its cut-in's signal.
void D3::playSkillAction(Staging& staging, const SkillHead& head,
                         const Ptr<BattleScriptor>& scriptor) {
  // A chalice sphere's skill tells the sphere reserve window, and makes no run with others.
  const auto sphere =
      head.kind == Cmd::SPHR_SKILL ? skillSphereOf(head.member, head.sphr_slot) : SkillSphere{};
  const bool is_chalice = sphere.row && sphere.row->isGrail();
  if (is_chalice) popActionChaliceSphrSkill(head.member);
  const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance();
  if (actions && (head.kind == Cmd::CARD_SKILL || (head.kind == Cmd::SPHR_SKILL && !is_chalice))) {
    std::vector<int32_t> skills{head.skill_id};
    for (const ResultCmdGroup& later : m_postpone_rescmdgrp_list) {
      const ResultCmd* next = later.front();
      if (next && (next->cmd == Cmd::CARD_SKILL || next->cmd == Cmd::SPHR_SKILL)) {
        skills.push_back(staging_values::skillHeadOf(*next).skill_id);
      }
    }
    actions->SetContinuousPlay(skills);
  }
  registerAction(toInt(head.kind == Cmd::SKILL ? TYPE::Enemy : TYPE::CardSkill), staging.group,
                 scriptor);
}

// The summons comes onto the field as its script says, and the alchemist's model calls it.
void D3::stageSummons(Staging& staging) {
  const Ptr<BattleScriptor> scriptor = stageSummonsWith(
      staging, DIRECT_PLAYER_SUMMONS_ENTRY, bind(this, &D3::notifySignalPlayPreRegistAction));
  if (!scriptor) return;
  if (const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance();
      actions && !actions->mp_omit_play) {
    const auto count = std::ranges::count_if(
        m_postpone_rescmdgrp_list,
        [](const ResultCmdGroup& g) { return g.front() && g.front()->cmd == Cmd::SUMMONS_EXEC; });
    actions->SetContinuousPlay(static_cast<int32_t>(1 + count));
  }
  registerAction(toInt(TYPE::Summons), staging.group, scriptor);
}

// The battle's flow.

void D3::battleStart() {
  BattleDirectionBase::battleStart();
  if (const auto hand = ui::battle::HandSlotSet::getInstance()) hand->initialize();
  if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->initialize(false);
  clearStaging();
  _death_play = false;
  if (!ui::battle::SkillInfoPanelMgr::getInstance()) {
    ui::battle::SkillInfoPanelMgr::Instance()->initialize();
  }
  if (m_battle_ui) m_battle_ui->setActive(false);
}

void D3::clearStaging() {
  m_field.clearStaging(*this);
  m_action_num = 0;
  m_is_camera_turning = false;
}

void D3::notifyBattleStartEnd() {
  BattleDirectionBase::notifyBattleStartEnd();
  showUI(false);
  // The enemies' entries set both again; the start's script waits on them.
  _entry_setup = _entry_end = false;
  m_start_entry_number = ui::battle::Enemy3D::entry_number();
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_START_FILE_PATH);
  if (!scriptor) return;
  scriptor->AddSignalFunc("EnemyEntry", bind(this, &D3::notifySignalFastEnemyEntry));
  scriptor->setValue(DIRECT_BATTLE_UI_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(m_battle_ui));
  startDirect(scriptor);
}

// The start's scripts have ended. The mode's event plays on its own, the battle's chat making way
// for it, and the mode then brings its parts in.
Routine D3::cbBattleStartDirectEnd() {
  co_await scriptsEnded();
  if (!m_extend_direction) co_return;
  if (const Ptr<ScriptorBase> npc = loadNPCEventScriptor()) {
    const auto chat = Chat::getInstance();
    if (chat && chat->isWindowInOut()) chat->SwitchInOut();
    npc->start();
    co_await until([&] { return isOver(*npc); });
  }
  m_extend_direction->cbBattleStartDirectEnd();
  showUI(true);
}

// The enemies enter one at each signal, and the start's script asks again until none is left; a
// fallen one stays off the field and counts as entered.
void D3::notifySignalFastEnemyEntry(ScriptorBase& scriptor) {
  using State = ui::battle::Enemy::STATUS_STATE;
  const auto enemies = ui::battle::EnemySet::getInstance();
  Ref<ui::battle::Enemy> target = enemies ? enemies->getEntryTarget() : nullptr;
  while (target && !target->_is_live()) {
    target->_status().setStateDirect(State::ENTRY, true);
    target = enemies->getEntryTarget();
  }
  fastInOutUI(true);
  if (!target) {
    endEntryWithoutEntrant();
    return setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
  }
  target->object()->setActive(true);
  target->directEntry();
  const auto& list = enemies->_enemy_list();
  setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, std::ranges::find(list, target) - list.begin());
}

// A start in which no enemy has entered, all of them fallen or none there, has no entry to wait
// for; an entry that has begun ends the wait itself.
void D3::endEntryWithoutEntrant() {
  if (ui::battle::Enemy3D::entry_number() != m_start_entry_number) return;
  _entry_setup = _entry_end = true;
}

// The enemy model's charge play list says when the charge is set up, and when it has ended.
void D3::notifyChargeDirection() {
  setStep(STEP::CHARGE);
  _charge_setup = _charge_end = false;
  runChargeScript();
}

// After the enemy's charge the camera turns to the one who acts next, and the charge's action
// ends once it has.
void D3::cbChargeDirectEnd(ScriptorBase* scriptor) {
  BattleDirectionBase::cbChargeDirectEnd(scriptor);
  const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance();
  if (!actions) return;
  m_is_camera_turning = true;
  actions->ChangeActionTargetCamera(bind(this, [this] { m_is_camera_turning = false; }));
}

void D3::notifyHudShown() { FieldActions::notifyHudShown(); }

// The step moves on and the mode hears of it; then the step says how the action ends. The turn,
// over, shows the whole field before the next one begins; the commanders, done choosing, stand
// down on their panels while they attack; a turn phase that the battle outlasts brings the charge,
// whose own end ends the action.
bool D3::_cbActionDirectEnd() {
  advanceActionStep();
  if (m_extend_direction) m_extend_direction->cbActionDirectEnd();
  switch (step()) {
    case STEP::CHALICE_SPHR_EXEC_ENEMY_PHASE_END:
      turnEnd();
      if (const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance()) {
        m_is_camera_turning = true;
        actions->ChangeActionAllCamera(bind(this, [this] { m_is_camera_turning = false; }));
      }
      return true;
    case STEP::USER_PHASE_ATTACK:
      for (const Member user : kUsers) {
        if (const auto panel = panelOf(user)) panel->setActive(false);
      }
      return true;
    case STEP::TURN_PHASE_END: {
      const auto battle = BattleParamMgr::getInstance();
      if (battle && battle->is_end) return true;
      notifyChargeDirection();
      return false;
    }
    default: return true;
  }
}

// The end is told once the camera has stood back.
Routine D3::stageStepEnd() {
  co_await until([&] { return !m_is_camera_turning; });
}

// The win is shown once the first enemy's fall has ended, unless the fall was skipped. A model
// taken off the field meanwhile never tells the end of its fall: the win then comes at once.
Routine D3::notifyBattleEnd() {
  const Ref<ModelControlBase> enemy = controlOf(Member::ENEMY1);
  if (!m_is_directskip && enemy && enemy->now_anim() == ModelControlBase::ANIMATION_TYPE::down) {
    const Pending<> fallen;
    enemy->set_down_end_callback(fallen.resolver());
    co_await until([&] { return fallen.isDone() || !enemy; });
  }
  co_await cbBattleWinDirectStart();
}

// The skip goes, the commanders stand waiting and the camera takes in the whole field; then the
// battle ends.
Routine D3::cbBattleWinDirectStart() {
  closeSkip();
  for (const Member user : kUsers) {
    if (const auto control = controlOf(user)) control->playWaitAnimation(false, false);
  }
  if (const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance()) {
    const Pending<> whole;
    actions->ChangeActionAllCamera(whole.resolver());
    co_await whole;
  }
  co_await battleEnd();
}

// A won battle ends with the winners' own camera and motion, and the battle's end follows that;
// what the battle no longer needs is let go of as soon as the win has begun.
Routine D3::battleEnd() {
  const auto battle = BattleParamMgr::getInstance();
  const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance();
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (!battle || battle->end_type != BATTLE_END_TYPE::USER_WIN || !actions) {
    BattleDirectionBase::battleEnd();
    if (battles) battles->clearMemory();
    co_return;
  }
  const Pending<> won;
  actions->ChangeActionWin(won.resolver());
  if (battles) battles->clearMemory();
  co_await won;
  BattleDirectionBase::battleEnd();
}

// Skips and forced ends.

void D3::closeSkip() {
  if (!m_touch_screen) return;
  m_touch_screen->cb_touch_screen = {};
  if (m_touch_screen->object()->activeInHierarchy()) m_touch_screen->close();
}

void D3::endAllScripts() {
  // The model actions that they were to start go with them.
  m_field.dropRegistered();
  if (m_direct_list.empty()) return;
  for (const Ptr<ScriptorBase>& scriptor : std::exchange(m_direct_list, {})) {
    scriptor->setEndFunc({});
    scriptor->destroy(true);
  }
  if (const Ref<App> app = App::getInstance()) Time::set_scale(app->timescale_game());
}

void D3::refreshHud() {
  for (const Member user : kUsers) {
    if (const auto panel = panelOf(user)) {
      panel->updateHP();
      panel->updateBuffData();
    }
  }
  for (int32_t i = 0; i < Const::BATTLE5_ENEMY_MAX; ++i) {
    const Member foe = BattleDefs::cnvIndex2EnemyMemberType(i);
    if (const auto enemy = enemyOf(foe)) {
      enemy->updateHP();
      enemy->updateBuffData();
    }
    const auto data = memberData(foe);
    if (data && data->enemy) {
      for (const Ptr<DropData>& drop : data->enemy->drop_data_list) drop->is_direct = true;
    }
  }
  if (const auto counter = ui::battle::GetItemSet::getInstance()) counter->update(false);
  if (const auto effects = EffectMgr::getInstance()) effects->execDestroy();
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) sound->execDestroy();
}

void D3::forceExitDirect() {
  Dbg::LogBattle("■BattleDirection3D::forceExitDirect");
  m_rescmdgrp_list.clear();
  m_postpone_rescmdgrp_list.clear();
  if (const auto damage = BattleDamageMgr::getInstance()) damage->clearDamageData();
  endAllScripts();
  if (isAction()) {
    if (const auto actions = BattleActionMgr::getInstance()) actions->ForceExitAction();
  }
  refreshHud();
}

void D3::skipDirect() {
  Dbg::LogBattle("■BattleDirection3D::skipDirect");
  m_is_directskip = true;
  m_rescmdgrp_list.clear();
  m_postpone_rescmdgrp_list.clear();
  if (const auto damage = BattleDamageMgr::getInstance()) damage->clearDamageData();
  for (const Member user : kUsers) {
    if (const auto control = controlOf(user)) control->playWaitAnimation(false, false);
  }
  endAllScripts();
  if (isAction()) {
    if (const auto actions = BattleActionMgr::getInstance()) actions->ForceExitAction();
  }
  refreshHud();
  const Ref<ModelControlBase> enemy = controlOf(Member::ENEMY1);
  if (enemy && enemy->now_anim() == ModelControlBase::ANIMATION_TYPE::down) {
    Action fallen = enemy->get_down_end_callback();
    enemy->set_down_end_callback({});
    if (fallen) fallen();
  }
}

}  // namespace battle
