#pragma once

#include "engine/prelude.h"

// Finds a model's active nodes by name, for whatever is to hang on them.
class ModelNodeList : public Component {
 public:
  // Parents before children; of equal names, the first. Rebuilt first when it is not valid.
  const std::vector<Ref<SceneObject>>& nodeList();
  bool isValidNodeList() const;
  void SetNodeList();

  Ref<SceneObject> GetNodeTransform(std::string_view node_name);
  Ref<SceneObject> GetNodeTransformContains(std::string_view node_string);

  void onFirstFrame() override { SetNodeList(); }

 private:
  void addTree(Ref<SceneObject> node, std::set<std::string_view>& names);

  std::vector<Ref<SceneObject>> m_nodeList;
  COMPONENT(ModelNodeList, Component);
};

// The first active node at or below `root` that suits, parents before children.
Ref<SceneObject> findActiveNode(Ref<SceneObject> root,
                                const std::function<bool(const std::string& name)>& suits);
