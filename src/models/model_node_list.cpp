#include "models/model_node_list.h"

#include "engine/core/text.h"

REGISTER_COMPONENT(ModelNodeList);

const std::vector<Ref<SceneObject>>& ModelNodeList::nodeList() {
  if (!isValidNodeList()) SetNodeList();
  return m_nodeList;
}

bool ModelNodeList::isValidNodeList() const {
  return !m_nodeList.empty() && std::ranges::count(m_nodeList, Ref<SceneObject>()) == 0;
}

void ModelNodeList::SetNodeList() {
  m_nodeList.clear();
  std::set<std::string_view> names;
  addTree(object(), names);
}

void ModelNodeList::addTree(Ref<SceneObject> node, std::set<std::string_view>& names) {
  if (names.insert(node->name()).second) m_nodeList.push_back(node);
  for (const Ref<SceneObject> child : node->children()) {
    if (child->activeSelf()) addTree(child, names);
  }
}

Ref<SceneObject> ModelNodeList::GetNodeTransform(std::string_view node_name) {
  for (const Ref<SceneObject> node : nodeList()) {
    if (!node_name.empty() && node->name() == node_name) return node;
  }
  return nullptr;
}

Ref<SceneObject> ModelNodeList::GetNodeTransformContains(std::string_view node_string) {
  for (const Ref<SceneObject> node : nodeList()) {
    if (!node_string.empty() && containsText(node->name(), node_string)) return node;
  }
  return nullptr;
}

Ref<SceneObject> findActiveNode(Ref<SceneObject> root,
                                const std::function<bool(const std::string&)>& suits) {
  if (suits(root->name())) return root;
  for (const Ref<SceneObject> child : root->children()) {
    if (!child->activeSelf()) continue;
    if (const Ref<SceneObject> found = findActiveNode(child, suits)) return found;
  }
  return nullptr;
}
