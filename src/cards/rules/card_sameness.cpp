/*
 * Decides whether cards, spheres or buddies duplicate each other, and reads the profile groups of
 * cards. One template, Comparison, holds the rules for all three kinds; the public functions
 * choose its options and hand over records with their master rows. Every comparison ends in
 * `pair`, which `inGroup` repeats over one group and `amongGroups` over pairs of groups, stopping
 * at the first match. The profile functions at the end use just its row lookup.
 */
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "engine/core/text.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/types/element_or.h"

namespace CardUtility {
namespace {

// Compares cards, spheres or buddies: one with one, with a group, and groups with each other.
template <class Info, class RowData>
struct Comparison {
  using Record = Ptr<Info>;
  using Row = Ptr<const RowData>;
  using Records = std::vector<Record>;
  using Rows = std::vector<Row>;

  // When set, a record met again under its own unique id counts as no match. The field order
  // matters: the functions below fill these two by position.
  bool is_ignore_self = false;
  // Read for cards alone; spheres and buddies are compared by family whatever it says.
  SameTarget target = SameTarget::Main;

  // Keeps one entry per record, null where no row is found, so that an index means the same slot
  // in both lists.
  static Rows rowsOf(const Records& records) {
    Rows rows;
    for (const Record& record : records) rows.push_back(rowOf(record));
    return rows;
  }

  // For two cards with equal main families but different support ids, Main gives true, while
  // Support and Both give false.
  bool areRelated(const RowData& a, const RowData& b) const {
    const bool is_main = familyOf(a) == familyOf(b);
    // The condition is settled at compile time, so sphere and buddy rows need no
    // `same_supportcardid`.
    if constexpr (std::is_same_v<RowData, CardCsvData>) {
      const bool is_support = a.same_supportcardid == b.same_supportcardid;
      if (target == SameTarget::Support) return is_support;
      if (target == SameTarget::Both) return is_main && is_support;
    }
    return is_main;
  }

  // The order of the tests decides the answer. A missing row ends it first, even for equal unique
  // ids. Then the unique ids are compared before the families, because an ignored record would
  // otherwise match itself as SAME_FAMILY. If either record is null, the rows alone decide.
  Sameness pair(const Record& a, const Row& a_row, const Record& b, const Row& b_row) const {
    if (!a_row || !b_row) return NOT_SAME;
    if (a && b && a->uniqid == b->uniqid) return is_ignore_self ? NOT_SAME : SAME_RECORD;
    return areRelated(*a_row, *b_row) ? SAME_FAMILY : NOT_SAME;
  }

  Sameness pair(const Record& a, const Record& b) const { return pair(a, rowOf(a), b, rowOf(b)); }

  // Runs over the rows, as slots may have a row and no record. The first match is returned, not
  // the strongest: a relative in slot 0 gives SAME_FAMILY even if slot 2 holds the very same
  // record. `from` lets a caller skip the slots already compared.
  Sameness inGroup(const Record& record, const Row& row, const Records& records, const Rows& rows,
                   size_t from = 0) const {
    for (size_t i = from; i < rows.size(); ++i) {
      // NOT_SAME is 0, so both kinds of match pass this test.
      if (const Sameness found = pair(record, row, elementOr(records, i), rows[i])) return found;
    }
    return NOT_SAME;
  }

  Sameness inGroup(const Record& record, const Row& row, const Records& records) const {
    return inGroup(record, row, records, rowsOf(records));
  }

  // Compares each pair of groups once. With three groups and `is_nocheck_self` false, the pairs
  // are 0-0, 0-1, 0-2, 1-1, 1-2 and 2-2; when it is true, the flag adds 1 to the start and 0-0,
  // 1-1 and 2-2 drop out, so duplicates inside one group are not reported.
  Sameness amongGroups(const std::vector<Records>& records, const std::vector<Rows>& rows,
                       bool is_nocheck_self) const {
    for (size_t group = 0; group < rows.size(); ++group) {
      for (size_t other = group + is_nocheck_self; other < rows.size(); ++other) {
        for (size_t i = 0; i < rows[group].size(); ++i) {
          // Within one group the search starts after slot i, so a slot never meets itself and no
          // pair is tried twice. `at` throws if `records` has fewer groups than `rows`, so pass a
          // record list, even an empty one, for each group of rows.
          const Sameness found =
              inGroup(elementOr(records.at(group), i), rows[group][i], records.at(other),
                      rows[other], other == group ? i + 1 : 0);
          if (found) return found;
        }
      }
    }
    return NOT_SAME;
  }

  // The rows are looked up once per group before comparing, since each group may be walked many
  // times.
  Sameness amongGroups(const std::vector<Records>& records, bool is_nocheck_self) const {
    std::vector<Rows> rows;
    std::ranges::transform(records, std::back_inserter(rows), rowsOf);
    return amongGroups(records, rows, is_nocheck_self);
  }
};

using Cards = Comparison<proto::CardInfo, CardCsvData>;
using Spheres = Comparison<proto::SphrInfo, SphrCsvData>;
using Buddies = Comparison<proto::BuddyInfo, BuddyCsvData>;

}  // namespace

Sameness IsSameCard(const Card& card_info1, const CardRow& card_data1, const Card& card_info2,
                    const CardRow& card_data2, bool is_ignore_self, SameTarget target) {
  return Cards{is_ignore_self, target}.pair(card_info1, card_data1, card_info2, card_data2);
}

// Finds the rows from the records, so both cards need a record; the form above also compares cards
// known by their rows alone.
Sameness IsSameCard(const Card& card_info1, const Card& card_info2, bool is_ignore_self,
                    SameTarget target) {
  return Cards{is_ignore_self, target}.pair(card_info1, card_info2);
}

Sameness IsSameCardFromGroup(const Card& card_info1, const CardRow& card_data1,
                             const CardInfos& card_infos2, const std::vector<CardRow>& card_datas2,
                             bool is_ignore_self, SameTarget target) {
  return Cards{is_ignore_self, target}.inGroup(card_info1, card_data1, card_infos2, card_datas2);
}

Sameness IsSameCardFromGroup(const Card& card_info1, const CardRow& card_data1,
                             const CardInfos& card_infos2, bool is_ignore_self, SameTarget target) {
  return Cards{is_ignore_self, target}.inGroup(card_info1, card_data1, card_infos2);
}

// The ids are looked up through the box's manager, and the rows are then taken from the records it
// returns.
Sameness IsSameCardFromGroup(const Card& card_info1, const CardRow& card_data1,
                             const UniqIds& card_uniqids2, bool is_ignore_self, SameTarget target) {
  const CardInfos group = cardMgr().GetCardInfoArrayFromUniqIDArray(card_uniqids2);
  return Cards{is_ignore_self, target}.inGroup(card_info1, card_data1, group);
}

// `is_ignore_self` stays false, so one card placed in two decks is reported as SAME_RECORD.
Sameness IsSameCardFromGroups(const std::vector<CardInfos>& card_infos_ary,
                              const std::vector<std::vector<CardRow>>& card_datas_ary,
                              SameTarget target, bool is_nocheck_self) {
  return Cards{.target = target}.amongGroups(card_infos_ary, card_datas_ary, is_nocheck_self);
}

Sameness IsSameCardFromGroups(const std::vector<CardInfos>& card_infos_ary, SameTarget target,
                              bool is_nocheck_self) {
  return Cards{.target = target}.amongGroups(card_infos_ary, is_nocheck_self);
}

Sameness IsSameSphr(const Sphr& sphr_info1, const SphrRow& sphr_data1, const Sphr& sphr_info2,
                    const SphrRow& sphr_data2, bool is_ignore_self) {
  return Spheres{is_ignore_self}.pair(sphr_info1, sphr_data1, sphr_info2, sphr_data2);
}

Sameness IsSameSphr(const Sphr& sphr_info1, const Sphr& sphr_info2, bool is_ignore_self) {
  return Spheres{is_ignore_self}.pair(sphr_info1, sphr_info2);
}

Sameness IsSameSphrFromGroup(const Sphr& sphr_info1, const SphrRow& sphr_data1,
                             const SphrInfos& sphr_infos2, const std::vector<SphrRow>& sphr_datas2,
                             bool is_ignore_self) {
  return Spheres{is_ignore_self}.inGroup(sphr_info1, sphr_data1, sphr_infos2, sphr_datas2);
}

// Nothing is ignored here: if the ids include the source's own, that slot gives SAME_RECORD.
Sameness IsSameSphereFromGroup(const Sphr& src_info, const SphrRow& src_data,
                               const UniqIds& dst_uniqids) {
  return Spheres{}.inGroup(src_info, src_data,
                           cardMgr().GetSphrInfoArrayFromUniqIDArray(dst_uniqids));
}

Sameness IsSameSphrFromGroups(const std::vector<SphrInfos>& sphr_infos_ary,
                              const std::vector<std::vector<SphrRow>>& sphr_datas_ary,
                              bool is_nocheck_self) {
  return Spheres{}.amongGroups(sphr_infos_ary, sphr_datas_ary, is_nocheck_self);
}

Sameness IsSameSphrFromGroups(const std::vector<SphrInfos>& sphr_infos_ary, bool is_nocheck_self) {
  return Spheres{}.amongGroups(sphr_infos_ary, is_nocheck_self);
}

Sameness IsSameBuddy(const Buddy& buddy_info1, const BuddyRow& buddy_data1,
                     const Buddy& buddy_info2, const BuddyRow& buddy_data2, bool is_ignore_self) {
  return Buddies{is_ignore_self}.pair(buddy_info1, buddy_data1, buddy_info2, buddy_data2);
}

Sameness IsSameBuddy(const Buddy& buddy_info1, const Buddy& buddy_info2, bool is_ignore_self) {
  return Buddies{is_ignore_self}.pair(buddy_info1, buddy_info2);
}

Sameness IsSameBuddyFromGroup(const Buddy& buddy_info1, const BuddyRow& buddy_data1,
                              const BuddyInfos& buddy_infos2,
                              const std::vector<BuddyRow>& buddy_datas2, bool is_ignore_self) {
  return Buddies{is_ignore_self}.inGroup(buddy_info1, buddy_data1, buddy_infos2, buddy_datas2);
}

// As with spheres, the source's own id among `dst_uniqids` counts as a match, so leave it out to
// look for other buddies.
Sameness IsSameBuddyFromGroup(const Buddy& src_info, const BuddyRow& src_data,
                              const UniqIds& dst_uniqids) {
  return Buddies{}.inGroup(src_info, src_data,
                           cardMgr().GetBuddyInfoArrayFromUniqIDArray(dst_uniqids));
}

Sameness IsSameBuddyFromGroups(const std::vector<BuddyInfos>& buddy_infos_ary,
                               const std::vector<std::vector<BuddyRow>>& buddy_datas_ary,
                               bool is_nocheck_self) {
  return Buddies{}.amongGroups(buddy_infos_ary, buddy_datas_ary, is_nocheck_self);
}

Sameness IsSameBuddyFromGroups(const std::vector<BuddyInfos>& buddy_infos_ary,
                               bool is_nocheck_self) {
  return Buddies{}.amongGroups(buddy_infos_ary, is_nocheck_self);
}

// Counts entries, not cards: a card that lists the group twice adds 2. Cards without a row add
// nothing.
int32_t GetSameCardGroupID(const CardInfos& list, int32_t groupid) {
  int32_t count = 0;
  for (const CardRow& row : Cards::rowsOf(list)) {
    if (row) count += std::ranges::count(row->profile.group_ids, groupid);
  }
  return count;
}

// Returns the deck's index, not its count, so 0 is a hit. The limit itself is still allowed: with
// `check_num` 2 and decks that count 2 and 3, the result is 1.
int32_t IsSameGroupIDCardFromGroup(const std::vector<CardInfos>& card_infos_ary, int32_t groupid,
                                   int32_t check_num) {
  for (int32_t i = 0; i < std::ssize(card_infos_ary); ++i) {
    if (GetSameCardGroupID(card_infos_ary[i], groupid) > check_num) return i;
  }
  return -1;
}

std::vector<std::string> GetProfileList(const CardInfos& cards) {
  const Ref<CardGroupDataContainer> groups = CardGroupDataContainer::Instance();
  std::set<std::string> distinct;
  for (const CardRow& row : Cards::rowsOf(cards)) {
    if (!row) continue;
    for (const auto& group : groups->getGroupCsvDatas(row->profile.GetValidGroupIDs())) {
      // Groups without a name are left out, and the set merges names shared by several cards or
      // groups.
      if (!group->name.empty()) distinct.insert(group->name);
    }
  }
  std::vector<std::string> names(distinct.begin(), distinct.end());
  // Sorts by the toLower form but returns the names as written. Names that differ just in case
  // both stay, in the set's order: "bard", "mage" and "Mage" come out as "Mage", "mage", "bard".
  std::ranges::stable_sort(names, std::greater(), toLower);
  return names;
}

}  // namespace CardUtility
