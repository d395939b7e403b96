/*
 * Passes an object's pointer notices on to other code: the header's handlers all end in `relay`,
 * which drops any notice but the chosen trigger and sends the rest as a message by name.
 */
#include "engine/input/relays.h"

namespace engine {

REGISTER_COMPONENT(ButtonMessage);
REGISTER_COMPONENT(PointerEvents);

// `includeChildren` keeps its default, so a caller whose message should reach the target's
// children sets it on the result.
Ref<ButtonMessage> ButtonMessage::add(Ref<SceneObject> source, Trigger trigger,
                                      Ref<SceneObject> target, std::string_view functionName) {
  const Ref<ButtonMessage> relay = source->addComponent<ButtonMessage>();
  relay->trigger = trigger;
  relay->target = target;
  relay->functionName = functionName;
  return relay;
}

void ButtonMessage::relay(Trigger notice) {
  if (notice != trigger || !enabled() || functionName.empty()) return;
  const Ref<SceneObject> receiver = target ? target : object();
  // Its own object hears the pointer's notices already; sending one again would never end.
  if (receiver == object() && componentType().findHandler(functionName)) return;
  if (includeChildren) {
    receiver->broadcastMessage(functionName, object());
  } else {
    receiver->sendMessage(functionName, object());
  }
}

Ref<PointerEvents> PointerEvents::of(Ref<SceneObject> object) {
  return object->getOrAddComponent<PointerEvents>();
}

}  // namespace engine
