/*
 * Fills a list of parts, one slot per data entry, from templates that load asynchronously or from
 * copies made at once. Both ways place each part through `adopt`, and `m_parts_create` marks the
 * set as finished.
 */
#include "ui/factory/group.h"

#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(DragDropContainer);

namespace ui::common {

REGISTER_COMPONENT(Group);
REGISTER_COMPONENT(GroupClone);

void GroupBase::onCreate() {
  if (m_is_awake_create) createParts();
}

void GroupBase::onDestroyed() {
  for (const Ref<SceneObject>& part : std::exchange(m_parts, {})) destroy(part);
  OZMComponent::onDestroyed();
}

void GroupBase::adopt(size_t index, Ref<SceneObject> part, const std::string& name,
                      Ref<SceneObject> parent, Vec3 pos) {
  if (!name.empty()) part->set_name(name);
  SceneObjectMgr::setTransform(part, parent ? parent : object(), true, true);
  part->set_localPosition(pos);
  m_parts.at(index) = part;
}

void Group::createParts() {
  if (m_parts_create || m_pending > 0) return;
  if (m_partdatas.empty()) return OnCreateParts();
  // The full count stands before the first request, so a part arriving during the loop cannot
  // finish the set early.
  m_pending = m_partdatas.size();
  m_parts.resize(m_pending);
  for (size_t i = 0; i < m_partdatas.size(); ++i) {
    const auto arrived = [this, i](Ref<SceneObject> part) { onPartArrived(i, part); };
    // Made at the top, and hung below its parent when it arrives.
    UIMgr::create2DAsync(m_partdatas[i].template_name, Placement(Ref<SceneObject>()),
                         bind(this, arrived), this);
  }
}

void Group::onPartArrived(size_t index, Ref<SceneObject> part) {
  const PartData& data = m_partdatas.at(index);
  // A failed part leaves its slot empty but still counts down, or the set would never finish.
  if (part) adopt(index, part, data.name, data.parent_obj, data.pos);
  if (--m_pending == 0) OnCreateParts();
}

void Group::OnCreateParts() {
  // Set before the callback, so a `createParts` call from it returns at once.
  m_parts_create = true;
  m_parts_create_cb.take()();
}

void GroupClone::createParts() {
  if (m_parts_create || m_partdatas.empty()) return;
  m_parts.resize(m_partdatas.size());
  for (size_t i = 0; i < m_partdatas.size(); ++i) {
    const PartData& data = m_partdatas[i];
    // A missing original leaves an empty slot, so indexes still match `m_partdatas`.
    if (data.org_obj) adopt(i, instantiate(data.org_obj), data.name, data.parent_obj, data.pos);
  }
  m_parts_create = true;
}

}  // namespace ui::common
