/*
 * Answers where a card can evolve to, how far along it is, and which owned records or stocks could
 * fill the material slots of a step. The walks go through evolutionsOf, whose span is empty for a
 * card without a row, so loops over it need no null check. Outlook looks up to two steps ahead,
 * IsEvolutionState turns its findings into states, and the rarity and last-form searches use those
 * states to know where to stop. The material functions only propose candidates; they reserve and
 * spend nothing.
 */
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "shop/items/item_cache.h"

namespace CardUtility {
namespace {

using EvoInfo = CardEvoCsvData::EvoInfo;
using enum EVOLUTION_TYPE;
using Visited = std::set<int32_t>;

// The view lasts until the table is reloaded.
std::span<const EvoInfo> evolutionsOf(int32_t cardid) {
  const auto row = CardEvoDataContainer::Instance()->getCardEvoCsvData(cardid);
  return row ? row->evo_infos : std::span<const EvoInfo>();
}

const EvoInfo* findEvolution(int32_t cardid, int32_t future_index) {
  const std::span<const EvoInfo> evolutions = evolutionsOf(cardid);
  return future_index >= 0 && future_index < std::ssize(evolutions) ? &evolutions[future_index]
                                                                    : nullptr;
}

const EvoInfo& evolutionOf(int32_t cardid, int32_t future_index) {
  const EvoInfo* evolution = findEvolution(cardid, future_index);
  return evolution ? *evolution : EvoInfo::Empty;
}

// God evolutions and limit breaks are no further steps: Outlook notes them but does not look
// beyond them.
bool isFurtherStep(const EvoInfo& evolution) {
  return evolution.type == NORMAL || evolution.type == KNIGHTS || evolution.type == ALCHEMIST;
}

// What lies one and two evolutions ahead of a card.
struct Outlook {
  // The further steps whose targets evolve in their turn.
  int32_t open_steps = 0;
  bool has_god = false;
  bool has_knights = false;
  bool has_limit = false;
  // A target evolves back into the card, as the two forms of a god evolution do.
  bool leads_back = false;
  // Example: A evolves by NORMAL into B, and B by GOD back into A. Then links_back is 1 and
  // further_steps is 0, so A is closed and counts as final although open_steps is 1.
  bool is_closed = false;

  explicit Outlook(int32_t cardid) {
    for (const EvoInfo& evolution : evolutionsOf(cardid)) {
      if (evolution.cardid < 1) continue;
      has_god |= evolution.type == GOD;
      has_knights |= evolution.type == KNIGHTS;
      has_limit |= evolution.type == LIMIT;
      if (isFurtherStep(evolution)) examine(evolutionsOf(evolution.cardid), cardid);
    }
  }

  void examine(std::span<const EvoInfo> next_evolutions, int32_t cardid) {
    // A target without evolutions adds no open step, so a card whose further steps all lead to
    // such targets is already final.
    if (next_evolutions.empty()) return;
    ++open_steps;
    int32_t links_back = 0;
    int32_t further_steps = 0;
    for (const EvoInfo& next : next_evolutions) {
      // Covers the second step too, so a card one further step before a KNIGHTS evolution already
      // has the flag.
      has_knights |= next.type == KNIGHTS;
      further_steps += isFurtherStep(next);
      links_back += next.cardid == cardid && (isFurtherStep(next) || next.type == GOD);
    }
    leads_back |= links_back > 0;
    is_closed |= leads_back && (further_steps == 0 || links_back == 1);
  }
};

// The greatest `value` of a card and of all that it reaches by the evolutions to be followed.
template <class Value, class Follows>
Value highestAhead(int32_t cardid, Value CardCsvData::*value, Follows follows) {
  Value highest{};
  Visited visited;
  for (std::vector<int32_t> open{cardid}; !open.empty();) {
    const CardRow row = cardRow(open.back());
    open.pop_back();
    // The two forms of a god evolution can lead to each other, and without the visited set the
    // walk would not end. Targets without a row are dropped here.
    if (!row || !visited.insert(row->id).second) continue;
    highest = std::max(highest, (*row).*value);
    for (const EvoInfo& evolution : evolutionsOf(row->id)) {
      if (follows(row->id, evolution)) open.push_back(evolution.cardid);
    }
  }
  return highest;
}

bool isLimitBreak(int32_t, const EvoInfo& evolution) { return evolution.type == LIMIT; }

// Ends because it steps only to greater ids.
template <class Accepts>
int32_t endOfLimitBreaks(int32_t cardid, Accepts accepts) {
  for (const EvoInfo& evolution : evolutionsOf(cardid)) {
    if (evolution.type != LIMIT || evolution.cardid <= cardid) continue;
    const CardRow target = cardRow(evolution.cardid);
    // The first accepted target is followed for good; entries after it are not tried. With 10 to
    // 11 to 12 and 12 refused, the answer is 11.
    if (target && accepts(*target)) return endOfLimitBreaks(evolution.cardid, accepts);
  }
  return cardid;
}

// Searches depth first in table order and tests each target before going below it. 0 means that
// nothing new ahead qualifies, which lets the caller's loop try its next entry.
int32_t findLastForm(int32_t cardid, bool is_god, Visited& visited) {
  if (!visited.insert(cardid).second) return 0;
  for (const EvoInfo& evolution : evolutionsOf(cardid)) {
    const int32_t target = evolution.cardid;
    if (target == 0) continue;
    const bool is_final = IsEvolutionState(target, EVO_STATE_FINAL);
    if (is_god ? IsGodEvolutionCard(target) || (is_final && evolution.type == GOD) : is_final) {
      return target;
    }
    if (const int32_t last = findLastForm(target, is_god, visited)) return last;
  }
  return 0;
}

// The owned cards for a slot, the best first: the least fame that is enough, then those with less.
CardInfos candidatesFor(const EvoInfo::MatInfo& slot) {
  constexpr int32_t kTooLittleFame = Const::CARD_FAME_MAX + 1;
  CardInfos cards = cardMgr().GetCardInfoArray(slot.id);
  std::ranges::copy(warehouseMgr().GetCardInfoArray(slot.id), std::back_inserter(cards));
  // For a slot fame of 3, cards of fame 5, 3 and 1 get the keys 2, 0 and kTooLittleFame, so the
  // order is 3, 5, 1. Ties keep their order, box before warehouse.
  std::ranges::stable_sort(cards, {}, [&](const Card& card) {
    return card->fame >= slot.fame ? card->fame - slot.fame : kTooLittleFame;
  });
  return cards;
}

// Takes the best candidate that is neither locked nor in use, else the best one not yet taken. A
// result other than 0 is therefore no proof that the material can be spent: it may be locked, in
// use or short of fame.
int64_t pickMaterial(const EvoInfo::MatInfo& slot, const std::set<int64_t>& taken) {
  int64_t last_resort = 0;
  for (const Card& card : candidatesFor(slot)) {
    if (taken.contains(card->uniqid)) continue;
    if (!card->is_lock && !cardMgr().isUseCard(card->uniqid, card->cardid)) return card->uniqid;
    if (last_resort == 0) last_resort = card->uniqid;
  }
  return last_resort;
}

// For materials that are held as a count.
template <class HeldNum>
std::vector<int32_t> fillFromStock(const MatInfos& slots, HeldNum heldNum) {
  // Gets one entry for each slot, in slot order. 0 marks an empty slot or one that the stock does
  // not cover, so positions still match the slots.
  std::vector<int32_t> ids;
  std::map<int32_t, int32_t> used;
  for (const EvoInfo::MatInfo& slot : slots) {
    if (slot.id == 0) {
      ids.push_back(0);
      continue;
    }
    const int32_t held = heldNum(slot.id);
    const bool is_enough = used[slot.id] < held && slot.num <= held;
    used[slot.id] += is_enough;
    ids.push_back(is_enough ? slot.id : 0);
  }
  return ids;
}

template <class Info>
UniqIds firstSpare(const std::vector<Ptr<Info>>& records, int64_t base_uniqid) {
  for (const Ptr<Info>& record : records) {
    if (record->uniqid != base_uniqid && !record->is_lock) return {record->uniqid};
  }
  return {};
}

}  // namespace

EVOLUTION_TYPE GetEvolutionType(int32_t cardid, int32_t future_index) {
  return evolutionOf(cardid, future_index).type;
}

bool IsEvolutionType(int32_t cardid, EVOLUTION_TYPE evo_type) {
  return std::ranges::count(evolutionsOf(cardid), evo_type, &EvoInfo::type) > 0;
}

int32_t GetEvoCardIDFromUniqID(int64_t uniqid, int32_t future_index) {
  return evolutionOf(GetCardIDFromUniqID(uniqid), future_index).cardid;
}

std::vector<int32_t> GetEvolutionMaterialCardIDs(int32_t cardid, int32_t future_index) {
  const EvoInfo* evolution = findEvolution(cardid, future_index);
  // An unknown evolution gives a single 0, while a known one without material slots gives an empty
  // list.
  if (!evolution) return {0};
  std::vector<int32_t> ids;
  for (const auto& slot : evolution->mat_infos) ids.push_back(slot.id);
  return ids;
}

MatInfos GetEvolutionMaterialInfos(int32_t cardid, int32_t future_index) {
  return evolutionOf(cardid, future_index).mat_infos;
}

// The states overlap. A card whose one evolution is of type GOD has open_steps 0 and has_god set,
// so it is both EVO_STATE_FINAL and EVO_STATE_GOD_BEFORE. Do not infer one state from another.
bool IsEvolutionState(int32_t cardid, EVO_STATE state) {
  const Outlook outlook(cardid);
  switch (state) {
    case EVO_STATE_FINAL: return outlook.open_steps == 0 || outlook.is_closed;
    case EVO_STATE_GOD_BEFORE: return outlook.open_steps > 1 || outlook.has_god;
    case EVO_STATE_GOD_AFTER: return outlook.leads_back;
    case EVO_STATE_KNIGHT: return outlook.has_knights;
    case EVO_STATE_LIMIT_BEFORE: return outlook.has_limit;
  }
  return false;
}

RARITY getEvolutionMaxRarity(int32_t cardid) {
  return getEvolutionMaxRarity(cardid, IsEvolutionState(cardid, EVO_STATE_FINAL));
}

RARITY getEvolutionMaxRarity(int32_t cardid, bool is_last_evo) {
  // A last form is raised only by limit breaks. Otherwise every evolution is followed up to a
  // final card, whose own rarity counts but whose evolutions are not walked.
  if (is_last_evo) return RARITY(highestAhead(cardid, &CardCsvData::rarity, isLimitBreak));
  return RARITY(highestAhead(cardid, &CardCsvData::rarity, [](int32_t from, const EvoInfo&) {
    return !IsEvolutionState(from, EVO_STATE_FINAL);
  }));
}

int32_t getMaxLimitBreak(int32_t cardid) {
  return highestAhead(cardid, &CardCsvData::limit_count, isLimitBreak);
}

int32_t getLastLimitBreakCardID(int32_t cardid) {
  return endOfLimitBreaks(cardid, [](const CardCsvData& target) {
    return target.rarity != toInt(RARITY::EXRARE) && target.limit_count >= 1;
  });
}

// The bool only selects this overload, in which 0 means that there is no limit break form to give.
// A card already at the highest count is its own last form; otherwise a search that did not move
// becomes 0.
int32_t getLastLimitBreakCardID(int32_t cardid, bool) {
  const CardRow row = cardRow(cardid);
  if (!row || !IsLimitBreakCardType(cardid)) return 0;
  if (row->limit_count > 0 && row->limit_count == getMaxLimitBreak(cardid)) return cardid;
  const int32_t last = getLastLimitBreakCardID(cardid);
  return last == cardid ? 0 : last;
}

int32_t getExCardID(int32_t cardid) {
  return endOfLimitBreaks(cardid, [](const CardCsvData&) { return true; });
}

int32_t getExCardID(int32_t cardid, bool) {
  const CardRow last = cardRow(getExCardID(cardid));
  return last && last->rarity == toInt(RARITY::EXRARE) ? last->id : 0;
}

// The plain search does not accept a god form as its own answer at once. The god search does so
// only with self_check; without it the search runs on and can give another god form ahead.
int32_t GetLastEvolutionCardID(int32_t cardid, bool is_god, bool self_check) {
  const bool is_god_form = IsGodEvolutionCard(cardid);
  const bool is_last = is_god ? self_check && is_god_form
                              : !is_god_form && IsEvolutionState(cardid, EVO_STATE_FINAL);
  Visited visited;
  return is_last ? cardid : findLastForm(cardid, is_god, visited);
}

int64_t GetEvoBeforeCardIDFromUniqID(int32_t cardid) {
  // 0 would match an evolution entry that has no target.
  if (cardid == 0) return 0;
  const Card before = cardMgr().cardshow_data().card_list.first([&](const proto::CardInfo& card) {
    return std::ranges::count(evolutionsOf(card.cardid), cardid, &EvoInfo::cardid) > 0;
  });
  return before ? GetUniqIDFromCardID(before->cardid) : 0;
}

UniqIds GetEvoMatUniqueIDs(const MatInfos& material_infos, const UniqIds& neglect_uniqids) {
  // Slots are served in order and each pick joins this set, so two slots asking for the same card
  // get two different records. A slot that cannot be filled stays in the result as 0.
  std::set<int64_t> taken(neglect_uniqids.begin(), neglect_uniqids.end());
  UniqIds picked;
  for (const EvoInfo::MatInfo& slot : material_infos) {
    picked.push_back(slot.id == 0 ? 0 : pickMaterial(slot, taken));
    taken.insert(picked.back());
  }
  return picked;
}

std::vector<int32_t> GetEvoMatCardIDs(const MatInfos& material_infos) {
  return fillFromStock(material_infos, [](int32_t cardid) {
    const CardMgr& box = cardMgr();
    if (!box.isStackCard(cardid)) return 0;
    // The count table and the stack list come apart when a reply is partial.
    const auto card = box.GetCardInfo(cardid);
    // A locked stack counts as none held, so its slots come out as 0.
    return card && !card->is_lock ? box.GetCardNum(cardid) : 0;
  });
}

std::vector<int32_t> GetEvoMatItemIDs(const MatInfos& material_infos) {
  return fillFromStock(material_infos,
                       [](int32_t itemid) { return itemCache().GetHaveItemNumFromID(itemid); });
}

UniqIds GetSphereEvoMatUniqueIDs(int64_t base_uniqid) {
  const Sphr base = cardMgr().GetSphereInfo(base_uniqid);
  return base ? firstSpare(cardMgr().GetSphrInfoArray(base->sphrid), base_uniqid) : UniqIds{};
}

UniqIds GetBuddyEvoMatUniqueIDs(int64_t base_uniqid) {
  const Buddy base = cardMgr().GetBuddyInfo(base_uniqid);
  if (!base) return {};
  return firstSpare(cardMgr().GetBuddyInfoArrayFromSameBuddyID(base->buddyid), base_uniqid);
}

DRAVEL_TYPE GetGodDravelType(const CardCsvData& card_data) {
  const bool is_before = IsEvolutionGodType(card_data.id);
  DRAVEL_TYPE type = DRAVEL_TYPE::NULL_;
  if (!is_before && !IsGodEvolutionCard(card_data.id)) return type;
  for (const EvoInfo& evolution : evolutionsOf(card_data.id)) {
    const CardRow target = cardRow(evolution.cardid);
    // There is no break, so the last entry that has a row and passes the test decides.
    if (target && (is_before || evolution.type != GOD)) type = GetDravelType(*target);
  }
  return type;
}

}  // namespace CardUtility

// Before a god evolution every form ahead counts; after one, only the steps that are no god
// evolution.
DRAVEL_TYPE CardCsvData::GetGodDravelType() const { return CardUtility::GetGodDravelType(*this); }
