/*
 * Carries a burst skill from its selection to its execution. selectDecide() stores the skill in
 * the commander's burstskill_decide and tells the hand, the panels and the enemies what it aims
 * at. selectTarget() adds to that record, and once it is full the confirmation opens or, with
 * confirmation off, the skill is sent at once. Sending clears the choice and raises a touch wall,
 * which falls after the player's own answer is staged, when input ends or when the set is
 * destroyed.
 */
#include "battle/hud/buddies/buddy_slot_set.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/io/stored_settings.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(ui::battle::BuddySlot);
REGISTER_COMPONENT(ui::battle::BurstSkillSlot);
REGISTER_COMPONENT(ui::battle::BuddySlotSet);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using SE = Sound::SE_ID;
using BUDDY = BATTLE5_BUDDY_TYPE;
using TARGET_STATE = bt::TARGET_STATE;
constexpr std::string_view kBurstCall = "battle5_api_burst_skill_exec";
// A room answers every member's burst skill under this name, the player's own among them.
constexpr std::string_view kRoomBurstAnswer = "RecvApiBurstSkillExecR";
// The last index of the message text that set() shows: 0 when the commander is missing or not the
// player's own, 1 when it is the player's own but cannot use a burst skill.
constexpr int32_t kNotOwnCommander = 0;
constexpr int32_t kNotBursting = 1;
constexpr float kConfirmZ = -191;

Ptr<bt::MemberData::Dravel> commander() {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getPlayerMemberData() : nullptr;
  return member ? member->dravel : nullptr;
}

// Takes the target marks off the panels and tells the enemies that the selection is over. The hand
// is not touched, so each caller notifies it separately.
void panelsOff() {
  if (const auto panels = DravelPanelSet::getInstance()) {
    panels->setTarget(TARGET_STATE::OFF);
    panels->setAllTarget(TARGET_STATE::OFF);
  }
  if (const auto enemies = EnemySet::getInstance()) enemies->notifySelectCancel();
}

}  // namespace

// The slots.

void BuddySlot::set() {
  if (!m_buddy) return;
  const auto dravel = commander();
  m_buddy->set(dravel ? dravel->hands_data->getBuddySlot(m_index) : nullptr);
}

void BurstSkillSlot::set() {
  if (m_burstskill) m_burstskill->set(m_index);
}

void BurstSkillSlot::updateSelect() {
  if (m_burstskill) m_burstskill->updateSelect();
}

void BurstSkillSlot::notifyBurstSkillExec() {
  if (m_burstskill) m_burstskill->notifyBurstSkillExec();
}

void BurstSkillSlot::notifyInputStart() {
  if (m_burstskill) m_burstskill->notifyInputStart();
}

// The set.

bool BuddySlotSet::initialize() {
  release();
  // A setting that was never stored counts as on, since the default is 1.
  m_is_confirm_burstskill = StoredSettings::getInt(CONFIRM_SETTING, 1) != 0;
  const auto battles = bt::BattleMgr::getInstance();
  // A tutorial, or a missing battle manager, forces the confirmation on whatever the setting says.
  if (!battles || battles->_is_tutorial()) m_is_confirm_burstskill = true;
  if (m_buddyslot) m_buddyslot->initialize(0);
  for (size_t i = 0; i < m_burstskillslots.size(); ++i) {
    if (m_burstskillslots[i]) m_burstskillslots[i]->initialize(static_cast<int32_t>(i));
  }
  // Once the window has arrived, a later initialize() reuses it. It comes through a callback, so
  // the other methods must expect the reference to be empty until then.
  if (m_is_confirm_burstskill && !m_burstskillconfirm_dialog) {
    UIMgr::create<ui::cmn::CmnWindow02>(
        CONFIRM_TEMPLATE, Placement(Global::ANCHOR::C, Global::LAYER::TOP),
        bind(this,
             [this](Ref<ui::cmn::CmnWindow02> dialog) {
               m_burstskillconfirm_dialog = dialog;
               const Ref<SceneObject> obj = dialog->object();
               obj->setActive(false);
               const Vec3 pos = obj->localPosition();
               obj->set_localPosition({pos.x, pos.y, kConfirmZ});
               // If the window closed itself before the button handlers ran, both would return
               // early, because they act only while it is open. They close it themselves.
               dialog->SetAutoClose(false);
               dialog->SetLeftButtonText(StrTable::getString(StrTable::COMMON, 0, 0));
               dialog->SetRightButtonText(StrTable::getString(StrTable::COMMON, 0, 10));
               dialog->SetBodyText(StrTable::getString(StrTable::BATTLE, 12, 0));
               dialog->onLeftButtonFunc += bind(this, &BuddySlotSet::onExecBurstSkill);
               dialog->onRightButtonFunc += bind(this, &BuddySlotSet::onCancelBurstSkill);
               // Going back means the same as the right button: the whole choice is withdrawn.
               dialog->notifyBackFunc += bind(this, &BuddySlotSet::onCancelBurstSkill);
               dialog->NotifyBackCloseFlgChange(false);
             }),
        Ref<Object>(this));
  }
  return true;
}

void BuddySlotSet::release() {
  if (m_buddyslot) m_buddyslot->release();
  for (const auto& slot : m_burstskillslots) {
    if (slot) slot->release();
  }
}

void BuddySlotSet::set() {
  const auto dravel = commander();
  const bool usable = dravel && dravel->isUseBurstSkill();
  m_msg_grp.obj->setActive(!usable);
  if (!usable) {
    const bool own = dravel && dravel->isSelf();
    m_msg_grp.lbl->set_text(
        StrTable::getString(StrTable::BATTLE, 13, own ? kNotBursting : kNotOwnCommander));
  }
  if (m_buddyslot) m_buddyslot->set();
  for (const auto& slot : m_burstskillslots) {
    if (slot) slot->set();
  }
  update();
}

void BuddySlotSet::update() {
  if (m_buddyslot) m_buddyslot->update();
  for (const auto& slot : m_burstskillslots) {
    if (slot) slot->update();
  }
  // One recharging skill of the buddy is enough to move the message to recharge_pos; empty skills
  // do not count. Without a commander or a buddy it stands at pos.
  bool recharging = false;
  if (const auto dravel = commander()) {
    if (const auto buddy = dravel->hands_data->getBuddySlot(BUDDY::BUDDY1)) {
      recharging = std::ranges::any_of(buddy->buddy.skills, [](const auto& skill) {
        return !skill.isEmpty() && skill.isReCharge();
      });
    }
  }
  m_msg_grp.obj->set_localPosition(recharging ? m_msg_grp.recharge_pos : m_msg_grp.pos);
}

Ref<BurstSkill> BuddySlotSet::getBurstSkill(BATTLE5_BURST_SKILL_SLOT skill_slot) const {
  for (const auto& slot : m_burstskillslots) {
    if (slot && slot->burstskill() && slot->burstskill()->skill_slot() == skill_slot) {
      return slot->burstskill();
    }
  }
  return nullptr;
}

void BuddySlotSet::selectDecide(Ref<BurstSkill> burstskill) {
  const auto dravel = commander();
  if (!burstskill || !dravel || !dravel->isUseBurstSkill()) return;
  auto& hands = *dravel->hands_data;
  const auto* skill = hands.getBurstSkill(BUDDY::BUDDY1, burstskill->skill_slot());
  if (!skill || skill->isEmpty()) return;
  // Withdraws the skill decided before. The stored index counts from 0 and the slot values from 1,
  // so index 0 becomes slot value 1; a negative index means none. This comes before the gauge
  // test, so choosing a skill that cannot be used still withdraws the earlier one.
  if (hands.last_burstskill_idx >= 0) {
    selectCancel(
        getBurstSkill(static_cast<BATTLE5_BURST_SKILL_SLOT>(hands.last_burstskill_idx + 1)));
  }
  if (!skill->isUse(dravel->burst_gauge)) {
    Sound::onShotSE(SE::BUTTON_ERROR, 1.0f);
    return;
  }
  burstskill->decide();
  const auto row = burstskill->skill_csvdata();
  // Stored before the hand, the panels and the enemies are told, so that a listener reading the
  // record finds this skill and not the last one. Without a master row the target falls back to
  // SELF.
  hands.burstskill_decide.initialize(burstskill->skill_slot(), row);
  const SKILL_TARGET target = row ? row->target : SKILL_TARGET::SELF;
  const auto hand = HandSlotSet::getInstance();
  if (hand) hand->notifySelectDecide(target);
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifySelectDecide(target);
  if (const auto enemies = EnemySet::getInstance()) enemies->notifySelectDecide(target);
  // Fewer cards may be open to the skill than it asks for. With a target_num of 3 and two cards
  // marked ON it becomes 2, so the choice is not left waiting for a third card. The count comes
  // after notifySelectDecide(), because it reads the marks the cards carry then.
  if (target == SKILL_TARGET::HAND_SELECT && hand) {
    int32_t marked = 0;
    for (const auto& slot : hand->handslots()) {
      if (slot && slot->hand() && slot->hand()->target_state() == TARGET_STATE::ON) ++marked;
    }
    auto& decide = hands.burstskill_decide;
    decide.target_num = std::min(decide.target_num, marked);
  }
}

void BuddySlotSet::selectCancel(Ref<BurstSkill> burstskill) {
  // Without a skill nothing is withdrawn here, not even the marks or the confirmation;
  // selectCancelAll() clears those without needing one.
  if (!burstskill) return;
  burstskill->cancel();
  if (const auto dravel = commander()) dravel->hands_data->burstskill_decide.clear();
  if (const auto hand = HandSlotSet::getInstance()) hand->notifySelectCancel();
  panelsOff();
  opencloseBurstSkillConfirmDialog(false);
}

void BuddySlotSet::selectCancelAll() {
  // The data is cleared before the display is refreshed; the other way round, the slots could
  // still read the old choice.
  if (const auto dravel = commander()) dravel->hands_data->clearSelectBuddy();
  updateBuddySelect();
}

void BuddySlotSet::updateBuddySelect() {
  for (const auto& slot : m_burstskillslots) {
    if (slot) slot->updateSelect();
  }
  if (const auto hand = HandSlotSet::getInstance()) hand->notifySelectCancel();
  panelsOff();
  opencloseBurstSkillConfirmDialog(false);
}

void BuddySlotSet::afterTargetPicked(bool is_member) {
  Sound::onShotSE(SE::BATTLE_TARGET_DECIDE, 1.0f);
  // Only the side the target came from is refreshed: the panels for a member, the hand for a card.
  if (is_member) {
    if (const auto panels = DravelPanelSet::getInstance()) panels->notifyUpdateTarget();
  } else if (const auto hand = HandSlotSet::getInstance()) {
    hand->notifyUpdateTarget();
  }
  const auto dravel = commander();
  // Tested after the target has been added, so the last pick leads straight to the confirmation.
  if (dravel && dravel->hands_data->burstskill_decide.isTargetMax()) confirmBurstSkill();
}

void BuddySlotSet::selectTarget(BATTLE5_MEMBER_TYPE target_member_type) {
  const auto dravel = commander();
  if (!dravel) return;
  auto& decide = dravel->hands_data->burstskill_decide;
  // A full choice takes no more targets; otherwise a further pick while the confirmation is open
  // would change what is being confirmed.
  if (decide.isTargetMax()) return;
  decide.addTarget(toInt(target_member_type));
  afterTargetPicked(true);
}

void BuddySlotSet::selectTarget(BATTLE5_CARD_TYPE target_card_type) {
  const auto dravel = commander();
  if (!dravel) return;
  auto& decide = dravel->hands_data->burstskill_decide;
  if (decide.isTargetMax()) return;
  decide.addTarget(toInt(target_card_type));
  afterTargetPicked(false);
}

void BuddySlotSet::removeTarget(BATTLE5_CARD_TYPE target_card_type) {
  const auto dravel = commander();
  if (!dravel) return;
  auto& decide = dravel->hands_data->burstskill_decide;
  // A card can be taken back only while picks are still missing. With two targets to choose, the
  // first can be removed until the second is picked; after that the whole choice has to be
  // withdrawn.
  if (decide.isTargetMax()) return;
  decide.removeTarget(toInt(target_card_type));
  Sound::onShotSE(SE::BATTLE_TARGET_DECIDE, 1.0f);
  if (const auto hand = HandSlotSet::getInstance()) hand->notifyUpdateTarget();
}

// While the window is still loading nothing opens: the choice stays aimed until it is withdrawn.
void BuddySlotSet::confirmBurstSkill() {
  if (!m_is_confirm_burstskill) return onExecBurstSkill();
  opencloseBurstSkillConfirmDialog(true);
}

void BuddySlotSet::onExecBurstSkill() {
  // With confirmation on, a call counts only while the window is open or about to open, so a
  // repeat after it has closed sends nothing. Without confirmation there is no window to test.
  if (m_is_confirm_burstskill && !isOpenBurstSkillConfirmDialog()) return;
  // The touch wall drops once the skill's answer has been staged, or at the end of the input; the
  // answer is listened for before the skill is sent.
  if (const auto results = bt::BattleResultCmdMgr::getInstance()) {
    results->events().batch += bind(this, &BuddySlotSet::onBatch);
  }
  // The skill goes out while the hand's data still holds it and its targets; selectCancelAll()
  // below clears both, so the order must stay.
  HudRequests::burst_skill_exec();
  opencloseBurstSkillConfirmDialog(false);
  selectCancelAll();
  for (const auto& slot : m_burstskillslots) {
    if (slot) slot->notifyBurstSkillExec();
  }
  if (const auto hand = HandSlotSet::getInstance()) {
    hand->notifyTargetDecide(bt::SELECT_KIND::BURST_SKILL);
  }
  panelsOff();
  ScreenEffectMgr::Instance()->wall();
  // Remembers that this set put up the wall, so dropWall() can be called from several places and
  // still act only on a wall raised here.
  m_is_wall = true;
}

// The answer to the player's own burst skill: the rules engine's, or the room's that names the
// player's commander first (a team-mate's does not answer it).
bool BuddySlotSet::isOwnBurstAnswer(const bt::ResultCmdGroup& group) {
  if (group.name == kBurstCall) return true;
  // The empty list is ruled out first, because the line below reads its front element.
  if (group.name != kRoomBurstAnswer || group.res_cmd_list.empty()) return false;
  return bt::BattleDefs::isPlayerMemberType(
      bt::BattleDefs::cnvMemberType(group.res_cmd_list.front().firstMember()));
}

void BuddySlotSet::onBatch(const bt::CommandBatch& batch) {
  // Other batches pass by and leave the handler bound, so it goes on waiting for the player's own
  // answer.
  if (!batch.group || !isOwnBurstAnswer(*batch.group)) return;
  if (const auto results = bt::BattleResultCmdMgr::getInstance()) {
    // One answer is enough: unbound here, the handler stays quiet until onExecBurstSkill() binds
    // it again.
    results->events().batch -= bind(this, &BuddySlotSet::onBatch);
  }
  batch.stage.whenOver(bind(this, &BuddySlotSet::dropWall));
}

void BuddySlotSet::dropWall() {
  // Reads and clears the flag in one step, so a second call, such as from the input's end after
  // the answer, returns here.
  if (!std::exchange(m_is_wall, false)) return;
  ScreenEffectMgr::Instance()->deleteWall();
}

void BuddySlotSet::onCancelBurstSkill() {
  if (m_is_confirm_burstskill && !isOpenBurstSkillConfirmDialog()) return;
  opencloseBurstSkillConfirmDialog(false);
  selectCancelAll();
}

void BuddySlotSet::opencloseBurstSkillConfirmDialog(bool is_open) {
  if (!m_burstskillconfirm_dialog) return;
  if (is_open == isOpenBurstSkillConfirmDialog()) return;
  if (is_open) {
    m_burstskillconfirm_dialog->Open();
  } else {
    m_burstskillconfirm_dialog->Close();
  }
}

bool BuddySlotSet::isOpenBurstSkillConfirmDialog() const {
  // An opening still pending counts as open: a second request does not open the window twice, and
  // a close at that moment is still passed on.
  return m_burstskillconfirm_dialog &&
         (m_burstskillconfirm_dialog->isOpen() || m_burstskillconfirm_dialog->isOpenPending());
}

void BuddySlotSet::notifyInputStart() {
  update();
  for (const auto& slot : m_burstskillslots) {
    if (slot) slot->notifyInputStart();
  }
}

void BuddySlotSet::notifyInputEnd() {
  // The buddy and its skills are locked before the choice is cleared; notifyInput() unlocks them
  // again.
  setLockBuddy(true);
  selectCancelAll();
  opencloseBurstSkillConfirmDialog(false);
  // The wall falls even if the answer is still to come; when that arrives, dropWall() finds the
  // flag already cleared.
  dropWall();
}

void BuddySlotSet::notifyRoomComeback() {
  if (m_buddyslot) m_buddyslot->clear();
  for (const auto& slot : m_burstskillslots) {
    if (slot) slot->clear();
  }
}

void BuddySlotSet::setLockBuddy(bool b) {
  if (m_buddyslot && m_buddyslot->buddy()) m_buddyslot->buddy()->setLock(b);
  for (const auto& slot : m_burstskillslots) {
    if (slot && slot->burstskill()) slot->burstskill()->setLock(b);
  }
}

void BuddySlotSet::onDestroyed() {
  // The wall is held by ScreenEffectMgr and not by this set, so it would otherwise stay up after
  // the set is gone.
  dropWall();
  TComponentSingleton<BuddySlotSet>::onDestroyed();
}

}  // namespace ui::battle
