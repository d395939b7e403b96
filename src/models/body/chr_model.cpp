/*
 * Holds the pieces that make up a body, slot by slot, and swaps them as parts come and go. Attach
 * copies each element's model, then either hangs the copy on a node or moves its skinned meshes
 * onto the body's own bones; the resulting objects are listed in m_attached under the part's
 * target slot, where Detach finds and destroys them. Reset falls back on the base part stored for
 * the slot. Combine feeds the attached skinned meshes to a Combiner, which builds one mesh and one
 * texture out of them. A locked body refuses both Attach and Detach.
 */
#include "models/body/chr_model.h"

#include "engine/anim/animation.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/core/text.h"
#include "engine/io/resources.h"
#include "engine/templates/template.h"
#include "models/body/body_loaders.h"
#include "shared/log/dbg.h"

namespace chr {
namespace {

constexpr std::string_view kRestingClip = "stand";

void complain(std::string_view what) {
  Dbg::LogWarning(fmt::format("ChrModel.Attach() > {}", what));
}

// False, with a complaint, when there are such meshes but none of the element's index.
template <class Kind>
bool retexture(const std::vector<Ref<Kind>>& meshes, const PartsElement& element, size_t index) {
  if (!element.src_texture || meshes.empty()) return true;
  // A negative index fails here, unlike in retextureSkinned. With two meshes, 0 and 1 are
  // accepted, -1 and 2 are not.
  if (element.mesh_index < 0 || element.mesh_index >= std::ssize(meshes)) {
    complain(fmt::format("element[{}] : Invalid mesh_index.", index));
    return false;
  }
  meshes[element.mesh_index]->material()->set_mainTexture(element.src_texture);
  return true;
}

// A skinned piece takes the texture on its mesh of that index, if it has one, and is left out
// when the index is past its meshes.
bool retextureSkinned(const std::vector<Ref<SkinnedMeshRenderer>>& meshes,
                      const PartsElement& element, size_t index) {
  if (!element.src_texture) return true;
  // std::ssize is signed, so -1 stays below the count and passes as "keep the textures". With two
  // meshes, 1 retextures the second and 2 is refused; without meshes, 0 is refused as well.
  if (element.mesh_index >= std::ssize(meshes)) {
    complain(fmt::format("element[{}] : Invalid mesh_index.", index));
    return false;
  }
  if (element.mesh_index >= 0)
    meshes[element.mesh_index]->material()->set_mainTexture(element.src_texture);
  return true;
}

Ref<SceneObject> copyOnto(Ref<SceneObject> original, Ref<SceneObject> parent) {
  const Ref<SceneObject> copy = instantiate(original, parent);
  // GetPartsByName compares these names, so the copy has to carry that of its original.
  copy->set_name(original->name());
  copy->setLayerRecursively(parent->layer());
  return copy;
}

void playOnPiece(Animation& player, std::string_view ending) {
  std::string resting;
  for (const Ref<AnimationState> clip : player.states()) {
    // The first clip with the wanted ending wins. Without one, the last clip that ends in the
    // resting name is played.
    if (clip->name().ends_with(ending)) return void(player.play(clip->name()));
    if (clip->name().ends_with(kRestingClip)) resting = clip->name();
  }
  player.play(resting);
}

// White stands in for a missing material or texture, so such a surface still gets a cell of its
// own. Both passes of the Combiner ask here, which keeps the cell's size and its pixels in step.
const Texture& textureOf(const Ptr<Material>& material) {
  return material && material->mainTexture() ? *material->mainTexture() : *Texture::white();
}

// Joins skinned meshes into one, whose texture has theirs in a row. The vertices are taken where
// their meshes stand in the world; the bind poses undo that placement, so the skin bends as before.
class Combiner {
 public:
  void add(const SkinnedMeshRenderer& source) {
    const Mesh& mesh = *source.sharedMesh();
    const std::vector<Ptr<Material>>& materials = source.sharedMaterials();
    const Mat4 placement = source.object()->worldMatrix();
    for (int32_t i = 0; i < mesh.subMeshCount(); ++i) {
      addSurface(mesh.data(), mesh.subMesh(i), i < std::ssize(materials) ? materials[i] : nullptr,
                 placement);
    }
    // Only after the surfaces: addSurface shifts bone indices by the number of bones gathered
    // before this mesh. With 20 bones there already, index 3 becomes 23.
    m_bones.insert(m_bones.end(), source.bones().begin(), source.bones().end());
    const Mat4 unplaced = glm::inverse(placement);
    // The vertices were multiplied by the placement, so its inverse comes first here and the
    // product is the old pose again. One pose is added for each entry of bindPoses, in the order
    // of the bones.
    for (const Mat4& pose : mesh.data().bindPoses) m_data.bindPoses.push_back(pose * unplaced);
  }

  void finish(SkinnedMeshRenderer& combined, const Ptr<Material>& material) {
    constexpr int32_t kLeastSide = 128;
    const auto sheet =
        makePtr<Texture>(std::max(m_width, kLeastSide), std::max(m_height, kLeastSide));
    // Each texture is copied to the column at which its cell was laid out; what lies below a
    // shorter one is not written.
    for (const auto& [source, left] : m_cells) {
      const Texture& texture = textureOf(source);
      for (int32_t y = 0; y < texture.height(); ++y) {
        for (int32_t x = 0; x < texture.width(); ++x)
          sheet->setPixel(left + x, y, texture.pixel(x, y));
      }
    }
    // From pixels to the range 0 to 1, with the vertical axis turned back. In a sheet of 128 by
    // 128, the pixel position (64.5, 0.5) becomes about (0.504, 0.996).
    for (Vec2& uv : m_data.uvs) uv = {uv.x / sheet->size().x, 1 - uv.y / sheet->size().y};
    material->set_mainTexture(sheet);
    // The gathered data is moved out, so a Combiner can be finished only once.
    combined.set_sharedMesh(makePtr<Mesh>(std::move(m_data)));
    combined.set_bones(m_bones);
    combined.set_sharedMaterial(material);
  }

 private:
  // Texture coordinates are in pixels until the size of the whole is known.
  void addSurface(const MeshData& mesh, SubMesh surface, const Ptr<Material>& material,
                  const Mat4& placement) {
    const Texture& texture = textureOf(material);
    // The inverse transpose keeps normals at right angles to their surface when the placement
    // scales unevenly.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(placement)));
    // Old vertex index to new one, for this surface alone. A vertex shared with another surface is
    // copied for each, because its texture coordinates differ between the cells.
    std::map<uint32_t, uint32_t> moved;
    for (const uint32_t from :
         std::span(mesh.triangles).subspan(surface.firstIndex, surface.indexCount)) {
      // The size is read before the vertex is added, so it is the index that the vertex will get.
      // Into an empty mesh, 7, 8, 9, 9, 8, 10 become 0, 1, 2, 2, 1, 3.
      const auto [to, is_new] = moved.try_emplace(from, m_data.vertices.size());
      m_data.triangles.push_back(to->second);
      if (!is_new) continue;
      const Vec2 uv = mesh.uvs.at(from);
      // Aims at pixel centres: across a texture 64 wide that starts at 64, u runs from 64.5 to
      // 127.5 and so stays off the neighbouring cell's pixels.
      m_data.uvs.push_back(Vec2(m_width + 0.5f, 0.5f) +
                           Vec2(uv.x, 1 - uv.y) * (texture.size() - 1.0f));
      m_data.vertices.push_back(Vec3(placement * Vec4(mesh.vertices.at(from), 1)));
      m_data.normals.push_back(turn * mesh.normals.at(from));
      m_data.colors.push_back(mesh.colors.at(from));
      for (uint16_t& bone : m_data.boneWeights.emplace_back(mesh.boneWeights.at(from)).bones)
        bone += m_bones.size();
    }
    // Cells stand side by side: widths of 256 and 128 start at 0 and 256 and make 384, while the
    // height is that of the tallest. The width may grow only after the vertices above have used it
    // as their left edge.
    m_cells.emplace_back(material, m_width);
    m_width += texture.width();
    m_height = std::max(m_height, texture.height());
  }

  MeshData m_data;
  std::vector<Ref<SceneObject>> m_bones;
  // The material of each surface and the column at which its texture starts. Holding the material
  // keeps the texture alive after the piece has been destroyed.
  std::vector<std::pair<Ptr<Material>, int32_t>> m_cells;
  int32_t m_width = 0;
  int32_t m_height = 0;
};

}  // namespace

std::string ModelType::folder() const {
  return fmt::format("{}{}/", ChrModelLoader::CHR_ASSETS_PATH, key());
}

REGISTER_COMPONENT(ChrModel);

void ChrModel::onCreate() {
  // Gives every slot an entry first, since Attach and Detach look slots up in these maps and
  // Detach ignores a slot without one.
  for (const Slot slot : Extension::SlotsOf(SlotMask::All)) {
    m_base_props[slot] = nullptr;
    m_attached[slot] = {};
  }
  ResetAll();
}

bool ChrModel::SetBaseParts(Slot slot, const Ptr<PartsProperty>& prop) {
  if (!Extension::IsValid(slot)) return false;
  Ptr<PartsProperty>& stored = m_base_props[slot];
  // An equal part keeps the pointer already stored. Nothing on the body changes until the slot is
  // reset.
  if (!stored || !prop || *stored != *prop) stored = prop;
  return true;
}

void ChrModel::ClearBaseParts(Slot slot) {
  if (Extension::IsValid(slot)) m_base_props[slot] = nullptr;
}

void ChrModel::ClearAllBaseParts() {
  for (const Slot slot : Extension::SlotsOf(SlotMask::All)) ClearBaseParts(slot);
}

void ChrModel::Reset(Slot slot) {
  Detach(slot);
  if (m_base_props.contains(slot) && m_base_props.at(slot)) Attach(m_base_props.at(slot));
}

void ChrModel::ResetAll() {
  for (const Slot slot : Extension::SlotsOf(SlotMask::All)) Reset(slot);
}

bool ChrModel::Attach(const Ptr<PartsProperty>& prop) {
  const Slot slot = prop ? Extension::GetTargetSlot(prop->slot_mask) : Slot::Invalid;
  if (slot == Slot::Invalid) return false;
  // A locked body stays as it is, yet reports success, so the caller goes on as if the part were
  // worn.
  if (m_locked) return true;

  Detach(slot);
  // Stays valid through a later Detach, which empties the list but leaves the entry in the map.
  Pieces& pieces = m_attached[slot];
  for (size_t index = 0; index < prop->elements.size(); ++index) {
    const PartsElement& element = prop->elements[index];
    if (!element.src_model) continue;
    const Ref<SceneObject> copy = instantiateModel(element, index);
    if (!copy) continue;
    if (!element.target_node.empty()) {
      attachRigid(element, index, copy, pieces);
      continue;
    }
    const bool bound = attachSkinned(element, index, *copy, pieces);
    destroyNow(copy);
    // A missing bone fails the whole part, and the pieces of earlier elements go with it. A
    // missing node or a bad mesh index costs only the element concerned.
    if (!bound) {
      Detach(slot);
      return false;
    }
  }
  PlayPartsAnimation(slot, kRestingClip);
  return true;
}

Ref<SceneObject> ChrModel::instantiateModel(const PartsElement& element, size_t index) {
  if (!element.src_model->root()) {
    complain(fmt::format("element[{}] : Instantiate failed.", index));
    return nullptr;
  }
  // Outside the body, so that a search of the body's bones cannot meet the copy's own.
  const Ref<SceneObject> copy = element.src_model->instantiate();
  copy->set_name(element.name);
  copy->setLayerRecursively(object()->layer());
  return copy;
}

// The meshes of the copy become objects of the body's own, bent by its bones; the copy itself is
// thrown away by the caller.
bool ChrModel::attachSkinned(const PartsElement& element, size_t index, const SceneObject& copy,
                             Pieces& pieces) {
  // Marks where this element's pieces begin, so that leaving it out spares those of the elements
  // before it.
  const size_t first = pieces.size();
  std::vector<Ref<SkinnedMeshRenderer>> meshes;
  for (const auto source : copy.getComponentsInChildren<SkinnedMeshRenderer>()) {
    const Ref<SceneObject> piece = pieces.emplace_back(copyOnto(source->object(), object()));
    piece->set_localPosition({});
    piece->setActive(element.active);
    // A bone is the body's child of its name, or else the first deeper node of that name.
    const auto bodyNode = [this](std::string_view name) {
      return Extension::Find(object(), name, true);
    };
    // The piece is listed before its bones are bound, so after a failure the caller's Detach
    // destroys it too.
    if (const auto missing = meshes.emplace_back(piece->getComponent<SkinnedMeshRenderer>())
                                 ->rebindBones(bodyNode)) {
      complain(*missing + " not found.");
      return false;
    }
  }
  if (!retextureSkinned(meshes, element, index)) {
    // The element is left out whole.
    for (const Ref<SceneObject> piece : std::span(pieces).subspan(first)) destroyNow(piece);
    pieces.resize(first);
    return true;
  }

  // The effects come with every attachment, so a part that is taken off and put on again keeps
  // them.
  for (size_t i = 0; i < element.src_effects.size(); ++i) {
    // Effects and their node names are paired by index; at() throws if there are fewer names than
    // effects. An effect whose node is not found is skipped.
    const Ref<SceneObject> node = Extension::Find(object(), element.target_effect_node.at(i), true);
    if (node) pieces.push_back(copyOnto(element.src_effects[i], node));
  }
  return true;
}

void ChrModel::attachRigid(const PartsElement& element, size_t index, Ref<SceneObject> copy,
                           Pieces& pieces) {
  const Ref<SceneObject> node = Extension::Find(object(), element.target_node, true);
  if (!node) {
    complain(element.target_node + " not found.");
    return destroyNow(copy);
  }
  // Textured before it joins the body, so a bad index leaves no trace there. A kind of mesh that
  // the copy lacks counts as success.
  if (!retexture(copy->getComponentsInChildren<MeshRenderer>(), element, index) ||
      !retexture(copy->getComponentsInChildren<SkinnedMeshRenderer>(), element, index)) {
    return destroyNow(copy);
  }
  copy->setParent(node, Keep::Local);
  copy->resetLocalPlacement();
  // The offset has to come after the reset, which would wipe it out.
  copy->set_localPosition(element.offset);
  copy->setActive(element.active);
  pieces.push_back(copy);
}

// At once, so that a search by name finds the part that takes its place.
void ChrModel::Detach(Slot slot) {
  if (m_locked || !m_attached.contains(slot)) return;
  const Pieces pieces = std::exchange(m_attached.at(slot), {});
  for (const Ref<SceneObject> piece : pieces) destroyNow(piece);
}

void ChrModel::DetachAll() {
  for (const Slot slot : Extension::SlotsOf(SlotMask::All)) Detach(slot);
}

bool ChrModel::PlayPartsAnimation(Slot slot, std::string_view name) {
  constexpr std::string_view kNumbered = "mot_XXXX_";
  if (!m_attached.contains(slot) || name.empty()) return false;
  // "mot_0012_walk" becomes "walk", so clips are matched by their ending whatever their number.
  // The minimum keeps a name shorter than the prefix from being cut past its end.
  if (name.starts_with("mot_")) name.remove_prefix(std::min(kNumbered.size(), name.size()));
  for (const Ref<SceneObject> piece : m_attached.at(slot)) {
    if (const Ref<Animation> player = piece ? piece->getComponent<Animation>() : nullptr)
      playOnPiece(*player, name);
  }
  // Says that the slot and name were usable, not that a piece had a clip to play.
  return true;
}

void ChrModel::PlayPartsAnimation(std::string_view name) {
  for (const auto& [slot, pieces] : m_attached) PlayPartsAnimation(slot, name);
}

ChrModel::NamedPart ChrModel::GetPartsByName(std::string_view name) const {
  for (const auto& [slot, pieces] : m_attached) {
    for (const Ref<SceneObject> piece : pieces) {
      if (piece && piece->name() == name) return {piece, slot};
    }
  }
  return {};
}

Ptr<Material> ChrModel::GetFaceMaterial() const {
  constexpr int32_t kFirstWholeBody = 10000;
  constexpr size_t kIndexPosition = std::string_view("tex_XXX_XX_XXX_XXXXX_").size();
  const std::string sheet = fmt::format("tex_{}_{}", ModelType(m_model_type).digits(),
                                        m_model_type < kFirstWholeBody ? "010" : "999");
  for (const auto mesh : getComponentsInChildren<SkinnedMeshRenderer>()) {
    for (const Ptr<Material>& material : mesh->materials()) {
      if (!material || !containsText(material->name(), sheet)) continue;
      // The search starts at position 21, just past the pattern, and has to hit right there:
      // "tex_001_02_010_00007_01" matches, while "tex_001_02_010_00007_02_01" is found at 24 and
      // does not. A shorter name finds nothing.
      if (material->name().find("01", kIndexPosition) == kIndexPosition) return material;
    }
  }
  return nullptr;
}

bool ChrModel::Combine(SlotMask mask, const Ptr<Material>& material) {
  Combiner combiner;
  for (const Slot slot : Extension::SlotsOf(mask)) {
    if (!m_attached.contains(slot)) continue;
    for (const Ref<SceneObject> piece : m_attached.at(slot)) {
      for (const auto mesh : piece->getComponentsInChildren<SkinnedMeshRenderer>())
        combiner.add(*mesh);
    }
    // Only once the slot's meshes have been added, because Detach destroys them at once.
    Detach(slot);
  }
  // The combined object is not entered in m_attached, so neither Detach nor Reset takes it off
  // again. The material must not be null, as its main texture is replaced by the sheet.
  combiner.finish(*SceneObject::create("(Combined)", object())->addComponent<SkinnedMeshRenderer>(),
                  material);
  // The meshes and textures of the pieces that were taken off are held by nothing now.
  Resources::unloadUnused();
  return true;
}

}  // namespace chr
