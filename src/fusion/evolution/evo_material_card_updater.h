#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "fusion/select/display_updaters.h"
#include "shared/masterdata/card_tables.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/icons/sphere_icons.h"

namespace ui::cardinfo {
class CardInfoStatus;
}
namespace ui::sphrinfo {
class SphrInfoCost;
}

// The material slots of a card's evolution: what each needs, how many the player holds, and which
// of them is chosen. It also chooses the materials of all three kinds of base when asked.
class EvoMaterialCardUpdater : public OZMComponent {
 public:
  static constexpr std::string_view KnightsEvoIconSproteNameString = "Deck_CardIcon";
  static constexpr std::string_view GodEvoIconSproteNameString = "Fusion_Fame";

  void onCreate() override;
  void onDestroyed() override;

  void UpdateMaterialDisp();
  void UpdateMaterial() { UpdateMaterialDisp(); }
  void AutoSetMaterial();
  // The entry that the player picked in the material list of a sphere or a buddy.
  int32_t GetSphereMaretialIndex() const;
  int32_t GetBuddyMaretialIndex() const;
  bool IsSphereMaretialScrollEnd() const;
  bool IsBuddyMaretialScrollEnd() const;

 private:
  void AutoSetCardMaterial();
  void AutoSetSphereMaterial();
  void AutoSetBuddyMaterial();
  // Each draws the slots of the base card's chosen evolution, and nothing without it.
  void NormalEvoDisp();
  void KnightsEvoDisp() { NormalEvoDisp(); }
  void LimitEvoDisp() { NormalEvoDisp(); }
  void GodEvoDisp();
  void AlchemistEvoDisp();
  void hideSlot(size_t i, bool show_backdrop);
  // Leaves no slot showing what it showed for another base or form.
  void hideSlots();
  // The list of the base's kind shows one item for each material entry.
  void GearMaterialDisp(const Ref<ui::common::DynamicPicker>& list);
  void onCardIconMade(size_t slot, Ref<SceneObject> made);
  void onItemIconMade(size_t slot, Ref<SceneObject> made);
  // Every slot has had both of its icons answered, made or not.
  bool iconsArrived() const { return m_icons_pending == 0; }

  std::vector<Ref<SceneObject>> materialLinkSlots;
  std::vector<Ref<Label>> materialHaveLabels;
  std::vector<Ref<SceneObject>> materialBackObject;
  std::vector<Ref<Sprite>> iconObjects;
  Ref<SceneObject> cardMaterialObject;
  Ref<ui::common::DynamicPicker> sphereMaterialList, buddyMaterialList;
  // One for each slot; empty where its template gave nothing.
  std::vector<Ref<SceneObject>> materialCardIconList;
  std::vector<Ref<SceneObject>> materialItemIconList;
  int32_t m_icons_pending = 0;
  COMPONENT(EvoMaterialCardUpdater, OZMComponent,
            BIND(materialLinkSlots, materialHaveLabels, materialBackObject, iconObjects,
                 cardMaterialObject, sphereMaterialList, buddyMaterialList),
            HANDLERS(UpdateMaterial));
};

// One form that the base card can evolve into.
class EvoListItem : public ui::common::DynamicPickerItem {
 public:
  void onCreate() override;
  bool updateItem() override;

 private:
  void ErrorDisplay();
  // A base without a form to take, or an evolution into a card that the tables lack, says so
  // where the form would be.
  void NoFormDisplay();
  void SetBGDisp(EVOLUTION_TYPE evo_type);
  void SetCostDisp(const CardCsvData& evo_card_data);

  Ref<ui::cardinfo::CardInfoStatus> status;
  Ref<Sprite> bgSprite;
  Ref<ui::common::CardIcon20_00> cardIcon;
  Ref<SceneObject> cardIconLink, noBaseCardIconObj, cautionObj, costIcon;
  Ref<Label> cautionLabel, noBaseCardLabel;
  Ref<ui::common::NumberTipSpriteLong> costNum;
  COMPONENT(EvoListItem, DynamicPickerItem,
            BIND(status, bgSprite, cardIconLink, noBaseCardIconObj, cautionObj, costIcon,
                 cautionLabel, costNum),
            BIND_OPTIONAL(noBaseCardLabel));
};

// The sphere that the base sphere becomes, with its normal or its divine skill.
class EvoSphereListItem : public ui::common::DynamicPickerItem {
 public:
  NAMED_ENUM(SPHERE_SKILL_TYPE, int32_t, NONE, NORMAL, DIVINE);

  void onCreate() override;
  bool updateItem() override;

 private:
  void ErrorDisplay();
  void UpdateSkill(SPHERE_SKILL_TYPE skill_type);
  void UpdateUseCondition();
  void onClickNormalSkill() { UpdateSkill(SPHERE_SKILL_TYPE::NORMAL); }
  void onClickBonusSkill() { UpdateSkill(SPHERE_SKILL_TYPE::DIVINE); }

  SPHERE_SKILL_TYPE skillType = SPHERE_SKILL_TYPE::NONE;
  int32_t evoSphereID = 0;
  Ref<Label> skillLabel, skillConditionLabel;
  Ref<Sprite> baseImg;
  // The item's backdrop, which stays as the template draws it.
  Ref<Sprite> bgSprite;
  Ref<ui::common::Sphere20_00> sphereIcon;
  Ref<SceneObject> cardIconLink, noBaseCardIconObj, costIcon;
  Ref<ui::sphrinfo::SphrInfoCost> costNum;
  COMPONENT(EvoSphereListItem, DynamicPickerItem,
            BIND(skillLabel, skillConditionLabel, baseImg, bgSprite, cardIconLink,
                 noBaseCardIconObj, costIcon, costNum),
            HANDLERS(onClickNormalSkill, onClickBonusSkill));
};

// The base slot: a tap chooses the base, a hold shows it.
class EvoFusionBaseSlot : public OZMComponent {
 public:
  void onFrame() override;

 private:
  void OnPressIcon(Ref<SceneObject> button);
  void OnReleaseIcon(Ref<SceneObject>) { isPressed = false; }
  void OnClickIcon(Ref<SceneObject> button);

  bool isPressed = false;
  bool isOpenInventory = false;
  COMPONENT(EvoFusionBaseSlot, OZMComponent, HANDLERS(OnPressIcon, OnReleaseIcon, OnClickIcon));
};

// One material slot: a tap chooses its material, a hold that does not move shows it.
class EvoFusionMaterialSlot : public OZMComponent {
 public:
  void onCreate() override;
  void onFrame() override;

 private:
  void OnPressIcon(Ref<SceneObject> button);
  void OnReleaseIcon(Ref<SceneObject>) { isPressed = false; }
  void OnClickIcon(Ref<SceneObject> button);
  bool hasMoved() const;

  // The list item that holds the icon in a sphere's or a buddy's material list.
  int32_t listIndex() const;

  int32_t materialIndex = 0;
  Ref<ui::common::DynamicPickerItem> parentItem;
  bool isPressed = false;
  bool isOpenInventory = false;
  Vec3 pressPos{};
  COMPONENT(EvoFusionMaterialSlot, OZMComponent, BIND(materialIndex), BIND_OPTIONAL(parentItem),
            HANDLERS(OnPressIcon, OnReleaseIcon, OnClickIcon));
};

// The small picture of the base: a card, sphere or buddy icon by the kind of the base, made under
// the link slots when the component starts. A base given before its icon has arrived shows on
// arrival.
class EvoBaseCardUpdater : public BaseCardUpdater {
 public:
  void onDestroyed() override;
  void onCreate() override;
  void UpdateBaseCard(int64_t base_uniqid) override;

 private:
  COMPONENT(EvoBaseCardUpdater, BaseCardUpdater, BIND(buddyLinkSlot));
};
