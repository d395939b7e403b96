#pragma once

#include "cards/rules/card_utility.h"
#include "engine/prelude.h"
#include "shared/masterdata/game_enums.h"

namespace card {

// What a player should know before the chosen things are spent.
NAMED_ENUM(WarningType, int32_t, ExistSR, ExistUR, ExistQR, ExistQQR, ExistSphereR, ExistSphereQR,
           ExistBuddy, Level, OverExp, ExpOverFame, EvoOverFame, UseDeck, LimitCount);

// Looks the chosen things up and says which warnings apply. It shows nothing.
class CardChecker {
 public:
  NAMED_ENUM(CheckType, int32_t, Rarity, Level, ExpOverFame, EvoOverFame, OverExp, UseDeck,
             LimitCount, Buddy);

  // The arrays run parallel: unique ids (0 for a stack), the card, sphere or buddy ids (0 for an
  // empty slot), and which of them are spheres and buddies (empty when none are).
  static std::vector<WarningType> CheckCardUseWarning(const std::vector<CheckType>& check_list,
                                                      const std::vector<int64_t>& material_uids,
                                                      const std::vector<int32_t>& material_cardids,
                                                      const std::vector<bool>& is_sphere = {},
                                                      const std::vector<bool>& is_buddy = {});

 private:
  // The chosen things, read by position.
  struct Items;
  using Warnings = std::vector<WarningType>;
  // The experience of each material in the order of the rule, and whether the rule passes it over.
  using ExpMaterials = std::vector<std::pair<int32_t, bool>>;

  static void RarityCheck(const Items& items, Warnings& out);
  static void LevelCheck(const Items& items, Warnings& out);
  static void ExpFameCheck(const Items& items, Warnings& out);
  static void EvoFameCheck(const Items& items, Warnings& out);
  static void ExpCheck(const Items& items, Warnings& out);
  static void UseDeckCheck(const Items& items, Warnings& out);
  static void LimitCountCheck(const Items& items, Warnings& out);
  static void BuddyExistCheck(const Items& items, Warnings& out);

  static bool RarityEqualCheckFunc(const Items& items, size_t i, RARITY rarity);
  static bool SphereRarityEqualCheckFunc(const Items& items, size_t i, RARITY rarity);
  static bool LevelCheckFunc(const Items& items, size_t i);
  static bool SphereLevelCheckFunc(const Items& items, size_t i);
  static bool BuddyLevelCheckFunc(const Items& items, size_t i);
  static bool UseDeckCheckFunc(const Items& items, size_t i);
  static bool SphereUseDeckCheckFunc(const Items& items, size_t i);
  static bool BuddyUseDeckCheckFunc(const Items& items, size_t i);
  static bool SphereLimitCountCheckFunc(const Items& items, size_t i);
  static bool BuddyLimitCountCheckFunc(const Items& items, size_t i);
  static bool EvoFameCheckFunc(const Items& items, size_t i, const CardUtility::MatInfos& entries);
  static int32_t ExpFameCheckFunc(const proto::CardInfo& base, int64_t uniqid);
  template <class Info>
  static bool ExpCheckFunc(const Info& base, int32_t exp_table_id, int32_t lv_max, bool is_sphere,
                           bool is_buddy, const ExpMaterials& materials);
  static bool CardExpCheckFunc(const Items& items, int64_t base_uid);
  static bool SphereExpCheckFunc(const Items& items, int64_t base_uid);
  static bool BuddyExpCheckFunc(const Items& items, int64_t base_uid);
  static void addStacks(const Items& items, const std::function<bool(size_t)>& takes,
                        ExpMaterials& materials);
};

}  // namespace card
