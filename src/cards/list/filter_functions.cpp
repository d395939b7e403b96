/*
 * Builds the per-record entries that the card lists filter on, and decides for each entry whether
 * it is listed, grouped with the deck, or dropped. The `CardFilterSortData` setters resolve a
 * record to its master row, skill rows and derived values, leaving null whatever can't be
 * resolved. The table overload of `filter` walks the index list and sends each entry through
 * `preFilter`, `spFilter` and `cmnFilter`; the first answer other than FIT ends the chain. Entries
 * that stay FIT must also pass `skillFilter`. Subclasses first reject entries whose rows are
 * missing, so their later stages can dereference them. Flags, view mode, inventory state and the
 * fusion data pool are read during the run, so the same entry can get another answer on another
 * screen.
 */
#include "cards/list/filter_functions.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_checker.h"
#include "net/api/cards/card_reference.h"
#include "rules/tables/skill_filter.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"

using namespace card_filtersort;
using namespace card_inve;
using Result = CardFilterFunctionBase::FILTER_RESULT;
using enum FILTER_CONFIG;

namespace {

// Id 0 means no skill and gives null without a table lookup, so callers test the pointer instead
// of the id.
Ptr<const SkillCsvData> skillRow(int32_t id) {
  return id != 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(id) : nullptr;
}

Result keptIf(bool passes) { return passes ? Result::FIT : Result::EXCEPT; }

// Works only while the flags that follow `first` are consecutive and in the same order as the enum
// they are matched with.
FILTER_CONFIG after(FILTER_CONFIG first, int32_t steps) {
  return static_cast<FILTER_CONFIG>(toInt(first) + steps);
}

bool isOpenFor(InventoryStateKind state, InventoryViewMode view) {
  return CardInventoryDefs::isInventoryStateKind(state) &&
         CardInventoryDefs::isInventoryViewMode(view);
}

// Null both when the settings object does not exist and when no deck is being edited; callers must
// handle null.
Ptr<proto::DeckInfo> editedDeck() {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  return settings ? settings->nowEditingDeckInfo : nullptr;
}

// Another one of its family. Unique ids do not repeat across kinds, so a base of another kind is
// absent.
template <class Info>
bool isMaterialFor(const Ptr<Info>& base, const Info& material) {
  // A null base rejects every candidate. The base itself is in its own family, so the unique id
  // test is what keeps it out of its own materials.
  return base && base->uniqid != material.uniqid && isSameFamily(rowOf(base), rowOf(material));
}

// Settings that are null count as having no bases.
template <class Settings>
bool isBaseIn(const Ptr<Settings>& settings, int64_t uniqid) {
  return settings && std::ranges::count(settings->uniqids, uniqid) > 0;
}

bool contains(const std::vector<int64_t>& ids, int64_t id) {
  return std::ranges::count(ids, id) > 0;
}

// The callback is tested before it is called, so an unset one means the normal display.
bool isSupportDisplay() {
  return CardInventorySettings::is_support_display && CardInventorySettings::is_support_display();
}

// Whether it can ever be limit broken, along its own evolutions.
bool isLimitBreakable(const CardCsvData& row) {
  using namespace CardUtility;
  // These two conditions settle it from the row alone, before any evolution is looked up.
  if (row.rarity == toInt(RARITY::EXRARE) || row.limit_count >= 1) return true;
  const int32_t base = row.base_cardid;
  if (IsLimitBreakCardType(base)) return true;
  // A base in its final state has no later evolution to try, and its own type has just been ruled
  // out.
  if (IsEvolutionState(base, EVO_STATE_FINAL)) return false;
  // The two lookups differ only in their second argument, and either end card being of a limit
  // break type is enough.
  return IsLimitBreakCardType(GetLastEvolutionCardID(base, false, true)) ||
         IsLimitBreakCardType(GetLastEvolutionCardID(base, true, true));
}

}  // namespace

CardFilterSortData::CardFilterSortData(Ptr<proto::CardInfo> card, Type type) {
  setCard(std::move(card), type);
}

CardFilterSortData::CardFilterSortData(const proto::CardCollectionCardInfo& card, Type type) {
  setCard(card, type);
}

CardFilterSortData::CardFilterSortData(Ptr<proto::SphrInfo> sphere, Type type) {
  setSphr(std::move(sphere), type);
}

CardFilterSortData::CardFilterSortData(Ptr<proto::BuddyInfo> buddy, Type type) {
  setBuddy(std::move(buddy), type);
}

// False also when no deck selection exists, so a caller that wants to know "wrong commander" must
// test for `DeckSl` separately, as `setCard` does. It reads `card_csvdata`, which must therefore
// be set first.
bool CardFilterSortData::isArousal() const {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  return deck_select && card_csvdata && card_csvdata->isArousal(deck_select->selectedDravelType());
}

// Each step needs the one before it. An early return leaves `card_csvdata` null, which the card
// filters turn into EXCEPT. A row set here also implies a non-null `card_info`, and the later
// filter stages rely on that.
void CardFilterSortData::setCard(Ptr<proto::CardInfo> card, Type) {
  card_info = std::move(card);
  if (!card_info) return;
  card_csvdata = rowOf(card_info);
  if (!card_csvdata) return;
  const CardCsvData& row = *card_csvdata;
  // While decks are chosen, a card brings its commander skill only to a commander of its type.
  const bool other_commander = DeckSl::getInstance() && !isArousal();
  // With commander skill 7 and normal skill 3, the entry gets 7 for a matching commander or
  // outside deck selection, and 3 for another commander. A card without a commander skill has 0
  // here and takes the normal one as well.
  const int32_t dravel_skill = other_commander ? 0 : row.skill_id.dravel_skillid;
  skill_csvdata = skillRow(dravel_skill != 0 ? dravel_skill : row.skill_id.normal_skillid);
  setCardRest(card_info->lv, card_info->love, card_info->fame);
}

// A collection record is not an owned card, so `card_info` stays null and code that handles these
// entries must not read it. The commander skill is preferred here without regard to deck
// selection.
void CardFilterSortData::setCard(const proto::CardCollectionCardInfo& card, Type) {
  card_csvdata = cardRow(card.cardid);
  if (!card_csvdata) return;
  const CardCsvData& row = *card_csvdata;
  const int32_t dravel_skill = row.skill_id.dravel_skillid;
  skill_csvdata = skillRow(dravel_skill != 0 ? dravel_skill : row.skill_id.normal_skillid);
  // There is no owned level or fame to read, so parameters are computed at level 1 and fame 1.
  // Love is all or nothing: the row's maximum if the record says it was reached, otherwise 0.
  setCardRest(1, card.isLoveMax() ? row.love_max : 0, 1);
}

// Shared tail of both card setters. It dereferences `card_csvdata` unchecked, so call it only
// after the row has been found.
void CardFilterSortData::setCardRest(int32_t lv, int32_t love, int32_t fame) {
  // Index 1 is the second support skill id; an id of 0 there leaves `exSkill_csvdata` null.
  exSkill_csvdata = skillRow(card_csvdata->skill_id.support_skillids.at(1));
  ex_param = CardUtility::GetCardParam(card_csvdata, lv, love, fame);
  dravel_type = CardUtility::GetDravelType(*card_csvdata);
  evolution_type = CardUtility::IsEvolutionType(card_csvdata->id, EVOLUTION_TYPE::GOD) ? 1 : 0;
}

void CardFilterSortData::setSphr(Ptr<proto::SphrInfo> sphere, Type) {
  sphr_info = std::move(sphere);
  if (!sphr_info) return;
  sphr_csvdata = rowOf(sphr_info);
  if (!sphr_csvdata) return;
  skill_csvdata = skillRow(sphr_csvdata->skill_id);
  // Without a main skill the passive one is not looked up either; `SphrFilterFunction::filter`
  // rejects such an entry anyway.
  if (!skill_csvdata) return;
  const int32_t passive = sphr_csvdata->passive_skill_id;
  if (passive >= 1) exSkill_csvdata = skillRow(passive);
}

void CardFilterSortData::setBuddy(Ptr<proto::BuddyInfo> buddy, Type) {
  buddy_info = std::move(buddy);
  if (!buddy_info) return;
  buddy_csvdata = rowOf(buddy_info);
  if (!buddy_csvdata) return;
  exSkill_csvdata = skillRow(buddy_csvdata->GetPassiveSkillID());
  for (const auto& slot : BuddyDataContainer::Instance()->GetSkills(*buddy_csvdata)) {
    // A slot with skill id 0 still adds a null pointer, so the list keeps one element per slot. A
    // non-empty list therefore does not promise that its elements are non-null.
    buddy_skill_csvdata.push_back(skillRow(slot.skillid));
  }
}

// The order matters: a DECK answer from `spFilter` skips `cmnFilter`, so a card in use stays
// listed even when the ordinary filters would hide it.
Result CardFilterFunctionBase::filter(const Entry& card) const {
  Result result = preFilter(card);
  if (result == Result::FIT) result = spFilter(card);
  return result == Result::FIT ? cmnFilter(card) : result;
}

// Each result list keeps the order of `index_ary`, so a list that was sorted beforehand stays
// sorted within each part. The method edits `filter_detail` while it runs, which is why it is not
// const.
FilterResult CardFilterFunctionBase::filter(const EntryTable& card_table,
                                            const std::vector<int32_t>& index_ary) {
  FilterResult result;
  if (card_table.empty() || index_ary.empty()) return result;

  // A group that stands for the cards allowed against one boss: the server has the list.
  std::vector<int32_t>& groups = filter_detail.group_filterid_list;
  Ptr<const proto::DeckLimitCardFilterInfo> limit;
  int32_t limit_group = 0;
  bool has_limit = false;
  for (auto it = groups.begin(); it != groups.end(); ++it) {
    const auto group = CardGroupDataContainer::Instance()->getGroupCsvData(*it);
    if (!group || group->deck_limit_bossid == 0) continue;
    limit_group = *it;
    limit = cardMgr().getDeckLimitCardFilterInfo(group->deck_limit_bossid);
    // The group is taken out so that `filterGroup` does not look for it among a card's own groups:
    // with {5, 9, 7} and 9 standing for a boss, the loop below sees {5, 7}. Erasing invalidates
    // `it`, so the search must end here; only the first such group is handled.
    groups.erase(it);
    // When the server reports that everything fails, no entry needs testing and the result stays
    // empty. The group is put back first, at the end of the list.
    if (limit && limit->is_failed_all == 1) {
      groups.push_back(limit_group);
      return result;
    }
    has_limit = true;
    break;
  }

  for (const int32_t index : index_ary) {
    const Entry* found = card_table.entryAt(index);
    // An index without an entry in the table is skipped and appears in no result list.
    if (!found) continue;
    const Entry& entry = *found;
    // A list of card ids takes precedence over a list of unique ids. If both are empty, the limit
    // restricts nothing and the ordinary filters decide alone.
    if (limit && !limit->cardids.empty()) {
      if (!entry.card_csvdata || !std::ranges::count(limit->cardids, entry.card_csvdata->id)) {
        continue;
      }
    } else if (limit && !limit->uniqids.empty()) {
      if (!entry.card_info || !contains(limit->uniqids, entry.card_info->uniqid)) continue;
    }
    switch (filter(entry)) {
      // DECK entries are listed without the skill filter, while a FIT entry that fails it ends up
      // in no list.
      case FILTER_RESULT::DECK: result.deck_list.push_back(index); break;
      case FILTER_RESULT::NOT_FIT: result.not_fit_list.push_back(index); break;
      case FILTER_RESULT::FIT:
        if (skillFilter(entry)) result.fit_list.push_back(index);
        break;
      case FILTER_RESULT::EXCEPT: break;
    }
  }
  if (has_limit && limit && limit_group != 0) groups.push_back(limit_group);
  return result;
}

bool CardFilterFunctionBase::skillFilter(const Entry& card) const {
  using skill_filter::CardListSkillFilter;
  using enum skill_filter::FILTER_TARGET;
  // No chosen skill types means no restriction.
  if (filter_type.empty()) return true;
  // The support display overrides the view mode: only the support skill is tested and
  // `ex_filter_type` is not consulted.
  if (isSupportDisplay()) {
    return CardListSkillFilter::filter(card.exSkill_csvdata, filter_type, SUPPORT_SKILL);
  }
  skill_filter::FILTER_TARGET passive = SUPPORT_SKILL;
  bool passes = false;
  if (CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Sphere)) {
    passes = CardListSkillFilter::filter(card.skill_csvdata, filter_type, NORMAL_SKILL);
  } else if (CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Buddy)) {
    passes = CardListSkillFilter::filter(card.buddy_skill_csvdata, filter_type, BUDDY_SKILL);
    passive = BUDDY_PASSIVE_SKILL;
  } else {
    // Cards return here, so `ex_filter_type` applies only to spheres and buddies.
    return CardListSkillFilter::filter(card.skill_csvdata, filter_type, NORMAL_SKILL,
                                       card.card_info);
  }
  if (ex_filter_type.empty()) return passes;
  // Both halves must match: the main skill against `filter_type` and the passive one against
  // `ex_filter_type`.
  return passes && CardListSkillFilter::filter(card.exSkill_csvdata, ex_filter_type, passive);
}

bool CardFilterFunctionBase::filterDravelType(DRAVEL_TYPE dravel_type) const {
  using enum DRAVEL_TYPE;
  // These two types have no flag of their own and share DRAVEL_OTHER.
  if (dravel_type == NULL_ || dravel_type == ALCHEMIST) return isOn(DRAVEL_OTHER);
  // Type values count from 1 and flags from DRAVEL_MERCENARY, hence the minus one: value 3 tests
  // the flag two places after it. The range check keeps other values from reaching unrelated
  // flags.
  return dravel_type >= MERCENARY && dravel_type <= SINGER &&
         isOn(after(DRAVEL_MERCENARY, toInt(dravel_type) - 1));
}

bool CardFilterFunctionBase::filterAttr(ATTR attr) const {
  // Skills without an element pass whatever attributes are chosen.
  if (attr == ATTR::NULL_ || attr == ATTR::NEUTRAL) return true;
  // The shift binds tighter than `&`: it brings the ATTR_FIRE flag down to bit 0, and the result
  // is masked with the attribute's bit. The attribute flags must therefore stay contiguous and in
  // the bit order of `toAttrBit`.
  return (filter_bits >> toInt(ATTR_FIRE) & CardUtility::toAttrBit(attr)) != 0;
}

bool CardFilterFunctionBase::filterSkillKind(SKILL_KIND skill_kind) const {
  return skill_kind >= SKILL_KIND::ATTACK && skill_kind <= SKILL_KIND::SPECIAL &&
         isOn(after(SKILL_ATTACK, toInt(skill_kind) - 1));
}

// The flag adds maxed entries to the list and does not restrict it to them: level 49 of 50 always
// passes, 50 of 50 only with CHECK_LEVEL_MAX on.
bool CardFilterFunctionBase::filterLvMax(int32_t lv, int32_t lv_max) const {
  return lv < lv_max || isOn(CHECK_LEVEL_MAX);
}

bool CardFilterFunctionBase::filterFameMax(int32_t fame, int32_t fame_max) const {
  return fame < fame_max || isOn(CHECK_FAME_MAX);
}

// Every wanted group is required, not just one of them. A card in {2, 5, 8} passes for {2, 8} but
// not for {2, 9}.
bool CardFilterFunctionBase::filterGroup(const std::vector<int32_t>& group_ids) const {
  const std::vector<int32_t>& wanted = filter_detail.group_filterid_list;
  if (!isOn(GROUP) || wanted.empty()) return true;
  // A card with fewer groups than are wanted is refused before any search.
  if (group_ids.size() < wanted.size()) return false;
  return std::ranges::all_of(wanted, [&](int32_t id) { return std::ranges::count(group_ids, id); });
}

bool CardFilterFunctionBase::filterRarityPlus(int32_t rarityplus) const {
  if (!isOn(RARITYPLUS) || filter_detail.rarityplus_bits == 0) return true;
  // A card has a single value, so it can't meet two chosen ones at once and nothing passes.
  if (filter_detail.rarityplus_cnt > 1) return false;
  // Bit n stands for value n: bits 0b0100 let through value 2 only. The range test comes first to
  // keep the shift count valid.
  return rarityplus >= 0 && rarityplus < 16 && (filter_detail.rarityplus_bits >> rarityplus & 1);
}

// Follows the same scheme as `filterRarityPlus`, with eight possible bits.
bool CardFilterFunctionBase::filterSex(int32_t sex) const {
  if (!isOn(SEX) || filter_detail.sex_bits == 0) return true;
  if (filter_detail.sex_cnt > 1) return false;
  return sex >= 0 && sex < 8 && (filter_detail.sex_bits >> sex & 1);
}

// True for cards that the list sets apart as in use or preferred. Each reason has its own flag.
// `card_info` must be non-null.
bool CardFilterFunctionBase::isFrontCard(const Entry& card) const {
  const int64_t uniqid = card.card_info->uniqid;
  const Ptr<proto::DeckInfo> deck = editedDeck();
  // The test for 0 keeps a zero in the deck's id list from matching a card without a unique id.
  if (isOn(FRONT_DECK) && deck && uniqid != 0 && contains(deck->card_uniqid, uniqid)) return true;
  if (isOn(FRONT_SUPPORTDECK) && deck && uniqid != 0 &&
      contains(deck->support_card_uniqid, uniqid)) {
    return true;
  }
  if ((isOn(FRONT_AUTO_FUSION_BASE) && isBaseIn(cardMgr().auto_fusion_settings(), uniqid)) ||
      (isOn(FRONT_AUTO_LOVEUP_BASE) && isBaseIn(cardMgr().auto_loveup_settings(), uniqid))) {
    return true;
  }
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  // Fame-up candidates are set apart only when a card has been chosen as the fusion base, and not
  // in the Material view, which `isBaseMaterial` handles instead.
  if (!isOn(FRONT_FAME_UP) || !pool || !pool->IsBaseCard() ||
      CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Material) ||
      pool->expBaseUniqueID() == 0) {
    return false;
  }
  return fusion::FusionChecker::IsFameUpCard(
      CardUtility::GetCardIDFromUniqID(pool->expBaseUniqueID()), card.card_info->cardid);
}

// Sets apart the materials made for the kind of base chosen, in the Material view only. A base id
// of 0 means nothing is chosen yet.
bool CardFilterFunctionBase::isBaseMaterial(const Entry& card) const {
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  if (!isOn(FRONT_MATERIAL_TYPE) || !pool || pool->expBaseUniqueID() == 0 ||
      !CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Material)) {
    return false;
  }
  const CARD_MATERIAL_TYPE type = card.card_csvdata->mat_type;
  using BASE_TYPE = fusion::CardFusionDataPool::BASE_TYPE;
  switch (pool->baseType()) {
    case BASE_TYPE::CARD:
      // For a card base the material type alone is not enough; the pool must also accept
      // alchemists for that base.
      return pool->IsSelectableBaseAlchemist() && type == CARD_MATERIAL_TYPE::ALCHEMIST_FUSION;
    case BASE_TYPE::SPHERE: return type == CARD_MATERIAL_TYPE::SPHR_FUSION;
    case BASE_TYPE::BUDDY: return type == CARD_MATERIAL_TYPE::BUDDY_FUSION;
    default: return false;
  }
}

// Reads `card_info`, so unlike `isEvolutionExcept` it can't be used on collection entries.
bool CardFilterFunctionBase::isFusionExcept(const Entry& card) const {
  const int64_t uniqid = card.card_info->uniqid;
  const int32_t cardid = card.card_info->cardid;
  return (isOn(EXCEPT_NOT_EVO) &&
          !fusion::FusionChecker::IsExistFutureEvolutionCard(uniqid, cardid)) ||
         (isOn(EXCEPT_NOT_EVO_MAT) && !fusion::FusionChecker::IsUsableEvoMaterial(uniqid, cardid));
}

// Needs only the master row, which lets both owned cards and collection entries use it.
bool CardFilterFunctionBase::isEvolutionExcept(const Entry& card) const {
  const int32_t id = card.card_csvdata->id;
  return (isOn(EXCEPT_ONLY_EVO_GOD) && !CardUtility::IsEvolutionType(id, EVOLUTION_TYPE::GOD)) ||
         (isOn(EXCEPT_ONLY_EVO_GOD_MAT) && !CardEvoDataContainer::Instance()->isGodMaterial(id));
}

bool CardFilterFunctionBase::isStackOrRarityExcept(const Entry& card, bool is_stack) const {
  if (isOn(EXCEPT_NOT_STACK) && is_stack) return true;
  // Each listed value has a flag that hides cards of exactly that value; a value not listed here
  // is never hidden.
  switch (card.card_csvdata->rarity_plus) {
    case toInt(RARITYPLUS::NONE): return isOn(EXCEPT_NOT_RARITYPLUS_NONE);
    case toInt(RARITYPLUS::PURPLE): return isOn(EXCEPT_NOT_RARITYPLUS_PURPLE);
    case toInt(RARITYPLUS::WHITE): return isOn(EXCEPT_NOT_RARITYPLUS_WHITE);
    case toInt(RARITYPLUS::RED): return isOn(EXCEPT_NOT_RARITYPLUS_RED);
    case toInt(RARITYPLUS::GREEN): return isOn(EXCEPT_NOT_RARITYPLUS_GREEN);
    default: return false;
  }
}

Result CardFilterFunction::filter(const Entry& card) const {
  if (!card.card_csvdata) return Result::EXCEPT;
  // `stackFilter` and `spFilter` read this member, so it must be set before the chain starts. It
  // holds the state of the entry being tested, so one filter object can't test two entries at the
  // same time.
  m_is_stack = card.card_csvdata->is_stack > 0;
  return CardFilterFunctionBase::filter(card);
}

// Evolution material selection accepts stacked and single cards alike. Elsewhere the two are kept
// apart: the Material view shows only stacked cards, the other views only single ones.
Result CardFilterFunction::stackFilter(const Entry&) const {
  if (CardInventoryDefs::isInventoryStateKind(InventoryStateKind::EvoMaterialSelect)) {
    return Result::FIT;
  }
  return keptIf(m_is_stack == CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Material));
}

Result CardFilterFunction::preFilter(const Entry& card) const {
  if (stackFilter(card) == Result::EXCEPT) return Result::EXCEPT;
  const int32_t how_to = gameMgr().how_to_info_id;
  const bool is_how_to =
      CardInventoryDefs::isInventoryStateKind(InventoryStateKind::HowToGetCardSelect);
  // On the how-to-get screen only the card with the requested id remains; an id of 0 leaves the
  // list unrestricted.
  return keptIf(!is_how_to || how_to == 0 || card.card_info->cardid == how_to);
}

Result CardFilterFunction::spFilter(const Entry& card) const {
  // Tested before the exclusions, so a card in use is still shown when an EXCEPT flag would have
  // removed it.
  if (isFrontCard(card) || isBaseMaterial(card)) return Result::DECK;
  if (isFusionExcept(card) || isEvolutionExcept(card)) return Result::EXCEPT;
  if (isOn(EXCEPT_ONLY_LIMIT_BREAK) && !isLimitBreakable(*card.card_csvdata)) return Result::EXCEPT;
  return keptIf(!isStackOrRarityExcept(card, m_is_stack));
}

// The skill test has to stand before the attribute and kind tests, which dereference the row; a
// card without a skill row is dropped. The level cap comes from the owned card, the fame cap from
// the master row.
Result CardFilterFunction::cmnFilter(const Entry& card) const {
  const CardCsvData& row = *card.card_csvdata;
  const proto::CardInfo& info = *card.card_info;
  return keptIf(filterDravelType(card.dravel_type) && card.skill_csvdata &&
                filterAttr(card.skill_csvdata->attr) && filterSkillKind(card.skill_csvdata->kind) &&
                filterLvMax(info.lv, info.lv_max) && filterFameMax(info.fame, row.fame_max) &&
                filterLock(info.is_lock) && filterGroup(row.profile.GetValidGroupIDs()) &&
                filterRarityPlus(row.rarity_plus) && filterSex(toInt(row.profile.sex)));
}

// Collection entries have no `card_info`, so the stages overridden for them read the master row
// alone. Level, lock and deck checks are left out for that reason.
Result CardCollectionCardFilterFunction::filter(const Entry& card) const {
  return card.card_csvdata ? CardFilterFunctionBase::filter(card) : Result::EXCEPT;
}

Result CardCollectionCardFilterFunction::spFilter(const Entry& card) const {
  if (isEvolutionExcept(card)) return Result::EXCEPT;
  return keptIf(!isOn(EXCEPT_ONLY_LIMIT_BREAK) || isLimitBreakable(*card.card_csvdata));
}

Result CardCollectionCardFilterFunction::cmnFilter(const Entry& card) const {
  const CardCsvData& row = *card.card_csvdata;
  return keptIf(filterGroup(row.profile.GetValidGroupIDs()) && filterRarityPlus(row.rarity_plus) &&
                filterSex(toInt(row.profile.sex)));
}

// Uses the stack rule but not the how-to-get restriction of the parent class.
Result CardEXFilterFunction::preFilter(const Entry& card) const { return stackFilter(card); }

Result CardEXFilterFunction::spFilter(const Entry& card) const {
  if (isFrontCard(card)) return Result::DECK;
  if (isFusionExcept(card) || isEvolutionExcept(card)) return Result::EXCEPT;
  // Tests the card's own id only, whereas `CardFilterFunction` also accepts a card whose later
  // evolution can be limit broken.
  if (isOn(EXCEPT_ONLY_LIMIT_BREAK) && !CardUtility::IsLimitBreakCardType(card.card_csvdata->id)) {
    return Result::EXCEPT;
  }
  return keptIf(!isStackOrRarityExcept(card, m_is_stack));
}

Result CardEXFilterFunction::cmnFilter(const Entry& card) const {
  // Without a support skill the attribute is taken from the main skill; with neither, the card is
  // dropped.
  const auto& skill = card.exSkill_csvdata ? card.exSkill_csvdata : card.skill_csvdata;
  const bool has_support = card.exSkill_csvdata && card.exSkill_csvdata->id != 0;
  // No level is compared here: CHECK_LEVEL_MAX decides whether cards lacking a support skill are
  // listed.
  return keptIf(filterDravelType(card.dravel_type) && skill && filterAttr(skill->attr) &&
                (has_support || isOn(CHECK_LEVEL_MAX)));
}

bool CardFilterFunctionBase::filterLock(int32_t is_lock) const {
  return is_lock != 1 || isOn(CHECK_ROCK);
}

// Entries with a real extra skill always pass; those without one need CHECK_EX.
bool CardFilterFunctionBase::filterSkillEX(const Ptr<const SkillCsvData>& ex_skill_csvdata) const {
  return (ex_skill_csvdata && ex_skill_csvdata->id != 0) || isOn(CHECK_EX);
}

Result SphrFilterFunction::filter(const Entry& card) const {
  // The later stages dereference both rows unchecked, so this test must come before the base class
  // chain.
  if (!card.sphr_csvdata || !card.skill_csvdata) return Result::EXCEPT;
  return CardFilterFunctionBase::filter(card);
}

// Restricts spheres only while an evolution base or its material is being picked; every other
// screen passes straight through.
Result SphrFilterFunction::preFilter(const Entry& card) const {
  const bool is_material =
      isOpenFor(InventoryStateKind::EvoMaterialSelect, InventoryViewMode::Sphere);
  if (!is_material && !isOpenFor(InventoryStateKind::EvoBaseSelect, InventoryViewMode::Sphere)) {
    return Result::FIT;
  }
  // Only chalices take part in sphere evolution, as base or as material.
  if (!card.sphr_csvdata->isChalice()) return Result::EXCEPT;
  if (!is_material) return Result::FIT;
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  // Until a base is known, every chalice remains a candidate.
  if (!pool || evo_base_uniqid == 0) return Result::FIT;
  // A card's or a buddy's evolution takes no sphere, whatever its unique id.
  if (!pool->IsBaseSphere()) return Result::EXCEPT;
  return keptIf(isMaterialFor(cardMgr().GetSphereInfo(evo_base_uniqid), *card.sphr_info));
}

Result SphrFilterFunction::spFilter(const Entry& card) const {
  const int64_t uniqid = card.sphr_info->uniqid;
  // The deck stays null when neither deck flag is on, so the deck check below then runs without a
  // deck.
  const Ptr<proto::DeckInfo> deck =
      isOn(FRONT_DECK) || isOn(FRONT_SUPPORTDECK) ? editedDeck() : nullptr;
  const bool is_front =
      DeckUtility::IsUseSphereFromSphererDeck(uniqid, deck) ||
      (isOn(FRONT_AUTO_FUSION_BASE) && isBaseIn(cardMgr().auto_fusion_settings(), uniqid)) ||
      (isOn(FRONT_AUTO_LOVEUP_BASE) && isBaseIn(cardMgr().auto_loveup_settings(), uniqid));
  return is_front ? Result::DECK : Result::FIT;
}

Result SphrFilterFunction::cmnFilter(const Entry& card) const {
  using enum DRAVEL_TYPE;
  const SphrCsvData& row = *card.sphr_csvdata;
  // One and the same type must be both equippable and switched on. A sphere for MERCENARY and
  // THIEF passes with only the THIEF flag on, but not with only SINGER.
  const auto suits = [&](DRAVEL_TYPE type) {
    return row.isEquipLimit(type) && filterDravelType(type);
  };
  return keptIf(std::ranges::any_of(std::array{MERCENARY, GOLDWARDEN, THIEF, SINGER}, suits) &&
                filterAttr(card.skill_csvdata->attr) && filterSkillKind(card.skill_csvdata->kind) &&
                filterLvMax(card.sphr_info->lv, row.max_level) &&
                filterLock(card.sphr_info->is_lock) && filterSkillEX(card.exSkill_csvdata));
}

// The skill rows come only with the buddy's row, which the level check reads.
Result BuddyFilterFunction::filter(const Entry& card) const {
  if (!card.buddy_info || card.buddy_skill_csvdata.empty() || !card.buddy_csvdata) {
    return Result::EXCEPT;
  }
  return CardFilterFunctionBase::filter(card);
}

// Narrows the list only in the Buddy view of evolution material selection. Base selection is not
// restricted here, unlike for spheres.
Result BuddyFilterFunction::preFilter(const Entry& card) const {
  if (!isOpenFor(InventoryStateKind::EvoMaterialSelect, InventoryViewMode::Buddy)) {
    return Result::FIT;
  }
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  if (!pool || evo_base_uniqid == 0) return Result::FIT;
  // A card's or a sphere's evolution takes no buddy, whatever its unique id.
  if (!pool->IsBaseBuddy()) return Result::EXCEPT;
  return keptIf(isMaterialFor(cardMgr().GetBuddyInfo(evo_base_uniqid), *card.buddy_info));
}

Result BuddyFilterFunction::spFilter(const Entry& card) const {
  // Only the main deck flag counts for buddies; FRONT_SUPPORTDECK has no effect on them.
  const Ptr<proto::DeckInfo> deck = isOn(FRONT_DECK) ? editedDeck() : nullptr;
  const bool is_front = DeckUtility::IsUseBuddyFromBuddyDeck(card.buddy_info->uniqid, deck);
  return is_front ? Result::DECK : Result::FIT;
}

// Buddies are filtered by level and lock alone; the type, attribute and skill kind flags do not
// apply to them.
Result BuddyFilterFunction::cmnFilter(const Entry& card) const {
  return keptIf(filterLvMax(card.buddy_info->lv, card.buddy_csvdata->lv_max) &&
                filterLock(card.buddy_info->is_lock));
}
