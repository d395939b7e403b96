// Summons: an alchemist's cards call companions that fight in the free places of the party.

#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/arbiter_out.h"

namespace rules {

using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;

constexpr std::array kPlaces = {Member::USER2, Member::USER3, Member::USER4};

}  // namespace

void Arbiter::setSummons(Card card, const SummonsData& summons) {
  const auto found = m_commanders.find(m_last_user);
  if (found == m_commanders.end() || summons.summonsid == 0) return;
  found->second.summons[card] = summons;
}

void Arbiter::setSummonsCard(Card card, const CardData& play) {
  const auto found = m_commanders.find(m_last_user);
  if (found != m_commanders.end()) found->second.summons_cards[card] = play;
}

Member Arbiter::freePlace() const {
  for (const Member place : kPlaces) {
    const auto found = m_commanders.find(place);
    // A place set without a commander takes no part, and a summons may be called into it.
    // So may one whose summons has fallen.
    if (found == m_commanders.end() || (found->second.is_out && found->second.user.hp_max <= 0) ||
        (found->second.summoner != Member::NONE && !found->second.isAlive())) {
      return place;
    }
  }
  return Member::NONE;
}

bool Arbiter::callSummons(Out& out, Member member, Commander& commander, Card card) {
  const auto summons = commander.summons.find(card);
  const Member place = freePlace();
  if (summons == commander.summons.end() || place == Member::NONE) return false;
  dismissSummons(place);
  std::erase(commander.hand, card);
  placeHand(commander);
  const SummonsData data = summons->second;
  const CardData& called_by = commander.cards.at(card);
  // The summons fights with its summons card, alone in its deck.
  CardData play =
      commander.summons_cards.contains(card) ? commander.summons_cards.at(card) : called_by;
  Commander called{.summoner = member, .summoned_by = card};
  called.user.hp = called.user.hp_max = std::max(data.hp, 1);
  called.user.atkp = data.atkp;
  called.user.intp = data.intp;
  called.user.mndp = data.mndp;
  called.user.dravel_type = DRAVEL_TYPE::NULL_;
  called.hp = called.user.hp_max;
  called.cards[Card::CARD1] = play;
  called.pile = {Card::CARD1};
  called.cost = commander.cost;
  // The place learns its card before the summons comes, so that its panel can show it.
  out.add(cmd::CARD{.member = place,
                    .card_type = Card::CARD1,
                    .card_id = called_by.cardid,
                    .card_lv = called_by.lv});
  out.add(cmd::SUMMONS_EXEC{.member = place, .card_type = card, .summons_id = data.summonsid});
  out.add(cmd::BASE_PARAM{.member = place,
                          .hp_max = called.user.hp_max,
                          .atkp = called.user.atkp,
                          .intp = called.user.intp,
                          .mndp = called.user.mndp,
                          .limit_atkp = called.user.atkp,
                          .limit_intp = called.user.intp,
                          .limit_mndp = called.user.mndp});
  out.add(cmd::HP{.member = place, .hp_max = called.user.hp_max, .hp = called.hp});
  m_commanders[place] = std::move(called);
  return true;
}

// Told at each user phase while a commander has a summons to call and a place for it.
void Arbiter::summonsCondition(Out& out) {
  const bool can_call = freePlace() != Member::NONE;
  for (const auto& [member, commander] : m_commanders) {
    if (can_call && commander.isAlive() && !commander.summons.empty()) {
      out.add(cmd::SUMMONS_PLAY_CONDITION{});
      return;
    }
  }
}

void Arbiter::dismissSummons(Member member) {
  const auto found = m_commanders.find(member);
  if (found == m_commanders.end() || found->second.summoner == Member::NONE) return;
  const auto summoner = m_commanders.find(found->second.summoner);
  if (summoner != m_commanders.end()) summoner->second.discard.push_back(found->second.summoned_by);
  m_commanders.erase(found);
}

}  // namespace rules
