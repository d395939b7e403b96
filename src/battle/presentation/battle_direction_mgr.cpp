#include "battle/presentation/battle_direction_mgr.h"

#include "battle/presentation/battle_direction_pvp_online.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/direction/battle_direction_extend_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_direction_2d.h"
#include "battle/presentation/battle_direction_3d.h"
#include "battle/presentation/battle_direction_pvp.h"
#include "battle/presentation/battle_direction_team_race.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/npc_events.h"
#include "battle/windows/cmn_window_continue.h"
#include "ui/effects/loading_ui_mgr.h"

namespace battle {

using Mgr = BattleDirectionMgr;

Mgr::~BattleDirectionMgr() {
  if (m_direction) destroy(m_direction->object());
}

bool Mgr::initialize(BATTLE5_MODE battle_mode, bool is_2d) {
  // The loading mark stays until the battle's start is staged.
  if (!std::exchange(m_is_loading_shown, true)) LoadingUIMgr::show();
  drop();
  m_is_2d = is_2d;
  if (toInt(battle_mode) < 0 || battle_mode > BATTLE5_MODE::STORY_ALCHEMIST) return false;
  const Ref<SceneObject> holder = SceneObject::create("BattleDirection", BattleMgr::workObject());
  // Battles between players are staged on the field, and a race flat, whatever the battle asks.
  switch (battle_mode) {
    case BATTLE5_MODE::PVP: m_direction = holder->addComponent<BattleDirectionPvP>(); break;
    case BATTLE5_MODE::PVP_ONLINE:
      m_direction = holder->addComponent<BattleDirectionPvPOnline>();
      break;
    case BATTLE5_MODE::TEAMRACE:
      m_direction = holder->addComponent<BattleDirectionTeamRace>();
      break;
    default:
      if (is_2d) {
        m_direction = holder->addComponent<BattleDirection2D>();
      } else {
        m_direction = holder->addComponent<BattleDirection3D>();
      }
  }
  listen();
  return m_direction->initialize(battle_mode);
}

void Mgr::release() {
  hideLoading();
  drop();
  releaseHud();
  delete_();
}

// The battle screen's parts go with the battle.
void Mgr::releaseHud() {
  using namespace ui::battle;
  if (const auto window = ui::cmn::CmnWindowContinue::getInstance()) destroy(window->object());
  if (const auto info = SkillInfoPanelMgr::getInstance()) info->release();
  if (const auto hands = HandSlotSet::getInstance()) {
    hands->release();
    destroy(hands->object());
  }
  if (const auto cost = CostSet::getInstance()) {
    cost->release();
    destroy(cost->object());
  }
  if (const auto enemies = EnemySet::getInstance()) {
    enemies->release();
    destroy(enemies->object());
  }
  if (const auto panels = DravelPanelSet::getInstance()) destroy(panels->object());
}

bool Mgr::isIdle() {
  const Ref<Mgr> direction = getInstance();
  if (direction && direction->isDirect()) return false;
  const Ref<BattleResultCmdMgr> results = BattleResultCmdMgr::getInstance();
  if (results && results->isDirect()) return false;
  return !NpcEvents::isHeld();
}

void Mgr::drop() {
  if (m_direction) {
    m_direction->release();
    destroy(m_direction->object());
    m_direction = {};
  }
}

void Mgr::update() {
  if (m_direction) m_direction->update();
}

const Ptr<BattleDirectionExtendBase>& Mgr::extend_direction() const {
  static const Ptr<BattleDirectionExtendBase> none;
  return m_direction ? m_direction->extend_direction() : none;
}

Ref<SceneObject> Mgr::getCameraObj() const {
  return m_direction ? m_direction->getCameraObj() : Ref<SceneObject>();
}

Ref<Camera> Mgr::getCamera() const {
  return m_direction ? m_direction->getCamera() : Ref<Camera>();
}

void Mgr::notifyInputEnd() {
  if (m_direction) m_direction->notifyInputEnd();
}

void Mgr::notifyBtlActResultCmd(const ResultCmdGroup& group) {
  if (m_direction) m_direction->notifyBtlActResultCmd(group);
}

void Mgr::notifyBtlActResultCmdEnd() {
  if (m_direction) m_direction->notifyBtlActResultCmdEnd();
}

void Mgr::onExecContinue() {
  if (const auto& policy = extend_direction()) policy->onExecContinue();
}

void Mgr::onCancelContinue() {
  if (const auto& policy = extend_direction()) policy->onCancelContinue();
}

void Mgr::BeginWaitEndCallback() {
  if (m_direction) m_direction->BeginWaitEndCallback();
}

void Mgr::EndWaitEndCallback() {
  if (m_direction) m_direction->EndWaitEndCallback();
}

void Mgr::notifyBtlDebugCmd() {
  if (m_direction) m_direction->notifyBtlDebugCmd();
}

void Mgr::onExecRetire() {
  if (const auto& policy = extend_direction()) policy->onExecRetire();
}

void Mgr::forward(void (BattleDirectionBase::*notice)()) {
  if (m_direction) ((*m_direction).*notice)();
}

void Mgr::notifyDisconnect() { forward(&BattleDirectionBase::notifyDisconnect); }

void Mgr::notifyComebackResult() { forward(&BattleDirectionBase::notifyComebackResult); }

void Mgr::notifyRoomComeback() { forward(&BattleDirectionBase::notifyRoomComeback); }

void Mgr::notifyComebackFailed() { forward(&BattleDirectionBase::notifyComebackFailed); }

void Mgr::notifyReadyToComeback() { forward(&BattleDirectionBase::notifyReadyToComeback); }

void Mgr::notifyCloseSynchroWait() { forward(&BattleDirectionBase::notifyCloseSynchroWait); }

// A battle taken up again starts without its start notice.
void Mgr::notifyPreExecComeback() {
  hideLoading();
  forward(&BattleDirectionBase::notifyPreExecComeback);
}

void Mgr::hideLoading() {
  if (std::exchange(m_is_loading_shown, false)) LoadingUIMgr::hide();
}

void Mgr::notifyOpenSynchroWait() { forward(&BattleDirectionBase::notifyOpenSynchroWait); }

// A second initialisation makes a new presentation, but the notices still reach it once.
void Mgr::unlisten() {
  using ui::battle::HudRequests;
  for (MulticastBase* request : std::initializer_list<MulticastBase*>{
           &HudRequests::input_end, &HudRequests::card_play, &HudRequests::card_play_auto,
           &HudRequests::card_play_plan, &HudRequests::dravel_select_end,
           &HudRequests::operate_mode_change, &HudRequests::player_change,
           &HudRequests::burst_skill_exec, &HudRequests::updown_hand_slot_set}) {
    request->removeAll(this);
  }
  if (const auto results = BattleResultCmdMgr::getInstance()) {
    results->events().phase.removeAll(this);
    results->events().batch.removeAll(this);
    results->events().web_wait_changed.removeAll(this);
  }
}

void Mgr::listen() {
  unlisten();
  const auto results = BattleResultCmdMgr::getInstance();
  if (!results) return;
  results->events().phase += bind(this, &Mgr::onPhase);
  results->events().batch += bind(this, &Mgr::onBatch);
  // While the server computes the next step, the end of what is staged waits for its reply.
  results->events().web_wait_changed += bind(this, [this](bool is_waiting) {
    if (is_waiting) {
      BeginWaitEndCallback();
    } else {
      EndWaitEndCallback();
    }
  });
  // What the player does on the battle screen.
  using ui::battle::HudRequests;
  HudRequests::input_end += bind(this, &Mgr::notifyInputEnd);
  const auto policy = [this](void (BattleDirectionExtendBase::*notice)()) {
    return bind(this, [this, notice] {
      if (m_direction && m_direction->extend_direction())
        (*m_direction->extend_direction().*notice)();
    });
  };
  HudRequests::card_play += policy(&BattleDirectionExtendBase::notifyCardPlay);
  HudRequests::card_play_auto += policy(&BattleDirectionExtendBase::notifyCardPlayAuto);
  HudRequests::card_play_plan += policy(&BattleDirectionExtendBase::notifyCardPlayPlan);
  HudRequests::dravel_select_end += bind(this, [this] {
    if (m_direction) m_direction->notifyDravelSelectEnd();
  });
  HudRequests::operate_mode_change += policy(&BattleDirectionExtendBase::notifyOperateModeChange);
  HudRequests::player_change += policy(&BattleDirectionExtendBase::notifyPlayerChange);
  HudRequests::burst_skill_exec += policy(&BattleDirectionExtendBase::notifyBurstSkillExec);
  HudRequests::updown_hand_slot_set += policy(&BattleDirectionExtendBase::notifyUpDownHandSlotSet);
}

void Mgr::onPhase(const PhaseNotice& phase) {
  if (phase.notice == DIRECTION_NOTICE::BATTLE_START) hideLoading();
  if (m_direction) m_direction->notify(phase.notice, phase.stage.hold());
}

void Mgr::onBatch(const CommandBatch& batch) {
  if (!m_direction || !batch.group) return;
  if (batch.immediate) return m_direction->notifyResultCmdImmediate(*batch.group);
  m_direction->notifyResultCmd(*batch.group, batch.stage.hold());
  m_direction->notifyResultCmdEnd();
}

BattleDirectionBase::STEP directionStep() {
  const auto mgr = BattleDirectionMgr::getInstance();
  return mgr && mgr->_direction() ? mgr->_direction()->step() : BattleDirectionBase::STEP::NONE;
}

}  // namespace battle
