/*
 * Drives the screen side of a replayed player-versus-player battle by turning direction events
 * into calls on the rules bridge, the battle manager and the HUD. A turn runs from inputStart,
 * which clears the attack flag and has the enemy's cards played, through the card plays, to
 * cbActionDirectEnd, which asks for the user attack once the panels report that they have played.
 * HUD objects are looked up at the point of use and skipped when absent. The attack flag is the
 * one piece of state that this class adds to its base.
 */
#include "battle/direction/battle_direction_extend_pvp.h"

#include "app/scene/simple_scene_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/clocks/limit_turn_display.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/panels/diagram.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/hud/panels/info_belt_dravel_change.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/hud/panels/speed_change_btn.h"
#include "battle/session/battle_function_base.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/pvp_battle.h"
#include "battle/state/member_data.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/global/global.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Step = BattleDirectionBase::STEP;
using Operate = DRAVEL_OPERATE_MODE;

Member selfMember() { return BattleDefs::getSelfMemberType(); }

// The member that the team-mate panel of that index shows: the user members but the player's own,
// in their order.
Member mateOf(int32_t index, Member self) {
  // With self 2, indexes 0, 1, 2 and 3 give members 0, 1, 3 and 4. From the player's own value on,
  // the index moves up by one, so a team-mate panel cannot show the player's commander a second
  // time.
  return static_cast<Member>(index < toInt(self) ? index : index + 1);
}

}  // namespace

bool BattleDirectionExtendPvP::initialize() {
  m_is_comeback_wait = false;
  // The call is virtual, so a subclass that runs this initialize gets its own script folders
  // registered here, not the replay's.
  registHeadPath();
  createDravelBelt();
  // The opponent's buddies are its own; the player calls none in a replay.
  if (const auto buddy = ui::battle::BuddyBtn::getInstance()) buddy->object()->setActive(false);
  return true;
}

void BattleDirectionExtendPvP::registHeadPath() { insertHeadPath("script/battle/3d/pvp/"); }

void BattleDirectionExtendPvP::notifyCardPlayAuto() {
  BattlePluginMgr::Instance()->PlayerCardPlayInPvP();
}

void BattleDirectionExtendPvP::notifyOperateModeChange() {
  // Outside the two input steps the change needs no action here, because inputStart reads the mode
  // again when the next input opens.
  if (step() != Step::USER_PHASE_INPUTSTART && step() != Step::USER_PHASE_INPUT) return;
  playCPUCardsAfterPanels();
  if (BattleDefs::isManualDravelOperateMode()) openInfoBelt(true, false);
}

void BattleDirectionExtendPvP::cbBattleStartDirectEnd() {
  BattlePluginMgr::Instance()->TurnPhase();
}

void BattleDirectionExtendPvP::cbBattleEndDirectEnd() {
  BattleMgr::Instance()->set_nextbattle_type(NEXTBATTLE_TYPE::NONE);
  // The hook, when one is set, takes over the way out of the battle; otherwise the scene goes back
  // to the one that the battle was set up from.
  if (PvPBattle::battle_ended) return PvPBattle::battle_ended();
  sceneMgr().setNextSceneID(BattleFunctionBase::setup().origin);
}

void BattleDirectionExtendPvP::cbActionDirectEnd() {
  if (step() != Step::USER_PHASE_INPUTEND) return;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  // Without a panel set there is nothing to wait for, and the attack is asked for straight away.
  if (panels && !panels->isAllCardPlay()) return;
  // Each play of the input ends an action here; the attack is asked for once.
  if (std::exchange(m_is_user_attack_sent, true)) return;
  BattlePluginMgr::Instance()->UserAttack();
}

void BattleDirectionExtendPvP::showTurnsLeft() {
  const auto params = BattleParamMgr::getInstance();
  const auto turns = ui::battle::LimitTurnDisplay::getInstance();
  if (params && turns) turns->setTurn(params->getRemainingTurnNum());
}

void BattleDirectionExtendPvP::setUpDravelPanels() {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto params = BattleParamMgr::getInstance();
  // Running this again is harmless: once the set is initialized, the panels keep their members. A
  // subclass can therefore fill the panels its own way before it calls battleStart.
  if (!panels || !params || panels->isInitialized()) return;
  const Member self = selfMember();
  const auto& list = panels->dravelpanels();
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    const auto mate = list[i].as<ui::battle::DravelMemberPanel>();
    // A panel that is not a team-mate panel is the player's own, whatever its index, and takes
    // self.
    const Member member_type = mate ? mateOf(static_cast<int32_t>(i), self) : self;
    const auto member = params->getMemberData(member_type);
    // The place is asked about even when there is no data for the member; a refused place is left
    // without a member.
    if (!panels->showPlace(i, member.get())) continue;
    list[i]->initialize(member_type, *member);
    if (mate) mate->setPlayerType(ui::battle::DravelMemberPanel::PLAYER_TYPE::NPC);
    list[i]->inout(true);
    list[i]->show(true);
  }
}

void BattleDirectionExtendPvP::battleStart() {
  // Nothing is won in a battle between players, and the player calls no buddy in a replay.
  if (const auto counter = ui::battle::GetItemSet::getInstance())
    counter->object()->setActive(false);
  if (const auto buddy = ui::battle::BuddyBtn::getInstance()) buddy->object()->setActive(false);
  setUpDravelPanels();
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    panels->setDisplay(ui::battle::DravelPanelSet::DISPLAY::NORMAL);
  }
  showTurnsLeft();
  BattleMgr::Instance()->set_nextbattle_type(NEXTBATTLE_TYPE::NONE);
}

void BattleDirectionExtendPvP::inputStart() {
  // Must be cleared at the start of the input, or cbActionDirectEnd would still see last turn's
  // request and ask for no attack.
  m_is_user_attack_sent = false;
  BattlePluginMgr::Instance()->EnemyCardPlay();
  const auto battles = BattleMgr::getInstance();
  const Operate mode = battles ? battles->_dravel_operate_mode() : Operate::ALL_MANUAL;
  // In these two modes the player picks no commander, so the belt that offers the change stays
  // shut. A missing manager counts as ALL_MANUAL and goes on to open it.
  if (mode == Operate::ALL_AUTO || mode == Operate::PLAY_RESCMD_LOG) return closeInfoBelt();
  openInfoBelt(true, false);
}

void BattleDirectionExtendPvP::inputEnd() { closeInfoBelt(); }

void BattleDirectionExtendPvP::inoutUI(bool is_in) {
  if (const auto diagram = ui::battle::Diagram::getInstance()) diagram->inout(is_in);
  if (const auto retire = ui::battle::RetireBtn::getInstance()) retire->inout(is_in);
  if (const auto turns = ui::battle::LimitTurnDisplay::getInstance()) turns->inout(is_in);
  if (const auto speed = ui::battle::SpeedChangeBtn::getInstance()) speed->inout(is_in);
}

// The second flag has no effect here; it is in the signature for overrides that also have a
// waiting belt. The belt needs a commander left to change to, hence the check for several living
// members.
void BattleDirectionExtendPvP::openInfoBelt(bool is_dravel, bool) {
  const bool is_input = step() == Step::USER_PHASE_INPUTSTART || step() == Step::USER_PHASE_INPUT;
  if (!is_input || !is_dravel || !m_infobelt_dravel || !isMultipleMemberAlive()) return;
  m_infobelt_dravel->Open();
}

void BattleDirectionExtendPvP::closeInfoBelt() {
  if (m_infobelt_dravel) m_infobelt_dravel->Close();
}

}  // namespace battle
