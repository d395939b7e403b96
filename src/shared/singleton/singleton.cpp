/*
 * Holds the plain single instances in one list in the order they were made, and empties it from
 * the back in the reset phase. Service objects are gathered under the root service's object, and a
 * destroyed component has its pending load callbacks dropped.
 */
#include "shared/singleton/singleton.h"

#include "engine/core/world.h"
#include "shared/singleton/asset_source.h"

namespace {

// Never destroyed: a manager's destructor must not run among those of static objects.
std::vector<std::unique_ptr<Object>>& instances() {
  static auto& list = *std::make_unique<std::vector<std::unique_ptr<Object>>>().release();
  return list;
}

void endAllInstances() {
  while (!instances().empty()) {
    // Off the list before it expires, so a `discard` of it from there finds nothing; an instance
    // made meanwhile is appended and ended by this same loop.
    const std::unique_ptr<Object> youngest = std::move(instances().back());
    instances().pop_back();
    youngest->expire();
  }
}

const FrameSystem kEndInstances(Phase::Reset, endAllInstances);

}  // namespace

namespace singleton {

void keep(std::unique_ptr<Object> instance) { instances().push_back(std::move(instance)); }

void discard(Object* instance) {
  const auto found = std::ranges::find(instances(), instance, &std::unique_ptr<Object>::get);
  if (found == instances().end()) return;
  retire(std::move(*found));
  instances().erase(found);
}

Ref<SceneObject> makeCarrier(const std::type_info& type) {
  const Ref<SceneObject> carrier = SceneObject::create(shortTypeName(type));
  carrier->surviveLoads();
  return carrier;
}

void adoptService(Ref<SceneObject> service) {
  service->setParent(ServiceLocator<ServiceLocatorRoot>::Instance()->object());
}

}  // namespace singleton

void ServiceLocatorRoot::pause() {
  for (const Ref<Component>& component : SceneObject::findComponents<Component>()) {
    // The cast gives nothing for other types, so the root is switched on and the rest off.
    if (component) component->set_enabled(bool(component.as<ServiceLocatorRoot>()));
  }
}

void OZMComponent::onDestroyed() {
  if (const Ref<AssetSource> loader = AssetSource::Instance()) loader->removeCallback(this);
}
