/*
 * Turns battle commands of an event script into waits that end when the player has done the step.
 * A known command raises its flag and suspends the script, and isWait then compares the raised
 * flags with the state of the battle and lowers those that are met. Two steps are caught by
 * callbacks instead of being read from that state: the playing of cards and the press of the
 * confirmation button. Outside a battle a new wait fails and the pending ones are dropped.
 */
#include "story/events/npc_event_scriptor.h"

#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/hud/panels/sphere_btn.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/hands_data.h"
#include "battle/state/member_data.h"

namespace {

using RES = ScriptorBase::RES;
using WAIT = NPCEventScriptor::WAIT;

// The array size is written out, so a new command changes it too. A wait without its own case in
// isDone takes the default there and ends at the next isWait.
constexpr std::array<std::pair<std::string_view, WAIT>, 10> kCommands = {{
    {"WaitBattleSelectCard", WAIT::SELECT_CARD},
    {"WaitBattleDecideCard", WAIT::DECIDE_CARD},
    {"WaitBattleDecideAct", WAIT::DECIDE_ACT},
    {"WaitBattleTransSkillWndOpen", WAIT::TRANS_SKILL_WND_OPEN},
    {"WaitBattleTransSkillSelect", WAIT::TRANS_SKILL_SELECT},
    {"WaitBattleTransSkillTargetSelect", WAIT::TRANS_SKILL_TARGET_SELECT},
    {"WaitBattleTransConfirm", WAIT::TRANS_CONFIRM},
    {"WaitBattleSummonBtn", WAIT::SUMMON_BTN},
    {"WaitBattleSelectCardChain", WAIT::SELECT_CARD_CHAIN},
    {"WaitBattleDecideCardChain", WAIT::DECIDE_CARD_CHAIN},
}};

bool isInBattle() {
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  return battles && battles->_is_battle();
}

// Null as soon as one link is missing: the manager, the player's member, its dravel or the hands.
Ptr<battle::HandsData> playerHands() {
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
  const Ptr<battle::MemberData> self = params ? params->getPlayerMemberData() : nullptr;
  return self && self->dravel ? self->dravel->hands_data : nullptr;
}

}  // namespace

void NPCEventScriptor::clear() {
  // Dropped unended, as when its file is missing, it still lets the battle that waits go on.
  if (isPlay() && !isEnd()) end();
  m_waits.fill(false);
  m_num = 0;
  m_is_act_decided = false;
  unhookConfirm();
  Scriptor::clear();
}

RES NPCEventScriptor::execFunctionCommand(std::string_view cmd) {
  const auto found = std::ranges::find(kCommands, cmd, &std::pair<std::string_view, WAIT>::first);
  // Names not in the table go to the base class, so its own commands keep working in these
  // scripts.
  if (found == kCommands.end()) return Scriptor::execFunctionCommand(cmd);
  return waitFor(found->second);
}

RES NPCEventScriptor::waitFor(WAIT wait) {
  if (!isInBattle()) return RES::FAILURE;
  // Both chain waits share m_num, and a command without a number counts as 0.
  if (wait == WAIT::SELECT_CARD_CHAIN || wait == WAIT::DECIDE_CARD_CHAIN)
    m_num = popInt().value_or(0);
  if (wait == WAIT::DECIDE_ACT) {
    // Reset before listening, so that a play from an earlier wait does not end this one.
    m_is_act_decided = false;
    ui::battle::HudRequests::card_play += bind(this, &NPCEventScriptor::onCardPlay);
  }
  m_waits.at(toInt(wait)) = true;
  if (wait == WAIT::TRANS_CONFIRM) hookConfirm();
  return RES::SUSPENSION;
}

void NPCEventScriptor::onCardPlay() { m_is_act_decided = true; }

void NPCEventScriptor::hookConfirm() {
  // isWait calls this again for as long as the wait lasts; the check keeps the handler from being
  // added twice.
  if (m_confirm_dialog) return;
  const auto slots = ui::battle::BuddySlotSet::getInstance();
  m_confirm_dialog = slots ? slots->_burstSkillConfirmDlg() : nullptr;
  if (m_confirm_dialog)
    m_confirm_dialog->onLeftButtonFunc += bind(this, &NPCEventScriptor::onConfirmed);
}

void NPCEventScriptor::unhookConfirm() {
  if (m_confirm_dialog)
    m_confirm_dialog->onLeftButtonFunc -= bind(this, &NPCEventScriptor::onConfirmed);
  m_confirm_dialog = nullptr;
}

// Lowers the flag itself, because isDone never reports this wait as done.
void NPCEventScriptor::onConfirmed() {
  m_waits.at(toInt(WAIT::TRANS_CONFIRM)) = false;
  unhookConfirm();
}

bool NPCEventScriptor::isDone(WAIT wait) const {
  // Missing hands count as no cards, so the card waits stay pending.
  const Ptr<battle::HandsData> hands = playerHands();
  const auto selected = [&] { return hands ? std::ssize(hands->getSelectHandSlots()) : 0; };
  const auto decided = [&] { return hands ? std::ssize(hands->getDecideHandSlots()) : 0; };
  switch (wait) {
    case WAIT::SELECT_CARD: return selected() >= 1;
    case WAIT::DECIDE_CARD: return decided() >= 1;
    // Strictly more than the number: with m_num at 2, the third selected card ends the wait.
    case WAIT::SELECT_CARD_CHAIN: return selected() > m_num;
    case WAIT::DECIDE_CARD_CHAIN: return decided() > m_num;
    case WAIT::DECIDE_ACT: return m_is_act_decided;
    // The burst-skill slots are open, a skill is chosen, aimed, and its confirmation is asked.
    case WAIT::TRANS_SKILL_WND_OPEN: {
      const auto slots = ui::battle::BuddySlotSet::getInstance();
      return slots && slots->object()->activeInHierarchy();
    }
    // Without the player's hands there is no choice to wait for.
    case WAIT::TRANS_SKILL_SELECT: return !hands || hands->burstskill_decide.isSelect();
    case WAIT::TRANS_SKILL_TARGET_SELECT:
      return !hands ||
             (hands->burstskill_decide.isSelect() && hands->burstskill_decide.isTargetMax());
    // Only its button ends it (onConfirmed).
    case WAIT::TRANS_CONFIRM: return false;
    // Until the player has switched the hand to the summons; a battle without the button has
    // nothing to wait for.
    case WAIT::SUMMON_BTN: {
      const auto summons = ui::battle::SummonsBtn::getInstance();
      return !summons || summons->isSummonMode();
    }
    default: return true;
  }
}

// More than a query: each call also lowers the flags that are met and detaches their callbacks.
bool NPCEventScriptor::isWait() {
  const bool in_battle = isInBattle();
  if (m_waits.at(toInt(WAIT::TRANS_CONFIRM))) hookConfirm();
  for (int32_t i = 0; i < toInt(WAIT::sizeof_WAIT); ++i) {
    if (!m_waits[i]) continue;
    // Leaving the battle ends every raised wait, even the confirmation.
    if (!in_battle || isDone(static_cast<WAIT>(i))) {
      m_waits[i] = false;
      if (static_cast<WAIT>(i) == WAIT::DECIDE_ACT) {
        ui::battle::HudRequests::card_play -= bind(this, &NPCEventScriptor::onCardPlay);
      }
      if (static_cast<WAIT>(i) == WAIT::TRANS_CONFIRM) unhookConfirm();
    }
  }
  // Several flags may be up together; the script goes on only when all are down and the base class
  // has nothing to wait for.
  return Scriptor::isWait() || std::ranges::any_of(m_waits, std::identity());
}
