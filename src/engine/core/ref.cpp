/*
 * Keeps the table that tells whether an `ObjectId` still names a living object. A constructor
 * takes a slot from the free list, and `expire` gives it back with a new generation, so that ids
 * handed out earlier stop matching.
 */
#include "engine/core/ref.h"

namespace engine {
namespace {

// Plain values, so that objects with static storage may come and go in any order.
constexpr uint32_t kNoSlot = UINT32_MAX;
constexpr uint32_t kFirstCapacity = 4096;
uint32_t slotCapacity = 0;
uint32_t slotCount = 0;
uint32_t firstFreeSlot = kNoSlot;
size_t liveObjects = 0;

}  // namespace

ObjectId::Slot* ObjectId::s_slots = nullptr;

Object::Object() {
  auto& slots = ObjectId::s_slots;
  if (firstFreeSlot == kNoSlot) {
    if (slotCount == slotCapacity) {
      // Ids hold an index and not an address, so the table may move as it grows: 4096 slots, then
      // 8192.
      slotCapacity = std::max(kFirstCapacity, slotCapacity * 2);
      auto* larger = new ObjectId::Slot[slotCapacity];
      std::copy_n(slots, slotCount, larger);
      delete[] std::exchange(slots, larger);
    }
    slots[slotCount] = {nullptr, 1, kNoSlot};
    firstFreeSlot = slotCount++;
  }
  ObjectId::Slot& slot = slots[firstFreeSlot];
  m_objectId = {firstFreeSlot, slot.generation};
  firstFreeSlot = slot.nextFree;
  slot.object = this;
  ++liveObjects;
}

Object::~Object() { expire(); }

void Object::expire() {
  // An object expired early comes here again from its destructor, when its slot may already belong
  // to another.
  if (!alive()) return;
  ObjectId::Slot& slot = ObjectId::s_slots[m_objectId.slot];
  // Generation 0 is the empty handle's.
  slot = {nullptr, std::max(slot.generation + 1, 1u), firstFreeSlot};
  firstFreeSlot = m_objectId.slot;
  --liveObjects;
}

size_t Object::liveCount() { return liveObjects; }

}  // namespace engine
