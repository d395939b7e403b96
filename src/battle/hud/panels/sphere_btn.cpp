/*
 * Runs the two buttons that switch the hand between cards and spheres, and between cards and
 * summons. In both, setMode() settles the mode, redraws the sprite digits and, unless the change
 * is visual only, tells the hand what to display. What is allowed is read afresh from the player's
 * member data: spent spheres or a hand without a summons card override the mode asked for. Both
 * buttons start slid out and are locked by initialize().
 */
#include "battle/hud/panels/sphere_btn.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_clips.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "fx/game/effect_mgr.h"

namespace ui::battle {

REGISTER_COMPONENT(SphereBtn);
REGISTER_COMPONENT(SummonsBtn);

namespace bt = ::battle;

namespace {

using Display = HandSlotSet::DISPLAY;

Ptr<bt::MemberData> playerMember() {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getPlayerMemberData() : nullptr;
  // A member without a dravel counts as none, so callers may use member->dravel without checking
  // it.
  return member && member->dravel ? member : nullptr;
}

// The hand entry of sphere slot `i` + 1; none for an empty slot.
const bt::HandsData::HandSlot::HAND* sphereEntry(const bt::MemberData& member, int32_t i) {
  const auto slot = member.dravel->hands_data->getHandSlot(BATTLE5_CARD_TYPE::NONE,
                                                           static_cast<BATTLE5_SPHR_SLOT>(i + 1));
  return slot && !slot->hand.isEmpty() ? &slot->hand : nullptr;
}

// Puts the mode in place of the two digits that end the sprite's name.
void showMode(Sprite& sprite, int32_t mode) {
  const std::string& name = sprite.spriteName();
  // The old digits are cut off first, so repeated calls do not lengthen the name: "btn_00" in mode
  // 2 becomes "btn_02".
  sprite.set_spriteName(fmt::format("{}{:02}", name.substr(0, name.size() - 2), mode));
}

void slide(Animation& anim, bool& is_in, bool b, std::string_view in, std::string_view out) {
  // Set before the early return, so the flag holds the side last asked for even when its clip is
  // already running.
  is_in = b;
  const std::string_view clip = b ? in : out;
  if (anim.isPlaying(clip)) return;
  anim.stop();
  anim.play(clip);
}

void showHand(Display display) {
  if (const auto hands = HandSlotSet::getInstance()) hands->setDisplay(display, true);
}

}  // namespace

// The sphere button.

void SphereBtn::initialize() {
  release();
  // Visual only, so setting up the button leaves the hand's display alone.
  setMode(MODE::CARD, true);
  m_is_in = false;
  m_is_lock = true;
  update();
}

void SphereBtn::release() {
  if (m_light_fx) destroy(m_light_fx);
  m_light_fx = nullptr;
}

// It comes in with the hand.
void SphereBtn::onFirstFrame() { jumpToEnd(*anim(), OUT_ANIM_NAME); }

void SphereBtn::onDestroyed() {
  release();
  TComponentSingleton<SphereBtn>::onDestroyed();
}

void SphereBtn::setMode(MODE mode, bool is_visual_only) {
  // Once the spheres are spent, any real change ends in USED; a visual-only change takes the mode
  // as given.
  m_mode = is_visual_only || !isAllUsed() ? mode : MODE::USED;
  showMode(*m_btn_img, toInt(m_mode));
  showMode(*m_btn_buddy_img, toInt(m_mode));
  if (is_visual_only) return;
  // These test the mode asked for, not m_mode: with all spheres spent, a request for CARD draws
  // the button as USED but still brings the cards back.
  if (mode == MODE::SPHERE) showHand(Display::SPHERE);
  if (mode == MODE::CARD) showHand(Display::CARD);
}

bool SphereBtn::isLit(size_t index) const {
  const auto member = playerMember();
  // There may be more light images than sphere slots; the extra ones stay dark.
  if (!member || index >= std::size_t{Const::DECK_SPHR_MAX}) return false;
  const auto* entry = sphereEntry(*member, static_cast<int32_t>(index));
  return entry && entry->isUse();
}

void SphereBtn::update() {
  bool any = false;
  for (size_t i = 0; i < m_light_imgs.size(); ++i) {
    const bool lit = isLit(i);
    if (m_light_imgs[i]) m_light_imgs[i]->object()->setActive(lit);
    any = any || lit;
  }
  // The shared effect goes as soon as no light is on.
  if (!any) return release();
  if (m_light_fx) return;
  EffectMgr::Instance()->create2DAsync(LIGHT_FX_NAME, m_btn_img->object(), 0.0f,
                                       bind(this, [this](Ref<SceneObject> fx) {
                                         if (!fx) return;
                                         // Two updates can both ask for the effect before the
                                         // first one arrives; the later arrival replaces the
                                         // earlier, so one remains.
                                         if (m_light_fx && m_light_fx != fx) destroy(m_light_fx);
                                         // The button holds it, so that it shows over either look
                                         // of the button.
                                         fx->setParent(object(), Keep::World);
                                         m_light_fx = fx;
                                       }));
}

void SphereBtn::inout(bool b, bool is_force) {
  // A deck without spheres keeps the button where it is unless the slide is forced.
  if (!is_force && !isSet()) return;
  slide(*anim(), m_is_in, b, IN_ANIM_NAME, OUT_ANIM_NAME);
}

void SphereBtn::onClick() {
  // In USED neither branch below applies, so a click changes nothing.
  if (m_is_lock || isAllUsed()) return;
  if (m_mode == MODE::SPHERE) {
    setMode(MODE::CARD, false);
  } else if (m_mode == MODE::CARD) {
    setMode(MODE::SPHERE, false);
  }
}

bool SphereBtn::isAllUsed() const {
  const auto member = playerMember();
  // A deck without spheres is not "all used", so its button does not turn to USED.
  if (!member || !member->dravel->deck_data->isSetSphr()) return false;
  for (int32_t i = 0; i < Const::DECK_SPHR_MAX; ++i) {
    const auto* entry = sphereEntry(*member, i);
    // Empty slots are skipped: one used sphere with the other slots empty gives true, and one
    // unused sphere gives false.
    if (entry && !entry->isUsed()) return false;
  }
  return true;
}

bool SphereBtn::isSet() const {
  const auto member = playerMember();
  return member && member->dravel->deck_data->isSetSphr();
}

void SphereBtn::SetBuddy(bool is_buddy) {
  // Switches only the images and leaves their objects active.
  m_btn_buddy_img->set_enabled(is_buddy);
  m_btn_img->set_enabled(!is_buddy);
}

void SphereBtn::notifyInputStart() {
  // Brings the hand back to cards at the start of input, with USED on the button if the spheres
  // are spent; update() then refreshes the lights.
  setMode(MODE::CARD, false);
  update();
}

void SphereBtn::notifyTargetDecide() {
  if (m_mode == MODE::SPHERE) setMode(MODE::CARD, false);
}

// The summons button.

void SummonsBtn::onFirstFrame() { jumpToEnd(*anim(), OUT_ANIM_NAME); }

void SummonsBtn::initialize() {
  setMode(MODE::CARD, true);
  m_is_in = false;
  m_is_lock = true;
}

void SummonsBtn::setMode(MODE mode, bool is_visual_only) {
  // A real change without a summons card in hand gives NONE, whichever mode was asked for.
  m_mode = is_visual_only || isSummonsInHand() ? mode : MODE::NONE;
  showMode(*m_btn_img, toInt(m_mode));
  if (is_visual_only) return;
  // Tests the settled mode, so NONE shows the ordinary cards.
  showHand(m_mode == MODE::SUMMONS ? Display::SUMMONS : Display::CARD);
}

void SummonsBtn::inout(bool b, bool is_force) {
  if (!is_force && !isSet()) return;
  slide(*anim(), m_is_in, b, IN_ANIM_NAME, OUT_ANIM_NAME);
}

void SummonsBtn::onClick() {
  // A click in NONE also does nothing, even if a summons card has been drawn since; setMode() must
  // run again first, as notifyTurnPhase() makes it do.
  if (m_is_lock || !isSummonsInHand() || bt::BattleDefs::isAutoDravelOperateMode()) return;
  if (m_mode == MODE::SUMMONS) {
    setMode(MODE::CARD, false);
  } else if (m_mode == MODE::CARD) {
    setMode(MODE::SUMMONS, false);
  }
}

bool SummonsBtn::isSummonsInHand() const {
  const auto member = playerMember();
  if (!member) return false;
  const auto& hands = *member->dravel->hands_data;
  for (int32_t i = 0; i < Const::BATTLE5_CARD_HAND_MAX; ++i) {
    const auto slot = hands.getHandSlot(i);
    if (!slot || slot->hand.isEmpty()) continue;
    const auto card = member->dravel->deck_data->getCardBattleData(slot->hand.card_type);
    // One card with a summon id above 0 is enough, so the search ends at the first.
    if (card && card->csvdata && card->csvdata->skill_id.summon_id > 0) return true;
  }
  return false;
}

bool SummonsBtn::isSet() const {
  const auto member = playerMember();
  return member && member->dravel->deck_data->isSetSummons();
}

void SummonsBtn::notifyTurnPhase() {
  const auto params = bt::BattleParamMgr::getInstance();
  // The first turn asks for the summons display, but setMode() falls back to NONE and the cards
  // when the hand has none. Without battle parameters it asks for CARD.
  setMode(params && params->is_first_turn ? MODE::SUMMONS : MODE::CARD, false);
}

}  // namespace ui::battle
