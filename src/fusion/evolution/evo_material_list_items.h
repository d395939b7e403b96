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
  void onDestroyed() override;
  bool updateItem() override;
  void UpdateMaterialDisp();

 private:
  void BuddyEvoDisp();
  void onCardIconMade(size_t p, Ref<SceneObject> made);
  void onBuddyIconMade(size_t p, Ref<SceneObject> made);

  std::vector<Ref<SceneObject>> materialCardLinkSlots, materialBuddyLinkSlots;
  std::vector<Ref<Label>> materialBuddyHaveLabels;
  std::vector<Ref<SceneObject>> materialBuddyBackObject;
  // One for each position, made under its link; empty until it has come, and for good where its
  // template gave nothing. The item draws once every one has answered, made or not.
  std::vector<Ref<SceneObject>> materialCardIconList;
  std::vector<Ref<SceneObject>> materialBuddyIconList;
  int32_t m_icons_pending = 0;
  COMPONENT(EvoMaterialBuddyUpdaterListItem, DynamicPickerItem,
            BIND(materialCardLinkSlots, materialBuddyLinkSlots, materialBuddyHaveLabels,
                 materialBuddyBackObject));
};

// The same for a sphere's evolution, whose chosen sphere also shows its lock. Both icons of a
// position lie under its one link.
class EvoMaterialSphereUpdaterListItem : public ui::common::DynamicPickerItem {
 public:
  void onCreate() override;
  void onDestroyed() override;
  bool updateItem() override;
  void UpdateMaterialDisp();

 private:
  void SphereEvoDisp();
  void onCardIconMade(size_t p, Ref<SceneObject> made);
  void onSphereIconMade(size_t p, Ref<SceneObject> made);

  std::vector<Ref<SceneObject>> materialSphereLinkSlots;
  std::vector<Ref<Label>> materialSphereHaveLabels;
  std::vector<Ref<SceneObject>> materialSphereBackObject;
  std::vector<Ref<SceneObject>> materialCardIconList;
  std::vector<Ref<SceneObject>> materialSphereIconList;
  int32_t m_icons_pending = 0;
  COMPONENT(EvoMaterialSphereUpdaterListItem, DynamicPickerItem,
            BIND(materialSphereLinkSlots, materialSphereHaveLabels, materialSphereBackObject));
};

// What the base buddy becomes: its next form with the burst skills before and after, or, past its
// last form, the item that the evolution gives instead.
class EvoBuddyListItem : public ui::common::DynamicPickerItem {
 public:
  void onCreate() override;
  bool updateItem() override;
  void ErrorDisplay() {}

 private:
  void showSkills(const BuddyCsvData& row, const BuddyCsvData& next, int32_t level);
  void showItem(const BuddyCsvData& row);
  template <class Icon>
  void onIconMade(Ref<Icon>* icon, const Ref<SceneObject>& link, std::string_view name,
                  Ref<SceneObject> made);

  Ref<SceneObject> buddyIconLink, itemIconLink;
  // The template's own icons, or ones made under the links.
  Ref<ui::common::BuddyIcon20_00> buddyIcon;
  Ref<ui::common::ItemIcon10_00> itemIcon;
  Ref<Label> infoLabel, itemNameLabel, itemExpositionLabel;
  Ref<SceneObject> evoBuddyObj, evoItemObj;
  std::vector<Ref<Label>> beforeTurnLabel, beforeGaugeLabel, afterTurnLabel, afterGaugeLabel;
  std::vector<Ref<Animation>> changeTurnEffectObj, changeGaugeEffectObj;
  std::vector<Ref<ui::common::BurstSkillImage>> skillIconImage;
  std::vector<Ref<SceneObject>> newImage;
  // The tints of a skill within reach, of one still out of reach, and of what the next form
  // brings; the template sets them.
  Color activeColor = kWhite;
  Color inactiveColor{0.5f, 0.5f, 0.5f, 1};
  Color gainColor{0.45f, 1, 0.45f, 1};
  COMPONENT(EvoBuddyListItem, DynamicPickerItem,
            BIND(buddyIconLink, itemIconLink, infoLabel, itemNameLabel, itemExpositionLabel,
                 evoBuddyObj, evoItemObj, beforeTurnLabel, beforeGaugeLabel, afterTurnLabel,
                 afterGaugeLabel, changeTurnEffectObj, changeGaugeEffectObj, skillIconImage,
                 newImage),
            BIND_OPTIONAL(activeColor, inactiveColor, gainColor));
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
