#pragma once

#include "cards/list/filter_sort_config.h"
#include "net/api/records/card.h"

struct BuddyCsvData;
struct SkillCsvData;
struct SphrCsvData;

namespace card_filtersort {

// One entry of a list while it is filtered: its record, and the rows that belong to that.
// TODO(CardListCreator): add the entries of cards, and the keys for sorting.
struct CardFilterSortData {
  Ptr<proto::SphrInfo> sphr_info;
  Ptr<const SphrCsvData> sphr_csvdata;
  Ptr<proto::BuddyInfo> buddy_info;
  Ptr<const BuddyCsvData> buddy_csvdata;
  Ptr<const SkillCsvData> skill_csvdata;
  // The support or passive skill.
  Ptr<const SkillCsvData> exSkill_csvdata;
  std::vector<Ptr<const SkillCsvData>> buddy_skill_csvdata;

  explicit CardFilterSortData(Ptr<proto::SphrInfo> sphere);
  explicit CardFilterSortData(Ptr<proto::BuddyInfo> buddy);
};

}  // namespace card_filtersort

// Decides where an entry goes in a filtered list. Made for one pass.
class CardFilterFunctionBase {
 public:
  // Shown; shown at the end; shown at the front; left out.
  enum class FILTER_RESULT { FIT, NOT_FIT, DECK, EXCEPT };
  using Entry = card_filtersort::CardFilterSortData;

  // A bit for each `FILTER_CONFIG` that is on.
  int64_t filter_bits = 0;
  // What is about to evolve, while its material is being chosen; else 0.
  // TODO(CardFusionDataPool): have the list builder set it to evoBaseUniqueID.
  int64_t evo_base_uniqid = 0;

  virtual ~CardFilterFunctionBase() = default;
  // The first of the three stages to answer anything but `FIT` decides.
  virtual FILTER_RESULT filter(const Entry& card) const;

 protected:
  // What the list is open for; what goes to the front; what the player has chosen.
  virtual FILTER_RESULT preFilter(const Entry& card) const = 0;
  virtual FILTER_RESULT spFilter(const Entry& card) const = 0;
  virtual FILTER_RESULT cmnFilter(const Entry& card) const = 0;

  bool isOn(card_filtersort::FILTER_CONFIG entry) const {
    return (filter_bits & bitOf(entry)) != 0;
  }
  // Whether the player's choices let it pass.
  bool filterDravelType(DRAVEL_TYPE dravel_type) const;
  bool filterAttr(ATTR attr) const;
  bool filterSkillKind(SKILL_KIND skill_kind) const;
  bool filterLvMax(int32_t lv, int32_t lv_max) const;
  bool filterLock(int32_t is_lock) const;
  bool filterSkillEX(const Ptr<const SkillCsvData>& ex_skill_csvdata) const;
};

class SphrFilterFunction : public CardFilterFunctionBase {
 public:
  FILTER_RESULT filter(const Entry& card) const override;

 private:
  FILTER_RESULT preFilter(const Entry& card) const override;
  FILTER_RESULT spFilter(const Entry& card) const override;
  FILTER_RESULT cmnFilter(const Entry& card) const override;
};

class BuddyFilterFunction : public CardFilterFunctionBase {
 public:
  FILTER_RESULT filter(const Entry& card) const override;

 private:
  FILTER_RESULT preFilter(const Entry& card) const override;
  FILTER_RESULT spFilter(const Entry& card) const override;
  FILTER_RESULT cmnFilter(const Entry& card) const override;
};
