#pragma once

#include "engine/widgets/widget.h"
#include "shared/singleton/ozm_component.h"

// Multiplies one colour into the widgets below it, so that a whole icon or row can be greyed out
// and restored by white. What lies below another changer is left to that one.
class WidgetChildColorChange : public OZMComponent {
 public:
  // Shows from the next frame on.
  Color color = kWhite;

  // Lists the active widgets with their own colours; force it after adding or recolouring some.
  // `is_update_in_current_color` takes their present, tinted colours for their own.
  void updateWidgetList(bool is_force, bool is_update_in_current_color);
  // These widgets keep their present colour.
  void removeWidgetList(std::span<const Ref<Widget>> widgets);
  void removeWidgetList(Ref<SceneObject> obj);
  // Channel by channel, exactly.
  static bool isEquals(Color lhs, Color rhs) { return lhs == rhs; }

  void onFirstFrame() override { updateWidgetList(false, false); }
  void onFrame() override;

 private:
  struct WIDGET_INFO {
    Ref<Widget> widget;
    Color color;
  };

  void listWidgetsBelow(const SceneObject& parent);

  std::vector<WIDGET_INFO> m_list;
  bool m_is_update_list = false;
  COMPONENT(WidgetChildColorChange, OZMComponent, BIND(color));
};

// Hands the alpha of one changer down to all the changers below it.
class WidgetChildColorChangeAlpha : public OZMComponent {
 public:
  void updateWidgetList(bool is_force, bool is_update_in_current_color = false);
  void removeWidgetList(std::span<const Ref<WidgetChildColorChange>> widgets);
  void removeWidgetList(Ref<SceneObject> obj);
  static bool isEquals(Color lhs, Color rhs) { return WidgetChildColorChange::isEquals(lhs, rhs); }

  void onFirstFrame() override { updateWidgetList(false); }
  void onFrame() override;

 private:
  Ref<WidgetChildColorChange> m_color;
  std::vector<Ref<WidgetChildColorChange>> m_list;
  bool m_is_update_list = false;
  COMPONENT(WidgetChildColorChangeAlpha, OZMComponent, BIND(m_color));
};

// Holds the widget of its object at a colour.
class WidgetColorChange : public OZMComponent {
 public:
  Color color = kWhite;

  void onFirstFrame() override { widget = getComponent<Widget>(); }
  void onFrame() override;

 private:
  Ref<Widget> widget;
  COMPONENT(WidgetColorChange, OZMComponent, BIND(color));
};

// Keeps one widget at the colour of another.
class WidgetColorSynchronize : public OZMComponent {
 public:
  void onFrame() override;

 private:
  Ref<Widget> m_sync_source;
  Ref<Widget> m_sync_target;
  COMPONENT(WidgetColorSynchronize, OZMComponent, BIND(m_sync_source, m_sync_target));
};
