#pragma once

#include "engine/core/scene_object.h"

namespace engine {

// A loaded scene: the owner of some root objects.
class Scene final : public Object {
 public:
  explicit Scene(std::string name) : m_name(std::move(name)) {}

  const std::string& name() const { return m_name; }
  std::vector<Ref<SceneObject>> roots() const;

 private:
  friend class Lifecycle;

  std::string m_name;
  std::vector<std::unique_ptr<SceneObject>> m_roots;
};

// Loads happen at the end of the frame, in the order asked for. All the objects of a scene exist
// before the first `onCreate` runs. An unknown scene is reported as an error and changes nothing.
class Scenes {
 public:
  // Gives the prototype whose children are the scene's roots; throws when there is none.
  using Source = std::function<Ptr<SceneObject>(std::string_view name)>;
  static void setSource(Source source);

  // Replaces every loaded scene. Objects marked with `surviveLoads` stay.
  static Ptr<Operation> load(std::string_view name);
  static Ptr<Operation> loadAdditive(std::string_view name);

  // The scene of the last replacing load, where new objects go.
  static Ref<Scene> active();
  static Ref<Scene> find(std::string_view name);
  // The roots of all scenes, the surviving objects first.
  static std::vector<Ref<SceneObject>> allRoots();
};

}  // namespace engine
