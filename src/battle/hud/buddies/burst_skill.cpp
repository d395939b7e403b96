/*
 * Draws one burst skill button from the player's battle data and turns presses on it into a choice
 * or an explanation panel. `set` ties the button to a slot and `update` redraws it from the live
 * skill, which is looked up anew on each call. A tap goes to `BuddySlotSet`, while `decide` and
 * `cancel` write the choice to `hands_data` and switch the highlight. A press arms
 * `m_update_skillinfo`, which `onFrame` uses to open the panel. `initialize` leaves the button
 * locked, so presses do nothing until `notifyInputStart` or `setLock(false)`.
 */
#include "battle/hud/buddies/burst_skill.h"

#include "app/input/input_mgr.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/hud/skillinfo/skill_info_parameters.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/input/relays.h"
#include "fx/game/effect_mgr.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::battle::BurstSkill);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using SE = Sound::SE_ID;
using BUDDY = BATTLE5_BUDDY_TYPE;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr int32_t kCostText = 10;
constexpr int32_t kEmptyText = 11;

// Null when the battle parameters, the member or its dravel is missing, so callers need to test
// just this one pointer.
Ptr<bt::MemberData::Dravel> commander() {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getPlayerMemberData() : nullptr;
  return member ? member->dravel : nullptr;
}

// Swaps the last two characters of the sprite name for `n` in two digits: "cost_00" with 2 becomes
// "cost_02". A name shorter than two characters is replaced whole.
void withSuffix(const Ref<Sprite>& sprite, int32_t n) {
  if (!sprite) return;
  const std::string& name = sprite->spriteName();
  sprite->set_spriteName(
      fmt::format("{}{:02}", name.substr(0, name.size() < 2 ? 0 : name.size() - 2), n));
}

}  // namespace

bool BurstSkill::initialize(Ref<BurstSkillSlot> parentslot) {
  // Must come before the relays are added: it destroys each `ButtonMessage` on the icon, so a
  // repeated `initialize` does not leave two sets that answer one tap twice.
  release();
  const Ref<SceneObject> icon = m_icon->object();
  using Trigger = engine::ButtonMessage::Trigger;
  // The finger on the icon may ask about the skill; sliding off it or letting go stops asking.
  engine::ButtonMessage::add(icon, Trigger::OnMouseOver, object(), "onMouseOver");
  engine::ButtonMessage::add(icon, Trigger::OnMouseOut, object(), "onMouseOut");
  engine::ButtonMessage::add(icon, Trigger::OnClick, object(), "onClick");
  m_parentslot = std::move(parentslot);
  m_is_lock = true;
  return true;
}

void BurstSkill::release() {
  if (m_icon) {
    m_icon->setImage(ui::common::BurstSkillImage::kNone);
    for (const auto& relay : m_icon->object()->getComponents<engine::ButtonMessage>()) {
      destroy(Ref<Component>(relay));
    }
  }
  m_skill_slot = BATTLE5_BURST_SKILL_SLOT::NONE;
  m_update_skillinfo = false;
  m_is_lock = true;
  setSelectFx(false);
}

// Points into `hands_data`, so fetch it again for each use rather than keeping it. A non-null
// result also means that `commander()` was there.
bt::HandsData::BuddySlot::BUDDY::Skill* BurstSkill::skill() const {
  const auto dravel = commander();
  if (!dravel || isEmpty()) return nullptr;
  return dravel->hands_data->getBurstSkill(BUDDY::BUDDY1, m_skill_slot);
}

Ptr<const SkillCsvData> BurstSkill::skill_csvdata() const {
  const auto dravel = commander();
  if (!dravel || isEmpty()) return nullptr;
  return dravel->deck_data->getBurstSkillCsvData(BUDDY::BUDDY1, m_skill_slot);
}

// Depends on the buddy alone, so unlike `skill_csvdata` it can return a row for an empty slot.
Ptr<const BuddyCsvData> BurstSkill::buddy_csvdata() const {
  const auto dravel = commander();
  const auto buddy = dravel ? dravel->deck_data->getBuddyBattleData(BUDDY::BUDDY1) : nullptr;
  return buddy ? buddy->csvdata : nullptr;
}

void BurstSkill::set(int32_t index) {
  // `index` counts from 0 and the enum from one higher, so index 0 selects the slot with value 1.
  // The range is not checked here.
  m_skill_slot = static_cast<BATTLE5_BURST_SKILL_SLOT>(index + 1);
  update();
  m_update_skillinfo = false;
  setSelectFx(false);
}

void BurstSkill::clear() {
  m_skill_slot = BATTLE5_BURST_SKILL_SLOT::NONE;
  update();
  m_update_skillinfo = false;
  setSelectFx(false);
}

// Picks one of three looks: empty, usable or greyed. The cost background follows with suffix 2
// when empty, 0 when the gauge suffices and 1 when it does not.
void BurstSkill::update() {
  const auto* found = skill();
  auto& cost = m_gaugecost_grp;
  if (!found || found->isEmpty()) {
    withSuffix(m_bg_img, 0);
    withSuffix(cost.bg_img, 2);
    cost.num_lbl->set_text(StrTable::getString(StrTable::BATTLE, 13, kEmptyText));
    cost.num_lbl->set_color(cost.empty_color);
    m_turncouter_grp.obj->setActive(false);
    m_icon->setImage(ui::common::BurstSkillImage::kNone);
    return;
  }
  // Needs no null check, because `skill()` has just returned a skill and does so only with a
  // commander.
  const auto dravel = commander();
  const auto row = buddy_csvdata();
  m_icon->setImage(row ? row->GetSkillGenre(m_skill_slot) : 0);
  withSuffix(m_bg_img, 1);
  cost.num_lbl->set_text(StrTable::format(StrTable::BATTLE, 13, kCostText, found->gauge_cost));
  if (dravel->isUseBurstSkill() && dravel->isUseBurstGauge() && found->isUse(dravel->burst_gauge)) {
    m_icon->setColor(kWhite);
    cost.num_lbl->set_color(cost.color);
    withSuffix(cost.bg_img, 0);
    m_turncouter_grp.obj->setActive(false);
    return;
  }
  m_icon->setColor(kGrey);
  // Grey does not imply a gauge that is too low: a skill that is still recharging can have enough
  // of it. It then keeps the normal cost colour and shows its turn counter.
  const bool enough = dravel->isUseBurstGauge() && found->isEnoughGauge(dravel->burst_gauge);
  cost.num_lbl->set_color(enough ? cost.color : cost.over_color);
  withSuffix(cost.bg_img, enough ? 0 : 1);
  m_turncouter_grp.obj->setActive(found->isReCharge());
  m_turncouter_grp.num_lbl->set_text(std::to_string(found->turn));
}

bool BurstSkill::isTurnCounterShown() const { return m_turncouter_grp.obj->activeSelf(); }

// Brings the highlight back in line with the stored choice, which `set` and `update` do not do. An
// empty slot is left as it is.
void BurstSkill::updateSelect() {
  const auto* found = skill();
  if (found && !found->isEmpty()) setSelectFx(found->isSelect());
}

void BurstSkill::decide() {
  if (const auto dravel = commander()) {
    dravel->hands_data->setBurstSkillSelect(true, m_skill_slot, BUDDY::BUDDY1);
  }
  Sound::onShotSE(SE::BUTTON_DECIDE00, 1.0f);
  setSelectFx(true);
}

void BurstSkill::cancel() {
  if (const auto dravel = commander()) {
    dravel->hands_data->setBurstSkillSelect(false, m_skill_slot, BUDDY::BUDDY1);
  }
  Sound::onShotSE(SE::BUTTON_DECIDE00, 1.0f);
  setSelectFx(false);
}

// Removes the old highlight before asking for a new one, so calling it with true again restarts
// the effect instead of stacking a second.
void BurstSkill::setSelectFx(bool b) {
  if (m_select_fx) destroy(m_select_fx);
  m_select_fx = nullptr;
  if (!b || !m_icon) return;
  EffectMgr::Instance()->create2DAsync(SELECT_FX_NAME, m_icon->object(), 0.0f,
                                       bind(this, [this](Ref<SceneObject> fx) {
                                         // Two requests can be under way at once, so the later
                                         // arrival replaces the effect that the earlier one
                                         // stored.
                                         if (m_select_fx) destroy(m_select_fx);
                                         m_select_fx = fx;
                                       }));
}

void BurstSkill::onClick() {
  // The order matters: the long-press flag is used up only when the button is unlocked and no drag
  // is on. A flag left over from a drag is cleared by the next `onMouseOver`.
  if (m_is_lock || inputMgr().isDrag() || std::exchange(m_is_long_press, false)) return;
  const auto dravel = commander();
  const auto* found = skill();
  if (!dravel || !dravel->isUseBurstSkill() || !found || found->isEmpty()) return;
  // A skill that is there but cannot be used now answers with the error sound, while the cases
  // above are ignored silently.
  if (!dravel->isUseBurstGauge() || !found->isUse(dravel->burst_gauge)) {
    Sound::onShotSE(SE::BUTTON_ERROR, 1.0f);
    return;
  }
  const auto slots = BuddySlotSet::getInstance();
  if (!slots) return;
  if (found->isSelect()) {
    slots->selectCancel(Ref<BurstSkill>(this));
  } else {
    slots->selectDecide(Ref<BurstSkill>(this));
  }
}

void BurstSkill::onMouseOver() {
  if (m_is_lock) return;
  m_is_long_press = false;
  const auto* found = skill();
  m_update_skillinfo = found && !found->isEmpty();
}

void BurstSkill::onMouseOut() {
  if (m_is_lock) return;
  // Also cancels a parameter run under way, since its callback checks this flag before it opens
  // the panel.
  m_update_skillinfo = false;
  if (const auto panels = SkillInfoPanelMgr::getInstance()) panels->hide();
}

void BurstSkill::onFrame() {
  if (!m_update_skillinfo || !inputMgr().isDrag()) return;
  ::battle::SkillParameterCacheRunner::Start(skillInfoParameterCreator(), Ref<Component>(this),
                                             bind(this, [this](bool) {
                                               // The finger may have left the icon while the
                                               // parameters were prepared. Clearing the flag below
                                               // makes the panel open once per press, and
                                               // `m_is_long_press` makes `onClick` swallow the
                                               // release.
                                               if (!m_update_skillinfo) return;
                                               showSkillInfo(true);
                                               m_update_skillinfo = false;
                                               m_is_long_press = true;
                                             }));
}

void BurstSkill::showSkillInfo(bool is_show) {
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (!panels) return;
  panels->setFromBurstSkill(this);
  if (is_show) {
    // Keep this order: `m_skillinfo_pos` is applied while the button is the panel's transform, so
    // it is an offset from the button. Only then does the panel move to the LT anchor and get its
    // correction.
    panels->initPos();
    panels->setTransform(object(), true, true);
    panels->setLocalPos(m_skillinfo_pos);
    panels->setTransform(Global::getAnchor(Global::ANCHOR::LT), false, true);
    panels->addRevisePos();
  }
  panels->showBurst(is_show);
}

// Greys a skill that is still usable at this moment; the others are grey since `update`. The next
// `update` works the colour out again.
void BurstSkill::notifyBurstSkillExec() {
  const auto dravel = commander();
  const auto* found = skill();
  if (!dravel || !found || found->isEmpty()) return;
  if (dravel->isUseBurstSkill() && dravel->isUseBurstGauge() && found->isUse(dravel->burst_gauge)) {
    m_icon->setColor(kGrey);
  }
}

void BurstSkill::notifyInputStart() {
  setSelectFx(false);
  m_is_lock = false;
}

// A missing icon or animation counts as finished, so code waiting for the end does not wait
// forever.
bool BurstSkill::isAnimEnd() const {
  const auto anim = m_icon ? m_icon->getComponent<Animation>() : nullptr;
  return !anim || !anim->isPlaying();
}

void BurstSkill::onDestroyed() {
  if (m_select_fx) destroy(m_select_fx);
  OZMComponent::onDestroyed();
}

}  // namespace ui::battle
