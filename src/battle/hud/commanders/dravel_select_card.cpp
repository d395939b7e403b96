/*
 * Draws one card of a commander's selection, with its state effects and play log mark, and turns
 * presses on its icon into calls on the owning panel. initialize() must come first, as it sets the
 * panel, the member and the button relays. set(), setHold() and reset() store the card and its
 * flags, then update() redraws everything from those fields. A press arms the skill info, onFrame
 * opens it once a drag begins, and the release hides it.
 */
#include "battle/hud/commanders/dravel_select_card.h"

#include "app/input/input_mgr.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "fx/game/effect_mgr.h"

REGISTER_COMPONENT(ui::battle::DravelSelectCard);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using PANEL_TYPE = DravelPanelBase::PANEL_TYPE;
using BATTLE_CARD_STATE = bt::BATTLE_CARD_STATE;
using BATTLE_CARD_HAND_SLOT_STATE = bt::BATTLE_CARD_HAND_SLOT_STATE;

void destroyFx(Ref<SceneObject>& fx) {
  if (fx) destroy(fx);
  fx = nullptr;
}

}  // namespace

// Begins with release(), so a second call replaces the old relays and effects instead of adding to
// them. The relays name their handlers by string, so renaming a handler means changing it here
// too.
bool DravelSelectCard::initialize(Ref<DravelPanelBase> panel, BATTLE5_MEMBER_TYPE member_type) {
  release();
  const Ref<SceneObject> icon = m_icon->object();
  using Trigger = engine::ButtonMessage::Trigger;
  m_uibtnmsgs = {engine::ButtonMessage::add(icon, Trigger::OnPress, object(), "onMouseOver"),
                 engine::ButtonMessage::add(icon, Trigger::OnRelease, object(), "onMouseOut"),
                 engine::ButtonMessage::add(icon, Trigger::OnClick, object(), "onClick")};
  m_uibtnscale = icon->getComponent<engine::Button>();
  m_panel = std::move(panel);
  m_member_type = member_type;
  m_is_press = false;
  return true;
}

void DravelSelectCard::release() {
  m_icon->setDataFromCardInfo(nullptr);
  for (const auto& relay : std::exchange(m_uibtnmsgs, {})) {
    if (relay) destroy(Ref<Component>(relay));
  }
  m_handslotstate_flags = 0;
  m_state_flags = 0;
  for (auto& fx : m_handslotstate_fx) destroyFx(fx);
  for (auto& fx : m_state_fxs) destroyFx(fx);
  m_update_skillinfo = false;
}

void DravelSelectCard::set(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                           int32_t handslotstate_flags, int32_t state_flags) {
  m_card_type = card_type;
  m_sphr_slot = sphr_slot;
  m_append_card_index = 0;
  m_handslotstate_flags = handslotstate_flags;
  m_state_flags = state_flags;
  update();
  setEnabledUIBtnMsg(true);
}

// A held card carries no state flags, so update() removes its marks. The append index is kept
// here, while set() puts it at 0.
void DravelSelectCard::setHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                               int32_t append_card_index) {
  m_card_type = card_type;
  m_sphr_slot = sphr_slot;
  m_append_card_index = append_card_index;
  m_handslotstate_flags = 0;
  m_state_flags = 0;
  update();
  setEnabledUIBtnMsg(true);
}

// reset() redraws the icon through update(), so the blank look has to be set after it. The button
// stays off until set() or setHold() turns it on again.
void DravelSelectCard::setBlank() {
  reset();
  m_icon->setBlank();
  setEnabledUIBtnMsg(false);
}

void DravelSelectCard::reset() {
  m_card_type = BATTLE5_CARD_TYPE::NONE;
  m_sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  m_append_card_index = 0;
  m_handslotstate_flags = 0;
  m_state_flags = 0;
  update();
}

// The enum value is the bit's position. With flags 6, binary 110, the states valued 1 and 2 are on
// and the state valued 0 is off.
bool DravelSelectCard::isCardHandSlotState(BATTLE_CARD_HAND_SLOT_STATE state) const {
  return ((m_handslotstate_flags >> toInt(state)) & 1) != 0;
}

bool DravelSelectCard::isCardState(BATTLE_CARD_STATE state) const {
  return ((m_state_flags >> toInt(state)) & 1) != 0;
}

// Off destroys the effect in the slot. On with an empty name leaves the slot as it is, and on with
// an effect already there does not start it again.
void DravelSelectCard::showFx(Ref<SceneObject>& slot, bool on, std::string_view name) {
  if (!on || name.empty()) {
    if (!on) destroyFx(slot);
    return;
  }
  if (slot) return;
  // This points at a slot inside the card, so the callback may use it only while the card lives.
  Ref<SceneObject>* held = &slot;
  EffectMgr::Instance()->create2DAsync(name, m_icon->object(), 0.0f,
                                       bind(this, [held](Ref<SceneObject> fx) {
                                         if (!fx) return;
                                         // Requests made before the first effect arrives can each
                                         // deliver one; the last to arrive takes the slot and the
                                         // others are destroyed.
                                         destroyFx(*held);
                                         *held = fx;
                                       }));
}

void DravelSelectCard::update() {
  m_icon->setDataForBattle(m_member_type, m_card_type, m_sphr_slot, m_append_card_index, false);
  m_icon->updateTarget(m_member_type, m_card_type, m_sphr_slot);
  showFx(m_handslotstate_fx[0], isCardHandSlotState(BATTLE_CARD_HAND_SLOT_STATE::DARKNESS),
         HANDSLOTSTATE_DARKNESS_FX_NAME);
  // SEAL has no effect name, so this call can clear the slot but does not fill it.
  showFx(m_state_fxs[toInt(BATTLE_CARD_STATE::SEAL)], isCardState(BATTLE_CARD_STATE::SEAL), {});
  showFx(m_state_fxs[toInt(BATTLE_CARD_STATE::TRAP)], isCardState(BATTLE_CARD_STATE::TRAP),
         STATE_TRAP_FX_NAME);
  // The burst mark only for a card buff that changes no cost.
  const bool burst = isCardState(BATTLE_CARD_STATE::BURST);
  std::string_view burst_fx;
  if (burst) {
    const auto params = bt::BattleParamMgr::getInstance();
    const auto member = params ? params->getMemberData(m_member_type) : nullptr;
    if (member && member->dravel && member->dravel->cardbuff_data.CostUpDownCheck(m_card_type)) {
      burst_fx = STATE_BURST_FX_NAME;
    }
  }
  showFx(m_state_fxs[toInt(BATTLE_CARD_STATE::BURST)], burst, burst_fx);
  updatePlaylog();
}

// Refreshes the icon alone; effects and the play log mark stay as update() left them.
void DravelSelectCard::update2() {
  const auto hand = HandSlotSet::getInstance();
  const bool use_summons = hand && hand->_display() == HandSlotSet::DISPLAY::SUMMONS;
  m_icon->updateForBattle(m_member_type, m_card_type, m_sphr_slot, m_append_card_index,
                          use_summons);
  m_icon->updateTarget(m_member_type, m_card_type, m_sphr_slot);
}

void DravelSelectCard::updatePlaylog() {
  const Ref<SceneObject>& obj = m_playlog_grp.obj;
  const Ref<Sprite>& icon = m_playlog_grp.icon;
  if (!obj) return;
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(m_member_type) : nullptr;
  const auto slot = member && member->dravel && member->dravel->hands_data
                        ? member->dravel->hands_data->getHandSlot(m_card_type, m_sphr_slot)
                        : nullptr;
  // Without a matching hand slot, as after reset(), the mark is hidden.
  if (!slot || !member->dravel->playlog.isPlayPlayLog()) {
    obj->setActive(false);
    return;
  }
  obj->setActive(true);
  if (icon) {
    const std::string& name = icon->spriteName();
    // The last two characters of the sprite name are a number to be swapped: "log_01" becomes
    // "log_00" when is_playlog is set. The size test keeps the subtraction from wrapping round on
    // a name shorter than two characters.
    icon->set_spriteName(fmt::format("{}{:02}",
                                     name.substr(0, name.size() < 2 ? 0 : name.size() - 2),
                                     slot->hand.is_playlog ? 0 : 1));
  }
}

void DravelSelectCard::setEnabledUIBtnMsg(bool b) {
  if (m_uibtnscale) m_uibtnscale->set_enabled(b);
  for (const auto& relay : m_uibtnmsgs) {
    if (relay) relay->set_enabled(b);
  }
}

void DravelSelectCard::onMouseOver() {
  if (!m_panel) return;
  if (!m_panel->_is_cardopen()) onClick();
  // A card in DARKNESS leaves before the press is recorded, so a drag on it opens no skill info.
  if (isCardHandSlotState(BATTLE_CARD_HAND_SLOT_STATE::DARKNESS)) return;
  m_is_press = true;
  m_update_skillinfo = true;
}

// Waits, frame by frame, until the press turns into a drag. Clearing m_update_skillinfo afterwards
// keeps the info from being opened again each frame; the next press sets it anew.
void DravelSelectCard::onFrame() {
  if (!m_panel || !m_panel->_is_cardopen() || !m_is_press || !m_update_skillinfo) return;
  if (!inputMgr().isDrag()) return;
  m_panel->showSkillInfo(true, Ref<DravelSelectCard>(this), m_icon->summons_mode());
  m_update_skillinfo = false;
}

void DravelSelectCard::onMouseOut() {
  if (!m_panel) return;
  m_is_press = false;
  if (const auto panels = SkillInfoPanelMgr::getInstance()) panels->hide();
}

void DravelSelectCard::onClick() {
  if (m_panel && m_panel->getPanelType() == PANEL_TYPE::MEMBER) m_panel->notifySelectCardClick();
}

void DravelSelectCard::onDestroyed() {
  release();
  OZMComponent::onDestroyed();
}

}  // namespace ui::battle
