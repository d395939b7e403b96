/*
 * Builds the folder paths for the bundle tables and the tool settings, and makes the folders on
 * request.
 */
#include "assets/asset_bundle_def.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"

std::string AssetBundleDef::GetFileTablePath(bool is_create) {
  const std::string path =
      joinPath(joinPath(Paths::content(), RESOURCES_FOLDER_NAME), FILETABLE_FOLDER_NAME);
  if (is_create && !folderExists(path)) makeFolder(path);
  return path;
}

bool AssetBundleDef::GetSettingDirectoryPath(std::string& directory_path,
                                             std::string_view create_dir_name, bool is_create) {
  const std::string parent(folderOf(Paths::content()));
  // The path is filled in even when the result is false. With content in "x/data" and the name
  // "cfg" it becomes "x/cfg".
  directory_path = create_dir_name.empty() ? parent : joinPath(parent, create_dir_name);
  if (folderExists(directory_path)) return true;
  if (!is_create) return false;
  makeFolder(directory_path);
  return true;
}
