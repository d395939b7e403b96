#pragma once

#include "engine/prelude.h"

namespace chr {

// The places of a commander's body that a part can take.
NAMED_ENUM(Slot, int32_t, Invalid = -1, Head, UpperBody, LowerBody, Weapon, AccHead, AccBack,
           AccHip, Face, Universal_00, Universal_01, Universal_02, Universal_03, Internal_00,
           Internal_01, Internal_02, Internal_03, NumElements);
inline constexpr size_t kSlotCount = 16;
// The slots that a player dresses: `Head` to `AccHip`.
inline constexpr size_t kAvatarSlotCount = 7;

// One bit for each slot: `1 << slot`.
struct SlotMask {
  static constexpr int32_t None = 0, Head = 1 << 0, UpperBody = 1 << 1, LowerBody = 1 << 2,
                           Weapon = 1 << 3, AccHead = 1 << 4, AccBack = 1 << 5, AccHip = 1 << 6,
                           Face = 1 << 7, Universal_00 = 1 << 8, Universal_01 = 1 << 9,
                           Universal_02 = 1 << 10, Universal_03 = 1 << 11, Internal_00 = 1 << 12,
                           Internal_01 = 1 << 13, Internal_02 = 1 << 14, Internal_03 = 1 << 15,
                           All = 0xffff;
  constexpr SlotMask(int32_t bits = None) : bits(bits) {}
  constexpr operator int32_t() const { return bits; }
  int32_t bits;
};

// One bit for each commander type: `1 << DRAVEL_TYPE`.
struct DravelTypeMask {
  static constexpr int32_t None = 0, Mercenary = 1 << 1, Goldwarden = 1 << 2, Thief = 1 << 3,
                           Singer = 1 << 4, All = 0xffff;
  constexpr DravelTypeMask(int32_t bits = None) : bits(bits) {}
  constexpr operator int32_t() const { return bits; }
  int32_t bits;
};

struct Extension {
  static bool IsValid(Slot slot) { return slot > Slot::Invalid && slot < Slot::NumElements; }
  static SlotMask ToBitMask(Slot slot) { return IsValid(slot) ? 1 << toInt(slot) : 0; }
  static bool IsContain(SlotMask mask, Slot slot) { return (mask & ToBitMask(slot)) != 0; }
  // In ascending order.
  static std::vector<Slot> SlotsOf(SlotMask mask);
  // The lowest one, or `Invalid`.
  static Slot GetTargetSlot(SlotMask mask);
  // The slot's number in file names.
  static int32_t ToPartID(Slot slot);
  // A direct child of that name comes before any deeper one.
  static Ref<SceneObject> Find(Ref<SceneObject> object, std::string_view name, bool recursive);
};

}  // namespace chr
