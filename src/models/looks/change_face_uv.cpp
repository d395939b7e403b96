#include "models/looks/change_face_uv.h"

#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/core/text.h"
#include "models/body/chr_model.h"
#include "models/model_node_list.h"
#include "shared/log/dbg.h"

REGISTER_COMPONENT(ChangeFaceUV);

bool ChangeFaceUV::ChangeUV(int32_t no) {
  constexpr int32_t kCellsAcross = 2;
  constexpr Vec2 kCellStep{0.5f, -0.5f};
  const Ptr<Material> face = eye_material();
  if (!face) {
    Dbg::LogAnim("ChangeFaceUV::ChangeUV: not found! eye_material");
    return false;
  }
  face->set_mainTextureOffset(Vec2(no % kCellsAcross, no / kCellsAcross % kCellsAcross) *
                              kCellStep);
  return true;
}

Ptr<Material> ChangeFaceUV::eye_material() const {
  if (const auto body = getComponentInChildren<chr::ChrModel>()) return body->GetFaceMaterial();
  const Ref<SceneObject> head =
      findActiveNode(object(), [](const std::string& name) { return containsText(name, "base"); });
  const Ref<SkinnedMeshRenderer> mesh = head ? head->getComponent<SkinnedMeshRenderer>() : nullptr;
  if (!mesh) return nullptr;
  for (const Ptr<Material>& material : mesh->materials()) {
    if (material && containsText(material->name(), "eye")) return material;
  }
  return nullptr;
}
