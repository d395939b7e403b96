#pragma once

#include "shared/global/global.h"

// Hears of a new object, or of nothing when none could be made.
using CreateCallback = Callback<void(Ref<SceneObject>)>;

// Where a new object goes. It keeps its template's scale, and without a pose its offset and
// rotation too; under an anchor its z is the layer's.
class Placement {
 public:
  Placement(Global::ANCHOR base_anchor, Global::LAYER layer)
      : base_anchor(base_anchor), layer(layer) {}
  Placement(Vec3 pos, Quat rot, Global::ANCHOR base_anchor, Global::LAYER layer)
      : base_anchor(base_anchor), layer(layer), pos(pos), rot(rot) {}
  // Nothing is the root of the scene.
  Placement(Ref<SceneObject> parent) : parent(parent) {}
  Placement(Vec3 pos, Quat rot, Ref<SceneObject> parent) : parent(parent), pos(pos), rot(rot) {}

  // Does nothing without an object, or when the anchor is missing.
  void apply(Ref<SceneObject> obj) const;
  // True when the parent that it was given has been destroyed since.
  bool hasLostParent() const { return !parent && parent.id() != ObjectId{}; }

 private:
  Ref<SceneObject> parent;
  std::optional<Global::ANCHOR> base_anchor;
  Global::LAYER layer = Global::LAYER::N;
  // With a pose the object takes it; without one it keeps its template's.
  std::optional<Vec3> pos;
  Quat rot;
};

// Turns templates into live objects, and hangs them into the scene.
class SceneObjectMgr {
 public:
  static void setTransform(Ref<SceneObject> obj, const Placement& placement) {
    placement.apply(obj);
  }
  // Without `is_offset` the object stays where it is on screen.
  static void setTransform(Ref<SceneObject> obj, Global::ANCHOR base_anchor, Global::LAYER layer,
                           bool is_offset = true);
  // The flags keep its local position and rotation, and its local scale; otherwise the world's
  // stay.
  static void setTransform(Ref<SceneObject> obj, Ref<SceneObject> parent, bool is_offset,
                           bool is_scale);

  // These load at once, and give nothing when that fails.
  static Ref<SceneObject> CreateFX(std::string_view assetPath);
  static Ref<SceneObject> CreateFX(const Ptr<Asset>& resource);
  template <class Source>
  static Ref<SceneObject> Create2DFX(const Source& source, const Placement& placement) {
    const Ref<SceneObject> obj = CreateFX(source);
    placement.apply(obj);
    return obj;
  }
  template <class Source>
  static Ref<SceneObject> Create3DFX(const Source& source, const Placement& placement) {
    return Create2DFX(source, placement);
  }

  // The callback may run before these return. Once the owner is gone nothing is made or called.
  static void create2DAsync(std::string_view asset_name, std::string_view asset_path,
                            const Placement& placement, CreateCallback on_create_func,
                            Ref<Object> owner = {}) {
    _createAsync(asset_name, asset_path, placement, std::move(on_create_func), owner);
  }
  static void create3DAsync(std::string_view asset_name, std::string_view asset_path,
                            const Placement& placement, CreateCallback on_create_func,
                            Ref<Object> owner = {}) {
    _createAsync(asset_name, asset_path, placement, std::move(on_create_func), owner);
  }

  static void runAtlasSetting(Ref<SceneObject> obj);

 private:
  // Loads, makes, places, applies the atlases, and calls back.
  static void _createAsync(std::string_view asset_name, std::string_view asset_path,
                           const Placement& placement, CreateCallback on_create_func,
                           Ref<Object> owner);
};
