/*
 * Holds the commander panels in place order and turns calls from the battle into calls on them.
 * Phase calls go through each(), which skips empty entries and keeps list order. Lookups compare
 * the member or commander type a panel shows at that moment. Changing the operated commander
 * tidies the old hand, then moves the player member in Defs, then gives the panels their new
 * members. The mark for all allies is requested asynchronously and checked against m_target_state
 * when it arrives.
 */
#include "battle/hud/commanders/dravel_panel_set.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "fx/game/effect_mgr.h"

REGISTER_COMPONENT(ui::battle::DravelPanelSet);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using TARGET_STATE = bt::TARGET_STATE;
using Member = BATTLE5_MEMBER_TYPE;
using Defs = bt::BattleDefs;

// The all-allies mark frames the whole column of panels from the screen's left edge, and a tap
// anywhere on it picks all of them.
constexpr Vec3 kAllTargetCenter{168, -58, 0};
constexpr Vec3 kAllTargetSize{330, 490, 0};

Ptr<bt::MemberData> memberOf(Member member_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  return params ? params->getMemberData(member_type) : nullptr;
}

}  // namespace

// Returns the first panel in list order that shows this member, or null. Asking for NONE finds the
// first free place, which is how addSummonsMember looks for room.
Ref<DravelPanelBase> DravelPanelSet::getDravelPanel(Member member_type) const {
  for (const auto& panel : m_dravelpanels) {
    if (panel && panel->_member_type() == member_type) return panel;
  }
  return nullptr;
}

Ref<DravelPanelBase> DravelPanelSet::getDravelPanel(DRAVEL_TYPE dravel_type) const {
  for (const auto& panel : m_dravelpanels) {
    if (panel && panel->_dravel_type() == dravel_type) return panel;
  }
  return nullptr;
}

// Only the first free panel is tried. Null means that there was none, that it is not a
// DravelMemberPanel, or that it did not take the summons.
Ref<DravelMemberPanel> DravelPanelSet::addSummonsMember(Member member_type,
                                                        BATTLE5_CARD_TYPE card_type,
                                                        int32_t summons_id) {
  const auto free_place = getDravelPanel(Member::NONE);
  // Only a team-mate's panel can hold a summons.
  const auto place = free_place ? free_place.as<DravelMemberPanel>() : nullptr;
  if (!place) return nullptr;
  // A free place was put away at the start, as nobody stood in it; it stays so when the summons
  // cannot take it.
  const bool was_shown = place->object()->activeSelf();
  place->object()->setActive(true);
  place->setSummonsPanel(member_type, card_type, summons_id);
  // A panel that took the summons shows its member no longer as free.
  if (place->_member_type() != Member::NONE) return place;
  place->object()->setActive(was_shown);
  return nullptr;
}

void DravelPanelSet::showSummonsPanel(Member member_type, bool is_show) {
  const auto panel = getDravelPanel(member_type);
  if (const auto member = panel ? panel.as<DravelMemberPanel>() : nullptr)
    member->showSummonsPanel(is_show);
}

void DravelPanelSet::removeSummonsPanel(Member member_type) {
  const auto panel = getDravelPanel(member_type);
  const auto member = panel ? panel.as<DravelMemberPanel>() : nullptr;
  if (!member) return;
  member->removeSummonsPanel();
}

Ref<DravelPanelBase> DravelPanelSet::getSelfDravelPanel() const {
  return getDravelPanel(Defs::getPlayerMemberType());
}

bool DravelPanelSet::showPlace(size_t index, const bt::MemberData* member) const {
  // An index past the end gives a null panel and so false, not an error.
  const Ref<DravelPanelBase> panel =
      index < m_dravelpanels.size() ? m_dravelpanels[index] : nullptr;
  if (!panel) return false;
  const bool fielded = member && member->dravel && member->battle_param.hp_max.param > 0;
  panel->object()->setActive(fielded);
  return fielded;
}

bool DravelPanelSet::isInitialized() const {
  return std::ranges::all_of(m_dravelpanels,
                             [](const auto& panel) { return !panel || panel->_is_initialized(); });
}

// Looks for a live member who has played nothing yet. With card counts 2, 1 and 0 the answer is
// false, but it is true if the one with 0 is no longer live.
bool DravelPanelSet::isAllCardPlay() const {
  return std::ranges::none_of(m_dravelpanels, [](const auto& panel) {
    return panel && panel->_member_type() != Member::NONE && panel->_is_live() &&
           panel->_cardplay_num() == 0;
  });
}

// The player's own panel is left out, so its animation does not hold back the callback waiting in
// onFrame.
bool DravelPanelSet::isAnimEnd() const {
  const Member player = Defs::getPlayerMemberType();
  return std::ranges::all_of(m_dravelpanels, [player](const auto& panel) {
    return !panel || panel->_member_type() == player || panel->isAnimEnd();
  });
}

// A repeated display returns before the hand is touched, so only a real change calls
// updownHandSlotSet and reaches the panels.
void DravelPanelSet::setDisplay(DISPLAY display) {
  if (display == m_display) return;
  if (const auto buddy = BuddyBtn::getInstance()) buddy->updownHandSlotSet(false);
  m_display = display;
  each([display](DravelPanelBase& panel) { panel.setDisplay(display); });
}

void DravelPanelSet::notifySwitchDisplay() {
  // The else matters: with two separate tests, HOLD would become NORMAL and at once HOLD again.
  // DISPLAY::NONE matches neither and stays.
  if (m_display == DISPLAY::HOLD)
    setDisplay(DISPLAY::NORMAL);
  else if (m_display == DISPLAY::NORMAL)
    setDisplay(DISPLAY::HOLD);
}

void DravelPanelSet::setLock(bool b) {
  each([b](DravelPanelBase& panel) { panel.setLock(b); });
}

void DravelPanelSet::setLockDravelChange(bool b) {
  each([b](DravelPanelBase& panel) {
    if (panel.getPanelType() == DravelPanelBase::PANEL_TYPE::MEMBER) panel.setLockDravelChange(b);
  });
}

void DravelPanelSet::setShowParamPanel(bool b) {
  each([b](DravelPanelBase& panel) { panel.setShowParamPanel(b); });
}

void DravelPanelSet::resetHand() {
  each([](DravelPanelBase& panel) { panel.resetHand(); });
}

void DravelPanelSet::inout(bool is_in) {
  each([is_in](DravelPanelBase& panel) { panel.inout(is_in); });
}

void DravelPanelSet::battleEnd() {
  each([](DravelPanelBase& panel) { panel.battleEnd(); });
}

void DravelPanelSet::notifyBtlDbgCmd() {
  each([](DravelPanelBase& panel) {
    if (const auto member = memberOf(panel._member_type())) panel.setParam(member->battle_param);
  });
}

void DravelPanelSet::setTarget(TARGET_STATE target_state) {
  each([target_state](DravelPanelBase& panel) { panel.setTarget(target_state); });
}

// The old effect goes first, for ON and OFF alike. The state is stored before the request, because
// the effect can arrive later and its callback must know whether it is still wanted.
void DravelPanelSet::setAllTarget(TARGET_STATE target_state) {
  if (m_alltarget_fx) destroy(m_alltarget_fx);
  m_alltarget_fx = nullptr;
  m_target_state = target_state;
  if (target_state != TARGET_STATE::ON) return;
  EffectMgr::Instance()->create2DAsync(ALLTARGET_FX_NAME, Global::ANCHOR::L, Global::LAYER::N, 0.0f,
                                       bind(this, [this](Ref<SceneObject> obj) {
                                         if (!obj) return;
                                         // Two ON requests close together can both deliver an
                                         // effect; the later arrival replaces the earlier, so only
                                         // one is held.
                                         if (m_alltarget_fx) destroy(m_alltarget_fx);
                                         m_alltarget_fx = nullptr;
                                         // If the mark went ON and then OFF before the effect
                                         // came, the state reads OFF here and the newcomer is
                                         // destroyed instead of staying on screen.
                                         if (m_target_state != TARGET_STATE::ON)
                                           return destroy(obj);
                                         m_alltarget_fx = obj;
                                         if (!obj->getComponent<BoxCollider>()) {
                                           const auto box = obj->addComponent<BoxCollider>();
                                           box->center = kAllTargetCenter;
                                           box->size = kAllTargetSize;
                                         }
                                         // The click is sent by name, so the string must match the
                                         // method listed under HANDLERS in the class, which passes
                                         // NONE to selectTarget.
                                         engine::ButtonMessage::add(
                                             obj, engine::ButtonMessage::Trigger::OnClick, object(),
                                             "onClickAllTarget");
                                       }));
}

void DravelPanelSet::selectTarget(Member target_member_type) {
  selectPickedTarget(target_member_type);
}

// Both kinds of mark are cleared first, so marks from the last choice do not mix with the new
// ones. USER_ONE marks each panel by itself, USER_ALL uses the one shared mark, and targets not
// listed leave the allies unmarked.
void DravelPanelSet::notifySelectDecide(SKILL_TARGET skill_target) {
  setTarget(TARGET_STATE::OFF);
  setAllTarget(TARGET_STATE::OFF);
  switch (skill_target) {
    case SKILL_TARGET::SELF:
    case SKILL_TARGET::SELF_INVOLVE_DEAD:
      if (const auto self = getSelfDravelPanel()) self->setTarget(TARGET_STATE::ON);
      break;
    case SKILL_TARGET::USER_ONE:
    case SKILL_TARGET::USER_ONE_INVOLVE_DEAD: setTarget(TARGET_STATE::ON); break;
    case SKILL_TARGET::USER_ALL:
    case SKILL_TARGET::USER_ALL_INVOLVE_DEAD: setAllTarget(TARGET_STATE::ON); break;
    default: break;
  }
}

void DravelPanelSet::notifyUpdateTarget() {
  each([](DravelPanelBase& panel) { panel.notifyUpdateTarget(); });
}

void DravelPanelSet::setTargetChangePlayer(TARGET_STATE target_state,
                                           Callback<void(Member)> cb_select) {
  each([&](DravelPanelBase& panel) { panel.setTargetChangePlayer(target_state, cb_select); });
}

void DravelPanelSet::notifyTargetChangePlayerDecide() {
  setTargetChangePlayer(TARGET_STATE::OFF, {});
}

void DravelPanelSet::updateHoldUI() {
  each([](DravelPanelBase& panel) { panel.updateHoldUI(); });
}

void DravelPanelSet::notifySelectCancel() {
  setTarget(TARGET_STATE::OFF);
  setAllTarget(TARGET_STATE::OFF);
}

void DravelPanelSet::notifyTargetDecide(bt::SELECT_KIND) { notifySelectCancel(); }

// Returns 1 after a change and 0 when that member is already the player. Whether the member lives
// is not tested here; the searches below do that first.
int32_t DravelPanelSet::changePlayer(Member member_type) {
  const Member previous = Defs::getPlayerMemberType();
  if (member_type == previous) return 0;
  const auto player = memberOf(previous);
  if (player && player->dravel) {
    auto& hands = *player->dravel->hands_data;
    // The choice is kept only when a card is decided and is_selected is set. Otherwise it is taken
    // back in full: cards deselected, decided list emptied.
    const bool decided = std::ranges::any_of(
        hands.handslots, [](const auto& slot) { return slot && slot->hand.isDecide(); });
    if (!decided || !hands.is_selected) {
      for (const auto& slot : hands.handslots) {
        if (slot) slot->hand.setSelect(false);
      }
      hands.hands_decide.clear();
    }
    hands.resetLastSelect();
    // In a kept hand this drops the cards that were touched but not decided.
    for (const auto& slot : hands.handslots) {
      if (slot && !slot->hand.isDecide()) slot->hand.setSelect(false);
    }
  }
  Defs::setPlayerMemberType(member_type);
  if (Defs::isCanChangeDravel(false)) Defs::setCardPlayMemberType(previous);
  // The targets are worked out before a panel is touched, because changing one panel can alter the
  // _member_type() read here. The first place gets the new player, and the panel that showed that
  // member gets the previous one. With A, B, C shown, A operated and C chosen, the targets are C,
  // B, A.
  std::vector<Member> targets;
  for (size_t i = 0; i < m_dravelpanels.size(); ++i) {
    const auto& panel = m_dravelpanels[i];
    const Member shown = panel ? panel->_member_type() : Member::NONE;
    targets.push_back(i == 0 ? member_type : shown == member_type ? previous : shown);
  }
  for (size_t i = 0; i < m_dravelpanels.size(); ++i) {
    if (m_dravelpanels[i]) m_dravelpanels[i]->changePlayer(targets[i]);
  }
  return 1;
}

// Passes the player on to the first other member, in panel order, who lives and whose hand is not
// yet selected; 0 means that nobody is left to choose.
int32_t DravelPanelSet::changePlayerSelectEnd() {
  const Member player = Defs::getPlayerMemberType();
  for (const auto& panel : m_dravelpanels) {
    if (!panel || panel->_member_type() == player) continue;
    const auto member = memberOf(panel->_member_type());
    if (!member || !member->dravel || member->isDead() || member->dravel->hands_data->is_selected) {
      continue;
    }
    return changePlayer(panel->_member_type());
  }
  return 0;
}

void DravelPanelSet::notifySelectDravelTimerEnd() {
  if (m_dravelpanels.size() < 2) return;
  const Member player = Defs::getPlayerMemberType();
  for (size_t i = 1; i < m_dravelpanels.size(); ++i) {
    const Ref<DravelPanelBase>& panel = m_dravelpanels[i];
    if (!panel || panel->_member_type() == player) continue;
    const auto member = memberOf(panel->_member_type());
    if (!member || member->isDead()) continue;
    if (const auto chosen = getDravelPanel(panel->_member_type())) {
      chosen->notifySelectDravelTimerEnd();
    }
    return;
  }
}

// Moves the player off a fallen commander to the first living one in panel order, even one whose
// hand is already selected. An ALCHEMIST stays, fallen or not.
int32_t DravelPanelSet::changePlayerDead() {
  const Member player = Defs::getPlayerMemberType();
  const auto current = memberOf(player);
  if (!current || !current->isDead() || !current->dravel ||
      current->dravel->user_data.dravel_type == DRAVEL_TYPE::ALCHEMIST) {
    return 0;
  }
  for (const auto& panel : m_dravelpanels) {
    if (!panel || panel->_member_type() == player) continue;
    const auto member = memberOf(panel->_member_type());
    if (member && !member->isDead()) return changePlayer(panel->_member_type());
  }
  return 0;
}

void DravelPanelSet::notifySelectAuto() {
  for (const auto& panel : m_dravelpanels) {
    if (const auto self = panel.as<DravelPanel>()) self->setAuto(Defs::isAutoDravelOperateMode());
  }
}

void DravelPanelSet::notifyTurnPhase() {
  each([](DravelPanelBase& panel) { panel.notifyTurnPhase(); });
}

void DravelPanelSet::notifyUserPhase() {
  each([](DravelPanelBase& panel) { panel.notifyUserPhase(); });
}

void DravelPanelSet::notifyInputStart() {
  each([](DravelPanelBase& panel) { panel.notifyInputStart(); });
}

// The locks are lifted after the panels hear of the phase, so the unlocked state has the last
// word.
void DravelPanelSet::notifyInput() {
  each([](DravelPanelBase& panel) { panel.notifyInput(); });
  setLock(false);
  setLockDravelChange(false);
}

// Marks and commander change are closed before the panels are told, so their handlers run with
// both already off.
void DravelPanelSet::notifyInputEnd() {
  setTarget(TARGET_STATE::OFF);
  setAllTarget(TARGET_STATE::OFF);
  setLockDravelChange(true);
  each([](DravelPanelBase& panel) { panel.notifyInputEnd(); });
}

// The display returns to NORMAL last, once the panels have handled the attack; if it is NORMAL
// already, the hand is not touched.
void DravelPanelSet::notifyUserAttack() {
  setShowParamPanel(false);
  setLock(true);
  each([](DravelPanelBase& panel) { panel.notifyUserAttack(); });
  setDisplay(DISPLAY::NORMAL);
}

void DravelPanelSet::notifyUserPhaseEnd() {
  each([](DravelPanelBase& panel) { panel.notifyUserPhaseEnd(); });
}

void DravelPanelSet::notifyChaliceSphrExecUserPhase() {
  each([](DravelPanelBase& panel) { panel.notifyChaliceSphrExecUserPhase(); });
}

void DravelPanelSet::notifyChaliceSphrExecEnemyPhase() {
  each([](DravelPanelBase& panel) { panel.notifyChaliceSphrExecEnemyPhase(); });
}

void DravelPanelSet::notifyEnemyAttack() {
  each([](DravelPanelBase& panel) { panel.notifyEnemyAttack(); });
}

void DravelPanelSet::notifyEnemyPhaseEnd() {
  each([](DravelPanelBase& panel) { panel.notifyEnemyPhaseEnd(); });
}

void DravelPanelSet::notifyTurnEnd() {
  each([](DravelPanelBase& panel) { panel.notifyTurnEnd(); });
}

void DravelPanelSet::notifyRoomComeback() {
  each([](DravelPanelBase& panel) { panel.notifyRoomComeback(); });
}

void DravelPanelSet::onFrame() {
  if (!m_anim_end_cb || !isAnimEnd()) return;
  // The member is emptied before the call, so the callback runs once and may itself set a
  // follow-up through setAnimEndCallback, which then waits for a later frame.
  const Action callback = std::exchange(m_anim_end_cb, {});
  callback();
  isWaitCardPlay = false;
}

// Each list is moved out of its member before its entries are destroyed, so code that runs during
// the teardown finds the list empty, not half destroyed.
void DravelPanelSet::onDestroyed() {
  for (const Ref<DravelPanelBase>& panel : std::exchange(m_dravelpanels, {})) {
    if (panel) destroy(panel->object());
  }
  if (m_alltarget_fx) destroy(m_alltarget_fx);
  for (const Ref<Panel>& panel : std::exchange(m_ui_panel, {})) {
    if (panel) destroy(panel);
  }
  TComponentSingleton<DravelPanelSet>::onDestroyed();
}

}  // namespace ui::battle
