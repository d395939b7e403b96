/*
 * Chooses main cards, support cards or spheres from what the player owns and writes them to one
 * list of a deck. CreateRecommendDeck picks the part and hands the box and the tables to its
 * chooser; support cards and spheres are filtered, sorted best first and taken until the slots run
 * out, while main cards are left to the deck card selector. OpenDeckAutoEditWindow stands apart:
 * it asks the player and reports the answer through a callback, without touching a deck. An empty
 * slot holds 0.
 */
#include "decks/deck_utility.h"

#include "cards/box/card_mgr.h"
#include "decks/recommend/deck_auto_edit_select_window.h"
#include "decks/recommend/deck_card_selector.h"
#include "decks/recommend/deck_recommend_mgr.h"
#include "rules/tables/support_tables.h"
#include "shared/global/const.h"
#include "shared/masterdata/deck_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace {

using UniqIds = std::vector<int64_t>;

// The parameter that a commander type cares for most; none for the alchemist.
int32_t ownParameter(DRAVEL_TYPE dravel_type, const proto::CardInfo& card) {
  switch (dravel_type) {
    case DRAVEL_TYPE::MERCENARY: return card.atkp;
    case DRAVEL_TYPE::GOLDWARDEN: return card.hp;
    case DRAVEL_TYPE::THIEF: return card.intp;
    case DRAVEL_TYPE::SINGER: return card.mndp;
    default: return 0;
  }
}

// Better first: the skill evaluation, then the higher sphere id.
std::pair<int32_t, int32_t> rankOf(const DeckUtility::SphereSortData& sphere) {
  return {sphere.skill_point, sphere.sphr_info->sphrid};
}

// Brings a list to exactly `size` entries: missing ones become 0, surplus ones are cut from the
// end. It works on its own copy, so a caller that does not move its list in keeps it unchanged.
UniqIds padded(UniqIds ids, size_t size) {
  ids.resize(size);
  return ids;
}

}  // namespace

DeckUtility::UniqIds DeckUtility::CreateRecommendSupportDeckUniqueIDArray(
    DRAVEL_TYPE dravel_type, const CardInfos& card_infos, const CardDataContainer& card_table,
    const UniqIds& deck_card_uniqids) {
  struct Candidate {
    Ptr<proto::CardInfo> card;
    int32_t parameter = 0;
    int32_t support_skill = 0;
  };
  const auto& skills = *SkillDataContainer::Instance();
  std::vector<Candidate> candidates;
  for (const Ptr<proto::CardInfo>& card : card_infos) {
    const auto row = card ? card_table.find(card->cardid) : nullptr;
    // Cards without a master row and cards marked as stack never become candidates, so the later
    // steps can rely on a row.
    if (!row || row->is_stack >= 1) continue;
    candidates.push_back({card, CalcCardParameterEvaluation(*card),
                          CalcCardSupportSkillEvaluation(card, card_table, skills)});
  }
  // The tuple is compared from left to right, highest first: support skill 300 with parameter 100
  // goes before support skill 200 with parameter 900. The commander's own parameter matters only
  // when both are equal, then the card id; cards equal in all four stay in box order.
  std::ranges::stable_sort(candidates, std::greater(), [&](const Candidate& each) {
    return std::tuple(each.support_skill, each.parameter, ownParameter(dravel_type, *each.card),
                      each.card->cardid);
  });
  // The limit is the number of slots unlocked for this commander type, which may be less than the
  // full list; with 0 the result is all zeros.
  const int8_t limit = UnlockSlotNum(dravel_type);
  UniqIds chosen;
  for (const Candidate& each : candidates) {
    if (std::ssize(chosen) >= limit) break;
    const auto row = card_table.find(each.card->cardid);
    // The check gets a padded copy of the picks so far, so that each card is judged against the
    // main cards and those already taken. `chosen` itself must stay unpadded, because its size
    // counts the picks: with a limit of 3 and two picks the loop goes on, while a padded list
    // could look full at once. A card that is turned down uses no slot, and the next best is
    // tried.
    const UniqIds so_far = padded(chosen, Const::SUPPORT_DECK_CARD_MAX);
    if (IsSetSupportDeck(each.card, row, deck_card_uniqids, so_far, limit) > 0)
      chosen.push_back(each.card->uniqid);
  }
  return padded(std::move(chosen), Const::SUPPORT_DECK_CARD_MAX);
}

DeckUtility::UniqIds DeckUtility::CreateRecommendSphereUniqueIDArray(
    DRAVEL_TYPE dravel_type, const SphrInfos& sphr_infos, const SphrContainer& sphr_table,
    const SkillDataContainer& skill_table) {
  // The parentheses matter: they make a list of DECK_SPHR_MAX zeros, where braces would make a
  // list holding that one number.
  if (sphr_infos.empty() || dravel_type == DRAVEL_TYPE::NULL_) return UniqIds(Const::DECK_SPHR_MAX);
  std::optional<SphereSortData> chalice;
  std::vector<SphereSortData> candidates;
  // One pass sorts the owned spheres into two groups: at most one chalice, kept apart, and the
  // other candidates, which are ranked afterwards. Spheres without a master row or barred to this
  // commander drop out first.
  for (const Ptr<proto::SphrInfo>& sphere : sphr_infos) {
    const auto row = sphere ? sphr_table.find(sphere->sphrid) : nullptr;
    if (!row || !row->isEquipLimit(dravel_type)) continue;
    // One sphere of each kind, whatever its stage: the first one met. The deck check refuses two
    // stages of one sphere, so the kinds are told apart as it does.
    const auto same_id = [&](const SphereSortData& each) {
      return each.sphr_csv->same_sphrid == row->same_sphrid;
    };
    if (std::ranges::any_of(candidates, same_id) || (chalice && same_id(*chalice))) continue;
    SphereSortData entry{sphere, row, CalcSphereSkillEvaluation(row, skill_table)};
    // A chalice takes the chalice's place when it is stronger, or newer by its higher id.
    if (row->isChalice()) {
      if (!chalice || entry.skill_point > chalice->skill_point ||
          sphere->sphrid > chalice->sphr_info->sphrid) {
        chalice = entry;
      }
      continue;
    }
    candidates.push_back(std::move(entry));
  }
  std::ranges::stable_sort(candidates, std::greater(), rankOf);
  UniqIds chosen;
  // The chalice takes the first slot without being ranked against the others, so it leads even
  // when another sphere has a higher skill value. It counts towards DECK_SPHR_MAX, which leaves
  // one slot fewer for the rest.
  if (chalice && chalice->sphr_info->uniqid > 0) chosen.push_back(chalice->sphr_info->uniqid);
  for (const SphereSortData& each : candidates) {
    if (std::ssize(chosen) >= Const::DECK_SPHR_MAX) break;
    chosen.push_back(each.sphr_info->uniqid);
  }
  return padded(std::move(chosen), Const::DECK_SPHR_MAX);
}

// The row id and attribute travel on in the selector's Desc, and the support cards go along so
// that the selector knows what is already in use.
DeckUtility::UniqIds DeckUtility::CreateRecommendDeckUniqueIDArray(
    DRAVEL_TYPE dravel_type, ATTR attr, int32_t edit_important_id, const CardInfos& /*card_infos*/,
    const CardDataContainer& /*card_table*/, const SkillDataContainer& /*skill_table*/,
    const DeckAutoEditDataContainer& /*auto_edit_table*/,
    const UniqIds& deck_support_card_uniqids) {
  return DeckCardSelector::CreateRecommendDeckUniqueIDArray(
      {.table_id = edit_important_id, .dravel = dravel_type, .attr = attr}, Const::DECK_CARD_MAX,
      deck_support_card_uniqids);
}

// Replaces one list of the deck and leaves the others as they are. Support and main cards each
// read the other's current list, so when both are to be filled, the second is chosen around the
// result of the first.
void DeckUtility::CreateRecommendDeck(proto::DeckInfo& deck_info, DECK_KIND deck_kind,
                                      DRAVEL_TYPE dravel_type,
                                      const std::optional<AutoEditDesc>& auto_edit_desc) {
  const CardMgr::CardShowData& box = cardMgr().cardshow_data();
  switch (deck_kind) {
    case DECK_KIND::SPHERE:
      deck_info.sphr_uniqid = CreateRecommendSphereUniqueIDArray(
          dravel_type, box.sphrs(), *SphrContainer::Instance(), *SkillDataContainer::Instance());
      break;
    case DECK_KIND::SUPPORT:
      deck_info.support_card_uniqid = CreateRecommendSupportDeckUniqueIDArray(
          dravel_type, box.cards(), *CardDataContainer::Instance(), deck_info.card_uniqid);
      break;
    case DECK_KIND::MAIN: {
      const AutoEditDesc desc = auto_edit_desc.value_or(AutoEditDesc{});
      const auto& auto_edit_table = *DeckAutoEditDataContainer::Instance();
      const auto offered = auto_edit_table.getAutoEditCsvData(dravel_type);
      // Without an allotment entry for this commander type the main cards stay as they were,
      // rather than being replaced by zeros. The entry serves only as this test; the row used is
      // `important_id`, which is 0 when no choice was passed.
      if (!offered || offered->detail_id_list.empty()) break;
      deck_info.card_uniqid = CreateRecommendDeckUniqueIDArray(
          dravel_type, desc.attr, desc.important_id, box.cards(), *CardDataContainer::Instance(),
          *SkillDataContainer::Instance(), auto_edit_table, deck_info.support_card_uniqid);
      break;
    }
    default: break;
  }
}

void DeckUtility::OpenDeckAutoEditWindow(DRAVEL_TYPE dravel_type, DECK_KIND deck_kind,
                                         int32_t deck_idx, AutoEditDecision decision_cb,
                                         const std::optional<AutoEditDesc>& auto_edit_desc) {
  if (deck_kind != DECK_KIND::MAIN) {
    // Support cards and spheres need no further choice, so a plain confirmation is enough and the
    // callback receives no description. The values are captured by copy, because the answer comes
    // after this function has returned.
    DialogMgr::Instance()->openTwoBtnDialog(
        StrTable::format(StrTable::COMMON, 0, 13), StrTable::format(StrTable::DECK, 10, 0),
        StrTable::format(StrTable::COMMON, 0, 0), StrTable::format(StrTable::COMMON, 0, 10),
        [decision_cb, deck_kind, deck_idx] { decision_cb(deck_kind, deck_idx, std::nullopt); });
    return;
  }
  // The main cards ask for an attribute and what matters most, with the bosses' advice at hand.
  const AutoEditDesc desc = auto_edit_desc.value_or(AutoEditDesc{});
  // The window is created only when the manager calls back, which is at once if it already holds a
  // reply. `desc` is a copy for that reason: the reference passed in may be gone by then.
  DeckRecommendMgr::Instance()->Request([dravel_type, deck_idx, decision_cb, desc] {
    UIMgr::create2DAsync(
        "Deck_WindowPickerMain", {Global::ANCHOR::C, Global::LAYER::N},
        [dravel_type, deck_idx, decision_cb, desc](Ref<SceneObject> object) {
          const auto window =
              object
                  ? object->getComponentInChildren<ui::deck::DeckAutoEditSelectWindow>(Search::All)
                  : nullptr;
          if (!window) return;
          window->m_on_decision_callback +=
              bind(window, [decision_cb, deck_idx](AutoEditDesc chosen) {
                decision_cb(DECK_KIND::MAIN, deck_idx, chosen);
              });
          window->endedCloseAnimationFunc += [object] { destroy(object); };
          object->setActive(false);
          // Opening comes last, with both handlers attached, and starts from the attribute and row
          // passed in, or from the defaults.
          window->open(dravel_type, desc.attr, desc.important_id);
        });
  });
}
