#pragma once

#include "cards/box/owned_list.h"
#include "shared/masterdata/game_enums.h"

struct CardCsvData;
struct SkillCsvData;
struct DeckAutoAllotmentCsvData;

// Picks the ten main cards of a recommended deck from the owned cards: filter by filter of an
// allotment row, in tiers of fit, by value; the best by parameters leads.
class DeckCardSelector {
 public:
  struct Desc {
    int32_t table_id = 0;
    DRAVEL_TYPE dravel = DRAVEL_TYPE::NULL_;
    ATTR attr = ATTR::NULL_;
  };

  struct CardValueData {
    int32_t card_ary_idx = 0;
    int64_t cardid = 0;
    int64_t uniqid = 0;
    int32_t skill_value = 0;
    int32_t bonus_param_value = 0;
    int32_t fame = 0;
  };

  // Two entries of one family: the same owned card, or cards of one character.
  struct SameCardComparer {
    static bool Equals(const CardValueData* left, const CardValueData* right);
    static int32_t GetHashCode(const CardValueData& data);
  };

  // The six tiers of fit, best first: commander type, attribute and rarity.
  using TierTest = bool (*)(const CardCsvData& row, const SkillCsvData& skill, const Desc& desc);
  static const std::array<TierTest, 6> filterFunc;

  // Leader first, padded with 0 to a full deck. Support slots hold 0 where empty.
  static std::vector<int64_t> CreateRecommendDeckUniqueIDArray(
      const Desc& desc, int32_t num, const std::vector<int64_t>& deck_support_card_uniqids);
  // Values the cards at those indices and appends the best of each family, best first.
  static void createValueList(const std::vector<int32_t>& _idx_list,
                              std::vector<CardValueData>& val_list, const Desc& desc,
                              const DeckAutoAllotmentCsvData& csvdata);

  static Ptr<proto::CardInfo> GetCardInfo(int32_t idx);
  static Ptr<const CardCsvData> GetCardCsvData(const Ptr<proto::CardInfo>& card);
  static Ptr<const CardCsvData> GetCardCsvData(int32_t idx) {
    return GetCardCsvData(GetCardInfo(idx));
  }
  // The commander skill under its own commander, else the normal skill.
  static Ptr<const SkillCsvData> GetSkillCsvData(const Ptr<const CardCsvData>& cardcsvdata,
                                                 DRAVEL_TYPE target_dravel_type);
  static Ptr<const SkillCsvData> GetSkillCsvData(int32_t idx, DRAVEL_TYPE target_dravel_type) {
    return GetSkillCsvData(GetCardCsvData(idx), target_dravel_type);
  }
  static bool isMatchFilter(int32_t idx, std::string_view filter_name, const Desc& desc);
};
