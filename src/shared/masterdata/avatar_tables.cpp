/*
 * Loads the avatar parts and their series from CSV files and links the two. Each container's
 * constructor ties a file to a row reader, and the readers take columns strictly from left to
 * right, so the order of the reads is the file's layout. Parts and series refer to each other by
 * id, and each side asks the other's container when the link is needed.
 */
#include "shared/masterdata/avatar_tables.h"

REGISTER_FIXED_TABLE(AvatarPartsContainer);
REGISTER_FIXED_TABLE(AvatarSeriesContainer);

namespace {

// A column for each of the bits from `first` to `last`.
int32_t popMask(CSV& row, int32_t first, int32_t last) {
  // Each step consumes one column, and only a 1 sets its bit. From bit 1 to 4, the columns 1, 0,
  // 1, 0 give 2 + 8 = 10.
  int32_t mask = 0;
  for (int32_t bit = first; bit <= last; ++bit) mask |= (row.popInt() == 1) << bit;
  return mask;
}

}  // namespace

namespace chr {

std::vector<Slot> Extension::SlotsOf(SlotMask mask) {
  std::vector<Slot> slots = enumValues<Slot>();
  // A value that is no real slot, such as `Invalid`, has an empty bit mask and so drops out too.
  std::erase_if(slots, [mask](Slot slot) { return !IsContain(mask, slot); });
  return slots;
}

Slot Extension::GetTargetSlot(SlotMask mask) {
  // Cutting the mask to 16 bits keeps the result a real slot. A mask of 48 has bits 4 and 5 and
  // gives 4, `AccHead`.
  const auto bits = static_cast<uint32_t>(mask & SlotMask::All);
  return bits == 0 ? Slot::Invalid : static_cast<Slot>(std::countr_zero(bits));
}

int32_t Extension::ToPartID(Slot slot) {
  // Indexed by slot from `Head` to `Face`, so `Face` has 10. The test below keeps later slots from
  // reaching `at`, which would throw.
  constexpr std::array kNumbers{20, 30, 40, 50, 60, 70, 80, 10};
  constexpr int32_t kOther = 999;
  return IsValid(slot) && slot <= Slot::Face ? kNumbers.at(toInt(slot)) : kOther;
}

Ref<SceneObject> Extension::Find(Ref<SceneObject> object, std::string_view name, bool recursive) {
  if (!object) return nullptr;
  const Ref<SceneObject> child = object->tryFindChild(name);
  return child || !recursive ? child : object->tryFindDescendant(name);
}

}  // namespace chr

std::vector<int32_t> AvatarSeriesCompleteCsvData::parts_id_list() const {
  std::vector<int32_t> known;
  for (const int32_t part : parts_ids) {
    if (AvatarPartsContainer::Instance()->getData(part)) known.push_back(part);
  }
  return known;
}

Ptr<const AvatarSeriesCompleteCsvData> AvatarPartsCsvData::completeInfo() const {
  const Ref<AvatarSeriesContainer> series = AvatarSeriesContainer::Instance();
  // Unset means not yet looked up, while 0 is a remembered "in no series" that spares the search
  // through all of them.
  if (completeId) return *completeId ? series->getData(*completeId) : nullptr;
  const Ptr<const AvatarSeriesCompleteCsvData> found = series->getSeriesCompleteByPartId(id);
  // Not before the series have been read, which would keep this part out of its set.
  if (series->initialized()) completeId = found ? found->id : 0;
  return found;
}

AvatarPartsContainer::AvatarPartsContainer() {
  addFile(CSV_FILE_PATH, bind(this, &AvatarPartsContainer::readRow));
  setMissingFileWarning("not found avatar parts csv data!! file_path=");
}

void AvatarPartsContainer::readRow(CSV& row) {
  AvatarPartsCsvData part;
  row.read(part.id, part.name);
  // These two calls consume four and then seven columns, and must stay between the name and the
  // icon.
  part.dravel_mask = popMask(row, toInt(DRAVEL_TYPE::MERCENARY), toInt(DRAVEL_TYPE::SINGER));
  part.slot_mask = popMask(row, toInt(chr::Slot::Head), toInt(chr::Slot::AccHip));
  row.read(part.icon_pict_id, part.is_new_list, part.series_id, part.attr);
  add(part.id, part);
}

AvatarSeriesContainer::AvatarSeriesContainer() {
  addFile(CSV_FILE_PATH, bind(this, &AvatarSeriesContainer::readCompleteRow));
  addFile(SERIES_CSV_FILE_PATH, bind(this, &AvatarSeriesContainer::readSeriesRow));
  setMissingFileWarning(CSV_FILE_PATH, "not found avatar complete csv data!! file_path=");
  setMissingFileWarning(SERIES_CSV_FILE_PATH, "not found series csv data!! file_path=");
}

bool AvatarSeriesContainer::loadCsvData(std::string_view data, std::string_view file_path) {
  if (file_path != CSV_FILE_PATH && file_path != SERIES_CSV_FILE_PATH) return false;
  return DataContainerBase::loadCsvData(data, file_path);
}

void AvatarSeriesContainer::clear() {
  // The base class knows nothing of this map. Rows left in it would survive a reload, because
  // `try_emplace` keeps the entry already there.
  m_series_data_list.clear();
  DataContainerBase::clear();
}

Ptr<const AvatarSeriesCsvData> AvatarSeriesContainer::getSeriesCsvData(int32_t id) const {
  const auto found = m_series_data_list.find(id);
  return found == m_series_data_list.end() ? nullptr : found->second;
}

Ptr<const AvatarSeriesCompleteCsvData> AvatarSeriesContainer::getSeriesCompleteByPartId(
    int32_t partId) const {
  for (const auto& [id, series] : datacontainer()) {
    if (std::ranges::count(series->parts_ids, partId) > 0) return series;
  }
  return nullptr;
}

void AvatarSeriesContainer::readCompleteRow(CSV& row) {
  using Series = AvatarSeriesCompleteCsvData;
  Series series;
  row.read(series.id, series.name, series.parts_ids);
  for (std::optional<Series::CompleteReward>& reward : series.rewards) {
    // An empty reward takes one column, not three.
    if (row.isParamEmpty()) {
      row.nextParam();
    } else {
      // Takes three columns, so a row with its first and last rewards filled and the middle one
      // empty uses 3 + 1 + 3 = 7.
      reward = row.readRow<Series::CompleteReward>();
    }
  }
  add(series.id, series);
}

void AvatarSeriesContainer::readSeriesRow(CSV& row) {
  const auto series = makePtr<AvatarSeriesCsvData>(row.readRow<AvatarSeriesCsvData>());
  // When an id is repeated, the first row stays.
  m_series_data_list.try_emplace(series->id, series);
}
