/*
 * Holds the setup half of the battle rules and picks which extend set of a skill applies to a
 * commander. Commanders are stored first, then their cards by slot, since a card for an unset
 * member is refused. The choice then tests each set's conditions against that stored deck, so it
 * reflects only the cards set so far.
 */
#include "sandbox/rules/arbiter.h"

namespace rules {

using namespace battle;

namespace {

using Slot = BATTLE5_CARD_TYPE;

// Whether one of the first two parameters, where a deck condition names what it counts, is this.
bool names(const OrderParams& params, int64_t value) {
  // Zero never matches, so a parameter left at 0 names nothing.
  return value != 0 && (params[0] == value || params[1] == value);
}

// An attribute matches whole or by either part: 302 is named by 302, 3 or 2. Below 100 the
// quotient is 0, which `names` rejects.
bool namesAttr(const OrderParams& params, ATTR attr) {
  const auto [first, second] = std::div(toInt(attr), 100);
  return names(params, toInt(attr)) || names(params, first) || names(params, second);
}

bool namesTag(const OrderParams& params, const CardData& card) {
  return std::ranges::any_of(card.profile.tagid, [&](int32_t tag) { return names(params, tag); });
}

// Whether a condition on the deck counts this card. No other condition counts any.
bool counts(const SkillExtendData::SkillExtendOrderData& condition, Slot slot,
            const CardData& card) {
  const OrderParams& params = condition.order_param;
  const SkillData::SkillBase& skill = card.normal_skill.skill_base;
  const bool is_main = slot <= Slot::CARD10;

  using enum SKILL_EXTEND_EXEC_ORDER;
  switch (condition.order) {
    case SELF_MAIN_DECK_ATTR: return is_main && namesAttr(params, skill.attr);
    case SELF_MAIN_DECK_SKILL_KIND: return is_main && names(params, toInt(skill.kind));
    case SELF_MAIN_DECK_TAG: return is_main && namesTag(params, card);
    case SELF_SUPPORT_DECK_TAG: return !is_main && namesTag(params, card);
    case SELF_ALL_DECK_TAG: return namesTag(params, card);
    default: return false;
  }
}

}  // namespace

bool Arbiter::Commander::meets(const SkillExtendData::SkillExtendOrderData& condition) const {
  if (condition.order == SKILL_EXTEND_EXEC_ORDER::NONE) return true;
  if (condition.order == SKILL_EXTEND_EXEC_ORDER::SELF_DRAVEL_TYPE) {
    return condition.order_param[0] == toInt<DRAVEL_TYPE>(user.dravel_type);
  }
  // The third parameter is the least number of matching cards, raised to 1 so that 0 still needs
  // one. An order that `counts` doesn't handle finds 0 cards and so fails.
  const int64_t needed = std::max<int64_t>(condition.order_param[2], 1);
  return needed <= std::ranges::count_if(cards, [&](const auto& entry) {
           return counts(condition, entry.first, entry.second);
         });
}

bool Arbiter::setUser(BATTLE5_MEMBER_TYPE member, const UserSetData& data) {
  if (member < BATTLE5_MEMBER_TYPE::USER1 || member > BATTLE5_MEMBER_TYPE::ENEMY4) return false;
  // A slot without a commander takes no part: it is out from the start.
  m_commanders[member] = {.user = data.user, .is_out = data.user.hp_max <= 0};
  m_last_user = member;
  // Each call restarts the random sequence, so the last commander's seed decides the rolls.
  m_random.seed(data.seed);
  return true;
}

bool Arbiter::setCard(BATTLE5_MEMBER_TYPE member, Slot slot, const CardData& card) {
  if (!m_commanders.contains(member) || slot < Slot::CARD1 || slot > Slot::SUPPORT_CARD10)
    return false;
  m_commanders[member].cards[slot] = card;
  return true;
}

int32_t Arbiter::extendIndex(BATTLE5_MEMBER_TYPE member, const SkillData& skill) const {
  // An unset member is judged as a default commander without cards, so conditions that count cards
  // fail.
  const Commander nobody;
  const Commander& commander = m_commanders.contains(member) ? m_commanders.at(member) : nobody;
  const auto holds = [&](const auto& condition) { return commander.meets(condition); };

  const auto& extends = skill.skill_base.extend;
  int32_t best = -1;
  for (int32_t i = 0; i < std::ssize(extends); ++i) {
    // A set without conditions passes, as `all_of` is true for an empty list.
    if (extends[i].roleid == 0 || !std::ranges::all_of(extends[i].extend_order, holds)) continue;
    // The strict comparison keeps the earlier set on a tie: priorities 1, 3, 3 give index 1.
    if (best < 0 || extends[i].priority > extends[best].priority) best = i;
  }
  return best;
}

}  // namespace rules
