/*
 * Sorts gacha records into categories and, inside these, groups, then answers lookups by walking
 * the lists in order, so the first match wins. Initialize has to run before the lookups find
 * anything, and each run empties the lists first. Pointers to a category, a group or a group's
 * list reach into those lists and must not be kept across another Initialize. The functions at the
 * end work apart from this: they turn the draw reply and play type held by GachaMgr into what the
 * reveal shows.
 */
#include "gacha/gacha_selector.h"

#include "gacha/gacha_mgr.h"

using proto::GachaInfo;

bool GachaSelector::GroupData::Add(const Ptr<GachaInfo>& gacha_info) {
  // The lookup by id comes last and keeps a gacha id unique within its group: a later record with
  // the same id is refused and the first one stays.
  if (!gacha_info || gacha_info->groupid != groupid || Get(gacha_info->gachaid)) return false;
  gacha_info_list.push_back(gacha_info);
  return true;
}

Ptr<GachaInfo> GachaSelector::GroupData::Get(int32_t gachaid) const {
  const auto found = std::ranges::find_if(gacha_info_list, [gachaid](const Ptr<GachaInfo>& gacha) {
    return gacha->gachaid == gachaid;
  });
  return found == gacha_info_list.end() ? nullptr : *found;
}

bool GachaSelector::CategoryData::Add(const Ptr<GachaInfo>& gacha_info) {
  if (!gacha_info || gacha_info->category_num != category_info.category_num) return false;
  // Existing groups are tried before a new one is opened, so groups stand in the order in which
  // their first gachas came. Different gachas with group ids 7, 3, 7 give group 7 with two gachas,
  // then group 3 with one.
  for (GroupData& group : group_data_list) {
    if (group.Add(gacha_info)) return true;
  }
  group_data_list.emplace_back(gacha_info->groupid).Add(gacha_info);
  return true;
}

const GachaSelector::GroupData* GachaSelector::CategoryData::GetGroupData(int32_t groupid) const {
  const int32_t index = GetGroupDataIdx(groupid);
  return index < 0 ? nullptr : &group_data_list.at(index);
}

int32_t GachaSelector::CategoryData::GetGroupDataIdx(int32_t groupid) const {
  const auto found = std::ranges::find(group_data_list, groupid, &GroupData::groupid);
  return found == group_data_list.end() ? -1
                                        : static_cast<int32_t>(found - group_data_list.begin());
}

Ptr<GachaInfo> GachaSelector::CategoryData::GetGachaInfo(int32_t gachaid) const {
  for (const GroupData& group : group_data_list) {
    if (Ptr<GachaInfo> found = group.Get(gachaid)) return found;
  }
  return nullptr;
}

void GachaSelector::place(const Ptr<GachaInfo>& gacha) {
  for (CategoryData& category : categoryDataList) {
    if (category.Add(gacha)) return;
  }
}

bool GachaSelector::Initialize(const Ptr<proto::GachaShowReceiveData>& gacha_data) {
  categoryDataList.clear();
  if (!gacha_data) return false;
  // The order of these steps matters: place only fills categories that exist already, and the
  // empty ones can be told apart only after every gacha has been placed. Category indices
  // therefore count just the categories that have groups.
  for (const proto::GachaCategoryInfo& category : gacha_data->gacha_category_list)
    categoryDataList.emplace_back(category);
  for (const Ptr<GachaInfo>& gacha : gacha_data->gacha_list) place(gacha);
  std::erase_if(categoryDataList,
                [](const CategoryData& category) { return category.group_data_list.empty(); });
  return true;
}

bool GachaSelector::Initialize(const std::vector<Ptr<GachaInfo>>* gacha_infos) {
  categoryDataList.clear();
  if (!gacha_infos) return false;
  // The records are the ones the catalogue holds too: they keep their own categories, and are
  // grouped here whatever those are.
  CategoryData& category = categoryDataList.emplace_back(proto::GachaCategoryInfo{});
  for (const Ptr<GachaInfo>& gacha : *gacha_infos) {
    if (gacha && std::ranges::none_of(category.group_data_list,
                                      [&](GroupData& group) { return group.Add(gacha); }))
      category.group_data_list.emplace_back(gacha->groupid).Add(gacha);
  }
  // An empty list also gives true, and leaves the one category in place without groups.
  return true;
}

const GachaSelector::CategoryData* GachaSelector::GetCategoryData(int32_t index) const {
  return index >= 0 && index < GetGachaCategoryNum() ? &categoryDataList.at(index) : nullptr;
}

Ptr<GachaInfo> GachaSelector::FindGachaInfoFromGachaID(int32_t gacha_id) const {
  for (const CategoryData& category : categoryDataList) {
    if (Ptr<GachaInfo> found = category.GetGachaInfo(gacha_id)) return found;
  }
  return nullptr;
}

const std::vector<Ptr<GachaInfo>>* GachaSelector::FindGachaInfoFromGroupID(int32_t group_id) const {
  for (const CategoryData& category : categoryDataList) {
    if (const GroupData* group = category.GetGroupData(group_id)) return &group->gacha_info_list;
  }
  return nullptr;
}

// Gives the position as a pair, for use with GetCategoryData and then its group list. If the group
// is the third of the second category, the pair is 1 and 2.
bool GachaSelector::GetGroupDataIdx(int32_t groupid, int32_t& category_idx,
                                    int32_t& group_idx) const {
  for (int32_t i = 0; i < GetGachaCategoryNum(); ++i) {
    const int32_t found = categoryDataList[i].GetGroupDataIdx(groupid);
    if (found < 0) continue;
    category_idx = i;
    group_idx = found;
    return true;
  }
  return false;
}

namespace {

bool isDravelVariant(const Ptr<GachaInfo>& gacha) {
  return gacha->dravel_type != GACHA_DRAVEL_SELECT_TYPE::NULL_ && gacha->user_select_max == 0;
}

}  // namespace

bool GachaSelector::IsDravelGachaGroup(int32_t group_id) const {
  const auto* gachas = FindGachaInfoFromGroupID(group_id);
  return gachas && std::ranges::any_of(*gachas, isDravelVariant);
}

bool GachaSelector::IsDravelGachaGroup(int32_t group_id, int32_t gacha_num) const {
  const auto* gachas = FindGachaInfoFromGroupID(group_id);
  // One and the same gacha must meet both conditions. A group with a commander-type draw of 1 and
  // a plain draw of 10 answers false for 10.
  return gachas && std::ranges::any_of(*gachas, [gacha_num](const Ptr<GachaInfo>& gacha) {
           return isDravelVariant(gacha) && gacha->card_num_max == gacha_num;
         });
}

namespace {

Ref<GachaMgr> manager() { return ServiceLocator<GachaMgr>::Instance(); }

}  // namespace

namespace gacha {

// `is_after` matters for just three values, the ones isGachaEffectChange lists, so the two must be
// changed together. SUPER_ULTRA, for example, shows SUPERRARE first and ULTRARARE after the
// change, while SPHR_RARE shows SUPERRARE both times. Values without a case are shown as they are.
GACHA_EXPECTANCY GachaDefs::cnvGachaExpectancy2GachaEffectExpectancy(GACHA_EXPECTANCY expectancy,
                                                                     bool is_after) {
  using enum GACHA_EXPECTANCY;
  switch (expectancy) {
    case EXRARE: return QUORVEXRARE;
    case SPHR_NORMAL: return NORMAL;
    case SPHR_RARE: return SUPERRARE;
    case SPHR_QUORVEXRARE: return QUORVEXRARE;
    case SUPER_ULTRA: return is_after ? ULTRARARE : SUPERRARE;
    case SUPER_LEGEND: return is_after ? LEGEND : SUPERRARE;
    case EX_LEGEND: return is_after ? LEGEND : QUORVEXRARE;
    default: return expectancy;
  }
}

GACHA_EXPECTANCY GachaDefs::getGachaEffectExpectancy(bool is_after) {
  const Ref<GachaMgr> gachas = manager();
  if (!gachas || !gachas->gachaPlayReceiveData) return GACHA_EXPECTANCY::sizeof_GACHA_EXPECTANCY;
  return cnvGachaExpectancy2GachaEffectExpectancy(gachas->gachaPlayReceiveData->expectancy,
                                                  is_after);
}

// Without a manager both this and isGachaPlayMulti are false, so neither can stand for the
// negation of the other.
bool GachaDefs::isGachaPlaySingle() {
  return manager() && manager()->gachaPlayType == GACHA_PLAY_TYPE::SINGLE;
}

bool GachaDefs::isGachaPlayMulti() {
  return manager() && manager()->gachaPlayType == GACHA_PLAY_TYPE::MULTI;
}

bool GachaDefs::isGachaEffectChange(GACHA_EXPECTANCY expectancy) {
  using enum GACHA_EXPECTANCY;
  return expectancy == SUPER_ULTRA || expectancy == SUPER_LEGEND || expectancy == EX_LEGEND;
}

bool GachaDefs::isGachaEffectChange() {
  const Ref<GachaMgr> gachas = manager();
  return gachas && gachas->gachaPlayReceiveData &&
         isGachaEffectChange(gachas->gachaPlayReceiveData->expectancy);
}

}  // namespace gacha

bool GachaInfoExtension::IsInService(const GachaInfo& info) {
  return info.is_stepup_price != 0 || info.is_daily_first != 0;
}
