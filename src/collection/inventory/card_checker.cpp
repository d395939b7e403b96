/*
 * Works out which warnings apply to the materials a player has picked, before they are spent.
 * CheckCardUseWarning wraps the four parallel arrays in an Items view and runs one check per entry
 * of the check list, all appending to the same vector. Rarity adds a code per matching item, while
 * the other checks add at most one code per run. The fame and experience checks also need a base,
 * which they read from the shared fusion pool, so the pool must already hold it when they run;
 * without a pool they add nothing.
 */
#include "collection/inventory/card_checker.h"

#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "fusion/rules/fusion_checker.h"

namespace card {
namespace {

using fusion::CardFusionDataPool;
using fusion::FusionChecker;

Ref<CardFusionDataPool> fusionPool() { return CardFusionDataPool::getInstance(); }

}  // namespace

// Holds references, so it must not outlive the caller's vectors. The unique ids set the size, and
// the other arrays may be shorter: past their end an id reads as 0 and a flag as false. With three
// uids and an empty is_sphere, sphere(2) is false.
struct CardChecker::Items {
  const std::vector<int64_t>& uids;
  const std::vector<int32_t>& ids;
  const std::vector<bool>& is_sphere;
  const std::vector<bool>& is_buddy;

  size_t size() const { return uids.size(); }
  int32_t id(size_t i) const { return i < ids.size() ? ids[i] : 0; }
  bool sphere(size_t i) const { return i < is_sphere.size() && is_sphere[i]; }
  bool buddy(size_t i) const { return i < is_buddy.size() && is_buddy[i]; }
  // Reads uids[i] without a bounds check, so i must be below size().
  Ptr<proto::CardInfo> card(size_t i) const {
    return CardUtility::GetCardInfoFromID(uids[i], id(i));
  }
  // Skips empty slots and stops at the first hit, so a test passed in may index uids freely and
  // need not check for id 0 itself.
  template <class Test>
  bool any(Test test) const {
    for (size_t i = 0; i < size(); ++i) {
      if (id(i) != 0 && test(i)) return true;
    }
    return false;
  }
};

// Whether an item of the list is of that rarity; a stacked material never counts.
bool CardChecker::RarityEqualCheckFunc(const Items& items, size_t i, RARITY rarity) {
  const auto card = items.card(i);
  if (!card || cardMgr().isStackCard(card->cardid)) return false;
  const auto row = rowOf(card);
  return row && row->rarity == toInt(rarity);
}

// Spheres are found by unique id alone. An item without a master row does not match.
bool CardChecker::SphereRarityEqualCheckFunc(const Items& items, size_t i, RARITY rarity) {
  const auto row = rowOf(cardMgr().GetSphereInfo(items.uids[i]));
  return row && row->rarity == toInt(rarity);
}

// One code per matching item, by rarity and then by place.
void CardChecker::RarityCheck(const Items& items, std::vector<WarningType>& out) {
  using enum RARITY;
  // Each map holds just the rarities worth a warning for its kind. A RARE card or a SUPERRARE
  // sphere matches in the loop below but has no code, so it adds nothing.
  const std::map<RARITY, WarningType> cards{{SUPERRARE, WarningType::ExistSR},
                                            {ULTRARARE, WarningType::ExistUR},
                                            {QUORVEXRARE, WarningType::ExistQR},
                                            {EXRARE, WarningType::ExistQQR}};
  const std::map<RARITY, WarningType> spheres{{RARE, WarningType::ExistSphereR},
                                              {QUORVEXRARE, WarningType::ExistSphereQR}};
  // Rarity is the outer loop, so the codes come out in rarity order and not in list order. An
  // ultra rare card followed by a super rare one gives ExistSR, then ExistUR; two super rare cards
  // give ExistSR twice.
  for (const RARITY rarity : {RARE, SUPERRARE, ULTRARARE, QUORVEXRARE, EXRARE}) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items.id(i) == 0) continue;
      const bool is_sphere = items.sphere(i);
      const auto& codes = is_sphere ? spheres : cards;
      const bool matches = is_sphere ? SphereRarityEqualCheckFunc(items, i, rarity)
                                     : RarityEqualCheckFunc(items, i, rarity);
      // at() throws on a missing key, so contains() has to come first.
      if (matches && codes.contains(rarity)) out.push_back(codes.at(rarity));
    }
  }
}

// A card at level 1 passes; from level 2 on it raises the warning. A card that cannot be found
// raises none.
bool CardChecker::LevelCheckFunc(const Items& items, size_t i) {
  const auto card = items.card(i);
  return card && card->lv > 1;
}

bool CardChecker::SphereLevelCheckFunc(const Items& items, size_t i) {
  const auto sphere = cardMgr().GetSphereInfo(items.uids[i]);
  return sphere && sphere->lv > 1;
}

bool CardChecker::BuddyLevelCheckFunc(const Items& items, size_t i) {
  const auto buddy = cardMgr().GetBuddyInfo(items.uids[i]);
  return buddy && buddy->lv > 1;
}

// The sphere flag is tested before the buddy flag, and an item with neither is read as a card. The
// order matters because each kind is looked up in its own store.
void CardChecker::LevelCheck(const Items& items, std::vector<WarningType>& out) {
  const bool any = items.any([&](size_t i) {
    if (items.sphere(i)) return SphereLevelCheckFunc(items, i);
    if (items.buddy(i)) return BuddyLevelCheckFunc(items, i);
    return LevelCheckFunc(items, i);
  });
  if (any) out.push_back(WarningType::Level);
}

// The fame that a material with a unique id adds to a card base.
int32_t CardChecker::ExpFameCheckFunc(const proto::CardInfo& base, int64_t uniqid) {
  auto card = cardMgr().GetCardInfoFromUniqID(uniqid);
  if (!card) card = warehouseMgr().GetCardInfoFromUniqID(uniqid);
  return card && FusionChecker::IsFameUpCard(base.cardid, card->cardid) ? card->fame : 0;
}

// Whether the fusion into a card base would carry its fame past the cap.
void CardChecker::ExpFameCheck(const Items& items, std::vector<WarningType>& out) {
  // Sphere and buddy bases stop here: only a card base has fame to overrun.
  const auto pool = fusionPool();
  if (!pool || !pool->IsBaseCard()) return;
  const auto base = cardMgr().GetCardInfoFromUniqID(pool->expBaseUniqueID());
  const auto base_row = rowOf(base);
  if (!base_row) return;
  // The sum starts from the fame the base already has. With a cap of 99, a base at 90 and two
  // materials of 5 each, it reaches 100 and warns.
  int32_t fame = base->fame;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items.uids[i] != 0 && items.id(i) != 0) fame += ExpFameCheckFunc(*base, items.uids[i]);
  }
  // The base's attribute as a bit mask, the form in which BestFameBonus takes it for the stacked
  // materials.
  const int32_t bits = CardUtility::toAttrBit(base_row->GetAttr(false));
  // Stacks carry unique id 0, so the loop above passed them over; they are found here by card id.
  // An id that is listed twice adds its bonus twice.
  for (const int32_t id : items.ids) {
    if (id == 0 || !cardMgr().isStackCard(id) || !cardMgr().GetCardInfo(id)) continue;
    if (!FusionChecker::IsFameUpCard(base->cardid, id)) continue;
    fame += fusion::FusionCalculator::BestFameBonus(bits, id);
  }
  // Landing exactly on the cap is fine; one point more warns.
  if (fame > base_row->fame_max) out.push_back(WarningType::ExpOverFame);
}

// Whether the item holds more fame than the evolution's material at its place asks for.
bool CardChecker::EvoFameCheckFunc(const Items& items, size_t i,
                                   const CardUtility::MatInfos& entries) {
  // The evolution may ask for fewer materials than there are items, and an item without a
  // counterpart has nothing to exceed.
  if (i >= entries.size()) return false;
  const auto card = items.card(i);
  return card && card->fame > entries[i].fame;
}

// Whether a material of a god evolution holds more fame than its slot asks for.
void CardChecker::EvoFameCheck(const Items& items, std::vector<WarningType>& out) {
  // The evolution base has its own unique id in the pool, apart from the experience base that the
  // other checks use.
  const auto pool = fusionPool();
  if (!pool || !pool->IsBaseCard()) return;
  const auto base = cardMgr().GetCardInfoFromUniqID(pool->evoBaseUniqueID());
  if (!base || CardUtility::GetEvolutionType(base->cardid, pool->selectEvoFutureIndex) !=
                   EVOLUTION_TYPE::GOD) {
    return;
  }
  // Items and entries are paired by position, so the materials must be listed in the order of the
  // evolution's slots. If slot 0 asks for fame 10, a card with 12 there warns and one with 10 does
  // not.
  const CardUtility::MatInfos entries =
      CardUtility::GetEvolutionMaterialInfos(base->cardid, pool->selectEvoFutureIndex);
  if (items.any([&](size_t i) { return EvoFameCheckFunc(items, i, entries); }))
    out.push_back(WarningType::EvoOverFame);
}

// Whether some material would be spent on a base that is at its level cap already.
template <class Info>
bool CardChecker::ExpCheckFunc(const Info& base, int32_t exp_table_id, int32_t lv_max,
                               bool is_sphere, bool is_buddy, const ExpMaterials& materials) {
  // Experience gained from the materials walked so far. Say the cap needs 1000 and the base has
  // 900: three materials of 60 bring it to 960, then 1020, and the third finds the cap reached, so
  // the result is true. With two of them nothing is spent past the cap, and it is false.
  int32_t total = 0;
  for (const auto& [add_exp, passes] : materials) {
    // A material that is passed over neither counts as waste nor adds experience for those after
    // it.
    if (passes) continue;
    const int32_t level = CardUtility::GetLevelFromTotalExp(exp_table_id, base.exp + total, lv_max,
                                                            is_sphere, is_buddy);
    // Tested before the material is added, so the one that carries the base to its cap is not
    // itself taken for waste.
    if (level >= lv_max) return true;
    total += add_exp;
  }
  return false;
}

// The stacked materials among the items that `takes` lets in.
void CardChecker::addStacks(const Items& items, const std::function<bool(size_t)>& takes,
                            ExpMaterials& materials) {
  // Walks the ids and leaves the unique ids alone, since a stack has none.
  for (size_t i = 0; i < items.ids.size(); ++i) {
    const int32_t id = items.ids[i];
    // takes() runs before isStackCard() because the id of a sphere or buddy item is not a card id
    // and must not be looked up as one.
    if (id == 0 || !takes(i) || !cardMgr().isStackCard(id)) continue;
    if (const auto stack = cardMgr().GetCardInfo(id)) materials.push_back({stack->add_exp, false});
  }
}

// A sphere or buddy base: its own kind among the items, then the stacked materials.
bool CardChecker::SphereExpCheckFunc(const Items& items, int64_t base_uid) {
  ExpMaterials materials;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items.uids[i] == 0 || items.id(i) == 0 || !items.sphere(i)) continue;
    if (const auto sphere = cardMgr().GetSphereInfo(items.uids[i]))
      materials.push_back({sphere->add_exp, false});
  }
  // Stacks go in last, after the spheres. The order of the list affects the result of
  // ExpCheckFunc, so it has to be kept.
  addStacks(
      items, [&](size_t i) { return !items.sphere(i); }, materials);
  const auto base = cardMgr().GetSphereInfo(base_uid);
  const auto row = rowOf(base);
  // The row is tested before the base is dereferenced. The two flags tell the level lookup which
  // kind of base it deals with.
  return row && ExpCheckFunc(*base, row->exp_table_id, row->max_level, true, false, materials);
}

// Follows the same path as the sphere version, with buddy items first and stacks after them. The
// level cap comes from the master row here, whereas a card base brings its own lv_max.
bool CardChecker::BuddyExpCheckFunc(const Items& items, int64_t base_uid) {
  ExpMaterials materials;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items.uids[i] == 0 || items.id(i) == 0 || !items.buddy(i)) continue;
    if (const auto buddy = cardMgr().GetBuddyInfo(items.uids[i]))
      materials.push_back({buddy->add_exp, false});
  }
  addStacks(
      items, [&](size_t i) { return !items.buddy(i); }, materials);
  const auto base = cardMgr().GetBuddyInfo(base_uid);
  const auto row = rowOf(base);
  return row && ExpCheckFunc(*base, row->exp_table_id, row->lv_max, false, true, materials);
}

// A card base: box cards, then warehouse cards, then stacks. A fame material is passed over by a
// base at its level cap, which it still serves.
bool CardChecker::CardExpCheckFunc(const Items& items, int64_t base_uid) {
  const auto base = cardMgr().GetCardInfoFromUniqID(base_uid);
  const auto row = rowOf(base);
  if (!row) return false;
  // Taken once from the base as it stands now. A fame material is excused only if the base starts
  // at its cap; if earlier materials would bring it there, the fame material still counts as
  // waste.
  const bool at_max = CardMgr::isLvMax(*base);
  ExpMaterials materials;
  const auto add = [&](const Ptr<proto::CardInfo>& card) {
    const bool passes = at_max && FusionChecker::IsFameUpCard(base->cardid, card->cardid);
    materials.push_back({card->add_exp, passes});
  };
  // An empty slot holds no card, whatever unique id it carries.
  const auto held = [&](size_t i) { return items.uids[i] != 0 && items.id(i) != 0; };
  // Box cards go in before warehouse cards whatever their place in the list, and this can change
  // the answer. With 100 experience left to the cap, materials of 100 then 10 waste the second,
  // while 10 then 100 waste nothing.
  for (size_t i = 0; i < items.size(); ++i) {
    if (const auto card = held(i) ? cardMgr().GetCardInfoFromUniqID(items.uids[i]) : nullptr) {
      add(card);
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    // A card found in the box was added by the loop above, so it is skipped here to keep it from
    // counting twice.
    if (!held(i) || cardMgr().GetCardInfoFromUniqID(items.uids[i])) continue;
    if (const auto card = warehouseMgr().GetCardInfoFromUniqID(items.uids[i])) add(card);
  }
  for (const int32_t id : items.ids) {
    if (id == 0 || !cardMgr().isStackCard(id)) continue;
    if (const auto stack = cardMgr().GetCardInfo(id)) add(stack);
  }
  return ExpCheckFunc(*base, row->exp_table_id, base->lv_max, false, false, materials);
}

// Picks the rule by the kind of base in the pool. The card rule is the fallback, and it gives
// false when the unique id leads to no card with a master row.
void CardChecker::ExpCheck(const Items& items, std::vector<WarningType>& out) {
  const auto pool = fusionPool();
  if (!pool) return;
  const int64_t base_uid = pool->expBaseUniqueID();
  const bool wastes = pool->IsBaseSphere()  ? SphereExpCheckFunc(items, base_uid)
                      : pool->IsBaseBuddy() ? BuddyExpCheckFunc(items, base_uid)
                                            : CardExpCheckFunc(items, base_uid);
  if (wastes) out.push_back(WarningType::OverExp);
}

bool CardChecker::UseDeckCheckFunc(const Items& items, size_t i) {
  return cardMgr().isUseCard(items.uids[i], items.id(i));
}

bool CardChecker::SphereUseDeckCheckFunc(const Items& items, size_t i) {
  return cardMgr().isUseSphereDeck(items.uids[i]);
}

bool CardChecker::BuddyUseDeckCheckFunc(const Items& items, size_t i) {
  return cardMgr().isUseBuddyDeck(items.uids[i]);
}

// Adds a single code however many of the items sit in decks. Cards are asked for by unique id and
// card id, spheres and buddies by unique id alone.
void CardChecker::UseDeckCheck(const Items& items, std::vector<WarningType>& out) {
  const bool any = items.any([&](size_t i) {
    if (items.sphere(i)) return SphereUseDeckCheckFunc(items, i);
    if (items.buddy(i)) return BuddyUseDeckCheckFunc(items, i);
    return UseDeckCheckFunc(items, i);
  });
  if (any) out.push_back(WarningType::UseDeck);
}

// The count is read from the master row, so it depends on which sphere this is and not on the
// state of the owned one.
bool CardChecker::SphereLimitCountCheckFunc(const Items& items, size_t i) {
  const auto row = rowOf(cardMgr().GetSphereInfo(items.uids[i]));
  return row && row->evo_count > 0;
}

bool CardChecker::BuddyLimitCountCheckFunc(const Items& items, size_t i) {
  const auto row = rowOf(cardMgr().GetBuddyInfo(items.uids[i]));
  return row && row->limit_count > 0;
}

// Cards are not looked at.
void CardChecker::LimitCountCheck(const Items& items, std::vector<WarningType>& out) {
  const bool any = items.any([&](size_t i) {
    if (items.sphere(i)) return SphereLimitCountCheckFunc(items, i);
    return items.buddy(i) && BuddyLimitCountCheckFunc(items, i);
  });
  if (any) out.push_back(WarningType::LimitCount);
}

// Looks at the flags alone; ids and unique ids play no part. An empty array gives no warning.
void CardChecker::BuddyExistCheck(const Items& items, std::vector<WarningType>& out) {
  if (std::ranges::count(items.is_buddy, true) > 0) out.push_back(WarningType::ExistBuddy);
}

// Warnings follow the order of the check list, and a check that is listed twice adds its codes
// twice. The Items view borrows the arguments for the length of this call.
std::vector<WarningType> CardChecker::CheckCardUseWarning(
    const std::vector<CheckType>& check_list, const std::vector<int64_t>& material_uids,
    const std::vector<int32_t>& material_cardids, const std::vector<bool>& is_sphere,
    const std::vector<bool>& is_buddy) {
  const Items items{material_uids, material_cardids, is_sphere, is_buddy};
  std::vector<WarningType> warnings;
  for (const CheckType check : check_list) {
    switch (check) {
      case CheckType::Rarity: RarityCheck(items, warnings); break;
      case CheckType::Level: LevelCheck(items, warnings); break;
      case CheckType::ExpOverFame: ExpFameCheck(items, warnings); break;
      case CheckType::EvoOverFame: EvoFameCheck(items, warnings); break;
      case CheckType::OverExp: ExpCheck(items, warnings); break;
      case CheckType::UseDeck: UseDeckCheck(items, warnings); break;
      case CheckType::LimitCount: LimitCountCheck(items, warnings); break;
      case CheckType::Buddy: BuddyExistCheck(items, warnings); break;
      default: break;
    }
  }
  return warnings;
}

}  // namespace card
