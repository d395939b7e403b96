#include "battle/presentation/battle_direction_base.h"

#include "arena/pvp_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "assets/file_loader.h"
#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_base.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/hud/spheres/grail_sphr_btn.h"
#include "battle/hud/spheres/sphr_select_window.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_function_base.h"
#include "battle/session/battle_hint_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_damage_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/map_loader.h"
#include "battle/state/member_data.h"
#include "battle/windows/cmn_window_continue.h"
#include "engine/core/awaitables.h"
#include "engine/core/call_if_held.h"
#include "models/model_host.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/battle_plugin.h"
#include "rules/tables/buff_icon_table.h"
#include "rules/tables/enemy_tables.h"
#include "script/battle/result_cmd_variable.h"
#include "script/display/model_variable.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "script/variables/vector_variable.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/pvp_field_table.h"
#include "shared/sound/sound.h"
#include "shop/rewards/reward_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/touch/touch_screen.h"
#include "ui/windows/popup_ui_mgr.h"

namespace battle {

using Base = BattleDirectionBase;
using STEP = Base::STEP;
using Cmd = BATTLE5_RESULT_CMD;
using N = DIRECTION_NOTICE;

namespace {

constexpr int32_t kStoryBgm = 10250;
constexpr int32_t kBattleBgm = 10200;
constexpr float kBgmFade = 2.0f;

Ref<BattleParamMgr> params() { return BattleParamMgr::getInstance(); }

// A story has its own music and a battle between players that of its field; every other battle
// the common one.
int32_t modeBgmId(BATTLE5_MODE mode, const BattleSetup& setup) {
  switch (mode) {
    case BATTLE5_MODE::STORY:
    case BATTLE5_MODE::STORY_ALCHEMIST: return kStoryBgm;
    case BATTLE5_MODE::PVP:
      return setup.pvp ? PvPFieldContainer::bgmIdOf(setup.pvp->start.fieldid) : kBattleBgm;
    case BATTLE5_MODE::PVP_ONLINE: {
      const Ref<PvPMgr> arena = PvPMgr::getInstance();
      return arena ? PvPFieldContainer::bgmIdOf(arena->mp_pvp_entry_data.fieldid) : kBattleBgm;
    }
    default: return kBattleBgm;
  }
}

void reportMissingScript(std::string_view name) {
  logMissingName("no staging script \"{}\" in the battle's folders", name);
}

bool isBattleEnded() {
  const auto battle = params();
  return battle && battle->is_end;
}

// The scripts of the phases, each in the common folder or a more specific one.

}  // namespace

Base::~BattleDirectionBase() = default;

bool Base::initialize(BATTLE5_MODE battle_mode) {
  release();
  insertHeadPath(std::string(DIRECT_CMN_HEAD_PATH));
  m_extend_direction = BattleDirectionExtendBase::create(battle_mode, this);
  m_is_solo = battle_mode == BATTLE5_MODE::EXPLORE || battle_mode == BATTLE5_MODE::STORY ||
              battle_mode == BATTLE5_MODE::PVP || battle_mode == BATTLE5_MODE::ALCHEMIST ||
              battle_mode == BATTLE5_MODE::STORY_ALCHEMIST;
  const bool is_pvp = battle_mode == BATTLE5_MODE::PVP || battle_mode == BATTLE5_MODE::PVP_ONLINE;
  m_skilldirection.is_play_damage_voices.assign(
      is_pvp ? BattleDefs::BATTLE_PVP_MEMBER_MAX : BattleDefs::BATTLE_MEMBER_MAX, false);
  ModelHost::withholds_damage_voice = bind(this, &Base::withholdsDamageVoice);
  ModelHost::damage_voiced = bind(this, &Base::damageVoiced);
  if (BattlePlugin::IsEnableWeb(battle_mode)) {
    waitCallbacks = std::make_unique<WaitCallbacks>();
  } else {
    waitCallbacks = std::make_unique<DisableWaitCallbacks>();
  }
  // The battle's own tables, which the full load of the master data leaves out.
  if (!BuffIconDataContainer::getInstance() && !BuffIconDataContainer::Instance()->initialize())
    return false;
  if (!EnemyTargetDataContainer::getInstance() &&
      !EnemyTargetDataContainer::Instance()->initialize())
    return false;
  if (!m_touch_screen) makeTouchScreen();
  return true;
}

// The catcher that offers a skip is made with the presentation, and kept for the battle's offers.
void Base::makeTouchScreen() {
  m_is_touch_screen_loading = true;
  UIMgr::create<ui::common::TouchScreen>(
      "Cmn_TouchScreen", {Global::ANCHOR::RB, Global::LAYER::N_FX_TOP},
      bind(this,
           [this](Ref<ui::common::TouchScreen> touch) {
             if (!touch) return;
             // One asked for before a release, or besides the one kept, is not kept.
             if (!std::exchange(m_is_touch_screen_loading, false) || m_touch_screen)
               return destroy(touch->object());
             m_touch_screen = touch;
           }),
      this);
}

void Base::showSkipDirect() {
  if (!m_touch_screen) return;
  m_touch_screen->is_self_close = false;
  m_touch_screen->cb_touch_screen = bind(this, [this] {
    skipDirect();
    if (m_touch_screen) m_touch_screen->close();
  });
  m_touch_screen->show();
}

void Base::onExecContinue() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::onExecContinue);
}

void Base::onCancelContinue() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::onCancelContinue);
}

void Base::onExecRetire() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::onExecRetire);
}

void Base::release() {
  m_head_path_list.clear();
  setStep(STEP::NONE);
  m_bgm_id = -1;
  m_battle_ui = {};
  if (const auto policy = std::exchange(m_extend_direction, nullptr)) policy->release();
  if (const auto icons = BuffIconDataContainer::getInstance()) icons->release();
  if (const auto targets = EnemyTargetDataContainer::getInstance()) targets->release();
  if (const auto touch = std::exchange(m_touch_screen, nullptr)) destroy(touch->object());
  m_is_touch_screen_loading = false;
  m_rescmdgrp_list.clear();
  m_postpone_rescmdgrp_list.clear();
  for (const Ptr<ScriptorBase>& scriptor : std::exchange(m_direct_list, {})) {
    scriptor->setEndFunc({});
    scriptor->destroy(true);
  }
}

void Base::update() {
  ExecuteWaitCallback();
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::update);
}

void Base::ExecuteWaitCallback() {
  if (waitCallbacks->CanExecuteAll()) waitCallbacks->ExecuteAll();
}

bool Base::AddCallbackIfWait(const Ptr<ScriptorBase>& scriptor, ScriptorBase::EndFunc callback) {
  if (!scriptor || !waitCallbacks->CanAdd()) return false;
  waitCallbacks->Add([scriptor, callback = std::move(callback)] {
    if (callback) callback(*scriptor);
  });
  return true;
}

void Base::notifyBtlDebugCmd() {
  if (const auto hands = ui::battle::HandSlotSet::getInstance()) hands->notifyBtlDbgCmd();
  if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->notifyBtlDbgCmd();
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) panels->notifyBtlDbgCmd();
}

bool Base::withholdsDamageVoice(BATTLE5_MEMBER_TYPE member) const {
  // A dummy's damage is never voiced.
  if (const Ref<BattleDamageMgr> damage = BattleDamageMgr::getInstance();
      damage && damage->isDummy())
    return true;
  const auto& voiced = m_skilldirection.is_play_damage_voices;
  const int32_t idx = toInt(member) - 1;
  return idx >= 0 && idx < std::ssize(voiced) && voiced[idx];
}

void Base::damageVoiced(BATTLE5_MEMBER_TYPE member) {
  auto& voiced = m_skilldirection.is_play_damage_voices;
  const int32_t idx = toInt(member) - 1;
  if (idx >= 0 && idx < std::ssize(voiced)) voiced[idx] = true;
}

void Base::insertHeadPath(std::string path) {
  m_head_path_list.insert(m_head_path_list.begin(), std::move(path));
}

// Deliveries. One routine plays them in their order; one that comes while it plays waits.

void Base::notify(DIRECTION_NOTICE notice, Stage::Hold hold) {
  m_inbox.push_back({.notice = notice, .group = {}, .hold = std::move(hold)});
  if (!m_is_playing) startRoutine(playInbox(), "play");
}

void Base::notifyResultCmd(const ResultCmdGroup& res_cmd_grp, Stage::Hold hold) {
  m_inbox.push_back({.notice = std::nullopt, .group = res_cmd_grp, .hold = std::move(hold)});
}

void Base::notifyResultCmdEnd() {
  if (!m_is_playing && !m_inbox.empty()) startRoutine(playInbox(), "play");
}

void Base::notifyResultCmdImmediate(const ResultCmdGroup& res_cmd_grp) {
  if (m_step == STEP::NONE || m_is_directskip) return;
  std::deque<ResultCmdGroup> list;
  for (ResultCmdGroup& action : res_cmd_grp.split(0)) {
    procActionDirectValue(action);
    list.push_back(std::move(action));
  }
  while (!list.empty()) execActionDirect(list);
}

void Base::notifyBtlActResultCmd(const ResultCmdGroup& res_cmd_grp) {
  if (m_step == STEP::NONE || m_is_directskip) return;
  m_rescmdgrp_list.push_back(res_cmd_grp);
}

void Base::notifyBtlActResultCmdEnd() {
  popActionDirect();
  m_is_handed_over = true;
  // The end check of the action being staged shows them, and then tells the damage staging.
  if (m_end_checks > 0) return;
  // Hits that land while nothing is staged end as an action of their own.
  if (!m_is_playing) {
    m_inbox.push_back({});
    notifyResultCmdEnd();
  }
  if (m_end_checks > 0) return;
  if (!std::exchange(m_is_hand_over_awaited, true)) startRoutine(handOverShown(), "hand-over");
}

// Hits that land while the staging is between actions are answered once they have been shown.
Routine Base::handOverShown() {
  do {
    co_await until([&] { return !isScriptRunning(); });
  } while (popActionDirect());
  m_is_hand_over_awaited = false;
  if (m_end_checks > 0 || !std::exchange(m_is_handed_over, false)) co_return;
  notifyHudShown();
}

bool Base::isScriptRunning() {
  std::erase_if(m_direct_list, [](const Ptr<ScriptorBase>& scriptor) { return isOver(*scriptor); });
  return !m_direct_list.empty();
}

bool Base::isOver(const ScriptorBase& scriptor) {
  return scriptor.isDestroy() || (scriptor.isEnd() && !scriptor.isPlay());
}

Routine Base::playInbox() {
  m_is_playing = true;
  while (!m_inbox.empty()) {
    Delivery delivery = std::move(m_inbox.front());
    m_inbox.pop_front();
    if (delivery.input_end) {
      co_await inputEnded(*delivery.input_end);
    } else if (delivery.is_input_end_over) {
      const bool is_told = m_action_ends_told != m_input_end_mark;
      if (m_step == STEP::USER_PHASE_INPUTEND && !is_told) co_await cbActionDirectEnd();
    } else if (delivery.is_input_start_end) {
      // Plays and team-mates' choices that came first may already have opened the input.
      if (m_step == STEP::USER_PHASE_INPUTSTART) co_await cbActionDirectEnd();
    } else if (delivery.notice) {
      co_await stage(*delivery.notice);
    } else {
      co_await stageBatch(std::move(delivery.group));
    }
    delivery.hold.done();
  }
  m_is_playing = false;
}

// A batch that comes with no battle staged, or while a skip is in force, is dropped; its end is
// handled all the same, so that the step moves on.
Routine Base::stageBatch(ResultCmdGroup group) {
  if (m_step != STEP::NONE && !m_is_directskip) queue(group);
  co_await cbActionDirectEnd();
}

void Base::queue(const ResultCmdGroup& group) {
  for (ResultCmdGroup& action : group.split(0)) {
    procActionDirectValue(action);
    const ResultCmd* front = action.front();
    const bool is_group = front && BattleDefs::isResultCmdGroup(front->cmd);
    if (is_group || !m_postpone_rescmdgrp_list.empty()) {
      m_postpone_rescmdgrp_list.push_back(std::move(action));
    } else {
      m_rescmdgrp_list.push_back(std::move(action));
    }
  }
}

// Every buff release of the same role of a skill carries all the kinds that its releases lift.
void Base::procActionDirectValue(ResultCmdGroup& action) {
  const ResultCmd* front = action.front();
  if (!front || !BattleDefs::isResultCmdGroup(front->cmd)) return;
  const auto merge = [](auto& into, const auto& from) {
    for (const auto kind : from) {
      if (toInt(kind) == 0 || std::ranges::find(into, kind) != into.end()) continue;
      const auto free = std::ranges::find_if(into, [](auto slot) { return toInt(slot) == 0; });
      if (free != into.end()) *free = kind;
    }
  };
  auto& list = action.res_cmd_list;
  for (ResultCmd& a : list) {
    if (a.cmd != Cmd::BUFF_RELEASE) continue;
    cmd::BUFF_RELEASE release = a.as<cmd::BUFF_RELEASE>();
    for (const ResultCmd& b : list) {
      if (&a == &b || b.cmd != Cmd::BUFF_RELEASE) continue;
      const auto other = b.as<cmd::BUFF_RELEASE>();
      if (other.role_index != release.role_index) continue;
      merge(release.buffs, other.buffs);
      merge(release.debuffs, other.debuffs);
    }
    // The line keeps whatever follows the record's arguments.
    std::ranges::copy(cmd::arguments(release), a.args.begin());
  }
}

bool Base::popPostponeActionDirect() {
  if (m_postpone_rescmdgrp_list.empty()) return false;
  while (!m_postpone_rescmdgrp_list.empty()) {
    ResultCmdGroup action = std::move(m_postpone_rescmdgrp_list.front());
    m_postpone_rescmdgrp_list.pop_front();
    const ResultCmd* front = action.front();
    const bool is_group = front && BattleDefs::isResultCmdGroup(front->cmd);
    m_rescmdgrp_list.push_back(std::move(action));
    if (is_group) break;
  }
  return popActionDirect();
}

bool Base::isExistResCmd(BATTLE5_RESULT_CMD cmd) const {
  return std::ranges::any_of(m_rescmdgrp_list,
                             [&](const ResultCmdGroup& group) { return group.isExistResCmd(cmd); });
}

Routine Base::scriptsEnded() {
  co_await until([&] { return !isScriptRunning() && !isAction(); });
}

bool Base::popActionDirect() {
  if (m_rescmdgrp_list.empty()) return false;
  execActionDirect(m_rescmdgrp_list);
  return true;
}

Routine Base::cbActionDirectEnd() {
  ++m_end_checks;
  // The script whose end is being handled; none when the action staged without one. A held end
  // comes back with the same script, and is held again while another reply is awaited.
  Ptr<ScriptorBase> scriptor;
  bool is_kept = false;
  // The mode is asked for its event once in an end, however often the end comes back to it.
  bool is_event_asked = false;
  // The batches of a reply that came while the end was held, which are over with it.
  std::vector<Stage::Hold> joined;
  for (;;) {
    if (!std::exchange(is_kept, false)) {
      scriptor = m_direct_list.empty() ? nullptr : m_direct_list.back();
    }
    co_await until([&] { return !isScriptRunning() && !isEndCheckHeld(); });
    if (popActionDirect()) continue;
    m_is_handed_over = false;
    notifyHudShown();
    if (isScriptRunning() || isAction()) {
      // The model actions' hits are shown as they land; each showing is told once its scripts
      // have ended, and the action's end is looked at again once the model actions have too.
      co_await until([&] { return !isScriptRunning() && (!isAction() || m_is_handed_over); });
      is_kept = true;
      continue;
    }
    if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->onExecSkillEnd();
    if (popPostponeActionDirect()) continue;
    if (const Ptr<ScriptorBase> npc =
            std::exchange(is_event_asked, true) ? nullptr : loadNPCEventScriptor()) {
      co_await playNPCEvent(npc);
      scriptor = npc;
      is_kept = true;
      // The event's end is the action's end: the step moves on at once.
      is_event_asked = false;
      if (_cbActionDirectEnd()) break;
      continue;
    }
    // The server's reply is on its way: its commands are staged before the end is told.
    const Pending<> released;
    if (AddCallbackIfWait(scriptor,
                          [resolve = released.resolver()](ScriptorBase&) { resolve(); })) {
      co_await released;
      std::ranges::move(joinArrivedBatches(), std::back_inserter(joined));
      is_kept = true;
      continue;
    }
    is_event_asked = false;
    if (_cbActionDirectEnd()) break;
  }
  --m_end_checks;
  co_await stageStepEnd();
  for (Stage::Hold& hold : joined) hold.done();
}

Routine Base::playNPCEvent(Ptr<ScriptorBase> npc) {
  if (m_step == STEP::USER_PHASE_INPUTSTART) {
    npc->AddSignalFunc("Input", bind(this, &Base::notifySignalInput));
  }
  setNPCEventValues(*npc);
  startDirect(npc);
  co_await scriptsEnded();
}

std::vector<Stage::Hold> Base::joinArrivedBatches() {
  std::vector<Stage::Hold> joined;
  while (!m_inbox.empty() && m_inbox.front().isBatch()) {
    Delivery delivery = std::move(m_inbox.front());
    m_inbox.pop_front();
    if (m_step != STEP::NONE && !m_is_directskip) queue(delivery.group);
    joined.push_back(std::move(delivery.hold));
  }
  return joined;
}

Routine Base::stageStepEnd() { co_return; }

Ptr<ScriptorBase> Base::loadNPCEventScriptor() {
  return m_extend_direction ? m_extend_direction->loadNPCEventScriptor() : nullptr;
}

bool Base::_cbActionDirectEnd() {
  advanceActionStep();
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::cbActionDirectEnd);
  if (m_step == STEP::CHALICE_SPHR_EXEC_ENEMY_PHASE_END) turnEnd();
  if (m_step == STEP::TURN_PHASE_END && !isBattleEnded()) {
    notifyChargeDirection();
    return false;
  }
  return true;
}

void Base::advanceActionStep() {
  ++m_action_ends_told;
  switch (m_step) {
    case STEP::TURN_PHASE_START: setStep(STEP::TURN_PHASE); break;
    case STEP::USER_PHASE_INPUTSTART: input(); break;
    case STEP::CHALICE_SPHR_EXEC_USER_PHASE_START:
      setStep(STEP::CHALICE_SPHR_EXEC_USER_PHASE);
      break;
    case STEP::ENEMY_PHASE_START: notifyEnemyAttack(); break;
    case STEP::CHALICE_SPHR_EXEC_ENEMY_PHASE_START:
      setStep(STEP::CHALICE_SPHR_EXEC_ENEMY_PHASE);
      break;
    default: break;
  }
}

// Scripts.

bool Base::loadScriptor(Ptr<BattleScriptor>& scriptor, std::string_view file_name,
                        ScriptorBase::LoadEndFunc func) {
  scriptor = nullptr;
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  if (!scripts || file_name.empty() || m_head_path_list.empty()) {
    Dbg::LogBattle(fmt::format("■loadScriptor: load err! file_name={}", file_name));
    return false;
  }
  const Ptr<BattleScriptor> made = scripts->createScriptor<BattleScriptor>(std::string(file_name));
  std::vector<std::string> candidates;
  for (const std::string& prefix : m_head_path_list)
    candidates.push_back(prefix + std::string(file_name));
  const auto loaded = bind(this, [this, func](ScriptorBase& script, bool is_loaded) {
    if (!is_loaded) {
      reportMissingScript(script.name());
      forget(script);
    }
    if (func) func(script, is_loaded);
  });
  // A load that fails at once is answered by false alone, and `func` does not hear of it: the
  // caller deals with it once.
  if (!made->loadCSV(std::move(candidates), bind(this, &Base::forgetMissingScript)) ||
      (!made->isValid() && !made->isWaitAsyncLoad())) {
    scripts->removeScriptor(made);
    reportMissingScript(file_name);
    Dbg::LogBattle(fmt::format("■loadScriptor: load err! file_name={}", file_name));
    return false;
  }
  if (made->isWaitAsyncLoad()) {
    made->setLoadEndFunc(loaded);
  } else if (func) {
    func(*made, true);
  }
  scriptor = made;
  return true;
}

void Base::forgetMissingScript(ScriptorBase& script, bool is_loaded) {
  if (is_loaded) return;
  reportMissingScript(script.name());
  forget(script);
}

void Base::createDummyScriptor(Ptr<BattleScriptor>& scriptor, std::string_view script_name) {
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  scriptor = scripts ? scripts->createScriptor<BattleScriptor>(std::string(script_name)) : nullptr;
  if (scriptor) scriptor->setScript("#");
}

bool Base::loadSkillScriptor(Ptr<BattleScriptor>& scriptor, std::string_view file_name,
                             const ResultCmdGroup& res_cmd_grp) {
  if (file_name.empty()) {
    execResultCmdChild(nullptr, res_cmd_grp);
    scriptor = nullptr;
    Dbg::LogBattle("■loadSkillScriptor: load err! file_name Empty!");
    return false;
  }
  // A script that is missing shows the effects without itself, and the action ends.
  const bool is_loading = loadScriptor(
      scriptor, file_name, bind(this, [this, res_cmd_grp](ScriptorBase&, bool is_loaded) {
        if (!is_loaded) execResultCmdChild(nullptr, res_cmd_grp);
      }));
  if (!is_loading) execResultCmdChild(nullptr, res_cmd_grp);
  return is_loading;
}

Ptr<BattleScriptor> Base::loadBurstScriptor(std::string_view file_name,
                                            const ResultCmdGroup& group) {
  Ptr<BattleScriptor> scriptor;
  const bool is_loading =
      !file_name.empty() &&
      loadScriptor(scriptor, file_name, bind(this, [this, group](ScriptorBase&, bool is_loaded) {
                     if (!is_loaded) execEachResultCmdChild(group);
                   }));
  if (!is_loading) execEachResultCmdChild(group);
  return scriptor;
}

void Base::startDirect(const Ptr<ScriptorBase>& scriptor) {
  if (!scriptor) return;
  if (std::ranges::find(m_direct_list, scriptor) == m_direct_list.end()) {
    m_direct_list.push_back(scriptor);
  }
  scriptor->start(false, bind(this, &Base::onDirectEnd));
}

void Base::onDirectEnd(ScriptorBase& scriptor) {
  stageMissedBreaks(scriptor);
  forget(scriptor);
}

// However a skill's script is written, a foe that its commands fell does not stay standing: a fall
// that the script did not ask for is staged as it ends, unless the foe's panel already shows it.
void Base::stageMissedBreaks(ScriptorBase& ended) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  if (!enemies) return;
  for (int32_t i = 0;; ++i) {
    const auto value =
        ended.findValue<ScriptorVariableResultCmd>(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, i));
    if (!value) return;
    const ResultCmd* command = value->getResultCmd();
    if (!command || (command->cmd != Cmd::ENEMY_BREAK && command->cmd != Cmd::PARTS_BREAK)) {
      continue;
    }
    const auto enemy =
        enemies->getEnemyForMemberType(BattleDefs::cnvMemberType(command->firstMember()));
    using State = ui::battle::Enemy::STATUS_STATE;
    if (!enemy || enemy->_status().isStateDirect(State::BREAK)) continue;
    const ResultCmd broken = *command;
    const std::vector<ResultCmd> children = value->getResultCmdChild();
    execResultCmdChild(nullptr, broken, children);
  }
}

void Base::forget(const ScriptorBase& scriptor) {
  std::erase_if(m_direct_list, [&](const Ptr<ScriptorBase>& s) { return s.get() == &scriptor; });
}

bool Base::isSuspendedBy(const Ptr<ScriptorBase>& scriptor) const {
  return scriptor && std::ranges::find(m_direct_list, scriptor) != m_direct_list.end();
}

void Base::setResultCmdValue(ScriptorBase& scriptor, const ResultCmdGroup& res_cmd_grp) {
  const std::vector<ResultCmdGroup> parts = res_cmd_grp.split(1);
  for (size_t i = 0; i < parts.size(); ++i) {
    scriptor.setValue(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, i),
                      makePtr<ScriptorVariableResultCmd>(parts[i]));
  }
}

bool Base::runPhaseScript(const Ptr<BattleScriptor>& scriptor) {
  if (!scriptor) return false;
  startDirect(scriptor);
  return true;
}

// Battle start and end.

void Base::battleStart() {
  setStep(STEP::BATTLESTART);
  m_is_directskip = false;
  m_is_battle_end_called = m_is_end_staging = false;
  if (!m_battle_ui) m_battle_ui = SceneObject::find("BattleUI");
  if (m_battle_ui) m_battle_ui->setActive(true);
  if (const auto retire = ui::battle::RetireBtn::getInstance()) retire->setLock(false);
  if (const auto cost = ui::battle::CostSet::getInstance()) cost->initialize();
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  m_bgm_id = battles ? modeBgmId(battles->_battle_mode(), battles->setup()) : kBattleBgm;
  if (battles && battles->function()) {
    const auto parties = EnemyPartyDataContainer::getInstance();
    const auto party =
        parties ? parties->getEnemyPartyCsvData(battles->function()->getEnemyPartyID()) : nullptr;
    if (party && party->bgm_id != -1) m_bgm_id = party->bgm_id;
  }
  Sound::changeBGM(m_bgm_id, kBgmFade);
  if (const auto battle = params()) battle->is_first_turn = true;
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::battleStart);
}

void Base::notifyBattleStartEnd() { battleStartEnd(); }

void Base::battleStartEnd() {
  setStep(STEP::BATTLESTART_END);
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::battleStartEnd);
}

Routine Base::cbBattleStartDirectEnd() {
  co_await scriptsEnded();
  if (const Ptr<ScriptorBase> npc = loadNPCEventScriptor()) {
    // The event is none of the start's scripts: it plays on its own, and the start waits for it.
    npc->start();
    co_await until([&] { return isOver(*npc); });
  }
  // The mode brings the battle screen's parts in; without one the start's script has shown it.
  if (!m_extend_direction) co_return;
  m_extend_direction->cbBattleStartDirectEnd();
  showUI(true);
}

void Base::setNPCEventValues(ScriptorBase& scriptor) const {
  scriptor.setValue(DIRECT_IS_2D_VALUE_NAME, makePtr<ScriptorVariableInt>(is2D() ? 1 : 0));
  const auto enemies = ui::battle::EnemySet::getInstance();
  if (!enemies) return;
  const int32_t count =
      std::min<int32_t>(Const::ENEMY_BATTLE_MAX, std::ssize(enemies->_enemy_list()));
  for (int32_t i = 0; i < count; ++i) {
    const auto enemy = enemies->getEnemyForMemberType(BattleDefs::cnvIndex2EnemyMemberType(i));
    if (!enemy) continue;
    scriptor.setValue(fmt::format("{}{}", DIRECT_ENEMY_TARGET_POS_VALUE_NAME, i),
                      makePtr<ScriptorVariableVector3>(enemy->getTargetPos()));
  }
}

void Base::showUI(bool is_show) {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::showUI, is_show);
}

void Base::openContinue() {
  const Ref<ui::cmn::CmnWindowContinue> window = ui::cmn::CmnWindowContinue::getInstance();
  if (!window) return;
  ui::battle::RetireBtn::closeWindows();
  window->setTimer();
  window->Open();
}

void Base::closeContinue() {
  const Ref<ui::cmn::CmnWindowContinue> window = ui::cmn::CmnWindowContinue::getInstance();
  if (!window) return;
  if (window->isOpen()) window->Close();
  window->timerInOut(false);
  window->waitinfoInOut(false);
  // What the offer asked goes with it, though the offer had closed itself to ask it.
  if (const auto popups = PopupUIMgr::getInstance()) popups->clear(PopupUIMgr::KIND::NORMAL);
}

void Base::battleEnd() {
  setStep(STEP::BATTLEEND);
  m_is_directskip = false;
  closeContinue();
  ui::battle::RetireBtn::closeWindows();
  if (const auto window = ui::battle::SphrSelectWindow::getInstance()) window->notifyBattleEnd();
  if (const auto retire = ui::battle::RetireBtn::getInstance()) retire->setLock(true);
  const auto battle = params();
  const BATTLE_END_TYPE end = battle ? battle->end_type : BATTLE_END_TYPE::STAY;
  if (end == BATTLE_END_TYPE::USER_WIN || end == BATTLE_END_TYPE::AWAKE) {
    if (const auto rewards = RewardMgr::getInstance()) {
      for (const proto::RewardInfo& drop : battle->getDropRewardInfos(false)) {
        rewards->addRewardInfo(
            {.type = drop.type, .num = drop.num, .reward_typeid = drop.reward_typeid});
      }
    }
  }
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (battles && battles->function()) battles->function()->calcNextBattleIndex();
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::battleEnd);
}

Routine Base::battleEndEvent() {
  const Ptr<ScriptorBase> npc = loadNPCEventScriptor();
  if (!npc) co_return;
  startDirect(npc);
  co_await scriptsEnded();
}

void Base::_battleEnd() {
  const auto battle = params();
  const BATTLE_END_TYPE end = battle ? battle->end_type : BATTLE_END_TYPE::STAY;
  std::string_view name;
  const bool raid = BattleDefs::isRaidBattle();
  switch (end) {
    case BATTLE_END_TYPE::USER_WIN:
      name = raid ? DIRECT_FINISH_FILE_PATH : DIRECT_WIN_FILE_PATH;
      break;
    case BATTLE_END_TYPE::ENEMY_WIN:
    case BATTLE_END_TYPE::DRAW:
      name = raid ? DIRECT_FINISH_FILE_PATH : DIRECT_LOSE_FILE_PATH;
      break;
    case BATTLE_END_TYPE::EVENT_END: name = DIRECT_EVENT_END_FILE_PATH; break;
    case BATTLE_END_TYPE::AWAKE: name = DIRECT_AWAKE_FILE_PATH; break;
    case BATTLE_END_TYPE::ESCAPE: name = DIRECT_ESCAPE_FILE_PATH; break;
    default: break;
  }
  Ptr<BattleScriptor> scriptor;
  if (!name.empty()) loadScriptor(scriptor, name);
  if (!scriptor) return;
  scriptor->AddSignalFunc("OutUI", bind(this, &Base::notifySignalOutUI));
  scriptor->setValue(DIRECT_BATTLE_UI_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(m_battle_ui));
  const auto self = battle ? battle->getMemberData(BattleDefs::getPlayerMemberType()) : nullptr;
  const auto dravel = self ? self->dravel : nullptr;
  scriptor->setValue(
      DIRECT_PLAYER_DRAVEL_TYPE_NAME,
      makePtr<ScriptorVariableInt>(
          dravel ? toInt(static_cast<DRAVEL_TYPE>(dravel->user_data.dravel_type)) : 0));
  // A commander that is bursting ends the battle in its burst costume.
  int32_t costume = dravel ? dravel->user_data.costume_id : 0;
  if (dravel && dravel->isBurst() && dravel->buddymodel_csvdata) {
    costume = dravel->buddymodel_csvdata->costumeId;
  }
  scriptor->setValue(DIRECT_COSTUME_ID_NAME, makePtr<ScriptorVariableInt>(costume));
  setBattleEndMsg(*scriptor);
  m_direct_list.push_back(scriptor);
  scriptor->start(true, bind(this, &Base::onDirectEnd));
}

Routine Base::battleEndEnded() {
  co_await scriptsEnded();
  cbBattleEndDirectEnd();
}

void Base::cbBattleEndDirectEnd() {
  if (m_is_battle_end_called) return;
  m_direct_list.clear();
  setStep(STEP::NONE);
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (!battles || !battles->_is_battle()) return;
  // A room's battle ends only while its room hears it and no comeback is under way, or once the
  // game has ended, which also ends the link; after a comeback the end comes again, so nothing is
  // latched before.
  const std::optional<RoomLink> room = roomLink();
  if (room) {
    const bool is_game_end = battles->isGameEnd();
    Dbg::LogBattle(fmt::format(
        "■BattleDirectionBase::cbBattleEndDirectEnd: オンラインバトル! game_end={},{},{}",
        is_game_end, room->is_connected, room->is_comeback));
    if (room->is_comeback || (!is_game_end && !room->is_connected)) return;
  }
  m_is_battle_end_called = true;
  battles->battleEnd();
  // A race's battle runs on while its room still has the race's end to apply: that end is
  // staged and decided again when it comes.
  if (battles->_is_battle()) m_is_battle_end_called = false;
  const Ptr<BattleDirectionExtendBase> policy = m_extend_direction;
  if (!policy) return;
  policy->cbBattleEndDirectEnd();
  const NEXTBATTLE_TYPE next = battles->_nextbattle_type();
  if (next != NEXTBATTLE_TYPE::NEXT && next != NEXTBATTLE_TYPE::AWAKE) return;
  if (const std::optional<RoomLink> now = roomLink();
      now && (!now->is_connected || now->is_comeback)) {
    return;
  }
  releaseForNextBattle();
  // A script that turns out to be missing ends as one that played: the next battle comes.
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, nextBattleScriptName(next),
               bind(this, [](ScriptorBase& script, bool is_loaded) {
                 if (!is_loaded) script.end();
               }));
  if (!scriptor) return policy->cbNextBattleDirectEnd();
  setNextBattleValues(*scriptor, next);
  // Like every script that the presentation plays, it is held until it ends: the presentation is
  // not idle meanwhile, and a release ends it.
  m_direct_list.push_back(scriptor);
  scriptor->start(false, bind(this, &Base::cbNextBattleDirectEnd));
}

void Base::cbNextBattleDirectEnd(ScriptorBase& scriptor) {
  forget(scriptor);
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::cbNextBattleDirectEnd);
}

// The link of a battle fought through a room: a team's, or a live arena match's.
std::optional<Base::RoomLink> Base::roomLink() {
  if (BattleDefs::isMultiBattle()) {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    if (!rooms) return std::nullopt;
    return RoomLink{rooms->IsConnected(), rooms->IsComeback()};
  }
  if (!BattleDefs::isOnlineBattle()) return std::nullopt;
  const Ref<PvPsvMgr> arena = PvPsvMgr::getInstance();
  if (!arena) return std::nullopt;
  return RoomLink{arena->IsConnected(), arena->IsComeback()};
}

// The battle that ended leaves the screen before the next one comes.
void Base::releaseForNextBattle() {
  if (const auto hands = ui::battle::HandSlotSet::getInstance()) hands->release();
  if (const auto cost = ui::battle::CostSet::getInstance()) cost->release();
  if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->release();
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) panels->battleEnd();
}

namespace {

bool isBossBattle() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  return battles && battles->function() && BattleDefs::isBoss(battles->function()->getEnemyType());
}

const BattleModelManage::ModelInfo* firstEnemyModel() {
  const Ref<BattleModelManage> models = BattleModelManage::getInstance();
  return models ? models->GetModelInfo(BattleDefs::cnvIndex2EnemyMemberType(0)) : nullptr;
}

}  // namespace

std::string_view Base::nextBattleScriptName(NEXTBATTLE_TYPE next) const {
  if (next != NEXTBATTLE_TYPE::AWAKE) return DIRECT_NEXTBATTLE_FILE_PATH;
  // An awoken boss on the field comes back through its own play list, when it has one.
  const Ref<BattleActionMgr> actions = BattleActionMgr::getInstance();
  if (!isBossBattle() || is2D() || !actions) return DIRECT_NEXTBATTLE_AWAKE_FILE_PATH;
  const std::string& tag = actions->GetActionTag(BattleDefs::cnvIndex2EnemyMemberType(0));
  const bool has_playlist =
      !tag.empty() &&
      fileLoader().isExistFile(
          BattleActionMgr::GetPlayListName(tag, BattleDefs::ENEMY_AWAKE_PLAYLIST_NAME) + ".txt");
  return has_playlist ? DIRECT_NEXTBATTLE_AWAKE_PLAYLIST_FILE_PATH
                      : DIRECT_NEXTBATTLE_AWAKE_FILE_PATH;
}

void Base::setNextBattleValues(ScriptorBase& scriptor, NEXTBATTLE_TYPE next) {
  scriptor.setValue(DIRECT_CAMERA_VALUE_NAME, makePtr<ScriptorVariableSceneObject>(getCameraObj()));
  const Ref<MapLoader> maps = MapLoader::getInstance();
  const Ptr<MapModel> map = maps ? maps->GetMapModelFromIndex(0) : nullptr;
  scriptor.setValue(DIRECT_MAP_VALUE_NAME,
                    makePtr<ScriptorVariableModel>(map ? map->model() : Ref<SceneObject>()));
  scriptor.setValue(DIRECT_NEXTBATTLE_TYPE_VALUE_NAME, makePtr<ScriptorVariableInt>(toInt(next)));
  const bool is_boss = isBossBattle();
  scriptor.setValue(DIRECT_ENEMY_IS_BOSS_VALUE_NAME, makePtr<ScriptorVariableInt>(is_boss));
  Ref<SceneObject> boss;
  if (is_boss && !is2D()) {
    if (const BattleModelManage::ModelInfo* model = firstEnemyModel()) {
      if (model->control()) model->control()->clearStatus();
      boss = model->transform();
    }
  }
  // A model, so that the script can play its play list.
  scriptor.setValue(DIRECT_ENEMY_BOSS_OBJ_VALUE_NAME, makePtr<ScriptorVariableModel>(boss));
}

// The reconnection of an online battle.

void Base::notifyDisconnect() {
  setStep(STEP::DISCONNECT);
  closeContinue();
  if (const auto slots = ui::battle::BuddySlotSet::getInstance()) slots->notifyDisconnect();
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyDisconnect);
}

void Base::notifyComebackResult() {
  setStep(STEP::COMEBACK_WAIT);
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyComebackResult);
}

void Base::notifyComebackFailed() {
  setStep(STEP::COMEBACK_FAILED);
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyComebackFailed);
}

void Base::notifyReadyToComeback() {
  setStep(STEP::COMEBACK_READY);
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyReadyToComeback);
}

void Base::notifyRoomComeback() {
  setStep(STEP::COMEBACK_EXEC);
  if (Ptr<BattleScriptor> scriptor; loadScriptor(scriptor, DIRECT_COMEBACK_FILE_PATH)) {
    scriptor->AddSignalFunc("InUI", bind(this, &Base::notifySignalInUI));
    scriptor->setValue(DIRECT_BATTLE_UI_VALUE_NAME,
                       makePtr<ScriptorVariableSceneObject>(m_battle_ui));
    const Ref<BattleMgr> battles = BattleMgr::getInstance();
    const auto value = [&](std::string_view name, int32_t number) {
      scriptor->setValue(std::string(name), makePtr<ScriptorVariableInt>(number));
    };
    value(DIRECT_BTL_MODE_VALUE_NAME, battles ? toInt(battles->_battle_mode()) : 0);
    value(DIRECT_BTL_IDX_VALUE_NAME, battles ? battles->_battle_idx() : 0);
    value(DIRECT_PROGRESS_VALUE_NAME, battles ? battles->_progress() : 0);
    value(DIRECT_COMEBACK_BTL_IDX_VALUE_NAME, battles ? battles->_comeback_battle_idx() : -1);
    value(DIRECT_COMEBACK_PROGRESS_VALUE_NAME, battles ? battles->_comeback_progress() : -1);
    scriptor->start();
  }
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyRoomComeback);
}

void Base::notifyPreExecComeback() {
  notifyBattleStart();
  if (m_battle_ui) m_battle_ui->setActive(true);
  if (const auto battle = params()) battle->is_first_turn = false;
  // The comeback's script slides the battle screen's parts in; the mode shows its own.
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::showUI, true);
}

void Base::notifyOpenSynchroWait() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyOpenSynchroWait);
}

void Base::notifyCloseSynchroWait() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyCloseSynchroWait);
}

void Base::notifyOpenComeback() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyOpenComeback);
}

void Base::notifyCloseComeback() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyCloseComeback);
}

void Base::notifyLimitTime() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyLimitTime);
}

void Base::notifySelectDravelTimerStart() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifySelectDravelTimerStart);
}

void Base::notifySelectDravelTimerEnd() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifySelectDravelTimerEnd);
}

void Base::popActionChaliceSphrReserve(BATTLE5_MEMBER_TYPE member, BATTLE5_SPHR_SLOT slot) {
  const auto window = ui::battle::SphrSelectWindow::getInstance();
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  if (window && panels) window->setReservedSphr(panels->getDravelPanel(member), slot);
}

void Base::popActionChaliceSphrSkill(BATTLE5_MEMBER_TYPE member) {
  if (const auto window = ui::battle::SphrSelectWindow::getInstance()) {
    window->notifySphrSkill(member);
  }
}

// Phases.

namespace {

using ui::battle::DravelPanelSet;
using ui::battle::EnemySet;
using ui::battle::GrailSphrBtnSet;
using ui::battle::HandSlotSet;
using ui::battle::SphrSelectWindow;

}  // namespace

Routine Base::stage(DIRECTION_NOTICE notice) {
  switch (notice) {
    case N::BATTLE_START: notifyBattleStart(); co_return;
    case N::BATTLE_START_END:
      notifyBattleStartEnd();
      co_await cbBattleStartDirectEnd();
      co_return;
    case N::TURN_PHASE: notifyTurnPhase(); break;
    case N::TURN_PHASE_END: notifyTurnPhaseEnd(); break;
    case N::USER_PHASE: notifyUserPhase(); break;
    case N::INPUT_START: notifyInputStart(); co_return;
    case N::USER_ATTACK:
      notifyUserAttack();
      // Without its script the attack's start ends nothing: the attack's own actions follow.
      if (!isScriptRunning()) co_return;
      break;
    case N::USER_PHASE_END: notifyUserPhaseEnd(); break;
    case N::CHALICE_SPHR_EXEC_USER_PHASE: notifyChaliceSphrExecUserPhase(); break;
    case N::CHALICE_SPHR_EXEC_USER_PHASE_END: notifyChaliceSphrExecUserPhaseEnd(); break;
    case N::ENEMY_PHASE: notifyEnemyPhase(); break;
    case N::ENEMY_PHASE_END: notifyEnemyPhaseEnd(); break;
    case N::CHALICE_SPHR_EXEC_ENEMY_PHASE: notifyChaliceSphrExecEnemyPhase(); break;
    case N::CHALICE_SPHR_EXEC_ENEMY_PHASE_END: notifyChaliceSphrExecEnemyPhaseEnd(); break;
    case N::CONTINUE: notifyContinue(); co_return;
    case N::CONTINUE_END: notifyContinueEnd(); break;
    case N::BATTLE_END: co_await stageWholeEnd(); co_return;
    case N::DISCONNECT: notifyDisconnect(); co_return;
    case N::COMEBACK_RESULT: notifyComebackResult(); co_return;
    case N::ROOM_COMEBACK: notifyRoomComeback(); co_return;
    case N::CLOSE_SYNCHRO_WAIT: notifyCloseSynchroWait(); co_return;
    case N::GIMMICK_PREVIEW:
    case N::GIMMICK_PHASE:
    case N::GIMMICK_PHASE_END:
    case N::GIMMICK_FIX:
      // The phase is presented once the gimmicks' scripts have ended.
      notifyGimmick(notice);
      co_await scriptsEnded();
      co_return;
  }
  co_await cbActionDirectEnd();
}

void Base::endPhase(STEP step, std::string_view script) {
  setStep(step);
  // The sphere controls slide out at the phase's end, and what was made ready is reserved.
  const auto panels = DravelPanelSet::getInstance();
  const auto window = SphrSelectWindow::getInstance();
  const auto grail = GrailSphrBtnSet::getInstance();
  if (step == STEP::USER_PHASE_END) {
    if (panels) panels->notifyUserPhaseEnd();
    if (window) window->notifyUserPhaseEnd();
    if (grail) grail->notifyUserPhaseEnd();
  } else {
    if (panels) panels->notifyEnemyPhaseEnd();
    if (window) window->notifyEnemyPhaseEnd();
    if (grail) grail->notifyEnemyPhaseEnd();
  }
  if (const auto battles = BattleMgr::getInstance()) battles->set_is_movie_skip(false);
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, script);
  runPhaseScript(scriptor);
}

void Base::notifyUserPhaseEnd() { endPhase(STEP::USER_PHASE_END, DIRECT_USERPHASEEND_FILE_PATH); }

void Base::notifyEnemyPhaseEnd() {
  endPhase(STEP::ENEMY_PHASE_END, DIRECT_ENEMYPHASEEND_FILE_PATH);
}

// The chalice spheres act at the phases' ends: the panels put out their ready marks as they
// begin, and the reserve window closes its reserved icons once they have acted.
void Base::notifyChaliceSphrExecUserPhase() {
  setStep(STEP::CHALICE_SPHR_EXEC_USER_PHASE_START);
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifyChaliceSphrExecUserPhase();
}

void Base::notifyChaliceSphrExecUserPhaseEnd() {
  setStep(STEP::CHALICE_SPHR_EXEC_USER_PHASE_END);
  if (const auto window = SphrSelectWindow::getInstance()) {
    window->notifyChaliceSphrExecUserPhaseEnd();
  }
}

void Base::notifyChaliceSphrExecEnemyPhase() {
  setStep(STEP::CHALICE_SPHR_EXEC_ENEMY_PHASE_START);
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifyChaliceSphrExecEnemyPhase();
}

void Base::notifyChaliceSphrExecEnemyPhaseEnd() {
  setStep(STEP::CHALICE_SPHR_EXEC_ENEMY_PHASE_END);
  if (const auto window = SphrSelectWindow::getInstance()) {
    window->notifyChaliceSphrExecEnemyPhaseEnd();
  }
}

// The end is staged once for each battle, however often it is told.
Routine Base::stageWholeEnd() {
  if (m_is_battle_end_called || std::exchange(m_is_end_staging, true)) co_return;
  co_await notifyBattleEnd();
  co_await battleEndEvent();
  _battleEnd();
  co_await battleEndEnded();
  m_is_end_staging = false;
}

void Base::notifyGimmick(DIRECTION_NOTICE notice) {
  switch (notice) {
    case N::GIMMICK_PREVIEW: return notifyGimmickPreview();
    case N::GIMMICK_PHASE: return notifyGimmickPhase();
    case N::GIMMICK_PHASE_END: return notifyGimmickPhaseEnd();
    case N::GIMMICK_FIX: return notifyGimmickFix();
    default: return;
  }
}

// A gimmick's phases and a race's messages are the mode's policy's to stage.
void Base::notifyGimmickPreview() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyGimmickPreview, nullptr, 0);
}

void Base::notifyGimmickFix() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyGimmickFix, nullptr, 0);
}

void Base::notifyGimmickPhase() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyGimmickPhase, nullptr, 0);
}

void Base::notifyGimmickPhaseEnd() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyGimmickPhaseEnd, nullptr);
}

void Base::notifyRaceMessage() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyRaceMessage, nullptr);
}

void Base::notifyCardPlay() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyCardPlay);
}

void Base::notifyCardPlayAuto() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyCardPlayAuto);
}

void Base::notifyCardPlayPlan() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyCardPlayPlan);
}

void Base::notifyOperateModeChange() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyOperateModeChange);
}

void Base::notifyPlayerChange() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyPlayerChange);
}

void Base::notifyBurstSkillExec() {
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyBurstSkillExec);
}

void Base::notifyBattleStart() {
  if (const auto battles = BattleMgr::getInstance()) battles->clearMemory();
  battleStart();
}

// The turn phase's end is staged as an action; the charge follows it.
void Base::notifyTurnPhaseEnd() { setStep(STEP::TURN_PHASE_END); }

// After the enemy phase's chalice spheres have acted, so that what they reserved shows until then.
void Base::turnEnd() {
  if (const auto battle = params()) battle->notifyTurnEnd();
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifyTurnEnd();
  if (const auto enemies = EnemySet::getInstance()) enemies->notifyTurnEnd();
  if (const auto window = SphrSelectWindow::getInstance()) window->notifyTurnEnd();
  if (const auto grail = GrailSphrBtnSet::getInstance()) grail->notifyTurnEnd();
}

void Base::notifyContinue() {
  setStep(STEP::CONTINUE_PHASE);
  openContinue();
}

void Base::notifyContinueEnd() { setStep(STEP::CONTINUE_PHASE_END); }

void Base::notifyTurnPhase() {
  if (const auto battles = BattleMgr::getInstance()) battles->clearMemory();
  turnphase();
  if (const auto battle = params(); battle && battle->is_first_turn) fillFirstTurn();
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_TURNPHASE_FILE_PATH);
  if (scriptor) {
    scriptor->AddSignalFunc("InUI", bind(this, &Base::notifySignalInUI));
    scriptor->AddSignalFunc("ShowEnemyUI", bind(this, &Base::notifySignalShowEnemyUI));
    const auto battle = params();
    scriptor->setValue(DIRECT_IS_FIRST_TURN_VALUE_NAME,
                       makePtr<ScriptorVariableInt>(battle && battle->is_first_turn ? 1 : 0));
    startDirect(scriptor);
  }
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyTurnPhase, scriptor);
}

// The hand, the buddies and the cost come in with the battle's first turn, before its script.
void Base::fillFirstTurn() {
  using ui::battle::HandSlotSet;
  if (const auto hands = HandSlotSet::getInstance()) hands->setHandSlots(HandSlotSet::TARGET::ALL);
  if (const auto buddies = ui::battle::BuddySlotSet::getInstance()) buddies->set();
  if (const auto cost = ui::battle::CostSet::getInstance()) cost->updateCost();
}

void Base::turnphase() {
  const auto battle = params();
  if (battle && m_step != STEP::BATTLESTART_END) battle->is_first_turn = false;
  setStep(STEP::TURN_PHASE_START);
  closeContinue();
  if (const auto hands = HandSlotSet::getInstance()) hands->notifyTurnPhase();
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifyTurnPhase();
  if (const auto battles = BattleMgr::getInstance()) battles->set_is_movie_skip(false);
}

void Base::notifyChargeDirection() {
  setStep(STEP::CHARGE);
  _charge_setup = _charge_end = true;
  runChargeScript();
}

void Base::runChargeScript() {
  // A script that turns out to be missing ends the charge all the same.
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_CHARGE_FILE_PATH,
               bind(this, [this](ScriptorBase& script, bool is_loaded) {
                 if (!is_loaded) cbChargeDirectEnd(&script);
               }));
  if (!scriptor) return cbChargeDirectEnd(nullptr);
  scriptor->AddSignalFunc("EnemyCharge", bind(this, &Base::notifySignalEnemyCharge));
  m_direct_list.push_back(scriptor);
  scriptor->start(false, bind(this, [this](ScriptorBase& ended) { cbChargeDirectEnd(&ended); }));
}

// The charge's action ends as any action does, once no script of it is left.
void Base::cbChargeDirectEnd(ScriptorBase* scriptor) {
  if (scriptor) forget(*scriptor);
}

Routine Base::stageBattleEnd() { co_return; }

Routine Base::notifyBattleEnd() {
  co_await stageBattleEnd();
  battleEnd();
  if (const auto battles = BattleMgr::getInstance()) battles->clearMemory();
}

void Base::notifyUserPhase() {
  setStep(STEP::USER_PHASE_START);
  closeContinue();
  if (const auto hands = HandSlotSet::getInstance()) hands->setHandSlots(HandSlotSet::TARGET::ALL);
  if (const auto buddies = ui::battle::BuddySlotSet::getInstance()) buddies->set();
  // The commanders' rows and the opponents' start the turn empty, their counts of plays with them.
  const auto panels = DravelPanelSet::getInstance();
  if (panels) panels->resetHand();
  if (const auto enemies = EnemySet::getInstance()) enemies->resetHand();
  if (panels) panels->notifyUserPhase();
  if (const auto hints = BattleHintMgr::getInstance()) hints->notifyUserPhase();
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_USERPHASE_FILE_PATH);
  if (scriptor) {
    scriptor->AddSignalFunc("ShowHandSet", bind(this, &Base::notifySignalShowHandSet));
    startDirect(scriptor);
  }
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyUserPhase, scriptor);
}

void Base::notifyInputStart() {
  inputStart();
  // It is not in the running list, so it holds back no other action; its end, or at once when
  // there is none, ends the input's start. Without that, an input that no computer play
  // follows (every commander played by hand, or all of them already chosen) would never open.
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_INPUTSTART_FILE_PATH);
  if (scriptor) scriptor->start();
  startRoutine(inputStartScriptEnded(scriptor), "inputstart");
}

void Base::inputStart() {
  setStep(STEP::USER_PHASE_INPUTSTART);
  // No commander has chosen yet in this input. The battle screen hears of the input only after
  // the computer's plays are asked for below, and a choice left over from the turn before would
  // keep a team-mate from playing.
  if (const auto battle = params()) {
    for (int32_t i = 0; i < 4; ++i) {
      const auto member = battle->getMemberData(BattleDefs::cnvIndex2UserMemberType(i));
      if (member && member->dravel) member->dravel->hands_data->is_selected = false;
    }
  }
  if (const auto hands = HandSlotSet::getInstance()) {
    // The battle no longer counts any card as drawn this turn. One whose draw nobody staged (a
    // hand taken up again after a comeback or a continue, which deals nothing, or a draw without
    // its script) would otherwise stay out of sight through the input.
    hands->setHandSlots(HandSlotSet::TARGET::ALL);
    hands->notifyInputStart();
  }
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifyInputStart();
  if (const auto enemies = EnemySet::getInstance()) enemies->notifyInputStart();
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::inputStart);
}

Routine Base::inputStartScriptEnded(Ptr<BattleScriptor> scriptor) {
  if (scriptor) {
    co_await until(
        [&] { return scriptor->isDestroy() || (scriptor->isEnd() && !scriptor->isPlay()); });
  }
  if (m_step != STEP::USER_PHASE_INPUTSTART) co_return;
  m_inbox.push_back({.notice = std::nullopt, .group = {}, .hold = {}, .is_input_start_end = true});
  if (!m_is_playing) startRoutine(playInbox(), "play");
}

void Base::input() {
  if (m_step == STEP::USER_PHASE_INPUT) return;
  setStep(STEP::USER_PHASE_INPUT);
  if (const auto hands = ui::battle::HandSlotSet::getInstance()) hands->notifyInput();
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) panels->notifyInput();
}

void Base::notifyInputEnd() { deliverInputEnd(InputEndScript::HOLDS); }

void Base::deliverInputEnd(InputEndScript script) {
  m_inbox.push_back({.notice = std::nullopt, .group = {}, .hold = {}, .input_end = script});
  if (!m_is_playing) startRoutine(playInbox(), "play");
}

void Base::notifyDravelSelectEnd() {
  using ui::battle::HandSlotSet;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  if (!panels || panels->changePlayerSelectEnd() == 0) {
    if (const auto hands = HandSlotSet::getInstance()) {
      hands->setMode(HandSlotSet::MODE::IN);
      hands->updateHandSelect();
    }
  }
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyDravelSelectEnd);
}

Routine Base::inputEnded(InputEndScript script) {
  if (m_step != STEP::USER_PHASE_INPUTSTART && m_step != STEP::USER_PHASE_INPUT) co_return;
  // The hand and its buttons go before the script hides the hand, so that they are not left up.
  inputEnd();
  // Played beside the staging, a script that turns out to be missing ends the input at once.
  ScriptorBase::LoadEndFunc load_end;
  if (script == InputEndScript::BESIDE) load_end = bind(this, &Base::inputEndScriptLoaded);
  if (Ptr<BattleScriptor> scriptor;
      loadScriptor(scriptor, DIRECT_INPUTEND_FILE_PATH, std::move(load_end))) {
    scriptor->AddSignalFunc("HideHandSet", bind(this, &Base::notifySignalHideHandSet));
    if (script == InputEndScript::BESIDE) {
      playInputEndBeside(scriptor);
      co_return;
    }
    startDirect(scriptor);
  }
  co_await cbActionDirectEnd();
}

void Base::inputEnd() {
  setStep(STEP::USER_PHASE_INPUTEND);
  if (const auto hands = ui::battle::HandSlotSet::getInstance()) hands->notifyInputEnd();
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) panels->notifyInputEnd();
  if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->notifyInputEnd();
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::inputEnd);
}

// What arrives while it plays is staged at once; its end is looked at in turn with the staging.
void Base::playInputEndBeside(const Ptr<BattleScriptor>& scriptor) {
  m_input_end_mark = m_action_ends_told;
  scriptor->start(false, bind(this, &Base::inputEndScriptOver));
}

void Base::inputEndScriptLoaded(ScriptorBase& scriptor, bool is_loaded) {
  if (!is_loaded) inputEndScriptOver(scriptor);
}

void Base::inputEndScriptOver(ScriptorBase& /*scriptor*/) {
  m_inbox.push_back({.notice = std::nullopt, .group = {}, .hold = {}, .is_input_end_over = true});
  if (!m_is_playing) startRoutine(playInbox(), "play");
}

void Base::notifyUserAttack() {
  setStep(STEP::USER_PHASE_ATTACK);
  if (const auto battles = BattleMgr::getInstance()) battles->clearMemory();
  // A link lost during the input takes the presentation out of it, so that the input's own end
  // comes to nothing; when the room closed the input before the player came back, the hand's
  // input ends here.
  if (const auto hands = HandSlotSet::getInstance(); hands && hands->isInputMode()) {
    hands->notifyInputEnd();
  }
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifyUserAttack();
  if (const auto enemies = EnemySet::getInstance()) enemies->notifyUserAttack();
  if (const auto info = ui::battle::SkillInfoPanelMgr::getInstance()) info->notifyUserAttack();
  // The hint of the turn goes with its window and button once the attack begins.
  if (const auto hints = BattleHintMgr::getInstance()) hints->notifyUserAttack();
  if (const auto window = SphrSelectWindow::getInstance()) window->notifyUserAttack();
  if (const auto grail = GrailSphrBtnSet::getInstance()) grail->notifyUserAttack();
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_USERATTACK_FILE_PATH);
  if (scriptor) startDirect(scriptor);
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyUserAttack, scriptor);
}

void Base::notifyEnemyPhase() {
  setStep(STEP::ENEMY_PHASE_START);
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_ENEMYPHASE_FILE_PATH);
  runPhaseScript(scriptor);
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::notifyEnemyPhase);
}

void Base::notifyEnemyAttack() {
  setStep(STEP::ENEMY_PHASE_ATTACK);
  if (const auto battles = BattleMgr::getInstance()) battles->clearMemory();
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifyEnemyAttack();
  if (const auto window = SphrSelectWindow::getInstance()) window->notifyEnemyAttack();
  if (const auto grail = GrailSphrBtnSet::getInstance()) grail->notifyEnemyAttack();
}

void Base::showHandSet(bool is_show) {
  using ui::battle::HandSlotSet;
  if (const auto hands = HandSlotSet::getInstance()) {
    hands->setMode(is_show ? HandSlotSet::MODE::SHOW : HandSlotSet::MODE::HIDE);
  }
}

void Base::inoutUI(bool is_in) {
  if (const auto cost = ui::battle::CostSet::getInstance()) cost->inout(is_in);
  callIfHeld(m_extend_direction, &BattleDirectionExtendBase::inoutUI, is_in);
}

}  // namespace battle
