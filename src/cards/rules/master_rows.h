#pragma once

#include "net/api/records/card.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/sphere_tables.h"

// What cards, spheres and buddies have in common, so that one rule can serve all three. A row is
// absent when no table knows the id.

inline Ptr<const CardCsvData> cardRow(int32_t id) {
  return CardDataContainer::Instance()->find(id);
}
inline Ptr<const SphrCsvData> sphrRow(int32_t id) { return SphrContainer::Instance()->find(id); }
inline Ptr<const BuddyCsvData> buddyRow(int32_t id) {
  return BuddyDataContainer::Instance()->find(id);
}

inline auto rowOf(const proto::CardInfo& card) { return cardRow(card.cardid); }
inline auto rowOf(const proto::SphrInfo& sphere) { return sphrRow(sphere.sphrid); }
inline auto rowOf(const proto::BuddyInfo& buddy) { return buddyRow(buddy.buddyid); }

template <class Info>
auto rowOf(const Ptr<Info>& record) {
  return record ? rowOf(*record) : nullptr;
}

// The id that all stages of one evolution share.
inline int32_t familyOf(const CardCsvData& row) { return row.same_cardid; }
inline int32_t familyOf(const SphrCsvData& row) { return row.same_sphrid; }
inline int32_t familyOf(const BuddyCsvData& row) { return row.same_cardid; }

template <class Row>
bool isSameFamily(const Ptr<const Row>& a, const Ptr<const Row>& b) {
  return a && b && familyOf(*a) == familyOf(*b);
}
