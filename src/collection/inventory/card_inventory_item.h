#pragma once

#include "cards/list/card_inventory_settings.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"

namespace card_inve {
class CardInventory;
class CardInventoryUpdater;
}  // namespace card_inve

namespace ui::card {

// One entry of the inventory: the icon of its card, sphere or buddy, with the order in which it
// was picked. A tap picks it by the rule of the list's state; a press held 0.3 s opens its detail
// view, or, on a stacked material, keeps picking copies of it.
class CardInventoryItem : public common::DynamicListItem {
 public:
  NAMED_ENUM(SELECTABLE_TYPE, int32_t, SELECTABLE, CANNOT_SELECT, CANNOT_SELECT_DOUBLE_ROUND_KNIGHT,
             CANNOT_SELECT_FIVE_SUMMON_KNIGHT);

  static constexpr float INTERVAL_TIME = 0.05f;
  static constexpr int32_t DRAG_EXEC_COUNT_BORDER = 20;
  static constexpr float LONG_PRESS_TIME = 0.3f;
  static constexpr float CANCEL_DISTANCE = 10;

  // What the entry under this item is, by the current view.
  static std::optional<CardIDPair> pairAt(int32_t list_index);
  // Whether an entry may be picked in a state kind, by the current view and selection.
  static SELECTABLE_TYPE GetSelectableType(::card_inve::InventoryStateKind kind, int64_t uniqid,
                                           int32_t id);
  static bool IsNowSelected(int64_t uniqid, int32_t id);
  // Whether the entry is the base of the experience fusion; a stacked card never is.
  static bool IsBaseSelect(int64_t uniqid, int32_t cardid);

  bool isSelectable() const { return selectableType == SELECTABLE_TYPE::SELECTABLE; }

  void onDestroyed() override;
  void notifyClick(bool is_click) override;
  void notifyMouseOver() override;
  void notifyMouseOut() override;
  void notifyPress(bool is_press) override;
  void notifyRelease(bool is_release) override;
  void notifyScroll() override;
  bool updateItem() override;

  // False while an icon is missing.
  bool CanUpdateItem();
  // Whether the list's scene is there and has been opened once.
  bool HasOopenedInverntory();
  // The marks of the state kind, one set of them each.
  void SetCardIcon(int64_t uniqid, int32_t cardid);
  void SetInventoryIconDisplay(int64_t uniqid, int32_t cardid);
  void SetExpBaseSelectIconDisplay(int64_t uniqid, int32_t cardid);
  void SetExpMaterialSelectIconDisplay(int64_t uniqid, int32_t cardid);
  void SetEvoBaseSelectIconDisplay(int64_t uniqid, int32_t cardid);
  void SetEvoMaterialSelectIconDisplay(int64_t uniqid, int32_t cardid);
  void SetDeckAllEditIconDisplay(int64_t uniqid, int32_t cardid, bool is_support);
  void SetDeckOneEditIconDisplay(int64_t uniqid, int32_t cardid, bool is_support);
  void SetSellSelectIconDisplay(int64_t uniqid, int32_t cardid);
  void SetExchangeIconDisplay(int64_t uniqid, int32_t cardid);
  void SetDisassemblySelectIconDisplay(int64_t uniqid, int32_t cardid);
  void SetAutoFusionSelectIconDisplay(int64_t uniqid, int32_t cardid);
  void SetAutoLoveUpSelectIconDisplay(int64_t uniqid, int32_t cardid);
  // The size of a stack, and how many of it are picked; both 0 for any other card.
  void SettingsStackCard(int64_t uniqid, int32_t cardid);
  void SetSphereIcon(int64_t uniqid, int32_t sphrid);
  void SetBuddyIcon(int64_t uniqid, int32_t buddyid);

  // The commander types whose remembered decks use the entry, as bits of `EquipDravelTypeMask`,
  // while the list marks them; 0 otherwise. Cards are marked only in the support deck edits.
  static int32_t equipMask(::card_inve::InventoryStateKind kind, const Ptr<proto::CardInfo>& card);
  static int32_t equipMask(const Ptr<proto::SphrInfo>& sphere);
  static int32_t equipMask(const Ptr<proto::BuddyInfo>& buddy);
  // Redraws the commander marks alone, with their animation.
  void ChangeViewExDeckEquip();

  static constexpr std::string_view EVOLUTION_MARK_NAME = "ef_Cmn_EvolutionMark00";
  // The mark of an entry that can evolve now, while an evolution base is being chosen.
  Ref<SceneObject> evolutionMark() const { return evolutionPossibleEffect; }
  // Takes a mark that has just been created, unless the cell has one already.
  void onEvolutionMarkLoaded(Ref<SceneObject> effect);
  // Whether the whole cell lies within the clipped view of its list.
  bool liesInView() const;

 protected:
  void onFirstFrame() override;
  void onFrame() override;

 private:
  // Makes an icon under `link` unless the cell has one; it arrives as a picture for the cell to
  // show, and the cell draws once all three are there.
  template <class Icon>
  void makeIcon(Ref<Icon>& icon, std::string_view icon_template, const Ref<SceneObject>& link);
  void adoptIcon(common::CardIcon20_00& icon);
  void adoptIcon(common::Sphere20_00& icon) const;
  void adoptIcon(common::BuddyIcon20_00& icon);
  // The icons bring touch areas of their own: only the cell's takes touches.
  void takeTouchesAlone() const;
  // `source` is the entry's place among the view's records, which the filter names. Each says
  // whether there was an entry to show.
  bool showCard(const Ptr<proto::CardInfo>& card, int32_t source,
                const CardInventorySettings& settings);
  bool showSphere(const Ptr<proto::SphrInfo>& sphere, const CardInventorySettings& settings);
  bool showBuddy(const Ptr<proto::BuddyInfo>& buddy, const CardInventorySettings& settings);
  // The scene that holds the list; nothing without one.
  Ref<::card_inve::CardInventory> inventory();
  static bool raisesBaseFame(const proto::CardInfo& card);
  void stopPress() { isOver = isPress = false; }
  // Creates the evolution mark when there is none, or removes it.
  void SetEvolutionMark(bool is_possible);
  // An effect is drawn past the list's clipping, so a mark shows only while its cell is in view.
  void fitEvolutionMarkToView();

  // Holds the card and sphere icons, and the evolution mark over them.
  Ref<SceneObject> cardIconLink;
  Ref<SceneObject> buddyIconLink;
  Ref<::card_inve::CardInventory> inventoryInstance;
  // The scene's list driver, told of every change to the selection.
  Ref<::card_inve::CardInventoryUpdater> inventoryUpdater;
  // Made by the cell under its links.
  Ref<common::CardIcon20_00> cardIcon;
  Ref<common::Sphere20_00> sphereIcon;
  Ref<common::BuddyIcon20_00> buddyIcon;
  Ref<SceneObject> evolutionPossibleEffect;
  SELECTABLE_TYPE selectableType = SELECTABLE_TYPE::SELECTABLE;
  bool isOver = false;
  bool isPress = false;
  // The card stands among the support cards of the deck being edited.
  bool isSupport = false;
  int32_t m_drag_exec_count = 0;
  float m_interval_time = 0;
  Vec3 pressPos{};
  COMPONENT(CardInventoryItem, DynamicListItem,
            BIND(cardIconLink, buddyIconLink, inventoryInstance));
};

}  // namespace ui::card
