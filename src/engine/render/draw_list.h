#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class DrawList;

// A component that shows something. While it is live, each camera that sees its object's layer asks
// it for its geometry, in the order of the scene tree. That happens only on frames that are drawn,
// which most frames of a test are not.
class Drawable : public Component {
 public:
  virtual void draw(DrawList& list) = 0;
};

// Four of these make a quad, in order around it.
struct QuadVertex {
  Vec2 position;
  Vec2 uv;
  Color32 color{255, 255, 255, 255};
};

// Where quads show, in world x and y. They fade out over `softness` towards its edges.
struct ClipArea {
  Rect rect;
  Vec2 softness;

  bool operator==(const ClipArea&) const = default;
};

struct QuadStyle {
  // None: `Material::standard()`.
  const Material* material = nullptr;
  // None: the material's main texture, or else white.
  const Texture* texture = nullptr;
  std::optional<ClipArea> clip;
  // Multiplies the vertex colours.
  Color tint = kWhite;
  // Among things at the same distance a greater order draws on top; then what was added later.
  int32_t order = 0;
};

struct MeshStyle {
  const Material* material = nullptr;
  // Values that replace the material's.
  const PropertyBlock* properties = nullptr;
  int32_t subMesh = 0;
  int32_t order = 0;
  // The point in the world whose distance sorts it. None: the centre of the mesh's bounds.
  std::optional<Vec3> sortPoint;
};

// What one camera is about to draw, sorted by render queue and distance. Neighbouring quads of one
// material, texture and clip area go out in one call. Materials, textures, meshes and property
// blocks must last until the camera has drawn; vertices are copied.
class DrawList {
 public:
  struct Item {
    const Material* material;
    const Texture* texture;
    const Mesh* mesh;
    const PropertyBlock* properties;
    // Of a mesh: its sub-mesh and matrix. Of quads: their vertices and clip area, if any.
    int32_t first;
    int32_t count;
    int32_t detail;
  };
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color32 color;
  };

  // None in the immediate-mode pass, which draws in screen pixels in the order of adding.
  const Camera* camera() const { return m_camera; }

  // Quads in the x-y plane of `toWorld`, sorted by the distance of its origin.
  void addQuads(std::span<const QuadVertex> vertices, const Mat4& toWorld, const QuadStyle& style);
  void addMesh(const Mesh& mesh, const Mat4& toWorld, const MeshStyle& style);

  // For the engine's frame drawing.
  void begin(const Camera* camera);
  void sort();
  std::span<const Item> items() const { return m_items; }
  std::span<const Vertex> vertices() const { return {m_vertices.data(), m_vertexCount}; }
  const Mat4& matrixOf(const Item& item) const { return m_matrices[item.detail]; }
  const ClipArea* clipOf(const Item& item) const;

 private:
  struct SortKey {
    int32_t queue;
    float rank;
    int32_t order;
    uint32_t index;
    auto operator<=>(const SortKey&) const = default;
  };

  void add(const Item& item, Vec3 sortPoint, int32_t order);
  bool extendsLast(const Item& item, const SortKey& key) const;
  Vertex* makeRoom(size_t count);

  const Camera* m_camera = nullptr;
  Vec4 m_viewPlane;
  std::vector<Item> m_items;
  std::vector<Item> m_sorted;
  std::vector<SortKey> m_keys;
  std::vector<Vertex> m_vertices;
  size_t m_vertexCount = 0;
  std::vector<Mat4> m_matrices;
  std::vector<ClipArea> m_clips;
};

}  // namespace engine
