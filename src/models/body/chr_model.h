#pragma once

#include "engine/prelude.h"
#include "shared/masterdata/avatar_slots.h"

namespace engine {
class Material;
class Template;
class Texture;
}  // namespace engine

namespace chr {

// Names one body: 101 is variant 1 of avatar 1.
struct ModelType {
  explicit ModelType(int32_t number) : avatar(number / 100), variant(number % 100) {}

  // "avt_001", and the asset folder of that name with its closing "/".
  std::string key() const { return fmt::format("avt_{:03}", avatar); }
  std::string folder() const;
  // "001_01"
  std::string digits() const { return fmt::format("{:03}_{:02}", avatar, variant); }

  int32_t avatar;
  int32_t variant;
};

// One piece of a part, as an attribute file describes it.
struct PartsElement {
  Ptr<Template> src_model;
  std::string name;
  // The node that a rigid piece hangs on; empty for one that the body's bones bend.
  std::string target_node;
  bool active = true;
  Vec3 offset;
  // The piece's mesh whose main texture `src_texture` replaces.
  int32_t mesh_index = 0;
  Ptr<Texture> src_texture;
  // Objects of `src_model`, each to hang on the body's node named at the same place in
  // `target_effect_node`: the name of its parent in the model.
  std::vector<Ref<SceneObject>> src_effects;
  std::vector<std::string> target_effect_node;
};

// A base part, whose id is 0, or an avatar part.
struct PartsProperty {
  bool operator==(const PartsProperty& other) const { return item_id == other.item_id; }

  int32_t item_id = 0;
  SlotMask slot_mask = 0;
  std::vector<PartsElement> elements;
};

// A commander's body: a skeleton with a slot for each part. A part that takes several slots is kept
// under the lowest.
class ChrModel : public Component {
 public:
  struct NamedPart {
    Ref<SceneObject> object;
    Slot slot = Slot::Invalid;
  };

  int32_t model_type() const { return m_model_type; }
  void set_model_type(int32_t model_type) { m_model_type = model_type; }
  // While it is set, nothing is attached or detached.
  bool locked() const { return m_locked; }
  void set_locked(bool locked) { m_locked = locked; }

  // What a slot shows when it is reset.
  bool SetBaseParts(Slot slot, const Ptr<PartsProperty>& prop);
  void ClearBaseParts(Slot slot);
  void ClearAllBaseParts();
  void Reset(Slot slot);
  void ResetAll();

  // False for a part without a slot, or with a bone that the body lacks.
  bool Attach(const Ptr<PartsProperty>& prop);
  void Detach(Slot slot);
  void DetachAll();

  // Plays on each part its clip whose name ends as the body's motion does, or else its "stand".
  bool PlayPartsAnimation(Slot slot, std::string_view name);
  void PlayPartsAnimation(std::string_view name);

  NamedPart GetPartsByName(std::string_view name) const;
  Ptr<Material> GetFaceMaterial() const;

  // Replaces the skinned pieces in those slots by one mesh, with their textures side by side in
  // `material`.
  bool Combine(SlotMask mask, const Ptr<Material>& material);

  // Every slot starts with no base part and nothing attached.
  void onCreate() override;

 private:
  using Pieces = std::vector<Ref<SceneObject>>;

  // The element's model, named for the element, or nothing for a template without a tree.
  Ref<SceneObject> instantiateModel(const PartsElement& element, size_t index);
  bool attachSkinned(const PartsElement& element, size_t index, const SceneObject& copy,
                     Pieces& pieces);
  void attachRigid(const PartsElement& element, size_t index, Ref<SceneObject> copy,
                   Pieces& pieces);

  std::map<Slot, Ptr<PartsProperty>> m_base_props;
  std::map<Slot, Pieces> m_attached;
  int32_t m_model_type = 0;
  bool m_locked = false;
  COMPONENT(ChrModel, Component);
};

}  // namespace chr

// Parts are told apart by their id alone, as they compare.
template <>
struct std::hash<chr::PartsProperty> {
  size_t operator()(const chr::PartsProperty& prop) const {
    return std::hash<int32_t>()(prop.item_id);
  }
};
