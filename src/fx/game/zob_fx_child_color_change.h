#pragma once

#include "shared/singleton/ozm_component.h"

namespace zorbe {
class zobFX;
}

// Tints the effects below its object, except in branches that a widget colour changer tints.
class ZobFxChildColorChange : public OZMComponent {
 public:
  Color color = kWhite;

  // Collects the effects once, or with `is_force` again. They first get their own colours back,
  // unless the tinted ones are to count as their own from now on.
  void updateFxList(bool is_force, bool is_update_in_current_color);
  // Leaves the effects below `obj` as they are from now on.
  void removeFxList(Ref<SceneObject> obj);
  void removeWidgetList(std::span<const Ref<zorbe::zobFX>> fxs);
  // Exactly the same four components.
  static bool isEquals(Color lhs, Color rhs);

  void onFirstFrame() override { updateFxList(false, false); }
  void onFrame() override { tint(color); }

 private:
  struct ZORBE_FX_INFO {
    Ref<zorbe::zobFX> fx;
    Color color;
  };

  void collectBelow(Ref<SceneObject> obj);
  void tint(Color factor);

  std::vector<ZORBE_FX_INFO> m_list;
  bool m_is_update_list = false;
  COMPONENT(ZobFxChildColorChange, OZMComponent, BIND(color));
};
