#pragma once

#include "ui/factory/scene_object_mgr.h"

// Makes UI templates by their short names. The callback may run before the call returns; once the
// owner is gone nothing is made or called.
class UIMgr {
 public:
  static constexpr std::string_view UI_ASSETS_PATH = "03_UI_Assets/";

  // Every part before a "_" is a folder, but a number shares its family's: "Cmn_Window02" lies in
  // "Cmn/" and "Cmn_Pop_Window_02" in "Cmn/Pop/".
  static std::string getAssetPath(std::string_view asset_name);

  static void create2DAsync(std::string_view asset_name, const Placement& placement,
                            CreateCallback on_create_func, Ref<Object> owner = {});
  static void create2DAsync(std::string_view asset_name, Global::ANCHOR base_anchor,
                            Global::LAYER layer, CreateCallback on_create_func,
                            Ref<Object> owner = {}) {
    create2DAsync(asset_name, {base_anchor, layer}, std::move(on_create_func), owner);
  }

  // Hands over the instance's component, and calls back only when there is one.
  template <class T>
  static void create(std::string_view asset_name, const Placement& placement,
                     Callback<void(Ref<T>)> on_created, Ref<Object> owner = {}) {
    const auto unwrap = [on_created, name = std::string(asset_name)](Ref<SceneObject> obj) {
      if (const Ref<T> made = componentOf<T>(obj, name)) on_created(made);
    };
    create2DAsync(asset_name, placement, unwrap, owner);
  }

  // The component of a new instance. An instance without it is destroyed, and the log names the
  // template and the component.
  template <class T>
  static Ref<T> componentOf(const Ref<SceneObject>& made, std::string_view asset_name) {
    if (!made) return nullptr;
    if (const Ref<T> component = made->getComponentInChildren<T>(Search::All)) return component;
    reportMissingComponent(made, asset_name, ComponentType::registered(typeid(T)).name());
    return nullptr;
  }

 private:
  static void reportMissingComponent(const Ref<SceneObject>& made, std::string_view asset_name,
                                     std::string_view component);
};
