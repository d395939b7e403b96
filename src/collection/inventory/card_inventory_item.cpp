/*
 * Fills one cell of the owned-card list with the card, sphere or buddy at its index, decides
 * whether that entry may be picked for the current use of the list, and turns touches into picks
 * or detail views. A refresh goes from updateItem through recordAt to showCard, showSphere or
 * showBuddy, which take the verdict from GetSelectableType and then set the icon's marks. The
 * rules behind that verdict read shared state: the inventory settings for view and selection, the
 * fusion data pool for the base, and DeckSl for the edited deck. The icons load asynchronously,
 * and a cell draws nothing until all three have arrived. Clicks and holds change the selection in
 * the settings first and then notify the list updater.
 */
#include "collection/inventory/card_inventory_item.h"

#include "app/input/input_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl.h"
#include "engine/input/box_collider.h"
#include "engine/widgets/panel.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_checker.h"
#include "fx/game/effect_mgr.h"
#include "rules/battle_plugin.h"
#include "shared/types/element_or.h"
#include "ui/factory/ui_mgr.h"

namespace ui::card {

using namespace ::card_inve;

REGISTER_COMPONENT(CardInventoryItem);

namespace {

using enum InventoryViewMode;

// Resolves a cell in two steps: the cell index picks a position from the view's sorted and
// filtered list, and that position picks the record. With shown = {4, 0, 2}, cell 2 gives
// records[2], while cell 3 or -1 gives null.
template <class Records>
auto recordAt(const std::vector<int32_t>& shown, const Records& records, int32_t list_index) ->
    typename Records::value_type {
  if (list_index < 0 || list_index >= std::ssize(shown)) return nullptr;
  const int32_t at = shown[list_index];
  // A position that does not fit the records also gives null, so callers have one failure case to
  // handle instead of an out-of-bounds read.
  return at >= 0 && at < std::ssize(records) ? records[at] : nullptr;
}

using Selectable = CardInventoryItem::SELECTABLE_TYPE;

// Each cell creates one icon from each of these templates and switches between them by view, so a
// change of view loads nothing new.
constexpr std::string_view kCardIconTemplate = "Card/Card20_00";
constexpr std::string_view kSphereIconTemplate = "Sphere/Sphere20_00";
constexpr std::string_view kBuddyIconTemplate = "Buddy/Buddy20_00";

// Covers the plain yes and no. The two refusals that name a deck limit come from deckVerdict.
Selectable verdict(bool selectable) {
  return selectable ? Selectable::SELECTABLE : Selectable::CANNOT_SELECT;
}

// A null record counts as unlocked, so a rule that needs the record to exist must test for that
// separately.
bool isLocked(const auto& record) { return record && record->is_lock != 0; }

// A card to be sold may not be a green card that brings a summon; a sphere only a chalice.
Selectable sellRule(const CardInventorySettings& settings, int64_t uniqid, int32_t id) {
  // Answered first so that a picked entry stays selectable when the selection is full; otherwise
  // the limit test at the end would grey out the picks themselves.
  if (CardInventoryItem::IsNowSelected(uniqid, id)) return Selectable::SELECTABLE;
  if (settings.currentViewMode == Sphere) {
    const auto sphere = cardMgr().GetSphereInfo(uniqid);
    const auto row = rowOf(sphere);
    if (isLocked(sphere) || !row || !row->isChalice()) return Selectable::CANNOT_SELECT;
  } else if (settings.currentViewMode == Buddy) {
    // The lock is a buddy's one bar of its own; after it just the selection limit counts.
    if (isLocked(cardMgr().GetBuddyInfo(uniqid))) return Selectable::CANNOT_SELECT;
  } else {
    // A stacked card arrives with a unique id of 0 (see pairAt), so the lookup needs the card id
    // as well.
    const auto card = CardUtility::GetCardInfoFromID(uniqid, id);
    if (!card || isLocked(card)) return Selectable::CANNOT_SELECT;
    const auto row = cardRow(id);
    // Both conditions together refuse the card: a green card without a summon, or a summoning card
    // that is not green, may be sold. dismantleRule asks for exactly the combination refused here.
    if (!row || (CardMgr::isRarityPlusGreenCard(id) && row->isExistSummon()))
      return Selectable::CANNOT_SELECT;
  }
  return verdict(!settings.IsSelectedMaximum());
}

// Only a green card that brings a summon can be dismantled.
Selectable dismantleRule(const CardInventorySettings& settings, int64_t uniqid, int32_t id) {
  // As in sellRule, a picked entry has to pass before the limit is tested.
  if (CardInventoryItem::IsNowSelected(uniqid, id)) return Selectable::SELECTABLE;
  // The other views all list cards, so they go on to the card tests below.
  if (settings.currentViewMode == Sphere || settings.currentViewMode == Buddy)
    return Selectable::CANNOT_SELECT;
  const auto card = CardUtility::GetCardInfoFromID(uniqid, id);
  if (!card || isLocked(card)) return Selectable::CANNOT_SELECT;
  const auto row = cardRow(id);
  if (row && row->rarity_plus == toInt(RARITYPLUS::GREEN) && row->isExistSummon())
    return verdict(!settings.IsSelectedMaximum());
  return Selectable::CANNOT_SELECT;
}

// A base that can still grow; the warehouse lists what may be taken out for it.
Selectable expBaseRule(InventoryViewMode view, int64_t uniqid, int32_t id) {
  using ::fusion::FusionChecker;
  // The warehouse answers before any growth test, so even a card that can gain nothing more is
  // selectable there.
  if (view == Warehouse) return Selectable::SELECTABLE;
  if (view == Sphere && FusionChecker::IsPowerupPossible(uniqid, id, true))
    return Selectable::SELECTABLE;
  if (view == Buddy && FusionChecker::IsBuddyPowerupPossible(uniqid, id))
    return Selectable::SELECTABLE;
  return verdict(FusionChecker::IsPowerupPossible(uniqid, id, false));
}

// The materials of a card: no sphere or buddy feed, nothing locked, nothing for a base that is
// full; an alchemist takes only its own materials and green cards, any other base neither.
Selectable expMaterialRule(const CardInventorySettings& settings, int64_t uniqid, int32_t id) {
  const InventoryViewMode view = settings.currentViewMode;
  // Tested ahead of the selection, so nothing in these two views can be picked as a card's
  // material, whatever the selection holds.
  if (view == Sphere || view == Buddy) return Selectable::CANNOT_SELECT;
  // Has to come before the limit and the full-base tests below, which would otherwise close the
  // entries that are already picked.
  if (CardInventoryItem::IsNowSelected(uniqid, id)) return Selectable::SELECTABLE;
  const CardMgr& cards = cardMgr();
  if (CardInventoryItem::IsBaseSelect(uniqid, id) || cards.isSphereMaterialCard(id) ||
      cards.isBuddyMaterialCard(id) || isLocked(CardUtility::GetCardInfoFromID(uniqid, id)) ||
      settings.IsSelectedMaximum()) {
    return Selectable::CANNOT_SELECT;
  }
  // Both maxima must be reached before the base counts as full. A base at its level maximum still
  // takes a card as long as the fame test, asked for this very candidate, says there is room.
  if (settings.IsBaseCardLvMax() && settings.IsBaseCardFameMax(id))
    return Selectable::CANNOT_SELECT;
  const Ref<::fusion::CardFusionDataPool> pool = ::fusion::CardFusionDataPool::getInstance();
  // Without a chosen base there is no kind of base to match, so what has passed the general bars
  // is selectable.
  if (!pool || !pool->IsSetBase()) return Selectable::SELECTABLE;
  const bool is_stack = cards.isStackCard(id);
  const bool is_green = CardMgr::isRarityPlusGreenCard(id);
  // Stacked and single cards are judged by different tests. A stacked card must be alchemist
  // material, and a single card must be green: a stacked card of ordinary feed is refused, a
  // single green card accepted.
  if (pool->IsSelectableBaseAlchemist())
    return verdict((is_stack && cards.isAlchemistMaterialCard(id)) || (!is_stack && is_green));
  return verdict(!cards.isAlchemistExpMaterialCard(id) && !is_green);
}

// What has a later form to evolve into.
Selectable evoBaseRule(InventoryViewMode view, int64_t uniqid, int32_t id) {
  using ::fusion::FusionChecker;
  if (view == Warehouse) return Selectable::SELECTABLE;
  if (view == Sphere && FusionChecker::IsExistFutureEvolutionSphere(uniqid))
    return Selectable::SELECTABLE;
  if (view == Buddy && FusionChecker::IsExistFutureEvolutionBuddy(uniqid))
    return Selectable::SELECTABLE;
  return verdict(FusionChecker::IsExistFutureEvolutionCard(uniqid, id));
}

// The material of the slot being chosen: never the base, nor a card that fills another slot.
Selectable evoMaterialRule(const CardInventorySettings& settings, int64_t uniqid, int32_t id) {
  // The slot being filled is known from the pool alone, so without it everything is refused.
  // expMaterialRule differs here: there a missing pool just drops the restrictions that depend on
  // the base.
  const Ref<::fusion::CardFusionDataPool> pool = ::fusion::CardFusionDataPool::getInstance();
  if (!pool) return Selectable::CANNOT_SELECT;
  // Stacked cards share the unique id 0. Without the zero test, they would match a base id that is
  // 0 because none is set.
  const bool is_base = uniqid != 0 && uniqid == pool->evoBaseUniqueID();
  const auto& held = pool->evoMaterialUniqueIDArray();
  // Spheres and buddies look at the first material place alone; cards go by the slot index further
  // down.
  const bool is_first_held = uniqid != 0 && !held.empty() && held.front() == uniqid;
  switch (settings.currentViewMode) {
    case Sphere: {
      if (is_base) return Selectable::CANNOT_SELECT;
      // The sphere already in the slot passes before the lock and chalice tests, so it stays
      // selectable whatever those would say.
      if (is_first_held) return Selectable::SELECTABLE;
      const auto sphere = cardMgr().GetSphereInfo(uniqid);
      if (isLocked(sphere)) return Selectable::CANNOT_SELECT;
      const auto row = rowOf(sphere);
      return verdict(row && row->isChalice());
    }
    case Buddy:
      if (is_base) return Selectable::CANNOT_SELECT;
      // Same order as for spheres: the base is refused first, then the held buddy is let through,
      // then the lock decides.
      if (is_first_held) return Selectable::SELECTABLE;
      return verdict(!isLocked(cardMgr().GetBuddyInfo(uniqid)));
    default: break;
  }
  if (is_base) return Selectable::CANNOT_SELECT;
  const int32_t slot = pool->evoMaterialSelectIndex;
  // The three arrays run in parallel, so a slot counts as valid when it fits the shortest. With
  // sizes 5, 5 and 4, slot 4 is outside, although held[4] exists.
  const auto slots = std::min({std::ssize(held), std::ssize(pool->evoMaterialCardIDArray()),
                               std::ssize(pool->evoMaterialSelectCardIDArray())});
  // With no valid slot there is nothing to compare against, so the entry is selectable. This test
  // also guards the read of held[slot] below.
  if (slot < 0 || slot >= slots) return Selectable::SELECTABLE;
  const bool is_stack = cardMgr().isStackCard(id);
  // The card in this very slot must pass before the next line, which refuses single cards that are
  // in the selection. In the other order the slot's own card would be greyed out.
  if (!is_stack && uniqid != 0 && held[slot] == uniqid) return Selectable::SELECTABLE;
  // Stacked cards skip this test, because several copies of one kind can fill several slots. For
  // them the count test in the last line decides.
  if (!is_stack && CardInventoryItem::IsNowSelected(uniqid, id)) return Selectable::CANNOT_SELECT;
  const auto card = CardUtility::GetCardInfoFromID(uniqid, id);
  if (!card || isLocked(card)) return Selectable::CANNOT_SELECT;
  return verdict(::fusion::FusionChecker::IsUsableEvoMaterialCardNum(id));
}

// The materials of a sphere or a buddy: what levels them up, and never the base itself or what
// would take it past its level maximum.
Selectable gearMaterialRule(const CardInventorySettings& settings, int64_t uniqid, int32_t id,
                            bool is_sphere) {
  // The same opening as in the other material rules: picks stay selectable when the selection or
  // the base is full. The base itself is refused next.
  if (CardInventoryItem::IsNowSelected(uniqid, id)) return Selectable::SELECTABLE;
  if (CardInventoryItem::IsBaseSelect(uniqid, id)) return Selectable::CANNOT_SELECT;
  // Each view adds its own bar here. An entry that clears it leaves the switch and meets the
  // shared limits below; the alchemist view adds none.
  switch (settings.currentViewMode) {
    case Material: {
      // The material view mixes several kinds of feed, so the candidate has to be the feed of the
      // base's own kind: sphere feed for a sphere, buddy feed for a buddy.
      const bool levels =
          is_sphere ? cardMgr().isSphereExpMaterialCard(id) : cardMgr().isBuddyExpMaterialCard(id);
      if (!levels) return Selectable::CANNOT_SELECT;
      break;
    }
    case Sphere:
      if (is_sphere && isLocked(cardMgr().GetSphereInfo(uniqid))) return Selectable::CANNOT_SELECT;
      break;
    case Buddy:
      if (!is_sphere && isLocked(cardMgr().GetBuddyInfo(uniqid))) return Selectable::CANNOT_SELECT;
      break;
    case Normal:
    case Warehouse:
      if (is_sphere && isLocked(CardUtility::GetCardInfoFromID(uniqid, id)))
        return Selectable::CANNOT_SELECT;
      break;
    default: break;
  }
  if (settings.IsSelectedMaximum()) return Selectable::CANNOT_SELECT;
  // A base at its level maximum closes all entries that are not yet picked. The picked ones have
  // already returned above.
  const bool at_max = is_sphere ? settings.IsBaseSphrLvMax() : settings.IsBaseBuddyLvMax();
  return verdict(!at_max);
}

// Looked up anew on each call from the commander type and deck index that DeckSl holds. The result
// can be null, and deckAllRule, deckOneRule and gearSlotRule refuse the entry when they reach this
// lookup and get nothing.
Ptr<proto::DeckInfo> deckBeingEdited() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  return decks ? decks->GetDeckInfoProxy(decks->selectedDravelType(), decks->selectedDeckIndex())
               : nullptr;
}

// What the deck rule answers for a card picked into the main or the support part, the picked cards
// standing for the part being edited.
int32_t deckRule(const CardInventorySettings& settings, const proto::DeckInfo& deck, int64_t uniqid,
                 int32_t id, bool is_support) {
  const auto card = CardUtility::GetCardInfoFromID(uniqid, id);
  const auto row = cardRow(id);
  const std::vector<int64_t> picked = settings.selectedUniqueIDList();
  if (is_support) {
    const auto slots = cardMgr().cardshow_data().getSupportCardSlotInfo(deck.dravel_type);
    // Without a slot record for the deck's commander, the rule is told that no support slot is
    // unlocked.
    return DeckUtility::IsSetSupportDeck(card, row, deck.card_uniqid, picked,
                                         slots ? slots->unlock_slot_num : 0);
  }
  // Both calls take the main part first and the support part second. The picks replace whichever
  // part is being edited, and the other part comes from the deck as it is stored.
  return DeckUtility::IsSetMainDeck(card, row, picked, deck.support_card_uniqid);
}

namespace deck_rule {
// These must stay equal to the negative answers of IsSetMainDeck and IsSetSupportDeck. Answers
// without a name here, such as 0 or -1, end in deckVerdict as a plain refusal.
constexpr int32_t kNoRoom = -2;
constexpr int32_t kInOtherPart = -5;
constexpr int32_t kSecondRoundTable = -6;
constexpr int32_t kSixthSummons = -7;
}  // namespace deck_rule

// A card that the deck rule lets in, or a limit of the deck that it names; `may_join` is what a
// card that the rule lets in gets.
Selectable deckVerdict(int32_t rule, Selectable may_join) {
  using namespace deck_rule;
  // A full deck and a card in the other part are no refusal in themselves; the caller decides
  // through may_join. For a rule of -2, deckAllRule gives CANNOT_SELECT once the picks are at
  // their maximum, while deckOneRule gives SELECTABLE, since a swap needs no free place.
  if (rule >= 1 || rule == kInOtherPart || rule == kNoRoom) return may_join;
  // The two named limits keep their own verdicts because showCard raises a different mark for
  // each.
  if (rule == kSixthSummons) return Selectable::CANNOT_SELECT_FIVE_SUMMON_KNIGHT;
  if (rule == kSecondRoundTable) return Selectable::CANNOT_SELECT_DOUBLE_ROUND_KNIGHT;
  return Selectable::CANNOT_SELECT;
}

// The whole deck is picked: no two of a family, nothing that the commander may not equip, and no
// more than the deck holds.
Selectable deckAllRule(const CardInventorySettings& settings, int64_t uniqid, int32_t id,
                       bool is_support) {
  const InventoryViewMode view = settings.currentViewMode;
  // A pick passes before the family tests below, which compare with the picks and would find the
  // entry itself among them.
  if (view == Warehouse || CardInventoryItem::IsNowSelected(uniqid, id))
    return Selectable::SELECTABLE;
  const auto deck = deckBeingEdited();
  if (!deck) return Selectable::CANNOT_SELECT;
  // Worked out once for spheres, buddies and cards alike. It uses the deck's own maximum, not the
  // general selection limit that the sale and material rules use.
  const Selectable may_join = verdict(!settings.IsSelectedDeckCardMaximum());
  const std::vector<int64_t> picked = settings.selectedUniqueIDList();
  if (view == Sphere) {
    const auto row = sphrRow(id);
    // isEquipLimit answers true when this commander type may equip the sphere, hence the negation.
    // An entry without a row skips this test.
    if (row && !row->isEquipLimit(deck->dravel_type)) return Selectable::CANNOT_SELECT;
    // The relatives are sought among the picks and not in the stored deck, so taking a pick back
    // frees its family at once.
    const bool kin = CardUtility::IsSameSphereFromGroup(cardMgr().GetSphereInfo(uniqid), row,
                                                        picked) != CardUtility::NOT_SAME;
    return kin ? Selectable::CANNOT_SELECT : may_join;
  }
  if (view == Buddy) {
    const bool kin = CardUtility::IsSameBuddyFromGroup(cardMgr().GetBuddyInfo(uniqid), buddyRow(id),
                                                       picked) != CardUtility::NOT_SAME;
    return kin ? Selectable::CANNOT_SELECT : may_join;
  }
  // Spheres and buddies have returned by now, so the id is a card id. Stacked cards cannot join a
  // deck.
  if (cardMgr().isStackCard(cardRow(id))) return Selectable::CANNOT_SELECT;
  return deckVerdict(deckRule(settings, *deck, uniqid, id, is_support), may_join);
}

// One slot is replaced: by the card it held, by one of that card's family, or by any card that
// the deck rule lets in, which then changes places with the slot's.
Selectable deckOneRule(const CardInventorySettings& settings, int64_t uniqid, int32_t id,
                       bool is_support) {
  using CardUtility::SameTarget;
  const InventoryViewMode view = settings.currentViewMode;
  if (view == Warehouse) return Selectable::SELECTABLE;
  if (view == Sphere) return Selectable::CANNOT_SELECT;
  const auto deck = deckBeingEdited();
  if (!deck || cardMgr().isStackCard(id)) return Selectable::CANNOT_SELECT;
  // The card that the slot held when the edit began; 0 stands for an empty slot, which has no card
  // to match and goes straight to the deck rule.
  const int64_t origin = settings.originSelectedDeckCardUniqueID;
  // Putting the slot's own card back changes nothing, so it needs no further test.
  if (origin != 0 && uniqid == origin) return Selectable::SELECTABLE;
  const SameTarget target = is_support ? SameTarget::Support : SameTarget::Main;
  const auto card = CardUtility::GetCardInfoFromID(uniqid, id);
  // A relative of the slot's card takes its place, so the number of that family in the edited part
  // stays the same. Such a card is decided in this block and does not reach deckRule.
  if (origin != 0 && CardUtility::IsSameCard(cardMgr().GetCardInfoFromUniqID(origin), card, true,
                                             target) != CardUtility::NOT_SAME) {
    if (is_support) return Selectable::SELECTABLE;
    // For a main slot the support part is searched as well: a relative there would remain after
    // the swap and leave two of one family in the deck.
    const bool kin_in_support =
        CardUtility::IsSameCardFromGroup(card, cardRow(id), deck->support_card_uniqid, false,
                                         SameTarget::Support) == CardUtility::SAME_FAMILY;
    return verdict(!kin_in_support);
  }
  // Passing SELECTABLE as may_join means that neither a full deck nor a card standing in the other
  // part blocks a replacement.
  return deckVerdict(deckRule(settings, *deck, uniqid, id, is_support), Selectable::SELECTABLE);
}

// One sphere or buddy slot is replaced: by one of the family that the slot holds, or by one of a
// family that the deck has not yet.
template <class Info, class Row>
Selectable gearSlotRule(const CardInventorySettings& settings, const std::vector<Ptr<Info>>& owned,
                        const Ptr<const Row>& row, int64_t uniqid, bool is_sphere) {
  // The entry has to be among the owned records. The lambda tests each pointer because the list
  // may hold null entries.
  const auto found = std::ranges::find_if(
      owned, [uniqid](const Ptr<Info>& each) { return each && each->uniqid == uniqid; });
  const auto deck = deckBeingEdited();
  if (found == owned.end() || !row || !deck) return Selectable::CANNOT_SELECT;
  const std::vector<int64_t>& slots = is_sphere ? deck->sphr_uniqid : deck->buddy_uniqid;
  // An index outside the deck's list gives 0, which is then treated as an empty slot.
  const int64_t in_slot = elementOr(slots, settings.currentSelectedDeckCardIndex, int64_t{0});
  const auto held = std::ranges::find_if(
      owned, [in_slot](const Ptr<Info>& each) { return each && each->uniqid == in_slot; });
  // Swapping within the family of the slot's holder is allowed even though the deck then appears
  // to hold that family already. The test below would refuse it.
  if (in_slot != 0 && held != owned.end() && isSameFamily(rowOf(*held), row))
    return Selectable::SELECTABLE;
  const bool in_deck = is_sphere ? DeckUtility::IsUseSphereFromSphererDeck(uniqid, deck)
                                 : DeckUtility::IsUseBuddyFromBuddyDeck(uniqid, deck);
  const bool kin_in_deck = is_sphere ? DeckUtility::IsUseSameSphereFromSphererDeck(row->id, deck)
                                     : DeckUtility::IsUseSameBuddyFromBuddyDeck(row->id, deck);
  // Three cases remain. An entry already in the deck may move to this slot; one whose family is
  // absent may join; one whose relative sits in another slot is refused, since the deck would then
  // hold two of that family.
  return verdict(in_deck || !kin_in_deck);
}

Selectable sphereSlotRule(const CardInventorySettings& settings, int64_t uniqid, int32_t id) {
  if (settings.currentViewMode != Sphere) return Selectable::CANNOT_SELECT;
  const auto row = sphrRow(id);
  const auto deck = deckBeingEdited();
  // With no row or no deck the limit cannot be judged. The call below then refuses the entry, so
  // this line can let it through.
  if (row && deck && !row->isEquipLimit(deck->dravel_type)) return Selectable::CANNOT_SELECT;
  return gearSlotRule(settings, cardMgr().cardshow_data().sphrs(), row, uniqid, true);
}

Selectable buddySlotRule(const CardInventorySettings& settings, int64_t uniqid, int32_t id) {
  if (settings.currentViewMode != Buddy) return Selectable::CANNOT_SELECT;
  // A buddy slot has no commander limit to test, unlike a sphere slot; the family rule is the
  // whole check.
  return gearSlotRule(settings, cardMgr().cardshow_data().buddys(), buddyRow(id), uniqid, false);
}

}  // namespace

// The match goes by unique id. The card id serves to rule out stacked cards when the base is a
// card, and without a pool or a base the answer is no.
bool CardInventoryItem::IsBaseSelect(int64_t uniqid, int32_t cardid) {
  const Ref<::fusion::CardFusionDataPool> pool = ::fusion::CardFusionDataPool::getInstance();
  if (!pool || !pool->IsSetBase()) return false;
  if (pool->IsBaseCard() && cardMgr().isStackCard(cardid)) return false;
  return uniqid == pool->expBaseUniqueID();
}

bool CardInventoryItem::IsNowSelected(int64_t uniqid, int32_t id) {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  if (!settings) return false;
  // In the sphere and buddy views the id is not a card id, so it must not be looked up as one: an
  // equal number could belong to a stacked card.
  const bool by_card = settings->currentViewMode != Sphere && settings->currentViewMode != Buddy;
  // Stacked cards are matched by card id, because they all carry the unique id 0. Matching by
  // unique id would mark kinds 501 and 502 both as picked when just 501 is.
  if (by_card && cardMgr().isStackCard(id)) {
    return std::ranges::any_of(settings->selectedList, [id](const auto& selected) {
      return selected.isCard() && selected.cardID() == id;
    });
  }
  return std::ranges::any_of(settings->selectedList,
                             [uniqid](const auto& selected) { return selected.uniqID == uniqid; });
}

// Maps each use of the list to its rule. The callers pass ids in the form that pairAt gives, with
// a unique id of 0 for stacked cards; the rules count on that.
CardInventoryItem::SELECTABLE_TYPE CardInventoryItem::GetSelectableType(InventoryStateKind kind,
                                                                        int64_t uniqid,
                                                                        int32_t id) {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  if (!settings) return Selectable::CANNOT_SELECT;
  // Needed by the move and exchange cases alone; the rule functions work out both values for
  // themselves.
  const bool selected = IsNowSelected(uniqid, id);
  const bool full = settings->IsSelectedMaximum();
  const InventoryViewMode view = settings->currentViewMode;
  using enum InventoryStateKind;
  switch (kind) {
    case ExpBaseSelect: return expBaseRule(view, uniqid, id);
    case ExpMaterialSelect: return expMaterialRule(*settings, uniqid, id);
    case EvoBaseSelect:
    case HowToGetCardSelect: return evoBaseRule(view, uniqid, id);
    case EvoMaterialSelect: return evoMaterialRule(*settings, uniqid, id);
    case SphereExpMaterialSelect: return gearMaterialRule(*settings, uniqid, id, true);
    case BuddyExpMaterialSelect: return gearMaterialRule(*settings, uniqid, id, false);
    case DeckEdit:
    case SphereDeckEdit:
    case BuddyDeckEdit:
    // Four kinds share this call because deckAllRule tells spheres, buddies and cards apart by the
    // current view, not by the kind.
    case AlchemistDeckEdit: return deckAllRule(*settings, uniqid, id, false);
    case SupportDeckEdit: return deckAllRule(*settings, uniqid, id, true);
    case DeckOneEdit:
    case AlchemistDeckOneEdit: return deckOneRule(*settings, uniqid, id, false);
    case SupportDeckOneEdit: return deckOneRule(*settings, uniqid, id, true);
    case SphereDeckOneEdit: return sphereSlotRule(*settings, uniqid, id);
    case BuddyDeckOneEdit: return buddySlotRule(*settings, uniqid, id);
    case SellSelect: return sellRule(*settings, uniqid, id);
    case Disassembly: return dismantleRule(*settings, uniqid, id);
    case CardMoveSelect:
      // Spheres cannot be moved. For the rest, a pick stays selectable and new entries are open
      // until the selection is full; a lock does not matter here, unlike in an exchange.
      if (view == Sphere) return Selectable::CANNOT_SELECT;
      return verdict(selected || !full);
    case Exchange: {
      if (view == Sphere) return Selectable::CANNOT_SELECT;
      if (selected) return Selectable::SELECTABLE;
      const auto card = CardUtility::GetCardInfoFromID(uniqid, id);
      // An exchange needs a record that exists and is unlocked. The explicit null test is required
      // because isLocked takes null as unlocked.
      return verdict(card && !isLocked(card) && !full);
    }
    // Kinds without a rule of their own, such as the plain inventory, let each entry be selected.
    default: return Selectable::SELECTABLE;
  }
}

// Fills the unique id and just one of the three kind ids; notifyClick and notifyPress tell the
// kind by which id is not zero. The result is empty when there are no settings or when the index
// has no record in the current view.
std::optional<CardIDPair> CardInventoryItem::pairAt(int32_t list_index) {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  if (!settings) return std::nullopt;
  const CardUtility::CardListInfo info = CardUtility::GetCardListInfo(settings->currentViewMode);
  switch (settings->currentViewMode) {
    case Sphere: {
      const auto sphere = recordAt(info.sortedCardIndexAry, info.sphrInfoAry, list_index);
      if (!sphere) return std::nullopt;
      return CardIDPair{.uniqid = sphere->uniqid, .sphrid = sphere->sphrid};
    }
    case Buddy: {
      const auto buddy = recordAt(info.sortedCardIndexAry, info.buddyInfoAry, list_index);
      if (!buddy) return std::nullopt;
      return CardIDPair{.uniqid = buddy->uniqid, .buddyid = buddy->buddyid};
    }
    default: {
      const auto card = recordAt(info.sortedCardIndexAry, info.cardInfoAry, list_index);
      if (!card) return std::nullopt;
      // A stacked card is picked by its card id alone.
      const int64_t uniqid = cardMgr().isStackCard(card->cardid) ? 0 : card->uniqid;
      return CardIDPair{.uniqid = uniqid, .cardid = card->cardid};
    }
  }
}

namespace {

// Bit t for each commander type t whose remembered deck holds the entry.
int32_t commandersUsing(const std::function<bool(const Ptr<proto::DeckInfo>&)>& uses) {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  const Ref<DeckSl> decks = DeckSl::getInstance();
  // With the view option off the mask is 0, so the marks vanish through the normal refresh with no
  // separate clearing.
  if (!settings || !settings->exDeckEquipDravelTypeView || !decks) return 0;
  int32_t mask = 0;
  for (const DRAVEL_TYPE type :
       {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN, DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER}) {
    // Each commander type is checked against the deck last chosen for that type, which need not be
    // the deck being edited.
    const auto deck = decks->GetDeckInfoProxy(type, decks->GetDravelSelectedDeckIndex(type));
    // One bit per type, so several commanders can be marked on one icon: types with the values 1
    // and 3 give 2 | 8 = 10.
    if (uses(deck)) mask |= 1 << toInt(type);
  }
  return mask;
}

bool isSupportEdit(InventoryStateKind kind) {
  return kind == InventoryStateKind::SupportDeckEdit ||
         kind == InventoryStateKind::SupportDeckOneEdit;
}

}  // namespace

// Cards get a mask in the two support edits alone. The sphere and buddy overloads take no kind, so
// for them the view option decides by itself.
int32_t CardInventoryItem::equipMask(InventoryStateKind kind, const Ptr<proto::CardInfo>& card) {
  if (!isSupportEdit(kind)) return 0;
  return commandersUsing([&](const Ptr<proto::DeckInfo>& deck) {
    return DeckUtility::IsUseSupportCardFromSupportDeck(card, deck);
  });
}

int32_t CardInventoryItem::equipMask(const Ptr<proto::SphrInfo>& sphere) {
  return commandersUsing([&](const Ptr<proto::DeckInfo>& deck) {
    return DeckUtility::IsUseSphererFromSphererDeck(sphere, deck);
  });
}

int32_t CardInventoryItem::equipMask(const Ptr<proto::BuddyInfo>& buddy) {
  return commandersUsing([&](const Ptr<proto::DeckInfo>& deck) {
    return DeckUtility::IsUseBuddyFromBuddyDeck(buddy, deck);
  });
}

// Refreshes just the commander marks of this cell, without the verdicts and frames that updateItem
// works out. It expects the icons to be there already.
void CardInventoryItem::ChangeViewExDeckEquip() {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  if (!settings) return;
  using enum InventoryStateKind;
  switch (settings->inventoryStateKind) {
    case SupportDeckEdit:
    case SupportDeckOneEdit:
      // A hidden icon keeps the record of its last view, so having a record is not enough: the
      // icon must also be the one on show.
      if (const auto& card = cardIcon->info(); card && cardIcon->object()->activeSelf()) {
        cardIcon->setSupportEquipDravelTypeMask(
            equipMask(settings->inventoryStateKind, cardMgr().GetCardInfoFromUniqID(card->uniqid)),
            true);
      }
      return;
    case SphereDeckEdit:
    case SphereDeckOneEdit:
      if (const auto& sphere = sphereIcon->info(); sphere && sphereIcon->object()->activeSelf()) {
        sphereIcon->setEquipDravelTypeMask(equipMask(cardMgr().GetSphereInfo(sphere->uniqid)),
                                           true);
      }
      return;
    case BuddyDeckEdit:
    case BuddyDeckOneEdit:
      if (const auto& buddy = buddyIcon->info(); buddy && buddyIcon->object()->activeSelf()) {
        buddyIcon->setEquipDravelTypeMask(equipMask(cardMgr().GetBuddyInfo(buddy->uniqid)), true);
      }
      return;
    default: return;
  }
}

// The icons and the evolution mark are the cell's own.
void CardInventoryItem::onDestroyed() {
  // A cell can go before its icons have loaded, so each may still be null, and the evolution mark
  // is null whenever it is not shown.
  for (const Ref<SceneObject>& made :
       {cardIcon ? cardIcon->object() : nullptr, sphereIcon ? sphereIcon->object() : nullptr,
        buddyIcon ? buddyIcon->object() : nullptr, evolutionPossibleEffect}) {
    if (made) destroy(made);
  }
  DynamicListItem::onDestroyed();
}

void CardInventoryItem::onFirstFrame() {
  DynamicListItem::onFirstFrame();
  // The pointer leads into the scene's own member and is valid as long as the scene lives. onFrame
  // and notifyClick therefore check inventory() before they use it.
  if (const Ref<CardInventory> scene = inventory()) inventoryUpdater = &scene->m_list_updater;
  // Cards and spheres share a parent object, while buddies have their own.
  makeIcon(cardIcon, kCardIconTemplate, cardIconLink);
  makeIcon(sphereIcon, kSphereIconTemplate, cardIconLink);
  makeIcon(buddyIcon, kBuddyIconTemplate, buddyIconLink);
}

// Starts the loading of one icon and returns at once. The callback writes through the icon
// reference, so the argument has to be a member of the cell, not a local variable.
template <class Icon>
void CardInventoryItem::makeIcon(Ref<Icon>& icon, std::string_view icon_template,
                                 const Ref<SceneObject>& link) {
  if (icon) return;
  UIMgr::create<Icon>(icon_template, Placement{link},
                      bind(this,
                           [this, &icon](Ref<Icon> made) {
                             icon = made;
                             // Repeated for each icon, because a new child can bring colliders of
                             // its own that would catch touches meant for the cell.
                             takeTouchesAlone();
                             adoptIcon(*made);
                             // Each arrival asks for a refresh, but CanUpdateItem refuses until
                             // all three icons exist. It is the last arrival that draws the cell,
                             // in whatever order they come.
                             update();
                           }),
                      this);
}

void CardInventoryItem::takeTouchesAlone() const {
  for (const Ref<BoxCollider>& collider :
       object()->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
  // Switched on after the loop, so the cell's own collider ends up enabled even if the search
  // returned it along with the others.
  if (const Ref<BoxCollider> own = object()->getComponent<BoxCollider>()) own->set_enabled(true);
}

void CardInventoryItem::adoptIcon(common::CardIcon20_00& icon) {
  // An icon that arrives late takes over the value that the screen already shows, so it does not
  // start out different from its neighbours.
  if (const Ref<CardInventory> scene = inventory()) icon.set_viewMode(scene->viewMode());
}

void CardInventoryItem::adoptIcon(common::Sphere20_00& icon) const {
  // A fresh sphere icon starts without cost and frame. The frame comes back through SetSphereIcon
  // when the entry calls for it.
  icon.setVisibleCost(false);
  icon.setVisibleSelect(false);
}

void CardInventoryItem::adoptIcon(common::BuddyIcon20_00& icon) {
  if (const Ref<CardInventory> scene = inventory()) icon.set_viewMode(scene->viewMode());
}

// Skill texts that come from the server are there only once the list has opened.
bool CardInventoryItem::CanUpdateItem() {
  // All three are required even though one shows, because updateItem switches each of them on or
  // off.
  if (!cardIcon || !sphereIcon || !buddyIcon) return false;
  return !battle::BattlePlugin::IsEnableWebSkillInfo || HasOopenedInverntory();
}

bool CardInventoryItem::HasOopenedInverntory() {
  const Ref<CardInventory> scene = inventory();
  return scene && scene->HasOopenedInverntory();
}

Ref<CardInventory> CardInventoryItem::inventory() { return inventoryInstance; }

// Returns false when nothing was drawn: the settings or icons are not ready, the view is unknown,
// or the index has no record. In the last case the icon of the view has already been switched on.
bool CardInventoryItem::updateItem() {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  if (!settings || !CanUpdateItem()) return false;
  const InventoryViewMode view = settings->currentViewMode;
  // Relies on the order of the enumeration: the views that list entries lie between Normal and
  // Alchemist.
  if (view < Normal || view > Alchemist) return false;
  const CardUtility::CardListInfo info = CardUtility::GetCardListInfo(view);
  const auto& shown = info.sortedCardIndexAry;
  // The view's own icon shows; a cell whose entry is not found keeps the rest of its look.
  sphereIcon->object()->setActive(view == Sphere);
  buddyIcon->object()->setActive(view == Buddy);
  // One card icon serves the four views that list cards.
  cardIcon->object()->setActive(view != Sphere && view != Buddy);
  bool is_shown = false;
  switch (view) {
    case Sphere:
      is_shown = showSphere(recordAt(shown, info.sphrInfoAry, m_index), *settings);
      break;
    case Buddy: is_shown = showBuddy(recordAt(shown, info.buddyInfoAry, m_index), *settings); break;
    case Normal:
    case Material:
    case Warehouse:
    case Alchemist: {
      // The position among the view's records, not the cell's own index. showCard compares it with
      // the filter's matches, and -1 stands for a cell outside the list.
      const int32_t source = m_index >= 0 && m_index < std::ssize(shown) ? shown[m_index] : -1;
      is_shown = showCard(recordAt(shown, info.cardInfoAry, m_index), source, *settings);
      break;
    }
    default: break;
  }
  // Done after the entry is drawn, since drawing may have created or removed the mark, and the
  // cell may have come to a new place in the list.
  fitEvolutionMarkToView();
  return is_shown;
}

namespace {

// What a sphere's or a buddy's icon marks in the list.
struct IconMarks {
  InventoryStateKind own_material;  // the state that picks materials for a base of this kind
  bool in_deck = false;
  // Puts the frame on the entry in the kinds that pick a base or an evolution material. While
  // materials are picked the frame comes from base_selected instead.
  bool now_selected = false;
  bool base_selected = false;
  int32_t index = -1;  // the order of selection
};

// The frame or the order of selection, and the deck mark, by what the list is for. The last of
// the frame and the order that is set is the one that shows.
template <class Icon>
void showIconMarks(Icon& icon, InventoryStateKind kind, const IconMarks& marks) {
  using enum InventoryStateKind;
  // Each branch sets the marks both on and off, because a cell is used again for other entries and
  // would otherwise keep the marks of the last one.
  switch (kind) {
    case Inventory: icon.setDeckSelectIconVisible(marks.in_deck); return icon.setVisibleIndex(-1);
    case ExpBaseSelect:
    case EvoBaseSelect:
    case EvoMaterialSelect:
      icon.setVisibleSelect(marks.now_selected);
      icon.setVisibleIndex(-1);
      return icon.setDeckSelectIconVisible(marks.in_deck);
    case SellSelect:
    case Disassembly:
      icon.setVisibleIndex(marks.index);
      return icon.setDeckSelectIconVisible(marks.in_deck);
    // The material kind is a runtime value that differs between spheres and buddies, so it cannot
    // be a case label. A sphere icon in the buddy material kind, for example, returns below
    // unchanged.
    default:
      // Other lists leave the marks as they were.
      if (kind != marks.own_material) return;
      icon.setVisibleSelect(marks.base_selected);
      icon.setVisibleIndex(marks.index);
      return icon.setDeckSelectIconVisible(marks.in_deck);
  }
}

}  // namespace

bool CardInventoryItem::showCard(const Ptr<proto::CardInfo>& card, int32_t source,
                                 const CardInventorySettings& settings) {
  // Without a record the icon keeps its last look, and updateItem reports false.
  if (!card) return false;
  common::CardIcon20_00& icon = *cardIcon;
  const InventoryStateKind kind = settings.inventoryStateKind;
  isSupport =
      isSupportEdit(kind) && DeckUtility::IsUseCardFromSupportDeck(card->uniqid, deckBeingEdited());
  const int32_t equipped = equipMask(kind, card);
  const bool is_stack = cardMgr().isStackCard(card->cardid);
  // The same form of id that pairAt gives, so the verdict and marks drawn here agree with what a
  // click on this cell will decide.
  const int64_t uniqid = is_stack ? 0 : card->uniqid;
  // Has to be set before the lines that ask isSelectable(): the item count, the fame mark inside
  // SetCardIcon and the greying out all depend on it.
  selectableType = GetSelectableType(kind, uniqid, card->cardid);
  icon.setSupport(isSupport);
  icon.setSupportEquipDravelTypeMask(equipped, false);
  // A list for support slots shows what each card brings as a support card.
  const bool for_support = isSupportEdit(kind) || (CardInventorySettings::is_support_display &&
                                                   CardInventorySettings::is_support_display());
  icon.setViewTarget(for_support ? common::IconViewTarget::Support : common::IconViewTarget::Normal,
                     icon.viewMode() == settings.cardViewMode);
  // The owned card, or the stack record of a stacked kind.
  icon.setDataFromID(uniqid, card->cardid);
  icon.set_viewMode(settings.cardViewMode);
  icon.setLoveIconVisible(true);
  const bool dismantling = kind == InventoryStateKind::Disassembly;
  // The yield appears just on entries that can be picked for dismantling; in other kinds the label
  // is switched off.
  icon.setGetItemNumLabel(CardMgr::getDisassemblyItemNum(card->cardid),
                          isSelectable() && dismantling);
  // A cell shown again in a kind that has no evolution mark keeps none of its last kind.
  const bool evo_base =
      kind == InventoryStateKind::EvoBaseSelect || kind == InventoryStateKind::HowToGetCardSelect;
  // The two kinds exempted here set the mark themselves, in SetEvoBaseSelectIconDisplay, which
  // SetCardIcon calls below.
  if (!evo_base) SetEvolutionMark(false);
  SetCardIcon(uniqid, card->cardid);
  // A greyed-out entry keeps its frames but loses its counter.
  icon.setSelectable(isSelectable());
  // The named limits arise in deck edits, whose display methods leave both marks alone. So the
  // marks are switched here, on or off, each time the cell is drawn.
  icon.setRoundKnightLimitVisible(selectableType ==
                                  SELECTABLE_TYPE::CANNOT_SELECT_DOUBLE_ROUND_KNIGHT);
  icon.setSummonsKnightLimitVisible(selectableType ==
                                    SELECTABLE_TYPE::CANNOT_SELECT_FIVE_SUMMON_KNIGHT);
  if (const auto& fit = settings.filterFitCardIndices; isSelectable() && fit) {
    // The filter holds positions among the records. If cell 0 shows record 7, it is 7 that is
    // looked up, not 0. Entries that cannot be picked skip this, as setSelectable has already
    // settled their look.
    icon.setColorFilter(std::ranges::find(*fit, source) != fit->end());
  }
  return true;
}

// The deck mark, and the frame or the order of selection, by what the list is for; the last of
// the frame and the order that is set is the one that shows.
void CardInventoryItem::SetCardIcon(int64_t uniqid, int32_t cardid) {
  using enum InventoryStateKind;
  switch (CardInventorySettings::Instance()->inventoryStateKind) {
    case Inventory: return SetInventoryIconDisplay(uniqid, cardid);
    case ExpBaseSelect: return SetExpBaseSelectIconDisplay(uniqid, cardid);
    // All three material kinds can list cards as feed, and they mark the base and the picks in the
    // same way.
    case ExpMaterialSelect:
    case SphereExpMaterialSelect:
    case BuddyExpMaterialSelect: return SetExpMaterialSelectIconDisplay(uniqid, cardid);
    case EvoBaseSelect:
    case HowToGetCardSelect: return SetEvoBaseSelectIconDisplay(uniqid, cardid);
    case EvoMaterialSelect: return SetEvoMaterialSelectIconDisplay(uniqid, cardid);
    case DeckEdit:
    case AlchemistDeckEdit: return SetDeckAllEditIconDisplay(uniqid, cardid, false);
    case SupportDeckEdit: return SetDeckAllEditIconDisplay(uniqid, cardid, true);
    case DeckOneEdit:
    case AlchemistDeckOneEdit: return SetDeckOneEditIconDisplay(uniqid, cardid, false);
    case SupportDeckOneEdit: return SetDeckOneEditIconDisplay(uniqid, cardid, true);
    case SellSelect:
    // Moving cards marks the picks as a sale does: by their order, or by the number of copies for
    // a stacked card.
    case CardMoveSelect: return SetSellSelectIconDisplay(uniqid, cardid);
    case Exchange: return SetExchangeIconDisplay(uniqid, cardid);
    case Disassembly: return SetDisassemblySelectIconDisplay(uniqid, cardid);
    // Kinds that list spheres or buddies have their own methods, so a card icon keeps its marks
    // here.
    default: return;
  }
}

namespace {

// The marks that only a choice of materials or a deck check can raise start off.
void clearLimitMarks(common::CardIcon20_00& icon, bool fame_up_too) {
  // The fusion material display passes false because it sets the fame mark itself as its last
  // step.
  if (fame_up_too) icon.setFameUpIconVisible(false);
  icon.setRoundKnightLimitVisible(false);
  icon.setSummonsKnightLimitVisible(false);
}

// The order of selection; a stacked card shows its picked copies instead.
void showCounter(common::CardIcon20_00& icon, int32_t cardid, int32_t picked) {
  // The -1 leaves a stacked card without an order number. SettingsStackCard then shows its copies.
  icon.setSelectIndex(cardMgr().isStackCard(cardid) ? -1 : picked);
}

bool inAnyDeck(int64_t uniqid, int32_t cardid) {
  return CardMgr::getInstance() && cardMgr().isUseCard(uniqid, cardid);
}

// Whether the card stands in the part of the edited deck that is not being edited.
bool inOtherPart(int64_t uniqid, bool is_support) {
  const auto deck = deckBeingEdited();
  // A support edit searches the main part, and a main edit the support part. The edited part
  // itself is represented by the selection.
  return is_support ? DeckUtility::IsUseCardFromDeck(uniqid, deck)
                    : DeckUtility::IsUseCardFromSupportDeck(uniqid, deck);
}

// Whether the entry is the one picked at the leader's place of the deck being edited.
bool isPickedLeader(const CardInventorySettings& settings, int64_t uniqid) {
  const auto& deck = settings.nowEditingDeckInfo;
  if (!deck || settings.selectedList.empty()) return false;
  // The leader index of the deck is used as a place in the selection, so the order of picking has
  // to match the order in the deck. With index 2 and picks 11, 12, 13, the leader is 13; an index
  // outside the picks means no leader.
  const int32_t at = deck->leader_card_idx;
  return at >= 0 && at < std::ssize(settings.selectedList) &&
         settings.selectedList[at].uniqID == uniqid;
}

}  // namespace

void CardInventoryItem::SettingsStackCard(int64_t uniqid, int32_t cardid) {
  common::CardIcon20_00& icon = *cardIcon;
  if (!cardMgr().isStackCard(cardid)) {
    // Both numbers are set to 0, so a cell that showed a stacked card before drops them when it is
    // used again for a single one.
    icon.setVisibleStackCardNum(0);
    return icon.setVisibleStackCardSelect(0);
  }
  icon.setVisibleStackCardNum(cardMgr().GetCardNum(cardid));
  // For a stacked card the answer is read as the number of picked copies, not as a place in the
  // order. A negative answer, for a card that is not picked, becomes 0.
  const int32_t picked = CardInventorySettings::Instance()->FindCardIndex(uniqid, cardid);
  icon.setVisibleStackCardSelect(std::max(0, picked));
}

void CardInventoryItem::SetInventoryIconDisplay(int64_t uniqid, int32_t cardid) {
  common::CardIcon20_00& icon = *cardIcon;
  clearLimitMarks(icon, true);
  icon.setDeckSelectIconVisible(inAnyDeck(uniqid, cardid));
  // Nothing is picked in the plain list, so both the frame and the order number are cleared.
  icon.setSelectIconVisible(false);
  icon.setSelectIndex(-1);
  SettingsStackCard(uniqid, cardid);
}

void CardInventoryItem::SetExpBaseSelectIconDisplay(int64_t uniqid, int32_t cardid) {
  common::CardIcon20_00& icon = *cardIcon;
  clearLimitMarks(icon, true);
  icon.setDeckSelectIconVisible(inAnyDeck(uniqid, cardid));
  // Either the frame or the counter is set last. A selected base skips the counter, because
  // setting it afterwards would replace the frame.
  if (IsNowSelected(uniqid, cardid)) {
    icon.setSelectIconVisible(true);
  } else {
    icon.setSelectIconVisible(false);
    showCounter(icon, cardid, CardInventorySettings::Instance()->FindCardIndex(uniqid, cardid));
  }
  SettingsStackCard(uniqid, cardid);
}

void CardInventoryItem::SetExpMaterialSelectIconDisplay(int64_t uniqid, int32_t cardid) {
  common::CardIcon20_00& icon = *cardIcon;
  clearLimitMarks(icon, false);
  icon.setDeckSelectIconVisible(inAnyDeck(uniqid, cardid));
  // Here the frame stands for the base that receives the materials, while the picks carry their
  // order.
  icon.setSelectIconVisible(IsBaseSelect(uniqid, cardid));
  showCounter(icon, cardid, CardInventorySettings::Instance()->FindCardIndex(uniqid, cardid));
  SettingsStackCard(uniqid, cardid);
  // Reads the record that showCard has just put on the icon, so this method has to run after
  // setDataFromID.
  const Ptr<proto::CardInfo>& shown = icon.info();
  icon.setFameUpIconVisible(shown && raisesBaseFame(*shown) && isSelectable());
}

void CardInventoryItem::SetEvoBaseSelectIconDisplay(int64_t uniqid, int32_t cardid) {
  SetExpBaseSelectIconDisplay(uniqid, cardid);
  // The mark and the verdict ask different questions: evoBaseRule asks whether a later form
  // exists, this line whether the evolution is possible. A selectable base can therefore lack the
  // mark.
  SetEvolutionMark(::fusion::FusionChecker::IsEvolutionPossible(uniqid, false));
}

void CardInventoryItem::SetEvoMaterialSelectIconDisplay(int64_t uniqid, int32_t cardid) {
  common::CardIcon20_00& icon = *cardIcon;
  clearLimitMarks(icon, true);
  icon.setDeckSelectIconVisible(inAnyDeck(uniqid, cardid));
  // A stacked card takes the other branch even when picked, since it shows the number of its
  // copies and not a frame.
  if (!cardMgr().isStackCard(cardid) && IsNowSelected(uniqid, cardid)) {
    icon.setSelectIconVisible(true);
  } else {
    icon.setSelectIconVisible(false);
    showCounter(icon, cardid, CardInventorySettings::Instance()->FindCardIndex(uniqid, cardid));
  }
  SetEvolutionMark(false);
  SettingsStackCard(uniqid, cardid);
}

// The whole deck is picked: the leader wears its frame, the others their order.
void CardInventoryItem::SetDeckAllEditIconDisplay(int64_t uniqid, int32_t cardid, bool is_support) {
  common::CardIcon20_00& icon = *cardIcon;
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  const bool is_stack = cardMgr().isStackCard(cardid);
  // Marks cards standing in the part of the deck that is not being edited. The picks of the edited
  // part show by their order instead.
  icon.setDeckSelectIconVisible(!is_stack && inOtherPart(uniqid, is_support));
  // Returns before the frame and counter calls below, which would replace the leader's frame. A
  // support part has no leader.
  if (!is_support && !is_stack && isPickedLeader(settings, uniqid)) {
    icon.setLeaderIconVisible(true);
    return SettingsStackCard(uniqid, cardid);
  }
  icon.setSelectIconVisible(false);
  showCounter(icon, cardid, settings.FindCardIndex(uniqid, cardid));
  SettingsStackCard(uniqid, cardid);
}

// One slot is replaced: its card wears the frame, the rest of the deck its mark.
void CardInventoryItem::SetDeckOneEditIconDisplay(int64_t uniqid, int32_t cardid, bool is_support) {
  common::CardIcon20_00& icon = *cardIcon;
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  const bool is_stack = cardMgr().isStackCard(cardid);
  // The selection stands for the edited part, and the other part is looked up in the deck. Stacked
  // cards are left out because their shared id of 0 would match any pick whose unique id is 0.
  const bool in_deck =
      !is_stack &&
      (std::ranges::any_of(settings.selectedList,
                           [uniqid](const auto& each) { return each.uniqID == uniqid; }) ||
       inOtherPart(uniqid, is_support));
  // All four marks are cleared first and at most one is raised afterwards, so nothing from the
  // cell's last entry is left.
  icon.setLeaderIconVisible(false);
  icon.setSelectIndex(-1);
  icon.setSelectIconVisible(false);
  icon.setDeckSelectIconVisible(false);
  if (in_deck) {
    const bool is_leader = !is_support && isPickedLeader(settings, uniqid);
    // The leader's frame wins in both branches. For the others, the card of the slot being
    // replaced gets the selection frame and the rest of the deck the plain deck mark.
    if (uniqid == settings.nowSelectedDeckCardUniqueID) {
      is_leader ? icon.setLeaderIconVisible(true) : icon.setSelectIconVisible(true);
    } else {
      is_leader ? icon.setLeaderIconVisible(true) : icon.setDeckSelectIconVisible(true);
    }
  }
  SettingsStackCard(uniqid, cardid);
}

void CardInventoryItem::SetSellSelectIconDisplay(int64_t uniqid, int32_t cardid) {
  common::CardIcon20_00& icon = *cardIcon;
  clearLimitMarks(icon, true);
  icon.setDeckSelectIconVisible(inAnyDeck(uniqid, cardid));
  showCounter(icon, cardid, CardInventorySettings::Instance()->FindCardIndex(uniqid, cardid));
  SettingsStackCard(uniqid, cardid);
}

void CardInventoryItem::SetExchangeIconDisplay(int64_t uniqid, int32_t cardid) {
  SetSellSelectIconDisplay(uniqid, cardid);
}

// A card to be dismantled shows what it gives, not how many of it there are.
void CardInventoryItem::SetDisassemblySelectIconDisplay(int64_t uniqid, int32_t cardid) {
  common::CardIcon20_00& icon = *cardIcon;
  clearLimitMarks(icon, true);
  icon.setDeckSelectIconVisible(inAnyDeck(uniqid, cardid));
  showCounter(icon, cardid, CardInventorySettings::Instance()->FindCardIndex(uniqid, cardid));
  // Stands in place of the SettingsStackCard call that the sale display makes, so no number of
  // copies covers the yield that showCard has put on the icon.
  icon.setCardNum(0);
}

void CardInventoryItem::SetAutoFusionSelectIconDisplay(int64_t uniqid, int32_t cardid) {
  SetSellSelectIconDisplay(uniqid, cardid);
}

void CardInventoryItem::SetAutoLoveUpSelectIconDisplay(int64_t uniqid, int32_t cardid) {
  SetSellSelectIconDisplay(uniqid, cardid);
}

// A material that adds fame to a card base still short of its most.
bool CardInventoryItem::raisesBaseFame(const proto::CardInfo& card) {
  // Decides the fame mark for one entry. It needs a card as the base; for a sphere or a buddy
  // there is no fame to raise.
  const Ref<::fusion::CardFusionDataPool> pool = ::fusion::CardFusionDataPool::getInstance();
  if (!pool || pool->expBaseUniqueID() == 0 || !pool->IsBaseCard()) return false;
  // The base can stand in the same list and must not be marked as a material for itself.
  if (card.uniqid == pool->expBaseUniqueID()) return false;
  const auto base = cardMgr().GetCardInfoFromUniqID(pool->expBaseUniqueID());
  const auto row = base ? cardRow(base->cardid) : nullptr;
  // A base whose fame is at its maximum gets no marks at all, even for a card that would otherwise
  // raise it. At 3 of 5 the mark shows, at 5 of 5 it does not.
  return row && base->fame < row->fame_max &&
         ::fusion::FusionChecker::IsFameUpCard(base->cardid, card.cardid);
}

bool CardInventoryItem::showSphere(const Ptr<proto::SphrInfo>& sphere,
                                   const CardInventorySettings& settings) {
  if (!sphere) return false;
  common::Sphere20_00& icon = *sphereIcon;
  icon.setDataFromSphrInfo(sphere);
  // Passing false for other kinds removes a mark that the cell may still have from an earlier
  // entry or kind.
  SetEvolutionMark(settings.inventoryStateKind == InventoryStateKind::EvoBaseSelect &&
                   ::fusion::FusionChecker::IsEvolutionPossible(sphere->uniqid, true));
  // Comes before the filter colour, which depends on this verdict.
  selectableType = GetSelectableType(settings.inventoryStateKind, sphere->uniqid, sphere->sphrid);
  icon.setEquipDravelTypeMask(equipMask(sphere), false);
  // Takes the opposite sense of the card icon's setSelectable: true stands for an entry that
  // cannot be picked.
  icon.setFilterColor(!isSelectable());
  SetSphereIcon(sphere->uniqid, sphere->sphrid);
  return true;
}

void CardInventoryItem::SetSphereIcon(int64_t uniqid, int32_t sphrid) {
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  common::Sphere20_00& icon = *sphereIcon;
  if (settings.inventoryStateKind == InventoryStateKind::SphereDeckOneEdit) {
    // The sphere of the slot being replaced wears the frame, the rest of the deck its mark.
    const bool is_slot = uniqid != 0 && uniqid == settings.nowSelectedDeckCardUniqueID;
    const auto deck = deckBeingEdited();
    icon.setVisibleSelect(is_slot);
    // The slot's own sphere is left out, so that it shows the frame and not the deck mark as well.
    return icon.setDeckSelectIconVisible(!is_slot &&
                                         DeckUtility::IsUseSphereFromSphererDeck(uniqid, deck));
  }
  if (settings.inventoryStateKind == InventoryStateKind::SphereDeckEdit) {
    // The first sphere of the deck is its main one.
    icon.setDeckSelectIconVisible(false);
    // The place among the picks decides the look: 0 gives the main frame, 1 or more the ordinary
    // frame, and a negative answer clears the frame.
    const int32_t at = settings.FindSphereIndex(uniqid);
    if (at == 0) return icon.setVisibleMainSelect(true);
    return icon.setVisibleSelect(at >= 0);
  }
  showIconMarks(*sphereIcon, settings.inventoryStateKind,
                {.own_material = InventoryStateKind::SphereExpMaterialSelect,
                 .in_deck = cardMgr().isUseSphereDeck(uniqid),
                 .now_selected = IsNowSelected(uniqid, sphrid),
                 .base_selected = IsBaseSelect(uniqid, sphrid),
                 .index = settings.FindSphereIndex(uniqid)});
}

bool CardInventoryItem::showBuddy(const Ptr<proto::BuddyInfo>& buddy,
                                  const CardInventorySettings& settings) {
  if (!buddy) return false;
  common::BuddyIcon20_00& icon = *buddyIcon;
  icon.setDataFromBuddyInfo(buddy);
  SetEvolutionMark(settings.inventoryStateKind == InventoryStateKind::EvoBaseSelect &&
                   ::fusion::FusionChecker::IsBuddyEvolutionPossible(buddy->uniqid));
  // Buddies have a view mode of their own, so changing what card icons show leaves them as they
  // are.
  icon.set_viewMode(settings.buddyViewMode);
  selectableType = GetSelectableType(settings.inventoryStateKind, buddy->uniqid, buddy->buddyid);
  icon.setEquipDravelTypeMask(equipMask(buddy), false);
  icon.setFilterColor(!isSelectable());
  SetBuddyIcon(buddy->uniqid, buddy->buddyid);
  return true;
}

void CardInventoryItem::SetBuddyIcon(int64_t uniqid, int32_t buddyid) {
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  common::BuddyIcon20_00& icon = *buddyIcon;
  const InventoryStateKind kind = settings.inventoryStateKind;
  if (kind == InventoryStateKind::BuddyDeckOneEdit || kind == InventoryStateKind::BuddyDeckEdit) {
    // Every mark is cleared before one is chosen, since an entry outside the picks returns below
    // with none.
    icon.setLeaderIconVisible(false);
    icon.setVisibleSelect(false);
    icon.setDeckSelectIconVisible(false);
    const auto& picked = settings.selectedList;
    const auto at = std::ranges::find_if(
        picked, [uniqid](const auto& each) { return uniqid != 0 && each.uniqID == uniqid; });
    if (at == picked.end()) return;
    // The first buddy of a deck leads it.
    if (kind == InventoryStateKind::BuddyDeckEdit) {
      return at == picked.begin() ? icon.setLeaderIconVisible(true) : icon.setVisibleSelect(true);
    }
    // While one slot is replaced, the leader is read from the deck being edited and not from the
    // picks. With buddies 21, 22, 23 all picked and 22 in the slot, 21 shows the leader's frame,
    // 22 the selection frame and 23 the deck mark.
    const auto& deck = settings.nowEditingDeckInfo;
    const bool is_leader = deck && !deck->buddy_uniqid.empty() && deck->buddy_uniqid[0] == uniqid;
    if (is_leader) return icon.setLeaderIconVisible(true);
    return uniqid == settings.nowSelectedDeckCardUniqueID ? icon.setVisibleSelect(true)
                                                          : icon.setDeckSelectIconVisible(true);
  }
  showIconMarks(*buddyIcon, settings.inventoryStateKind,
                {.own_material = InventoryStateKind::BuddyExpMaterialSelect,
                 .in_deck = cardMgr().isUseBuddyDeck(uniqid),
                 .now_selected = IsNowSelected(uniqid, buddyid),
                 .base_selected = IsBaseSelect(uniqid, buddyid),
                 .index = settings.FindBuddyIndex(uniqid, buddyid)});
}

void CardInventoryItem::SetEvolutionMark(bool is_possible) {
  // The member is emptied in the same step, so onFrame does not touch an effect that is being
  // destroyed, and a later call can create a new one.
  if (!is_possible) return destroy(std::exchange(evolutionPossibleEffect, nullptr));
  // A cell is refreshed often; an effect that is already there is kept and not loaded again.
  if (evolutionPossibleEffect) return;
  // The load can outlast the cell. The callback then finds self empty and destroys the effect,
  // which would otherwise belong to nobody.
  const Ref<CardInventoryItem> self = this;
  EffectMgr::Instance()->create2DAsync(EVOLUTION_MARK_NAME, Vec3(), Quat(), cardIconLink, 0.0f,
                                       [self](Ref<SceneObject> effect) {
                                         if (self) return self->onEvolutionMarkLoaded(effect);
                                         if (effect) destroy(effect);
                                       });
}

void CardInventoryItem::onEvolutionMarkLoaded(Ref<SceneObject> effect) {
  if (!effect) return;
  // The member stays empty during a load, so two refreshes in a row can start two loads. The first
  // effect to arrive is kept and the later one destroyed.
  if (evolutionPossibleEffect) return destroy(effect);
  evolutionPossibleEffect = effect;
  // Fitted at once, so a mark arriving for a cell outside the view is hidden without waiting for
  // the next frame.
  fitEvolutionMarkToView();
}

// True just when the whole cell is inside the clipping area, so the mark disappears as soon as its
// cell is partly scrolled out, instead of being cut at the edge. Without a clipping area the cell
// counts as visible.
bool CardInventoryItem::liesInView() const {
  const std::optional<ClipArea> clip = Panel::effectOn(*object()).clip;
  if (!clip) return true;
  // A cell that only touches an edge of the view still lies within it.
  constexpr float kEdge = 1;
  // Pulls each side in by one unit. A cell of 100 by 120 is tested with half sizes 49 and 59, so
  // one that overshoots the edge by less than a unit still passes.
  const Vec2 half = m_size * 0.5f - kEdge;
  const Vec3 centre = calcCenter(m_size);
  const Mat4& to_world = object()->worldMatrix();
  // Two opposite corners are enough to describe the cell in world space as long as it is not
  // rotated.
  const Vec2 low(to_world * Vec4(Vec2(centre) - half, 0, 1));
  const Vec2 high(to_world * Vec4(Vec2(centre) + half, 0, 1));
  // The transform can swap the corners, for instance with a negative scale, so the smaller and
  // larger values are sorted out per axis before the test.
  return clip->rect.contains(glm::min(low, high)) && clip->rect.contains(glm::max(low, high));
}

// Runs each frame, because scrolling moves the cell without refreshing it. setActive is called
// just when the state changes.
void CardInventoryItem::fitEvolutionMarkToView() {
  if (!evolutionPossibleEffect) return;
  const bool shown = liesInView();
  if (evolutionPossibleEffect->activeSelf() != shown) evolutionPossibleEffect->setActive(shown);
}

void CardInventoryItem::notifyMouseOver() {
  const Ref<CardInventory> scene = inventory();
  // Touches on a list that is not open must not start a hold.
  if (!scene || !scene->IsOpen) return;
  // Starts the hold that onFrame watches; without it neither the detail view nor the repeated
  // picking can begin.
  isOver = true;
  pressPos = inputMgr().getLastPos();
}

void CardInventoryItem::notifyMouseOut() { stopPress(); }

void CardInventoryItem::notifyRelease(bool /*is_release*/) { stopPress(); }

void CardInventoryItem::notifyScroll() {
  DynamicListItem::notifyScroll();
  if (!isOver || inputMgr().isPush()) return;
  // A touch that has moved CANCEL_DISTANCE or more from where it began counts as scrolling, so the
  // hold ends and no detail view opens.
  if (glm::distance(inputMgr().getLastPos(), pressPos) >= CANCEL_DISTANCE) stopPress();
}

// Arms the repeated picking of a stacked card. Releases are left to notifyRelease, and a press on
// any other entry falls back to the long press that opens the detail view.
void CardInventoryItem::notifyPress(bool is_press) {
  if (!is_press) return;
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  if (!settings) return;
  using enum InventoryStateKind;
  static constexpr std::array kHoldToAdd{ExpMaterialSelect, SphereExpMaterialSelect,
                                         BuddyExpMaterialSelect, SellSelect, Disassembly};
  if (std::ranges::find(kHoldToAdd, settings->inventoryStateKind) == kHoldToAdd.end()) return;
  if (settings->getViewModeByCardList().empty()) return;
  const std::optional<CardIDPair> pair = pairAt(m_index);
  // Spheres and buddies carry no card id, so they drop out here together with single cards.
  if (!pair || pair->cardid == 0 || !cardMgr().isStackCard(pair->cardid)) return;
  isPress = true;
  // Restarted with each press, since notifyClick uses this count to tell whether the press has
  // already picked something.
  m_drag_exec_count = 0;
  // Zero makes the first pick due on the first dragged frame; the later ones wait for
  // INTERVAL_TIME.
  m_interval_time = 0;
}

void CardInventoryItem::onFrame() {
  fitEvolutionMarkToView();
  if (!isOver) return;
  const Ref<CardInventory> scene = inventory();
  if (!scene) return;
  // This branch returns in all its paths before the long-press test, so holding a stacked card in
  // these kinds picks copies and does not open the detail view.
  if (isPress) {
    if (!inputMgr().isDrag()) return;
    m_interval_time -= Time::delta();
    // The verdict is the one from the cell's last refresh or click. Once it turns to a refusal,
    // such as for a full selection, the picking pauses.
    if (m_interval_time > 0 || !isSelectable()) return;
    // Looked up again for each step, because the entry behind this index can change while the
    // finger is held.
    const std::optional<CardIDPair> pair = pairAt(m_index);
    if (!pair) return stopPress();
    // Starts slowly for precision and then speeds up. If the border were 5, the first five steps
    // would add 1 each and the following ones 10, so eight steps would pick 5 + 30 = 35 copies.
    const int32_t add = m_drag_exec_count < DRAG_EXEC_COUNT_BORDER ? 1 : 10;
    CardInventorySettings::Instance()->CardSelectProcess(*pair, add);
    // Comes after the selection has changed, so that listeners of the click find the new state in
    // the settings.
    inventoryUpdater->OnClickItem(m_index);
    m_interval_time = INTERVAL_TIME;
    ++m_drag_exec_count;
    return;
  }
  if (inputMgr().getPressTime() < LONG_PRESS_TIME) return;
  // Ends the hold before the view opens; otherwise the press time would still be over the limit in
  // the next frame and the view would be opened again.
  stopPress();
  switch (CardInventorySettings::Instance()->currentViewMode) {
    case Sphere: return scene->OpenSphereInfo(m_index);
    case Buddy: return scene->OpenBuddyInfo(m_index);
    default: return scene->OpenCardInfo(m_index);
  }
}

void CardInventoryItem::notifyClick(bool is_click) {
  if (!is_click) return;
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
  // A click that reaches the cell while the card view is open is ignored, whatever the view of the
  // list.
  if (info && info->isOpen()) return;
  // A detail view over the list takes the touches meant for it.
  const InventoryViewMode view_mode = CardInventorySettings::Instance()->currentViewMode;
  const auto sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (view_mode == InventoryViewMode::Sphere && sphere && sphere->isOpen()) return;
  const auto buddy = ui::buddyinfo::BuddyInfoScene::getInstance();
  if (view_mode == InventoryViewMode::Buddy && buddy && buddy->isOpen()) return;
  const std::optional<CardIDPair> pair = pairAt(m_index);
  if (!pair || !inventory()) return;
  const Ref<CardInventorySettings> settings = CardInventorySettings::Instance();
  // pairAt fills one of the three ids, so the first that is not zero is the id the rules expect
  // for this view.
  const int32_t id = pair->cardid != 0   ? pair->cardid
                     : pair->sphrid != 0 ? pair->sphrid
                                         : pair->buddyid;
  // Worked out again at the moment of the click, because other picks may have changed the limits
  // since the cell was last drawn.
  selectableType = GetSelectableType(settings->inventoryStateKind, pair->uniqid, id);
  // The press already picked copies of a stacked card; lifting the finger picks no more.
  if (std::exchange(m_drag_exec_count, 0) != 0) return;
  if (!isSelectable()) return;
  using enum InventoryStateKind;
  switch (settings->inventoryStateKind) {
    case DeckOneEdit:
    case SupportDeckOneEdit:
    case BuddyDeckOneEdit:
    case AlchemistDeckOneEdit:
      // Recorded before CardSelectProcess runs, so it keeps the card that the slot had before this
      // pick. For an empty slot, where that id is 0, the clicked entry is kept instead.
      settings->keepSelectedDeckCardUniqueID = settings->nowSelectedDeckCardUniqueID != 0
                                                   ? settings->nowSelectedDeckCardUniqueID
                                                   : pair->uniqid;
      break;
    default: break;
  }
  settings->CardSelectProcess(*pair);
  // Same order as in the hold: change the selection first, then report the click.
  inventoryUpdater->OnClickItem(m_index);
}

}  // namespace ui::card
