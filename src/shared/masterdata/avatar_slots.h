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

// One bit for each slot, and for each `DRAVEL_TYPE`.
using SlotMask = int32_t;
using DravelTypeMask = int32_t;
inline constexpr SlotMask kAllSlots = 0xffff;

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
