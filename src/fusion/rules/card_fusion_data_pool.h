#pragma once

#include "cards/list/card_inventory_settings.h"
#include "net/api/cards/buddies.h"
#include "net/api/cards/card_fusion.h"
#include "net/api/cards/spheres.h"
#include "shared/masterdata/game_enums.h"
#include "shared/singleton/singleton.h"

namespace fusion {

// Which fusion made the stored result. A new pool holds 0, which names none: no result.
NAMED_ENUM(FusionResultType, int32_t, Exp = 1, Evolution = 2, SphereExp = 3, SphereEvolution = 4,
           BuddyExp = 5, BuddyEvolution = 6);

// What the player has chosen for a fusion, and what the last fusion gave back. Two selections
// live side by side: a base and materials for experience fusion, and a base, a future form and
// one slot per material for evolution. It only stores; the screens and checks decide.
class CardFusionDataPool : public TSingleton<CardFusionDataPool> {
 public:
  // A fusion scene is entered with the base's unique id and this, as its two page values.
  NAMED_ENUM(BASE_TYPE, int32_t, NONE, CARD, SPHERE, BUDDY);
  using SelectedData = CardInventorySettings::SelectedData;
  using UniqIds = std::vector<int64_t>;
  using Ids = std::vector<int32_t>;

  // Only the first entry of either base array counts. Each array property stores the array it is
  // given, and gives out the pool's own.
  UniqIds& expBaseUniqueIDArray() { return _expBaseUniqueIDArray; }
  const UniqIds& expBaseUniqueIDArray() const { return _expBaseUniqueIDArray; }
  void set_expBaseUniqueIDArray(UniqIds ids) { _expBaseUniqueIDArray = std::move(ids); }
  UniqIds& evoBaseUniqueIDArray() { return _evoBaseUniqueIDArray; }
  const UniqIds& evoBaseUniqueIDArray() const { return _evoBaseUniqueIDArray; }
  void set_evoBaseUniqueIDArray(UniqIds ids) { _evoBaseUniqueIDArray = std::move(ids); }
  // Per evolution material slot, kept the same length by their writers: the unique id put there
  // (0 when empty, stacked or an item), the id of what was put there, and the id asked for.
  UniqIds& evoMaterialUniqueIDArray() { return _evoMaterialUniqueIDArray; }
  const UniqIds& evoMaterialUniqueIDArray() const { return _evoMaterialUniqueIDArray; }
  void set_evoMaterialUniqueIDArray(UniqIds ids) { _evoMaterialUniqueIDArray = std::move(ids); }
  Ids& evoMaterialSelectCardIDArray() { return _evoMaterialSelectCardIDArray; }
  const Ids& evoMaterialSelectCardIDArray() const { return _evoMaterialSelectCardIDArray; }
  void set_evoMaterialSelectCardIDArray(Ids ids) { _evoMaterialSelectCardIDArray = std::move(ids); }
  Ids& evoMaterialCardIDArray() { return _evoMaterialCardIDArray; }
  const Ids& evoMaterialCardIDArray() const { return _evoMaterialCardIDArray; }
  void set_evoMaterialCardIDArray(Ids ids) { _evoMaterialCardIDArray = std::move(ids); }
  BASE_TYPE baseType() const { return _baseType; }
  void set_baseType(BASE_TYPE type) { _baseType = type; }

  int64_t expBaseUniqueID() const { return first(_expBaseUniqueIDArray); }
  int64_t evoBaseUniqueID() const { return first(_evoBaseUniqueIDArray); }
  // Either also forgets the kind of the base, whatever the other selection holds.
  void ClearExpBaseArray();
  void ClearEvoBaseArray();

  // In the order of choosing: box and warehouse cards, stacked cards once per copy, spheres and
  // buddies. The list is the pool's own; the array forms copy.
  std::vector<SelectedData>& expMaterialList() { return _expMaterialList; }
  const std::vector<SelectedData>& expMaterialList() const { return _expMaterialList; }
  void set_expMaterialList(const std::vector<SelectedData>& list) { _expMaterialList = list; }
  std::vector<SelectedData> expMaterialArray() const { return _expMaterialList; }
  void set_expMaterialArray(const std::vector<SelectedData>& array) { _expMaterialList = array; }
  bool IsExistMaterialSphere() const;
  bool IsExistMaterialBuddy() const;
  // An index out of range changes nothing.
  void RemoveExpMaterial(int32_t mat_idx);
  void ClearExpMaterialArray() { _expMaterialList.clear(); }

  bool IsSetBase() const { return _baseType != BASE_TYPE::NONE; }
  bool IsBaseCard() const { return _baseType == BASE_TYPE::CARD; }
  bool IsBaseSphere() const { return _baseType == BASE_TYPE::SPHERE; }
  bool IsBaseBuddy() const { return _baseType == BASE_TYPE::BUDDY; }
  // The experience base is an alchemist's card that is still owned.
  bool IsSelectableBaseAlchemist() const;

  // Drops the slot from all three material arrays; an index out of range changes nothing.
  void RemoveEvoMaterial(int32_t mat_idx);
  void ClearEvoMaterialArray();
  // A knights' evolution is presented as a god evolution.
  EVOLUTION_TYPE evolutionEffectType() const;

 private:
  static int64_t first(const UniqIds& ids) { return ids.empty() ? 0 : ids.front(); }

  UniqIds _expBaseUniqueIDArray;
  UniqIds _evoBaseUniqueIDArray;
  std::vector<SelectedData> _expMaterialList;
  UniqIds _evoMaterialUniqueIDArray;
  Ids _evoMaterialSelectCardIDArray;
  Ids _evoMaterialCardIDArray;

 public:
  int32_t evoMaterialSelectIndex = 0;
  int32_t selectEvoFutureIndex = 0;

 private:
  BASE_TYPE _baseType = BASE_TYPE::NONE;

 public:
  // The last fusion, for the result scene.
  int32_t useMaterialNum = 0;
  Ptr<proto::CardFusion2ReceiveData> _exp_fusion_receive_data;
  Ptr<proto::CardEvolutionReceiveData> evoFusionReceiveData;
  Ptr<proto::SphrFusion2ReceiveData> sphereExpFusionReceiveData;
  Ptr<proto::SphrEvolutionReceiveData> sphereEvoFusionReceiveData;
  Ptr<proto::BuddyFusionReceiveData> buddyExpFusionReceiveData;
  Ptr<proto::BuddyEvolutionReceiveData> buddyEvoFusionReceiveData;
  // Copies of the base taken before the reply was applied.
  Ptr<proto::SphrInfo> _exp_old_sphere_info;
  Ptr<proto::BuddyInfo> _exp_old_buddy_info;
  Ptr<proto::CardInfo> _evo_old_card_info;
  Ptr<proto::SphrInfo> _evo_old_sphere_info;
  Ptr<proto::BuddyInfo> _evo_old_buddy_info;
  FusionResultType fusionResultType{};
  EVOLUTION_TYPE evolutionType = EVOLUTION_TYPE::NORMAL;
};

}  // namespace fusion
