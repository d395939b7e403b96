/*
 * Loads three tables on how cards grow: parameter bonuses by type, support skill levels by
 * affection rate, and the unlocking of support deck slots. A bonus lookup takes two steps, first
 * the type for a card and then the row of that type. Where there is no row, the bonus lookup gives
 * null, while the other two tables give a default row.
 */
#include "shared/masterdata/card_growth_tables.h"

REGISTER_FIXED_TABLE(CardParamBonusDataContainer);
REGISTER_FIXED_TABLE(SupportSkillLvupDataContainer);
REGISTER_FIXED_TABLE(SupportDeckSlotUnlockDataContainer);

CardParamBonusDataContainer::CardParamBonusDataContainer() {
  addFile("Container/card/card_param_bonus.csv", bind(this, [this](CSV& row) {
            const auto data = row.readRow<CardParamBonusCsvData>();
            add(data.type, data);
          }));
}

CARD_PARAM_BONUS_TYPE CardParamBonusDataContainer::getCardParamBonusType(
    const Card& card_csvdata, CARD_PARAM_BONUS_CATEGORY category) {
  using Type = CARD_PARAM_BONUS_TYPE;
  // Without a card the result is the enum's end marker and not a real bonus type, so callers must
  // expect it.
  if (!card_csvdata) return Type::sizeof_CARD_PARAM_BONUS_TYPE;
  if (category == CARD_PARAM_BONUS_CATEGORY::SUPPORT) return Type::SUPPORT;
  switch (RARITYPLUS(card_csvdata->rarity_plus)) {
    case RARITYPLUS::NONE: return Type::FAME_NORMAL;
    case RARITYPLUS::GREEN: return Type::FAME_RARITY_PLUS_GREEN;
    default: return Type::FAME_RARITY_PLUS;
  }
}

Ptr<const CardParamBonusCsvData> CardParamBonusDataContainer::getCardParamBonusCsvData(
    CARD_PARAM_BONUS_TYPE type) const {
  // SUPPORT has to remain the last real type, as a type placed after it would get null here.
  return type <= CARD_PARAM_BONUS_TYPE::SUPPORT ? find(type) : nullptr;
}

SupportSkillLvupDataContainer::SupportSkillLvupDataContainer() {
  setMissingFileWarning("not found support_skill_lvup csv data!! file_path=");
  addFile(std::string(SUPPORT_SKILL_LVUP_DATA_CSV_FILE_PATH), bind(this, [this](CSV& row) {
            // Braces fix the order of the two pops from left to right, which parentheses around
            // arguments would not.
            m_lvup_datacontainer.push_back({row.popInt(-1), row.popInt()});
          }));
}

void SupportSkillLvupDataContainer::clear() {
  m_lvup_datacontainer.clear();
  DataContainerBase::clear();
}

SupportSkillLvupCsvData SupportSkillLvupDataContainer::getSupportSkillLvupCsvData(
    int32_t lv) const {
  const auto found = std::ranges::find(m_lvup_datacontainer, lv, &SupportSkillLvupCsvData::lv);
  return found == m_lvup_datacontainer.end() ? SupportSkillLvupCsvData{} : *found;
}

int32_t SupportSkillLvupDataContainer::GetSupportSkillLV(int32_t val) const {
  const auto isOutOfReach = [&](const auto& row) { return row.love_rate > val; };
  // The result is the number of rows before the first one out of reach, not a value from the lv
  // column, and needs rates in rising order. Rates 0, 30, 60 with a val of 45 give 2; a val of 60
  // or more reaches the end and gives 3.
  return std::ranges::find_if(m_lvup_datacontainer, isOutOfReach) - m_lvup_datacontainer.begin();
}

SupportDeckSlotUnlockDataContainer::SupportDeckSlotUnlockDataContainer() {
  setMissingFileWarning(kMissingFileWarning);
  addFile(std::string(SUPPORTDECK_SLOT_UNLOCK_DATA_CSV_FILE_PATH), bind(this, [this](CSV& row) {
            const SupportDeckSlotUnlockCsvData data{row.popInt(-1), row.popInt(-1), row.popInt(-1),
                                                    row.popInt(-1)};
            add(data.slot_index, data);
          }));
}

SupportDeckSlotUnlockCsvData SupportDeckSlotUnlockDataContainer::getSupportDeckSlotUnlockCsvData(
    int32_t slot_index) const {
  const auto row = find(slot_index);
  return row ? *row : SupportDeckSlotUnlockCsvData{};
}

SupportDeckSlotUnlockCsvData
SupportDeckSlotUnlockDataContainer::getSupportDeckSlotUnlockCsvDataForIndex(int32_t index) const {
  // The index is a place in the container, not a slot_index: with slots 10, 20, 30, index 1 gives
  // slot 20. The check must come first, as stepping past the end is undefined.
  if (index < 0 || index >= std::ssize(m_datacontainer)) return {};
  return *std::next(m_datacontainer.begin(), index)->second;
}
