#pragma once

#include "engine/widgets/label.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/parts/icons/sphere_icons.h"

namespace fusion {
class CardFusionDataPool;
}

// One material of a buddy's evolution: the buddy chosen for it, the one of the family still to be
// chosen, or a stacked material card, with how many the player has to spare. Item k shows slot k.
class EvoMaterialBuddyUpdaterListItem : public ui::common::DynamicPickerItem {
 public:
  void onCreate() override;
  bool updateItem() override;
  void notifySelect(bool selected) override;
  void UpdateMaterialDisp();

 private:
  void BuddyEvoDisp();

  std::vector<Ref<ui::common::CardIcon20_00>> materialCardIconList;
  std::vector<Ref<ui::common::BuddyIcon20_00>> materialBuddyIconList;
  std::vector<Ref<Label>> materialBuddyHaveLabels, materialNameLabels;
  std::vector<Ref<SceneObject>> materialBuddyBackObject;
  Ref<SceneObject> selectFrame;
  COMPONENT(EvoMaterialBuddyUpdaterListItem, DynamicPickerItem,
            BIND(materialCardIconList, materialBuddyIconList, materialBuddyHaveLabels,
                 materialNameLabels, materialBuddyBackObject, selectFrame));
};

// The same for a sphere's evolution, whose chosen sphere also shows its lock.
class EvoMaterialSphereUpdaterListItem : public ui::common::DynamicPickerItem {
 public:
  void onCreate() override;
  bool updateItem() override;
  void notifySelect(bool selected) override;
  void UpdateMaterialDisp();

 private:
  void SphereEvoDisp();

  std::vector<Ref<ui::common::CardIcon20_00>> materialCardIconList;
  std::vector<Ref<ui::common::Sphere20_00>> materialSphereIconList;
  std::vector<Ref<Label>> materialSphereHaveLabels, materialNameLabels;
  std::vector<Ref<SceneObject>> materialSphereBackObject;
  Ref<SceneObject> selectFrame;
  COMPONENT(EvoMaterialSphereUpdaterListItem, DynamicPickerItem,
            BIND(materialCardIconList, materialSphereIconList, materialSphereHaveLabels,
                 materialNameLabels, materialSphereBackObject, selectFrame));
};

// What the base buddy becomes: its next form with the burst skills before and after, or, past its
// last form, the item that the evolution gives instead.
class EvoBuddyListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void ErrorDisplay() {}

 private:
  void showSkills(const BuddyCsvData& row, const BuddyCsvData& next, int32_t level);
  void showItem(const BuddyCsvData& row);

  Ref<ui::common::BuddyIcon20_00> buddyIcon;
  Ref<ui::common::ItemIcon10_00> itemIcon;
  Ref<Label> infoLabel, buddyNameLabel, itemNameLabel, itemExpositionLabel;
  Ref<SceneObject> evoBuddyObj, evoItemObj;
  std::vector<Ref<Label>> beforeTurnLabel, beforeGaugeLabel, afterTurnLabel, afterGaugeLabel;
  std::vector<Ref<Animation>> changeTurnEffectObj, changeGaugeEffectObj;
  std::vector<Ref<ui::common::BurstSkillIcon>> skillIconImage;
  std::vector<Ref<SceneObject>> newImage;
  COMPONENT(EvoBuddyListItem, DynamicPickerItem,
            BIND(buddyIcon, itemIcon, infoLabel, buddyNameLabel, itemNameLabel, itemExpositionLabel,
                 evoBuddyObj, evoItemObj, beforeTurnLabel, beforeGaugeLabel, afterTurnLabel,
                 afterGaugeLabel, changeTurnEffectObj, changeGaugeEffectObj, skillIconImage,
                 newImage));
};

// A burst skill of the buddy's next form: held for a moment, it shows in the skill panel, which
// goes when the finger leaves.
class EvoFusionBuddySkillInfoSlot : public OZMComponent {
 public:
  void onFrame() override;

 private:
  void onMouseOver();
  void onMouseOut();

  int32_t materialIndex = 1;
  Ref<SceneObject> skillInfoPos;
  bool isPressed = false;
  Vec3 pressPos{};
  COMPONENT(EvoFusionBuddySkillInfoSlot, OZMComponent, BIND(materialIndex, skillInfoPos),
            HANDLERS(onMouseOver, onMouseOut));
};
