/*
 * Answers questions about the player's cards, spheres, buddies and decks out of m_cardshow_data. A
 * unique id leads to one owned record, while a master id may match several. Decks are found by
 * type and index, and the select_deck functions start from the type and index currently chosen.
 * Stack cards are kept apart, with their own record list and their amounts in m_stack_cards_num,
 * so many methods ask isStackCard first.
 */
#include "cards/box/card_mgr.h"

#include "app/session/game_mgr.h"
#include "cards/rules/master_rows.h"
#include "shared/types/element_or.h"

using namespace proto;

namespace {

// Compares master rows instead of ids, so the result can include records whose id differs from the
// one asked for. The plain array getters want the exact id.
template <class Info, class Row>
std::vector<Ptr<Info>> membersOfFamily(const OwnedList<Info>& list, const Ptr<const Row>& row) {
  return list.all([&](const Info& info) { return isSameFamily(rowOf(info), row); });
}

// Zero until the user's data is there, so the loops over deck indexes do not run and their callers
// get null.
int32_t decksPerType() {
  const Ptr<UserInfo>& user = gameMgr().user_info();
  return user ? user->deck_max_per_dravel : 0;
}

// Counts down from a full deck's worth of empty slots, taking off one for each positive id. Slots
// that a short list lacks therefore count as empty, and entries past DECK_CARD_MAX are ignored:
// three positive ids among them give DECK_CARD_MAX - 3.
int32_t emptyMainSlots(const DeckInfo& deck) {
  int32_t empty = Const::DECK_CARD_MAX;
  for (int32_t i = 0; i < Const::DECK_CARD_MAX && i < std::ssize(deck.card_uniqid); ++i) {
    empty -= deck.card_uniqid[i] > 0;
  }
  return empty;
}

// One record per slot, in slot order, none where the slot is empty or its card is gone.
CardInfos slotCards(const OwnedList<CardInfo>& cards, const Ptr<const DeckInfo>& deck,
                    std::vector<int64_t> DeckInfo::*slots) {
  // A missing deck gives an empty list, not a list of nulls, so check the size before indexing by
  // slot.
  CardInfos records;
  if (!deck) return records;
  for (const int64_t uniqid : (*deck).*slots) records.push_back(cards.find(uniqid));
  return records;
}

}  // namespace

std::optional<SupportCardSlotInfo> CardMgr::CardShowData::getSupportCardSlotInfo(
    DRAVEL_TYPE type) const {
  const auto found = std::ranges::find(support_slots, type, &SupportCardSlotInfo::dravel_type);
  return found == support_slots.end() ? std::nullopt : std::optional(*found);
}

Ptr<CardInfo> CardMgr::GetCardInfoFromUniqID(int64_t uniqid) const {
  return m_cardshow_data.card_list.find(uniqid);
}

// Gives the first record with that id, though the player may own more. A card marked as stacking
// in the master data but without an entry in m_stack_cards_num is looked for in card_list.
Ptr<CardInfo> CardMgr::GetCardInfo(int32_t cardid) const {
  const auto& list =
      isStackCard(cardid) ? m_cardshow_data.stack_card_list : m_cardshow_data.card_list;
  return list.first([&](const CardInfo& card) { return card.cardid == cardid; });
}

CardInfos CardMgr::GetCardInfoArray(int32_t cardid) const {
  return m_cardshow_data.card_list.all([&](const CardInfo& card) { return card.cardid == cardid; });
}

CardInfos CardMgr::GetCardInfoArrayFromUniqIDArray(const UniqIds& uniqids) const {
  return m_cardshow_data.card_list.findEach(uniqids);
}

// Records whose master row cannot be found are left out.
CardInfos CardMgr::GetStackCardInfoArray(CARD_MATERIAL_TYPE material_type) const {
  return m_cardshow_data.stack_card_list.all([&](const CardInfo& card) {
    const auto row = rowOf(card);
    return row && row->mat_type == material_type;
  });
}

// at() would throw on a missing key, but isStackCard is true only when the map holds the id. Other
// cards are counted by their records, one for each copy.
int32_t CardMgr::GetCardNum(int32_t cardid) const {
  return isStackCard(cardid) ? m_stack_cards_num.at(cardid) : std::ssize(GetCardInfoArray(cardid));
}

int32_t CardMgr::GetAllCardNum() const {
  return std::ranges::count_if(m_cardshow_data.cards(),
                               [&](const auto& card) { return !isStackCard(card->cardid); });
}

Ptr<SphrInfo> CardMgr::GetSphereInfo(int64_t sphr_uniqid) const {
  return m_cardshow_data.sphr_list.find(sphr_uniqid);
}

SphrInfos CardMgr::GetSphrInfoArray(int32_t sphrid) const {
  return m_cardshow_data.sphr_list.all([&](const SphrInfo& each) { return each.sphrid == sphrid; });
}

SphrInfos CardMgr::GetSphrInfoArrayFromSameSphrID(int32_t sphrid) const {
  return membersOfFamily(m_cardshow_data.sphr_list, sphrRow(sphrid));
}

SphrInfos CardMgr::GetSphrInfoArrayFromUniqIDArray(const UniqIds& uniqids) const {
  return m_cardshow_data.sphr_list.findEach(uniqids);
}

Ptr<BuddyInfo> CardMgr::GetBuddyInfo(int64_t buddy_uniqid) const {
  return m_cardshow_data.buddy_list.find(buddy_uniqid);
}

// The width of the argument picks the overload: an int32_t is taken as a master id, an int64_t as
// a unique id. A unique id narrowed to 32 bits would end up here and be matched against the wrong
// field.
Ptr<BuddyInfo> CardMgr::GetBuddyInfo(int32_t buddyid) const {
  return m_cardshow_data.buddy_list.first([&](auto& each) { return each.buddyid == buddyid; });
}

BuddyInfos CardMgr::GetBuddyInfoArray(int32_t buddyid) const {
  return m_cardshow_data.buddy_list.all([&](auto& each) { return each.buddyid == buddyid; });
}

BuddyInfos CardMgr::GetBuddyInfoArrayFromSameBuddyID(int32_t buddyid) const {
  return membersOfFamily(m_cardshow_data.buddy_list, buddyRow(buddyid));
}

BuddyInfos CardMgr::GetBuddyInfoArrayFromUniqIDArray(const UniqIds& uniqids) const {
  return m_cardshow_data.buddy_list.findEach(uniqids);
}

Ptr<DeckInfo> CardMgr::GetDeckInfo(DRAVEL_TYPE dravel_type, int32_t idx) const {
  for (const Ptr<DeckInfo>& deck : m_cardshow_data.decks) {
    if (deck->dravel_type == dravel_type && deck->idx == idx) return deck;
  }
  return nullptr;
}

// Only the main card slots decide; support cards, spheres and buddies may be missing.
bool CardMgr::isValidDeckInfo(const Ptr<DeckInfo>& deck_info) {
  return deck_info && emptyMainSlots(*deck_info) == 0;
}

bool CardMgr::isValidDeckInfo(DRAVEL_TYPE dravel_type, int32_t idx) const {
  return isValidDeckInfo(GetDeckInfo(dravel_type, idx));
}

// Stops at the first full deck. If none is full, the result is whatever the last index gave, an
// incomplete deck or null.
Ptr<DeckInfo> CardMgr::GetValidDeckInfo(DRAVEL_TYPE dravel_type) const {
  Ptr<DeckInfo> deck;
  for (int32_t idx = 0; idx < decksPerType() && !isValidDeckInfo(deck); ++idx) {
    deck = GetDeckInfo(dravel_type, idx);
  }
  return deck;
}

// A deck marked active is passed over while any main slot is empty.
Ptr<DeckInfo> CardMgr::GetActiveDeckInfo(DRAVEL_TYPE dravel_type) const {
  for (int32_t idx = 0; idx < decksPerType(); ++idx) {
    const Ptr<DeckInfo> deck = GetDeckInfo(dravel_type, idx);
    if (isValidDeckInfo(deck) && deck->is_active) return deck;
  }
  return nullptr;
}

// leader_card_idx is a position among the main slots, not a card id. The deck need not be full.
Ptr<CardInfo> CardMgr::GetLeaderCardInfo(DRAVEL_TYPE dravel_type, int32_t deck_idx) const {
  const Ptr<DeckInfo> deck = GetDeckInfo(dravel_type, deck_idx);
  return deck ? GetCardInfoFromUniqID(elementOr(deck->card_uniqid, deck->leader_card_idx))
              : nullptr;
}

// Over every deck held under that type and index, should a reply have repeated one.
int32_t CardMgr::GetDeckEmptyCount(DRAVEL_TYPE dravel_type, int32_t idx) const {
  // No matching deck also gives 0, so 0 alone does not tell a full deck from a missing one.
  int32_t empty = 0;
  for (const Ptr<DeckInfo>& deck : m_cardshow_data.decks) {
    if (deck->dravel_type == dravel_type && deck->idx == idx) empty += emptyMainSlots(*deck);
  }
  return empty;
}

// Order counts, and the comparison ends with the deck's own list: a deck of {5, 7} matches {5, 7}
// and {5, 7, 9}, but not {5} or {7, 5}.
bool CardMgr::isEqualDeckInfo(DRAVEL_TYPE dravel_type, int32_t idx,
                              const UniqIds& card_uniqid) const {
  const Ptr<DeckInfo> deck = GetDeckInfo(dravel_type, idx);
  return deck &&
         std::ranges::mismatch(deck->card_uniqid, card_uniqid).in1 == deck->card_uniqid.end();
}

// Element i belongs to the type with value i + 1, so the third element holds the deck index of
// type 3. Types without a full, active deck get defaultValue.
std::array<int8_t, 4> CardMgr::GetDravelActiveDeckIndexes(int8_t defaultValue) const {
  std::array<int8_t, 4> indexes{};
  for (size_t i = 0; i < indexes.size(); ++i) {
    const Ptr<DeckInfo> deck = GetActiveDeckInfo(static_cast<DRAVEL_TYPE>(i + 1));
    indexes[i] = deck ? deck->idx : defaultValue;
  }
  return indexes;
}

// Falls back to the user's active type on first use and keeps it from then on. Before the user's
// data is there it returns NULL_, and the next call tries again.
DRAVEL_TYPE CardMgr::select_deck_dravel_type() {
  const Ptr<UserInfo>& user = gameMgr().user_info();
  if (m_select_deck_dravel_type == DRAVEL_TYPE::NULL_ && user) {
    m_select_deck_dravel_type = user->active_dravel_type;
  }
  return m_select_deck_dravel_type;
}

Ptr<DeckInfo> CardMgr::chosenDeck() {
  return GetDeckInfo(select_deck_dravel_type(), select_deck_dravel_type_idx);
}

// The fallback leaves the chosen index as it is. While the chosen deck is incomplete, this may
// return another deck than the one the leader and card getters below read.
Ptr<DeckInfo> CardMgr::select_deck() {
  const Ptr<DeckInfo> deck = chosenDeck();
  return isValidDeckInfo(deck) ? deck : GetValidDeckInfo(select_deck_dravel_type());
}

Ptr<CardInfo> CardMgr::select_deck_leader_card() {
  return GetLeaderCardInfo(select_deck_dravel_type(), select_deck_dravel_type_idx);
}

CardInfos CardMgr::select_deck_card_ary() {
  return slotCards(m_cardshow_data.card_list, chosenDeck(), &DeckInfo::card_uniqid);
}

CardInfos CardMgr::select_deck_supportcard_ary() {
  return slotCards(m_cardshow_data.card_list, chosenDeck(), &DeckInfo::support_card_uniqid);
}

std::optional<SupportCardSlotInfo> CardMgr::select_dravel_supportcardslot_info() {
  return m_cardshow_data.getSupportCardSlotInfo(select_deck_dravel_type());
}

// The avatars lie in order of type value, starting at 1: type 1 is element 0. A value of 0 or one
// past the end gives no avatar.
std::optional<AvatarInfo> CardMgr::GetAvatarDataInfo(DRAVEL_TYPE dravel_type) const {
  const int32_t index = toInt(dravel_type) - 1;
  if (index < 0 || index >= std::ssize(m_cardshow_data.avatars)) return std::nullopt;
  return m_cardshow_data.avatars[index];
}

// The member pointer lets one search serve the main, support, sphere and buddy slots. Zero is
// refused first, since it would otherwise match an empty slot.
bool CardMgr::isUsedIn(UniqIds DeckInfo::*slots, int64_t uniq_id) const {
  return uniq_id != 0 && std::ranges::any_of(m_cardshow_data.decks, [&](const Ptr<DeckInfo>& deck) {
           const UniqIds& ids = (*deck).*slots;
           return std::find(ids.begin(), ids.end(), uniq_id) != ids.end();
         });
}

bool CardMgr::isUseCard(int64_t uniq_id, int32_t card_id) const {
  return isUseCardMainDeck(uniq_id, card_id) || isUseCardSupportDeck(uniq_id, card_id);
}

// A stack card is reported as not in use even if its unique id sits in a slot.
bool CardMgr::isUseCardMainDeck(int64_t uniq_id, int32_t card_id) const {
  return isUsedIn(&DeckInfo::card_uniqid, uniq_id) && !isStackCard(card_id);
}

bool CardMgr::isUseCardSupportDeck(int64_t uniq_id, int32_t card_id) const {
  return isUsedIn(&DeckInfo::support_card_uniqid, uniq_id) && !isStackCard(card_id);
}

bool CardMgr::isUseSphereDeck(int64_t uniq_id) const {
  return isUsedIn(&DeckInfo::sphr_uniqid, uniq_id);
}

bool CardMgr::isUseBuddyDeck(int64_t uniq_id) const {
  return isUsedIn(&DeckInfo::buddy_uniqid, uniq_id);
}

// Both the master flag and an entry in m_stack_cards_num are needed; a card with only one of them
// is treated as an ordinary card.
bool CardMgr::isStackCard(const Ptr<const CardCsvData>& data) const {
  return data && data->is_stack == 1 && m_stack_cards_num.contains(data->id);
}

bool CardMgr::isStackCard(int32_t cardid) const {
  return cardid != 0 && m_stack_cards_num.contains(cardid) && isStackCard(cardRow(cardid));
}

// The order matters: isStackCard has already found the master row, so the row can be read here
// without a null check.
bool CardMgr::isHeldMaterial(int32_t cardid, CARD_MATERIAL_TYPE type) const {
  return isStackCard(cardid) && cardRow(cardid)->mat_type == type;
}

bool CardMgr::isSphereMaterialCard(int32_t cardid) const {
  return isSphereExpMaterialCard(cardid) || isSphereEvoMaterialCard(cardid);
}

bool CardMgr::isSphereExpMaterialCard(int32_t cardid) const {
  return isHeldMaterial(cardid, CARD_MATERIAL_TYPE::SPHR_FUSION);
}

bool CardMgr::isSphereEvoMaterialCard(int32_t cardid) const {
  return isHeldMaterial(cardid, CARD_MATERIAL_TYPE::SPHR_EVOLUTION);
}

bool CardMgr::isBuddyMaterialCard(int32_t cardid) const {
  return isBuddyExpMaterialCard(cardid) || isBuddyEvoMaterialCard(cardid);
}

bool CardMgr::isBuddyExpMaterialCard(int32_t cardid) const {
  return isHeldMaterial(cardid, CARD_MATERIAL_TYPE::BUDDY_FUSION);
}

bool CardMgr::isBuddyEvoMaterialCard(int32_t cardid) const {
  return isHeldMaterial(cardid, CARD_MATERIAL_TYPE::BUDDY_EVOLUTION);
}

bool CardMgr::isAlchemistExpMaterialCard(int32_t cardid) const {
  return isHeldMaterial(cardid, CARD_MATERIAL_TYPE::ALCHEMIST_FUSION);
}

// Lets through ordinary cards and, among stack cards, only the alchemist fusion material. Zero
// needs its own test, because it is not a stack card and would pass as an ordinary one.
bool CardMgr::isAlchemistMaterialCard(int32_t cardid) const {
  return cardid != 0 && (!isStackCard(cardid) || isAlchemistExpMaterialCard(cardid));
}

bool CardMgr::isRarityPlusGreenCard(int32_t cardid) {
  const auto row = cardRow(cardid);
  return row && row->rarity_plus == toInt(RARITYPLUS::GREEN);
}

bool CardMgr::isLoveMax(const CardInfo& info, const CardCsvData& data) {
  return info.love >= data.love_max;
}

// Ranks are ranges: above RARE is gold, RARE itself silver, from NORMAL up to just below RARE
// bronze, and anything lower has no rank.
CARD_RARITYRANK CardMgr::convRarity2RarityRank(RARITY rarity) {
  if (rarity > RARITY::RARE) return CARD_RARITYRANK::GOLD;
  if (rarity == RARITY::RARE) return CARD_RARITYRANK::SILVER;
  return rarity >= RARITY::NORMAL ? CARD_RARITYRANK::BRONZE : CARD_RARITYRANK::NONE;
}

// The amount follows the rarity of the card's base form, so an evolved card yields what its base
// would. Without a master row for the base the answer is 0.
int32_t CardMgr::getDisassemblyItemNum(int32_t cardid) {
  const auto base = cardRow(CardEvoDataContainer::Instance()->getBaseEvoCardID(cardid));
  return base ? CardDataContainer::Instance()->getDisassemblyItemNum(RARITY(base->rarity)) : 0;
}
