/*
 * Compares callbacks and edits the handler lists of events. Each edit copies the current list,
 * changes the copy and puts it in place of the old one, which a running dispatch may still hold.
 */
#include "engine/core/event.h"

namespace engine {

bool CallbackBase::sameAs(const CallbackBase& other) const {
  if (m_target == other.m_target) return true;
  // Callbacks made separately are the same only when both bind one method of one owner; those with
  // an empty method key match only by sharing a target.
  return method() != MethodKey{} && method() == other.method() &&
         m_target->owner == other.m_target->owner;
}

void CallbackBase::adopt(Target* target, ObjectId owner, MethodKey method) {
  m_target.reset(target);
  target->owner = owner;
  target->method = method;
}

size_t MulticastBase::size() const {
  if (!m_handlers) return 0;
  return std::ranges::count_if(*m_handlers, [](const CallbackBase& one) { return bool(one); });
}

void MulticastBase::append(const CallbackBase& handler) {
  // An empty handler is not stored, so `set` with one just clears the event.
  if (!handler) return;
  Handlers handlers = m_handlers ? *m_handlers : Handlers();
  // Handlers that have died stay in the list, uncounted by `size`, until an addition sweeps them
  // out here.
  std::erase_if(handlers, [](const CallbackBase& one) { return !one; });
  handlers.push_back(handler);
  m_handlers = std::make_shared<const Handlers>(std::move(handlers));
}

void MulticastBase::removeAll(const Object* owner) {
  if (!m_handlers) return;
  Handlers handlers = *m_handlers;
  std::erase_if(handlers, [&](const CallbackBase& one) { return one.belongsTo(owner); });
  m_handlers = std::make_shared<const Handlers>(std::move(handlers));
}

void MulticastBase::removeSame(const CallbackBase& handler) {
  removeLast([&](const CallbackBase& one) { return one.sameAs(handler); });
}

void MulticastBase::removeMethod(const Object* owner, MethodKey method) {
  removeLast(
      [&](const CallbackBase& one) { return one.belongsTo(owner) && one.method() == method; });
}

void MulticastBase::removeLast(const std::function<bool(const CallbackBase&)>& matches) {
  if (!m_handlers) return;
  Handlers handlers = *m_handlers;
  const auto found = std::find_if(handlers.rbegin(), handlers.rend(), matches);
  if (found == handlers.rend()) return;
  // `base()` of a reverse iterator points one past the match, hence `prev`. Removing A from A, B,
  // A leaves A, B.
  handlers.erase(std::prev(found.base()));
  m_handlers = std::make_shared<const Handlers>(std::move(handlers));
}

}  // namespace engine
