/*
 * Gathers constants and static helpers, with no instance state, that turn archive names into file
 * paths and text names into enum numbers.
 */
#pragma once

#include "engine/prelude.h"

namespace CPKAssetbundle {

// Where archives and their tables are kept, and how they are named.
struct CPKAssetbundleConst {
  // The entry names are also the text that ConvertString2Type matches, so renaming one changes
  // which input it accepts.
  NAMED_ENUM(AssetKind, int8_t, Object, SceneObject, AnimationClip, AudioClip, Texture, Texture2D,
             Texture3D, Text);

  static constexpr std::string_view cpk_download_directory = "CPK";
  static constexpr std::string_view cpk_extention = ".cpk";
  static constexpr std::string_view file_table_directory = "text/file_table";
  static constexpr std::string_view assetbundle_table_directory = "assetbundle_table";
  static constexpr std::string_view cpk_scene_table_directory = "cpk_scene_table";
  // The two table path functions return their paths without this extension.
  static constexpr std::string_view file_table_extention = ".txt";
  static constexpr std::string_view text_separate = ",";

  static const std::string& cpk_install_directory();

  static std::string ConvertCPKFileName(std::string_view name);
  static std::string ConvertCPKPath(std::string_view install_path, std::string_view name);
  // Removes each CR and LF, inner ones too, not just those at the end.
  static std::string trimEndSequence(std::string text);
  static std::string GetResourceAssetBundleTablePath();
  static std::string GetResourceCPKSceneTablePath();
  static AssetKind ConvertString2Type(std::string_view name);
  // -1 when no scene has that name.
  static int32_t ConvertString2SceneID(std::string_view name);
};

}  // namespace CPKAssetbundle
