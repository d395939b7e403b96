#pragma once

#include "engine/core/asset.h"
#include "engine/core/scene_object.h"

namespace engine {

// A ready-made tree of scene objects: a window, an icon, a whole scene. See docs/templates.md.
class Template : public Asset {
 public:
  // From text, with the built-in skin and resources. Throws an error that names file and line.
  static Ptr<Template> parse(std::string_view xml, std::string_view path = "template");

  explicit Template(std::unique_ptr<SceneObject> root, Rect box = {})
      : m_root(std::move(root)), m_box(box) {}

  // The prototype, which is in no scene.
  Ref<SceneObject> root() const { return m_root.get(); }
  Ref<SceneObject> instantiate(Ref<SceneObject> parent = {}) const {
    return engine::instantiate(root(), parent);
  }
  // The room that it takes in a row or column.
  Rect box() const { return m_box; }

 private:
  std::unique_ptr<SceneObject> m_root;
  Rect m_box;
};

}  // namespace engine
