/*
 * Runs the player's hand row: slides it in, out, up and down, takes a tapped card or sphere from
 * choice to target to plan, and ends the input by itself under automatic play. The choices are
 * kept in the player's hand data, not in the row, so the methods change that data first and then
 * redraw hands, targets, cost and end button from it. Input goes through notifyInputStart,
 * notifyInput and notifyInputEnd in that order. Panels, enemies and buddy slots are reached as
 * singletons and skipped when absent. setMode starts a movement and onFrame finishes it, and the
 * two share the wall flag and the mode-change flag.
 */
#include "battle/hud/hand/hand_slot_set.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hud_requests.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/sphere_btn.h"
#include "battle/hud/spheres/sphr_select_window.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/input/relays.h"
#include "fx/game/effect_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"

REGISTER_COMPONENT(ui::battle::HandSlotSet);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using TARGET_STATE = bt::TARGET_STATE;
using Member = BATTLE5_MEMBER_TYPE;
using Defs = bt::BattleDefs;
using SE = Sound::SE_ID;

// Gives null as soon as one link of the chain is missing. Callers then do nothing, or act as if no
// choice had been made.
Ptr<bt::HandsData> playerHands() {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getPlayerMemberData() : nullptr;
  return member && member->dravel ? member->dravel->hands_data : nullptr;
}

// Covers the four user members, not just the player, and passes over those without member data or
// a dravel.
void eachUserHands(const Callback<void(bt::HandsData&)>& f) {
  const auto params = bt::BattleParamMgr::getInstance();
  if (!params) return;
  for (const Member member_type : {Member::USER1, Member::USER2, Member::USER3, Member::USER4}) {
    const auto member = params->getMemberData(member_type);
    if (member && member->dravel) f(*member->dravel->hands_data);
  }
}

// These are the modes that end setMode with the wall raised. NONE, SHOW and HIDE return before
// that point, so the wall checks in setMode and onFrame can rely on this test.
bool isMoving(HandSlotSet::MODE mode) {
  using MODE = HandSlotSet::MODE;
  return mode == MODE::IN || mode == MODE::OUT || mode == MODE::UP || mode == MODE::DOWN;
}

void raiseWall() { ScreenEffectMgr::Instance()->wall(); }
void dropWall() { ScreenEffectMgr::Instance()->deleteWall(); }

}  // namespace

// Skips positions that have no slot or no hand yet, so callers may use the reference without a
// check.
template <class F>
void HandSlotSet::eachHand(F f) const {
  for (const Ref<HandSlot>& slot : m_handslots) {
    if (slot && slot->hand()) f(*slot->hand());
  }
}

// Starts with a release, so it can be run again on a row that was already in use. Leaving a
// movement that has not finished through setMode(NONE) also takes down its wall.
bool HandSlotSet::initialize() {
  release();
  for (int32_t i = 0; i < std::ssize(m_handslots); ++i) m_handslots[i]->initialize(i);
  setMode(MODE::NONE);
  // No notification goes to the buddy button for this change, and nothing happens if the row
  // already shows summons.
  setDisplay(DISPLAY::SUMMONS, false);
  setLockHand(true);
  if (Defs::isAlchemistBattleMode()) {
    if (const auto summons = SummonsBtn::getInstance()) summons->initialize();
  } else if (const auto spheres = SphereBtn::getInstance()) {
    spheres->initialize();
  }
  if (const auto reserve = SphrSelectWindow::getInstance()) reserve->Initialize();
  if (const auto slots = BuddySlotSet::getInstance()) {
    slots->initialize();
    // Out of sight until the hand is raised, also while the hand has not come in yet.
    slots->object()->setActive(m_mode == MODE::UP);
  }
  if (m_cardtarget_infobelt) {
    m_cardtarget_infobelt->setMsg(
        StrTable::getString(StrTable::MAIN_ID::BATTLE, 11, kCardTargetBeltText));
  }
  return true;
}

// Drops the effect this object owns and lets the slots drop theirs. The mode and the wall are left
// alone, so a caller that is going away must handle the wall itself, as onDestroyed does.
void HandSlotSet::release() {
  if (const auto slots = BuddySlotSet::getInstance()) slots->release();
  for (const Ref<HandSlot>& slot : m_handslots) {
    if (slot) slot->release();
  }
  if (m_alltarget_fx) destroy(m_alltarget_fx);
  m_alltarget_fx = nullptr;
}

// OUT is left out although it is a movement too: once the row is leaving, neither the loop clip
// nor the automatic play may start.
bool HandSlotSet::isInputMode() const {
  return m_mode == MODE::IN || m_mode == MODE::UP || m_mode == MODE::DOWN;
}

// A missing slot counts as finished, so a gap in the row cannot hold up onFrame.
bool HandSlotSet::isAnimEndHands() const {
  return std::ranges::all_of(m_handslots,
                             [](const auto& slot) { return !slot || slot->isAnimEnd(); });
}

// The loop clip that onFrame starts on a resting row does not count as movement. The slide of the
// end button and of the side buttons does, so a mode change is complete when the last of them has
// stopped.
bool HandSlotSet::isAnimEnd() const {
  if (m_anim->isPlaying() && !m_anim->isPlaying(LOOP_ANIM_NAME)) return false;
  if (!isAnimEndHands()) return false;
  const auto end = EndBtn::getInstance();
  const auto spheres = SphereBtn::getInstance();
  const auto summons = SummonsBtn::getInstance();
  return (!end || end->isSlideEnd()) && (!spheres || spheres->isSlideEnd()) &&
         (!summons || summons->isSlideEnd());
}

// Tells setMode whether to slide the end button along with the row. It is left out in PVP, and
// having no battle manager counts as not being in PVP.
bool HandSlotSet::isOpenEndBtn() const {
  const auto battles = bt::BattleMgr::getInstance();
  return !battles || battles->_battle_mode() != BATTLE5_MODE::PVP;
}

// The card type takes precedence, and the sphere slot is looked at when the type is NONE. With
// both set, the sphere slot is ignored; with neither, the result is null. Hands are searched by
// what they show now, so a choice from another display is not found.
Ref<Hand> HandSlotSet::getHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const {
  if (card_type != BATTLE5_CARD_TYPE::NONE) return getHandForCardType(card_type);
  if (sphr_slot != BATTLE5_SPHR_SLOT::NONE) return getHandForSphrSlot(sphr_slot);
  return nullptr;
}

// NONE would match the first hand without a card, be it a sphere or an empty one. getHand keeps
// that value away from here.
Ref<Hand> HandSlotSet::getHandForCardType(BATTLE5_CARD_TYPE card_type) const {
  for (const Ref<HandSlot>& slot : m_handslots) {
    const Ref<Hand> hand = slot ? slot->hand() : nullptr;
    if (hand && hand->card_type() == card_type) return hand;
  }
  return nullptr;
}

Ref<Hand> HandSlotSet::getHandForSphrSlot(BATTLE5_SPHR_SLOT sphr_slot) const {
  for (const Ref<HandSlot>& slot : m_handslots) {
    const Ref<Hand> hand = slot ? slot->hand() : nullptr;
    if (hand && hand->sphr_slot() == sphr_slot) return hand;
  }
  return nullptr;
}

// Gives the first slot flagged for this turn's draw, or null when there is none.
Ref<HandSlot> HandSlotSet::getHandSlotFromDrawTarget() const {
  for (const Ref<HandSlot>& slot : m_handslots) {
    if (slot && slot->is_draw_turn()) return slot;
  }
  return nullptr;
}

// Counts the flags as the hands hold them at this moment, so it must be called after the slots
// have been given their new target state.
int32_t HandSlotSet::getTargetNum() const {
  int32_t count = 0;
  eachHand([&count](const Hand& hand) { count += hand.isTarget() ? 1 : 0; });
  return count;
}

// The summons display answers to ALL alone: a request for CARD is refused there, even though
// summons are cards in the same data slots.
bool HandSlotSet::checkTarget(TARGET target) const {
  switch (target) {
    case TARGET::ALL: return true;
    case TARGET::SPHERE: return m_display == DISPLAY::SPHERE;
    case TARGET::CARD: return m_display == DISPLAY::CARD;
  }
  return false;
}

// Moves the row to a new mode and picks the clip from the mode it leaves, so a row already in
// place is not slid in twice. Asking for the current mode does nothing. The change stays open
// until onFrame sees that the animations have ended.
void HandSlotSet::setMode(MODE mode) {
  if (mode == m_mode) return;
  // A belt's late signal to show the hand leaves a hand that is already in for the input as it is.
  if (mode == MODE::SHOW && isInputMode()) return;
  const MODE previous = std::exchange(m_mode, mode);
  const bool was_changing = std::exchange(m_is_modechange, true);
  // A movement cut short never reaches the drop in onFrame, so its wall comes down here. For
  // example, DOWN during UP drops the wall of UP and then raises one for DOWN, which leaves
  // exactly one.
  if (isMoving(previous) && was_changing && m_has_wall) {
    dropWall();
    m_has_wall = false;
  }
  // The buddy and its burst skills show only while the hand is raised.
  if (const auto slots = BuddySlotSet::getInstance()) slots->object()->setActive(mode == MODE::UP);
  const auto play = [this](std::string_view clip) {
    m_anim->stop();
    m_anim->play(clip);
  };
  const auto end = EndBtn::getInstance();
  switch (mode) {
    case MODE::NONE: return;
    case MODE::SHOW:
      // Plays the clip for a row that is out of view. SHOW raises no wall and slides no buttons.
      if (previous == MODE::NONE || previous == MODE::HIDE || previous == MODE::OUT)
        play(IN_ANIM_NAME);
      return;
    case MODE::HIDE:
      // An OUT under way already takes the row off, so its clip is left to run instead of being
      // started again.
      if (previous == MODE::SHOW || isMoving(previous)) {
        if (previous != MODE::OUT) play(OUT_ANIM_NAME);
      }
      return;
    case MODE::IN:
      // From UP the row only has to come down, and from OUT it has to come back in. From SHOW no
      // clip plays, since SHOW has already started the entry.
      if (previous == MODE::UP)
        play(DOWN_ANIM_NAME);
      else if (previous == MODE::OUT)
        play(IN_ANIM_NAME);
      if (end && isOpenEndBtn()) end->inout(true);
      slideSideButton(true);
      break;
    case MODE::OUT:
      if (previous == MODE::IN || previous == MODE::UP || previous == MODE::DOWN)
        play(OUT_ANIM_NAME);
      if (end && isOpenEndBtn()) end->inout(false);
      slideSideButton(false);
      break;
    case MODE::UP: play(UP_ANIM_NAME); break;
    case MODE::DOWN:
      if (previous == MODE::UP)
        play(DOWN_ANIM_NAME);
      else if (previous == MODE::OUT)
        play(IN_ANIM_NAME);
      // Lowering the row also withdraws the choices made in the buddy slots, which are hidden from
      // this mode on.
      if (const auto slots = BuddySlotSet::getInstance()) slots->selectCancelAll();
      break;
  }
  // Reached by the four moving modes alone. The flag records that this object holds a wall, so
  // that it is dropped once and not twice.
  raiseWall();
  m_has_wall = true;
}

// The battle mode decides which side button exists for the row: summons in alchemist battles,
// spheres otherwise. The same split recurs wherever the side button is told something.
void HandSlotSet::slideSideButton(bool is_in) {
  if (Defs::isAlchemistBattleMode()) {
    if (const auto summons = SummonsBtn::getInstance()) summons->inout(is_in, false);
  } else if (const auto spheres = SphereBtn::getInstance()) {
    spheres->inout(is_in, false);
  }
}

// Has two jobs that exclude each other in a frame: while a mode change is open it waits for the
// animations, and only afterwards does it count down to the automatic play.
void HandSlotSet::onFrame() {
  if (m_is_modechange) {
    if (!isAnimEnd()) return;
    m_is_modechange = false;
    if (isMoving(m_mode) && m_has_wall) {
      dropWall();
      m_has_wall = false;
    }
    if (isInputMode() && !m_anim->isPlaying(LOOP_ANIM_NAME)) {
      m_anim->play(LOOP_ANIM_NAME);
    }
    // Written directly, since setMode would raise another wall. A lowered row thus rests in IN,
    // just like one that has slid in.
    if (m_mode == MODE::DOWN) m_mode = MODE::IN;
    return;
  }
  const auto results = bt::BattleResultCmdMgr::getInstance();
  // A negative wait means that no countdown is armed. While one of these conditions holds, the
  // remaining time is kept, so the countdown pauses and does not start over.
  if (!isAnimEndHands() || (results && results->isDirect()) || Defs::isManualDravelOperateMode() ||
      !isInputMode() || m_auto_wait < 0) {
    return;
  }
  // With a wait of 0.5 and frames of 0.2 the rest is 0.3, 0.1 and then -0.1, so the third frame
  // plays. Setting -1 afterwards keeps the next frame from sending the requests again.
  m_auto_wait -= Time::delta();
  if (m_auto_wait > 0) return;
  m_auto_wait = -1;
  HudRequests::input_end();
  HudRequests::card_play_auto();
}

// Switches the whole row between cards, spheres and summons. Decided choices stay in the hand
// data; one still waiting for its target is withdrawn.
void HandSlotSet::setDisplay(DISPLAY display, bool is_notify) {
  if (display == m_display) return;
  if (is_notify) {
    if (const auto buddy = BuddyBtn::getInstance()) buddy->notifyChangeDisplay();
  }
  // Must come before the slots change: the cancel looks for the hand that shows the pending
  // choice, and after the switch that hand shows something else.
  cancelHandSlots(false);
  m_display = display;
  for (const Ref<HandSlot>& slot : m_handslots) {
    if (slot) slot->setDisplay(display);
  }
}

void HandSlotSet::setLockHand(bool b) {
  eachHand([b](Hand& hand) { hand.setLock(b); });
}

// Sets the slots anew from the hand data and tells them whether their cards stand for summons.
// updateHandSlots merely refreshes what they already show.
void HandSlotSet::setHandSlots(TARGET target) {
  if (!checkTarget(target)) return;
  for (const Ref<HandSlot>& slot : m_handslots) {
    if (slot) slot->set(m_display == DISPLAY::SUMMONS);
  }
}

void HandSlotSet::updateHandSlots(TARGET target) {
  if (!checkTarget(target)) return;
  for (const Ref<HandSlot>& slot : m_handslots) {
    if (slot) slot->update();
  }
}

// Both values have to match here, unlike in getHand, and the search stops at the first hand that
// fits.
void HandSlotSet::updateHandSlot(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  for (const Ref<HandSlot>& slot : m_handslots) {
    const auto hand = slot ? slot->hand() : nullptr;
    if (hand && hand->card_type() == card_type && hand->sphr_slot() == sphr_slot) {
      return slot->update();
    }
  }
}

void HandSlotSet::updateCostOver() {
  eachHand([](Hand& hand) { hand.updateCostOver(); });
}

void HandSlotSet::updateDecide() {
  eachHand([](Hand& hand) { hand.updateDecide(); });
}

void HandSlotSet::updateTarget() {
  eachHand([](Hand& hand) { hand.updateTarget(); });
}

void HandSlotSet::updateCannotSummons() {
  eachHand([](Hand& hand) { hand.updateCannotSummons(); });
}

// Goes over the whole row, because choosing or dropping one card changes the cost that the others
// are measured against.
void HandSlotSet::refreshMarks() {
  updateCostOver();
  updateDecide();
  updateTarget();
  updateCannotSummons();
}

// Brings the display in line with hand data that has already changed; it clears no choice itself.
// The cost is updated before its animation plays.
void HandSlotSet::updateHandSelect() {
  for (const Ref<HandSlot>& slot : m_handslots) {
    if (slot) slot->updateSelect();
  }
  notifySelectCancel();
  if (const auto enemies = EnemySet::getInstance()) {
    enemies->setTarget(TARGET_STATE::ON_LOW);
    enemies->setAllTarget(TARGET_STATE::OFF);
  }
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifySelectCancel();
  if (const auto slots = BuddySlotSet::getInstance()) slots->notifySelectCancel();
  refreshMarks();
  if (const auto cost = CostSet::getInstance()) {
    cost->updateUse();
    cost->playCostUse();
  }
  if (const auto end = EndBtn::getInstance()) end->update();
}

// Handles a tap that chooses a card, sphere or summon. The checks run before hand->decide(), so a
// refused tap plays the error sound and leaves that hand undecided.
void HandSlotSet::selectDecide(Ref<Hand> hand) {
  const auto hands = playerHands();
  if (!hand || !hands) return;
  const auto params = bt::BattleParamMgr::getInstance();
  if (m_display == DISPLAY::SUMMONS) {
    const auto& card = hand->card_data();
    const int32_t summon = card ? card->skill_id.summon_id : 0;
    // Refuses a card that summons nothing, a summon beyond the limit and one that is already on
    // the field. With a limit of 2 and two summons decided, 2 >= 2 refuses the third.
    if (summon < 1 || !params ||
        hands->hands_decide.summonsDecideNum() >= params->getSummonsExecNum() ||
        params->getSummonsMemberData(summon)) {
      Sound::onShotSE(SE::BATTLE_HAND_SELECT_ERROR, 1.0f);
      return;
    }
  }
  // A choice still waiting for its target gives way to the new one. This happens ahead of the cost
  // check, so it is gone even when the new choice is then refused as too expensive.
  if (const auto last = hands->getLastSelectHandSlot();
      last && last->hand.isSelect() && !last->hand.isDecide()) {
    if (const auto shown = getHand(last->hand.card_type, last->hand.sphr_slot)) selectCancel(shown);
  }
  if (hands->isCostOver(hand->icon()->cost())) {
    Sound::onShotSE(SE::BATTLE_HAND_SELECT_ERROR, 1.0f);
    return;
  }
  // Keeps at most one sphere decided: choosing a second one withdraws the first, while the slot of
  // the tapped sphere itself is passed over.
  if (hand->isSphr()) {
    for (const auto& slot : hands->handslots) {
      if (!slot || !slot->hand.isSphr() || !slot->hand.isDecide() ||
          slot->hand.sphr_slot == hand->sphr_slot()) {
        continue;
      }
      if (const auto other = getHand(BATTLE5_CARD_TYPE::NONE, slot->hand.sphr_slot))
        selectCancel(other);
    }
  }
  // Summons aim at all users whatever their skill says, and an icon without skill data falls back
  // to SELF.
  const SKILL_TARGET target = m_display == DISPLAY::SUMMONS ? SKILL_TARGET::USER_ALL
                              : hand->icon()->skill_data()  ? hand->icon()->skill_data()->target
                                                            : SKILL_TARGET::SELF;
  hand->decide();
  if (const auto enemies = EnemySet::getInstance()) enemies->notifySelectDecide(target);
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifySelectDecide(target);
  if (const auto cost = CostSet::getInstance()) cost->playCostUse();
}

// Completes the pending choice with the member that was tapped. The target goes into the hand data
// before the others are notified, because they redraw from it. Without a last choice the tap is
// ignored.
void HandSlotSet::selectTarget(Member target_member_type) {
  const auto hands = playerHands();
  if (!hands) return;
  const auto last = hands->getLastSelectHandSlot();
  if (!last) return;
  hands->setHandTarget(target_member_type, last->hand.card_type, last->hand.sphr_slot,
                       m_display == DISPLAY::SUMMONS);
  Sound::onShotSE(SE::BATTLE_TARGET_DECIDE, 1.0f);
  notifyTargetDecide(bt::SELECT_KIND::HANDSLOT);
  if (const auto panels = DravelPanelSet::getInstance()) {
    panels->notifyTargetDecide(bt::SELECT_KIND::HANDSLOT);
  }
  if (const auto enemies = EnemySet::getInstance()) {
    enemies->setTarget(TARGET_STATE::ON_LOW);
    enemies->setAllTarget(TARGET_STATE::OFF);
  }
  if (const auto slots = BuddySlotSet::getInstance()) {
    slots->notifyTargetDecide(bt::SELECT_KIND::HANDSLOT);
  }
}

// Ends target selection for a hand card or another kind of choice. The pending state is cleared
// before the marks are refreshed, and only the HANDSLOT kind sends the plan from here.
void HandSlotSet::notifyTargetDecide(bt::SELECT_KIND select_kind) {
  setTarget(TARGET_STATE::OFF);
  setAllTarget(TARGET_STATE::OFF);
  closeCardTargetBelt();
  if (const auto hands = playerHands()) {
    hands->is_selected = false;
    hands->play_state = bt::HAND_PLAY_STATE::NONE;
  }
  refreshMarks();
  if (const auto cost = CostSet::getInstance()) {
    cost->updateUse();
    cost->playCostUse();
  }
  if (const auto end = EndBtn::getInstance()) end->update();
  const auto spheres = Defs::isAlchemistBattleMode() ? nullptr : SphereBtn::getInstance();
  // Once a target is set, a row of spheres goes back to the cards. Alchemist battles have no
  // sphere button, hence the null above.
  if (spheres && spheres->mode() == SphereBtn::MODE::SPHERE) {
    spheres->setMode(SphereBtn::MODE::CARD, false);
  }
  if (select_kind == bt::SELECT_KIND::HANDSLOT) HudRequests::card_play_plan();
}

// Withdraws one choice, whether decided or still waiting for a target, and sends the plan again in
// both cases.
void HandSlotSet::selectCancel(Ref<Hand> hand) {
  const auto hands = playerHands();
  if (!hand || !hands) return;
  const auto slot = hand->entry();
  // Read before the cancel, so that the branch below goes by the state the card had when the call
  // came in.
  const bool was_decided = slot && slot->hand.isDecide();
  hand->cancel();
  notifySelectCancel();
  if (const auto enemies = EnemySet::getInstance()) {
    enemies->setTarget(TARGET_STATE::ON_LOW);
    enemies->setAllTarget(TARGET_STATE::OFF);
  }
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifySelectCancel();
  // Taking back a decided card also drops choices that still wait for a target. They are cancelled
  // on the hand directly and not through selectCancel, so the plan is sent once and not for each
  // of them.
  if (was_decided) {
    for (const auto& other : hands->handslots) {
      if (!other || !other->hand.isSelect() || other->hand.isDecide()) continue;
      if (const auto shown =
              getHand(other->hand.card_type,
                      other->hand.isCard() ? BATTLE5_SPHR_SLOT::NONE : other->hand.sphr_slot)) {
        shown->cancel();
      }
    }
    hands->is_selected = false;
    hands->play_state = bt::HAND_PLAY_STATE::NONE;
    refreshMarks();
    if (const auto cost = CostSet::getInstance()) cost->updateUse();
    if (const auto end = EndBtn::getInstance()) end->update();
  }
  if (const auto cost = CostSet::getInstance()) cost->playCostUse();
  HudRequests::card_play_plan();
}

// Withdraws the last choice if its target is still open; decided cards stay. With is_update the
// display is refreshed even if there was nothing to withdraw.
void HandSlotSet::cancelHandSlots(bool is_update) {
  const auto hands = playerHands();
  if (hands) {
    const auto last = hands->getLastSelectHandSlot();
    if (last && last->hand.isSelect() && !last->hand.isDecide()) {
      if (const auto shown =
              getHand(last->hand.card_type,
                      last->hand.isCard() ? BATTLE5_SPHR_SLOT::NONE : last->hand.sphr_slot)) {
        selectCancel(shown);
      }
    }
  }
  if (is_update) updateHandSelect();
}

// Clears the whole selection. The data is emptied first, so the plan request and the redraw both
// come after the change. Without is_send the reset stays local, and neither the plan nor the
// battle rules hear of it.
void HandSlotSet::selectCancelAll(bool is_send) {
  const auto hands = playerHands();
  if (!hands) return;
  hands->clearSelectAll();
  if (is_send) HudRequests::card_play_plan();
  if (const auto params = bt::BattleParamMgr::getInstance()) params->resetPrevDravelDeck();
  updateHandSelect();
  if (const auto end = EndBtn::getInstance()) end->update();
  if (is_send) {
    if (const auto rules = bt::BattlePluginMgr::getInstance()) {
      rules->UserCardPlay(Defs::getPlayerMemberType());
    }
  }
  if (const auto panels = DravelPanelSet::getInstance()) {
    if (const auto self = panels->getSelfDravelPanel()) self->setCardPlayedFlag(false);
  }
}

// Here a card of the hand is itself the target, so the tap goes to the buddy slots and not to the
// hand data as in the overload for members.
void HandSlotSet::selectTarget(BATTLE5_CARD_TYPE card_type) {
  if (const auto slots = BuddySlotSet::getInstance()) slots->selectTarget(card_type);
}

void HandSlotSet::setTarget(TARGET_STATE target_state) {
  const auto hands = playerHands();
  // Just a burst skill is handed down for the slots to judge by; after any other kind of choice
  // they get null. The pointer is borrowed from the hand data for the length of this call.
  const SkillCsvData* skill = hands && hands->getLastSelectKind() == bt::SELECT_KIND::BURST_SKILL
                                  ? hands->burstskill_decide.skill_csvdata.get()
                                  : nullptr;
  for (const Ref<HandSlot>& slot : m_handslots) {
    if (slot) slot->setTarget(target_state, skill);
  }
}

// Replaces single marks with one effect over the row. The old effect goes first and the new state
// is stored, because the creation below finishes later and checks that state.
void HandSlotSet::setAllTarget(TARGET_STATE target_state) {
  if (m_alltarget_fx) destroy(m_alltarget_fx);
  m_alltarget_fx = nullptr;
  m_target_state = target_state;
  const auto hands = playerHands();
  const SkillCsvData* skill = hands && hands->getLastSelectKind() == bt::SELECT_KIND::BURST_SKILL
                                  ? hands->burstskill_decide.skill_csvdata.get()
                                  : nullptr;
  for (const Ref<HandSlot>& slot : m_handslots) {
    // The slots get OFF even when the row is set to ON, since the shared effect takes the place of
    // their own marks. The count below relies on this having run.
    if (slot) slot->setTarget(TARGET_STATE::OFF, skill);
  }
  if (target_state != TARGET_STATE::ON || getTargetNum() < 1) return;
  EffectMgr::Instance()->create2DAsync(
      ALLTARGET_FX_NAME, Global::ANCHOR::B, Global::LAYER::BTL_FX_TOP, 0.0f,
      bind(this, [this](Ref<SceneObject> obj) {
        if (!obj) return;
        // The state may have changed while the effect was loading, in which case the late object
        // is thrown away. After ON, OFF, ON in quick succession both requests find ON, so the
        // second one to arrive destroys the first and a single effect remains.
        if (m_target_state != TARGET_STATE::ON) return destroy(obj);
        if (m_alltarget_fx) destroy(m_alltarget_fx);
        m_alltarget_fx = obj;
        engine::ButtonMessage::add(obj, engine::ButtonMessage::Trigger::OnClick, object(),
                                   "onClickAllTarget");
      }));
}

// Clears earlier marks before setting new ones, so a skill that does not aim at the hand leaves
// the row unmarked.
void HandSlotSet::notifySelectDecide(SKILL_TARGET skill_target) {
  setTarget(TARGET_STATE::OFF);
  setAllTarget(TARGET_STATE::OFF);
  if (skill_target == SKILL_TARGET::HAND_ALL) {
    setAllTarget(TARGET_STATE::ON);
  } else if (skill_target == SKILL_TARGET::HAND_SELECT) {
    setTarget(TARGET_STATE::ON);
  } else {
    return;
  }
  // The skill wants a card but no hand qualifies, so the belt with the message opens instead of
  // marks.
  if (getTargetNum() < 1) {
    if (m_alltarget_fx) destroy(m_alltarget_fx);
    m_alltarget_fx = nullptr;
    if (m_cardtarget_infobelt) m_cardtarget_infobelt->Open();
  }
}

// Removes marks, effect and belt, but leaves the choices in the hand data as they are.
void HandSlotSet::notifySelectCancel() {
  setTarget(TARGET_STATE::OFF);
  setAllTarget(TARGET_STATE::OFF);
  closeCardTargetBelt();
}

void HandSlotSet::closeCardTargetBelt() {
  if (m_cardtarget_infobelt) m_cardtarget_infobelt->Close();
}

void HandSlotSet::notifyUpdateTarget() {
  eachHand([](Hand& hand) { hand.notifyUpdateTarget(); });
}

void HandSlotSet::notifyTurnPhase() {
  setLockHand(true);
  for (const Ref<HandSlot>& slot : m_handslots) {
    // Hides the cards that this turn's draw has put into the data, so they do not show in the row
    // ahead of time.
    if (slot && slot->dataSlot() && slot->is_draw_turn() && slot->hand()) {
      slot->hand()->object()->setActive(false);
    }
  }
  if (Defs::isAlchemistBattleMode()) {
    if (const auto summons = SummonsBtn::getInstance()) summons->notifyTurnPhase();
  } else if (const auto spheres = SphereBtn::getInstance()) {
    spheres->setMode(SphereBtn::MODE::CARD, false);
  }
}

// Prepares the row and sends it in, still locked. Taps are not accepted until notifyInput lifts
// the lock.
void HandSlotSet::notifyInputStart() {
  setLockHand(true);
  eachUserHands([](bt::HandsData& hands) { hands.is_selected = false; });
  if (const auto slots = BuddySlotSet::getInstance()) slots->notifyInputStart();
  if (const auto buddy = BuddyBtn::getInstance()) buddy->notifyInputStart();
  refreshMarks();
  if (const auto cost = CostSet::getInstance()) cost->updateCost();
  if (const auto end = EndBtn::getInstance()) end->update();
  if (Defs::isAlchemistBattleMode()) {
    if (const auto summons = SummonsBtn::getInstance()) summons->notifyInputStart();
  } else if (const auto spheres = SphereBtn::getInstance()) {
    spheres->setMode(SphereBtn::MODE::CARD, false);
    spheres->update();
  }
  setMode(MODE::IN);
}

void HandSlotSet::notifyInput() {
  // The countdown is armed under manual play too, where onFrame ignores it. Under automatic play
  // the hands stay locked, so taps cannot interfere.
  m_auto_wait = AUTO_WAIT_TIME;
  setLockHand(!Defs::isManualDravelOperateMode());
  if (const auto slots = BuddySlotSet::getInstance()) slots->notifyInput();
  lockSideButton(false);
}

void HandSlotSet::lockSideButton(bool is_lock) {
  if (Defs::isAlchemistBattleMode()) {
    if (const auto summons = SummonsBtn::getInstance())
      is_lock ? summons->notifyInputEnd() : summons->notifyInput();
  } else if (const auto spheres = SphereBtn::getInstance()) {
    is_lock ? spheres->notifyInputEnd() : spheres->notifyInput();
  }
}

// Marks and belt are cleared and the hands locked before the row slides out, so nothing can be
// chosen on the way.
void HandSlotSet::notifyInputEnd() {
  setTarget(TARGET_STATE::OFF);
  setAllTarget(TARGET_STATE::OFF);
  closeCardTargetBelt();
  setLockHand(true);
  if (const auto slots = BuddySlotSet::getInstance()) slots->notifyInputEnd();
  if (const auto buddy = BuddyBtn::getInstance()) buddy->notifyInputEnd();
  if (const auto end = EndBtn::getInstance()) end->reset();
  lockSideButton(true);
  setMode(MODE::OUT);
  eachUserHands([](bt::HandsData& hands) { hands.is_selected = false; });
}

// Without a buddy button this counts as down. DOWN on a row resting in IN plays no clip: the wall
// goes up, and onFrame drops it and returns to IN once nothing moves.
void HandSlotSet::notifyUpDownHandSlotSet() {
  if (!isInputMode()) return;
  const auto buddy = BuddyBtn::getInstance();
  const bool is_up = buddy && buddy->is_up();
  setMode(is_up ? MODE::UP : MODE::DOWN);
}

// Decided cards play their effect, while those still without a target are cancelled. Choices that
// the row does not show at present are skipped.
void HandSlotSet::notifyCardPlayDirection() {
  const auto hands = playerHands();
  if (!hands) return;
  for (const auto& slot : hands->handslots) {
    if (!slot || !slot->hand.isSelect()) continue;
    const auto shown = getHand(
        slot->hand.card_type, slot->hand.isCard() ? BATTLE5_SPHR_SLOT::NONE : slot->hand.sphr_slot);
    if (!shown) continue;
    if (slot->hand.isDecide()) {
      shown->cardplay();
    } else {
      shown->cancel();
    }
  }
  if (const auto cost = CostSet::getInstance()) {
    cost->updateUse();
    cost->playCostUse();
  }
}

void HandSlotSet::notifySelectAuto() {
  // Zero is not negative, so the countdown stays armed and runs out in the next frame that onFrame
  // lets through.
  if (!Defs::isManualDravelOperateMode()) m_auto_wait = 0;
  // Outside the input step the lock stays as it is, so switching to manual play cannot open the
  // hand at the wrong time.
  if (bt::directionStep() == bt::BattleDirectionBase::STEP::USER_PHASE_INPUT) {
    setLockHand(!Defs::isManualDravelOperateMode());
  }
}

void HandSlotSet::notifySelectEnd() {
  HudRequests::input_end();
  HudRequests::card_play();
}

// The waiting flag is set before the requests go out, and the cards are played only when is_play
// asks for it.
void HandSlotSet::notifyDravelSelectEnd(bool is_play) {
  if (const auto params = bt::BattleParamMgr::getInstance()) params->resetPrevDravelDeck();
  if (const auto panels = DravelPanelSet::getInstance()) panels->isWaitCardPlay = is_play;
  HudRequests::dravel_select_end();
  if (is_play) HudRequests::card_play();
}

// Empties the slots without filling them again; a later setHandSlots has to bring the cards back.
void HandSlotSet::notifyRoomComeback() {
  for (const Ref<HandSlot>& slot : m_handslots) {
    if (slot) slot->clear();
  }
  if (const auto slots = BuddySlotSet::getInstance()) slots->notifyRoomComeback();
  if (const auto cost = CostSet::getInstance()) cost->notifyRoomComeback();
}

void HandSlotSet::onDestroyed() {
  // The wall belongs to the screen effect manager and would outlast the row if it were destroyed
  // in mid-movement.
  if (m_has_wall) dropWall();
  release();
  TComponentSingleton<HandSlotSet>::onDestroyed();
}

}  // namespace ui::battle
