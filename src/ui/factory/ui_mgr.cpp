/*
 * Derives a UI template's folder from its short name and passes the load on to SceneObjectMgr.
 */
#include "ui/factory/ui_mgr.h"

#include "engine/core/text.h"

std::string UIMgr::getAssetPath(std::string_view asset_name) {
  std::vector<std::string> folders = split(asset_name, '_');
  const bool is_numbered = Global::tryParse<int32_t>(folders.back()).has_value();
  folders.pop_back();
  // The number alone may have been the whole name, hence the empty check. "Cmn_12" loses both
  // parts and gives "03_UI_Assets/Cmn_12".
  if (is_numbered && !folders.empty()) folders.pop_back();

  std::string path(UI_ASSETS_PATH);
  for (const std::string& folder : folders) path += folder + '/';
  return path.append(asset_name);
}

void UIMgr::create2DAsync(std::string_view asset_name, const Placement& placement,
                          CreateCallback on_create_func, Ref<Object> owner) {
  SceneObjectMgr::create2DAsync(asset_name, getAssetPath(asset_name), placement,
                                std::move(on_create_func), owner);
}

void UIMgr::reportMissingComponent(const Ref<SceneObject>& made, std::string_view asset_name,
                                   std::string_view component) {
  logError("the template \"{}\" has no {}", asset_name, component);
  // componentOf gives its caller null, so the instance is removed here.
  destroy(made);
}
