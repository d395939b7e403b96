/*
 * Tints widgets frame by frame. The child changer keeps a list of widgets with their own colours
 * and multiplies its tint into those, so that the tint does not build up from frame to frame. The
 * alpha changer touches no widget: it writes into the colour of the changers below it, which carry
 * it on in their own `onFrame`. The two components at the end keep no list and copy a colour each
 * frame.
 */
#include "ui/looks/color_change.h"

namespace {

template <class T>
bool isAmong(std::span<const Ref<T>> list, Ref<T> wanted) {
  return std::ranges::find(list, wanted) != list.end();
}

}  // namespace

REGISTER_COMPONENT(WidgetChildColorChange);
REGISTER_COMPONENT(WidgetChildColorChangeAlpha);
REGISTER_COMPONENT(WidgetColorChange);
REGISTER_COMPONENT(WidgetColorSynchronize);

void WidgetChildColorChange::updateWidgetList(bool is_force, bool is_update_in_current_color) {
  // The first call goes through even when it is not forced.
  if (std::exchange(m_is_update_list, true) && !is_force) return;
  // The own colours are put back before listing, which reads them from the widgets. Otherwise a
  // widget of 0.8 under a tint of 0.5 would be listed at its shown 0.4 and then drop to 0.2.
  for (const WIDGET_INFO& info : std::exchange(m_list, {})) {
    if (info.widget && !is_update_in_current_color) info.widget->set_color(info.color);
  }
  listWidgetsBelow(*object());
}

// A hidden child is passed over with all below it. Whether the changer's own object is shown does
// not count: windows and list items are filled in, and their icons re-listed, while hidden.
void WidgetChildColorChange::listWidgetsBelow(const SceneObject& parent) {
  for (const Ref<SceneObject>& child : parent.children()) {
    if (!child->activeSelf() || child->getComponent<WidgetChildColorChange>()) continue;
    if (const Ref<Widget> widget = child->getComponent<Widget>()) {
      // Recorded before the tint goes on in the next line.
      m_list.push_back({widget, widget->color()});
      widget->set_color(widget->color() * color);
    }
    listWidgetsBelow(*child);
  }
}

void WidgetChildColorChange::removeWidgetList(std::span<const Ref<Widget>> widgets) {
  std::erase_if(m_list, [&](const WIDGET_INFO& info) { return isAmong(widgets, info.widget); });
}

void WidgetChildColorChange::removeWidgetList(Ref<SceneObject> obj) {
  if (obj) removeWidgetList(obj->getComponentsInChildren<Widget>());
}

void WidgetChildColorChange::onFrame() {
  std::erase_if(m_list, [](const WIDGET_INFO& info) { return !info.widget; });
  // A steady tint costs one comparison for each widget.
  for (const WIDGET_INFO& info : m_list) {
    const Color target = info.color * color;
    if (!isEquals(info.widget->color(), target)) info.widget->set_color(target);
  }
}

void WidgetChildColorChangeAlpha::updateWidgetList(bool is_force, bool) {
  if (std::exchange(m_is_update_list, true) && !is_force) return;
  m_list = getComponentsInChildren<WidgetChildColorChange>();
  // A changer on this same object is no target, just those below it.
  std::erase_if(m_list, [&](const auto& changer) { return changer->object() == object(); });
}

void WidgetChildColorChangeAlpha::removeWidgetList(
    std::span<const Ref<WidgetChildColorChange>> widgets) {
  std::erase_if(m_list, [&](const auto& changer) { return isAmong(widgets, changer); });
}

// Hidden ones too: a changer listed while shown stays listed when it is hidden.
void WidgetChildColorChangeAlpha::removeWidgetList(Ref<SceneObject> obj) {
  if (obj) removeWidgetList(obj->getComponentsInChildren<WidgetChildColorChange>(Search::All));
}

void WidgetChildColorChangeAlpha::onFrame() {
  std::erase_if(m_list, [](const auto& changer) { return !changer; });
  for (const Ref<WidgetChildColorChange>& changer : m_list) {
    // The alpha is replaced, not multiplied: (0.5, 0.5, 0.5, 1) under an alpha of 0.3 becomes
    // (0.5, 0.5, 0.5, 0.3).
    const Color faded(Vec3(changer->color), m_color->color.a);
    if (!isEquals(changer->color, faded)) changer->color = faded;
  }
}

void WidgetColorChange::onFrame() {
  if (widget) widget->set_color(color);
}

void WidgetColorSynchronize::onFrame() {
  if (m_sync_source && m_sync_target) m_sync_target->set_color(m_sync_source->color());
}
