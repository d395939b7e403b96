#pragma once

#include "engine/prelude.h"

namespace card_inve {

// Which list is shown. The names are parts of stored keys.
NAMED_ENUM(InventoryViewMode, int32_t, Normal, Material, Warehouse, Sphere, Buddy, Alchemist,
           sizeof_ViewMode);

// What the list is open for.
NAMED_ENUM(InventoryStateKind, int32_t, Inventory, ExpBaseSelect, ExpMaterialSelect,
           SphereExpMaterialSelect, BuddyExpMaterialSelect, EvoBaseSelect, EvoMaterialSelect,
           DeckEdit, DeckOneEdit, SupportDeckEdit, SupportDeckOneEdit, SellSelect, CardMoveSelect,
           Exchange, Disassembly, HowToGetCardSelect, SphereDeckOneEdit, SphereDeckEdit,
           BuddyDeckOneEdit, BuddyDeckEdit, AlchemistDeckOneEdit, AlchemistDeckEdit);

struct CardInventoryDefs {
  static constexpr int32_t CARD_MOVE_MAX = 100;

  // False until a list has been opened.
  static bool isInventoryViewMode(InventoryViewMode view_mode);
  static bool isInventoryStateKind(InventoryStateKind state_kind);

  // The inventory scene's page number, and back.
  static constexpr int32_t getInventoryViewKindBit(InventoryViewMode view_mode,
                                                   InventoryStateKind state_kind) {
    return toInt(view_mode) | toInt(state_kind) << kStateShift;
  }
  static constexpr InventoryStateKind getInventoryStateKindForBit(int32_t bit) {
    return static_cast<InventoryStateKind>(bit >> kStateShift);
  }

 private:
  static constexpr int32_t kStateShift = 8;
};

}  // namespace card_inve
