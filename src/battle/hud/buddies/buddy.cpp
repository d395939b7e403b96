/*
 * Drives the buddy's icon and the button that raises or lowers the hand. Both look up the player's
 * commander afresh through commander() each time, since it can be absent. The buddy's pointer
 * handlers only set or clear a flag; onFrame() turns that flag into a skill panel once the input
 * manager reports a drag. The button keeps its own raised flag and asks for the movement through
 * HudRequests. The pointer and click handlers do nothing while their part is locked.
 */
#include "battle/hud/buddies/buddy.h"

#include "app/input/input_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/hud/panels/sphere_btn.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/hud/skillinfo/skill_info_parameters.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/input/relays.h"

REGISTER_COMPONENT(ui::battle::Buddy);
REGISTER_COMPONENT(ui::battle::BuddyBtn);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using Defs = bt::BattleDefs;
// The skill panels stand above the buddy, near the screen's middle.
constexpr float kSkillInfoLift = 24;

Ptr<bt::MemberData::Dravel> commander() {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getPlayerMemberData() : nullptr;
  return member ? member->dravel : nullptr;
}

}  // namespace

// The buddy.

bool Buddy::initialize(Ref<BuddySlot> parentslot) {
  // Dropping the old relays first keeps a repeated call from leaving two sets on the icon, which
  // would run each handler twice.
  release();
  const Ref<SceneObject> icon = m_icon->object();
  using Trigger = engine::ButtonMessage::Trigger;
  // Sliding off the icon stops asking about the buddy, as letting go does.
  engine::ButtonMessage::add(icon, Trigger::OnMouseOver, object(), "onMouseOver");
  engine::ButtonMessage::add(icon, Trigger::OnMouseOut, object(), "onMouseOut");
  m_parentslot = std::move(parentslot);
  // Starts locked and hidden: pointer events do nothing until setLock(false), and update() decides
  // whether the object shows.
  m_is_lock = true;
  object()->setActive(false);
  return true;
}

void Buddy::release() {
  if (m_icon) {
    m_icon->setDataFromBuddyInfo(nullptr);
    for (const auto& relay : m_icon->object()->getComponents<engine::ButtonMessage>()) {
      destroy(Ref<Component>(relay));
    }
  }
  m_buddy_type = BATTLE5_BUDDY_TYPE::NONE;
  m_update_skillinfo = false;
  m_is_lock = true;
}

void Buddy::set(const Ptr<bt::HandsData::BuddySlot>& buddyslot) {
  m_buddy_type = buddyslot ? buddyslot->buddy.buddy_type : BATTLE5_BUDDY_TYPE::NONE;
  update();
  // A press begun on the former buddy ends here, so its pending request does not open a panel for
  // the new one.
  m_update_skillinfo = false;
}

void Buddy::clear() { set(nullptr); }

void Buddy::update() {
  const auto dravel = commander();
  // A buddy type alone is not enough: the hand must also hold a slot for it. Otherwise the object
  // hides and the icon gets NONE, while m_buddy_type keeps its value, so a later update() can show
  // the buddy again.
  const bool is_shown =
      !isEmpty() && dravel && dravel->hands_data && dravel->hands_data->getBuddySlot(m_buddy_type);
  object()->setActive(is_shown);
  m_icon->setDataForBattle(Defs::getPlayerMemberType(),
                           is_shown ? m_buddy_type : BATTLE5_BUDDY_TYPE::NONE);
}

bool Buddy::isAnimEnd() const {
  const auto anim = m_icon->getComponent<Animation>();
  return !anim || !anim->isPlaying();
}

void Buddy::onMouseOver() {
  if (m_is_lock) return;
  const auto dravel = commander();
  m_update_skillinfo =
      !isEmpty() && dravel && dravel->hands_data && dravel->hands_data->getBuddySlot(m_buddy_type);
}

void Buddy::onMouseOut() {
  if (m_is_lock) return;
  m_update_skillinfo = false;
  if (const auto panels = SkillInfoPanelMgr::getInstance()) panels->hide();
}

void Buddy::onFrame() {
  if (!m_update_skillinfo || !inputMgr().isDrag()) return;
  ::battle::SkillParameterCacheRunner::Start(skillInfoParameterCreator(), Ref<Component>(this),
                                             bind(this, [this](bool) {
                                               // The parameters may arrive after the pointer has
                                               // left, so the flag is tested again. It is cleared
                                               // once the panel shows: onFrame() can have started
                                               // several requests by then, and the later ones must
                                               // find nothing to do.
                                               if (!m_update_skillinfo) return;
                                               showSkillInfo(true);
                                               m_update_skillinfo = false;
                                             }));
}

void Buddy::showSkillInfo(bool is_show) {
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (!panels) return;
  panels->setFromBuddy(this);
  if (is_show) {
    // On a 960 by 640 screen this gives (480, 24 - 320, 0) = (480, -296, 0), before
    // m_skillinfo_revise_pos is added.
    const Vec3 pos = Vec3{Global::UISCREEN_W() / 2, kSkillInfoLift - Global::UISCREEN_H() / 2, 0} +
                     m_skillinfo_revise_pos;
    panels->initPos();
    panels->setTransform(Global::getAnchor(Global::ANCHOR::LT), true, true);
    panels->setLocalPos(pos);
    panels->addRevisePos();
  }
  panels->showBurstBuff(is_show);
}

// The buddy button.

void BuddyBtn::onCreate() {
  TComponentSingleton<BuddyBtn>::onCreate();
  m_is_up = false;
  m_is_lock = true;
  updateShow();
}

void BuddyBtn::updateShow() {
  // The button's first child marks a burst within reach.
  if (object()->childCount() == 0) return;
  const auto dravel = commander();
  object()->child(0)->setActive(dravel && dravel->is_can_burst);
}

void BuddyBtn::updownHandSlotSet(bool is_up) {
  // The request below carries no direction, so an unchanged state must not send one, and the flag
  // is set first for whoever reads is_up() while the request is handled.
  if (is_up == m_is_up) return;
  m_is_up = is_up;
  // The presentation raises or lowers the hand, and the enemies' marks with it.
  HudRequests::updown_hand_slot_set();
}

void BuddyBtn::update() {
  updateShow();
  updownHandSlotSet(false);
}

void BuddyBtn::inout(bool is_in) {
  if (!m_anim) return;
  const std::string_view clip = is_in ? IN_ANIM_NAME : OUT_ANIM_NAME;
  // Asking again for the clip that is already running leaves it alone, so repeated calls do not
  // start it over.
  if (m_anim->isPlaying(clip)) return;
  m_anim->stop();
  m_anim->play(clip);
}

bool BuddyBtn::isAnimEnd() const { return !m_anim || !m_anim->isPlaying(); }

void BuddyBtn::SetBuddy(bool is_buddy) {
  m_btn_buddy_img->object()->setActive(is_buddy);
  m_btn_img->object()->setActive(!is_buddy);
}

void BuddyBtn::notifyInputStart() {
  updateShow();
  updownHandSlotSet(false);
  m_is_lock = false;
}

void BuddyBtn::notifyInputEnd() {
  // Lowers the flag without a request; a following updownHandSlotSet(false) then returns early.
  m_is_up = false;
  m_is_lock = true;
}

void BuddyBtn::onClick() {
  if (m_is_lock) return;
  const auto panels = DravelPanelSet::getInstance();
  const auto backToNormal = [&] {
    if (panels && panels->_display() == DravelPanelSet::DISPLAY::HOLD) {
      panels->setDisplay(DravelPanelSet::DISPLAY::NORMAL);
    }
  };
  // Outside manual operation a click only takes the panels out of HOLD; the hand does not move.
  if (!Defs::isManualDravelOperateMode()) return backToNormal();
  const auto hand = HandSlotSet::getInstance();
  // A click during either animation is dropped, not queued, so the hand is not turned round
  // halfway.
  if (!isAnimEnd() || (hand && !hand->isAnimEnd())) return;
  // Before the hand goes up its present display is undone: spheres go back to cards, and a card
  // display has its slots cancelled. Going down needs none of this.
  if (!m_is_up) {
    backToNormal();
    if (hand && hand->_display() == HandSlotSet::DISPLAY::SPHERE) {
      if (const auto spheres = SphereBtn::getInstance())
        spheres->setMode(SphereBtn::MODE::CARD, false);
    } else if (hand && hand->_display() == HandSlotSet::DISPLAY::CARD) {
      hand->cancelHandSlots(false);
    }
  }
  updownHandSlotSet(!m_is_up);
}

}  // namespace ui::battle
