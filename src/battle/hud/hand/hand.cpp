/*
 * Draws the player's hand in battle and turns presses on it into selections, target picks and
 * skill panels. A HandSlot maps its index and page to an entry of the battle state's hand slots
 * and passes it to its Hand. The Hand keeps only the card type, sphere slot and page mode, and
 * looks the entry up again whenever it redraws or handles a press. Presses arrive through relays
 * that call the Hand's methods by name, and taps are handed on to HandSlotSet. Effects are created
 * asynchronously, so their handles are filled in by callbacks that first deal with whatever
 * changed or arrived in the meantime.
 */
#include "battle/hud/hand/hand.h"

#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/hud/skillinfo/skill_info_parameters.h"

#include "app/input/input_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/input/relays.h"
#include "fx/game/effect_mgr.h"
#include "fx/runtime/zob_fx.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/factory/scene_object_mgr.h"
#include "ui/gauges/number_tip_sprite.h"

REGISTER_COMPONENT(ui::battle::Hand);
REGISTER_COMPONENT(ui::battle::HandSlot);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using TARGET_STATE = bt::TARGET_STATE;
using CARD_STATE = bt::BATTLE_CARD_STATE;
using SLOT_STATE = bt::BATTLE_CARD_HAND_SLOT_STATE;
using Defs = bt::BattleDefs;
using SE = Sound::SE_ID;

// These three values are the first argument of battle text 11 and choose its wording; only
// kSphereAfterTurn is passed with a second argument, the condition's parameter.
constexpr int32_t kSphereUsable = 0;
constexpr int32_t kSphereAfterTurn = 1;
constexpr int32_t kSphereUsedUp = 2;

// Null when there is no BattleParamMgr, so callers test the result before use.
Ptr<bt::MemberData> player() {
  const auto params = bt::BattleParamMgr::getInstance();
  return params ? params->getPlayerMemberData() : nullptr;
}

// Null as soon as one link from the member to its hand is missing. Callers treat that as having no
// hand at all.
Ptr<bt::HandsData> playerHands() {
  const auto member = player();
  return member && member->dravel ? member->dravel->hands_data : nullptr;
}

BATTLE5_MEMBER_TYPE playerType() { return Defs::getPlayerMemberType(); }

// Takes the handle by reference so that the caller's own field is emptied too; an empty handle is
// accepted.
void destroyObj(Ref<SceneObject>& obj) {
  if (obj) destroy(obj);
  obj = nullptr;
}

}  // namespace

// Hand card.

bool Hand::initialize(Ref<HandSlot> parentslot) {
  // Releasing first keeps a second initialize from stacking relays, which would run each handler
  // twice per press. It also empties the card type, so the setTarget call at the end takes its
  // empty-card branch and just resets the state and marks.
  release();
  const Ref<SceneObject> icon = m_icon->object();
  using Trigger = engine::ButtonMessage::Trigger;
  engine::ButtonMessage::add(icon, Trigger::OnPress, object(), "onMouseOver");
  engine::ButtonMessage::add(icon, Trigger::OnRelease, object(), "onMouseOut");
  engine::ButtonMessage::add(icon, Trigger::OnClick, object(), "onClick");
  m_parentslot = parentslot;
  // While this is set, onMouseOver arms nothing and onMouseOut and onClick return at once.
  m_is_lock = true;
  object()->setActive(false);
  setTarget(TARGET_STATE::OFF, true);
  return true;
}

void Hand::release() {
  m_icon->setDataFromCardInfo(nullptr);
  // Removes every ButtonMessage on the icon's object, not just those that initialize added. A
  // relay put there by other code would go as well.
  for (const auto& relay : m_icon->object()->getComponents<engine::ButtonMessage>()) {
    destroy(Ref<Component>(relay));
  }
  m_parentslot = nullptr;
  m_card_type = BATTLE5_CARD_TYPE::NONE;
  m_sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  m_update_skillinfo = false;
  m_is_lock = true;
  for (auto& row : m_state_fxs) {
    for (auto& fx : row) destroyObj(fx);
  }
  for (auto& fx : m_handslotstate_fxs) destroyObj(fx);
  destroyMarks();
  m_filter->object()->setActive(false);
}

void Hand::destroyMarks() {
  destroyObj(m_target_fx);
  destroyObj(m_num_fx);
}

// A card is looked up by its type alone, with the sphere slot forced to NONE; a sphere is looked
// up with both stored keys. Null means empty, or no hand to read.
bt::HandsData::Slot Hand::entry() const {
  const auto hands = playerHands();
  if (!hands || isEmpty()) return nullptr;
  return hands->getHandSlot(m_card_type, isCard() ? BATTLE5_SPHR_SLOT::NONE : m_sphr_slot);
}

// Seal, trap, burst and darkness are read from here. For a sphere the lookup passes card type
// NONE, so the sphere slot is the only key; for a card it is the same as entry().
bt::HandsData::Slot Hand::stateEntry() const {
  const auto hands = playerHands();
  if (!hands || !isSphr()) return entry();
  return hands->getHandSlot(BATTLE5_CARD_TYPE::NONE, m_sphr_slot);
}

// Copies the keys out of the entry and does not hold on to it, so later changes in the battle
// state show up at the next update().
void Hand::set(const bt::HandsData::Slot& handslot, bool summon_mode) {
  m_card_type = handslot ? handslot->hand.card_type : BATTLE5_CARD_TYPE::NONE;
  m_sphr_slot = handslot ? handslot->hand.sphr_slot : BATTLE5_SPHR_SLOT::NONE;
  m_summon_mode = summon_mode;
  update();
  m_update_skillinfo = false;
}

// Skips the redraw when the same hand slot is already shown in the same mode. A null handslot over
// a shown card still goes through set(), which hides it. The final updateSelect snaps the card up
// or down, because the new entry may differ from the old one in being selected.
void Hand::change(const bt::HandsData::Slot& handslot, bool summon_mode) {
  const auto shown = entry();
  if (!handslot && !shown) return;
  if (handslot && shown && handslot->card_hand_slot == shown->card_hand_slot &&
      summon_mode == m_summon_mode) {
    return;
  }
  set(handslot, summon_mode);
  updateSelect();
}

// Unlike release(), this keeps the relays, the lock and the parent slot, so the card can be filled
// again by set() without another initialize.
void Hand::clear() {
  m_card_type = BATTLE5_CARD_TYPE::NONE;
  m_sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  update();
  m_update_skillinfo = false;
  setTarget(TARGET_STATE::OFF, true);
}

void Hand::update() {
  const auto slot = entry();
  // A used card disappears, but a used grail sphere stays on show, and updateFilter keeps it
  // dimmed.
  const bool grail_used = slot && slot->hand.isUsed() && isGrailSphr();
  const bool hidden = isEmpty() || !slot || (slot->hand.isUsed() && !grail_used);
  if (hidden) {
    // Deactivated before updateState, which reads activeSelf: it then finds no entry and ends the
    // running effects instead of starting new ones.
    object()->setActive(false);
    updateState();
    m_icon->setDataForBattle(playerType(), BATTLE5_CARD_TYPE::NONE, BATTLE5_SPHR_SLOT::NONE, 0,
                             m_summon_mode);
  } else {
    // The order matters here. updateState needs the object active to look at the entry, and
    // updateFilter below needs the icon's card data, which setDataForBattle binds. The draw-turn
    // check comes last, so the card is fully prepared by the time it is hidden.
    object()->setActive(true);
    updateState();
    m_icon->setDataForBattle(playerType(), m_card_type, m_sphr_slot, 0, m_summon_mode);
    if (const auto& req = m_sphererequirement_grp; req.obj) {
      const auto& hand = slot->hand;
      const auto say = [&req](const std::string& text) {
        req.obj->setActive(true);
        if (req.lbl) req.lbl->set_text(text);
      };
      if (isCard()) {
        req.obj->setActive(false);
      } else if (hand.isUse()) {
        say(StrTable::format(StrTable::BATTLE, 11, kSphereUsable));
      } else if (hand.count < 1) {
        say(StrTable::format(StrTable::BATTLE, 11, kSphereUsedUp));
      } else if (hand.play_cond.cond == SPHR_PLAY_CONDITION::NONE) {
        req.obj->setActive(false);
      } else if (hand.play_cond.cond == SPHR_PLAY_CONDITION::TURN_AFTER) {
        say(StrTable::format(StrTable::BATTLE, 11, kSphereAfterTurn, hand.play_cond.param));
      }
    }
    updateFilter();
    // A card drawn this turn waits for its draw to be staged.
    if (slot->hand.is_draw_turn) object()->setActive(false);
  }
  updateCostOver();
  updateDecide();
  updateTarget();
  updatePlaylog();
  updateCannotSummons();
}

void Hand::updateCostOver() { m_icon->updateCostOver(playerType(), m_card_type, m_sphr_slot); }

void Hand::updateDecide() { m_icon->updateDecide(playerType(), m_card_type, m_sphr_slot); }

void Hand::updateTarget() { m_icon->updateTarget(playerType(), m_card_type, m_sphr_slot); }

void Hand::updateCannotSummons() {
  m_icon->updateCannotSummons(playerType(), m_card_type, m_sphr_slot);
}

// The group is visible as long as the member's play log is playing; inside it, the icon is lit
// just for a card whose own is_playlog flag is set.
void Hand::updatePlaylog() {
  if (!m_playlog_grp.obj) return;
  const auto member = player();
  const auto slot = entry();
  const bool shown = slot && member && member->dravel && member->dravel->playlog.isPlayPlayLog();
  m_playlog_grp.obj->setActive(shown);
  if (shown && m_playlog_grp.icon) m_playlog_grp.icon->set_enabled(slot->hand.is_playlog);
}

// Skips the animation, since this restores a position and does not answer a tap.
void Hand::updateSelect() {
  const auto slot = entry();
  if (!isEmpty() && slot) playPosAnim(slot->hand.isSelect(), true);
}

Ref<Animation> Hand::iconAnim() const { return m_icon->getComponent<Animation>(); }

// With is_skip the clip is started, moved to its end, sampled so that the end pose is written to
// the object, and then stopped. Stopping without the sample would leave the card where it was.
// Without is_skip the clip plays on, and isAnimEnd tells when it is over.
void Hand::playPosAnim(bool is_up, bool is_skip) {
  const Ref<Animation> anim = iconAnim();
  anim->stop();
  const std::string_view clip = is_up ? UP_ANIM_NAME : DOWN_ANIM_NAME;
  anim->play(clip);
  if (!is_skip) return;
  if (const auto state = anim->state(clip)) {
    state->set_normalizedTime(1);
    anim->sample();
    anim->stop();
  }
}

// Index of the current page into the effect arrays: -1 for an empty hand, and 0 when there is no
// HandSlotSet to ask.
int32_t Hand::displayRow() const {
  const auto set = HandSlotSet::getInstance();
  if (isEmpty()) return -1;
  return set ? toInt(set->_display()) : 0;
}

// Lets a looping effect play out rather than vanish. It is reactivated first because it may have
// been hidden by a page change, and a hidden effect would not run to its end. The handle is
// dropped in either case, as the effect now deletes itself or has been destroyed.
void Hand::endLoop(Ref<SceneObject>& fx) {
  if (!fx) return;
  fx->setActive(true);
  if (const auto effect = fx->getComponentInChildren<zorbe::zobFX>(Search::All)) {
    effect->LoopEnd = true;
    effect->AutoDelete = true;
  } else {
    destroy(fx);
  }
  fx = nullptr;
}

void Hand::showStateFx(int32_t row, int32_t state, std::string_view name, bool on) {
  Ref<SceneObject>& fx = m_state_fxs.at(row).at(state);
  if (!on) {
    // Burst is cut off at once, whereas seal and trap finish their loop.
    state == toInt(CARD_STATE::BURST) ? destroyObj(fx) : endLoop(fx);
  } else if (fx) {
    // Already created, perhaps hidden while another page was shown, so it is simply shown again.
    fx->setActive(true);
  } else {
    // The callback captures row and state and finds the handle again when the object arrives. Two
    // requests can be pending for one place; the later arrival destroys the one held, so a single
    // effect remains.
    EffectMgr::Instance()->create2DAsync(name, m_icon->object(), 0.0f,
                                         bind(this, [this, row, state](Ref<SceneObject> obj) {
                                           if (!obj) return;
                                           Ref<SceneObject>& held = m_state_fxs.at(row).at(state);
                                           destroyObj(held);
                                           held = obj;
                                           if (state == toInt(CARD_STATE::SEAL)) updateFilter();
                                         }));
  }
  // The dimming follows the seal.
  if (state == toInt(CARD_STATE::SEAL)) updateFilter();
}

void Hand::updateState() {
  const int32_t row = displayRow();
  // Effects of the other pages are hidden, not destroyed, and come back when their page does. For
  // an empty hand the row is -1, which matches no page, so all of them are hidden and the block
  // below is skipped.
  for (int32_t r = 0; r < std::ssize(m_state_fxs); ++r) {
    if (r == row) continue;
    for (const auto& fx : m_state_fxs[r]) {
      if (fx) fx->setActive(false);
    }
    if (m_handslotstate_fxs[r]) m_handslotstate_fxs[r]->setActive(false);
  }
  // An inactive card yields no entry, so each state below counts as off and its effect is ended.
  const auto slot = row >= 0 && object()->activeSelf() ? stateEntry() : nullptr;
  const auto& hand = slot ? &slot->hand : nullptr;
  if (row >= 0) {
    // Darkness belongs to the hand slot, the other states to the card in it. A seal or trap takes
    // precedence over the darkness effect; burst does not, so those two can show together.
    const bool dark = slot && slot->isState(SLOT_STATE::DARKNESS) && hand &&
                      !hand->isState(CARD_STATE::SEAL) && !hand->isState(CARD_STATE::TRAP);
    Ref<SceneObject>& fx = m_handslotstate_fxs[row];
    if (dark) {
      if (fx) {
        fx->setActive(true);
      } else {
        EffectMgr::Instance()->create2DAsync(HANDSLOTSTATE_DARKNESS_FX_NAME, m_icon->object(), 0.0f,
                                             bind(this, [this, row](Ref<SceneObject> obj) {
                                               if (!obj) return;
                                               destroyObj(m_handslotstate_fxs[row]);
                                               m_handslotstate_fxs[row] = obj;
                                             }));
      }
    } else {
      endLoop(fx);
    }
    const auto member = player();
    // The burst effect needs more than the burst state: the member's card buffs must also pass
    // CostUpDownCheck for this card type.
    const bool burst_ok =
        member && member->dravel && member->dravel->cardbuff_data.CostUpDownCheck(m_card_type);
    showStateFx(row, toInt(CARD_STATE::SEAL), STATE_SEAL_FX_NAME,
                hand && hand->isState(CARD_STATE::SEAL));
    showStateFx(row, toInt(CARD_STATE::TRAP), STATE_TRAP_FX_NAME,
                hand && hand->isState(CARD_STATE::TRAP));
    showStateFx(row, toInt(CARD_STATE::BURST), STATE_BURST_FX_NAME,
                hand && hand->isState(CARD_STATE::BURST) && burst_ok);
  }
  updateTurnCounter();
}

// Shows the longest of the three states: sealed for 2 turns and burst for 3 gives 3. With no state
// active the maximum stays 0 and the counter is hidden.
void Hand::updateTurnCounter() {
  if (!m_turncounter_grp.obj) return;
  const int32_t row = displayRow();
  const auto slot = row >= 0 && object()->activeSelf() ? stateEntry() : nullptr;
  int32_t turns = 0;
  if (slot) {
    for (const CARD_STATE state : {CARD_STATE::SEAL, CARD_STATE::TRAP, CARD_STATE::BURST}) {
      if (slot->hand.isState(state)) turns = std::max(turns, slot->hand.getStateTurn(state));
    }
  }
  m_turncounter_grp.obj->setActive(turns > 0);
  if (m_turncounter_grp.num) m_turncounter_grp.num->updateNumber(turns);
}

// Asks the deck for the sphere's row rather than the hand entry. A missing member, deck record or
// row counts as not grail.
bool Hand::isGrailSphr() const {
  if (!isSphr()) return false;
  const auto member = player();
  if (!member || !member->dravel) return false;
  const auto sphere = member->dravel->deck_data->getSphrBattleData(m_sphr_slot);
  return sphere && sphere->isValid() && sphere->csvdata && sphere->csvdata->isGrail();
}

// Decides the dimming in rising order of precedence: the seal, then on the summons page whether
// the card can still be summoned, then the picking of targets. A grail sphere leaves before all of
// these and is always dimmed.
void Hand::updateFilter() {
  if (isGrailSphr()) return m_filter->object()->setActive(true);
  bool on = false;
  const auto slot = stateEntry();
  if (slot) {
    on = slot->hand.isState(CARD_STATE::SEAL);
    if (!on && m_summon_mode && m_icon->data()) {
      const auto hands = playerHands();
      const auto params = bt::BattleParamMgr::getInstance();
      const bool decided_summon = hands && hands->hands_decide.isSummonsDecide(m_card_type);
      if (!decided_summon) {
        const int32_t summon = m_icon->data()->skill_id.summon_id;
        // A card can still be summoned if a summon is left this turn, the card has a summon, and
        // that summon is not already in play. With a limit of 1 and one summon decided, 1 < 1
        // fails and the other cards are dimmed; the decided card skips this test and stays lit.
        const bool free = hands && params &&
                          hands->hands_decide.summonsDecideNum() < params->getSummonsExecNum() &&
                          summon > 0 && !params->getSummonsMemberData(summon);
        on = !free;
      }
    }
  }
  const auto hands = playerHands();
  // Replaces the result so far instead of adding to it: while a burst skill picks its targets,
  // even a sealed card is lit if it is a valid target.
  if (hands && hands->burstskill_decide.isSelect()) on = !m_is_target;
  m_filter->object()->setActive(on);
}

bool Hand::isFiltered() const { return m_filter->object()->activeSelf(); }

// Writes the selection into the battle state before animating, so an updateSelect that follows
// would put the card in the same raised position.
void Hand::decide() {
  if (const auto hands = playerHands()) hands->setHandSelect(true, m_card_type, m_sphr_slot);
  playPosAnim(true, false);
  Sound::onShotSE(SE::BATTLE_HAND_SELECT, 1.0f);
}

void Hand::cancel() {
  if (const auto hands = playerHands()) hands->setHandSelect(false, m_card_type, m_sphr_slot);
  playPosAnim(false, false);
  Sound::onShotSE(SE::BATTLE_HAND_CANCEL, 1.0f);
  // Redraws from the battle state after the deselection. The object stays active unless the entry
  // has gone, is used or is still waiting for its draw.
  update();
}

// For a card, the drop to the lower position waits for the play effect, and happens even if no
// effect could be created, so the card is not left raised. A sphere or an empty hand drops at
// once.
void Hand::cardplay() {
  if (!isCard()) return playPosAnim(false, true);
  EffectMgr::Instance()->create2DAsync(
      CARDPLAY_FX_NAME, m_icon->object(), 0.0f, bind(this, [this](Ref<SceneObject> obj) {
        if (obj) {
          SceneObjectMgr::setTransform(obj, Global::getAnchor(Global::ANCHOR::LT), false, true);
        }
        playPosAnim(false, true);
      }));
}

bool Hand::isAnimEnd() const { return !iconAnim()->isPlaying(); }

// True also means that the skill puts no limit on hand cards: no skill, or one whose target is
// neither HAND_SELECT nor HAND_ALL. Otherwise the skill's row is fetched again by id and tested
// against this card's row and skill.
bool Hand::checkTarget(const SkillCsvData* skill) const {
  if (!skill ||
      (skill->target != SKILL_TARGET::HAND_SELECT && skill->target != SKILL_TARGET::HAND_ALL)) {
    return true;
  }
  const auto skills = SkillDataContainer::getInstance();
  return Defs::isTargetHand(skills ? skills->getSkillCsvData(skill->id) : nullptr, m_icon->data(),
                            m_icon->skill_data());
}

void Hand::setTarget(TARGET_STATE state, const SkillCsvData* skill) {
  const bool is_target = checkTarget(skill);
  // A card that the skill cannot target loses ON and ON_LOW, while SELECT and OFF pass through
  // unchanged.
  if (!is_target && (state == TARGET_STATE::ON_LOW || state == TARGET_STATE::ON)) {
    state = TARGET_STATE::OFF;
  }
  setTarget(state, is_target);
}

void Hand::setTarget(TARGET_STATE state, bool is_target) {
  setTarget(state, is_target, "onClickTarget");
}

// The target flag and the dimming are refreshed even if the state is unchanged; only the marks are
// left alone then. ON makes the target mark, SELECT the numbered one, and other states leave the
// card without a mark.
void Hand::setTarget(TARGET_STATE state, bool is_target, std::string_view function_name) {
  m_is_target = is_target;
  updateFilter();
  if (isEmpty()) {
    m_target_state = TARGET_STATE::OFF;
    return destroyMarks();
  }
  if (state == m_target_state) return;
  m_target_state = state;
  destroyMarks();
  // Runs when the effect arrives, perhaps after the state has moved on; an effect made for another
  // state is destroyed instead of kept. The handler name is copied into a string because the
  // string_view may not outlive this call.
  const auto place = [this, handler = std::string(function_name)](
                         Ref<SceneObject> obj, TARGET_STATE made_for, bool is_number) {
    if (!obj) return;
    if (m_target_state != made_for) return destroy(obj);
    (is_number ? m_num_fx : m_target_fx) = obj;
    // The mark hangs on the LT anchor and not on the icon, so the icon's position is converted to
    // that anchor's space.
    const Vec3 pos =
        Global::convPos3DToRoot2DAnchor(m_icon->object()->position(), Global::ANCHOR::LT);
    obj->set_localPosition({pos.x, pos.y, -50});
    engine::ButtonMessage::add(obj, engine::ButtonMessage::Trigger::OnClick, object(), handler);
  };
  if (state == TARGET_STATE::SELECT) {
    const auto hands = playerHands();
    const auto& picked =
        hands ? hands->burstskill_decide.target_value_list : std::vector<int32_t>{};
    // The number is the card's place in the pick order, counted from 0: with picks 3, 1, 4, the
    // card of type 1 gets number 1.
    const auto it = std::ranges::find(picked, toInt(m_card_type));
    const auto number = static_cast<int32_t>(it - picked.begin());
    EffectMgr::Instance()->create2DAsync(
        formatText(NUM_FX_NAME_FMT, number), Global::ANCHOR::LT, Global::LAYER::N, 0.0f,
        bind(this, [place](Ref<SceneObject> obj) { place(obj, TARGET_STATE::SELECT, true); }));
  } else if (state == TARGET_STATE::ON) {
    EffectMgr::Instance()->create2DAsync(
        TARGET00_FX_NAME, Global::ANCHOR::LT, Global::LAYER::N, 0.0f,
        bind(this, [place](Ref<SceneObject> obj) { place(obj, TARGET_STATE::ON, false); }));
  }
}

// Changes only the dimming; the state argument is ignored and existing marks stay.
void Hand::enableTarget(TARGET_STATE, bool is_target) {
  m_is_target = is_target;
  updateFilter();
}

void Hand::notifyUpdateTarget() {
  const auto hands = playerHands();
  if (!hands) return;
  const auto& picked = hands->burstskill_decide.target_value_list;
  if (std::ranges::find(picked, toInt(m_card_type)) != picked.end()) {
    // Going through OFF defeats the unchanged-state return in setTarget, so the number is made
    // anew. If picks 2 and 5 lose the 2, card 5 moves from number 1 to 0.
    setTarget(TARGET_STATE::OFF, true);
    setTarget(TARGET_STATE::SELECT, true);
    return;
  }
  // Cards that take no part in the picking are left alone. A participating card that is not picked
  // loses its mark once the picks reach their maximum, and otherwise is offered again.
  if (m_target_state != TARGET_STATE::ON && m_target_state != TARGET_STATE::SELECT) return;
  setTarget(hands->burstskill_decide.isTargetMax() ? TARGET_STATE::OFF : TARGET_STATE::ON, true);
}

// A tap on a picked card takes the pick back, one on an offered card adds it.
void Hand::onClickTarget() {
  if (m_target_state == TARGET_STATE::SELECT) {
    if (const auto slots = BuddySlotSet::getInstance()) slots->removeTarget(m_card_type);
    return;
  }
  if (m_target_state == TARGET_STATE::ON) {
    if (const auto set = HandSlotSet::getInstance()) set->selectTarget(m_card_type);
  }
}

void Hand::showSkillInfo(bool is_show) {
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (!panels) return;
  // A card decided as a summons tells of its summons; so does, on the summons page, a card that
  // calls one and is not decided yet. Anything else tells of the card's own skill.
  const auto slot = entry();
  const auto hands = playerHands();
  const auto& card = m_icon->data();
  const bool decided = slot && slot->hand.isDecide();
  const bool summons = (decided && hands && hands->hands_decide.isSummonsDecide(m_card_type)) ||
                       (!decided && m_summon_mode && card && card->isExistSummon());
  // The panel is given its content on hiding too; placing it is needed only when it is about to be
  // shown.
  summons ? panels->setSummonInfoFromHand(this) : panels->setFromHand(this);
  if (is_show) {
    panels->initPos();
    panels->setTransform(m_skillinfolink_obj, true, true);
    panels->setTransform(Global::getAnchor(Global::ANCHOR::LT), false, true);
    panels->addRevisePos();
  }
  if (summons) return panels->showSummonInfo(is_show);
  panels->show(is_show, m_card_type);
}

void Hand::onMouseOver() {
  // Cleared even when the press is refused below, so a flag left over from an earlier press cannot
  // swallow this press's click.
  m_is_long_press = false;
  const auto slot = entry();
  if (m_is_lock || isEmpty() || !slot || slot->isState(SLOT_STATE::DARKNESS)) return;
  // Only arms the panel; onFrame opens it.
  m_update_skillinfo = true;
}

void Hand::onMouseOut() {
  if (m_is_lock) return;
  // Also cancels a request still waiting for its parameters, since the callback in onFrame tests
  // this flag again.
  m_update_skillinfo = false;
  if (const auto panels = SkillInfoPanelMgr::getInstance()) panels->hide();
}

void Hand::onFrame() {
  if (!m_update_skillinfo || !inputMgr().isDrag()) return;
  // The flag stays set until a callback runs, so several frames may each make a request. The first
  // callback to find it set shows the panel and clears it, and later ones do nothing.
  CacheSkillParameter(bind(this, [this] {
    if (!m_update_skillinfo) return;
    showSkillInfo(true);
    m_update_skillinfo = false;
    m_is_long_press = true;
  }));
}

void Hand::CacheSkillParameter(Action callback) {
  // A cache that could not be filled still lets the panel show, its texts without the values.
  ::battle::SkillParameterCacheRunner::Start(
      skillInfoParameterCreator(), Ref<Component>(this),
      [callback = std::move(callback)](bool) { callback(); });
}

// The long-press flag is read and cleared in one step, so it blocks a single click.
void Hand::onClick() {
  // The end of a press that showed the skill is no tap.
  if (m_is_lock || inputMgr().isDrag() || std::exchange(m_is_long_press, false)) return;
  const auto slot = entry();
  if (isEmpty() || !slot || isGrailSphr()) return;
  if (!slot->hand.isUse() || slot->hand.isState(CARD_STATE::SEAL)) {
    Sound::onShotSE(SE::BATTLE_HAND_SELECT_ERROR, 1.0f);
    return;
  }
  const auto set = HandSlotSet::getInstance();
  if (!set) return;
  // In UP mode taps are ignored while a burst skill picks targets, and BuddyBtn is notified before
  // the selection changes. IN mode goes straight to the selection, and other modes accept no taps.
  if (set->mode() == HandSlotSet::MODE::UP) {
    const auto hands = playerHands();
    if (hands && hands->burstskill_decide.isSelect()) return;
    if (const auto buddy = BuddyBtn::getInstance()) buddy->notifyChangeDisplay();
  } else if (set->mode() != HandSlotSet::MODE::IN) {
    return;
  }
  // A second tap undoes the first. The set is told, rather than this card changing itself.
  if (slot->hand.isSelect()) {
    set->selectCancel(this);
  } else {
    set->selectDecide(this);
  }
}

void Hand::onDestroyed() {
  release();
  OZMComponent::onDestroyed();
}

// Hand slot.

void HandSlot::onCreate() {
  GroupClone::onCreate();
  // Runs after the base onCreate, since it reads parts(). If no part matches, m_hand stays empty,
  // which is why the other methods test it.
  for (const auto& part : parts()) {
    if (part && part->name().find(PARTS_NAME) != std::string::npos) {
      if (const auto hand = part->getComponentInChildren<Hand>(Search::All)) m_hand = hand;
    }
  }
}

bool HandSlot::initialize(int32_t index) {
  release();
  // m_index stays as given here, while m_handslot_index moves with the page in setDisplay.
  m_index = m_handslot_index = index;
  if (m_hand) m_hand->initialize(this);
  return true;
}

void HandSlot::release() {
  if (m_hand) m_hand->release();
  for (auto& fx : m_state_fxs) {
    if (fx) destroy(fx);
    fx = nullptr;
  }
}

// Empties the hand but leaves its relays in place, unlike release().
void HandSlot::clear() {
  if (m_hand) m_hand->clear();
  for (auto& fx : m_state_fxs) {
    if (fx) destroy(fx);
    fx = nullptr;
  }
}

// Null for an index outside the hand, so a page with fewer entries than slots gives empty slots.
bt::HandsData::Slot HandSlot::dataSlot() const {
  const auto hands = playerHands();
  if (!hands || m_handslot_index < 0 || m_handslot_index >= std::ssize(hands->handslots)) {
    return nullptr;
  }
  return hands->handslots.at(m_handslot_index);
}

void HandSlot::set(bool summon_mode) {
  if (m_hand) m_hand->set(dataSlot(), summon_mode);
  updateState();
}

void HandSlot::update() {
  if (m_hand) m_hand->update();
  updateState();
}

void HandSlot::updateSelect() {
  if (m_hand) m_hand->updateSelect();
}

// Draws darkness on the slot itself, with separate handles for cards (0) and spheres (1). This
// works without a card, which the Hand's own darkness effect needs.
void HandSlot::updateState() {
  const int32_t row = isSphr() ? 1 : 0;
  const auto slot = dataSlot();
  Ref<SceneObject>& fx = m_state_fxs.at(row);
  if (slot && slot->isState(SLOT_STATE::DARKNESS)) {
    if (fx) return fx->setActive(true);
    EffectMgr::Instance()->create2DAsync(STATE_DARKNESS_FX_NAME, object(), 0.0f,
                                         bind(this, [this, row](Ref<SceneObject> obj) {
                                           if (!obj) return;
                                           if (m_state_fxs[row]) destroy(m_state_fxs[row]);
                                           m_state_fxs[row] = obj;
                                         }));
    return;
  }
  if (!fx) return;
  fx->setActive(true);
  if (const auto effect = fx->getComponentInChildren<zorbe::zobFX>(Search::All)) {
    effect->LoopEnd = true;
    effect->AutoDelete = true;
  } else {
    destroy(fx);
  }
  fx = nullptr;
}

void HandSlot::setTarget(TARGET_STATE state, const SkillCsvData* skill) {
  if (m_hand) m_hand->setTarget(state, skill);
}

bool HandSlot::isAnimEnd() const { return !m_hand || m_hand->isAnimEnd(); }

void HandSlot::setDisplay(HAND_DISPLAY display) {
  // Sphere entries follow the card entries in the same list: if the card maximum were 5, slot 2
  // would read entry 7 on the sphere page. Cards and summons share an index, so the page must be
  // compared as well, or switching between those two would redraw nothing.
  const int32_t target =
      display == HAND_DISPLAY::SPHERE ? m_index + Const::BATTLE5_CARD_HAND_MAX : m_index;
  if (target == m_handslot_index && display == m_display) return;
  m_handslot_index = target;
  m_display = display;
  if (m_hand) m_hand->change(dataSlot(), display == HAND_DISPLAY::SUMMONS);
  updateState();
}

bool HandSlot::is_draw_turn() const {
  const auto slot = dataSlot();
  return slot && slot->hand.is_draw_turn;
}

// Writes to the battle state only. Hand::update hides a card as long as this is set, so clearing
// it shows the card at the next update().
void HandSlot::set_is_draw_turn(bool b) {
  if (const auto slot = dataSlot()) slot->hand.is_draw_turn = b;
}

void HandSlot::onDestroyed() {
  release();
  GroupClone::onDestroyed();
}

}  // namespace ui::battle
