/*
 * Keeps one model per slot and derives the slot from a name, both when a model is added and when
 * it is later shown, hidden or animated. AddAttach fills the slot, hangs the model on a node and
 * sets whether it is active. The node list comes from the ModelDraw on this object or below it,
 * which must be initialized before anything is attached.
 */
#include "models/motion/attach_control.h"

#include "engine/core/text.h"
#include "models/model_node_list.h"
#include "models/motion/model_animation.h"

REGISTER_COMPONENT(AttachControl);

AttachControl::ATTACH_TYPE AttachControl::ConvertName2Type(std::string_view name) {
  for (const ATTACH_TYPE type : enumValues<ATTACH_TYPE>()) {
    if (type != ATTACH_TYPE::none && containsText(name, enumName(type))) return type;
  }
  return ATTACH_TYPE::weapon00;
}

bool AttachControl::AddAttach(std::string_view attach_name, Ref<SceneObject> model,
                              bool is_active) {
  if (!model) return false;
  const ATTACH_TYPE slot = ConvertName2Type(model->name());
  // The slot is filled first, because ChangeActive looks the model up there by its name.
  m_attachList.at(toInt(slot)) = model;
  if (SetAttach(model, attach_name)) return ChangeActive(model->name(), is_active);
  destroy(model);
  ReleaseAttach(slot);
  return false;
}

bool AttachControl::SetAttach(Ref<SceneObject> model, std::string_view attach_name) {
  const Ref<ModelDraw> draw = getComponentInChildren<ModelDraw>();
  if (!draw || !draw->model_nodelist()) return false;
  const Ref<SceneObject> node = draw->model_nodelist()->GetNodeTransform(attach_name);
  // Position and rotation are zeroed after the parent changes, so the model sits exactly on the
  // node; its scale is not touched.
  model->setParent(node ? node : object(), Keep::Local);
  model->set_localPosition({});
  model->set_localRotation({});
  return true;
}

bool AttachControl::ChangeActive(std::string_view attach_name, bool is_active) {
  const Ref<SceneObject> attached = GetAttach(ConvertName2Type(attach_name));
  // An empty slot counts as success, so callers need not know whether the model carries the
  // attachment.
  if (!attached) return true;
  if (attached->activeSelf() && !is_active) {
    if (const Ref<Animation> player = attached->getComponent<Animation>()) player->stop();
  }
  attached->setActive(is_active);
  return true;
}

bool AttachControl::ChangeAnimation(std::string_view attach_name, std::string_view anim_name) {
  if (anim_name.empty()) return false;
  const Ref<SceneObject> attached = GetAttach(ConvertName2Type(attach_name));
  // A clip that the attachment lacks plays nothing, and is no error.
  const Ref<Animation> player = attached ? attached->getComponent<Animation>() : nullptr;
  if (player && player->state(anim_name)) player->play(anim_name);
  return true;
}

Ref<SceneObject> AttachControl::GetAttach(ATTACH_TYPE type) const {
  return isSlot(type) ? m_attachList.at(toInt(type)) : nullptr;
}

void AttachControl::ReleaseAttach(ATTACH_TYPE type) {
  if (isSlot(type)) m_attachList.at(toInt(type)) = nullptr;
}
