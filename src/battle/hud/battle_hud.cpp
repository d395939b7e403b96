#include "battle/hud/battle_hud.h"

#include "app/core/memory_figures.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/buddies/dravel_panel_buddy_group.h"
#include "battle/hud/commanders/dravel_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/spheres/grail_sphr_btn.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "shared/log/dbg.h"

REGISTER_COMPONENT(ui::battle::BattleHud);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using N = bt::DIRECTION_NOTICE;
using Member = BATTLE5_MEMBER_TYPE;
using Defs = bt::BattleDefs;

}  // namespace

void selectPickedTarget(Member target_member_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto player = params ? params->getPlayerMemberData() : nullptr;
  if (!player || !player->dravel) return;
  switch (player->dravel->hands_data->getLastSelectKind()) {
    case bt::SELECT_KIND::BURST_SKILL:
      if (const auto slots = BuddySlotSet::getInstance()) slots->selectTarget(target_member_type);
      return;
    case bt::SELECT_KIND::HANDSLOT:
      if (const auto hand = HandSlotSet::getInstance()) hand->selectTarget(target_member_type);
      return;
    default: return;
  }
}

// What the battle holds at the player's input: the figures at each, and at the first what every
// picture keeps on the GPU.
void BattleHud::logMemory() {
  if (!Dbg::enabled()) return;
  std::string text = fmt::format("battle input: {}", MemoryFigures::now().describe());
  if (!std::exchange(m_is_memory_listed, true)) text += MemoryFigures::describeGpuCopies();
  Dbg::Log(text);
}

void BattleHud::onCreate() {
  TComponentSingleton<BattleHud>::onCreate();
  if (const auto results = bt::BattleResultCmdMgr::getInstance()) listen(results->events());
}

void BattleHud::listen(bt::BattleEvents& events) {
  events.phase += bind(this, [this](const bt::PhaseNotice& notice) { onPhase(notice); });
  events.hand_changed += bind(this, &BattleHud::onHandChanged);
  events.member_changed += bind(this, &BattleHud::onMemberChanged);
  events.burst_changed += bind(this, &BattleHud::onBurstChanged);
  events.buddy_changed += bind(this, &BattleHud::onBuddyChanged);
  events.other_buddy_set += bind(this, &BattleHud::onOtherBuddySet);
  events.enemy_charge_changed += bind(this, &BattleHud::onEnemyChargeChanged);
  events.comeback += bind(this, &BattleHud::onComeback);
  events.player_fell += bind(this, [] {
    if (const auto panels = DravelPanelSet::getInstance()) panels->changePlayerDead();
  });
}

void BattleHud::setUpPanels() {
  const auto panels = DravelPanelSet::getInstance();
  const auto params = bt::BattleParamMgr::getInstance();
  if (!panels || !params || panels->isInitialized()) return;
  const auto& list = panels->dravelpanels();
  for (size_t i = 0; i < list.size(); ++i) {
    const Ref<DravelPanelBase>& panel = list[i];
    if (!panel) continue;
    const Member member_type = Defs::cnvIndex2UserMemberType(static_cast<int32_t>(i));
    const auto member = params->getMemberData(member_type);
    if (!panels->showPlace(i, member.get())) continue;
    panel->initialize(member_type, *member);
    panel->setBuffData(*member);
    panel->inout(true);
    panel->show(true);
  }
  panels->setDisplay(DravelPanelSet::DISPLAY::NORMAL);
}

void BattleHud::setUp() {
  if (const auto cost = CostSet::getInstance()) cost->initialize();
  setUpPanels();
  if (const auto grail = GrailSphrBtnSet::getInstance()) grail->initialize();
  m_is_set_up = true;
}

void BattleHud::onPhase(const bt::PhaseNotice& notice) { onPhase(notice.notice); }

// The turn's phases are the presentation's to pass on to the parts, as it stages each of them;
// the HUD notes only what the battle holds at each input.
void BattleHud::onPhase(N notice) {
  switch (notice) {
    case N::BATTLE_START: setUp(); break;
    case N::INPUT_START: logMemory(); break;
    case N::BATTLE_END: onBattleEnd(); break;
    case N::ROOM_COMEBACK: onComeback(); break;
    default: break;
  }
}

void BattleHud::onBattleEnd() {
  const auto hand = HandSlotSet::getInstance();
  if (hand && hand->isInputMode()) hand->notifyInputEnd();
  if (const auto panels = DravelPanelSet::getInstance()) panels->battleEnd();
  // The cost bar keeps its locks through the end's staging, which lets it go when it is over.
}

void BattleHud::onHandChanged(Member member_type) {
  // The End button follows every side's cards, an opponent's updated card too.
  if (const auto end = EndBtn::getInstance()) end->update();
  if (!Defs::isPlayerMemberType(member_type)) return;
  // The hand's slots may hold other cards now: they are read again.
  if (const auto hand = HandSlotSet::getInstance()) hand->setHandSlots(HandSlotSet::TARGET::ALL);
  // The cost bar is left as it is: the turn's cost is staged pip by pip by its own script, and
  // the input's start shows what the battle holds.
}

void BattleHud::onEnemyChargeChanged(Member member_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  const auto enemies = EnemySet::getInstance();
  const auto enemy = enemies ? enemies->getEnemyForMemberType(member_type) : nullptr;
  if (!member || !member->enemy || !enemy) return;
  enemy->_status().charge.role_id = member->enemy->charge_role_id;
}

void BattleHud::onMemberChanged(Member member_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  if (!member) return;
  if (Defs::isUserMember(member_type)) {
    const auto panels = DravelPanelSet::getInstance();
    const auto panel = panels ? panels->getDravelPanel(member_type) : nullptr;
    if (panel) {
      panel->updateHP();
      panel->updateBuffData();
    }
    return;
  }
  const auto enemies = EnemySet::getInstance();
  const auto enemy = enemies ? enemies->getEnemyForMemberType(member_type) : nullptr;
  if (!enemy) return;
  // A fall in HP runs down the bar, as a blow would.
  const auto& param = member->battle_param;
  if (enemy->_status().hp != param.hp) {
    enemy->setDamage(enemy->_status().hp - param.hp, param.hp, ATTR::NULL_, 0, 0);
  }
  enemy->updateBuffData();
}

void BattleHud::onBurstChanged(Member member_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  const auto panels = DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member_type) : nullptr;
  if (!member || !member->dravel || !panel) return;
  const auto group = panel->buddy_group();
  const bool is_burst = member->dravel->burst_state == USER_BURST_GAUGE_STATE::BURST;
  const bool shows_burst =
      group && group->type() == DravelPanelBuddyGroup::Type::AfterTransformation;
  // A change of state changes the panel's look; a gauge that only moved runs up or down.
  if (!group || is_burst != shows_burst ||
      member->dravel->burst_state == USER_BURST_GAUGE_STATE::BREAK) {
    panel->SetBuddy();
    panel->setDravel(*member->dravel);
  } else {
    panel->setBurstGauge(member->dravel->burst_gauge, true);
  }
  if (Defs::isPlayerMemberType(member_type)) onBuddyChanged(member_type);
}

void BattleHud::onBuddyChanged(Member member_type) {
  if (!Defs::isPlayerMemberType(member_type)) return;
  if (const auto slots = BuddySlotSet::getInstance()) slots->set();
}

// Another player's panel shows the buddy that the battle has just told of.
void BattleHud::onOtherBuddySet(Member member_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  const auto panels = DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member_type) : nullptr;
  if (member && member->dravel && panel) panel->setDravel(*member->dravel);
}

void BattleHud::onComeback() {
  // A client started again comes back into a battle whose start it never saw: its panels, hand
  // and enemies are made here, from the battle as it now stands.
  if (!m_is_set_up) setUp();
  if (const auto hand = HandSlotSet::getInstance()) hand->notifyRoomComeback();
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifyRoomComeback();
  if (const auto enemies = EnemySet::getInstance()) enemies->notifyRoomComeback();
}

}  // namespace ui::battle
