/*
 * Turns the player's hand data into pips, two numbers and lock effects. A full refresh starts at
 * updateCost, which sets the maximum and goes on to updateUse for the usable number and the lit
 * pips, and from there to updateState for the locks. The heal and add steps instead raise the
 * shown numbers by one point a call, so the bar can catch up with the data bit by bit. Short
 * effects and locks are held apart: clear drops the former, release both. Locks need initialize to
 * have run, as it makes their places.
 */
#include "battle/hud/panels/cost_set.h"

#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "fx/game/effect_mgr.h"
#include "fx/runtime/zob_fx.h"
#include "ui/gauges/number_tip_sprite.h"

REGISTER_COMPONENT(ui::battle::CostSet);

namespace ui::battle {

namespace {

namespace bt = ::battle;

Ptr<bt::HandsData> playerHands() {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getPlayerMemberData() : nullptr;
  return member && member->dravel ? member->dravel->hands_data : nullptr;
}

// Swaps the last two characters for the state in two digits: a name ending in 01 comes back ending
// in 00 for state 0. A name shorter than two characters is dropped, leaving the digits alone.
std::string withState(const std::string& name, int32_t state) {
  return fmt::format("{}{:02}", name.substr(0, name.size() < 2 ? 0 : name.size() - 2), state);
}

}  // namespace

bool CostSet::initialize() {
  // Effects from an earlier run go first, so a second call leaves none behind.
  release();
  if (!m_state_fxs) m_state_fxs.emplace();
  return true;
}

void CostSet::release() {
  clear();
  if (!m_state_fxs) return;
  for (StateFx& place : *m_state_fxs) {
    for (Ref<SceneObject>& fx : place) {
      if (fx) destroy(fx);
      fx = nullptr;
    }
  }
}

void CostSet::clear() {
  for (const Ref<SceneObject>& fx : m_fx_list) {
    if (fx) destroy(fx);
  }
  m_fx_list.clear();
}

int32_t CostSet::usable() const { return m_cost_num->paramNum(); }

int32_t CostSet::maximum() const { return m_cost_maxnum->paramNum(); }

void CostSet::updateCost() {
  const auto hands = playerHands();
  if (!hands) return;
  // The bar has one pip for each point it can show; a cost beyond them shows as a full bar.
  m_cost_maxnum->updateNumber(std::clamp(hands->cost.cost, 0, pipCount()));
  const int32_t max = maximum();
  for (int32_t i = 0; i < pipCount(); ++i) m_cost_imgs[i]->object()->setActive(i < max);
  updateUse();
}

void CostSet::updateUse() {
  const auto hands = playerHands();
  if (!hands) return;
  const int32_t max = maximum();
  // With a maximum of 5 and a use cost of 2, 3 remain: pips 0 to 2 are lit, 3 and 4 dark. A use
  // cost above the maximum shows 0 and lights none.
  const int32_t remaining = max - hands->getUseCost();
  m_cost_num->updateNumber(std::max(remaining, 0));
  for (int32_t i = 0; i < std::min(max, pipCount()); ++i)
    setEnableCost(m_cost_imgs[i], i < remaining);
  updateState();
}

void CostSet::updateState() {
  const auto hands = playerHands();
  if (!hands || !m_state_fxs) return;
  // The lock places are a fixed array, so its size limits the loop beside the shown maximum and
  // the pips.
  const int32_t max = std::min({maximum(), pipCount(), Const::BATTLE5_MEMBER_COST_MAX});
  for (int32_t i = 0; i < max; ++i) setBlockCost(i, i < hands->cost.block_cost);
}

void CostSet::setEnableCost(const Ref<Sprite>& cost_img, bool b) {
  if (cost_img) cost_img->set_spriteName(withState(cost_img->spriteName(), b ? 1 : 0));
}

void CostSet::setBlockCost(int32_t idx, bool b) {
  if (!m_state_fxs || idx < 0 || idx >= std::ssize(*m_state_fxs) || idx >= pipCount()) return;
  Ref<SceneObject>& held = (*m_state_fxs)[idx][0];
  if (b) {
    if (held) return;
    EffectMgr::Instance()->create2DAsync(COST_BLOCK_FX_NAME, m_cost_objs[idx], 0.0f,
                                         bind(this, [this, idx](Ref<SceneObject> obj) {
                                           if (!obj) return;
                                           // The effect arrives later, and a second request may
                                           // have gone out while the place was still empty. The
                                           // newcomer replaces the one held, so the place keeps a
                                           // single lock.
                                           Ref<SceneObject>& slot = (*m_state_fxs)[idx][0];
                                           if (slot) destroy(slot);
                                           slot = obj;
                                         }));
    return;
  }
  if (!held) return;
  held->setActive(true);
  // It plays to its end and goes by itself.
  if (const auto fx = held->getComponentInChildren<zorbe::zobFX>(Search::All)) {
    fx->LoopEnd = true;
  }
  // Letting go here frees the place for a new lock while the old one is still playing out.
  held = nullptr;
}

bool CostSet::isPipLit(int32_t idx) const {
  return m_cost_imgs.at(idx)->spriteName().ends_with("01");
}

bool CostSet::isPipShown(int32_t idx) const { return m_cost_imgs.at(idx)->object()->activeSelf(); }

bool CostSet::isPipBlocked(int32_t idx) const {
  return m_state_fxs && idx >= 0 && idx < std::ssize(*m_state_fxs) && (*m_state_fxs)[idx][0];
}

std::vector<int32_t> CostSet::effectPips() const {
  std::vector<int32_t> pips;
  for (const Ref<SceneObject>& fx : m_fx_list) {
    const auto found = std::ranges::find(m_cost_objs, fx ? fx->parent() : nullptr);
    if (found != m_cost_objs.end())
      pips.push_back(static_cast<int32_t>(found - m_cost_objs.begin()));
  }
  return pips;
}

// The pip is lit in the callback, together with its effect; if no object comes, the pip stays as
// it was.
void CostSet::addEffect(int32_t idx, std::string_view name, bool light) {
  EffectMgr::Instance()->create2DAsync(name, m_cost_objs.at(idx), 0.0f,
                                       bind(this, [this, idx, light](Ref<SceneObject> obj) {
                                         if (!obj) return;
                                         if (light) {
                                           m_cost_imgs[idx]->object()->setActive(true);
                                           setEnableCost(m_cost_imgs[idx], true);
                                         }
                                         m_fx_list.push_back(obj);
                                       }));
}

bool CostSet::playCostUse() {
  clear();
  const auto hands = playerHands();
  if (!hands) return true;
  const auto slot = hands->getLastSelectHandSlot();
  const int32_t cost = slot && slot->hand.isSelect() ? slot->hand.cost : 0;
  // Blocked pips are the first of the bar, so spending starts behind them: with 1 blocked and a
  // card of cost 2, pips 1 and 2 shine.
  const int32_t from = std::max(hands->cost.block_cost, 0);
  for (int32_t i = from; i < std::min(from + cost, pipCount()); ++i) {
    addEffect(i, COST_USE_FX_NAME, false);
  }
  return true;
}

bool CostSet::isCostMax() const { return usable() >= maximum(); }

bool CostSet::isCostAdd() const {
  const auto hands = playerHands();
  // The limit to the pip count matches updateCost; without it a cost beyond the bar would ask for
  // a pip that does not exist.
  return hands && maximum() < std::min(hands->cost.cost, pipCount());
}

bool CostSet::playCostHeal() {
  if (isCostMax()) return false;
  // The usable count is also the index of the first spent pip: at 2 of 5, pip 2 is healed and the
  // number becomes 3. A full bar returns false.
  const int32_t idx = usable();
  if (idx < 0 || idx >= pipCount()) return false;
  m_cost_num->updateNumber(idx + 1);
  addEffect(idx, COST_HEAL_FX_NAME, true);
  return true;
}

bool CostSet::playCostAdd() {
  if (!isCostAdd()) return false;
  const int32_t idx = maximum();
  m_cost_maxnum->updateNumber(idx + 1);
  // The usable number is set to the new maximum, whatever it showed before: a maximum of 3 makes
  // both numbers 4 and lights pip 3.
  m_cost_num->updateNumber(idx + 1);
  addEffect(idx, COST_ADD_FX_NAME, true);
  return true;
}

void CostSet::inout(bool b) {
  if (!m_anim) return;
  // Every turn's start asks for it in again and plays the slide once more; only a slide under way
  // in the same direction is left to run.
  const std::string_view clip = b ? IN_ANIM_NAME : OUT_ANIM_NAME;
  if (m_anim->isPlaying(clip)) return;
  m_anim->stop();
  m_anim->play(clip);
}

void CostSet::SetBuddy(bool is_buddy) {
  if (m_buddy_base) m_buddy_base->object()->setActive(is_buddy);
  if (m_normal_base) m_normal_base->object()->setActive(!is_buddy);
}

void CostSet::onDestroyed() {
  release();
  TComponentSingleton<CostSet>::onDestroyed();
}

}  // namespace ui::battle
