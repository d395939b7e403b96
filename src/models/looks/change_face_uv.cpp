/*
 * Shows one expression on a model's face by shifting the main texture offset of its eye material.
 * The material is looked up when a change first needs it, through the dressed body or else the
 * head node, and kept until it is cleared.
 */
#include "models/looks/change_face_uv.h"

#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/core/text.h"
#include "models/body/chr_model.h"
#include "models/model_node_list.h"
#include "shared/log/dbg.h"

REGISTER_COMPONENT(ChangeFaceUV);

bool ChangeFaceUV::ChangeUV(int32_t no) {
  const Ptr<Material> face = eye_material();
  if (!face) {
    Dbg::Log("ChangeFaceUV::ChangeUV: not found! eye_material");
    return false;
  }
  // Expression 3 gives (0.5, -0.5): column 3 % 2 = 1, row 3 / 2 % 2 = 1.
  face->set_mainTextureOffset(
      Vec2(no % uv_x_num * uv_x_ratio, no / uv_x_num % uv_y_num * uv_y_ratio));
  return true;
}

Ref<ModelNodeList> ChangeFaceUV::model_nodelist() {
  if (!m_model_nodelist) m_model_nodelist = getComponentInChildren<ModelNodeList>();
  if (!m_model_nodelist) m_model_nodelist = object()->addComponent<ModelNodeList>();
  return m_model_nodelist;
}

Ptr<Material> ChangeFaceUV::eye_material() {
  // A failed search keeps nothing, so the next call searches again, for instance once a body has
  // arrived.
  if (!m_eye_material) m_eye_material = findEyeMaterial();
  return m_eye_material;
}

// A dressed body names its own face; any other model wears it on its head node.
Ptr<Material> ChangeFaceUV::findEyeMaterial() {
  if (const auto body = getComponentInChildren<chr::ChrModel>()) return body->GetFaceMaterial();
  const Ref<SceneObject> head = model_nodelist()->GetNodeTransformContains(head_string);
  const Ref<SkinnedMeshRenderer> mesh = head ? head->getComponent<SkinnedMeshRenderer>() : nullptr;
  if (!mesh) return nullptr;
  for (const Ptr<Material>& material : mesh->materials()) {
    if (material && containsText(material->name(), eye_string)) return material;
  }
  return nullptr;
}
