#pragma once

#include "shared/singleton/ozm_component.h"

namespace engine {
class Material;
}
class ModelNodeList;

// Chooses one of the two by two expressions on the face sheet of the model at or below it.
class ChangeFaceUV : public OZMComponent {
 public:
  // In reading order; 4 is 0 again. False when the model has no face.
  bool ChangeUV(int32_t no);
  // Forgets the face, so that the next change looks for it again (after a material switch).
  void ClearMaterial() { m_eye_material = nullptr; }
  // Found at or below this object, or added to it, on first use.
  Ref<ModelNodeList> model_nodelist();
  // Found on first use and kept until it is cleared.
  Ptr<Material> eye_material();

  // The face texture holds two by two expressions; rows go downwards.
  static constexpr std::string_view head_string = "base";
  static constexpr std::string_view eye_string = "eye";
  static constexpr int32_t uv_x_num = 2;
  static constexpr int32_t uv_y_num = 2;
  static constexpr float uv_x_ratio = 0.5f;
  static constexpr float uv_y_ratio = -0.5f;

 private:
  Ptr<Material> findEyeMaterial();

  Ref<ModelNodeList> m_model_nodelist;
  Ptr<Material> m_eye_material;
  COMPONENT(ChangeFaceUV, OZMComponent);
};
