#pragma once

#include "engine/core/component_type.h"
#include "engine/core/scenes.h"

namespace engine {

// Owns the scenes, and moves objects and components through creation, activation and destruction.
// Internal to the core.
class Lifecycle {
 public:
  // Hands the object to its parent, or else to the scene. No hook runs.
  static SceneObject& attach(std::unique_ptr<SceneObject> object, SceneObject* parent,
                             Scene* scene);
  static std::unique_ptr<SceneObject> detach(SceneObject& object);
  // The list that owns the object; null for the root of a prototype.
  static std::vector<std::unique_ptr<SceneObject>>* siblingsOf(const SceneObject& object);

  static Component& attach(const ComponentType& type, SceneObject& carrier);
  static std::unique_ptr<SceneObject> clone(const SceneObject& original);

  // Brings the trees' active state up to date, and then runs the hooks that follow from it.
  static void refreshActivity(std::span<SceneObject* const> trees);
  static void refreshActivity(SceneObject& tree);
  static void wake(Component& component);
  static void refreshLiveness(Component& component);

  static void runFirstFrames();
  static void callHooks(Hook hook, void (*call)(Component&, void*), void* argument = nullptr);

  static void destroyAt(Ref<Object> target, double gameTime);
  static void destroyNow(SceneObject& tree);
  static void destroyNow(Component& component);
  static void runDueDestructions();
  static void freeRetired();

  static Scene& activeScene();
  static Scene& survivors();
  static std::vector<Ref<Scene>> scenes();
  // In the order of `Scenes::allRoots`, without a copy: `visit` must not change the tree.
  static void forEachRoot(const std::function<void(const SceneObject&)>& visit);
  // Makes a scene of the prototype's children.
  static void openScene(std::string_view name, const SceneObject& prototype, bool replace);
  static void closeAllScenes();

  // Counts the changes to what the scenes hold and to which objects are active, so that a walk
  // over them can be kept until the next.
  static uint64_t treeVersion();
  static void markTreeChanged();

 private:
  static void propagateActivity(SceneObject& object, std::vector<Ref<Component>>& changed);
  static std::unique_ptr<SceneObject> cloneTree(const SceneObject& original, CloneMap& map);
  static void copyFields(const SceneObject& original, SceneObject& copy, const CloneMap& map);
  static void finishClone(const SceneObject& original, SceneObject& copy);
  static void beginEnding(SceneObject& tree, std::vector<Ref<Component>>& ending);
  static void end(Component& component);
  static void closeScene(Scene& scene);
};

// Carries out the loads that `Scenes` was asked for, or forgets them.
void runSceneLoads();
void dropSceneLoads();

}  // namespace engine
