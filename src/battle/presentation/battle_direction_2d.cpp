#include "battle/presentation/battle_direction_2d.h"

#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_base.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/panels/sphere_btn.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/results/explore_run.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "rules/tables/enemy_tables.h"
#include "script/display/scene_object_variable.h"
#include "script/variables/vector_variable.h"
#include "shared/masterdata/sphere_tables.h"

REGISTER_COMPONENT(battle::BattleDirection2D);

namespace battle {

using D2 = BattleDirection2D;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using staging_values::arg;
using staging_values::setInt;
using staging_values::setText;

namespace {

Member memberOf(const ResultCmd& command) { return staging_values::memberAt(command); }

// The first voices of an enemy's voice row are not those of its skills.
constexpr int32_t kEnemySkillVoiceOffset = 7;
constexpr int32_t kEnemySkillVoiceMost = 10;

void setObject(ScriptorBase& scriptor, std::string_view name, Ref<SceneObject> obj) {
  scriptor.setValue(name, makePtr<ScriptorVariableSceneObject>(obj, false));
}

}  // namespace

bool D2::initialize(BATTLE5_MODE battle_mode) {
  if (!BattleDirectionBase::initialize(battle_mode)) return false;
  insertHeadPath(std::string(DIRECT_2D_HEAD_PATH));
  if (!m_extend_direction) return true;
  // The mode puts its own folder in front of the others.
  return m_extend_direction->initialize();
}

Ref<SceneObject> D2::getCameraObj() const {
  return ExploreRun::camera ? ExploreRun::camera() : nullptr;
}

const D2::ActionTable<D2>& D2::actions() {
  static const ActionTable<D2> table = [] {
    ActionTable<D2> map = commonActions<D2>();
    addActions<D2>(map,
                   {Cmd::SKILL, Cmd::CARD_SKILL, Cmd::SPHR_SKILL, Cmd::GIMMICK_SKILL,
                    Cmd::HOLD_SKILL, Cmd::BURST_SKILL},
                   &D2::stageSkill);
    addActions<D2>(map, {Cmd::BUFF_EFFECT}, &D2::stageBuffEffect);
    addActions<D2>(
        map,
        {Cmd::GAME_OVER, Cmd::BURST_GAUGE_VALUE, Cmd::HOLD_SET, Cmd::RESUME_BUFF, Cmd::RESUME_ENEMY,
         Cmd::RESUME_GAME_OVER, Cmd::RESUME_HOLD, Cmd::RESUME_TOKEN_CARD},
        &D2::stageChildren);
    addActions<D2>(map, {Cmd::SUMMONS_EXEC}, &D2::stageSummons);
    addActions<D2>(map, {Cmd::CARD_PLAY_PLAN, Cmd::SPHR_PLAY_PLAN}, &D2::stageCardPlayPlan);
    addActions<D2>(map, {Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE_EFFECT}, &D2::stageTrance);
    addActions<D2>(map, {Cmd::USER_BURST_GAUGE_STATE_CHANGE}, &D2::stageBurst);
    return map;
  }();
  return table;
}

void D2::execActionDirect(std::deque<ResultCmdGroup>& list) { stageThrough(actions(), list); }

void D2::battleStart() {
  BattleDirectionBase::battleStart();
  // The hand slots and the enemy set, at the 2D positions, are made ready by the HUD at the
  // battle's start.
  m_direct_list.clear();
  m_rescmdgrp_list.clear();
  m_postpone_rescmdgrp_list.clear();
  m_skilldirection.clear();
  if (m_battle_ui) m_battle_ui->setActive(false);
}

void D2::notifyBattleStartEnd() {
  BattleDirectionBase::notifyBattleStartEnd();
  showUI(false);
  // The flat enemies take no time to be set up: a script that waits on it goes on at once.
  _entry_setup = _entry_end = true;
  const Ptr<BattleScriptor> scriptor = loadScriptor(DIRECT_START_FILE_PATH);
  if (!scriptor) return;
  scriptor->AddSignalFunc("EnemyEntry", bind(this, &D2::notifySignalEnemyEntry));
  scriptor->setValue(DIRECT_BATTLE_UI_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(m_battle_ui));
  // Listed at once, so that the start is awaited while it waits.
  m_direct_list.push_back(scriptor);
  startRoutine(startWhenEnemiesStand(scriptor));
}

Routine D2::startWhenEnemiesStand(Ptr<BattleScriptor> scriptor) {
  constexpr double kLongestWait = 1;
  const double given_up = Time::now() + kLongestWait;
  co_await until([given_up] {
    const auto enemies = ui::battle::EnemySet::getInstance();
    return !enemies || enemies->isReady() || Time::now() >= given_up;
  });
  // A release meanwhile has dropped it.
  if (std::ranges::find(m_direct_list, scriptor) != m_direct_list.end()) startDirect(scriptor);
}

void D2::stageTrance(Staging& staging) {
  m_skilldirection.clear();
  const Ptr<BattleScriptor> scriptor = loadSkill(staging, DIRECT_ENEMY_TRANCE_FILE_PATH);
  if (!scriptor) return;
  setInt(*scriptor, DIRECT_IS_SELF_VALUE_NAME, 0);
  setInt(*scriptor, DIRECT_IS_SKILL_VALUE_NAME, 0);
  run(staging, scriptor);
}

// A commander's burst gauge changes state: a break comes before whatever else the run holds, and
// every change of the same state in the list is shown with it.
void D2::stageBurst(Staging& staging) {
  using State = USER_BURST_GAUGE_STATE;
  const auto stateOf = [](const ResultCmdGroup& group) {
    return static_cast<State>(arg(*group.front(), 1));
  };
  State state = stateOf(staging.group);
  if (state != State::BREAK) {
    for (auto it = staging.list.begin(); it != staging.list.end(); ++it) {
      const ResultCmd* head = it->front();
      if (!head || head->cmd != Cmd::USER_BURST_GAUGE_STATE_CHANGE) break;
      if (stateOf(*it) != State::BREAK) continue;
      ResultCmdGroup broken = std::move(*it);
      staging.list.erase(it);
      staging.list.push_front(std::move(staging.group));
      staging.group = std::move(broken);
      state = State::BREAK;
      break;
    }
  }
  for (auto it = staging.list.begin(); it != staging.list.end();) {
    const ResultCmd* head = it->front();
    if (!head || head->cmd != Cmd::USER_BURST_GAUGE_STATE_CHANGE || stateOf(*it) != state) {
      ++it;
      continue;
    }
    std::ranges::move(it->res_cmd_list, std::back_inserter(staging.group.res_cmd_list));
    it = staging.list.erase(it);
  }
  std::string_view name;
  switch (state) {
    case State::NORMAL: name = DIRECT_PLAYER_BURST_NORMAL_FILE_PATH; break;
    case State::BURST: name = DIRECT_PLAYER_BURST_ENTRY_FILE_PATH; break;
    case State::BREAK: name = DIRECT_PLAYER_BURST_BREAK_FILE_PATH; break;
    default: return;
  }
  const Ptr<BattleScriptor> scriptor = loadScriptor(name);
  if (!scriptor) return;
  scriptor->AddSignalFunc("BurstCutin", bind(this, &D2::notifySignalBurstCutin));
  scriptor->AddSignalFunc("BurstChangeModel", bind(this, &D2::notifySignalBurstChangeModel));
  scriptor->AddSignalFunc("GetResultCmdTarget", bind(this, &D2::notifySignalGetResultCmdTarget));
  scriptor->AddSignalFunc("ExecResultCmd", bind(this, &D2::notifySignalExecResultCmd));
  scriptor->AddSignalFunc("ExecResultCmdGrandson",
                          bind(this, &D2::notifySignalExecResultCmdGrandson));
  setText(*scriptor, DIRECT_TARGET_RESULTCMD_VALUE_NAME, "USER_BURST_GAUGE_STATE_CHANGE");
  setResultCmdValue(*scriptor, staging.group);
  run(staging, scriptor);
}

Ptr<BattleScriptor> D2::loadSkill(Staging& staging, std::string_view name) {
  const Ptr<BattleScriptor> scriptor = loadSkillScriptor(name, staging.group);
  if (!scriptor) return nullptr;
  scriptor->AddSignalFunc("GetResultCmdTarget", bind(this, &D2::notifySignalGetResultCmdTarget));
  scriptor->AddSignalFunc("ExecResultCmd", bind(this, &D2::notifySignalExecResultCmd));
  scriptor->AddSignalFunc("ExecResultCmdGrandson",
                          bind(this, &D2::notifySignalExecResultCmdGrandson));
  setInt(*scriptor, DIRECT_IS_2D_VALUE_NAME, 1);
  setResultCmdValue(*scriptor, staging.group);
  return scriptor;
}

void D2::stageBuffEffect(Staging& staging) {
  const std::string name = gatherBuffEffect(staging);
  const Ptr<BattleScriptor> scriptor = loadSkill(staging, name);
  if (!scriptor) return;
  setInt(*scriptor, DIRECT_IS_SELF_VALUE_NAME, 0);
  setInt(*scriptor, DIRECT_IS_SKILL_VALUE_NAME, 0);
  run(staging, scriptor);
}

void D2::stageSkill(Staging& staging) {
  const ResultCmd& command = *staging.group.front();
  const Cmd cmd = command.cmd;
  const staging_values::SkillArgs& at = staging_values::skillArgs(cmd);
  const Member member = memberOf(command);
  const Member target = BattleDefs::cnvMemberType(arg(command, at.target));
  // A held skill is its holder's: the holder owns the staging.
  const Member owner = cmd == Cmd::HOLD_SKILL ? target : member;
  const bool passive = arg(command, at.passive) != 0;
  const bool is_burst = cmd == Cmd::BURST_SKILL;
  const bool card_buff = at.card_buff && arg(command, *at.card_buff) != 0;
  m_skilldirection.initialize(member, target, arg(command, at.skill_id), arg(command, at.role_id),
                              static_cast<SKILL_TARGET>(arg(command, at.skill_target)),
                              cmd != Cmd::GIMMICK_SKILL && passive, is_burst, card_buff);
  if (cmd == Cmd::HOLD_SKILL) m_skilldirection.member_type = owner;
  // Kept by the spending below past this call: it holds the member, not a reference to it.
  const auto dravel = [member]() -> Ptr<MemberData::Dravel> {
    const auto battle = BattleParamMgr::getInstance();
    const auto data = battle ? battle->getMemberData(member) : nullptr;
    return data ? data->dravel : nullptr;
  };
  const auto card = at.card_type ? static_cast<BATTLE5_CARD_TYPE>(arg(command, *at.card_type))
                                 : BATTLE5_CARD_TYPE::NONE;
  if (cmd == Cmd::SPHR_SKILL && !passive) {
    if (const auto commander = dravel()) {
      commander->execSkill(BATTLE5_CARD_TYPE::NONE, static_cast<BATTLE5_SPHR_SLOT>(arg(command, 1)),
                           0);
    }
  }
  // A card's skill is spent once it has been shown, or at once when it is not; once either way.
  const auto spend = [dravel, card, passive, cmd, spent = std::make_shared<bool>(false)] {
    if (cmd != Cmd::CARD_SKILL || passive || std::exchange(*spent, true)) return;
    if (const auto commander = dravel()) commander->execSkill(card, BATTLE5_SPHR_SLOT::NONE, 0);
  };
  const SkillDirection& skill = m_skilldirection;
  const SkillCard card_of = cmd == Cmd::CARD_SKILL ? skillCardOf(member, card) : SkillCard{};
  // A card skill needs its card's row; a burst skill its commander's panel.
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const bool has_panel = panels && panels->getDravelPanel(member);
  const bool staged = skill.isValid() && (cmd != Cmd::GIMMICK_SKILL || member == Member::GIMMICK) &&
                      (cmd != Cmd::CARD_SKILL || card_of.row) && (!is_burst || has_panel);
  if (!staged) {
    // A skill without its rows still shows what it did.
    execResultCmdChild(nullptr, staging.group);
    return spend();
  }
  std::string name = skill.role_csvdata->direct.script2d_name;
  if (is_burst) name = passive ? std::string() : std::string(DIRECT_PLAYER_BURST_SKILL_FILE_PATH);
  const Ptr<BattleScriptor> scriptor = loadSkill(staging, name);
  if (!scriptor) return spend();
  if (cmd == Cmd::SKILL) {
    if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->onExecSkillBegin(member);
  }
  if (cmd == Cmd::CARD_SKILL || cmd == Cmd::SPHR_SKILL || cmd == Cmd::HOLD_SKILL ||
      cmd == Cmd::BURST_SKILL) {
    scriptor->AddSignalFunc(
        "UpdateHoldUI", bind(this, [](ScriptorBase& script) { notifySignalUpdateHoldUI(script); }));
  }
  setInt(*scriptor, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME,
         cmd == Cmd::GIMMICK_SKILL ? toInt(Member::GIMMICK) : toInt(owner));
  scriptor->setValue(DIRECT_CAMERA_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(getCameraObj()));
  setInt(
      *scriptor, DIRECT_IS_SELF_VALUE_NAME,
      cmd == Cmd::SKILL || cmd == Cmd::GIMMICK_SKILL ? 0 : BattleDefs::isPlayerMemberType(owner));
  setInt(*scriptor, DIRECT_IS_SKILL_VALUE_NAME, 1);
  if (cmd != Cmd::SKILL && cmd != Cmd::GIMMICK_SKILL)
    setInt(*scriptor, DIRECT_IS_SOLO_VALUE_NAME, m_is_solo);
  setInt(*scriptor, DIRECT_SKILL_ID_VALUE_NAME, skill.skill_csvdata->id);
  setText(*scriptor, DIRECT_SKILL_NAME_VALUE_NAME, skill.skill_csvdata->name);
  setText(*scriptor, DIRECT_SKILL_SUBNAME_VALUE_NAME, skill.skill_csvdata->sub_name);
  setInt(*scriptor, DIRECT_SKILL_LV_VALUE_NAME, arg(command, at.level));
  setInt(*scriptor, DIRECT_SKILL_TARGET_VALUE_NAME, arg(command, at.skill_target));
  setInt(*scriptor, DIRECT_SKILL_ATTR_VALUE_NAME, toInt(skill.skill_csvdata->attr));
  setInt(*scriptor, DIRECT_SKILL_PHYSICS_TYPE_VALUE_NAME, toInt(skill.skill_csvdata->physics_type));
  if (cmd != Cmd::SKILL && cmd != Cmd::GIMMICK_SKILL) {
    setInt(*scriptor, DIRECT_IS_COUNTER_VALUE_NAME, skill.skill_csvdata->isDelay());
  }
  if (at.chain) setInt(*scriptor, DIRECT_CHAIN_NUM_VALUE_NAME, arg(command, *at.chain));
  if (at.boost) setInt(*scriptor, DIRECT_IS_BOOST_VALUE_NAME, arg(command, *at.boost) != 0);
  if (at.card_type) setInt(*scriptor, DIRECT_CARD_TYPE_VALUE_NAME, toInt(card));
  setText(*scriptor, DIRECT_TARGET_NAME_VALUE_NAME,
          getSkillTargetName(skill.tgt, skill.tgt_member_type));
  setText(*scriptor, DIRECT_MOVIE_NAME_VALUE_NAME, skill.role_csvdata->direct.movie_name);
  switch (cmd) {
    case Cmd::SKILL: setEnemySkillValues(*scriptor, member, *skill.skill_csvdata); break;
    case Cmd::GIMMICK_SKILL: setInt(*scriptor, DIRECT_SKILL_MAT_VALUE_NAME, 0); break;
    case Cmd::SPHR_SKILL: setSphereSkillValues(*scriptor, command, member); break;
    case Cmd::HOLD_SKILL: setHoldSkillValues(*scriptor, command, owner); break;
    case Cmd::BURST_SKILL:
      setInt(*scriptor, DIRECT_IS_HELP_VALUE_NAME, 0);
      setInt(*scriptor, DIRECT_SKILL_TYPE_VALUE_NAME, 0);
      setInt(*scriptor, DIRECT_IS_BURST_SKILL_VALUE_NAME, 1);
      setBurstSkillValues(*scriptor, member);
      break;
    default: break;
  }
  if (cmd == Cmd::CARD_SKILL) {
    setInt(*scriptor, "is_burst_skill_effect", card_buff);
    setCardSkillValues(*scriptor, command, member, card_of, *skill.skill_csvdata);
    startDirect(scriptor);
    staging.is_suspend = true;
    spendAtEnd(scriptor, staging.group, spend);
    return;
  }
  run(staging, scriptor);
  // A chalice sphere's skill tells the sphere reserve window, which takes its mark down.
  if (cmd == Cmd::SPHR_SKILL) {
    const SkillSphere sphere =
        skillSphereOf(member, static_cast<BATTLE5_SPHR_SLOT>(arg(command, 1)));
    if (sphere.row && sphere.row->isGrail()) popActionChaliceSphrSkill(member);
  }
}

void D2::setEnemySkillValues(ScriptorBase& scriptor, Member member, const SkillCsvData& skill) {
  setInt(scriptor, DIRECT_SKILL_MAT_VALUE_NAME, 0);
  const auto enemies = ui::battle::EnemySet::getInstance();
  const auto enemy = enemies ? enemies->getEnemyForMemberType(member) : nullptr;
  if (!enemy) return;
  const auto parent =
      enemy->_is_parent() ? enemy : enemies->getEnemyForMemberType(enemy->_parent_member_type());
  setObject(scriptor, "enemy0", enemy->object());
  setObject(scriptor, "enemy_icon0", enemy->getRootObj() ? enemy->getRootObj() : enemy->_obj());
  if (parent) setObject(scriptor, "enemy_animicon0", parent->_obj());
  scriptor.setValue(fmt::format("{}0", DIRECT_ENEMY_TARGET_POS_VALUE_NAME),
                    makePtr<ScriptorVariableVector3>(enemy->getTargetPos()));
  const auto voices = enemy->_enemy_voice_csvdata();
  const int32_t voice = skill.voice_no;
  if (voices && voice >= 1 && voice <= kEnemySkillVoiceMost) {
    setInt(scriptor, DIRECT_SKILL_INVOKEVOICE_ID_VALUE_NAME,
           voices->ids.at(voice + kEnemySkillVoiceOffset));
  }
}

}  // namespace battle
