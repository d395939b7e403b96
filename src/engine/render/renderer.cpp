/*
 * Keeps a renderer's materials and hands meshes to the draw list. `m_materials` is what gets
 * drawn, and `m_ownMaterials` marks those in it that materials() may give out for changes without
 * copying them first. MeshRenderer looks up the MeshFilter of its object at each call, so a mesh
 * that is swapped there takes effect at the next draw.
 */
#include "engine/render/renderer.h"

namespace engine {

REGISTER_COMPONENT(MeshFilter);
REGISTER_COMPONENT(MeshRenderer);

Ptr<Material> Renderer::sharedMaterial() const {
  return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::set_sharedMaterial(Ptr<Material> material) {
  if (m_materials.empty()) m_materials.emplace_back();
  // The replaced material loses its mark as this renderer's own, so if it comes back as a shared
  // one it is copied before a change.
  std::erase(m_ownMaterials, std::exchange(m_materials.front(), std::move(material)));
}

void Renderer::set_sharedMaterials(std::vector<Ptr<Material>> materials) {
  m_materials = std::move(materials);
  m_ownMaterials.clear();
}

Ptr<Material> Renderer::material() {
  if (!sharedMaterial()) set_material(makePtr<Material>());
  return materials().front();
}

void Renderer::set_material(Ptr<Material> material) {
  // This must come before the mark is added: when the same material is set again, it erases the
  // old mark, and would erase the new one too.
  set_sharedMaterial(material);
  m_ownMaterials.push_back(std::move(material));
}

const std::vector<Ptr<Material>>& Renderer::materials() {
  for (Ptr<Material>& material : m_materials) {
    // Empty slots stay empty, and a second call finds its copies marked and makes no more.
    if (!material || std::ranges::count(m_ownMaterials, material) > 0) continue;
    material = m_ownMaterials.emplace_back(makePtr<Material>(*material));
  }
  return m_materials;
}

void Renderer::set_materials(std::vector<Ptr<Material>> materials) {
  m_ownMaterials = m_materials = std::move(materials);
}

Bounds Renderer::bounds() const { return {object()->position(), {}}; }

void Renderer::onTemplateLoaded() {
  // Nothing was described in place, so the materials that the template listed stay. Otherwise the
  // described one takes the first slot and the rest are kept.
  if (m_shader.empty() && !m_texture && m_color == kWhite && m_queue < 0) return;
  const auto described = makePtr<Material>(m_shader.empty() ? Shader::kTransparent : m_shader);
  described->set_name(object()->name());
  described->set_mainTexture(std::exchange(m_texture, nullptr));
  described->set_color(m_color);
  described->set_renderQueue(m_queue);
  set_sharedMaterial(described);
}

void Renderer::onCloned(const Component& original) {
  // `properties` is not among the bound fields, so it is carried over here.
  properties = static_cast<const Renderer&>(original).properties;
}

// Sub-meshes without a material of their own take the last; extra materials draw the last again.
void Renderer::drawMesh(DrawList& list, const Mesh& mesh, const Mat4& toWorld) const {
  const auto materialCount = static_cast<int32_t>(m_materials.size());
  // Three sub-meshes with materials A and B draw as A, B, B. Without materials there is still one
  // draw for each sub-mesh, with a null material.
  for (int32_t i = 0; i < std::max(mesh.subMeshCount(), materialCount); ++i) {
    const Material* material =
        m_materials.empty() ? nullptr : m_materials[std::min(i, materialCount - 1)].get();
    list.addMesh(mesh, toWorld,
                 {material, &properties, std::min(i, mesh.subMeshCount() - 1), sortingOrder});
  }
}

void MeshFilter::onTemplateLoaded() {
  switch (m_shape) {
    // A `mesh` that the template named is kept; any other shape replaces it.
    case Shape::None: break;
    case Shape::Quad: mesh = Mesh::quad(); break;
    case Shape::Cube: mesh = Mesh::cube(); break;
    case Shape::Sphere: mesh = Mesh::sphere(); break;
  }
}

void MeshRenderer::draw(DrawList& list) {
  const Ref<MeshFilter> filter = getComponent<MeshFilter>();
  if (filter && filter->mesh) drawMesh(list, *filter->mesh, object()->worldMatrix());
}

Bounds MeshRenderer::bounds() const {
  const Ref<MeshFilter> filter = getComponent<MeshFilter>();
  if (!filter || !filter->mesh) return Renderer::bounds();
  return filter->mesh->bounds().transformed(object()->worldMatrix());
}

}  // namespace engine
