#pragma once

#include "engine/core/component_macros.h"
#include "engine/render/draw_list.h"

namespace engine {

// The base of what draws a mesh with materials, one for each sub-mesh. A template gives it
// `materials`, or describes one in place with `shader`, `texture`, `color` and `queue`.
class Renderer : public Drawable {
 public:
  // The materials as they are, which other renderers may be using too.
  Ptr<Material> sharedMaterial() const;
  void set_sharedMaterial(Ptr<Material> material);
  const std::vector<Ptr<Material>>& sharedMaterials() const { return m_materials; }
  void set_sharedMaterials(std::vector<Ptr<Material>> materials);

  // Copies for this renderer alone, made at the first call. Those given to it count as its own.
  Ptr<Material> material();
  void set_material(Ptr<Material> material);
  const std::vector<Ptr<Material>>& materials();
  void set_materials(std::vector<Ptr<Material>> materials);

  // Values that replace those of all its materials.
  PropertyBlock properties;
  // Takes a copy of the block in place of all its own values; none takes them all away.
  void setPropertyBlock(const PropertyBlock* block) {
    properties = block ? *block : PropertyBlock();
  }
  // Among things at the same distance a greater order draws on top.
  int32_t sortingOrder = 0;

  // In the world.
  virtual Bounds bounds() const;

  void onTemplateLoaded() override;
  void onCloned(const Component& original) override;

 protected:
  void drawMesh(DrawList& list, const Mesh& mesh, const Mat4& toWorld) const;

 private:
  std::vector<Ptr<Material>> m_materials;
  // Those of `m_materials` that need no copy.
  std::vector<Ptr<Material>> m_ownMaterials;

  std::string m_shader;
  Ptr<Texture> m_texture;
  Color m_color = kWhite;
  int32_t m_queue = -1;
  COMPONENT(Renderer, Drawable,
            BIND(m_materials, sortingOrder, m_shader, m_texture, m_color, m_queue));
};

// Holds the mesh that the `MeshRenderer` of its object draws. A template names a `mesh`, or a
// built-in `shape`.
class MeshFilter : public Component {
 public:
  NAMED_ENUM(Shape, uint8_t, None, Quad, Cube, Sphere);

  Ptr<Mesh> mesh;

  void onTemplateLoaded() override;

 private:
  Shape m_shape = Shape::None;
  COMPONENT(MeshFilter, Component, BIND(mesh, m_shape));
};

// Draws a rigid mesh.
class MeshRenderer : public Renderer {
 public:
  void draw(DrawList& list) override;
  Bounds bounds() const override;

  COMPONENT(MeshRenderer, Renderer);
};

}  // namespace engine
