#pragma once

#include "engine/core/component_macros.h"
#include "engine/render/draw_list.h"
#include "engine/templates/layout.h"
#include "engine/widgets/pivot.h"
#include "engine/widgets/widget_mesh.h"

namespace engine {

// Something flat that the UI draws. It is a unit square about its pivot, so its size is its
// object's local scale. Smaller z draws on top; at equal z the greater depth does, and at equal
// depth the widget that comes later in the tree.
class Widget : public Drawable, public Measured {
 public:
  ~Widget() override;

  Color color() const { return m_color; }
  void set_color(Color color) { m_color = color; }
  float alpha() const { return m_color.a; }
  void set_alpha(float alpha) { m_color.a = alpha; }
  // With the alpha of the panels above it.
  float finalAlpha() const;

  // Changing it leaves the object where it is, so the picture moves.
  Pivot pivot() const { return m_pivot; }
  void set_pivot(Pivot pivot);
  int32_t depth() const { return m_depth; }
  void set_depth(int32_t depth) { m_depth = depth; }

  Vec2 size() const { return Vec2(object()->localScale()); }
  void set_size(Vec2 size) { object()->set_localScale(Vec3(size, object()->localScale().z)); }
  // What it covers, as a multiple of its scale: (1, 1) for all but labels.
  virtual Vec2 relativeSize() const { return {1, 1}; }
  // The same as a box in its own object's space.
  Rect localBounds() const;

  // Draws with this in place of the plain translucent one, when set.
  Ptr<Material> material() const { return m_material; }
  void set_material(Ptr<Material> material) { m_material = std::move(material); }

  void draw(DrawList& list) final;
  Rect layoutBox() override;
  void onCloned(const Component& original) override;

 protected:
  friend class Panel;

  Widget();
  void markChanged() { m_isChanged = true; }
  // Called before every draw: the place to notice a change from outside and `markChanged`, or to
  // nudge the placement.
  virtual void prepare(const Camera* /*camera*/, Mat4& /*toWorld*/) {}
  // What multiplies the colours of its mesh.
  virtual Color tint() const { return m_color; }
  // Adds its quads to the empty mesh, in the object's own space.
  virtual void build(WidgetMesh& mesh) = 0;

 private:
  Color m_color = kWhite;
  Pivot m_pivot = Pivot::Center;
  int32_t m_depth = 0;
  Ptr<Material> m_material;
  bool m_isChanged = true;
  // Built when it is first drawn, and again after a change.
  WidgetMesh m_mesh;
  COMPONENT(Widget, Drawable, BIND(m_color, m_pivot, m_depth));
};

}  // namespace engine
