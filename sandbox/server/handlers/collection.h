#pragma once

#include "net/api/cards/card_box.h"
#include "sandbox/server/call.h"

struct CardCsvData;

namespace sandbox {

// An account's cards, spheres, buddies and decks.
struct Collection {
  // One series for all three kinds.
  int64_t last_uniqid = 0;
  std::vector<Ptr<proto::CardInfo>> cards;
  std::vector<Ptr<proto::CardInfo>> warehouse;
  std::vector<Ptr<proto::CardStackInfo>> stack_cards;
  std::vector<Ptr<proto::SphrInfo>> sphrs;
  std::vector<Ptr<proto::BuddyInfo>> buddys;
  std::vector<Ptr<proto::DeckInfo>> decks;
  std::vector<proto::AvatarInfo> avatars;
  std::vector<proto::SupportCardSlotInfo> support_slots;
  // Every card that it has ever held.
  std::vector<int32_t> found_cardids;
  FIELDS(last_uniqid, cards, warehouse, stack_cards, sphrs, buddys, decks, avatars, support_slots,
         found_cardids);

  Ptr<proto::DeckInfo> deck(DRAVEL_TYPE type, int32_t idx) const;
  Ptr<proto::DeckInfo> activeDeck(DRAVEL_TYPE type) const;
};

template <class Info>
Ptr<Info> findOwned(const std::vector<Ptr<Info>>& list, int64_t uniqid) {
  const auto found = std::ranges::find(list, uniqid, [](auto& each) { return each->uniqid; });
  return found == list.end() ? nullptr : *found;
}

// Refuses the request when it is not in the list.
template <class Info>
Ptr<Info> requireOwned(const std::vector<Ptr<Info>>& list, int64_t uniqid) {
  const Ptr<Info> found = findOwned(list, uniqid);
  require(static_cast<bool>(found), SV_ERR::GENERIC, "You do not own that.");
  return found;
}

// The row of a master table. Refuses the request when there is none.
template <class Table>
auto requireRow(Call& call, int32_t id) {
  const auto row = call.table<Table>().find(id);
  require(static_cast<bool>(row), SV_ERR::GENERIC, "There is no such thing.");
  return row;
}

// Each puts a new one, of level 1, into the box.
Ptr<proto::CardInfo> addCard(Call& call, int32_t cardid);
Ptr<proto::SphrInfo> addSphere(Call& call, int32_t sphrid);
Ptr<proto::BuddyInfo> addBuddy(Call& call, int32_t buddyid);
// Gives the entry for what was added, not for the whole stack.
Ptr<proto::CardStackInfo> addStackCards(Call& call, int32_t cardid, int32_t num);

// Works out the level, parameters and prices again, after the id, experience, love or fame changed.
void refresh(Call& call, proto::CardInfo& card);
void refresh(Call& call, proto::SphrInfo& sphere);
void refresh(Call& call, proto::BuddyInfo& buddy);
// The experience with which a card reaches that level.
int32_t expForLevel(Call& call, const CardCsvData& row, int32_t lv);

// Brings the counts and the leader card in the user's record up to date.
void refreshUser(Call& call);

// The cards that a chain of evolutions starts with, by id. No materials.
std::vector<Ptr<const CardCsvData>> firstStageCards(Call& call);
// The cards of a commander type's first deck, the leader first.
std::vector<int32_t> starterDeckOf(Call& call, DRAVEL_TYPE type);

}  // namespace sandbox
