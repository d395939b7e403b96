/*
 * Turns loaded templates into scene objects and hangs them under an anchor or a parent. The
 * immediate and the asynchronous way both use CreateFX for the instance and Placement::apply for
 * its place. A failure travels on as a null object, which the later steps skip. The asynchronous
 * way also hands out the atlases before it calls back.
 */
#include "ui/factory/scene_object_mgr.h"

#include "assets/file_loader.h"
#include "engine/templates/template.h"
#include "shared/log/dbg.h"
#include "ui/looks/atlas_settings.h"

void Placement::apply(Ref<SceneObject> obj) const {
  const Ref<SceneObject> target = base_anchor ? Global::getAnchor(*base_anchor) : parent;
  if (!obj || (base_anchor && !target)) return;
  obj->setParent(target, Keep::Local);
  if (pos) {
    obj->set_localPosition(*pos);
    obj->set_localRotation(rot);
  }
  // Comes after the pose, so the layer's z replaces the z of pos.
  if (base_anchor) obj->setLocalZ(Global::getLayerZ(layer));
}

void SceneObjectMgr::setTransform(Ref<SceneObject> obj, Global::ANCHOR base_anchor,
                                  Global::LAYER layer, bool is_offset) {
  const Ref<SceneObject> anchor = Global::getAnchor(base_anchor);
  if (!obj || !anchor) return;
  setTransform(obj, anchor, is_offset, true);
  obj->setLocalZ(Global::getLayerZ(layer));
}

void SceneObjectMgr::setTransform(Ref<SceneObject> obj, Ref<SceneObject> parent, bool is_offset,
                                  bool is_scale) {
  if (!obj) return;
  // Read before setParent, because Keep::World rewrites the local values to hold the object where
  // it is in the world.
  const Vec3 position = obj->localPosition();
  const Quat rotation = obj->localRotation();
  const Vec3 scale = obj->localScale();
  obj->setParent(parent, Keep::World);
  if (is_scale) obj->set_localScale(scale);
  if (!is_offset) return;
  obj->set_localPosition(position);
  obj->set_localRotation(rotation);
}

Ref<SceneObject> SceneObjectMgr::CreateFX(std::string_view assetPath) {
  if (assetPath.empty()) {
    Dbg::LogWarning(fmt::format("CreateFX: the asset path \"{}\" is invalid", assetPath));
    return nullptr;
  }
  const Ptr<Asset> resource = fileLoader().load(assetPath);
  if (resource) return CreateFX(resource);
  Dbg::LogWarning(fmt::format("CreateFX: cannot load \"{}\"", assetPath));
  return nullptr;
}

Ref<SceneObject> SceneObjectMgr::CreateFX(const Ptr<Asset>& resource) {
  if (const Ptr<Template> source = resource.as<Template>()) return source->instantiate();
  Dbg::LogWarning(fmt::format("CreateFX: \"{}\" is no template", resource ? resource->name() : ""));
  return nullptr;
}

void SceneObjectMgr::_createAsync(std::string_view asset_name, std::string_view asset_path,
                                  const Placement& placement, CreateCallback on_create_func,
                                  Ref<Object> owner) {
  if (asset_name.empty() || asset_path.empty()) {
    Dbg::LogWarning(asset_name.empty() ? "create2DAsync: the asset's name is missing"
                                       : "create2DAsync: the asset's path is missing");
    return on_create_func(nullptr);
  }
  // A callback that dies with its owner before the load ends takes no object.
  const bool is_wanted = static_cast<bool>(on_create_func);
  // is_wanted is noted at request time to tell a callback that has died from one that was never
  // given: without one the object is still made and placed.
  const auto place = [placement, on_create_func, is_wanted](std::string_view,
                                                            const Ptr<Asset>& asset) {
    if (is_wanted && !on_create_func) return;
    // A null parent would mean the scene's root, so when the parent has died no instance is made;
    // apply and runAtlasSetting skip the null and the callback still hears of it.
    const Ref<SceneObject> obj = asset && !placement.hasLostParent() ? CreateFX(asset) : nullptr;
    placement.apply(obj);
    runAtlasSetting(obj);
    on_create_func(obj);
  };
  fileLoader().loadAsync(asset_path, place, owner);
}

void SceneObjectMgr::runAtlasSetting(Ref<SceneObject> obj) {
  if (!obj) return;
  // Active while its atlases are handed out, as a shown object would be.
  const bool was_active = obj->activeSelf();
  if (!was_active) obj->setActive(true);
  if (const auto atlases = obj->getComponent<ui::common::AtlasSettings>()) atlases->setAtlas();
  // obj is asked again, since activating it or setting its atlases can run code that destroys it.
  if (!was_active && obj) obj->setActive(false);
}
