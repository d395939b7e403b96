#pragma once

#include "shared/singleton/ozm_component.h"

namespace ui::common {

// Makes a set of parts below its object, and destroys them with itself.
class GroupBase : public OZMComponent {
 public:
  // Nothing for a part that could not be made.
  const std::vector<Ref<SceneObject>>& parts() const { return m_parts; }
  // Does nothing the second time.
  virtual void createParts() = 0;

  void onCreate() override;
  void onDestroyed() override;

 protected:
  // Without a name it keeps its own; without a parent it goes below the group.
  void adopt(size_t index, Ref<SceneObject> part, const std::string& name, Ref<SceneObject> parent,
             Vec3 pos);

  bool m_is_awake_create = true;
  std::vector<Ref<SceneObject>> m_parts;
  bool m_parts_create = false;
  COMPONENT(GroupBase, OZMComponent, BIND(m_is_awake_create));
};

// Its parts are UI templates, which arrive one by one.
class Group : public GroupBase {
 public:
  struct PartData {
    std::string template_name;
    Ref<SceneObject> parent_obj;
    std::string name;
    Vec3 pos;
    FIELDS(template_name, parent_obj, name, pos);
  };

  void createParts() override;

 protected:
  // When all have arrived or failed.
  virtual void OnCreateParts();

  std::vector<PartData> m_partdatas;
  Action m_parts_create_cb;

 private:
  void onPartArrived(size_t index, Ref<SceneObject> part);

  size_t m_pending = 0;
  COMPONENT(Group, GroupBase, BIND(m_partdatas));
};

// Its parts are copies of objects.
class GroupClone : public GroupBase {
 public:
  struct PartData {
    Ref<SceneObject> org_obj;
    Ref<SceneObject> parent_obj;
    std::string name;
    Vec3 pos;
    FIELDS(org_obj, parent_obj, name, pos);
  };

  void createParts() override;

 private:
  std::vector<PartData> m_partdatas;
  COMPONENT(GroupClone, GroupBase, BIND(m_partdatas));
};

}  // namespace ui::common

// Marks an object that things may be dropped on.
class DragDropContainer : public Component {
  COMPONENT(DragDropContainer, Component);
};
