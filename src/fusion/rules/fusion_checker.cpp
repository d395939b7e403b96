/*
 * Answers two kinds of question about fusion and evolution: plain yes or no for a single item, and
 * an ErrorType for a whole prepared selection. The answers come from the player's box, the master
 * tables, the decks, the gold and, for evolution slots, the choices held in CardFusionDataPool.
 * The helpers at the top hold the rules that several checks share, such as the families that must
 * remain and the materials a recipe accepts. Material ids come as parallel arrays, where one index
 * means one slot and 0 means nothing of that sort. Prices come from FusionCalculator or straight
 * from the recipe.
 */
#include "fusion/rules/fusion_checker.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "decks/deck_utility.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "shop/items/item_cache.h"
#include "story/tutorial/tutorial_mgr.h"

namespace fusion {
namespace {

// Fewer card families than this may not be left in the box.
constexpr int32_t kLeastFamilies = 10;

// Before the user record exists the gold counts as 0, so any price above 0 is out of reach.
int64_t gold() {
  const auto& user = gameMgr().user_info();
  return user ? user->gold : 0;
}

// Ten families pass and nine give LessTenType. The alchemist count is a second hurdle with its own
// error, tested only once the TOWERQUEST_ENTRY tutorial is finished and GetAlchemistCardTypeCheck
// agrees for these materials. Without a tutorial manager that second test is skipped.
ErrorType familiesLeft(const std::vector<int64_t>& material_uids) {
  if (CardUtility::GetCardTypeNum(material_uids) < kLeastFamilies) return ErrorType::LessTenType;
  const auto tutorial = tutorial::TutorialMgr::getInstance();
  if (tutorial && tutorial->isFinished(TUTORIAL_FLAG::TOWERQUEST_ENTRY) &&
      CardUtility::GetAlchemistCardTypeCheck(material_uids) &&
      CardUtility::GetAlchemistCardTypeNum(material_uids) < kLeastFamilies) {
    return ErrorType::LessTenAlchemistType;
  }
  return ErrorType::None;
}

// The rows of a deck's slots, with the first slot that holds `base_uid` shown by `evolved`.
DeckUtility::CardRows rowsWithEvolved(const CardInfos& infos, int64_t base_uid,
                                      const Ptr<const CardCsvData>& evolved) {
  // The position found in `infos` is used as the position in `rows`, so both must keep one entry
  // per slot, empty slots included. Dropping empty slots from either would put the evolved row in
  // the wrong place.
  DeckUtility::CardRows rows = CardDataContainer::Instance()->getCardCsvDataArray(infos);
  const auto held = std::ranges::find_if(
      infos, [&](const Ptr<proto::CardInfo>& info) { return info && info->uniqid == base_uid; });
  if (held != infos.end()) rows.at(held - infos.begin()) = evolved;
  return rows;
}

// The base may sit among the main or the support cards, so the swap is tried in both lists; where
// the base is not found the rows stay as they are. A result of 1 or more from IsValidDeck counts
// as valid.
bool isValidWithEvolved(const Ptr<proto::DeckInfo>& deck, int64_t base_uid,
                        const Ptr<const CardCsvData>& evolved) {
  const CardInfos main = DeckUtility::GetDeckCardInfoArray(deck);
  const CardInfos support = DeckUtility::GetDeckSupportCardInfoArray(deck);
  const auto slots = cardMgr().cardshow_data().getSupportCardSlotInfo(deck->dravel_type);
  // Without slot information for the deck's dravel_type, no support slot counts as unlocked.
  const int8_t unlocked = slots ? slots->unlock_slot_num : 0;
  return DeckUtility::IsValidDeck(main, rowsWithEvolved(main, base_uid, evolved), support,
                                  rowsWithEvolved(support, base_uid, evolved), unlocked) >= 1;
}

// Every deck that holds the base still passes the deck rules with the evolved card in its place;
// an evolved card without a row leaves its slot as if empty.
bool decksTakeEvolved(int64_t base_uid, int32_t future_index) {
  const auto evolved = CardDataContainer::Instance()->getCardCsvData(
      CardUtility::GetEvoCardIDFromUniqID(base_uid, future_index));
  const DeckInfos holding =
      DeckUtility::GetDeckArrayContainUniqueID(cardMgr().cardshow_data().decks, base_uid);
  // A base that is in no deck passes, since all_of is true for an empty list. A null deck in the
  // list fails the test.
  return std::ranges::all_of(holding, [&](const Ptr<proto::DeckInfo>& deck) {
    return deck && isValidWithEvolved(deck, base_uid, evolved);
  });
}

// Takes the looked-up record of either a sphere or a buddy. A missing record is reported before
// the lock is read, because the lock is a field of that record.
ErrorType ownedAndUnlocked(const auto& owned) {
  if (!owned) return ErrorType::NoMaterial;
  return owned->is_lock != 0 ? ErrorType::MaterialLock : ErrorType::None;
}

// Walks the recipe slot by slot, where uids[i] and cardids[i] are the choice for entries[i]. The
// first slot that fails decides the error, so the same selection can give another error if its
// slots are reordered.
ErrorType cardEvoMaterials(const proto::CardInfo& base, const std::vector<int64_t>& uids,
                           const std::vector<int32_t>& cardids, int32_t future_index) {
  const CardUtility::MatInfos entries =
      CardUtility::GetEvolutionMaterialInfos(base.cardid, future_index);
  const EVOLUTION_TYPE type = CardUtility::GetEvolutionType(base.cardid, future_index);
  // The loop indexes both arrays by recipe slot, so this length test has to come first. With three
  // recipe slots and only two card ids the answer is NoMaterial, even if the third slot asks for
  // nothing.
  if (uids.size() < entries.size() || cardids.size() < entries.size()) {
    return ErrorType::NoMaterial;
  }
  const bool is_alchemist = type == EVOLUTION_TYPE::ALCHEMIST;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    // A recipe slot with id 0 asks for nothing, so whatever stands at that index is not examined.
    if (entry.id == 0) continue;
    // For an alchemist evolution the `cardids` array carries item ids. The card tests below would
    // look them up as cards, so the loop moves on once the item is found.
    if (is_alchemist) {
      const auto items = ItemCache::getInstance();
      if (!items || !items->GetItemInfo(cardids[i])) return ErrorType::NoMaterial;
      continue;
    }
    const auto card = CardUtility::GetCardInfoFromID(uids[i], cardids[i]);
    if (!card) return ErrorType::NoMaterial;
    // Fame matters for a GOD evolution alone. It is tested before the lock, so a locked card with
    // too little fame gives MaterialNotCondition and not MaterialLock.
    if (type == EVOLUTION_TYPE::GOD && card->fame < entry.fame) {
      return ErrorType::MaterialNotCondition;
    }
    if (card->is_lock != 0) return ErrorType::MaterialLock;
    if (card->uniqid == base.uniqid) return ErrorType::SameUniqID;
  }
  const auto nonZero = [](const auto& ids) {
    return std::ranges::any_of(ids, [](auto id) { return id != 0; });
  };
  // A recipe whose slots are all 0 passes the loop untouched, so at least one id must still be
  // present. For a card recipe, uids {0} with cardids {7} is enough, as a stacked card has no
  // unique id; uids {0} with cardids {0} gives NoMaterial. An alchemist recipe looks at `cardids`
  // alone.
  if (is_alchemist ? !nonZero(cardids) : !nonZero(uids) && !nonZero(cardids)) {
    return ErrorType::NoMaterial;
  }
  return ErrorType::None;
}

}  // namespace

bool FusionChecker::IsPowerupPossible(int64_t uniq_id, int32_t id, bool is_sphere) {
  if (is_sphere) {
    const auto sphere = cardMgr().GetSphereInfo(uniq_id);
    const auto row = sphrRow(id);
    // Only a sphere of type CHALICE can be a base, and only below its maximum level. The record
    // comes from `uniq_id` and the row from `id`, so both must name the same sphere.
    return sphere && row && row->type == SPHR_TYPE::CHALICE && sphere->lv < row->max_level;
  }
  const auto card = CardUtility::GetCardInfoFromID(uniq_id, id, CardUtility::Place::Box);
  const auto row = rowOf(card);
  // The card is not tested by itself; the next line relies on a row being found only for a card
  // that exists. Cards that are themselves a kind of material cannot be a base.
  if (!row || row->mat_type != CARD_MATERIAL_TYPE::NONE) return false;
  // A card at its last level can still gain fame. With level 70 of 70 and fame 3 of 5 the answer
  // is true; with fame 5 of 5 it is false.
  return card->lv < card->lv_max || card->fame < row->fame_max;
}

// Buddies have no fame test, so the level alone decides. `uniq_id` and `id` must belong to the
// same buddy, or its level is compared with another buddy's maximum.
bool FusionChecker::IsBuddyPowerupPossible(int64_t uniq_id, int32_t id) {
  const auto buddy = cardMgr().GetBuddyInfo(uniq_id);
  const auto row = buddyRow(id);
  return buddy && row && buddy->lv < row->lv_max;
}

// The families are tested before the base, so a selection that takes too many of them reports that
// even when no base is chosen.
ErrorType FusionChecker::IsExpFusionable(int64_t base_uid, const UniqIds& material_uids,
                                         bool isSphere) {
  if (const ErrorType families = familiesLeft(material_uids); families != ErrorType::None) {
    return families;
  }
  if (base_uid == 0) return ErrorType::NoBase;
  if (material_uids.empty()) return ErrorType::NoMaterial;
  // The price depends on the number of entries, stacked ones included. Gold equal to the price is
  // enough: with a price of 5000, 5000 gold passes and 4999 gives NoMoney.
  const int32_t price = FusionCalculator::CalcExpPrice(
      base_uid, static_cast<int32_t>(material_uids.size()), isSphere);
  return gold() < price ? ErrorType::NoMoney : ErrorType::None;
}

// Follows the order of IsExpFusionable, but the least number of buddy types is asked from the game
// manager instead of being a constant. Having exactly that number passes.
ErrorType FusionChecker::IsBuddyExpFusionable(int64_t base_uid, const UniqIds& material_uids) {
  if (CardUtility::GetBuddyTypeNum(material_uids) < gameMgr().GetUnlockBurstDravelNum()) {
    return ErrorType::LessUnlockNum;
  }
  if (base_uid == 0) return ErrorType::NoBase;
  if (material_uids.empty()) return ErrorType::NoMaterial;
  const int32_t price =
      FusionCalculator::CalcBuddyExpPrice(base_uid, static_cast<int32_t>(material_uids.size()));
  return gold() < price ? ErrorType::NoMoney : ErrorType::None;
}

// A material raises fame in one of two ways: through a bonus for the base's attributes, or by
// sharing the base's same_cardid.
bool FusionChecker::IsFameUpCard(int32_t base_cardid, int32_t material_cardid) {
  const auto base_row = cardRow(base_cardid);
  const auto material_row = cardRow(material_cardid);
  if (!base_row || !material_row) return false;
  if (CardFusionExtendDataContainer::Instance()->getExtendData(material_cardid)) {
    // BestFameBonus takes a mask of attribute bits, so the base's attribute is converted first. A
    // material with extended data but no positive bonus is not refused here; it still gets the
    // family test below.
    const int32_t bits = CardUtility::toAttrBit(base_row->GetAttr(false));
    if (FusionCalculator::BestFameBonus(bits, material_cardid) > 0) return true;
  }
  return base_row->same_cardid == material_row->same_cardid;
}

bool FusionChecker::IsExistFutureEvolutionCard(int64_t uniq_id, int32_t card_id) {
  const auto card = CardUtility::GetCardInfoFromID(uniq_id, card_id);
  const auto evo =
      card ? CardEvoDataContainer::Instance()->getCardEvoCsvData(card->cardid) : nullptr;
  // An evolution row alone is not enough, since its entries may all have card id 0. One entry with
  // a real card makes the answer true.
  return evo &&
         std::ranges::any_of(evo->evo_infos, [](const auto& each) { return each.cardid != 0; });
}

bool FusionChecker::IsExistFutureEvolutionSphere(int64_t uniq_id) {
  const auto row = rowOf(cardMgr().GetSphereInfo(uniq_id));
  return row && row->evo_id != 0;
}

bool FusionChecker::IsExistFutureEvolutionBuddy(int64_t uniq_id) {
  const auto row = rowOf(cardMgr().GetBuddyInfo(uniq_id));
  // A buddy can go on in two ways, by evo_id or by overlimit_item, and either one suffices.
  return row && (row->evo_id != 0 || row->overlimit_item != 0);
}

bool FusionChecker::IsUsableEvoMaterial(int64_t uniq_id, int32_t card_id) {
  const auto pool = CardFusionDataPool::getInstance();
  // With no pool the base id passed on is 0, and the overload it reaches then answers false
  // because it needs the pool too.
  return IsUsableEvoMaterial(pool ? pool->evoBaseUniqueID() : 0, uniq_id, card_id);
}

// Finds the recipe entry for the slot now being chosen and leaves the comparison to the overload
// that takes a MatInfo. Future index and slot come from the pool, so the answer changes with the
// current selection and not only with the arguments.
bool FusionChecker::IsUsableEvoMaterial(int64_t base_uniq_id, int64_t uniq_id, int32_t card_id) {
  if (uniq_id == base_uniq_id && cardMgr().isStackCard(card_id)) return false;
  const auto pool = CardFusionDataPool::getInstance();
  if (!pool || !pool->IsBaseCard()) return false;
  const auto base = cardMgr().GetCardInfoFromUniqID(base_uniq_id);
  if (!base) return false;
  const CardUtility::MatInfos entries =
      CardUtility::GetEvolutionMaterialInfos(base->cardid, pool->selectEvoFutureIndex);
  const int32_t slot = pool->evoMaterialSelectIndex;
  // The slot index is kept apart from the recipe, so it is checked against this recipe's length
  // before it is used.
  if (slot < 0 || slot >= std::ssize(entries)) return false;
  return IsUsableEvoMaterial(entries[static_cast<size_t>(slot)], uniq_id, card_id);
}

bool FusionChecker::IsUsableEvoMaterial(const MatInfo& mat_info, int64_t uniq_id, int32_t card_id) {
  const auto card = CardUtility::GetCardInfoFromID(uniq_id, card_id);
  // The match is on the exact card id; a card that merely shares same_cardid does not fit.
  return card && mat_info.id == card->cardid;
}

// Counts box records, not copies, and asks the pool-based test for each. The number therefore
// holds only for the current base, future and slot.
int32_t FusionChecker::GetUsableMaterialNum(int32_t mat_card_id) {
  const auto cards = cardMgr().GetCardInfoArray(mat_card_id);
  return static_cast<int32_t>(std::ranges::count_if(cards, [](const auto& card) {
    return card && IsUsableEvoMaterial(card->uniqid, card->cardid);
  }));
}

bool FusionChecker::IsUsableEvoMaterialCardNum(int32_t mat_card_id) {
  const auto pool = CardFusionDataPool::getInstance();
  if (!pool) return false;
  const Ids& selected_ids = pool->evoMaterialSelectCardIDArray();
  const int32_t slot = pool->evoMaterialSelectIndex;
  // The card already in this slot stays usable, since keeping it needs no further copy.
  if (slot >= 0 && slot < std::ssize(selected_ids) &&
      selected_ids[static_cast<size_t>(slot)] == mat_card_id) {
    return true;
  }
  const auto required = std::ranges::count(pool->evoMaterialCardIDArray(), mat_card_id);
  const auto selected = std::ranges::count(selected_ids, mat_card_id);
  const int32_t owned = CardUtility::GetCardNumFromID(mat_card_id);
  // Enough copies for the whole recipe always pass; otherwise one copy must still be unselected.
  // If the recipe wants 2 and the player owns 1, it is usable while none is selected (1 > 0), but
  // not once another slot has taken it (1 > 1).
  return owned >= required || owned > selected;
}

// For a card, one recipe with its materials, fame and gold in order is enough. The base's level
// and the deck rules are not looked at here; IsEvoFusionable tests those before sending.
bool FusionChecker::IsEvolutionPossible(int64_t base_uniq_id, bool is_sphr) {
  if (is_sphr) {
    if (!IsExistFutureEvolutionSphere(base_uniq_id)) return false;
    const auto row = rowOf(cardMgr().GetSphereInfo(base_uniq_id));
    if (!row || row->evo_id == 0) return false;
    // The base is among the spheres with its own id, so a count above 1 means that another one is
    // there to be used. Any stacked SPHR_EVOLUTION material serves instead.
    const bool has_material =
        cardMgr().GetSphrInfoArrayFromSameSphrID(row->id).size() > 1 ||
        !cardMgr().GetStackCardInfoArray(CARD_MATERIAL_TYPE::SPHR_EVOLUTION).empty();
    return has_material && gold() >= FusionCalculator::CalcSphereEvoPrice(base_uniq_id);
  }
  if (!IsExistFutureEvolutionCard(base_uniq_id, 0)) return false;
  const auto base = CardUtility::GetCardInfoFromID(base_uniq_id, 0);
  if (!base) return false;
  // This row needs no null test: IsExistFutureEvolutionCard has just found it for the same card.
  const auto evo = CardEvoDataContainer::Instance()->getCardEvoCsvData(base->cardid);
  for (const auto& entry : evo->evo_infos) {
    const UniqIds picked = CardUtility::GetEvoMatUniqueIDs(entry.mat_infos, {base_uniq_id});
    const Ids available = entry.type == EVOLUTION_TYPE::ALCHEMIST
                              ? CardUtility::GetEvoMatItemIDs(entry.mat_infos)
                              : CardUtility::GetEvoMatCardIDs(entry.mat_infos);
    bool complete = true;
    bool fame = true;
    for (size_t i = 0; i < entry.mat_infos.size(); ++i) {
      if (entry.mat_infos[i].id == 0) continue;
      // Either list may be shorter than the recipe, and a missing position counts as 0. The slot
      // is filled if one of the two has an id: picked 0 with available 7 is complete, 0 with 0 is
      // not.
      const int64_t uniqid = i < picked.size() ? picked[i] : 0;
      const int32_t other = i < available.size() ? available[i] : 0;
      complete &= uniqid != 0 || other != 0;
      // Fame can be read only from a card with a unique id, so a slot filled through the other
      // list has no fame test.
      if (entry.type != EVOLUTION_TYPE::GOD || uniqid == 0) continue;
      if (const auto card = cardMgr().GetCardInfoFromUniqID(uniqid)) {
        fame &= card->fame >= entry.mat_infos[i].fame;
      }
    }
    if (complete && fame && gold() >= entry.price) return true;
  }
  return false;
}

bool FusionChecker::IsBuddyEvolutionPossible(int64_t base_uniq_id) {
  if (!IsExistFutureEvolutionBuddy(base_uniq_id)) return false;
  const auto row = rowOf(cardMgr().GetBuddyInfo(base_uniq_id));
  if (!row || (row->evo_id == 0 && row->overlimit_item == 0)) return false;
  // The base counts as one of its own kind here too, so a second buddy or a stacked
  // BUDDY_EVOLUTION material is needed.
  const bool has_material =
      cardMgr().GetBuddyInfoArrayFromSameBuddyID(row->id).size() > 1 ||
      !cardMgr().GetStackCardInfoArray(CARD_MATERIAL_TYPE::BUDDY_EVOLUTION).empty();
  return has_material && gold() >= FusionCalculator::CalcBuddyEvoPrice(base_uniq_id);
}

// The pool's base type picks the rules. Spheres check the chosen candidate and the gold; cards go
// through families, base, materials, level, gold and decks in that order. Other base types get
// None at once, and buddies have IsBuddyEvoFusionable.
ErrorType FusionChecker::IsEvoFusionable(int64_t base_uid, const UniqIds& material_uids,
                                         const Ids& material_cardids, int32_t future_index,
                                         int32_t sphr_material_idx) {
  if (base_uid == 0) return ErrorType::NoBase;
  const auto pool = CardFusionDataPool::getInstance();
  const auto type = pool ? pool->baseType() : CardFusionDataPool::BASE_TYPE::NONE;
  if (type == CardFusionDataPool::BASE_TYPE::SPHERE) {
    const int32_t index = sphr_material_idx;
    // Candidate 0 is the one looked up as a sphere, so it must be owned and unlocked. An index of
    // -1 with a single candidate means the same one.
    if (index == 0 || (index == -1 && material_cardids.size() == 1)) {
      const int64_t first = material_uids.empty() ? 0 : material_uids.front();
      if (const ErrorType owned = ownedAndUnlocked(cardMgr().GetSphereInfo(first));
          owned != ErrorType::None) {
        return owned;
      }
    }
    if (index == -1 && material_cardids.empty()) return ErrorType::None;
    // A picked material is paid for like the whole list.
    return gold() < FusionCalculator::CalcSphereEvoPrice(base_uid) ? ErrorType::NoMoney
                                                                   : ErrorType::None;
  }
  if (type != CardFusionDataPool::BASE_TYPE::CARD) return ErrorType::None;
  if (const ErrorType families = familiesLeft(material_uids); families != ErrorType::None) {
    return families;
  }
  const auto base = cardMgr().GetCardInfoFromUniqID(base_uid);
  if (!base) return ErrorType::NoBase;
  if (const ErrorType materials =
          cardEvoMaterials(*base, material_uids, material_cardids, future_index);
      materials != ErrorType::None) {
    return materials;
  }
  const auto row = rowOf(base);
  // The base must have reached its last level, unless its row is marked for_alchemist. A base
  // without a row is not held back here.
  if (row && base->lv < base->lv_max && !row->for_alchemist()) return ErrorType::NoLvMax;
  if (gold() < FusionCalculator::CalcEvoPrice(base_uid, future_index)) return ErrorType::NoMoney;
  // Last in line, so SameEvolutionCard appears only when materials, level and gold are already in
  // order.
  if (!decksTakeEvolved(base_uid, future_index)) return ErrorType::SameEvolutionCard;
  return ErrorType::None;
}

ErrorType FusionChecker::IsBuddyEvoFusionable(int64_t base_uid, const UniqIds& material_uids,
                                              const Ids& material_cardids, int32_t material_index) {
  if (base_uid == 0) return ErrorType::NoBase;
  if (material_uids.empty()) return ErrorType::NoMaterial;
  // Only candidate 0, or a sole candidate under -1, is looked up as a buddy, so the lock and the
  // remaining buddy types are tested for it alone. Any other index goes straight to the gold.
  if (material_index == 0 || (material_index == -1 && material_cardids.size() == 1)) {
    if (const ErrorType owned = ownedAndUnlocked(cardMgr().GetBuddyInfo(material_uids.front()));
        owned != ErrorType::None) {
      return owned;
    }
    if (CardUtility::GetBuddyTypeNum(material_uids) < gameMgr().GetUnlockBurstDravelNum()) {
      return ErrorType::LessUnlockNum;
    }
  }
  return gold() < FusionCalculator::CalcBuddyEvoPrice(base_uid) ? ErrorType::NoMoney
                                                                : ErrorType::None;
}

}  // namespace fusion
