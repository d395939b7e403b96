/*
 * Describes the decks that other players lend for solo battles. The partner list for a boss gives
 * candidates grouped by `DRAVEL_TYPE`, each with a summary and a leader card. A request by
 * `userid` then brings that player's whole decks, and a choice is expressed as
 * `PartnerDeckSelectInfo`. `PartnerCardInfo` serves both the summary's leader and the cards of a
 * whole deck.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/friend.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

struct PartnerCardInfo {
  int32_t cardid = 0;
  int32_t lv = 0;
  std::vector<int16_t> skill_lv;
  int32_t love = 0;
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  int32_t fame = 0;
  std::vector<CardParam> alchemist_param;
  std::vector<SummonsParam> summons_param;
  FIELDS(cardid, lv, skill_lv, love, hp, atkp, intp, mndp, fame, alchemist_param, summons_param);
  // Compares all the members, lists included, so two copies of a card that differ just in `love`,
  // 10 against 11, are unequal. A member added later joins the comparison by itself, but its type
  // must have `==` or this operator is deleted.
  bool operator==(const PartnerCardInfo&) const = default;
};

// A whole deck of another player.
struct PartnerDeckInfo {
  int32_t userid = 0;
  DRAVEL_TYPE dravel_type{};
  JOB_TYPE job_type{};
  int8_t is_burst = 0;
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  std::vector<PartnerCardInfo> deck;
  std::vector<PartnerCardInfo> support_deck;
  int8_t support_card_unlock_slot_num = 0;
  std::vector<DeckSphrInfo> sphrs;
  std::vector<DeckBuddyInfo> buddys;
  AvatarInfo avatar;
  int8_t deck_rank = 0;
  int8_t leader_card_idx = 0;
  std::string name;
  // A deck with `rental_idx` 2 is chosen by sending `deck_idx` 2 with its `userid` and
  // `dravel_type`. It is not the deck's place in the received list, so sorting that list does no
  // harm as long as this value is kept.
  int8_t rental_idx = 0;     // goes back as `deck_idx` when it is chosen
  int8_t play_log_turn = 0;  // 0: it has no play log
  FIELDS(userid, dravel_type, job_type, is_burst, hp, atkp, intp, mndp, deck, support_deck,
         support_card_unlock_slot_num, sphrs, buddys, avatar, deck_rank, leader_card_idx, name,
         rental_idx, play_log_turn);
};

// A candidate partner with a summary of the deck offered, or a room's host.
struct PartnerInfo {
  int32_t userid = 0;
  std::string name;
  int32_t lv = 0;
  DRAVEL_TYPE dravel_type{};
  int8_t is_burst = 0;
  JOB_TYPE job_type{};
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  int8_t deck_rank = 0;
  // The one card that the summary carries; the rest of the deck is in `PartnerDeckInfo`.
  PartnerCardInfo leader_card;
  int32_t get_fp = 0;  // for choosing this partner
  std::string comment;
  WideFriendState friend_state;
  int32_t is_rookie_bonus = 0;
  std::string deck_name;
  int8_t rental_idx = 0;
  int8_t play_log_turn = 0;
  std::vector<int32_t> attr_nums;  // cards by attribute
  std::vector<int32_t> kind_nums;  // cards by skill kind
  std::vector<int32_t> deck_honorids;
  FIELDS(userid, name, lv, dravel_type, is_burst, job_type, hp, atkp, intp, mndp, deck_rank,
         leader_card, get_fp, comment, friend_state, is_rookie_bonus, deck_name, rental_idx,
         play_log_turn, attr_nums, kind_nums, deck_honorids);
};

struct DravelPartnerInfo {
  std::vector<PartnerInfo> partners;
  DRAVEL_TYPE dravel_type{};
  FIELDS(partners, dravel_type);
};

// Names a lent deck by owner, type and index together; the index by itself does not say whose deck
// it is.
struct PartnerDeckSelectInfo {
  int32_t userid = 0;
  DRAVEL_TYPE dravel_type{};
  int8_t deck_idx = 0;
  FIELDS(userid, dravel_type, deck_idx);
};

struct TeamBattleSoloPartnerShowSendData {
  int32_t bossid = 0;
  FIELDS(bossid);
};

struct TeamBattleSoloPartnerShowReceiveData {
  std::vector<DravelPartnerInfo> dravels;
  FIELDS(dravels);
};

struct TeamBattleSoloPartnerRentalDeckSendData {
  int32_t userid = 0;
  FIELDS(userid);
};

struct TeamBattleSoloPartnerRentalDeckReceiveData {
  // A list because one player may offer several decks; it may also be empty.
  std::vector<PartnerDeckInfo> partner_deck;
  FIELDS(partner_deck);
};

// Has no `userid`, unlike the rental request above, though both are answered with whole decks.
struct TeamBattleSoloPartnerInfoSendData {
  FIELDS();
};

struct TeamBattleSoloPartnerInfoReceiveData {
  std::vector<PartnerDeckInfo> partner_deck;
  FIELDS(partner_deck);
};

}  // namespace proto
