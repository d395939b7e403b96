#pragma once

#include "engine/render/renderer.h"

namespace engine {

// Draws a mesh that bones bend. Its own object's placement plays no part.
class SkinnedMeshRenderer : public Renderer {
 public:
  Ptr<Mesh> sharedMesh() const { return m_mesh; }
  void set_sharedMesh(Ptr<Mesh> mesh);
  // One for each of the mesh's bind poses. A missing bone stays at this object.
  const std::vector<Ref<SceneObject>>& bones() const { return m_bones; }
  void set_bones(std::vector<Ref<SceneObject>> bones);

  // Replaces each bone by the object of its name below `skeleton`. When one is not there, changes
  // nothing and returns its name.
  std::optional<std::string> rebindBones(const SceneObject& skeleton);
  // The same, with the object that `find` gives for each bone's name.
  std::optional<std::string> rebindBones(
      const std::function<Ref<SceneObject>(std::string_view)>& find);

  // In the world, as the bones stand now.
  const Mesh& posedMesh() const;

  void draw(DrawList& list) override;
  Bounds bounds() const override;

 private:
  bool refreshPalette() const;

  Ptr<Mesh> m_mesh;
  std::vector<Ref<SceneObject>> m_bones;
  // From the mesh's space to the world, for each bone, as `m_posed` was last bent.
  mutable std::vector<Mat4> m_palette;
  mutable std::unique_ptr<Mesh> m_posed;
  COMPONENT(SkinnedMeshRenderer, Renderer, BIND(m_mesh, m_bones));
};

}  // namespace engine
