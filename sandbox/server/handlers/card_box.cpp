/*
 * Answers the requests that show and change a player's box: cards, spheres, buddies, the
 * warehouse, locks, affection, settings and the card collection. The handlers read and change the
 * state held by the call and fill the reply from it, so a later show sees the same lists that a
 * move, lock or gift has changed. An owned card sits in one of two lists, the box or the
 * warehouse, and cardMove carries it between them while keeping the decks in step. The tables at
 * the end fill in the templates for requests that differ only in their types.
 */
#include "net/api/cards/buddies.h"
#include "net/api/cards/card_fusion.h"
#include "net/api/cards/card_reference.h"
#include "net/api/cards/spheres.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/popups.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/item_table.h"

namespace sandbox {
namespace {

using namespace proto;

// Both versions of the request share this body, because each reply converts to CardBoxInfo and
// only that part is assigned. The values are given by position, so their order must follow the
// fields of CardBoxInfo. Of the found cards only the count is sent.
template <class Request, class Reply>
void cardShow(Call& call, const Request&, Reply& reply) {
  const Collection& own = call.state<Collection>();
  static_cast<CardBoxInfo&>(reply) = {
      own.cards,   own.stack_cards,   own.decks,
      own.avatars, own.support_slots, static_cast<int32_t>(own.found_cardids.size())};
}

void sphrShow(Call& call, const SphrShowSendData&, SphrShowReceiveData& reply) {
  reply.sphrs = call.state<Collection>().sphrs;
}

void buddyShow(Call& call, const BuddyShowSendData&, BuddyShowReceiveData& reply) {
  reply.buddys = call.state<Collection>().buddys;
}

void cardContainerShow(Call& call, const CardContainerShowSendData&,
                       CardContainerShowReceiveData& reply) {
  reply.cards = call.state<Collection>().warehouse;
}

// A card may leave its support slots, but no main slot. Gives the decks that have changed.
std::vector<Ptr<DeckInfo>> takeOutOfDecks(Collection& own, const std::vector<int64_t>& uniqids) {
  const auto isLeaving = [&](int64_t uniqid) { return std::ranges::count(uniqids, uniqid) > 0; };
  std::vector<Ptr<DeckInfo>> changed;
  for (const Ptr<DeckInfo>& deck : own.decks) {
    require(std::ranges::none_of(deck->card_uniqid, isLeaving), SV_ERR::DECK_CARD_NUM,
            "That card is in a deck.");
    // Whether the deck changes has to be asked before the replacement, which wipes the ids that
    // the test looks for. A deck without a leaving card is not reported.
    if (std::ranges::any_of(deck->support_card_uniqid, isLeaving)) changed.push_back(deck);
    std::ranges::replace_if(deck->support_card_uniqid, isLeaving, 0);
  }
  return changed;
}

// Any to_slot but 0 stores cards in the warehouse, and 0 brings them back to the box. The two
// references are chosen once, so the rest of the code is the same for both directions. An id named
// twice is refused the second time, since its card has already left `from`.
void cardMove(Call& call, const CardMoveSendData& request, CardMoveReceiveData& reply) {
  Collection& own = call.state<Collection>();
  const bool is_storing = request.to_slot != 0;
  auto& from = is_storing ? own.cards : own.warehouse;
  auto& to = is_storing ? own.warehouse : own.cards;
  for (const int64_t uniqid : request.move_uniqids) {
    const Ptr<CardInfo> card = requireOwned(from, uniqid);
    // The flag becomes the slot number: 1 in the warehouse, 0 in the box. `card` is a copy of the
    // pointer, so the record can still be added to `to` after the erase has removed it from
    // `from`.
    card->slot = is_storing;
    std::erase(from, card);
    to.push_back(card);
    reply.upd_cards.push_back(card);
  }
  const UserInfo& user = *call.user();
  // The moved cards are already counted in `to`, so a list filled exactly to its limit passes.
  // With a limit of 100 and 98 cards there, two more fit and three are refused.
  require(std::ssize(to) <= (is_storing ? user.card_container_max : user.card_max),
          is_storing ? SV_ERR::CARD_CONTAINER_SIZE_OVER : SV_ERR::CARD_SIZE_OVER,
          "There is no room for those cards.");
  reply.upd_decks = takeOutOfDecks(own, request.move_uniqids);
  refreshUser(call);
}

// List is a pointer to a member of Collection. Its type is deduced, so one body serves cards,
// warehouse, spheres and buddies, as long as their records have an is_lock.
template <class Request, auto List, bool IsLock>
void setLock(Call& call, const Request& request) {
  requireOwned(call.state<Collection>().*List, request.uniqid)->is_lock = IsLock;
}

// The same for a request whose reply is a record without fields.
template <class Request, class Reply, auto List, bool IsLock>
void setLockReplying(Call& call, const Request& request, Reply&) {
  setLock<Request, List, IsLock>(call, request);
}

void cardLoveUp(Call& call, const CardLoveUpSendData& request, CardLoveUpReceiveData& reply) {
  const Collection& own = call.state<Collection>();
  // The card may be in either list. The warehouse is tried without an error, and only a miss in
  // the box as well refuses the request.
  Ptr<CardInfo> card = findOwned(own.warehouse, request.base_uniqid);
  if (!card) card = requireOwned(own.cards, request.base_uniqid);
  const int32_t love_max = requireRow<CardDataContainer>(call, card->cardid)->love_max;
  // A card already at its limit is turned away before any item or gold is spent.
  require(card->love < love_max, SV_ERR::ITEM_NOT_USED, "Its affection cannot grow any further.");

  const int32_t old_love = card->love;
  for (const auto& [itemid, num] : request.use_items) {
    const auto item = requireRow<ItemDataContainer>(call, itemid);
    require(item->IsLoveUpItem(), SV_ERR::ITEM_NOT_USED, "That item is no gift.");
    reply.item.push_back(spendItem(call, itemid, num));
    // The price is charged for each piece, and the product is taken in 64 bits so that a large num
    // does not overflow.
    spendGold(call, int64_t{num} * call.table<ItemDataContainer>().getLoveUpPrice(itemid));
    // The sum is capped in 64 bits before it is narrowed. With a limit of 100, a card at 90 given
    // three gifts of value 5 reaches 105 and is held at 100; the surplus is lost.
    card->love =
        static_cast<int32_t>(std::min<int64_t>(love_max, card->love + int64_t{num} * item->value));
  }
  refresh(call, *card);
  reply.base_card = card;
  // Sends the affection before and after all the gifts, and whether the limit is reached, which is
  // why old_love is kept before the loop.
  reply.result_card = {card, {{old_love, card->love, card->love == love_max}}};
  reply.gold = call.user()->gold;
}

template <class Settings, class Request, class Reply>
void showSettings(Call& call, const Request&, Reply& reply) {
  static_cast<Settings&>(reply) = call.state<Settings>();
}

// The ids may name spheres or cards of the box, and all are checked before anything is stored. The
// request then replaces the earlier settings as a whole; an empty list passes the check.
template <class Settings, class Request>
void keepSettings(Call& call, const Request& request) {
  const Collection& own = call.state<Collection>();
  for (const int64_t uniqid : request.uniqids) {
    if (!findOwned(own.sphrs, uniqid)) requireOwned(own.cards, uniqid);
  }
  call.state<Settings>() = request;
}

// Picks the HAVE_ form when the player owns the card that evolves. Evolution types without a case
// of their own count as normal ones.
HOW_TO_GET_CARD_TYPE wayOf(EVOLUTION_TYPE evolution, bool has_base) {
  using enum HOW_TO_GET_CARD_TYPE;
  switch (evolution) {
    case EVOLUTION_TYPE::GOD: return has_base ? HAVE_GOD_EVOLUTION : GOD_EVOLUTION;
    case EVOLUTION_TYPE::KNIGHTS: return has_base ? HAVE_KNIGHT_EVOLUTION : KNIGHT_EVOLUTION;
    case EVOLUTION_TYPE::LIMIT: return has_base ? HAVE_LIMIT_EVOLUTION : LIMIT_EVOLUTION;
    case EVOLUTION_TYPE::ALCHEMIST:
      return has_base ? HAVE_ALCHEMIST_EVOLUTION : ALCHEMIST_EVOLUTION;
    default: return has_base ? HAVE_NORMAL_EVOLUTION : NORMAL_EVOLUTION;
  }
}

std::vector<HowToGetCard> waysToGet(Call& call, int32_t cardid) {
  const auto isOwned = [&](int32_t id) {
    return std::ranges::count(call.state<Collection>().cards, id,
                              [](auto& card) { return card->cardid; }) > 0;
  };
  const auto nameOf = [&](int32_t id) { return requireRow<CardDataContainer>(call, id)->name; };
  std::vector<HowToGetCard> ways;
  if (isOwned(cardid)) ways.push_back({HOW_TO_GET_CARD_TYPE::HAVE, {}, cardid, nameOf(cardid)});
  // The table is keyed by the card that evolves, so finding what leads to a card means searching
  // every row. One base adds an entry for each of its evolutions that ends in cardid.
  for (const auto& [base, row] : call.table<CardEvoDataContainer>().datacontainer()) {
    for (const auto& evolution : row->evo_infos) {
      if (evolution.cardid == cardid)
        ways.push_back({wayOf(evolution.type, isOwned(base)), {}, base, nameOf(base)});
    }
  }
  std::ranges::move(gachaWaysToGet(call, cardid), std::back_inserter(ways));
  // UNAVAILABLE stands alone: it is added only when neither ownership, evolution nor gacha gave a
  // way, so the list is never empty.
  if (ways.empty()) ways.push_back({HOW_TO_GET_CARD_TYPE::UNAVAILABLE});
  return ways;
}

// Every card but the materials, by id, ten to a page; the last page is filled with empty slots.
void cardCollectionShow(Call& call, const CardCollectionShowSendData&,
                        CardCollectionShowReceiveData& reply) {
  const std::vector<int32_t>& found = call.state<Collection>().found_cardids;
  std::vector<CardCollectionCardInfo> slots;
  for (const auto& [id, row] : call.table<CardDataContainer>().datacontainer()) {
    if (row->mat_type != CARD_MATERIAL_TYPE::NONE) continue;
    const bool is_found = std::ranges::count(found, id) > 0;
    slots.push_back({id, is_found ? 1 : 0});
    reply.find_card_num += is_found;
  }
  // Taken before the padding below, or the empty slots would count as cards.
  reply.find_card_max = static_cast<int32_t>(slots.size());
  constexpr size_t kPerPage = Const::CARD_COLLECTION_MAX_PER_PAGE;
  // Rounds up to whole pages. At ten to a page, 23 cards give (23 + 9) / 10 = 3 pages, so 30
  // slots, while 20 cards stay at 20. The loop below relies on this when it takes a full page each
  // time; no cards give no pages.
  slots.resize((slots.size() + kPerPage - 1) / kPerPage * kPerPage);
  for (size_t at = 0; at < slots.size(); at += kPerPage)
    reply.pages.push_back({{slots.begin() + at, slots.begin() + at + kPerPage}});
}

void howToGetCardShow(Call& call, const HowToGetCardShowSendData& request,
                      HowToGetCardShowReceiveData& reply) {
  for (const int32_t cardid : request.cardids)
    reply.how_to_list.push_back({cardid, waysToGet(call, cardid)});
}

const Handlers kBox(cardShow<CardShowSendData, CardShowReceiveData>,
                    cardShow<CardShow2SendData, CardShow2ReceiveData>, sphrShow, buddyShow,
                    cardContainerShow, cardMove, cardLoveUp, howToGetCardShow, cardCollectionShow);

// Each pair differs only in its last argument, true to lock and false to unlock. Spheres go
// through setLockReplying because their requests have a reply type.
const Handlers kLocks(
    setLock<CardLockSendData, &Collection::cards, true>,
    setLock<CardUnlockSendData, &Collection::cards, false>,
    setLock<CardContainerLockSendData, &Collection::warehouse, true>,
    setLock<CardContainerUnlockSendData, &Collection::warehouse, false>,
    setLockReplying<SphrLockSendData, SphrLockReceiveData, &Collection::sphrs, true>,
    setLockReplying<SphrUnlockSendData, SphrUnlockReceiveData, &Collection::sphrs, false>,
    setLock<BuddyLockSendData, &Collection::buddys, true>,
    setLock<BuddyUnlockSendData, &Collection::buddys, false>);

const Handlers kSettings(
    showSettings<AutoFusionSettings, AutoFusionShowSendData, AutoFusionShowReceiveData>,
    showSettings<AutoLoveupSettings, AutoLoveupShowSendData, AutoLoveupShowReceiveData>,
    keepSettings<AutoFusionSettings, AutoFusionSetSendData>,
    keepSettings<AutoLoveupSettings, AutoLoveupSetSendData>);

}  // namespace
}  // namespace sandbox
