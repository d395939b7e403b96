#include "ui/windows/back_key_listeners.h"

namespace ui {

void BackKeyListeners::add(const Object* owner, Listener listener) {
  m_entries.push_back({owner->objectId(), std::move(listener)});
}

void BackKeyListeners::raise(const Object* owner) {
  const auto found = std::ranges::find(m_entries, owner->objectId(), &Entry::owner);
  if (found != m_entries.end()) std::rotate(found, found + 1, m_entries.end());
}

void BackKeyListeners::removeAll(const Object* owner) {
  std::erase_if(m_entries, [&](const Entry& entry) { return entry.owner == owner->objectId(); });
}

// Over a copy: a listener may open, close or destroy others as it takes the key.
bool BackKeyListeners::operator()() const {
  const std::vector<Entry> entries = m_entries;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const Listener& listener = entry->listener;
    if (!listener.take || !listener.is_open()) continue;
    listener.take();
    return true;
  }
  return false;
}

}  // namespace ui
