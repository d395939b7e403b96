#pragma once

#include "engine/prelude.h"

// Finds a model's active nodes by name, for whatever is to hang on them.
class ModelNodeList : public Component {
 public:
  using NodeMap = std::unordered_map<std::string, Ref<SceneObject>>;

  // Of equal names, the node met first, parents before children. Rebuilt first when it is not
  // valid.
  const NodeMap& nodeList();
  bool isValidNodeList() const;
  void SetNodeList();

  Ref<SceneObject> GetNodeTransform(std::string_view node_name);
  Ref<SceneObject> GetNodeTransformContains(std::string_view node_string);

  void onCreate() override;
  void onFirstFrame() override { SetNodeList(); }

 private:
  void addTree(Ref<SceneObject> node);

  NodeMap m_nodeList;
  // The names of the map in the order that they were met, for the searches that take the first.
  std::vector<std::string_view> m_nodeOrder;
  COMPONENT(ModelNodeList, Component);
};

// The first active node at or below `root` that suits, parents before children.
Ref<SceneObject> findActiveNode(Ref<SceneObject> root,
                                const std::function<bool(const std::string& name)>& suits);
