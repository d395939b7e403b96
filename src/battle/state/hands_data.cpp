/*
 * Tracks a player's hand through a battle: what lies in the slots, what is selected or decided,
 * and the state of the burst skills. Card slots fill the front of handslots and sphere slots the
 * rest; a hand is named by card type, or by sphere slot when that is NONE. A play goes from
 * setHandSelect to setHandTarget, which records it in hands_decide, and is spent by execSkill or
 * useDecided. initialize must succeed first, since several methods use the slots without a null
 * test. Clones share the buddy slots but have their own hand slots.
 */
#include "battle/state/hands_data.h"

#include "battle/defs/battle_defs.h"
#include "battle/state/territory_data.h"

namespace battle {

namespace {

using Hand = HandsData::HandSlot::HAND;
using Skill = HandsData::BuddySlot::BUDDY::Skill;

int32_t countChains(std::span<const bool> chains) {
  return static_cast<int32_t>(std::ranges::count(chains, true));
}

// A member whose index falls outside the chains, such as -1, counts as not chained.
bool chainOf(std::span<const bool> chains, BATTLE5_MEMBER_TYPE member_type) {
  const int32_t index = BattleDefs::getUserMemberTypeIndex(member_type);
  return index >= 0 && index < std::ssize(chains) && chains[index];
}

}  // namespace

// Drops the state of a turn but keeps card type, sphere slot, count and cost. notifyTurnEnd
// depends on that: after its reset it still looks up the decided hands by type.
void Hand::reset() {
  select_state = SELECT_STATE::NONE;
  is_arousal = false;
  chains = {};
  is_boost = false;
  is_playlog = false;
}

bool Hand::setSelect(bool select) {
  if (select && isEmpty()) return false;
  select_state = select ? SELECT_STATE::SELECT : SELECT_STATE::NONE;
  return true;
}

// A hand has to be selected before it can be decided, so going from NONE to DECIDE in one call
// fails. Taking a decision back ends at NONE, not at SELECT.
bool Hand::setDecide(bool decide, bool summons) {
  if (!decide) {
    select_state = SELECT_STATE::NONE;
    decide_type = DECIDE_TYPE::NONE;
    return true;
  }
  if (isEmpty() || select_state == SELECT_STATE::NONE) return false;
  select_state = SELECT_STATE::DECIDE;
  decide_type = summons ? DECIDE_TYPE::SUMMON : DECIDE_TYPE::CARD;
  return true;
}

// A card with a count of 2 stays with 1 left, and one with a count of 1 drops to 0 and frees its
// slot. A sphere keeps its slot at whatever count.
void Hand::use() {
  --count;
  if (count <= 0 && isCard()) clear();
}

bool Hand::isChain(BATTLE5_MEMBER_TYPE member_type) const { return chainOf(chains, member_type); }
int32_t Hand::getChainNum() const { return countChains(chains); }

// Turns the flat index into a card or a sphere slot, both counted from 1: index 0 is card slot 1,
// and index CARD_SLOT_MAX is sphere slot 1. Emptying a slot later does not change these two
// fields.
void HandsData::HandSlot::initialize(int32_t index) {
  const bool is_card = index < CARD_SLOT_MAX;
  card_hand_slot =
      is_card ? static_cast<BATTLE5_CARD_HAND_SLOT>(index + 1) : BATTLE5_CARD_HAND_SLOT::NONE;
  sphr_hand_slot =
      is_card ? BATTLE5_SPHR_SLOT::NONE : static_cast<BATTLE5_SPHR_SLOT>(index - CARD_SLOT_MAX + 1);
  hand.initialize();
  state.flags = 0;
}

void HandsData::HandSlot::clear() {
  hand.clear();
  state.flags = 0;
}

bool Skill::setSelect(bool select) {
  if (select && !is_release) return false;
  is_select = select;
  return true;
}

bool Skill::isUse(int32_t gauge) const {
  // Turns left block a released skill whatever the gauge. For one not yet released the turns are
  // not looked at and the gauge alone decides.
  if (is_release && turn != 0) return false;
  return isEnoughGauge(gauge);
}

void HandsData::BuddySlot::BUDDY::clear() {
  buddy_type = BATTLE5_BUDDY_TYPE::NONE;
  for (Skill& skill : skills) skill.clear();
}

// Slot numbers start at 1, and the clamp makes the result a real skill for any input: 0 and 1 both
// give the first skill, and too high a number gives the last.
Skill& HandsData::BuddySlot::BUDDY::getSkill(BATTLE5_BURST_SKILL_SLOT skill_slot) {
  return skills.at(std::clamp(toInt(skill_slot) - 1, 0, Const::BURST_SKILL_MAX - 1));
}

// Holds one decision for a pair of card type and sphere slot. Deciding again changes target and
// summons in place, so the hand keeps its turn in the order that getCardPlay reports.
void HandsData::HandsDecide::add(BATTLE5_MEMBER_TYPE target, BATTLE5_CARD_TYPE card_type,
                                 BATTLE5_SPHR_SLOT sphr_slot, bool summons) {
  for (Decide& decide : decide_list) {
    if (decide.card_type == card_type && decide.sphr_slot == sphr_slot) {
      decide.target = target;
      decide.is_summons = summons;
      return;
    }
  }
  decide_list.push_back({card_type, sphr_slot, target, summons});
}

void HandsData::HandsDecide::remove(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  std::erase_if(decide_list, [&](const Decide& decide) {
    return decide.card_type == card_type && decide.sphr_slot == sphr_slot;
  });
}

BATTLE5_MEMBER_TYPE HandsData::HandsDecide::getTarget(BATTLE5_CARD_TYPE card_type,
                                                      BATTLE5_SPHR_SLOT sphr_slot) const {
  for (const Decide& decide : decide_list) {
    if (decide.card_type == card_type && decide.sphr_slot == sphr_slot) return decide.target;
  }
  return BATTLE5_MEMBER_TYPE::NONE;
}

bool HandsData::HandsDecide::isDecide(BATTLE5_CARD_TYPE card_type,
                                      BATTLE5_SPHR_SLOT sphr_slot) const {
  return std::ranges::any_of(decide_list, [&](const Decide& decide) {
    return decide.card_type == card_type && decide.sphr_slot == sphr_slot;
  });
}

bool HandsData::HandsDecide::isSummonsDecide(BATTLE5_CARD_TYPE card_type) const {
  return std::ranges::any_of(decide_list, [&](const Decide& decide) {
    return decide.card_type == card_type && decide.is_summons;
  });
}

int32_t HandsData::HandsDecide::summonsDecideNum() const {
  return static_cast<int32_t>(std::ranges::count_if(decide_list, &Decide::is_summons));
}

// Writes cards in the order they were decided and counts places for cards alone. With card A, a
// sphere and then card B as a summons, A gets place 0, B gets place 1, and summons_bits is 2, the
// bit for place 1. A later sphere replaces an earlier one.
void HandsData::HandsDecide::getCardPlay(PlayedCards& card_types, PlayedTargets& targets,
                                         BATTLE5_SPHR_SLOT& sphr_slot,
                                         BATTLE5_MEMBER_TYPE& sphr_target,
                                         int32_t& summons_bits) const {
  card_types.fill(BATTLE5_CARD_TYPE::NONE);
  targets.fill(BATTLE5_MEMBER_TYPE::NONE);
  sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  sphr_target = BATTLE5_MEMBER_TYPE::NONE;
  summons_bits = 0;
  size_t i = 0;
  for (const Decide& decide : decide_list) {
    if (decide.isCard()) {
      // Cards beyond the array are left out, yet the loop goes on because a sphere may still
      // follow.
      if (i >= card_types.size()) continue;
      card_types[i] = decide.card_type;
      targets[i] = decide.target;
      if (decide.is_summons) summons_bits |= 1 << i;
      ++i;
    } else if (decide.isSphr()) {
      sphr_slot = decide.sphr_slot;
      sphr_target = decide.target;
    }
  }
}

bool HandsData::BurstSkillDecide::initialize(BATTLE5_BURST_SKILL_SLOT slot,
                                             const Ptr<const SkillCsvData>& row) {
  clear();
  if (!row) return false;
  skill_slot = slot;
  skill_csvdata = row;
  target_num = row->target == SKILL_TARGET::HAND_SELECT ? row->target_hand_order.num : 1;
  return true;
}

// A value given twice is kept once, at its first place, so the order of choice survives for
// getBurstSkillExec.
void HandsData::BurstSkillDecide::addTarget(int32_t value) {
  if (std::ranges::find(target_value_list, value) == target_value_list.end()) {
    target_value_list.push_back(value);
  }
}

// The target values carry no type of their own, so the row decides how to read them: as card types
// for a skill that targets the hand, otherwise as a member type, of which the first is used.
// Outputs without a value stay NONE, and values beyond the card array are left out.
void HandsData::BurstSkillDecide::getBurstSkillExec(BATTLE5_MEMBER_TYPE& target,
                                                    InputCardData& cards,
                                                    BATTLE5_BURST_SKILL_SLOT& slot) const {
  target = BATTLE5_MEMBER_TYPE::NONE;
  cards.card.fill(BATTLE5_CARD_TYPE::NONE);
  slot = skill_slot;
  if (target_value_list.empty()) return;
  if (!skill_csvdata || !skill_csvdata->targetsHand()) {
    target = static_cast<BATTLE5_MEMBER_TYPE>(target_value_list.front());
    return;
  }
  for (size_t i = 0; i < cards.card.size() && i < target_value_list.size(); ++i) {
    cards.card[i] = static_cast<BATTLE5_CARD_TYPE>(target_value_list[i]);
  }
}

HandsData::HandsData() : buddyslots(std::make_shared<BuddySlots::element_type>()) {}

bool HandsData::initialize(const Ptr<DeckData>& deck, const Ptr<TerritoryData>& territory) {
  if (!deck || !territory) return false;
  deck_data = deck;
  // Held weakly, so the hand does not keep the territory alive; users lock it and carry on without
  // it when it is gone.
  territory_data = territory.shared();
  cost.clear();
  for (int32_t i = 0; i < SLOT_MAX; ++i) {
    handslots.at(i) = makePtr<HandSlot>();
    handslots.at(i)->initialize(i);
  }
  clearHand();
  clearGrailSphr();
  for (int32_t i = 0; i < Const::DECK_BUDDY_MAX; ++i) {
    buddyslots->at(i) = makePtr<BuddySlot>();
    buddyslots->at(i)->initialize(i);
  }
  clearBuddy();
  return true;
}

void HandsData::clear() {
  cost.clear();
  clearHand();
  clearGrailSphr();
  clearBuddy();
}

void HandsData::clearHand() {
  for (const Slot& slot : handslots) {
    if (slot) slot->clear();
  }
  play_state = HAND_PLAY_STATE::NONE;
  is_selected = false;
  resetLastSelect();
  hands_decide.clear();
}

// After clone the slots are shared, so this empties the buddies of the copies too, while
// burstskill_decide is cleared for this object alone.
void HandsData::clearBuddy() {
  for (const auto& slot : *buddyslots) {
    if (slot) slot->clear();
  }
  resetLastSelect();
  burstskill_decide.clear();
}

// initialize gives the copy slots of its own, which are then replaced: hand slots by clones, the
// buddy slots by the very array of this object. The shared array has to be assigned after
// initialize, which would otherwise reset the buddies of the original.
Ptr<HandsData> HandsData::clone() const {
  auto copy = makePtr<HandsData>();
  copy->initialize(deck_data, Ptr<TerritoryData>(territory_data.lock()));
  copy->cost = cost;
  for (size_t i = 0; i < handslots.size(); ++i) {
    if (handslots[i]) copy->handslots[i] = handslots[i]->clone();
  }
  copy->last_handslot_idx = last_handslot_idx;
  copy->last_burstskill_idx = last_burstskill_idx;
  copy->play_state = play_state;
  copy->is_selected = is_selected;
  copy->hands_decide = hands_decide.clone();
  copy->buddyslots = buddyslots;
  return copy;
}

HandsData::Slot HandsData::getHandSlot(int32_t index) const {
  return index >= 0 && index < SLOT_MAX ? handslots.at(index) : nullptr;
}

HandsData::Slot HandsData::getHandSlot(BATTLE5_CARD_HAND_SLOT card_hand_slot) const {
  return getHandSlot(getCardHandSlot2HandSlotNo(card_hand_slot));
}

HandsData::Slot HandsData::getHandSlot(BATTLE5_CARD_TYPE card_type,
                                       BATTLE5_SPHR_SLOT sphr_slot) const {
  if (card_type != BATTLE5_CARD_TYPE::NONE) return getHandSlot(getCardType2HandSlotNo(card_type));
  return getHandSlot(getSphrSlot2HandSlotNo(sphr_slot));
}

int32_t HandsData::getCardHandSlot2HandSlotNo(BATTLE5_CARD_HAND_SLOT card_hand_slot) const {
  if (card_hand_slot == BATTLE5_CARD_HAND_SLOT::NONE) return -1;
  for (int32_t i = 0; i < CARD_SLOT_MAX; ++i) {
    if (handslots.at(i) && handslots.at(i)->card_hand_slot == card_hand_slot) return i;
  }
  return -1;
}

int32_t HandsData::getCardType2HandSlotNo(BATTLE5_CARD_TYPE card_type) const {
  // NONE has to be turned away, or a slot without a card would count as a match.
  if (card_type == BATTLE5_CARD_TYPE::NONE) return -1;
  for (int32_t i = 0; i < CARD_SLOT_MAX; ++i) {
    if (handslots.at(i) && handslots.at(i)->hand.card_type == card_type) return i;
  }
  return -1;
}

int32_t HandsData::getSphrSlot2HandSlotNo(BATTLE5_SPHR_SLOT sphr_slot) const {
  if (sphr_slot == BATTLE5_SPHR_SLOT::NONE) return -1;
  for (int32_t i = CARD_SLOT_MAX; i < SLOT_MAX; ++i) {
    if (handslots.at(i) && handslots.at(i)->hand.sphr_slot == sphr_slot) return i;
  }
  return -1;
}

std::vector<HandsData::Slot> HandsData::getSelectHandSlots() const {
  std::vector<Slot> slots;
  for (const Slot& slot : handslots) {
    if (slot && slot->hand.isSelect()) slots.push_back(slot);
  }
  return slots;
}

// Follows the order of the decisions, where getSelectHandSlots follows the slots. Decisions whose
// hand has left its slot are passed over. The result is a separate list, so useDecided can remove
// decisions while it walks it.
std::vector<HandsData::Slot> HandsData::getDecideHandSlots() const {
  std::vector<Slot> slots;
  for (const HandsDecide::Decide& decide : hands_decide.decide_list) {
    if (Slot slot = getHandSlot(decide.card_type, decide.sphr_slot)) slots.push_back(slot);
  }
  return slots;
}

// last_burstskill_idx names a skill but no buddy, and it is read as a skill of BUDDY1.
Skill* HandsData::getLastSelectBurstSkill() const {
  const Ptr<BuddySlot> slot = getBuddySlot(BATTLE5_BUDDY_TYPE::BUDDY1);
  if (!slot || last_burstskill_idx < 0 || last_burstskill_idx >= Const::BURST_SKILL_MAX) {
    return nullptr;
  }
  return &slot->buddy.skills.at(last_burstskill_idx);
}

SELECT_KIND HandsData::getLastSelectKind() const {
  if (last_handslot_idx >= 0) return SELECT_KIND::HANDSLOT;
  if (last_burstskill_idx >= 0) return SELECT_KIND::BURST_SKILL;
  return SELECT_KIND::NONE;
}

Ptr<HandsData::BuddySlot> HandsData::getBuddySlot(int32_t index) const {
  return index >= 0 && index < Const::DECK_BUDDY_MAX ? buddyslots->at(index) : nullptr;
}

Ptr<HandsData::BuddySlot> HandsData::getBuddySlot(BATTLE5_BUDDY_TYPE buddy_type) const {
  return getBuddySlot(getBuddyType2BuddySlotNo(buddy_type));
}

int32_t HandsData::getBuddyType2BuddySlotNo(BATTLE5_BUDDY_TYPE buddy_type) const {
  if (buddy_type == BATTLE5_BUDDY_TYPE::NONE) return -1;
  for (int32_t i = 0; i < Const::DECK_BUDDY_MAX; ++i) {
    const auto& slot = buddyslots->at(i);
    if (slot && slot->buddy.buddy_type == buddy_type) return i;
  }
  return -1;
}

Skill* HandsData::getBurstSkill(BATTLE5_BUDDY_TYPE buddy_type,
                                BATTLE5_BURST_SKILL_SLOT skill_slot) const {
  const Ptr<BuddySlot> slot = getBuddySlot(buddy_type);
  return slot ? &slot->buddy.getSkill(skill_slot) : nullptr;
}

// The setters below go through this lookup and do nothing on null, so updates for a hand no longer
// held are dropped.
Hand* HandsData::entry(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const {
  const Slot slot = getHandSlot(card_type, sphr_slot);
  return slot ? &slot->hand : nullptr;
}

bool HandsData::addHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                        bool is_draw_turn) {
  const bool is_card = card_type != BATTLE5_CARD_TYPE::NONE;
  if (!is_card && sphr_slot == BATTLE5_SPHR_SLOT::NONE) return false;
  const int32_t first = is_card ? 0 : CARD_SLOT_MAX;
  const int32_t last = is_card ? CARD_SLOT_MAX : SLOT_MAX;
  // Cards and spheres search their own part of the slots. The first empty slot takes the hand, and
  // a full part gives false.
  for (int32_t i = first; i < last; ++i) {
    const Hand& hand = handslots.at(i)->hand;
    if (is_card ? hand.card_type == card_type : hand.sphr_slot == sphr_slot) return false;
    if (hand.isEmpty()) {
      return setHand(i, card_type, sphr_slot, is_draw_turn);
    }
  }
  return false;
}

bool HandsData::setHand(int32_t index, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                        bool is_draw_turn) {
  const Slot slot = getHandSlot(index);
  if (!slot) return false;
  Hand& hand = slot->hand;
  hand.card_type = card_type;
  hand.sphr_slot = sphr_slot;
  hand.select_state = Hand::SELECT_STATE::NONE;
  // isEmpty is asked after the new types are stored, so it judges the new content; a slot being
  // emptied is not marked as drawn.
  hand.is_draw_turn = !hand.isEmpty() && is_draw_turn;
  return true;
}

bool HandsData::removeHand(BATTLE5_CARD_TYPE card_type) {
  if (card_type == BATTLE5_CARD_TYPE::NONE) return false;
  for (int32_t i = 0; i < CARD_SLOT_MAX; ++i) {
    if (handslots.at(i)->hand.card_type == card_type) handslots.at(i)->clear();
  }
  if (const auto territory = territory_data.lock()) {
    territory->removeToken(card_type, BATTLE5_SPHR_SLOT::NONE);
  }
  return false;
}

// Positions in args are fixed: 2 is the arousal flag, chains start at 3 and the boost is at 8. A
// short list updates just what it reaches, so five values set the arousal flag and the first two
// chains and leave the boost as it was.
void HandsData::setHandUpdate(std::span<const int64_t> args, BATTLE5_CARD_TYPE card_type,
                              BATTLE5_SPHR_SLOT sphr_slot) {
  Hand* hand = entry(card_type, sphr_slot);
  if (!hand) return;
  if (args.size() >= 3) hand->is_arousal = args[2] != 0;
  for (size_t i = 0; i < hand->chains.size() && 3 + i < args.size(); ++i) {
    hand->chains[i] = args[3 + i] != 0;
  }
  if (args.size() > 8) hand->is_boost = args[8] != 0;
}

void HandsData::setHandUpdate2(bool is_boost, BATTLE5_CARD_TYPE card_type,
                               BATTLE5_SPHR_SLOT sphr_slot) {
  if (Hand* hand = entry(card_type, sphr_slot)) hand->is_boost = is_boost;
}

void HandsData::setHandPower(int32_t power, BATTLE5_CARD_TYPE card_type,
                             BATTLE5_SPHR_SLOT sphr_slot) {
  if (Hand* hand = entry(card_type, sphr_slot)) hand->power = power;
}

void HandsData::setHandCost(int32_t cost_, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                            int32_t cost_down, int32_t cost_up) {
  if (Hand* hand = entry(card_type, sphr_slot)) {
    hand->cost = cost_;
    hand->cost_down = cost_down;
    hand->cost_up = cost_up;
  }
}

void HandsData::setHandCount(int32_t count, BATTLE5_CARD_TYPE card_type,
                             BATTLE5_SPHR_SLOT sphr_slot) {
  if (Hand* hand = entry(card_type, sphr_slot)) hand->count = count;
}

// The flags are replaced as a whole, but the turn is stored just for the bits that are set. Flags
// of 5 write turns 0 and 2; the other turns keep their old values, so read a turn together with
// its bit.
void HandsData::setHandState(int32_t flags, int32_t turn, BATTLE5_CARD_TYPE card_type,
                             BATTLE5_SPHR_SLOT sphr_slot) {
  Hand* hand = entry(card_type, sphr_slot);
  if (!hand) return;
  hand->state.flags = flags;
  for (int32_t i = 0; i < STATE_MAX; ++i) {
    if (flags & (1 << i)) hand->state.turns.at(i) = turn;
  }
}

void HandsData::setHandSlotState(int32_t flags, BATTLE5_CARD_HAND_SLOT card_hand_slot) {
  if (const Slot slot = getHandSlot(card_hand_slot)) slot->state.flags = flags;
}

void HandsData::setHandPlayCondition(SPHR_PLAY_CONDITION cond, bool is_use, int32_t param,
                                     BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  if (Hand* hand = entry(card_type, sphr_slot)) hand->play_cond = {true, cond, is_use, param};
}

void HandsData::execSkill(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  Hand* hand = entry(card_type, sphr_slot);
  if (!hand) return;
  hand->use();
  // Removed by the arguments, because use may have cleared the types on the hand. Without this,
  // useDecided would count the same play a second time.
  hands_decide.remove(card_type, sphr_slot);
}

bool HandsData::addBuddy(BATTLE5_BUDDY_TYPE buddy_type) {
  if (buddy_type == BATTLE5_BUDDY_TYPE::NONE) return false;
  for (const auto& slot : *buddyslots) {
    if (slot->buddy.buddy_type == buddy_type) return false;
    if (slot->buddy.isEmpty()) {
      slot->buddy.buddy_type = buddy_type;
      return true;
    }
  }
  return false;
}

bool HandsData::setBuddy(int32_t index, BATTLE5_BUDDY_TYPE buddy_type) {
  const Ptr<BuddySlot> slot = getBuddySlot(index);
  if (!slot) return false;
  slot->buddy.buddy_type = buddy_type;
  return true;
}

void HandsData::setBurstSkill(bool is_release, BATTLE5_BURST_SKILL_SLOT skill_slot,
                              BATTLE5_BUDDY_TYPE buddy_type) {
  if (Skill* skill = getBurstSkill(buddy_type, skill_slot)) skill->is_release = is_release;
}

void HandsData::setBurstSkillGaugeCost(int32_t gauge_cost, BATTLE5_BURST_SKILL_SLOT skill_slot,
                                       BATTLE5_BUDDY_TYPE buddy_type) {
  if (Skill* skill = getBurstSkill(buddy_type, skill_slot)) skill->gauge_cost = gauge_cost;
}

void HandsData::setBurstSkillTurn(int32_t turn, BATTLE5_BURST_SKILL_SLOT skill_slot,
                                  BATTLE5_BUDDY_TYPE buddy_type) {
  if (Skill* skill = getBurstSkill(buddy_type, skill_slot)) skill->turn = turn;
}

void HandsData::setHandSelect(bool select, BATTLE5_CARD_TYPE card_type,
                              BATTLE5_SPHR_SLOT sphr_slot) {
  resetLastSelect();
  const int32_t index = card_type != BATTLE5_CARD_TYPE::NONE ? getCardType2HandSlotNo(card_type)
                                                             : getSphrSlot2HandSlotNo(sphr_slot);
  const Slot slot = getHandSlot(index);
  if (!slot) return;
  slot->hand.setSelect(select);
  // A deselected hand must not stay among the decisions, or its cost would still count in
  // getUseCost and useDecided would spend it.
  if (!slot->hand.isSelect()) {
    hands_decide.remove(card_type, sphr_slot);
  } else {
    last_handslot_idx = index;
  }
}

void HandsData::setHandTarget(BATTLE5_MEMBER_TYPE target, BATTLE5_CARD_TYPE card_type,
                              BATTLE5_SPHR_SLOT sphr_slot, bool summons) {
  resetLastSelect();
  Hand* hand = entry(card_type, sphr_slot);
  if (!hand) return;
  hand->setDecide(true, summons);
  hands_decide.add(target, card_type, sphr_slot, summons);
}

void HandsData::clearSelectAll() {
  for (const Slot& slot : handslots) slot->hand.select_state = Hand::SELECT_STATE::NONE;
  hands_decide.clear();
  is_selected = false;
  play_state = HAND_PLAY_STATE::SELECT_CANCEL;
  clearSelectBuddy();
}

void HandsData::clearSelectBuddy() {
  for (const auto& slot : *buddyslots) {
    for (Skill& skill : slot->buddy.skills) skill.is_select = false;
  }
  burstskill_decide.clear();
}

void HandsData::setBurstSkillSelect(bool select, BATTLE5_BURST_SKILL_SLOT skill_slot,
                                    BATTLE5_BUDDY_TYPE buddy_type) {
  resetLastSelect();
  Skill* skill = getBurstSkill(buddy_type, skill_slot);
  // The index is recorded for a successful selection and stays reset otherwise. The clamp matches
  // the one in getSkill, so index and skill agree even for slot numbers out of range.
  if (skill && skill->setSelect(select) && select) {
    last_burstskill_idx = std::clamp(toInt(skill_slot) - 1, 0, Const::BURST_SKILL_MAX - 1);
  }
}

void HandsData::execCardPlay() {
  // A second call during the play must not run on, since it would wipe decisions made after the
  // first.
  if (play_state == HAND_PLAY_STATE::PLAY || play_state == HAND_PLAY_STATE::PLAY_SHOW) return;
  play_state = HAND_PLAY_STATE::PLAY;
  resetLastSelect();
  hands_decide.clear();
}

void HandsData::execCardPlayPlan() {
  if (play_state == HAND_PLAY_STATE::PLAN || play_state == HAND_PLAY_STATE::PLAN_SHOW) return;
  play_state = HAND_PLAY_STATE::PLAN;
  resetLastSelect();
  hands_decide.clear();
}

int32_t HandsData::getUseCost() const {
  int32_t sum = 0;
  for (const Slot& slot : getDecideHandSlots()) sum += slot->hand.cost;
  return sum;
}

// A cost equal to what is left still fits: with 5 to spend and 3 decided, a cost of 2 is not over
// and a cost of 3 is.
bool HandsData::isCostOver(int32_t cost_) const {
  return cost.getEnableCost() < cost_ + getUseCost();
}

// Decided spheres lower the rest, although the loop counts card slots alone. With a rest of 2,
// undecided cards that cost 1, 2 and 3 give a count of 2.
int32_t HandsData::getCountRestCanSelectHand() const {
  const int32_t rest = cost.getEnableCost() - getUseCost();
  int32_t count = 0;
  for (int32_t i = 0; i < CARD_SLOT_MAX; ++i) {
    const Hand& hand = handslots.at(i)->hand;
    if (!hand.isDecide() && hand.cost <= rest) ++count;
  }
  return count;
}

void HandsData::getCardPlay(PlayedCards& card_types, PlayedTargets& targets,
                            BATTLE5_SPHR_SLOT& sphr_slot, BATTLE5_MEMBER_TYPE& sphr_target) const {
  int32_t summons_bits = 0;
  getCardPlay(card_types, targets, sphr_slot, sphr_target, summons_bits);
}

// Spends the decided hands. With skip_held, hands that the territory holds are left with their
// decision for a later call; when the territory is gone, none counts as held.
void HandsData::useDecided(bool skip_held) {
  const auto territory = territory_data.lock();
  for (const Slot& slot : getDecideHandSlots()) {
    if (skip_held && territory &&
        territory->isExistHold(slot->hand.card_type, slot->hand.sphr_slot, 0)) {
      continue;
    }
    // Copied beforehand, because use may clear the hand and its types with it.
    const BATTLE5_CARD_TYPE card_type = slot->hand.card_type;
    const BATTLE5_SPHR_SLOT sphr_slot = slot->hand.sphr_slot;
    slot->hand.use();
    // A play is used up once: only the held ones wait for the next user phase. A sphere stays in
    // its slot when used, and would be counted again then.
    if (skip_held) hands_decide.remove(card_type, sphr_slot);
  }
}

// Order matters: the hands left over from the turn end are spent first, which can free slots, and
// the stocked tokens then move into empty ones. They come in with is_draw_turn false. Without a
// territory the decisions are still spent and cleared.
void HandsData::notifyUserPhase() {
  useDecided(false);
  hands_decide.clear();
  burstskill_decide.clear();
  const auto territory = territory_data.lock();
  if (!territory) return;
  for (const auto& token : territory->stock_tokens) {
    addHand(token->card_type, token->sphr_slot, false);
  }
  territory->stock_tokens.clear();
}

void HandsData::notifyInputStart() {
  for (const Slot& slot : handslots) slot->hand.is_draw_turn = false;
}

void HandsData::notifyCardPlayPlan() {
  if (play_state != HAND_PLAY_STATE::PLAY && play_state != HAND_PLAY_STATE::PLAY_SHOW) {
    play_state = HAND_PLAY_STATE::NONE;
  }
}

// useDecided runs with skip_held, so decisions on held hands outlive the turn for notifyUserPhase
// to spend. That is why hands_decide is not cleared here.
void HandsData::notifyTurnEnd() {
  for (const Slot& slot : handslots) slot->reset();
  play_state = HAND_PLAY_STATE::NONE;
  resetLastSelect();
  useDecided(true);
  clearGrailSphr();
}

void HandsData::notifyGameOver() {
  clearHand();
  clearGrailSphr();
}

// Held hands are not left for a later phase: they are spent with the others before the decisions
// are cleared. Hands that were not decided stay in their slots, unlike in notifyGameOver, which
// empties the hand without spending.
void HandsData::battleEnd() {
  for (const Slot& slot : handslots) slot->reset();
  play_state = HAND_PLAY_STATE::NONE;
  is_selected = false;
  resetLastSelect();
  useDecided(false);
  hands_decide.clear();
  burstskill_decide.clear();
  clearGrailSphr();
}

}  // namespace battle
