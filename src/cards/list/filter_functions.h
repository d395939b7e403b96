#pragma once

#include "cards/list/filter_sort_config.h"
#include "net/api/records/card.h"
#include "shared/masterdata/card_csv_data.h"

namespace proto {
struct CardCollectionCardInfo;
}
struct BuddyCsvData;
struct SkillCsvData;
struct SphrCsvData;

namespace card_filtersort {

// Where a filtered list puts each index: at the front, in the middle, at the end.
struct FilterResult {
  std::vector<int32_t> fit_list;
  std::vector<int32_t> not_fit_list;
  std::vector<int32_t> deck_list;
};

// One entry of a list while it is sorted or filtered: its record, and the rows that belong to that.
// Exactly one record is set.
struct CardFilterSortData {
  // What it is made for; both fill the same fields.
  enum class Type { Sort, Filter };

  Ptr<proto::CardInfo> card_info;
  Ptr<const CardCsvData> card_csvdata;
  Ptr<const SkillCsvData> skill_csvdata;
  // The support or passive skill.
  Ptr<const SkillCsvData> exSkill_csvdata;
  std::vector<Ptr<const SkillCsvData>> buddy_skill_csvdata;
  // Hp, attack, intelligence and mind at the card's level, love and fame.
  std::array<int32_t, 4> ex_param{};
  DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
  // 1 when it has a god evolution.
  int32_t evolution_type = 0;
  Ptr<proto::SphrInfo> sphr_info;
  Ptr<const SphrCsvData> sphr_csvdata;
  Ptr<proto::BuddyInfo> buddy_info;
  Ptr<const BuddyCsvData> buddy_csvdata;

  CardFilterSortData(Ptr<proto::CardInfo> card, Type type);
  // A card of the album, as if owned at level 1 and fame 1; it has no record.
  CardFilterSortData(const proto::CardCollectionCardInfo& card, Type type);
  CardFilterSortData(Ptr<proto::SphrInfo> sphere, Type type);
  CardFilterSortData(Ptr<proto::BuddyInfo> buddy, Type type);

  // Whether its commander skill serves the commander whose decks are being chosen.
  bool isArousal() const;

 private:
  // Each stops at the first row that is missing, keeping what it has set so far.
  void setCard(Ptr<proto::CardInfo> card, Type type);
  void setCard(const proto::CardCollectionCardInfo& card, Type type);
  void setSphr(Ptr<proto::SphrInfo> sphere, Type type);
  void setBuddy(Ptr<proto::BuddyInfo> buddy, Type type);
  // The commander type, the support skill, the parameters and the god evolution of a card row.
  void setCardRest(int32_t lv, int32_t love, int32_t fame);
};

// The entries of one operation, by their index among the records.
class EntryTable {
 public:
  // Absent for an index without an entry.
  const CardFilterSortData* entryAt(int32_t index) const {
    if (index < 0 || index >= std::ssize(m_slots) || m_slots[index] < 0) return nullptr;
    return &m_entries[static_cast<size_t>(m_slots[index])];
  }
  // Adds the entry of an index that has none; one that is there already is kept.
  template <class... Args>
  void addOnce(int32_t index, Args&&... args) {
    if (index < 0) return;
    if (index >= std::ssize(m_slots)) m_slots.resize(static_cast<size_t>(index) + 1, -1);
    if (m_slots[index] >= 0) return;
    m_slots[index] = static_cast<int32_t>(m_entries.size());
    m_entries.emplace_back(std::forward<Args>(args)...);
  }
  // Room for this many entries, with indexes below `indexes`.
  void reserve(size_t entries, size_t indexes) {
    m_entries.reserve(entries);
    if (m_slots.size() < indexes) m_slots.resize(indexes, -1);
  }
  bool empty() const { return m_entries.empty(); }
  size_t size() const { return m_entries.size(); }
  void clear() {
    m_slots.clear();
    m_entries.clear();
  }

 private:
  std::vector<int32_t> m_slots;
  std::vector<CardFilterSortData> m_entries;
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
  int64_t evo_base_uniqid = 0;

  card_filtersort::FILTER_DETAIL filter_detail;
  // Rows of the skill filter tables, for the skill and for the support or passive skill.
  std::vector<int32_t> filter_type;
  std::vector<int32_t> ex_filter_type;

  virtual ~CardFilterFunctionBase() = default;
  // The first of the three stages to answer anything but `FIT` decides.
  virtual FILTER_RESULT filter(const Entry& card) const;
  // Splits the entries of the table, in the order of the indexes. What fits but fails the skill
  // filters is left out.
  card_filtersort::FilterResult filter(const card_filtersort::EntryTable& card_table,
                                       const std::vector<int32_t>& index_ary);
  bool skillFilter(const Entry& card) const;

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
  bool filterFameMax(int32_t fame, int32_t fame_max) const;
  bool filterLock(int32_t is_lock) const;
  bool filterSkillEX(const Ptr<const SkillCsvData>& ex_skill_csvdata) const;
  // The chosen groups combine with and.
  bool filterGroup(const std::vector<int32_t>& group_ids) const;
  bool filterRarityPlus(int32_t rarityplus) const;
  bool filterSex(int32_t sex) const;
  // The rules that put the cards of the edited deck or of the automatic settings first.
  bool isFrontCard(const Entry& card) const;
  // The rules that leave out what is no evolution, or no material of one.
  bool isEvolutionExcept(const Entry& card) const;
  // Cards without an evolution ahead, or that the evolution slot being chosen cannot use.
  bool isFusionExcept(const Entry& card) const;
  // Stacked materials of the kind that the experience base takes.
  bool isBaseMaterial(const Entry& card) const;
  // What the screen leaves out by its material kind and rarity plus.
  bool isStackOrRarityExcept(const Entry& card, bool is_stack) const;
};

// The cards of the box, the warehouse and the stacks.
class CardFilterFunction : public CardFilterFunctionBase {
 public:
  using CardFilterFunctionBase::filter;
  FILTER_RESULT filter(const Entry& card) const override;

 protected:
  FILTER_RESULT preFilter(const Entry& card) const override;
  FILTER_RESULT spFilter(const Entry& card) const override;
  FILTER_RESULT cmnFilter(const Entry& card) const override;
  // Whether a stacked card is out of place in this view.
  FILTER_RESULT stackFilter(const Entry& card) const;

  mutable bool m_is_stack = false;
};

// The cards of the album: only the evolution, limit break and group rules.
class CardCollectionCardFilterFunction : public CardFilterFunctionBase {
 public:
  using CardFilterFunctionBase::filter;
  FILTER_RESULT filter(const Entry& card) const override;

 protected:
  FILTER_RESULT preFilter(const Entry&) const override { return FILTER_RESULT::FIT; }
  FILTER_RESULT spFilter(const Entry& card) const override;
  FILTER_RESULT cmnFilter(const Entry& card) const override;
};

// The cards while deck select shows the support display: by their support skill.
class CardEXFilterFunction : public CardFilterFunction {
 protected:
  FILTER_RESULT preFilter(const Entry& card) const override;
  FILTER_RESULT spFilter(const Entry& card) const override;
  FILTER_RESULT cmnFilter(const Entry& card) const override;
};

class SphrFilterFunction : public CardFilterFunctionBase {
 public:
  using CardFilterFunctionBase::filter;
  FILTER_RESULT filter(const Entry& card) const override;

 private:
  FILTER_RESULT preFilter(const Entry& card) const override;
  FILTER_RESULT spFilter(const Entry& card) const override;
  FILTER_RESULT cmnFilter(const Entry& card) const override;
};

class BuddyFilterFunction : public CardFilterFunctionBase {
 public:
  using CardFilterFunctionBase::filter;
  FILTER_RESULT filter(const Entry& card) const override;

 private:
  FILTER_RESULT preFilter(const Entry& card) const override;
  FILTER_RESULT spFilter(const Entry& card) const override;
  FILTER_RESULT cmnFilter(const Entry& card) const override;
};
