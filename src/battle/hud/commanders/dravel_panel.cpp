#include "battle/hud/commanders/dravel_panel.h"

#include "battle/commands/battle_direction_host.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/dravel_panel_buddy_group.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "ui/gauges/number_tip_sprite.h"

REGISTER_COMPONENT(ui::battle::DravelPanel);

namespace ui::battle {

namespace {

namespace bt = ::battle;

}  // namespace

bool DravelPanel::initialize(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                             std::string_view dravel_name, int64_t hp_max, int32_t costume_id,
                             bool is_cpu) {
  DravelPanelBase::initialize(member_type, dravel_type, dravel_name, hp_max, costume_id, is_cpu);
  if (m_deck_obj) m_deck_obj->setActive(false);
  setAuto(bt::BattleDefs::isAutoDravelOperateMode());
  return true;
}

void DravelPanel::setAuto(bool is_auto) {
  if (m_auto_obj) m_auto_obj->setActive(is_auto);
}

bool DravelPanel::isAutoShown() const { return m_auto_obj && m_auto_obj->activeSelf(); }

void DravelPanel::setHP(int64_t hp) {
  DravelPanelBase::setHP(hp);
  m_hp_num->updateNumber(hp);
}

int64_t DravelPanel::shownHP() const { return m_hp_num->paramNumLong(); }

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

void DravelPanel::notifyInputStart() {
  DravelPanelBase::notifyInputStart();
  resetHand();
}

void DravelPanel::changePlayer(BATTLE5_MEMBER_TYPE member_type) {
  if (member_type == m_member_type) return;
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  if (!member) return;
  initialize(member_type, *member, false);
  setBuffData(*member);
  inout(true);
  show(true);
  const auto hand = HandSlotSet::getInstance();
  const bool input = isInputStep();
  m_is_lock = !input;
  m_is_lock_dravelchange = !input;
  resetHand();
  if (hand) {
    hand->setMode(HandSlotSet::MODE::OUT);
    // TODO(SphereBtn): setMode(CARD, false) and update.
    hand->setHandSlots(HandSlotSet::TARGET::ALL);
  }
  if (input && hand) {
    const auto panels = DravelPanelSet::getInstance();
    if (panels && panels->_display() == DISPLAY::NORMAL) {
      // TODO(SphereBtn): slide it in or out by whether the new commander's deck has spheres.
      hand->setMode(HandSlotSet::MODE::IN);
    }
    hand->updateHandSelect();
  }
  // TODO(DravelSelectCard): show the commander's decided plays while input is closed, and reload
  // the held cards.
  if (const auto cost = CostSet::getInstance()) cost->updateCost();
  // TODO(BuddyBtn): updateShow and updownHandSlotSet(false); TODO(BuddySlotSet): set.
}

void DravelPanel::SetBuddy() {
  DravelPanelBase::SetBuddy();
  const bool is_buddy = m_buddy_group && m_buddy_group->type() ==
                                              DravelPanelBuddyGroup::Type::AfterTransformation;
  if (const auto cost = CostSet::getInstance()) cost->SetBuddy(is_buddy);
  if (const auto autos = AutoBtn::getInstance()) autos->SetBuddy(is_buddy);
  if (const auto end = EndBtn::getInstance()) end->SetBuddy(is_buddy);
  if (const auto cancel = CancelBtn::getInstance()) cancel->SetBuddy(is_buddy);
}

void DravelPanel::onFrame() {
  DravelPanelBase::onFrame();
  if (m_hp_num_color_anim_name.empty()) return;
  if (m_hp_num_anim && !m_hp_num_anim->isPlaying(m_hp_num_color_anim_name)) {
    m_hp_num_anim->stop();
    m_hp_num_anim->play(m_hp_num_color_anim_name);
  }
  m_hp_num_color_anim_name.clear();
}

}  // namespace ui::battle
