/*
 * Stages a battle's result command groups as scripts for enemies that are flat panels rather than
 * models. execActionDirect passes the command table to stageThrough, and each staging method loads
 * a script, gives it its signals and values, and only then starts it. Skills share one path:
 * beginSkill comes first, isStaged then checks the skill held in m_skilldirection, and the setters
 * read that same field, so they rely on both having run. battleStart empties the lists and that
 * field, and notifyBattleStartEnd queues the opening script, which waits for the enemy panels.
 */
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
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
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
using staging_values::setInt;
using staging_values::setText;
using staging_values::SkillHead;
using staging_values::viewed;

namespace {

// The first voices of an enemy's voice row are not those of its skills.
constexpr int32_t kEnemySkillVoiceOffset = 7;
constexpr int32_t kEnemySkillVoiceMost = 10;
// A skill's script stages one enemy, the one that uses it.
constexpr int32_t kStagedEnemyIndex = 0;

void setObject(ScriptorBase& scriptor, std::string_view name, Ref<SceneObject> obj) {
  scriptor.setValue(name, makePtr<ScriptorVariableSceneObject>(obj, false));
}

}  // namespace

bool D2::initialize(BATTLE5_MODE battle_mode) {
  if (!BattleDirectionBase::initialize(battle_mode)) return false;
  // The 2D folder has to go in before the mode's initialize below, because the mode's folder is
  // meant to end up in front of it. The other way round, a mode could not replace a 2D script with
  // its own.
  insertHeadPath(std::string(DIRECT_2D_HEAD_PATH));
  if (!m_extend_direction) return true;
  // The mode puts its own folder in front of the others.
  return m_extend_direction->initialize();
}

Ref<SceneObject> D2::getCameraObj() const {
  // The camera is reached through a callable that may be unset, so it is tested before it is
  // called. With none set the result is null, and the scripts that ask for a camera are handed a
  // null object.
  return ExploreRun::camera ? ExploreRun::camera() : nullptr;
}

const D2::ActionTable<D2>& D2::actions() {
  // Built once, at the first call, and shared by every instance. The entries added here are
  // pointers to methods and capture no object, which is what makes the sharing possible.
  static const ActionTable<D2> table = [] {
    ActionTable<D2> map = commonActions<D2>();
    // Six kinds of skill share one method, which tells them apart by the kind in the skill's head.
    // A kind added here also needs its case in setKindValues, or its script learns nothing of what
    // uses it.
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
  if (const auto hand = ui::battle::HandSlotSet::getInstance()) hand->initialize();
  if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->initialize(true);
  // Nothing of an earlier battle may carry over: neither its scripts, nor the groups still to be
  // shown or put off, nor the last skill.
  m_direct_list.clear();
  m_rescmdgrp_list.clear();
  m_postpone_rescmdgrp_list.clear();
  m_skilldirection.clear();
  // Instance() is reached only when getInstance() finds no manager, so one that already exists is
  // not initialized a second time.
  if (!ui::battle::SkillInfoPanelMgr::getInstance()) {
    ui::battle::SkillInfoPanelMgr::Instance()->initialize();
  }
  // Hidden here and handed to the opening script in notifyBattleStartEnd, so that the script can
  // bring the screen in.
  if (m_battle_ui) m_battle_ui->setActive(false);
}

void D2::notifyBattleStartEnd() {
  BattleDirectionBase::notifyBattleStartEnd();
  // The battle screen is hidden since the start; the mode puts its own parts out.
  if (m_extend_direction) m_extend_direction->showUI(false);
  // The flat enemies take no time to be set up: a script that waits on it goes on at once.
  _entry_setup = _entry_end = true;
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_START_FILE_PATH);
  // Without an opening script nothing is listed and nothing is awaited; the two entry flags are
  // already set by now.
  if (!scriptor) return;
  scriptor->AddSignalFunc("EnemyEntry", bind(this, &D2::notifySignalEnemyEntry));
  scriptor->setValue(DIRECT_BATTLE_UI_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(m_battle_ui));
  // Listed at once, so that the start is awaited while it waits.
  m_direct_list.push_back(scriptor);
  // The script must be in the list before this routine starts, because the routine takes a script
  // it cannot find there for one that was dropped.
  startRoutine(startWhenEnemiesStand(scriptor));
}

// The script is taken by value, so the coroutine holds its own reference and the pointer stays
// good across the wait even if the list lets go of it.
Routine D2::startWhenEnemiesStand(Ptr<BattleScriptor> scriptor) {
  constexpr double kLongestWait = 1;
  const double given_up = Time::now() + kLongestWait;
  // Three things end the wait: no enemy set, every panel ready, or the time being up. The set is
  // looked up again at each check, so one that goes away meanwhile ends the wait instead of being
  // used. Begun at 12.5, the wait is given up at 13.5.
  co_await until([given_up] {
    const auto enemies = ui::battle::EnemySet::getInstance();
    return !enemies || enemies->isReady() || Time::now() >= given_up;
  });
  // A release meanwhile has dropped it.
  if (std::ranges::find(m_direct_list, scriptor) != m_direct_list.end()) startDirect(scriptor);
}

void D2::stageTrance(Staging& staging) {
  // A trance is no skill, so the last skill's data is dropped before the script is loaded and
  // cannot be taken for its own.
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
  // Expects a group whose front is a burst gauge change. The loops below check for a missing front
  // and for the command's kind before they call it.
  const auto stateOf = [](const ResultCmdGroup& group) {
    return group.front()->as<cmd::USER_BURST_GAUGE_STATE_CHANGE>().state;
  };
  State state = stateOf(staging.group);
  if (state != State::BREAK) {
    // Only the unbroken run of gauge changes at the head of the list is searched. The first group
    // of another kind ends the search, so a break is never pulled ahead of a different command.
    for (auto it = staging.list.begin(); it != staging.list.end(); ++it) {
      const ResultCmd* head = it->front();
      if (!head || head->cmd != Cmd::USER_BURST_GAUGE_STATE_CHANGE) break;
      if (stateOf(*it) != State::BREAK) continue;
      // The break trades places with the group in hand, which goes back to the head of the list.
      // With NORMAL in hand and BURST, BREAK, DMG in the list, BREAK is staged and the list
      // becomes NORMAL, BURST, DMG. The break is moved out before its slot is erased, and the loop
      // must end here because erasing and pushing leave its iterator invalid.
      ResultCmdGroup broken = std::move(*it);
      staging.list.erase(it);
      staging.list.push_front(std::move(staging.group));
      staging.group = std::move(broken);
      state = State::BREAK;
      break;
    }
  }
  // Unlike the search above, this goes through the whole list, past commands of other kinds. With
  // BURST in hand and BURST, DMG, BURST in the list, one script shows all three changes and only
  // DMG is left.
  for (auto it = staging.list.begin(); it != staging.list.end();) {
    const ResultCmd* head = it->front();
    if (!head || head->cmd != Cmd::USER_BURST_GAUGE_STATE_CHANGE || stateOf(*it) != state) {
      ++it;
      continue;
    }
    // The commands are added at the back, so the front of the group, from which the state was
    // read, stays the same. The iterator continues from what erase returns, since the old one is
    // no longer valid.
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
  const Ptr<BattleScriptor> scriptor = loadBurstScriptor(name, staging.group);
  if (!scriptor) return;
  scriptor->AddSignalFunc("BurstCutin", bind(this, &D2::notifySignalBurstCutin));
  scriptor->AddSignalFunc("BurstChangeModel", bind(this, &D2::notifySignalBurstChangeModel));
  scriptor->AddSignalFunc("GetResultCmdTarget", bind(this, &D2::notifySignalGetResultCmdTarget));
  scriptor->AddSignalFunc("ExecResultCmd", bind(this, &D2::notifySignalExecResultCmd));
  setText(*scriptor, DIRECT_TARGET_RESULTCMD_VALUE_NAME, "USER_BURST_GAUGE_STATE_CHANGE");
  setResultCmdValue(*scriptor, staging.group);
  run(staging, scriptor);
}

Ptr<BattleScriptor> D2::loadSkill(Staging& staging, std::string_view name) {
  Ptr<BattleScriptor> scriptor;
  // A failed load gives null, and each caller then ends without starting anything.
  if (!loadSkillScriptor(scriptor, name, staging.group)) return nullptr;
  scriptor->AddSignalFunc("GetResultCmdTarget", bind(this, &D2::notifySignalGetResultCmdTarget));
  scriptor->AddSignalFunc("ExecResultCmd", bind(this, &D2::notifySignalExecResultCmd));
  setInt(*scriptor, DIRECT_IS_2D_VALUE_NAME, 1);
  setResultCmdValue(*scriptor, staging.group);
  return scriptor;
}

void D2::stageBuffEffect(Staging& staging) {
  // This comes before loadSkill because it is given the whole staging, while loadSkill hands the
  // script the group as it stands at that point. The name is kept in a local string because
  // loadSkill takes only a view of it.
  const std::string name = gatherBuffEffect(staging);
  const Ptr<BattleScriptor> scriptor = loadSkill(staging, name);
  if (!scriptor) return;
  setInt(*scriptor, DIRECT_IS_SELF_VALUE_NAME, 0);
  setInt(*scriptor, DIRECT_IS_SKILL_VALUE_NAME, 0);
  run(staging, scriptor);
}

void D2::stageSkill(Staging& staging) {
  const ResultCmd& command = *staging.group.front();
  const SkillHead head = staging_values::skillHeadOf(command);
  // This has to come before isStaged, which judges the skill in m_skilldirection. The action it
  // returns is called at once on both ways out that start no script; a card's skill that is staged
  // passes it to spendAtEnd instead.
  const Action spend = beginSkill(head);
  // The card type is optional in the head and is read only for a card's skill. The other kinds
  // carry an empty card, which isStaged does not ask about.
  const SkillCard card =
      head.kind == Cmd::CARD_SKILL ? skillCardOf(head.member, *head.card_type) : SkillCard{};
  if (!isStaged(head, card)) {
    // A skill without its rows still shows what it did.
    execResultCmdChild(nullptr, staging.group);
    return spend();
  }
  const Ptr<BattleScriptor> scriptor = loadSkill(staging, skillScriptName(head));
  if (!scriptor) return spend();
  if (head.kind == Cmd::SKILL) {
    // The enemies are told only once the script is there, so a skill that cannot be staged does
    // not mark its user as acting.
    if (const auto enemies = ui::battle::EnemySet::getInstance()) {
      enemies->onExecSkillBegin(head.member);
    }
  }
  setSkillValues(*scriptor, head);
  setKindValues(*scriptor, command, head, card);
  if (head.kind == Cmd::CARD_SKILL) {
    // A card's skill suspends the staging explicitly, and its spending is tied to this script and
    // group. The other kinds go through run below.
    startDirect(scriptor);
    staging.is_suspend = true;
    spendAtEnd(scriptor, staging.group, spend);
    return;
  }
  run(staging, scriptor);
  // A chalice sphere's skill tells the sphere reserve window, which takes its mark down.
  if (head.kind == Cmd::SPHR_SKILL) {
    const SkillSphere sphere = skillSphereOf(head.member, head.sphr_slot);
    if (sphere.row && sphere.row->isGrail()) popActionChaliceSphrSkill(head.member);
  }
}

// A gimmick's skill needs the gimmick, a card's skill its card's row, a burst skill its
// commander's panel.
bool D2::isStaged(const SkillHead& head, const SkillCard& card) const {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const bool has_panel = panels && panels->getDravelPanel(head.member);
  // Each clause reads as "not this kind, or its need is met", so a kind is held back only by its
  // own need. Validity is asked of every kind, because the name and the setters follow the skill's
  // rows without testing them again.
  return m_skilldirection.isValid() &&
         (head.kind != Cmd::GIMMICK_SKILL || head.member == Member::GIMMICK) &&
         (head.kind != Cmd::CARD_SKILL || card.row) && (head.kind != Cmd::BURST_SKILL || has_panel);
}

std::string D2::skillScriptName(const SkillHead& head) const {
  // Only a burst skill has a fixed script. The others take theirs from the role row, so this may
  // be called only after isStaged has passed.
  if (head.kind != Cmd::BURST_SKILL) return m_skilldirection.role_csvdata->direct.script2d_name;
  return head.passive ? std::string() : std::string(DIRECT_PLAYER_BURST_SKILL_FILE_PATH);
}

// What every skill's script is told of the skill, of its owner and of its target.
void D2::setSkillValues(ScriptorBase& scriptor, const SkillHead& head) {
  const SkillDirection& skill = m_skilldirection;
  // Enemies and gimmicks both count as foes. Their scripts get no hold signal, solo flag, skill id
  // or counter flag, and are told that the skill is not the player's own.
  const bool is_foe = head.kind == Cmd::SKILL || head.kind == Cmd::GIMMICK_SKILL;
  // A held skill is its holder's: the holder owns the staging.
  const Member owner = head.kind == Cmd::HOLD_SKILL ? head.target : head.member;
  if (!is_foe) {
    scriptor.AddSignalFunc(
        "UpdateHoldUI", bind(this, [](ScriptorBase& script) { notifySignalUpdateHoldUI(script); }));
  }
  setInt(scriptor, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME,
         head.kind == Cmd::GIMMICK_SKILL ? toInt(Member::GIMMICK) : toInt(owner));
  scriptor.setValue(DIRECT_CAMERA_VALUE_NAME, makePtr<ScriptorVariableSceneObject>(getCameraObj()));
  setInt(scriptor, DIRECT_IS_SELF_VALUE_NAME, is_foe ? 0 : BattleDefs::isPlayerMemberType(owner));
  setInt(scriptor, DIRECT_IS_SKILL_VALUE_NAME, 1);
  if (!is_foe) setInt(scriptor, DIRECT_IS_SOLO_VALUE_NAME, m_is_solo);
  // A foe's skill is known to its script by its name alone.
  if (!is_foe) setInt(scriptor, DIRECT_SKILL_ID_VALUE_NAME, skill.skill_csvdata->id);
  setText(scriptor, DIRECT_SKILL_NAME_VALUE_NAME, skill.skill_csvdata->name);
  setText(scriptor, DIRECT_SKILL_SUBNAME_VALUE_NAME, skill.skill_csvdata->sub_name);
  setInt(scriptor, DIRECT_SKILL_LV_VALUE_NAME, head.skill_lv);
  setInt(scriptor, DIRECT_SKILL_TARGET_VALUE_NAME, head.skill_target);
  setInt(scriptor, DIRECT_SKILL_ATTR_VALUE_NAME, toInt(skill.skill_csvdata->attr));
  setInt(scriptor, DIRECT_SKILL_PHYSICS_TYPE_VALUE_NAME, toInt(skill.skill_csvdata->physics_type));
  if (!is_foe) setInt(scriptor, DIRECT_IS_COUNTER_VALUE_NAME, skill.skill_csvdata->isDelay());
  // Chain, boost and card type are optional in the head. One that is absent is left unset in the
  // script rather than given as 0.
  if (head.chain) setInt(scriptor, DIRECT_CHAIN_NUM_VALUE_NAME, *head.chain);
  if (head.boost) setInt(scriptor, DIRECT_IS_BOOST_VALUE_NAME, *head.boost);
  if (head.card_type) setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, toInt(*head.card_type));
  setText(scriptor, DIRECT_TARGET_NAME_VALUE_NAME,
          getSkillTargetName(skill.tgt, skill.tgt_member_type));
  setText(scriptor, DIRECT_MOVIE_NAME_VALUE_NAME, skill.role_csvdata->direct.movie_name);
}

// What each kind of skill tells its script of what uses it.
void D2::setKindValues(ScriptorBase& scriptor, const ResultCmd& command, const SkillHead& head,
                       const SkillCard& card) {
  const SkillCsvData& skill = *m_skilldirection.skill_csvdata;
  switch (head.kind) {
    case Cmd::SKILL: setEnemySkillValues(scriptor, head.member, skill); break;
    case Cmd::GIMMICK_SKILL: setInt(scriptor, DIRECT_SKILL_MAT_VALUE_NAME, 0); break;
    case Cmd::CARD_SKILL:
      setInt(scriptor, DIRECT_IS_BURST_SKILL_EFFECT_VALUE_NAME, head.card_buff);
      setCardSkillValues(scriptor, command.as<cmd::CARD_SKILL>(), head.member, card, skill);
      setCardSkillPartyValues(scriptor, head.member, card);
      break;
    case Cmd::SPHR_SKILL:
      setSphereSkillValues(scriptor, command.as<cmd::SPHR_SKILL>(), head.member);
      break;
    case Cmd::HOLD_SKILL:
      // The holder is passed, not the member named by the command, to match the owner that
      // setSkillValues has already given the script.
      setHoldSkillValues(scriptor, command.as<cmd::HOLD_SKILL>(), head.target);
      break;
    case Cmd::BURST_SKILL:
      setInt(scriptor, DIRECT_IS_HELP_VALUE_NAME, 0);
      setInt(scriptor, DIRECT_SKILL_TYPE_VALUE_NAME, 0);
      setInt(scriptor, DIRECT_IS_BURST_SKILL_VALUE_NAME, 1);
      setBurstSkillValues(scriptor, head.member);
      break;
    default: break;
  }
}

void D2::setEnemySkillValues(ScriptorBase& scriptor, Member member, const SkillCsvData& skill) {
  setInt(scriptor, DIRECT_SKILL_MAT_VALUE_NAME, 0);
  const auto enemies = ui::battle::EnemySet::getInstance();
  const auto enemy = enemies ? enemies->getEnemyForMemberType(member) : nullptr;
  // Without a panel the script still starts with the values set so far, but has no enemy object,
  // position or voice.
  if (!enemy) return;
  // An enemy that is not a parent itself takes the animated picture from its parent. If that
  // parent cannot be found, only this one value is left out.
  const auto parent =
      enemy->_is_parent() ? enemy : enemies->getEnemyForMemberType(enemy->_parent_member_type());
  // Joins a prefix and the index: "enemy" becomes "enemy0" and "enemy_icon" becomes "enemy_icon0".
  const auto indexed = [](std::string_view prefix) {
    return fmt::format("{}{}", prefix, kStagedEnemyIndex);
  };
  setObject(scriptor, indexed(DIRECT_ENEMY_VALUE_NAME), enemy->object());
  // The picture is the root object when the enemy has one, and its own object otherwise.
  setObject(scriptor, indexed(DIRECT_ENEMY_ICON_VALUE_NAME),
            enemy->getRootObj() ? enemy->getRootObj() : enemy->_obj());
  if (parent) setObject(scriptor, indexed(DIRECT_ENEMY_ANIMICON_VALUE_NAME), parent->_obj());
  scriptor.setValue(indexed(DIRECT_ENEMY_TARGET_POS_VALUE_NAME),
                    makePtr<ScriptorVariableVector3>(enemy->getTargetPos()));
  const auto voices = enemy->_enemy_voice_csvdata();
  const int32_t voice = skill.voice_no;
  // Skill voices count from 1, and a number outside 1 to 10 leaves the voice unset. Voice 1 reads
  // index 8 of the row's ids and voice 10 reads index 17, so the row needs at least 18 entries for
  // the highest voice, since at() throws past the end.
  if (voices && voice >= 1 && voice <= kEnemySkillVoiceMost) {
    setInt(scriptor, DIRECT_SKILL_INVOKEVOICE_ID_VALUE_NAME,
           voices->ids.at(voice + kEnemySkillVoiceOffset));
  }
}

}  // namespace battle
