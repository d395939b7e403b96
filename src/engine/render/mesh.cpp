/*
 * Builds the stock meshes and works out normals and bounds. The quad, cube and sphere are filled
 * on first use and then shared, so an edit to one shows wherever it is used. A Mesh caches the box
 * around its vertices: edit() drops it, bounds() works it out again, and a box given to
 * set_bounds() outlasts edits.
 */
#include "engine/render/mesh.h"

namespace engine {
namespace {

// A unit square around `center`, as seen by someone who looks along `view`.
void addFace(MeshData& data, Vec3 center, Vec3 view, Vec3 up) {
  // With `view` +Z and `up` +Y this is +X, so the corners below run bottom left, top left, top
  // right, bottom right: clockwise for the viewer, as the triangles must be.
  const Vec3 right = glm::cross(up, view);
  const auto first = static_cast<uint32_t>(data.vertices.size());
  for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
    data.vertices.push_back(center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f));
    data.normals.push_back(-view);
    data.uvs.push_back(uv);
  }
  for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) data.triangles.push_back(first + corner);
}

}  // namespace

Bounds Bounds::around(std::span<const Vec3> points) {
  if (points.empty()) return {};
  Vec3 low = points.front();
  Vec3 high = low;
  for (const Vec3& point : points) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return {(low + high) / 2.0f, (high - low) / 2.0f};
}

Bounds Bounds::transformed(const Mat4& matrix) const {
  Vec3 reach;
  // The absolute values of a column tell how far that axis of the box reaches along the new axes.
  // A quarter turn about Z takes extents (1, 2, 3) to (2, 1, 3).
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * extents[axis];
  return {matrix * Vec4(center, 1), reach};
}

void MeshData::recalculateNormals() {
  normals.assign(vertices.size(), Vec3());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec3 origin = vertices.at(triangles[i]);
    // Its length is twice the triangle's area, so large triangles weigh more at a shared vertex.
    // The at() calls check the indexes before `normals` is written without a check.
    const Vec3 face =
        glm::cross(vertices.at(triangles[i + 1]) - origin, vertices.at(triangles[i + 2]) - origin);
    for (size_t corner = 0; corner < 3; ++corner) normals[triangles[i + corner]] += face;
  }
  for (Vec3& normal : normals) normal = normalized(normal);
}

const Ptr<Mesh>& Mesh::quad() {
  static const Ptr<Mesh> mesh = [] {
    MeshData data;
    addFace(data, {}, {0, 0, 1}, {0, 1, 0});
    return makePtr<Mesh>(std::move(data));
  }();
  return mesh;
}

const Ptr<Mesh>& Mesh::cube() {
  static const Ptr<Mesh> mesh = [] {
    MeshData data;
    for (const float side : {-0.5f, 0.5f}) {
      addFace(data, {side, 0, 0}, {-2 * side, 0, 0}, {0, 1, 0});
      // These two look along Y, so `up` has to be another axis: the cross product of parallel
      // vectors is zero.
      addFace(data, {0, side, 0}, {0, -2 * side, 0}, {0, 0, 1});
      addFace(data, {0, 0, side}, {0, 0, -2 * side}, {0, 1, 0});
    }
    return makePtr<Mesh>(std::move(data));
  }();
  return mesh;
}

const Ptr<Mesh>& Mesh::sphere() {
  static const Ptr<Mesh> mesh = [] {
    constexpr int32_t kRings = 12;
    constexpr int32_t kSegments = 24;
    MeshData data;
    for (int32_t ring = 0; ring <= kRings; ++ring) {
      const float polar = glm::pi<float>() * float(ring) / kRings;
      // Goes one past the last segment, so that the seam has vertices with u 0 and with u 1: 13
      // rows of 25, or 325 in all.
      for (int32_t segment = 0; segment <= kSegments; ++segment) {
        const float azimuth = glm::two_pi<float>() * float(segment) / kSegments;
        const Vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                          std::sin(polar) * std::sin(azimuth));
        data.vertices.push_back(normal * 0.5f);
        data.normals.push_back(normal);
        data.uvs.push_back({float(segment) / kSegments, 1 - float(ring) / kRings});
      }
    }
    const auto at = [](int32_t ring, int32_t segment) {
      return static_cast<uint32_t>(ring * (kSegments + 1) + segment);
    };
    for (int32_t ring = 0; ring < kRings; ++ring) {
      for (int32_t segment = 0; segment < kSegments; ++segment) {
        for (const uint32_t corner :
             {at(ring, segment), at(ring, segment + 1), at(ring + 1, segment + 1),
              at(ring, segment), at(ring + 1, segment + 1), at(ring + 1, segment)})
          data.triangles.push_back(corner);
      }
    }
    return makePtr<Mesh>(std::move(data));
  }();
  return mesh;
}

// The caller writes after this returns. If bounds() is called before a late write through the same
// reference, the cached box misses that write.
MeshData& Mesh::edit() {
  m_isStale = true;
  if (!m_hasFixedBounds) m_bounds.reset();
  return m_data;
}

int32_t Mesh::subMeshCount() const { return std::max<int32_t>(m_data.subMeshes.size(), 1); }

SubMesh Mesh::subMesh(int32_t index) const {
  // Without a list any index gives the whole mesh; with one, an index out of range throws.
  if (m_data.subMeshes.empty()) return {0, static_cast<uint32_t>(m_data.triangles.size())};
  return m_data.subMeshes.at(index);
}

Bounds Mesh::bounds() const {
  if (!m_bounds) m_bounds = Bounds::around(m_data.vertices);
  return *m_bounds;
}

void Mesh::set_bounds(Bounds bounds) {
  m_bounds = bounds;
  m_hasFixedBounds = true;
}

}  // namespace engine
