#pragma once

#include "net/api/gacha/catalogue.h"
#include "net/api/gacha/draw.h"

// The catalogue sorted into categories, the tabs of the gacha screen, and groups, its entries. The
// gachas of a group are its draw variants, such as a single and a multiple draw.
class GachaSelector {
 public:
  struct GroupData {
    int32_t groupid = 0;
    // The catalogue's own records, shared rather than copied.
    std::vector<Ptr<proto::GachaInfo>> gacha_info_list;

    explicit GroupData(int32_t _groupid) : groupid(_groupid) {}
    // False for no gacha, another group's gacha, or one that is here already.
    bool Add(const Ptr<proto::GachaInfo>& gacha_info);
    Ptr<proto::GachaInfo> Get(int32_t gachaid) const;
  };

  struct CategoryData {
    proto::GachaCategoryInfo category_info;
    std::vector<GroupData> group_data_list;

    explicit CategoryData(proto::GachaCategoryInfo _category_info)
        : category_info(_category_info) {}
    // False for no gacha, or a gacha of another category.
    bool Add(const Ptr<proto::GachaInfo>& gacha_info);
    const GroupData* GetGroupData(int32_t groupid) const;
    int32_t GetGroupDataIdx(int32_t groupid) const;
    Ptr<proto::GachaInfo> GetGachaInfo(int32_t gachaid) const;
  };

  // Categories without gachas are left out, and so are gachas without a category.
  bool Initialize(const Ptr<proto::GachaShowReceiveData>& gacha_data);
  // One category, number 0, of them all, as the result of a draw lists them; the caller's records
  // are left as they are. False without a list.
  bool Initialize(const std::vector<Ptr<proto::GachaInfo>>* gacha_infos);

  int32_t GetGachaCategoryNum() const { return static_cast<int32_t>(categoryDataList.size()); }
  const CategoryData* GetCategoryData(int32_t index) const;
  Ptr<proto::GachaInfo> FindGachaInfoFromGachaID(int32_t gacha_id) const;
  bool IsExistsGachaInfo(int32_t gacha_id) const {
    return FindGachaInfoFromGachaID(gacha_id) != nullptr;
  }
  const std::vector<Ptr<proto::GachaInfo>>* FindGachaInfoFromGroupID(int32_t group_id) const;
  // Leaves the out values alone when no category has the group.
  bool GetGroupDataIdx(int32_t groupid, int32_t& category_idx, int32_t& group_idx) const;
  // A group of commander-type variants, which the player picks among; select-type ones are not.
  bool IsDravelGachaGroup(int32_t group_id) const;
  bool IsDravelGachaGroup(int32_t group_id, int32_t gacha_num) const;

 private:
  void place(const Ptr<proto::GachaInfo>& gacha);

  std::vector<CategoryData> categoryDataList;
};

namespace gacha {

// The reveal's effect levels, and the play type of the draw in flight.
class GachaDefs {
 public:
  // The effect level that the reveal shows, before and after its change.
  static GACHA_EXPECTANCY cnvGachaExpectancy2GachaEffectExpectancy(GACHA_EXPECTANCY expectancy,
                                                                   bool is_after);
  // Of the draw reply held; `sizeof_GACHA_EXPECTANCY` without one.
  static GACHA_EXPECTANCY getGachaEffectExpectancy(bool is_after);
  static bool isGachaPlaySingle();
  static bool isGachaPlayMulti();
  // The reveal starts at one level and changes to another.
  static bool isGachaEffectChange(GACHA_EXPECTANCY expectancy);
  static bool isGachaEffectChange();
};

}  // namespace gacha

class GachaInfoExtension {
 public:
  // A step-up price or a first draw of the day applies.
  static bool IsInService(const proto::GachaInfo& info);
};
