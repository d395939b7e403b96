#pragma once

#include "net/api/records/card.h"

// Owned cards, spheres or buddies, in order of arrival. The records are shared with everyone who
// has looked them up. Of two with the same unique id, the earlier one is found.
template <class Info>
class OwnedList {
 public:
  using Records = std::vector<Ptr<Info>>;

  const Records& records() const { return m_records; }

  // Nothing for the id 0.
  Ptr<Info> find(int64_t uniqid) const {
    for (; m_indexed < m_records.size(); ++m_indexed) {
      m_positions.try_emplace(m_records[m_indexed]->uniqid, m_indexed);
    }
    const auto found = m_positions.find(uniqid);
    return uniqid == 0 || found == m_positions.end() ? nullptr : m_records[found->second];
  }

  // In the order of the ids, without those that are not held.
  Records findEach(std::span<const int64_t> uniqids) const {
    Records found;
    for (const int64_t uniqid : uniqids) {
      if (Ptr<Info> record = find(uniqid)) found.push_back(std::move(record));
    }
    return found;
  }

  template <class Test>
  Ptr<Info> first(Test wanted) const {
    const auto found = std::ranges::find_if(m_records, [&](auto& each) { return wanted(*each); });
    return found == m_records.end() ? nullptr : *found;
  }

  template <class Test>
  Records all(Test wanted) const {
    Records found;
    for (const Ptr<Info>& record : m_records) {
      if (wanted(*record)) found.push_back(record);
    }
    return found;
  }

  void add(const Ptr<Info>& record) {
    if (record) m_records.push_back(record);
  }

  void add(const Records& records) {
    for (const Ptr<Info>& record : records) add(record);
  }

  void assign(Records records) {
    m_records = std::move(records);
    std::erase(m_records, nullptr);
    dropIndex();
  }

  // Every record with the id, where `remove` takes the first.
  bool removeAll(int64_t uniqid) {
    if (uniqid == 0) return false;
    const size_t removed =
        std::erase_if(m_records, [&](const Ptr<Info>& each) { return each->uniqid == uniqid; });
    if (removed != 0) dropIndex();
    return removed != 0;
  }

  bool remove(int64_t uniqid) {
    const auto found =
        std::ranges::find(m_records, uniqid, [](auto& each) { return each->uniqid; });
    if (uniqid == 0 || found == m_records.end()) return false;
    m_records.erase(found);
    dropIndex();
    return true;
  }

 private:
  void dropIndex() {
    if (std::exchange(m_indexed, 0) != 0) m_positions.clear();
  }

  Records m_records;
  // Covers the first `m_indexed` records; a lookup catches up with the rest.
  mutable std::unordered_map<int64_t, size_t> m_positions;
  mutable size_t m_indexed = 0;
};

using CardInfos = std::vector<Ptr<proto::CardInfo>>;
using SphrInfos = std::vector<Ptr<proto::SphrInfo>>;
using BuddyInfos = std::vector<Ptr<proto::BuddyInfo>>;
using DeckInfos = std::vector<Ptr<proto::DeckInfo>>;
