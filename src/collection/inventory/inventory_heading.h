#pragma once

#include "cards/list/card_inventory_defs.h"
#include "shared/singleton/ozm_component.h"

namespace engine {
class Label;
class TextureWidget;
}  // namespace engine

class UI_InOut;

namespace card_inve {

// The list's own heading in the header, which says what is being chosen. It stands where the
// global menu's title plate stands, and only while that plate is out of sight with the list open:
// a screen that picks from the list slides its plate out.
class InventoryHeading : public OZMComponent {
 public:
  void onFrame() override;

  // What the heading says for a use of the list; the title of the screen beneath where the use
  // has no words of its own, and nothing where neither has.
  static std::string text(InventoryStateKind kind);

 private:
  void show(InventoryStateKind kind);

  Ref<UI_InOut> m_inout;
  Ref<TextureWidget> m_texture;
  Ref<Label> m_label;
  bool m_shown = false;
  std::optional<InventoryStateKind> m_kind;
  COMPONENT(InventoryHeading, OZMComponent, BIND(m_inout, m_texture, m_label));
};

}  // namespace card_inve
