#pragma once

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

namespace gl {
class Device;
struct MeshObject;
}  // namespace gl

// A box along the axes.
struct Bounds {
  Vec3 center;
  Vec3 extents;

  static Bounds around(std::span<const Vec3> points);
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  Bounds transformed(const Mat4& matrix) const;
};

// The bones that move a vertex, as indexes into `MeshData::bindPoses`.
struct BoneWeight {
  std::array<uint16_t, 4> bones{};
  Vec4 weights;
};

// A run of `MeshData::triangles` that is drawn with one material.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// Each list after `vertices` has an entry for every vertex, or is empty. Without colours the mesh
// is white; without sub-meshes all its triangles are one.
struct MeshData {
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  std::vector<BoneWeight> boneWeights;
  // Three indexes each, clockwise when seen from the front.
  std::vector<uint32_t> triangles;
  std::vector<SubMesh> subMeshes;
  // For each bone, from the mesh's space to the bone's.
  std::vector<Mat4> bindPoses;

  void recalculateNormals();
};

// Triangles to draw. It may be changed every frame.
class Mesh : public Asset {
 public:
  // A unit square about the origin that faces -Z, towards an unturned camera.
  static const Ptr<Mesh>& quad();
  static const Ptr<Mesh>& cube();
  // A ball of diameter one about the origin.
  static const Ptr<Mesh>& sphere();

  Mesh() = default;
  explicit Mesh(MeshData data) : m_data(std::move(data)) {}
  Mesh(const Mesh& other) : Asset(other), m_data(other.m_data) {}
  Mesh& operator=(const Mesh&) = delete;

  const MeshData& data() const { return m_data; }
  // For changing it now; call again for a later change.
  MeshData& edit();

  int32_t subMeshCount() const;
  SubMesh subMesh(int32_t index) const;

  // Those of the vertices, unless fixed ones were set.
  Bounds bounds() const;
  void set_bounds(Bounds bounds);

 private:
  friend class gl::Device;

  MeshData m_data;
  bool m_hasFixedBounds = false;
  mutable std::optional<Bounds> m_bounds;
  mutable bool m_isStale = true;
  mutable std::shared_ptr<gl::MeshObject> m_object;
};

}  // namespace engine
