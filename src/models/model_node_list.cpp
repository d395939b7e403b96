/*
 * Indexes the nodes below the component's object by name and answers searches from that index.
 * Searches go through nodeList(), which rebuilds the index when it is empty or one of its nodes is
 * gone. The order list holds views of the map's own keys, so both are cleared and filled together.
 */
#include "models/model_node_list.h"

#include "engine/core/text.h"

REGISTER_COMPONENT(ModelNodeList);

const ModelNodeList::NodeMap& ModelNodeList::nodeList() {
  if (!isValidNodeList()) SetNodeList();
  return m_nodeList;
}

bool ModelNodeList::isValidNodeList() const {
  return !m_nodeList.empty() &&
         std::ranges::none_of(m_nodeList, [](const auto& entry) { return !entry.second; });
}

void ModelNodeList::onCreate() {
  m_nodeList.clear();
  m_nodeOrder.clear();
}

void ModelNodeList::SetNodeList() {
  m_nodeList.clear();
  m_nodeOrder.clear();
  addTree(object());
}

void ModelNodeList::addTree(Ref<SceneObject> node) {
  const auto [entry, isNew] = m_nodeList.try_emplace(node->name(), node);
  // The view stays good as the map grows, because a rehash of an unordered_map does not move its
  // keys.
  if (isNew) m_nodeOrder.push_back(entry->first);
  for (const Ref<SceneObject> child : node->children()) {
    if (child->activeSelf()) addTree(child);
  }
}

Ref<SceneObject> ModelNodeList::GetNodeTransform(std::string_view node_name) {
  if (node_name.empty()) return nullptr;
  const NodeMap& nodes = nodeList();
  const auto found = nodes.find(std::string(node_name));
  return found == nodes.end() ? nullptr : found->second;
}

Ref<SceneObject> ModelNodeList::GetNodeTransformContains(std::string_view node_string) {
  if (node_string.empty()) return nullptr;
  // Fetched before the order list is read, since this call may rebuild both.
  const NodeMap& nodes = nodeList();
  for (const std::string_view name : m_nodeOrder) {
    if (containsText(name, node_string)) return nodes.at(std::string(name));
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
