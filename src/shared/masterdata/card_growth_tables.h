#pragma once

#include "shared/masterdata/card_csv_data.h"
#include "shared/masterdata/data_container.h"

NAMED_ENUM(CARD_PARAM_BONUS_TYPE, int32_t, FAME_NORMAL, FAME_RARITY_PLUS, FAME_RARITY_PLUS_GREEN,
           SUPPORT, sizeof_CARD_PARAM_BONUS_TYPE);

struct CardParamBonusCsvData {
  CARD_PARAM_BONUS_TYPE type = CARD_PARAM_BONUS_TYPE::sizeof_CARD_PARAM_BONUS_TYPE;
  int32_t hp_value = 0;
  int32_t atkp_value = 0;
  int32_t intp_value = 0;
  int32_t mndp_value = 0;
  FIELDS(type, hp_value, atkp_value, intp_value, mndp_value);
};

// What fame and a support slot add to a card's parameters: input to the rules library.
class CardParamBonusDataContainer
    : public DataContainerBase<CardParamBonusDataContainer, CARD_PARAM_BONUS_TYPE,
                               CardParamBonusCsvData> {
 public:
  enum class CARD_PARAM_BONUS_CATEGORY { FAME, SUPPORT };
  using Card = Ptr<const CardCsvData>;

  CardParamBonusDataContainer();

  static CARD_PARAM_BONUS_TYPE getCardParamBonusType(const Card& card_csvdata,
                                                     CARD_PARAM_BONUS_CATEGORY category);
  Ptr<const CardParamBonusCsvData> getCardParamBonusCsvData(CARD_PARAM_BONUS_TYPE type) const;
  Ptr<const CardParamBonusCsvData> getCardParamBonusCsvData(
      const Card& card_csvdata, CARD_PARAM_BONUS_CATEGORY category) const {
    return getCardParamBonusCsvData(getCardParamBonusType(card_csvdata, category));
  }

  // Fills the rules library's `CardParamBonusData`. Without a row: zeros, and false.
  template <class Bonus>
  bool createCardParamBonusData(Bonus& data, CARD_PARAM_BONUS_TYPE type) const {
    const auto row = getCardParamBonusCsvData(type);
    data = row ? Bonus{row->hp_value, row->atkp_value, row->intp_value, row->mndp_value} : Bonus{};
    return static_cast<bool>(row);
  }
  template <class Bonus>
  bool createCardParamBonusData(Bonus& data, const Card& card_csvdata,
                                CARD_PARAM_BONUS_CATEGORY category) const {
    return createCardParamBonusData(data, getCardParamBonusType(card_csvdata, category));
  }
};

struct SupportSkillLvupCsvData {
  int32_t lv = 0;
  int32_t love_rate = 0;
};

// The love, in percent, at which a support skill reaches each level.
class SupportSkillLvupDataContainer : public DataContainerBase<SupportSkillLvupDataContainer> {
 public:
  static constexpr std::string_view SUPPORT_SKILL_LVUP_DATA_CSV_FILE_PATH =
      "Container/skill/support_skill_lvup.csv";

  SupportSkillLvupDataContainer();
  void clear() override;

  // In file order.
  const std::vector<SupportSkillLvupCsvData>& datacontainer() const { return m_lvup_datacontainer; }
  // Zeros for an unknown level.
  SupportSkillLvupCsvData getSupportSkillLvupCsvData(int32_t lv) const;
  // The number of levels reached at the love rate `val`.
  int32_t GetSupportSkillLV(int32_t val) const;

  // Fills the rules library's `SupportSkillLvupPartitionData`.
  template <class Partition>
  bool createSupportSkillLvupPartitionData(Partition& data) const {
    data = {getSupportSkillLvupCsvData(1).love_rate, getSupportSkillLvupCsvData(2).love_rate,
            getSupportSkillLvupCsvData(3).love_rate};
    return true;
  }

 private:
  std::vector<SupportSkillLvupCsvData> m_lvup_datacontainer;
};

// What opening one more support slot takes.
struct SupportDeckSlotUnlockCsvData {
  int32_t slot_index = 0;
  int32_t lv = 0;
  int32_t card_collection_num = 0;
  int32_t gold = 0;

  bool isClearLv(int32_t lv) const { return lv >= this->lv; }
  bool isClearCardCollection(int32_t card_collection_num) const {
    return card_collection_num >= this->card_collection_num;
  }
  bool isClearGold(int32_t gold) const { return gold >= this->gold; }
};

class SupportDeckSlotUnlockDataContainer
    : public DataContainerBase<SupportDeckSlotUnlockDataContainer, int32_t,
                               SupportDeckSlotUnlockCsvData> {
 public:
  static constexpr std::string_view SUPPORTDECK_SLOT_UNLOCK_DATA_CSV_FILE_PATH =
      "Container/deck/deck_support_slot_unlock.csv";

  SupportDeckSlotUnlockDataContainer();

  // By key, and by position. A slot without a row asks for nothing.
  SupportDeckSlotUnlockCsvData getSupportDeckSlotUnlockCsvData(int32_t slot_index) const;
  SupportDeckSlotUnlockCsvData getSupportDeckSlotUnlockCsvDataForIndex(int32_t index) const;
};
