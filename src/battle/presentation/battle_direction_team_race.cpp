#include "battle/presentation/battle_direction_team_race.h"

#include "battle/direction/battle_direction_extend_team_race.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_direction_names.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "engine/core/log.h"
#include "raid/rooms/battlesv_mgr.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(battle::BattleDirectionTeamRace);

namespace battle {
namespace {

constexpr int32_t kSlots = Const::TEAMBATTLE_GIMMICK_EFFECT_TYPE_SKILL_USE_MAX;
// The texts of the battle's end in a race.
constexpr int32_t kEndSub = 15;
constexpr int32_t kWonText = 0;
constexpr int32_t kEscapedText = 1;

Ref<BattlesvMgr> rooms() { return BattlesvMgr::getInstance(); }

void setInt(ScriptorBase& scriptor, std::string_view name, int32_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(value));
}

}  // namespace

Ptr<BattleDirectionExtendTeamRace> BattleDirectionTeamRace::race() const {
  return m_extend_direction.as<BattleDirectionExtendTeamRace>();
}

void BattleDirectionTeamRace::notifyTurnPhase() {
  BattleDirectionExtendTeamRace::showTurnsLeft();
  BattleDirection2D::notifyTurnPhase();
}

void BattleDirectionTeamRace::stageGimmick(Gimmick kind) {
  const Ptr<BattleDirectionExtendTeamRace> policy = race();
  int32_t started = 0;
  for (int32_t idx = 0; policy && idx < kSlots; ++idx) {
    const bool has_action = kind == Gimmick::PREVIEW ? policy->checkGimmickPreviewAction(idx)
                            : kind == Gimmick::FIX   ? policy->checkGimmickFixAction(idx)
                                                     : policy->checkGimmickPhaseAction(idx);
    if (!has_action) continue;
    const std::string_view file = kind == Gimmick::PREVIEW ? GIMMICK_PREVIEW_FILE_PATH
                                  : kind == Gimmick::FIX   ? GIMMICK_FIX_FILE_PATH
                                                           : GIMMICK_ACTION_FILE_PATH;
    // A slot whose script is missing is shown by nothing, and is not counted; one that turns out
    // to be missing only as it loads ends as a shown one does, so that the kind still completes.
    Ptr<BattleScriptor> scriptor;
    loadScriptor(scriptor, file, bind(this, [this, kind](ScriptorBase& script, bool is_loaded) {
                   if (!is_loaded) onGimmickScriptEnd(kind, script);
                 }));
    if (!scriptor) continue;
    if (kind == Gimmick::PREVIEW) policy->notifyGimmickPreview(scriptor, idx);
    if (kind == Gimmick::FIX) policy->notifyGimmickFix(scriptor, idx);
    if (kind == Gimmick::PHASE) policy->notifyGimmickPhase(scriptor, idx);
    setInt(*scriptor, GIMMICK_DIRECTION_IDX_VALUE_NAME, started);
    setInt(*scriptor, GIMMICK_DIRECTION_MAX_IDX_VALUE_NAME, kSlots);
    m_direct_list.push_back(scriptor);
    m_gimmick_scripts.push_back(scriptor);
    scriptor->start(
        false, bind(this, [this, kind](ScriptorBase& ended) { onGimmickScriptEnd(kind, ended); }));
    ++started;
  }
  if (started == 0) completeGimmick(kind);
}

void BattleDirectionTeamRace::onGimmickScriptEnd(Gimmick kind, ScriptorBase& scriptor) {
  const auto is_it = [&](const Ptr<ScriptorBase>& s) { return s.get() == &scriptor; };
  std::erase_if(m_direct_list, is_it);
  std::erase_if(m_gimmick_scripts, is_it);
  if (m_gimmick_scripts.empty()) completeGimmick(kind);
}

// The room hears that the phase is presented. A link that cannot carry the word would leave the
// room waiting for it forever: the player is offered the reconnect instead.
void BattleDirectionTeamRace::tellRoom(bool (room::BattlesvClient::*send)()) {
  const Ref<BattlesvMgr> session = rooms();
  if (session->IsConnected() && (session->mp_battlesv_client.get()->*send)()) return;
  logWarning("a race phase's finish could not go to the room");
  session->notifyLinkLost();
}

// The gimmicks are shown: the room hears it, and its record of them is dropped.
void BattleDirectionTeamRace::completeGimmick(Gimmick kind) {
  const Ref<BattlesvMgr> session = rooms();
  switch (kind) {
    case Gimmick::PREVIEW:
      if (!session) return;
      tellRoom(&room::BattlesvClient::SendTurnPhaseFinish);
      return session->endGimmickPreview();
    case Gimmick::FIX: {
      if (!session) return;
      const Ref<BattleParamMgr> battle = BattleParamMgr::getInstance();
      if (battle && battle->is_end) notify(DIRECTION_NOTICE::BATTLE_END, {});
      tellRoom(&room::BattlesvClient::SendUserAttackFinish);
      return session->endGimmickFix();
    }
    case Gimmick::PHASE:
      BattleDirectionMgr::notifyDirectionEnd();
      if (session) session->endGimmickAction();
      return;
  }
}

// A race has no continues: the offer is turned down before any window opens.
void BattleDirectionTeamRace::notifyContinue() {
  setStep(STEP::CONTINUE_PHASE_END);
  if (m_extend_direction) m_extend_direction->onCancelContinue();
}

void BattleDirectionTeamRace::popActionDirectContinue(BATTLE5_MEMBER_TYPE member_type,
                                                      Ptr<ScriptorBase>& scriptor,
                                                      bool& is_suspend) {
  if (member_type != BATTLE5_MEMBER_TYPE::NONE) {
    return BattleDirection2D::popActionDirectContinue(member_type, scriptor, is_suspend);
  }
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getSelfDravelPanel() : nullptr;
  const Ptr<ScriptorBase> script = panel ? panel->directExecContinue() : nullptr;
  if (!script) return;
  scriptor = script;
  startDirect(script);
  is_suspend = true;
}

void BattleDirectionTeamRace::notifyRaceMessage() {
  const Ref<BattlesvMgr> session = rooms();
  if (!session) return;
  const std::optional<room::RaceMessage>& message = session->popRaceMessage();
  if (!message) return;
  // Without its script the message is over, also when the script turns out to be missing only as
  // it loads: the next one can then be shown.
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, RACE_MESSAGE_FILE_PATH, [](ScriptorBase&, bool is_loaded) {
    if (is_loaded) return;
    if (const Ref<BattlesvMgr> now = rooms()) now->endRaceMessage();
  });
  if (!scriptor) return session->endRaceMessage();
  if (m_extend_direction) m_extend_direction->notifyRaceMessage(scriptor);
  scriptor->setValue(RACE_MESSAGE_VALUE_NAME,
                     makePtr<ScriptorVariableString>(StrTable::convTag(message->msg)));
  setInt(*scriptor, RACE_MESSAGE_TYPE_VALUE_NAME, message->type);
  setInt(*scriptor, RACE_MESSAGE_IS_STACK_VALUE_NAME, session->isStackRaceMessage() ? 1 : 0);
  scriptor->AddSignalFunc(std::string(RACE_MESSAGE_SIGNAL_NAME), [](ScriptorBase& raised) {
    const Ref<BattlesvMgr> now = rooms();
    setInt(raised, RACE_MESSAGE_IS_STACK_VALUE_NAME, now && now->isStackRaceMessage() ? 1 : 0);
  });
  // Not an action: the battle goes on while it shows.
  scriptor->start(false, [](ScriptorBase&) {
    if (const Ref<BattlesvMgr> now = rooms()) now->endRaceMessage();
  });
}

void BattleDirectionTeamRace::setBattleEndMsg(ScriptorBase& scriptor) {
  const Ref<BattleParamMgr> battle = BattleParamMgr::getInstance();
  const BATTLE_END_TYPE end = battle ? battle->end_type : BATTLE_END_TYPE::STAY;
  std::string text;
  if (end == BATTLE_END_TYPE::ESCAPE) {
    text = StrTable::getString(StrTable::MAIN_ID::TEAM_RACE, kEndSub, kEscapedText);
  } else if (end == BATTLE_END_TYPE::USER_WIN) {
    const Ref<BattlesvMgr> session = rooms();
    const int32_t won = session ? session->getWinTeamRacePt() : 0;
    text = StrTable::format(StrTable::MAIN_ID::TEAM_RACE, kEndSub, kWonText, won);
    if (session) session->sumTeamRacePt(-won);
  }
  scriptor.setValue(DIRECT_BTL_END_MSG_VALUE_NAME, makePtr<ScriptorVariableString>(text));
}

}  // namespace battle
