/*
 * Loads chat stamps and keeps them in two ways: by id in the base container, and in groups by
 * display category. The display order rows create the groups, and each stamp row then joins the
 * group of its category. A stamp whose category has no group at that moment can still be found by
 * id, but not by category and index.
 */
#include "shared/masterdata/stamp_table.h"

REGISTER_FIXED_TABLE(StampContainer);

bool StampData::Add(const Ptr<const StampCsvData>& stamp) {
  if (!stamp || stamp->category != display_order.category) return false;
  // A stamp whose id is already in the group is not added again, yet the result is still true.
  if (!Get(stamp->id)) data_list.push_back(stamp);
  return true;
}

Ptr<const StampCsvData> StampData::Get(int32_t stamp_id) const {
  const auto found = std::ranges::find(data_list, stamp_id, &StampCsvData::id);
  return found == data_list.end() ? nullptr : *found;
}

StampContainer::StampContainer() {
  using Self = StampContainer;
  addFile("Container/stamp/display_order.csv", bind(this, &Self::loadDisplayOrderCsvData));
  addFile("Container/stamp/stamp.csv", bind(this, &Self::loadStampCsvData));
  setMissingFileWarning(kMissingFileWarning);
}

void StampContainer::clear() {
  DataContainerBase::clear();
  // The groups hold stamps of their own accord, so without this a reload would keep the old ones.
  m_display_order_stamp_list.clear();
}

void StampContainer::loadDisplayOrderCsvData(CSV& row) {
  if (const auto category = Global::tryParse<int32_t>(row.getParam())) {
    // A category listed twice keeps its first group, as emplace does not replace an entry.
    m_display_order_stamp_list.emplace(*category, makePtr<StampData>(StampData{{*category}}));
  }
}

void StampContainer::loadStampCsvData(CSV& row) {
  if (const auto id = Global::tryParse<int32_t>(row.getParam())) {
    AddStampCsvData(add(*id, row.readRow<StampCsvData>()));
  }
}

void StampContainer::AddStampCsvData(const Ptr<const StampCsvData>& data) {
  if (const Ptr<StampData> group = data ? groupOf(data->category) : nullptr) group->Add(data);
}

Ptr<StampData> StampContainer::groupOf(int32_t category) const {
  const auto found = m_display_order_stamp_list.find(category);
  // Categories of 0 or below count as having no group, even if one is listed.
  return category <= 0 || found == m_display_order_stamp_list.end() ? nullptr : found->second;
}

Ptr<const StampCsvData> StampContainer::GetStampData(int32_t category, int32_t idx) const {
  // The count is 0 without a group, so the range check also guards the dereference.
  return idx >= 0 && idx < GetStampDataNum(category) ? groupOf(category)->data_list[idx] : nullptr;
}

int32_t StampContainer::GetStampDataNum(int32_t category) const {
  const Ptr<StampData> group = groupOf(category);
  return group ? std::ssize(group->data_list) : 0;
}

std::vector<Ptr<const StampData>> StampContainer::_display_order_stamp_list() const {
  std::vector<Ptr<const StampData>> groups;
  for (const auto& [category, group] : m_display_order_stamp_list) groups.push_back(group);
  return groups;
}

bool StampContainer::loadCsvData(std::string_view data, std::string_view file_path) {
  return namesFile(file_path) && DataContainerBase::loadCsvData(data, file_path);
}
