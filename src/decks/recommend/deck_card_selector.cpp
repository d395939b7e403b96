/*
 * Picks a main deck from the player's cards by the rules of one allotment row.
 * CreateRecommendDeckUniqueIDArray gathers the usable cards, sets the rejected ones aside, lets
 * the row's filters take their shares, fills the remaining places from the leftovers and then from
 * the rejected, and moves a leader to the front. Cards travel as indices into the card manager's
 * list, so that list must not change during a build. The chosen cards and the round-table flag are
 * handed from step to step, which makes the order of the steps part of the result.
 */
#include "decks/recommend/deck_card_selector.h"

#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "decks/deck_utility.h"
#include "rules/card_rules.h"
#include "rules/tables/skill_filter.h"
#include "shared/global/const.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/deck_tables.h"
#include "shared/masterdata/skill_table.h"

namespace {

using Selector = DeckCardSelector;
using Desc = Selector::Desc;
using Value = Selector::CardValueData;
using Indices = std::vector<int32_t>;
using SkillRow = Ptr<const SkillCsvData>;

bool sameType(const SkillCsvData& skill, const Desc& desc) {
  return skill.GetDravelType() == desc.dravel;
}
bool attrMatch(const SkillCsvData& skill, const Desc& desc) {
  // Attributes are compared as bits, so one shared bit is enough for a match.
  return (CardUtility::toAttrBit(skill.attr) & CardUtility::toAttrBit(desc.attr)) != 0;
}
// The limit itself does not pass: rarity 5 is above 4 but not above 5.
bool rarityAbove(const CardCsvData& row, int32_t rarity) { return row.rarity > rarity; }

bool sameTypeMatch(const CardCsvData& row, const SkillCsvData& skill, const Desc& desc,
                   int32_t rarity) {
  return sameType(skill, desc) && attrMatch(skill, desc) && rarityAbove(row, rarity);
}
bool sameTypeNoMatch(const CardCsvData& row, const SkillCsvData& skill, const Desc& desc,
                     int32_t rarity) {
  return sameType(skill, desc) && !attrMatch(skill, desc) && rarityAbove(row, rarity);
}

// A tier test meets no card whose chosen skill row is missing.
bool fitsTier(int32_t tier, const CardCsvData& row, const SkillRow& skill, const Desc& desc) {
  return skill && Selector::filterFunc.at(tier)(row, *skill, desc);
}

bool isSameCard(const Value& a, const Value& b) {
  return Selector::SameCardComparer::Equals(&a, &b);
}

bool isSameAsSelected(int32_t idx, const std::vector<Value>& selected) {
  // The comparison looks at nothing but the card index, so a probe without scores will do.
  const Value probe{.card_ary_idx = idx};
  return std::ranges::any_of(selected, [&](const Value& each) { return isSameCard(probe, each); });
}

// At most one round-table card over the whole build: the lowest-valued met first stays.
void roundTablePass(std::vector<Value>& work, bool& is_round_table) {
  // The list comes sorted best first and is walked from the back. With knight A at 90, another
  // card at 80 and knight B at 70, B stays and A is erased. If the flag is already set on entry,
  // all knights go. After an erase the iterator stands behind the gap, and the next decrement
  // moves on to the card before it.
  for (auto it = work.end(); it != work.begin();) {
    --it;
    const auto row = Selector::GetCardCsvData(it->card_ary_idx);
    const bool is_knight = row && row->isRoundTable();
    if (is_knight && is_round_table) {
      it = work.erase(it);
    } else {
      is_round_table = is_round_table || is_knight;
    }
  }
}

void takeFirst(std::vector<Value>& work, int32_t count, std::vector<Value>& selected) {
  // A negative count takes nothing; a count above the list's size takes the whole list.
  const auto taken = std::min<size_t>(std::max(count, 0), work.size());
  selected.insert(selected.end(), work.begin(), work.begin() + taken);
  work.clear();
}

// What the filters left room for, from a pool of card indices.
void fillFrom(Indices pool, const Desc& desc, const DeckAutoAllotmentCsvData& row, int32_t num,
              std::vector<Value>& selected, bool& is_round_table) {
  // A full deck returns here, before the round-table pass could touch the flag.
  if (std::ssize(selected) >= num) return;
  // createValueList removes duplicates within its own input only, so cards that match an earlier
  // choice have to be dropped first.
  std::erase_if(pool, [&](int32_t idx) { return isSameAsSelected(idx, selected); });
  std::vector<Value> work;
  Selector::createValueList(pool, work, desc, row);
  roundTablePass(work, is_round_table);
  takeFirst(work, num - std::ssize(selected), selected);
}

// The owned cards that may go into the main deck beside those support cards.
Indices mainDeckCandidates(const std::vector<int64_t>& support_uniqids) {
  Indices candidates;
  // Each card is tested against a main deck with no cards in it, so the answer depends on the card
  // and the support cards, not on the current deck.
  const std::vector<int64_t> empty_main(Const::DECK_CARD_MAX);
  for (int32_t idx = 0; idx < std::ssize(cardMgr().cardshow_data().cards()); ++idx) {
    const auto card = Selector::GetCardInfo(idx);
    const auto card_row = Selector::GetCardCsvData(card);
    if (card_row && cardMgr().isStackCard(card_row)) continue;
    if (DeckUtility::IsSetMainDeck(card, card_row, empty_main, support_uniqids) < 1) continue;
    candidates.push_back(idx);
  }
  return candidates;
}

// Takes out of the candidates those that a reject filter names or that are already support cards,
// and answers them, in the order they were taken.
Indices takeRejected(Indices& candidates, const DeckAutoAllotmentCsvData& row, const Desc& desc,
                     const std::vector<int64_t>& support_uniqids) {
  Indices rejected;
  for (const std::string& name : row.reject_filter_list) {
    // A card leaves the candidates as soon as it is rejected, so a later filter name cannot record
    // it twice.
    std::erase_if(candidates, [&](int32_t idx) {
      const bool is_rejected =
          Selector::isMatchFilter(idx, name, desc) ||
          CardUtility::IsSameCardFromGroup(
              Selector::GetCardInfo(idx), Selector::GetCardCsvData(idx), support_uniqids, false,
              CardUtility::SameTarget::Support) != CardUtility::NOT_SAME;
      if (is_rejected) rejected.push_back(idx);
      return is_rejected;
    });
  }
  return rejected;
}

// The cards chosen so far, and whether a round-table card is among them.
struct Build {
  std::vector<Value> selected;
  bool is_round_table = false;
};

// Takes up to `quota` of the matching cards, tier of fit by tier, and answers what is left of it.
int32_t fillQuota(Indices matching, int32_t quota, const Desc& desc,
                  const DeckAutoAllotmentCsvData& row, Build& build) {
  for (int32_t tier = 0; tier < std::ssize(Selector::filterFunc); ++tier) {
    Indices group;
    // Each card goes to the first tier it fits and is gone from later ones. The last two tiers ask
    // only about the attribute, so together they accept every card that has a chosen skill row.
    std::erase_if(matching, [&](int32_t idx) {
      // The card row is dereferenced unchecked: callers must pass cards that met isMatchFilter,
      // which fails without a row.
      const bool fits = fitsTier(tier, *Selector::GetCardCsvData(idx),
                                 Selector::GetSkillCsvData(idx, desc.dravel), desc);
      if (fits) group.push_back(idx);
      return fits;
    });
    if (group.empty()) continue;
    std::erase_if(group, [&](int32_t idx) { return isSameAsSelected(idx, build.selected); });
    std::vector<Value> work;
    Selector::createValueList(group, work, desc, row);
    roundTablePass(work, build.is_round_table);
    const size_t before = build.selected.size();
    takeFirst(work, quota, build.selected);
    // Counts what really went in, as duplicates and knights may have thinned the group. A quota of
    // 3 with two cards taken leaves 1 for the next tier.
    quota -= static_cast<int32_t>(build.selected.size() - before);
    // The quota is looked at after each tier that met cards: that tier's round-table pass counts
    // even when the quota lets none of them in.
    if (quota <= 0) break;
  }
  return quota;
}

// Filter by filter of the allotment row: each takes its number, and what one could not fill passes
// to the next; the last takes what the deck still lacks. None takes more than the deck has room
// for, whatever the numbers of the row add up to.
void fillByFilters(const Indices& candidates, const Desc& desc, const DeckAutoAllotmentCsvData& row,
                   int32_t num, Build& build) {
  int32_t carried = 0;
  for (size_t e = 0; e < row.filter_num_list.size(); ++e) {
    const auto& entry = row.filter_num_list[e];
    const bool is_last = e + 1 == row.filter_num_list.size();
    const int32_t room = num - static_cast<int32_t>(std::ssize(build.selected));
    // Take a deck of 10 whose first two filters ask for 4 and 3. If the first finds 3 cards, 1 is
    // carried and 7 places remain, so the second may take min(3 + 1, 7) = 4. If it does, a last
    // filter gets the remaining 3.
    const int32_t quota = is_last ? room : std::min(entry.num + carried, room);
    Indices matching;
    for (const int32_t idx : candidates) {
      if (Selector::isMatchFilter(idx, entry.filter_name, desc)) matching.push_back(idx);
    }
    carried = matching.empty() ? 0 : fillQuota(std::move(matching), quota, desc, row, build);
  }
}

// The best by parameters leads, among the cards of full fame when there are any.
void putLeaderFirst(std::vector<Value>& selected) {
  if (selected.empty()) return;
  const auto famed = [](const Value& each) { return each.fame >= Const::CARD_FAME_MAX; };
  const bool any_famed = std::ranges::any_of(selected, famed);
  int32_t best = INT32_MIN;
  for (const Value& each : selected) {
    // Skill value plays no part in the choice of leader, although it counts in the order of
    // selection.
    if (!any_famed || famed(each)) best = std::max(best, each.bonus_param_value);
  }
  const auto leader = std::ranges::find(selected, best, &Value::bonus_param_value);
  // Moves the leader to the front and keeps the order of the others: A, B, C, D with leader C
  // becomes C, A, B, D.
  std::rotate(selected.begin(), leader, leader + 1);
}

}  // namespace

// Tiers from best fit to worst, tried in this order by fillQuota. For skills of the wanted type, a
// matching card of rarity 6 lands in tier 0, one of rarity 5 in tier 2 and one of rarity 4 in tier
// 4. Rarity 6 without the attribute is tier 1, ahead of a matching rarity 5. Skills of another
// type reach just the last two tiers.
const std::array<DeckCardSelector::TierTest, 6> DeckCardSelector::filterFunc = {
    [](const CardCsvData& row, const SkillCsvData& skill, const Desc& desc) {
      return sameTypeMatch(row, skill, desc, 5);
    },
    [](const CardCsvData& row, const SkillCsvData& skill, const Desc& desc) {
      return sameTypeNoMatch(row, skill, desc, 5);
    },
    [](const CardCsvData& row, const SkillCsvData& skill, const Desc& desc) {
      return sameTypeMatch(row, skill, desc, 4);
    },
    [](const CardCsvData& row, const SkillCsvData& skill, const Desc& desc) {
      return sameTypeNoMatch(row, skill, desc, 4);
    },
    [](const CardCsvData&, const SkillCsvData& skill, const Desc& desc) {
      return attrMatch(skill, desc);
    },
    [](const CardCsvData&, const SkillCsvData& skill, const Desc& desc) {
      return !attrMatch(skill, desc);
    },
};

bool DeckCardSelector::SameCardComparer::Equals(const CardValueData* left,
                                                const CardValueData* right) {
  if (!left || !right) return false;
  return CardUtility::IsSameCard(GetCardInfo(left->card_ary_idx), GetCardInfo(right->card_ary_idx),
                                 false, CardUtility::SameTarget::Main) != CardUtility::NOT_SAME;
}

// Cards that Equals treats as the same must share this number, because createValueList compares
// cards only within one number. Cards without a row all get 0.
int32_t DeckCardSelector::SameCardComparer::GetHashCode(const CardValueData& data) {
  const auto row = GetCardCsvData(data.card_ary_idx);
  return row ? row->same_cardid : 0;
}

Ptr<proto::CardInfo> DeckCardSelector::GetCardInfo(int32_t idx) {
  const CardInfos& cards = cardMgr().cardshow_data().cards();
  // An index outside the list gives null, which the row lookups below pass on as null, so callers
  // check once at the end.
  return idx >= 0 && idx < std::ssize(cards) ? cards[idx] : nullptr;
}

Ptr<const CardCsvData> DeckCardSelector::GetCardCsvData(const Ptr<proto::CardInfo>& card) {
  return card ? CardDataContainer::Instance()->getCardCsvData(card->cardid) : nullptr;
}

SkillRow DeckCardSelector::GetSkillCsvData(const Ptr<const CardCsvData>& cardcsvdata,
                                           DRAVEL_TYPE target_dravel_type) {
  // Chooses the skill for the tier test: the bonus skill when the wanted type is the card's own,
  // the normal skill otherwise. createValueList follows a different rule for scoring, so the two
  // may look at different skills of one card.
  if (!cardcsvdata) return nullptr;
  const auto& skills = *SkillDataContainer::Instance();
  return target_dravel_type == CardUtility::GetDravelType(*cardcsvdata)
             ? skills.getSkillCsvData(cardcsvdata->GetBonusSkillID())
             : skills.getSkillCsvData(cardcsvdata->skill_id.normal_skillid);
}

bool DeckCardSelector::isMatchFilter(int32_t idx, std::string_view filter_name, const Desc& desc) {
  const auto row = GetCardCsvData(idx);
  return row && skill_filter::CardListSkillFilter::isMatchFilter(*row, desc.dravel, filter_name);
}

void DeckCardSelector::createValueList(const Indices& _idx_list, std::vector<Value>& val_list,
                                       const Desc& desc, const DeckAutoAllotmentCsvData& csvdata) {
  const auto& skills = *SkillDataContainer::Instance();
  std::vector<Value> work;
  for (const int32_t idx : _idx_list) {
    const auto card = GetCardInfo(idx);
    const auto row = GetCardCsvData(card);
    if (!row) continue;
    SkillRow skill = skills.getSkillCsvData(row->skill_id.normal_skillid);
    // The normal skill is scored unless it is missing or belongs to the wanted type; then the
    // dravel_skillid one takes its place. A card left with no skill gets no value and cannot be
    // chosen.
    if (!skill || skill->GetDravelType() == desc.dravel)
      skill = skills.getSkillCsvData(row->skill_id.dravel_skillid);
    if (!skill) continue;
    Value value{
        .card_ary_idx = idx, .cardid = card->cardid, .uniqid = card->uniqid, .fame = card->fame};
    int32_t param = 0;
    battle::CardRules::GetSkillParam(param, skill, card->lv);
    // The clamp keeps the weight index in 0 to 4: a cost of 0 uses the first weight, a cost of 7
    // the fifth.
    const int32_t cost = std::clamp(skill->cost, 1, 5);
    value.skill_value = param * csvdata.weight_skill_value[cost - 1];
    battle::CardParamCalcResultData result{};
    battle::CardRules::CardParamCalc(row, card->lv, card->love, card->fame, result);
    // A weighted sum: with weights 1, 2, 0, 0, a card of 100 hp and 50 atkp scores 200. It is kept
    // apart from the skill value because putLeaderFirst needs it alone.
    value.bonus_param_value = csvdata.weight_hp * result.hp + csvdata.weight_atk * result.atkp +
                              csvdata.weight_int * result.intp + csvdata.weight_mnd * result.mndp;
    for (const auto& extend : skill->extends) {
      // The first empty entry ends the list, so entries after a gap are not read.
      if (!extend) break;
      const auto role = skills.getPlayerSkillRoleCsvData(extend->roleid);
      if (!role) continue;
      if (skill_filter::CardListSkillFilter::isTargetAll(*skill, *role,
                                                         skill->skill_info_param_no / 10)) {
        value.skill_value *= csvdata.weight_target_all;
        // Leaving at the first hit applies the weight once, however many roles target all.
        break;
      }
    }
    work.push_back(value);
  }
  // Best total first. The stable sort leaves equal cards in the order of the index list, so the
  // same input gives the same deck.
  std::ranges::stable_sort(work, std::greater(), [](const Value& each) {
    return each.skill_value + each.bonus_param_value;
  });
  // The first of each family stays, in the sorted order.
  std::map<int32_t, std::vector<const Value*>> families;
  // The families hold pointers into `work`, so that vector must not grow or be reordered from here
  // on.
  for (const Value& each : work) {
    auto& family = families[SameCardComparer::GetHashCode(each)];
    if (std::ranges::any_of(
            family, [&](const Value* other) { return SameCardComparer::Equals(&each, other); })) {
      continue;
    }
    family.push_back(&each);
    // Appends without clearing, so callers pass in an empty list.
    val_list.push_back(each);
  }
}

std::vector<int64_t> DeckCardSelector::CreateRecommendDeckUniqueIDArray(
    const Desc& desc, int32_t num, const std::vector<int64_t>& deck_support_card_uniqids) {
  const auto row =
      DeckAutoEditDataContainer::Instance()->getDeckAutoAllotmentCsvData(desc.table_id);
  // An unknown table id gives a full-length array of zeros, not an empty one.
  if (!row) return std::vector<int64_t>(Const::DECK_CARD_MAX);
  Indices candidates = mainDeckCandidates(deck_support_card_uniqids);
  // This also shortens `candidates`, so it has to run before the filters see them.
  const Indices rejected = takeRejected(candidates, *row, desc, deck_support_card_uniqids);
  Build build;
  fillByFilters(candidates, desc, *row, num, build);
  fillFrom(candidates, desc, *row, num, build.selected, build.is_round_table);
  // Rejected cards come in only when everything else has left places open, and they still obey the
  // duplicate and round-table rules.
  fillFrom(rejected, desc, *row, num, build.selected, build.is_round_table);
  putLeaderFirst(build.selected);
  std::vector<int64_t> ids;
  for (const Value& each : build.selected) ids.push_back(each.uniqid);
  // Short decks are padded with 0 up to the full deck size, so callers can rely on at least that
  // many entries.
  if (std::ssize(ids) < Const::DECK_CARD_MAX) ids.resize(Const::DECK_CARD_MAX);
  return ids;
}
