/*
 * Puts the commander whom the local player operates on screen and keeps the shared battle controls
 * in step with that commander. Its changes of HP, form, display and turn go through the base panel
 * first and then add this panel's own digits, hand tray or button looks, while the holds and the
 * skill window are handled here in full. The longest path is changePlayer(), which sets the same
 * panel up for another member and then refills hand, spheres, holds, cost and buddy controls from
 * that member's data. Those controls are looked up when needed and skipped when they are absent.
 */
#include "battle/hud/commanders/dravel_panel.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/buddies/dravel_panel_buddy_group.h"
#include "battle/hud/clocks/input_time_counter.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/hud/panels/speed_change_btn.h"
#include "battle/hud/panels/sphere_btn.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/hud/spheres/sphr_select_window.h"
#include "battle/session/battle_hint_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "cards/box/card_mgr.h"
#include "home/chat/battle_chat.h"
#include "ui/gauges/number_tip_sprite.h"

REGISTER_COMPONENT(ui::battle::DravelPanel);

namespace ui::battle {

namespace {

namespace bt = ::battle;

}  // namespace

// The base version runs release() before it builds anything, so marks, buffs and cards of the
// previous member are gone by the time the tab and the auto mark are set here.
bool DravelPanel::initialize(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                             std::string_view dravel_name, int64_t hp_max, int32_t costume_id,
                             bool is_cpu) {
  DravelPanelBase::initialize(member_type, dravel_type, dravel_name, hp_max, costume_id, is_cpu);
  // In this class RoomIn() alone brings the deck tab back, so a panel set up again without a room
  // message after it shows no deck name.
  if (m_deck_obj) m_deck_obj->setActive(false);
  setAuto(bt::BattleDefs::isAutoDravelOperateMode());
  return true;
}

void DravelPanel::RoomIn(const room::RoomMemberInfo& room_member_info) {
  DravelPanelBase::RoomIn(room_member_info);
  CardMgr& cards = *CardMgr::Instance();
  const auto deck =
      cards.GetDeckInfo(cards.select_deck_dravel_type(), cards.select_deck_dravel_type_idx);
  // A deck that the card box does not know has no tab: there is nothing of it to name.
  if (m_deck_obj) m_deck_obj->setActive(deck != nullptr);
  if (m_deck_name) m_deck_name->set_text(deck ? deck->name : std::string());
  // The base call above may just have switched the crown on through setHost(), so it has to be
  // hidden after that call. m_is_host still keeps the real answer.
  if (m_host_obj) m_host_obj->setActive(false);
}

void DravelPanel::setAuto(bool is_auto) {
  if (m_auto_obj) m_auto_obj->setActive(is_auto);
}

bool DravelPanel::isAutoShown() const { return m_auto_obj && m_auto_obj->activeSelf(); }

// The base's setHP(hp, hp_max) ends in this overridable version, so the digits follow on that path
// too. They get the value as passed in, not one read back from the gauge.
void DravelPanel::setHP(int64_t hp) {
  DravelPanelBase::setHP(hp);
  m_hp_num->updateNumber(hp);
}

int64_t DravelPanel::shownHP() const { return m_hp_num->paramNumLong(); }

// The hand tray gives way to the held cards: HOLD cancels the slots and sends the tray out, NORMAL
// brings it back in. Outside the input step only the rows that the base switches change, and NONE
// moves nothing.
void DravelPanel::setDisplay(DISPLAY display) {
  DravelPanelBase::setDisplay(display);
  const auto hand = HandSlotSet::getInstance();
  if (!isInputStep() || !hand) return;
  if (display == DISPLAY::HOLD) {
    hand->cancelHandSlots(true);
    hand->setMode(HandSlotSet::MODE::OUT);
  } else if (display == DISPLAY::NORMAL) {
    hand->setMode(HandSlotSet::MODE::IN);
  }
}

// The base refills the holds and tells the places first; then the cards of the last turn, their
// count and the played flag are cleared for the new input.
void DravelPanel::notifyInputStart() {
  DravelPanelBase::notifyInputStart();
  resetHand();
}

// Moves the panel to another member. The current member or an unknown one changes nothing. The
// order matters: initialize() wipes the panel and locks it, so buffs, visibility, locks and cards
// are all restored after it.
void DravelPanel::changePlayer(BATTLE5_MEMBER_TYPE member_type) {
  if (member_type == m_member_type) return;
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  if (!member) return;
  // With is_cpu false the member's own name is shown, not the commander's name from the string
  // table.
  initialize(member_type, *member, false);
  setBuffData(*member);
  // release() switched the info object off, so the panel is slid in and shown again.
  inout(true);
  show(true);
  const auto hand = HandSlotSet::getInstance();
  const bool input = isInputStep();
  // release() leaves both locks on. They open only in the input step, so a commander brought up at
  // another time can be looked at but takes no taps.
  m_is_lock = !input;
  m_is_lock_dravelchange = !input;
  resetHand();
  // The tray is sent out before its slots are refilled and comes back further down, only for the
  // input step with the NORMAL display.
  if (hand) hand->setMode(HandSlotSet::MODE::OUT);
  const auto spheres = SphereBtn::getInstance();
  if (spheres) {
    spheres->setMode(SphereBtn::MODE::CARD, false);
    spheres->update();
  }
  if (hand) hand->setHandSlots(HandSlotSet::TARGET::ALL);
  // Outside the input step the cards already decided go straight into the row. The last false asks
  // for no presentation, so they appear without the card play script.
  if (!input && member->dravel) {
    for (const auto& slot : member->dravel->hands_data->getDecideHandSlots()) {
      if (!slot) continue;
      setHand(slot->hand.card_type, slot->hand.sphr_slot, slot->state.flags, slot->hand.state.flags,
              false, false);
    }
  }
  // Comes after the decided cards are placed, so filled places are told as well as empty ones.
  for (const auto& place : m_selectcards) {
    if (place) place->notifyInputStart();
  }
  if (input) {
    const auto panels = DravelPanelSet::getInstance();
    if (panels && panels->_display() == DISPLAY::NORMAL) {
      // The sphere button slides only where it stands apart from what the new deck holds.
      if (spheres && !bt::BattleDefs::isAlchemistBattleMode() && !spheres->is_lock() &&
          spheres->is_in() != spheres->isSet()) {
        // For example, a button that is in while isSet() is false gets inout(false, true) and
        // leaves; when the two agree it is left alone.
        spheres->inout(spheres->isSet(), true);
      }
      if (hand) hand->setMode(HandSlotSet::MODE::IN);
    }
    if (hand) hand->updateHandSelect();
  }
  // setHolds() rebuilds the list that updateHoldUI() counts, so it goes first. updateHoldUI() also
  // writes CURSE and BLESS over the buffs copied above, so both calls must follow setBuffData().
  setHolds();
  updateHoldUI();
  for (const auto& place : m_holdcards) {
    if (place) place->notifyInputStart();
  }
  if (const auto cost = CostSet::getInstance()) cost->updateCost();
  if (const auto buddy = BuddyBtn::getInstance()) {
    buddy->updateShow();
    buddy->updownHandSlotSet(false);
  }
  if (const auto slots = BuddySlotSet::getInstance()) slots->set();
}

// Takes the base's place, because this panel also shows how many cards could still be held. With
// hold_max 3 and one hold at index 0, place 0 shows the card, 1 and 2 show empty frames, and later
// places are hidden. Without territory data the places stay as they were.
void DravelPanel::setHolds() {
  const auto member = member_data();
  if (!member || !member->dravel || !member->dravel->territory_data) return;
  const auto& field = *member->dravel->territory_data;
  m_territory_data.clear();
  for (size_t i = 0; i < m_holdcards.size(); ++i) {
    const Ref<DravelSelectCard>& place = m_holdcards[i];
    if (!place) continue;
    // A place keeps the index of its hold, so an empty entry leaves a gap and the holds after it
    // do not move up.
    if (i < field.remaind_holds.size() && field.remaind_holds[i]) {
      const auto& hold = *field.remaind_holds[i];
      place->icon()->object()->setActive(true);
      place->setHold(hold.card_type, hold.sphr_slot, hold.append_card_index);
      // The panel's own list mirrors what the places show; the hold button's count and the curse
      // and bless marks are worked out from it.
      m_territory_data.setHold(hold.card_type, hold.sphr_slot, hold.append_card_index, true);
      continue;
    }
    // The free places up to the hold maximum show as empty frames.
    const bool free = static_cast<int32_t>(i) < field.hold_max;
    place->icon()->object()->setActive(free);
    if (free) place->setBlank();
    place->reset();
  }
}

// setHP() comes here when the HP reaches zero without GUTS. The places up to hold_max turn into
// empty frames instead of vanishing, as they do in the base. The buff icons are not refreshed
// here; updateHoldUI() does that.
void DravelPanel::resetHolds() {
  const auto member = member_data();
  if (!member || !member->dravel || !member->dravel->territory_data) return;
  const int32_t hold_max = member->dravel->territory_data->hold_max;
  m_territory_data.clear();
  for (size_t i = 0; i < m_holdcards.size(); ++i) {
    const Ref<DravelSelectCard>& place = m_holdcards[i];
    if (!place) continue;
    const bool free = static_cast<int32_t>(i) < hold_max;
    place->icon()->object()->setActive(free);
    if (free) place->setBlank();
    place->reset();
  }
  if (m_switchholdbtn_grp.obj) m_switchholdbtn_grp.obj->setActive(false);
}

// The window's content is set on hiding as well, but it is moved only when it is to be shown.
void DravelPanel::setSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard) {
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (!panels || !selectcard) return;
  panels->setFromSelectCard(&*selectcard);
  if (is_show) placeSkillInfo(selectcard);
}

void DravelPanel::setSummonsSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard) {
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (!panels || !selectcard) return;
  panels->setSummonsSkill(m_member_type, selectcard->card_type());
  if (is_show) placeSkillInfo(selectcard);
}

// The caller must have checked that the skill window manager exists. The template's offset is
// applied while the window is tied to the card, and only then is the window handed to the screen's
// left-top anchor; in the other order the offset would count from the anchor.
void DravelPanel::placeSkillInfo(const Ref<DravelSelectCard>& selectcard) const {
  const auto panels = SkillInfoPanelMgr::getInstance();
  panels->initPos();
  panels->setTransform(selectcard->object(), true, true);
  panels->setLocalPos(m_skillinfo_pos);
  panels->setTransform(Global::getAnchor(Global::ANCHOR::LT), false, true);
  panels->addRevisePos();
}

// The base's initialize() calls this override, so a change of commander restyles the controls too.
// A panel without a buddy group counts as not transformed.
void DravelPanel::SetBuddy() {
  DravelPanelBase::SetBuddy();
  const bool is_buddy =
      m_buddy_group && m_buddy_group->type() == DravelPanelBuddyGroup::Type::AfterTransformation;
  // Every control of the battle screen takes the look of the commander's form.
  if (const auto chat = Chat::getInstance()) chat->SetBuddy(is_buddy);
  if (const auto won = GetItemSet::getInstance()) won->SetBuddy(is_buddy);
  if (const auto spheres = SphereBtn::getInstance()) spheres->SetBuddy(is_buddy);
  if (const auto reserve = SphrSelectWindow::getInstance()) reserve->SetBuddy(is_buddy);
  if (const auto cost = CostSet::getInstance()) cost->SetBuddy(is_buddy);
  if (const auto speed = SpeedChangeBtn::getInstance()) speed->SetBuddy(is_buddy);
  if (const auto retire = RetireBtn::getInstance()) retire->SetBuddy(is_buddy);
  if (const auto autos = AutoBtn::getInstance()) autos->SetBuddy(is_buddy);
  if (const auto buddy = BuddyBtn::getInstance()) buddy->SetBuddy(is_buddy);
  if (const auto end = EndBtn::getInstance()) end->SetBuddy(is_buddy);
  if (const auto cancel = CancelBtn::getInstance()) cancel->SetBuddy(is_buddy);
  if (const auto hints = bt::BattleHintMgr::getInstance()) hints->SetBuddy(is_buddy);
  if (const auto timer = InputTimeCounter::instance()) timer->SetBuddy(is_buddy);
}

// The clip's name is a request for one play: it starts on the next frame, unless it is already
// running, and is then cleared, so later frames stop at the empty check. It is cleared as well
// when the digits have no animation.
void DravelPanel::onFrame() {
  DravelPanelBase::onFrame();
  if (m_hp_num_color_anim_name.empty()) return;
  const Ref<Animation> digits = m_hp_num ? m_hp_num->getComponent<Animation>() : nullptr;
  if (digits && !digits->isPlaying(m_hp_num_color_anim_name)) {
    digits->stop();
    digits->play(m_hp_num_color_anim_name);
  }
  m_hp_num_color_anim_name.clear();
}

}  // namespace ui::battle
