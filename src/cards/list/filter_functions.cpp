#include "cards/list/filter_functions.h"

#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "decks/deck_utility.h"
#include "shared/masterdata/skill_table.h"

using namespace card_filtersort;
using namespace card_inve;
using Result = CardFilterFunctionBase::FILTER_RESULT;
using enum FILTER_CONFIG;

namespace {

Ptr<const SkillCsvData> skillRow(int32_t id) {
  return id != 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(id) : nullptr;
}

Result keptIf(bool passes) { return passes ? Result::FIT : Result::EXCEPT; }

FILTER_CONFIG after(FILTER_CONFIG first, int32_t steps) {
  return static_cast<FILTER_CONFIG>(toInt(first) + steps);
}

bool isOpenFor(InventoryStateKind state, InventoryViewMode view) {
  return CardInventoryDefs::isInventoryStateKind(state) &&
         CardInventoryDefs::isInventoryViewMode(view);
}

Ptr<proto::DeckInfo> editedDeck() {
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  return settings ? settings->nowEditingDeckInfo : nullptr;
}

// Another one of its family. Unique ids do not repeat across kinds, so a base of another kind is
// absent.
template <class Info>
bool isMaterialFor(const Ptr<Info>& base, const Info& material) {
  return base && base->uniqid != material.uniqid && isSameFamily(rowOf(base), rowOf(material));
}

template <class Settings>
bool isBaseIn(const Ptr<Settings>& settings, int64_t uniqid) {
  return settings && std::ranges::count(settings->uniqids, uniqid) > 0;
}

}  // namespace

CardFilterSortData::CardFilterSortData(Ptr<proto::SphrInfo> sphere)
    : sphr_info(std::move(sphere)), sphr_csvdata(rowOf(sphr_info)) {
  if (!sphr_csvdata) return;
  skill_csvdata = skillRow(sphr_csvdata->skill_id);
  exSkill_csvdata = skillRow(sphr_csvdata->passive_skill_id);
}

CardFilterSortData::CardFilterSortData(Ptr<proto::BuddyInfo> buddy)
    : buddy_info(std::move(buddy)), buddy_csvdata(rowOf(buddy_info)) {
  if (!buddy_csvdata) return;
  for (const auto& slot : BuddyDataContainer::Instance()->GetSkills(*buddy_csvdata)) {
    buddy_skill_csvdata.push_back(skillRow(slot.skillid));
  }
  exSkill_csvdata = skillRow(buddy_csvdata->GetPassiveSkillID());
}

Result CardFilterFunctionBase::filter(const Entry& card) const {
  Result result = preFilter(card);
  if (result == Result::FIT) result = spFilter(card);
  return result == Result::FIT ? cmnFilter(card) : result;
}

bool CardFilterFunctionBase::filterDravelType(DRAVEL_TYPE dravel_type) const {
  using enum DRAVEL_TYPE;
  if (dravel_type == NULL_ || dravel_type == ALCHEMIST) return isOn(DRAVEL_OTHER);
  return dravel_type >= MERCENARY && dravel_type <= SINGER &&
         isOn(after(DRAVEL_MERCENARY, toInt(dravel_type) - 1));
}

bool CardFilterFunctionBase::filterAttr(ATTR attr) const {
  if (attr == ATTR::NULL_ || attr == ATTR::NEUTRAL) return true;
  return (filter_bits >> toInt(ATTR_FIRE) & CardUtility::toAttrBit(attr)) != 0;
}

bool CardFilterFunctionBase::filterSkillKind(SKILL_KIND skill_kind) const {
  return skill_kind >= SKILL_KIND::ATTACK && skill_kind <= SKILL_KIND::SPECIAL &&
         isOn(after(SKILL_ATTACK, toInt(skill_kind) - 1));
}

bool CardFilterFunctionBase::filterLvMax(int32_t lv, int32_t lv_max) const {
  return lv < lv_max || isOn(CHECK_LEVEL_MAX);
}

bool CardFilterFunctionBase::filterLock(int32_t is_lock) const {
  return is_lock != 1 || isOn(CHECK_ROCK);
}

bool CardFilterFunctionBase::filterSkillEX(const Ptr<const SkillCsvData>& ex_skill_csvdata) const {
  return (ex_skill_csvdata && ex_skill_csvdata->id != 0) || isOn(CHECK_EX);
}

Result SphrFilterFunction::filter(const Entry& card) const {
  if (!card.sphr_csvdata || !card.skill_csvdata) return Result::EXCEPT;
  return CardFilterFunctionBase::filter(card);
}

Result SphrFilterFunction::preFilter(const Entry& card) const {
  const bool is_material =
      isOpenFor(InventoryStateKind::EvoMaterialSelect, InventoryViewMode::Sphere);
  if (!is_material && !isOpenFor(InventoryStateKind::EvoBaseSelect, InventoryViewMode::Sphere)) {
    return Result::FIT;
  }
  if (!card.sphr_csvdata->isChalice()) return Result::EXCEPT;
  return keptIf(!is_material || evo_base_uniqid == 0 ||
                isMaterialFor(cardMgr().GetSphereInfo(evo_base_uniqid), *card.sphr_info));
}

Result SphrFilterFunction::spFilter(const Entry& card) const {
  const int64_t uniqid = card.sphr_info->uniqid;
  const Ptr<proto::DeckInfo> deck =
      isOn(FRONT_DECK) || isOn(FRONT_SUPPORTDECK) ? editedDeck() : nullptr;
  const bool is_front =
      (deck && DeckUtility::IsUseSphereFromSphererDeck(uniqid, *deck)) ||
      (isOn(FRONT_AUTO_FUSION_BASE) && isBaseIn(cardMgr().auto_fusion_settings(), uniqid)) ||
      (isOn(FRONT_AUTO_LOVEUP_BASE) && isBaseIn(cardMgr().auto_loveup_settings(), uniqid));
  return is_front ? Result::DECK : Result::FIT;
}

Result SphrFilterFunction::cmnFilter(const Entry& card) const {
  using enum DRAVEL_TYPE;
  const SphrCsvData& row = *card.sphr_csvdata;
  const auto suits = [&](DRAVEL_TYPE type) {
    return row.isEquipLimit(type) && filterDravelType(type);
  };
  return keptIf(std::ranges::any_of(std::array{MERCENARY, GOLDWARDEN, THIEF, SINGER}, suits) &&
                filterAttr(card.skill_csvdata->attr) && filterSkillKind(card.skill_csvdata->kind) &&
                filterLvMax(card.sphr_info->lv, row.max_level) &&
                filterLock(card.sphr_info->is_lock) && filterSkillEX(card.exSkill_csvdata));
}

Result BuddyFilterFunction::filter(const Entry& card) const {
  return card.buddy_csvdata ? CardFilterFunctionBase::filter(card) : Result::EXCEPT;
}

Result BuddyFilterFunction::preFilter(const Entry& card) const {
  return keptIf(!isOpenFor(InventoryStateKind::EvoMaterialSelect, InventoryViewMode::Buddy) ||
                evo_base_uniqid == 0 ||
                isMaterialFor(cardMgr().GetBuddyInfo(evo_base_uniqid), *card.buddy_info));
}

Result BuddyFilterFunction::spFilter(const Entry& card) const {
  const Ptr<proto::DeckInfo> deck = isOn(FRONT_DECK) ? editedDeck() : nullptr;
  const bool is_front =
      deck && DeckUtility::IsUseBuddyFromBuddyDeck(card.buddy_info->uniqid, *deck);
  return is_front ? Result::DECK : Result::FIT;
}

Result BuddyFilterFunction::cmnFilter(const Entry& card) const {
  return keptIf(filterLvMax(card.buddy_info->lv, card.buddy_csvdata->lv_max) &&
                filterLock(card.buddy_info->is_lock));
}
