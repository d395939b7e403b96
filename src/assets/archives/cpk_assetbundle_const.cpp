/*
 * Builds archive names and paths from bare names, and turns text names into enum values. For a
 * full path the extension is added first, then line breaks are stripped, and the result is joined
 * to whatever folder the caller passes.
 */
#include "assets/archives/cpk_assetbundle_const.h"

#include "assets/utility/storage_util.h"
#include "engine/io/files.h"
#include "shared/global/scene_id.h"

namespace CPKAssetbundle {

// Fixed on first use, so that one run never spreads its archives over two folders.
const std::string& CPKAssetbundleConst::cpk_install_directory() {
  static const std::string folder =
      joinPath(StorageUtil::installTargetPath(), cpk_download_directory);
  return folder;
}

std::string CPKAssetbundleConst::ConvertCPKFileName(std::string_view name) {
  // An empty name stays empty instead of becoming a bare ".cpk".
  return name.empty() ? "" : std::string(name).append(cpk_extention);
}

std::string CPKAssetbundleConst::ConvertCPKPath(std::string_view install_path,
                                                std::string_view name) {
  // Stripping after the extension is added still works, since line breaks go from anywhere in the
  // text: "map\r" becomes "map\r.cpk", then "map.cpk".
  return joinPath(install_path, trimEndSequence(ConvertCPKFileName(name)));
}

std::string CPKAssetbundleConst::trimEndSequence(std::string text) {
  std::erase_if(text, [](char letter) { return letter == '\r' || letter == '\n'; });
  return text;
}

std::string CPKAssetbundleConst::GetResourceAssetBundleTablePath() {
  return joinPath(file_table_directory, assetbundle_table_directory);
}

std::string CPKAssetbundleConst::GetResourceCPKSceneTablePath() {
  return joinPath(file_table_directory, cpk_scene_table_directory);
}

CPKAssetbundleConst::AssetKind CPKAssetbundleConst::ConvertString2Type(std::string_view name) {
  // An unknown name gives Object, so the result alone can't tell it from a real "Object".
  return enumFromName<AssetKind>(name).value_or(AssetKind::Object);
}

int32_t CPKAssetbundleConst::ConvertString2SceneID(std::string_view name) {
  return toInt(enumFromName<SCENE_ID>(name).value_or(SCENE_NULL));
}

}  // namespace CPKAssetbundle
