/*
 * Runs the grail sphere buttons through an attack. As it starts, the strip gives its buttons their
 * commanders, prepare() reads from the hand whether the sphere can be used and lifts the lock, and
 * the strip slides in. A tap then turns the ready mark on or off, or in a room sends a request to
 * BattlesvMgr. At the phase's end the strip slides out and exec() locks the buttons, spends a
 * ready sphere and, outside a room, passes its reservation to the rules.
 */
#include "battle/hud/spheres/grail_sphr_btn.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/spheres/sphr_select_window.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/core/text.h"
#include "fx/game/effect_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/battle_plugin_mgr.h"

REGISTER_COMPONENT(ui::battle::GrailSphrBtn);
REGISTER_COMPONENT(ui::battle::GrailSphrBtnSet);

namespace ui::battle {

namespace bt = ::battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;
using Defs = bt::BattleDefs;

// The looks of a button, the last two digits of its sprite.
constexpr int32_t kLookWaits = 0;
constexpr int32_t kLookUsable = 1;
constexpr int32_t kLookNone = 2;
// The commander type and the look, "01_02", end the sprite's name.
constexpr size_t kLookSuffix = 5;

// A deck holds its grail sphere in its first sphere slot: the first use flag is the grail's, and
// a reservation names that slot (one of none would play nothing).
constexpr Sphr kGrailSlot = Sphr::SLOT1;
constexpr size_t kGrailFlag = 0;

}  // namespace

// A button.

bool GrailSphrBtn::isSet() const {
  const auto member = commanderMemberOf(m_dravel_type);
  return member && member->dravel->deck_data && member->dravel->deck_data->isSetGrailSphr();
}

void GrailSphrBtn::initialize() {
  release();
  m_dravel_type = DRAVEL_TYPE::NULL_;
  update();
}

// Forgets the commander and destroys the ready effect, but does not redraw: a caller that keeps
// the button, such as initialize(), has to call update() afterwards.
void GrailSphrBtn::release() {
  m_dravel_type = DRAVEL_TYPE::NULL_;
  m_is_use = false;
  m_is_ready = false;
  m_is_lock = true;
  if (m_ready_fx) destroy(m_ready_fx);
  m_ready_fx = nullptr;
}

// Unlike release() this keeps the commander, so the button stays visible; update() takes down the
// ready effect, as the mark is already off.
void GrailSphrBtn::clear() {
  m_is_use = false;
  m_is_ready = false;
  m_is_lock = true;
  update();
}

void GrailSphrBtn::onDestroyed() {
  release();
  OZMComponent::onDestroyed();
}

void GrailSphrBtn::update() {
  if (!isValid()) {
    object()->setActive(false);
    return;
  }
  object()->setActive(true);
  const bool is_set = isSet();
  const int32_t look = !is_set ? kLookNone : m_is_use ? kLookUsable : kLookWaits;
  const std::string& name = m_btn_img->spriteName();
  const std::string stem =
      name.substr(0, name.size() > kLookSuffix ? name.size() - kLookSuffix : 0);
  // Only the last five characters change: with commander type 3 and a usable sphere, a name ending
  // in "01_02" ends in "03_01".
  m_btn_img->set_spriteName(formatText("{0}{1:d2}_{2:d2}", stem, toInt(m_dravel_type), look));
  m_ready_img->set_enabled(m_is_ready);
  if (!m_is_ready) {
    if (m_ready_fx) destroy(m_ready_fx);
    m_ready_fx = nullptr;
    return;
  }
  // Each look of a ready button brings its effect anew; the one before goes when it comes.
  const auto effects = EffectMgr::Instance();
  effects->create2DAsync(READY_FX_NAME, object(), 0.0f, bind(this, [this](Ref<SceneObject> fx) {
                           if (!fx) return;
                           if (m_ready_fx) destroy(m_ready_fx);
                           m_ready_fx = fx;
                         }));
}

// The commander has to be set by now, as its hand tells whether the sphere can be used. An earlier
// mark is dropped, and the lock is lifted even for a sphere that cannot be used: onClick() tests
// m_is_use separately.
void GrailSphrBtn::prepare() {
  if (!isValid()) return;
  const auto member = commanderMemberOf(m_dravel_type);
  m_is_use = member && member->dravel->hands_data &&
             member->dravel->hands_data->is_use_grailsphr.at(kGrailFlag);
  m_is_ready = false;
  m_is_lock = false;
  update();
}

void GrailSphrBtn::onClick() {
  if (!isValid() || m_is_lock || !m_is_use) return;
  // In a room the reservation is the room's, of the grail's own slot (one of none would play
  // nothing); its answer marks it.
  if (Defs::isOnlineBattle()) {
    if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) {
      rooms->SendChaliceSphrReserve(kGrailSlot);
    }
    return;
  }
  markReady(!m_is_ready);
}

// Sets the mark whatever the lock and m_is_use say; for a tap, onClick() has already tested them.
void GrailSphrBtn::markReady(bool is_ready) {
  m_is_ready = is_ready;
  const auto panel = commanderPanel();
  if (panel && panel->getPanelType() == DravelPanelBase::PANEL_TYPE::MEMBER) {
    panel.as<DravelMemberPanel>()->setGrailSphrReady(m_is_ready);
  }
  update();
}

Ref<DravelPanelBase> GrailSphrBtn::commanderPanel() const {
  const auto panels = DravelPanelSet::getInstance();
  return panels ? panels->getDravelPanel(m_dravel_type) : Ref<DravelPanelBase>();
}

// A usable sphere that was not marked keeps m_is_use and so its usable look, but the lock stops
// taps until prepare() runs again.
void GrailSphrBtn::exec() {
  if (!isValid()) return;
  m_is_lock = true;
  const auto member = commanderMemberOf(m_dravel_type);
  if (m_is_use && m_is_ready) {
    // The sphere is spent: the button's flag and the hand's both go off, so the next prepare()
    // finds it unusable unless the hand's flag has been set again. This happens in a room too;
    // only the reservation below is left out there.
    m_is_use = false;
    if (member && member->dravel->hands_data) {
      member->dravel->hands_data->is_use_grailsphr.at(kGrailFlag) = false;
    }
  }
  if (m_is_ready) {
    m_is_ready = false;
    const auto params = bt::BattleParamMgr::getInstance();
    const bool is_end = params && params->is_end;
    const auto rules = bt::BattlePluginMgr::getInstance();
    // The grail's own slot: a reservation of none would play nothing.
    if (!is_end && !Defs::isOnlineBattle() && member && rules) {
      rules->ChaliceSphrReserve(member->member_type, kGrailSlot);
    }
  }
  update();
}

// The strip.

void GrailSphrBtnSet::initialize() {
  for (const Ref<GrailSphrBtn>& btn : m_btns) btn->initialize();
  m_is_in = false;
  m_is_set_grail = false;
  // In a multi battle only the player's own commander counts, and it takes the first button.
  // Otherwise one commander with a grail sphere is enough, and PvP mode leaves the flag false.
  if (Defs::isMultiBattle()) {
    const auto self = commanderMemberOf(Defs::getSelfMemberType());
    m_is_set_grail = self && self->dravel->deck_data && self->dravel->deck_data->isSetGrailSphr();
    if (m_is_set_grail && !m_btns.empty()) {
      m_btns.front()->setDravel(self->dravel->user_data.dravel_type);
    }
  } else if (!Defs::isPvPMode()) {
    for (int32_t i = 0; i < Const::BATTLE5_USER_MAX && !m_is_set_grail; ++i) {
      const auto member = commanderMemberOf(Defs::cnvIndex2UserMemberType(i));
      m_is_set_grail =
          member && member->dravel->deck_data && member->dravel->deck_data->isSetGrailSphr();
    }
  }
}

void GrailSphrBtnSet::release() {
  for (const Ref<GrailSphrBtn>& btn : m_btns) btn->release();
}

void GrailSphrBtnSet::update() {
  for (const Ref<GrailSphrBtn>& btn : m_btns) btn->update();
}

Ref<GrailSphrBtn> GrailSphrBtnSet::getBtn(Member member_type) const {
  const auto member = commanderMemberOf(member_type);
  if (!member) return {};
  return getBtn(member->dravel->user_data.dravel_type);
}

Ref<GrailSphrBtn> GrailSphrBtnSet::getBtn(DRAVEL_TYPE dravel_type) const {
  // Buttons without a commander hold NULL_ themselves, so a search for it could find one of them.
  if (dravel_type == DRAVEL_TYPE::NULL_) return {};
  const auto found = std::ranges::find(m_btns, dravel_type, &GrailSphrBtn::dravel_type);
  return found == m_btns.end() ? Ref<GrailSphrBtn>() : *found;
}

void GrailSphrBtnSet::inout(bool b, bool) {
  m_is_in = b;
  const std::string_view clip = b ? IN_ANIM_NAME : OUT_ANIM_NAME;
  // A clip that is already running is not started over, though m_is_in has been set.
  if (m_anim->isPlaying(clip)) return;
  m_anim->stop();
  m_anim->play(clip);
}

void GrailSphrBtnSet::prepare() {
  if (Defs::isMultiBattle()) {
    if (!m_btns.empty()) m_btns.front()->prepare();
    return;
  }
  const auto panels = DravelPanelSet::getInstance();
  for (size_t i = 0; i < m_btns.size(); ++i) {
    const auto& list = panels ? panels->dravelpanels() : std::vector<Ref<DravelPanelBase>>{};
    const bool has_panel = i < list.size() && list[i];
    // Button and panel are paired by position; a button with no panel at its place loses its
    // commander. With three panels, the button at index 3 gets NULL_.
    m_btns[i]->setDravel(has_panel ? list[i]->_dravel_type() : DRAVEL_TYPE::NULL_);
    m_btns[i]->prepare();
  }
}

void GrailSphrBtnSet::exec() {
  for (const Ref<GrailSphrBtn>& btn : m_btns) btn->exec();
}

// After inout(false) m_is_in is already off, so it is the running clip that keeps the root active
// until the slide out has ended.
void GrailSphrBtnSet::onFrame() {
  // Slid out, the strip is faded, not gone: put away, its cups take no touch meant for the hand.
  const bool is_shown = m_is_in || m_anim->isPlaying();
  if (m_btn_root->activeSelf() != is_shown) m_btn_root->setActive(is_shown);
}

bool GrailSphrBtnSet::isActive() const { return m_is_set_grail && !Defs::isPvPMode(); }

void GrailSphrBtnSet::notifyAttack() {
  if (!isActive()) return;
  prepare();
  inout(true);
}

void GrailSphrBtnSet::notifyPhaseEnd() {
  if (!isActive()) return;
  inout(false);
  exec();
}

void GrailSphrBtnSet::notifyTurnEnd() {
  if (!isActive()) return;
  for (const Ref<GrailSphrBtn>& btn : m_btns) btn->clear();
}

}  // namespace ui::battle
