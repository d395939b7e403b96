/*
 * Handles requests about decks, support slots, costumes and the trials that limit card rarity. A
 * deck sent by the player passes requireSoundDeck before it is stored in Collection, and
 * refreshUser then picks up a changed leader. The trial handlers read the fixed table kDeckLimits:
 * admittedBy applies a limit to the whole card table, while deckLimitShow applies it to the
 * player's own decks. Bad input is refused through require, so the code after a check can rely on
 * it.
 */
#include "net/api/cards/decks.h"

#include "engine/core/text.h"
#include "net/api/cards/card_reference.h"
#include "net/api/shop/avatar.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/sphere_tables.h"

namespace sandbox {
namespace {

using namespace proto;

// A boss that admits only cards up to a rarity. Each is a group of the card lists' filter.
struct DeckLimit {
  int32_t bossid;
  const char* name;
  // Inclusive: a card of exactly this rarity may still enter.
  RARITY highest;
  const char* text;
};

constexpr DeckLimit kDeckLimits[] = {
    {9001, "Novice Trial", RARITY::RARE, "Only cards up to Rare may enter."},
    {9002, "Veteran Trial", RARITY::SUPERRARE, "Only cards up to Super Rare may enter."},
};
// Serves as both the id and the sort position of the filter category.
constexpr int32_t kLimitCategory = 9000;

// The reference points into the constant table, so it stays valid after the call.
const DeckLimit& requireLimit(int32_t bossid) {
  const auto found = std::ranges::find(kDeckLimits, bossid, &DeckLimit::bossid);
  require(found != std::end(kDeckLimits), SV_ERR::TEAMBATTLE_BOSS_NOT_APPEAR,
          "There is no such boss.");
  return *found;
}

// Returns the stored entry itself, not a copy, because supportCardSlotUnlock raises its slot count
// through it.
SupportCardSlotInfo& supportSlotsOf(Call& call, DRAVEL_TYPE type) {
  auto& all = call.state<Collection>().support_slots;
  const auto found = std::ranges::find(all, type, &SupportCardSlotInfo::dravel_type);
  require(found != all.end(), SV_ERR::GENERIC, "There is no such commander.");
  return *found;
}

void requireDeckName(std::string_view name) {
  // The minimum is measured without the outer spaces, so a name of spaces alone fails. The maximum
  // below counts the name as sent, outer spaces included. Lengths are in UTF-16 units, so a
  // character outside the basic plane, such as most emoji, counts as two.
  require(utf16Length(trim(name)) >= Const::DECK_NAME_MIN_LEN, SV_ERR::GENERIC,
          "A deck needs a name.");
  require(utf16Length(name) <= Const::DECK_NAME_MAX_LEN, SV_ERR::DECK_NAME_TOOLONG,
          "That name is too long.");
}

// All the slots are there, and hold owned things of different families.
template <class Table, class Info, class Row>
void requireSlots(Call& call, const std::vector<int64_t>& slots, int32_t count,
                  const std::vector<Ptr<Info>>& owned, int32_t Info::*id, int32_t Row::*family,
                  SV_ERR on_duplicate) {
  // Empty slots are sent as 0 and not left out, so the list must have its full length.
  require(std::ssize(slots) == count, SV_ERR::DECK_CARD_NUM, "That is no deck.");
  std::set<int32_t> families;
  for (const int64_t uniqid : slots) {
    if (uniqid == 0) continue;
    const Row& row = *requireRow<Table>(call, (*requireOwned(owned, uniqid)).*id);
    // insert reports false when the family is already in the set. This catches two different cards
    // of one family as well as the same uniqid sent twice. The set belongs to a single call, so
    // the comparison covers one list of slots.
    require(families.insert(row.*family).second, on_duplicate,
            "A deck cannot hold the same one twice.");
  }
}

void requireSoundDeck(Call& call, const DeckInfo& deck) {
  const Collection& own = call.state<Collection>();
  const UserInfo& user = *call.user();
  const int32_t open_slots = supportSlotsOf(call, deck.dravel_type).unlock_slot_num;
  const bool is_alchemist = deck.dravel_type == DRAVEL_TYPE::ALCHEMIST;
  // Alchemist decks have a limit of their own. The leader is a position among the main cards, not
  // a uniqid.
  require(deck.idx >= 0 &&
              deck.idx < (is_alchemist ? user.deck_max_alchemist : user.deck_max_per_dravel) &&
              deck.leader_card_idx >= 0 && deck.leader_card_idx < Const::DECK_CARD_MAX,
          SV_ERR::DECK_UPDATE, "There is no such deck.");
  requireDeckName(deck.name);
  requireSlots<CardDataContainer>(call, deck.card_uniqid, Const::DECK_CARD_MAX, own.cards,
                                  &CardInfo::cardid, &CardCsvData::same_cardid,
                                  SV_ERR::DECK_UPDATE);
  requireSlots<CardDataContainer>(call, deck.support_card_uniqid, Const::SUPPORT_DECK_CARD_MAX,
                                  own.cards, &CardInfo::cardid, &CardCsvData::same_supportcardid,
                                  SV_ERR::MYDECK_SUPPORT_CARDID_DUPLICATE);
  requireSlots<SphrContainer>(call, deck.sphr_uniqid, Const::DECK_SPHR_MAX, own.sphrs,
                              &SphrInfo::sphrid, &SphrCsvData::same_sphrid,
                              SV_ERR::MYDECK_SPHRID_DUPLICATE);
  requireSlots<BuddyDataContainer>(call, deck.buddy_uniqid, Const::DECK_BUDDY_MAX, own.buddys,
                                   &BuddyInfo::buddyid, &BuddyCsvData::same_cardid,
                                   SV_ERR::MYDECK_BUDDYID_DUPLICATE);
  // Relies on requireSlots having checked the length of the support list, since subspan must not
  // start past its end. With 2 open slots, the entries from index 2 onwards must all be 0.
  const auto locked = std::span(deck.support_card_uniqid).subspan(open_slots);
  require(std::ranges::count(locked, 0) == std::ssize(locked), SV_ERR::DECK_UPDATE,
          "That support slot is not open yet.");
}

// A commander has one active deck, and the player one deck to lend.
void cardDeckSet(Call& call, const CardDeckSetSendData& request, CardDeckSetReceiveData& reply) {
  Collection& own = call.state<Collection>();
  for (const Ptr<DeckInfo>& deck : request.decks) {
    requireSoundDeck(call, *deck);
    // The flags of the stored decks are cleared before the new deck is written, as the stored
    // version of this same deck may be among them and the write below sets its flag again. If a
    // request marks two decks of one commander as active, the later one wins.
    for (const Ptr<DeckInfo>& other : own.decks) {
      if (deck->is_active && other->dravel_type == deck->dravel_type) other->is_active = 0;
      if (deck->is_rental) other->is_rental = 0;
    }
    // A deck is identified by commander and index: a match is overwritten in place, otherwise the
    // deck is new.
    if (const Ptr<DeckInfo> held = own.deck(deck->dravel_type, deck->idx)) {
      *held = *deck;
    } else {
      own.decks.push_back(deck);
    }
  }
  // The active deck or its leader may have changed.
  refreshUser(call);
  reply.decks = own.decks;
}

void cardDeckNameSet(Call& call, const CardDeckNameSetSendData& request) {
  // Only renames a stored deck; unlike cardDeckSet it does not create one. A name affects neither
  // counts nor leader, so refreshUser is not needed.
  const Ptr<DeckInfo> deck =
      call.state<Collection>().deck(request.deck_dravel_type, request.deck_idx);
  require(static_cast<bool>(deck), SV_ERR::DECK_UPDATE, "There is no such deck.");
  requireDeckName(request.deck_name);
  deck->name = request.deck_name;
}

void supportCardSlotUnlock(Call& call, const SupportCardSlotUnlockSendData& request,
                           SupportCardSlotUnlockReceiveData& reply) {
  const Collection& own = call.state<Collection>();
  // A reference, so the increment below changes the stored count and shows up in the reply.
  int8_t& open_slots = supportSlotsOf(call, request.dravel_type).unlock_slot_num;
  // The number of slots already open is the index of the next slot's conditions: with 2 open, the
  // row at index 2 applies.
  const auto needs =
      call.table<SupportDeckSlotUnlockDataContainer>().getSupportDeckSlotUnlockCsvDataForIndex(
          open_slots);
  // Asks for a player level and for a number of different cards ever held, not for those held now.
  require(open_slots < Const::SUPPORT_DECK_CARD_MAX && needs.isClearLv(call.user()->lv) &&
              needs.isClearCardCollection(std::ssize(own.found_cardids)),
          SV_ERR::FEATURE_UNLOCK, "That slot cannot be opened yet.");
  spendGold(call, needs.gold);
  ++open_slots;
  reply = {own.support_slots, call.user()->gold};
}

void costumeShow(Call& call, const CostumeShowSendData&, CostumeShowReceiveData& reply) {
  reply.costumeids = call.state<Belongings>().costumeids;
}

void costumeSet(Call& call, const CostumeSetSendData& request, CostumeSetReceiveData& reply) {
  auto& avatars = call.state<Collection>().avatars;
  // Avatars are stored in the order of the commander types, with type 1 at index 0.
  const int32_t index = toInt(request.dravel_type) - 1;
  require(index >= 0 && index < std::ssize(avatars), SV_ERR::GENERIC,
          "There is no such commander.");
  // Costume 0 is accepted without a check of ownership.
  require(request.costumeid == 0 ||
              std::ranges::count(call.state<Belongings>().costumeids, request.costumeid),
          SV_ERR::GENERIC, "You do not own that costume.");
  avatars[index].costumeid = request.costumeid;
  reply = {request.dravel_type, request.costumeid};
}

// The ids serve as the order, which puts these rows after the built-in ones.
void cardCategoryGet(Call&, const CardCategoryGetSendData&, CardCategoryGetReceiveData& reply) {
  reply.categories = {{kLimitCategory, "Trials", kLimitCategory, CARD_CATEGORY_VIEW_TYPE::L}};
  for (const DeckLimit& limit : kDeckLimits) {
    // The group's id is the boss id, the same number that requireLimit looks up.
    reply.groups.push_back({limit.bossid, kLimitCategory, limit.name, limit.bossid, limit.bossid});
  }
}

// Goes through the whole master table, so the result does not depend on what the player owns.
// Stackable cards are left out whatever their rarity.
std::vector<int32_t> admittedBy(Call& call, const DeckLimit& limit) {
  std::vector<int32_t> cardids;
  for (const auto& [id, row] : call.table<CardDataContainer>().datacontainer()) {
    if (!row->is_stack && row->rarity <= toInt(limit.highest)) cardids.push_back(id);
  }
  return cardids;
}

void deckLimitCardFilter(Call& call, const DeckLimitCardFilterSendData& request,
                         DeckLimitCardFilterReceiveData& reply) {
  for (const int32_t bossid : request.bossids) {
    // One unknown boss refuses the whole request.
    const std::vector<int32_t> cardids = admittedBy(call, requireLimit(bossid));
    reply.filters.push_back({bossid, cardids.empty(), cardids});
  }
}

void deckLimitCardShow(Call& call, const DeckLimitCardShowSendData& request,
                       DeckLimitCardShowReceiveData& reply) {
  for (const int32_t cardid : admittedBy(call, requireLimit(request.bossid))) {
    // New means never held, so a card that was used up since does not count as new.
    const bool is_new = !std::ranges::count(call.state<Collection>().found_cardids, cardid);
    reply.cards.push_back({{REWARD_TYPE::CARD, 1, cardid}, is_new});
  }
}

void deckLimitShow(Call& call, const DeckLimitShowSendData&, DeckLimitShowReceiveData& reply) {
  const Collection& own = call.state<Collection>();
  for (const DeckLimit& limit : kDeckLimits) {
    // An empty slot holds no card that the limit could refuse.
    const auto isAdmitted = [&](int64_t uniqid) {
      if (uniqid == 0) return true;
      // The card may be gone from the box, and the null test must come before its id is read. Such
      // a slot makes the deck unfit for the trial.
      const Ptr<CardInfo> card = findOwned(own.cards, uniqid);
      return card &&
             requireRow<CardDataContainer>(call, card->cardid)->rarity <= toInt(limit.highest);
    };
    reply.infos.push_back({.bossid = limit.bossid, .text = limit.text});
    for (const Ptr<DeckInfo>& deck : own.decks) {
      // Looks at the main cards, not at the support cards. A deck with nothing but empty slots
      // passes.
      reply.infos.back().decks.push_back(
          {deck->dravel_type, deck->idx, std::ranges::all_of(deck->card_uniqid, isAdmitted), true});
    }
  }
}

const Handlers kHandlers(cardDeckSet, cardDeckNameSet, supportCardSlotUnlock, costumeShow,
                         costumeSet, cardCategoryGet, deckLimitCardFilter, deckLimitCardShow,
                         deckLimitShow);

}  // namespace
}  // namespace sandbox
