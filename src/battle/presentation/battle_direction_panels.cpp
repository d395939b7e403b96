#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/sphere_btn.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/presentation/staging_values.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor.h"
#include "script/variables/number_variable.h"

// What the presentations stage on the commanders' panels and the battle screen's buttons: held
// cards, tokens, continues, and the spheres and buddies that can be played.

namespace battle {

using Base = BattleDirectionBase;
using staging_values::viewed;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;

namespace {

Ref<ui::battle::DravelPanelBase> panelOf(Member member) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  return panels && BattleDefs::isUserMember(member) ? panels->getDravelPanel(member) : nullptr;
}

bool listHasFront(const std::deque<ResultCmdGroup>& list, Cmd cmd) {
  return std::ranges::any_of(list, [cmd](const ResultCmdGroup& group) {
    const ResultCmd* head = group.front();
    return head && head->cmd == cmd;
  });
}

}  // namespace

// Hold stores in a row play side by side: only the last of them holds the list.
void Base::stageHoldStore(Staging& staging) {
  const Member member = viewed(staging.group.front()->as<cmd::HOLD_STORE>().member);
  Ptr<ScriptorBase> scriptor;
  if (const auto panel = panelOf(member)) {
    scriptor = panel->directHoldStore();
  } else if (BattleDefs::isEnemyMember(member)) {
    const auto enemies = ui::battle::EnemySet::getInstance();
    const auto enemy = enemies ? enemies->getEnemyForMemberType(member) : nullptr;
    if (enemy) scriptor = Ptr<ScriptorBase>(enemy->directHoldStore());
  }
  if (scriptor) startDirect(scriptor);
  // The flat battle holds the list only behind a script it staged; the field holds it at the last
  // hold store of a run in any case.
  if (!scriptor && is2D()) return;
  staging.is_suspend = !listHasFront(staging.list, Cmd::HOLD_STORE);
}

// Only the last token set of a member in the list is staged; the others show their values.
void Base::stageTokenSet(Staging& staging) {
  const auto token = staging.group.front()->as<cmd::TOKEN_SET>();
  const bool more = listHasFront(staging.list, Cmd::TOKEN_SET);
  const bool later = std::ranges::any_of(staging.list, [&](const ResultCmdGroup& group) {
    const ResultCmd* head = group.front();
    return head && head->cmd == Cmd::TOKEN_SET && head->as<cmd::TOKEN_SET>().member == token.member;
  });
  const Member member = viewed(token.member);
  bool started = false;
  const bool needs_panel = !later && BattleDefs::isUserMember(member);
  const auto panel = needs_panel ? panelOf(member) : nullptr;
  // A commander without a panel has nothing to show it on: the group goes, and the list goes on.
  if (needs_panel && !panel) return;
  if (panel) {
    const int32_t role_idx = token.role_index;
    m_skilldirection.addTarget(Cmd::TOKEN_SET, role_idx, member);
    const SkillRoleCsvData::ROLE* role = m_skilldirection.role(role_idx);
    const std::string name =
        getSkillTargetName(m_skilldirection.tgt, role ? role->role_target : SKILL_ROLE_TARGET::SELF,
                           m_skilldirection.member_type, member);
    if (const Ptr<ScriptorBase> scriptor = panel->directTokenSet(name)) {
      startDirect(scriptor);
      started = true;
    }
  }
  // The last token of a list holds the rest back for the action's end. The flat battle does so
  // only behind a script it staged; the field also when none was.
  if (!more && (started || !is2D())) staging.is_suspend = true;
  execResultCmdChild(nullptr, staging.group);
}

void Base::stageContinue(Staging& staging) {
  popActionDirectContinue(viewed(staging.group.front()->as<cmd::CONTINUE>().member),
                          staging.scriptor, staging.is_suspend);
}

// A run of these refreshes the spheres once, at its last.
void Base::stageSphrCondition(Staging& staging) {
  if (!staging.list.empty() && isExistResCmd(Cmd::SPHR_PLAY_CONDITION)) return;
  if (const auto spheres = ui::battle::SphereBtn::getInstance()) spheres->update();
  using ui::battle::HandSlotSet;
  if (const auto hands = HandSlotSet::getInstance())
    hands->updateHandSlots(HandSlotSet::TARGET::SPHERE);
}

void Base::stageChaliceReserve(Staging& staging) {
  const auto reserve = staging.group.front()->as<cmd::CHALICE_SPHR_RESERVE>();
  popActionChaliceSphrReserve(viewed(reserve.member), reserve.sphr_slot);
}

void Base::stageBurstCondition(Staging& staging) {
  if (!staging.list.empty() && isExistResCmd(Cmd::BURST_SKILL_PLAY_CONDITION)) return;
  if (const auto slots = ui::battle::BuddySlotSet::getInstance()) slots->update();
}

void Base::stagePlaylog(Staging& staging) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const Member member = viewed(staging.group.front()->as<cmd::PLAY_LOG_RECALL_RESULT>().member);
  const auto panel = panels ? panels->getDravelPanel(member) : nullptr;
  if (panel) panel->updatePlaylog();
}

void Base::setBurstSkillValues(ScriptorBase& scriptor, Member member) {
  const auto battle = BattleParamMgr::getInstance();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  if (const auto panel = panelOf(member)) {
    scriptor.setValue(DIRECT_PLAYER_PANEL_VALUE_NAME,
                      makePtr<ScriptorVariableSceneObject>(panel->_panel_obj(), false));
  }
  int32_t buddy_id = 0;
  if (data && data->dravel && !BattleDefs::isPlayerMemberType(member) && data->dravel->deck_data) {
    const auto buddy = data->dravel->deck_data->getBuddyBattleData(BATTLE5_BUDDY_TYPE::BUDDY1);
    if (buddy) buddy_id = buddy->data.buddyid;
  }
  scriptor.setValue(DIRECT_BUDDY_ID_VALUE_NAME, makePtr<ScriptorVariableInt>(buddy_id));
}

}  // namespace battle
