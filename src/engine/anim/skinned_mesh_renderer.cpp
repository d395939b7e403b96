/*
 * Bends the mesh on the CPU, straight into world space. `posedMesh` has `refreshPalette` work out
 * one matrix per bind pose and bends the vertices again only when a matrix has changed or no posed
 * copy exists. Drawing and bounds share that copy.
 */
#include "engine/anim/skinned_mesh_renderer.h"

namespace engine {

REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::set_sharedMesh(Ptr<Mesh> mesh) {
  m_mesh = std::move(mesh);
  // The posed copy has the old mesh's layout; new bones need no reset, as their matrices are
  // compared anyway.
  m_posed.reset();
}

void SkinnedMeshRenderer::set_bones(std::vector<Ref<SceneObject>> bones) {
  m_bones = std::move(bones);
}

std::optional<std::string> SkinnedMeshRenderer::rebindBones(const SceneObject& skeleton) {
  return rebindBones([&](std::string_view name) { return skeleton.tryFindDescendant(name); });
}

std::optional<std::string> SkinnedMeshRenderer::rebindBones(
    const std::function<Ref<SceneObject>(std::string_view)>& find) {
  std::vector<Ref<SceneObject>> rebound;
  for (const Ref<SceneObject> bone : m_bones) {
    rebound.push_back(find(bone->name()));
    if (!rebound.back()) return bone->name();
  }
  m_bones = std::move(rebound);
  return std::nullopt;
}

// True when a bone has moved.
bool SkinnedMeshRenderer::refreshPalette() const {
  const std::vector<Mat4>& bindPoses = m_mesh->data().bindPoses;
  // A mesh without bind poses still gets one entry, which moves it with this object.
  m_palette.resize(std::max<size_t>(bindPoses.size(), 1));
  bool hasMoved = false;
  for (size_t i = 0; i < m_palette.size(); ++i) {
    const bool hasBone = i < m_bones.size() && i < bindPoses.size() && m_bones[i];
    const Mat4 now = hasBone ? m_bones[i]->worldMatrix() * bindPoses[i] : object()->worldMatrix();
    // `|=` evaluates every exchange; a short-circuiting `||` would leave later entries stale.
    hasMoved |= std::exchange(m_palette[i], now) != now;
  }
  return hasMoved;
}

const Mesh& SkinnedMeshRenderer::posedMesh() const {
  // The palette is refreshed first, as the bending below needs it even when there is no copy yet.
  if (!refreshPalette() && m_posed) return *m_posed;
  const MeshData& rest = m_mesh->data();
  if (!m_posed) m_posed = std::make_unique<Mesh>(rest);

  MeshData& posed = m_posed->edit();
  for (size_t i = 0; i < rest.vertices.size(); ++i) {
    const BoneWeight skin =
        rest.boneWeights.empty() ? BoneWeight{{}, {1, 0, 0, 0}} : rest.boneWeights[i];
    // Weights 0.75 and 0.25 on matrices that shift by 0 and 4 shift the vertex by 1. `at` throws
    // when a bone index lies outside the palette.
    Mat4 bend = m_palette.at(skin.bones[0]) * skin.weights[0];
    for (int k = 1; k < 4; ++k) {
      if (skin.weights[k] > 0) bend += m_palette.at(skin.bones[k]) * skin.weights[k];
    }
    posed.vertices[i] = Vec3(bend * Vec4(rest.vertices[i], 1));
    // The 0 leaves translation out, as a normal is a direction.
    if (!rest.normals.empty()) posed.normals[i] = Vec3(bend * Vec4(rest.normals[i], 0));
  }
  return *m_posed;
}

void SkinnedMeshRenderer::draw(DrawList& list) {
  // The vertices are in the world already, hence the identity matrix.
  if (m_mesh) drawMesh(list, posedMesh(), Mat4(1));
}

Bounds SkinnedMeshRenderer::bounds() const {
  return m_mesh ? posedMesh().bounds() : Renderer::bounds();
}

}  // namespace engine
