/*
 * Turns a deck into what the battle rules read, a commander's UserData and one list of card
 * records, and hands both over as USER1. A player's deck is resolved through the card box, while a
 * partner's is converted from the entries it carries. Both take the same path to the same member,
 * so a new hand-over concerns the same place as the one before.
 */
#include "decks/deck_utility.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "net/api/raid/partners.h"
#include "rules/battle_host.h"
#include "rules/card_rules.h"
#include "rules/rules_defs.h"
#include "shared/types/element_or.h"

namespace {

using battle::RulesDefs;

// A record for every slot, the main ones first; all zero where there is no card.
std::vector<battle::CardData> recordsOf(const CardInfos& main, const CardInfos& support) {
  std::vector<battle::CardData> records(battle::CardRules::kDeckCardCount);
  for (int32_t i = 0; i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
    RulesDefs::cnvCardInfo2CardData(records[i], elementOr(main, i));
    // Support card i goes to BATTLE5_CARD_DECK_MAX + i, so the list must have room for two decks
    // of that size.
    RulesDefs::cnvCardInfo2CardData(records[Const::BATTLE5_CARD_DECK_MAX + i],
                                    elementOr(support, i));
  }
  return records;
}

CardInfos asCards(const std::vector<proto::PartnerCardInfo>& partner_cards) {
  CardInfos cards;
  std::ranges::transform(partner_cards, std::back_inserter(cards),
                         CardUtility::ConvPartnerCardInfoToCardInfo);
  return cards;
}

bool handOver(const battle::UserData& user, const std::vector<battle::CardData>& cards) {
  return battle::CardRules::UserSetForSetDeck(BATTLE5_MEMBER_TYPE::USER1, user, cards);
}

}  // namespace

void DeckUtility::cnvDeckInfo2UserData(battle::UserData& user, int32_t cost_initial,
                                       int32_t hold_max, const Ptr<const proto::DeckInfo>& deck,
                                       std::optional<proto::AvatarInfo> avatar, bool is_pvp) {
  if (!deck) return;
  const auto [hp, atkp, intp, mndp] = GetDeckParam(*deck);
  const battle::UserData values{.atkp = atkp,
                                .intp = intp,
                                .mndp = mndp,
                                .job_type = deck->job_type,
                                .dravel_type = deck->dravel_type};
  RulesDefs::setCommander(user, cost_initial, hold_max, values, hp);

  if (!avatar) avatar = cardMgr().GetAvatarDataInfo(deck->dravel_type);
  if (avatar) {
    RulesDefs::setAvatar(user, avatar->costumeid, avatar->avatar_partsids);
  } else if (deck->dravel_type == DRAVEL_TYPE::ALCHEMIST) {
    user.costume_id = RulesDefs::ALCHEMIST_COSTUME_ID;
  }
  if (is_pvp) {
    // Comes last because the costume set above is the fallback when the match has none for this
    // type. The list starts at 0 and the types at 1, so type 1 reads entry 0.
    user.costume_id = elementOr(battle::BattleHost::pvp_costume_ids(), toInt(deck->dravel_type) - 1,
                                user.costume_id);
  }
}

bool DeckUtility::UserSetForSetPlayerDeck(const Ptr<const proto::DeckInfo>& deck_info) {
  battle::UserData user;
  // An absent deck is handed over as well, with a default user, instead of returning early and
  // leaving the rules without word of the change.
  if (!deck_info) return handOver(user, recordsOf({}, {}));

  user.userid = gameMgr().user_info() ? gameMgr().user_info()->userid : -1;
  const auto avatar = cardMgr().GetAvatarDataInfo(deck_info->dravel_type);
  // An empty avatar stands in for a missing one, so the conversion counts it as given and does not
  // ask the box again.
  cnvDeckInfo2UserData(user, 0, 0, deck_info, avatar.value_or(proto::AvatarInfo{}), false);
  return handOver(
      user, recordsOf(GetDeckCardInfoArray(deck_info), GetDeckSupportCardInfoArray(deck_info)));
}

bool DeckUtility::UserSetForSetPartnerDeck(const proto::PartnerDeckInfo& deck_info) {
  battle::UserData user;
  RulesDefs::cnvPartnerDeckInfo2UserData(user, 0, 0, deck_info);
  return handOver(user, recordsOf(asCards(deck_info.deck), asCards(deck_info.support_deck)));
}
