// The rules' view of whole decks, for which the card box is asked.

#include "app/session/game_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/defs/battle_host.h"
#include "cards/box/card_mgr.h"
#include "decks/deck_parameters.h"
#include "decks/deck_utility.h"
#include "net/api/raid/partners.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/types/element_or.h"

namespace battle {

namespace {

// A record for every slot, the main ones first; all zero where there is no card.
std::vector<CardData> recordsOf(const CardInfos& main, const CardInfos& support) {
  // kDeckCardCount has to be at least twice BATTLE5_CARD_DECK_MAX, since support card i is written
  // at BATTLE5_CARD_DECK_MAX + i: with five to a deck, support card 2 would land at place 7.
  std::vector<CardData> records(BattlePluginMgr::kDeckCardCount);
  for (int32_t i = 0; i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
    BattleDefs::cnvCardInfo2CardData(records[i], elementOr(main, i));
    BattleDefs::cnvCardInfo2CardData(records[Const::BATTLE5_CARD_DECK_MAX + i],
                                     elementOr(support, i));
  }
  return records;
}

// The order is kept, so a card's place in the partner's list becomes its slot in recordsOf.
CardInfos asCards(const std::vector<proto::PartnerCardInfo>& partner_cards) {
  CardInfos cards;
  std::ranges::transform(partner_cards, std::back_inserter(cards),
                         CardUtility::ConvPartnerCardInfoToCardInfo);
  return cards;
}

}  // namespace

void BattleDefs::cnvDeckInfo2UserData(UserData& user, int32_t cost_initial, int32_t hold_max,
                                      const Ptr<const proto::DeckInfo>& deck,
                                      std::optional<proto::AvatarInfo> avatar, bool is_pvp) {
  // Without a deck the caller's record stays exactly as it was passed.
  if (!deck) return;
  const auto [hp, atkp, intp, mndp] = DeckUtility::GetDeckParam(*deck);
  const UserData values{.atkp = atkp,
                        .intp = intp,
                        .mndp = mndp,
                        .job_type = deck->job_type,
                        .dravel_type = deck->dravel_type};
  setCommander(user, cost_initial, hold_max, values, hp);

  // The card box is asked only when the caller gives no avatar. An empty AvatarInfo still counts
  // as one, so it prevents both this lookup and the alchemist's costume below.
  if (!avatar) avatar = cardMgr().GetAvatarDataInfo(deck->dravel_type);
  if (avatar) {
    setAvatar(user, avatar->costumeid, avatar->avatar_partsids);
  } else if (deck->dravel_type == DRAVEL_TYPE::ALCHEMIST) {
    user.costume_id = ALCHEMIST_COSTUME_ID;
  }
  // This comes last because it replaces whichever costume was chosen above. A dravel_type of value
  // 1 reads the first entry of the list, and a place outside the list keeps the costume already
  // set.
  if (is_pvp)
    user.costume_id =
        elementOr(BattleHost::pvp_costume_ids(), toInt(deck->dravel_type) - 1, user.costume_id);
}

bool BattlePluginMgr::UserSetForSetPlayerDeck(const Ptr<const proto::DeckInfo>& deck_info) {
  if (!isValid()) return false;
  UserData user;
  // With no deck the call still goes through, with an all-zero commander and no card in any slot.
  if (!deck_info) return UserSetForSetDeck(BATTLE5_MEMBER_TYPE::USER1, user, recordsOf({}, {}));

  user.userid = gameMgr().user_info() ? gameMgr().user_info()->userid : -1;
  const auto avatar = cardMgr().GetAvatarDataInfo(deck_info->dravel_type);
  // Zeros are passed for cost_initial and hold_max, as for a partner's deck.
  BattleDefs::cnvDeckInfo2UserData(user, 0, 0, deck_info, avatar.value_or(proto::AvatarInfo{}),
                                   false);
  return UserSetForSetDeck(BATTLE5_MEMBER_TYPE::USER1, user,
                           recordsOf(DeckUtility::GetDeckCardInfoArray(*deck_info),
                                     DeckUtility::GetDeckSupportCardInfoArray(*deck_info)));
}

bool BattlePluginMgr::UserSetForSetPartnerDeck(const proto::PartnerDeckInfo& deck_info) {
  UserData user;
  BattleDefs::cnvPartnerDeckInfo2UserData(user, 0, 0, deck_info);
  return UserSetForSetDeck(BATTLE5_MEMBER_TYPE::USER1, user,
                           recordsOf(asCards(deck_info.deck), asCards(deck_info.support_deck)));
}

}  // namespace battle
