#include "collection/inventory/card_checker.h"

#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "shared/text/str_table.h"

namespace card {
namespace {

struct Items {
  const std::vector<int64_t>& uids;
  const std::vector<int32_t>& ids;
  const std::vector<bool>& is_sphere;
  const std::vector<bool>& is_buddy;

  size_t size() const { return uids.size(); }
  int32_t id(size_t i) const { return i < ids.size() ? ids[i] : 0; }
  bool sphere(size_t i) const { return i < is_sphere.size() && is_sphere[i]; }
  bool buddy(size_t i) const { return i < is_buddy.size() && is_buddy[i]; }
  Ptr<proto::CardInfo> card(size_t i) const {
    return CardUtility::GetCardInfoFromID(uids[i], id(i));
  }
  template <class Test>
  bool any(Test test) const {
    for (size_t i = 0; i < size(); ++i) {
      if (id(i) != 0 && test(i)) return true;
    }
    return false;
  }
};

void rarityCheck(const Items& items, std::vector<WarningType>& out) {
  using enum RARITY;
  const std::map<RARITY, WarningType> cards{{SUPERRARE, WarningType::ExistSR},
                                            {ULTRARARE, WarningType::ExistUR},
                                            {QUORVEXRARE, WarningType::ExistQR},
                                            {EXRARE, WarningType::ExistQQR}};
  const std::map<RARITY, WarningType> spheres{{RARE, WarningType::ExistSphereR},
                                              {QUORVEXRARE, WarningType::ExistSphereQR}};
  for (const RARITY rarity : {RARE, SUPERRARE, ULTRARARE, QUORVEXRARE, EXRARE}) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items.id(i) == 0) continue;
      if (items.sphere(i)) {
        const auto row = rowOf(cardMgr().GetSphereInfo(items.uids[i]));
        if (row && row->rarity == rarity && spheres.contains(rarity)) {
          out.push_back(spheres.at(rarity));
        }
        continue;
      }
      const auto card = items.card(i);
      if (!card || cardMgr().isStackCard(card->cardid)) continue;
      const auto row = rowOf(card);
      if (row && row->rarity == rarity && cards.contains(rarity)) out.push_back(cards.at(rarity));
    }
  }
}

int32_t levelOf(const Items& items, size_t i) {
  if (items.sphere(i)) {
    const auto sphere = cardMgr().GetSphereInfo(items.uids[i]);
    return sphere ? sphere->lv : 0;
  }
  if (items.buddy(i)) {
    const auto buddy = cardMgr().GetBuddyInfo(items.uids[i]);
    return buddy ? buddy->lv : 0;
  }
  const auto card = items.card(i);
  return card ? card->lv : 0;
}

bool isInDeck(const Items& items, size_t i) {
  if (items.sphere(i)) return cardMgr().isUseSphereDeck(items.uids[i]);
  if (items.buddy(i)) return cardMgr().isUseBuddyDeck(items.uids[i]);
  return cardMgr().isUseCard(items.uids[i], items.id(i));
}

bool isLimitBroken(const Items& items, size_t i) {
  if (items.sphere(i)) {
    const auto row = rowOf(cardMgr().GetSphereInfo(items.uids[i]));
    return row && row->evo_count > 0;
  }
  if (items.buddy(i)) {
    const auto row = rowOf(cardMgr().GetBuddyInfo(items.uids[i]));
    return row && row->limit_count > 0;
  }
  return false;
}

}  // namespace

std::vector<WarningType> CardChecker::CheckCardUseWarning(const std::vector<CheckType>& check_list,
                                                          const std::vector<int64_t>& material_uids,
                                                          const std::vector<int32_t>& material_ids,
                                                          const std::vector<bool>& is_sphere,
                                                          const std::vector<bool>& is_buddy) {
  const Items items{material_uids, material_ids, is_sphere, is_buddy};
  std::vector<WarningType> warnings;
  for (const CheckType check : check_list) {
    switch (check) {
      case CheckType::Rarity: rarityCheck(items, warnings); break;
      case CheckType::Level:
        if (items.any([&](size_t i) { return levelOf(items, i) > 1; })) {
          warnings.push_back(WarningType::Level);
        }
        break;
      case CheckType::UseDeck:
        if (items.any([&](size_t i) { return isInDeck(items, i); })) {
          warnings.push_back(WarningType::UseDeck);
        }
        break;
      case CheckType::LimitCount:
        if (items.any([&](size_t i) { return isLimitBroken(items, i); })) {
          warnings.push_back(WarningType::LimitCount);
        }
        break;
      case CheckType::Buddy:
        if (std::ranges::count(is_buddy, true) > 0) warnings.push_back(WarningType::ExistBuddy);
        break;
      // TODO(CardFusionDataPool): ExpOverFame, EvoOverFame and OverExp, against the fusion base.
      default: break;
    }
  }
  return warnings;
}

std::string CardChecker::CreateCautionText(const std::vector<WarningType>& warnings) {
  using enum WarningType;
  constexpr std::tuple<WarningType, int32_t, int32_t> kTexts[] = {
      {ExistSR, 0, 1},    {ExistUR, 0, 2},      {ExistQR, 0, 3},
      {ExistQQR, 0, 4},   {ExistSphereR, 1, 0}, {ExistSphereQR, 1, 1},
      {ExistBuddy, 3, 0}, {Level, 0, 0},        {LimitCount, 2, 0}};
  std::string text;
  for (const auto& [warning, sub, id] : kTexts) {
    if (std::ranges::count(warnings, warning))
      text += StrTable::format(StrTable::CARD_COMMON, sub, id);
  }
  return text;
}

}  // namespace card
