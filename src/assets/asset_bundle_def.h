/*
 * Turns the words found in bundle-building tables into enum values and builds the names of the
 * files involved. Every converter has a fallback, so an unknown word gives a fixed value instead
 * of an error. The class holds no state: all its methods are static and work on their arguments,
 * except for the path methods, which also deal with the disk.
 */
#pragma once

#include "engine/core/text.h"
#include "shared/global/global.h"

// The kinds of asset that requests carry, and the vocabulary of the bundle-building tables.
struct AssetBundleDef {
  // The converters below match table text through parseEnum, so renaming a value here can change
  // how existing tables are read.
  NAMED_ENUM(RESOURCE_TYPE, int32_t, Font, ResidentModel, Model, Script, Material, TextAsset,
             Texture, SceneObject, Other);
  NAMED_ENUM(ASSETBUNDLE_TABLE_COMMAND, int32_t, FileInfo, None);
  NAMED_ENUM(ENCODE_TYPE, int32_t, Normal, Encode);
  NAMED_ENUM(DIVIDE_TYPE, int32_t, DIV_OFF, DIV_ON);
  NAMED_ENUM(PACK_TYPE, int32_t, PACK_BIN, PACK_BUNDLE);
  NAMED_ENUM(HEADER_TYPE, int32_t, NON, EXIST);
  // None comes last and doubles as the answer for an unknown word.
  NAMED_ENUM(ASSETBUNDLE_LOAD_TYPE, int32_t, Immediate, Retain, None);
  NAMED_ENUM(SCENE_TABLE_COMMAND, int32_t, Scene, LoadInfo, None);
  NAMED_ENUM(SCENE_END_RELEASE, int32_t, Release, Remain);

  // The kinds of engine object that a bundle may hold; `Object` stands for any other.
  NAMED_ENUM(OBJECT_KIND, int32_t, Object, Template, AnimationClip, SoundClip, Texture, Texture2D,
             Texture3D, TextAsset, Material, Shader);

  // The extensions carry their own dot, because the name converters append them directly.
  static constexpr std::string_view ASSETBUNDLE_EXTENSION = ".bytes";
  static constexpr std::string_view TEXT_SEPARATE = ",";
  static constexpr std::string_view FILETABLE_FOLDER_NAME = "AssetBundleTable";
  static constexpr std::string_view FILETABLE_EXTENSION = ".txt";
  static constexpr std::string_view CSVTABLE_EXTENSION = ".csv";
  static constexpr std::string_view RESOURCES_FOLDER_NAME = "Resources";
  static constexpr std::string_view SETTING_FOLDER_NAME =
      "ToolSettings/AssetBundleEditorSettings/Android";
  static constexpr std::string_view SCENE_SETTING_FOLDER_NAME =
      "ToolSettings/SimpleSceneListSettings";
  static constexpr std::string_view SCENE_SETTING_DISTINATIONFOLDER_NAME = "scene_asset_table";
  static constexpr std::string_view SETTING_FILE_NAME = "settings_master.csv";
  static constexpr std::string_view SETTING_FILE_LOACL_NAME = "settings_local.csv";
  static constexpr std::string_view PATCH_LIST_FORMAT = "{0},{1},{2},{3},{4},{5},{6},{7}";
  static constexpr std::string_view SCENE_SETTING_FILE_NAME = "scene_setting.csv";
  static constexpr std::string_view PATCH_LIST_FILE_NAME = "patch.txt";
  static constexpr std::string_view PATCH_LIST_FILE_LOCAL_NAME = "patch_local.txt";
  static constexpr std::string_view TAG_EMPTY = "";
  // Lists every kind except Object, which is the fallback. A new kind has to be added here too, or
  // ConvertString2ObjectType turns it into Object.
  static constexpr std::array OBJECT_TYPE = {
      OBJECT_KIND::Template,  OBJECT_KIND::AnimationClip, OBJECT_KIND::SoundClip,
      OBJECT_KIND::Texture,   OBJECT_KIND::Texture2D,     OBJECT_KIND::Texture3D,
      OBJECT_KIND::TextAsset, OBJECT_KIND::Material,      OBJECT_KIND::Shader};

  // Gives the bare folder name. The overload with a flag gives the full path, so the two are not
  // interchangeable.
  static std::string GetFileTablePath() { return std::string(FILETABLE_FOLDER_NAME); }
  // Below the program's own data; made when it is missing and `is_create` is set.
  static std::string GetFileTablePath(bool is_create);
  // The tool settings folder beside the program's own data, and whether it exists (or was made).
  static bool GetSettingDirectoryPath(std::string& directory_path, bool is_create) {
    return GetSettingDirectoryPath(directory_path, SETTING_FOLDER_NAME, is_create);
  }
  // An empty `create_dir_name` stands for the folder that holds the program's data.
  static bool GetSettingDirectoryPath(std::string& directory_path, std::string_view create_dir_name,
                                      bool is_create);

  static OBJECT_KIND ConvertString2ObjectType(std::string_view type_name) {
    // Object serves both for a word that is unknown and for a kind that OBJECT_TYPE does not list,
    // so callers have one case to handle.
    const OBJECT_KIND kind = Global::parseEnum(type_name, OBJECT_KIND::Object);
    return CheckObjectType(kind) ? kind : OBJECT_KIND::Object;
  }
  static bool CheckObjectType(OBJECT_KIND check_type) {
    return std::ranges::find(OBJECT_TYPE, check_type) != OBJECT_TYPE.end();
  }

  static std::string ConvertAssetBundleFileName(std::string name) {
    // An empty name stays empty and does not become a bare extension. Others are extended without
    // a look at their ending: "ui" gives "ui.bytes", and "ui.bytes" would give "ui.bytes.bytes".
    return name.empty() ? name : name.append(ASSETBUNDLE_EXTENSION);
  }
  static std::string ConvertTableFileName(std::string name) {
    return name.empty() ? name : name.append(FILETABLE_EXTENSION);
  }
  static bool CheckFileTable(std::string_view check_file_name) {
    // The extension may stand anywhere in the name, so "list.txt.bytes" counts as a table as well.
    return containsText(check_file_name, FILETABLE_EXTENSION);
  }

  static RESOURCE_TYPE ConvertString2ResourceType(std::string_view command) {
    return Global::parseEnum(command, RESOURCE_TYPE::Other);
  }
  static ASSETBUNDLE_TABLE_COMMAND ConvertString2AssetBundleTableCommand(std::string_view command) {
    return Global::parseEnum(command, ASSETBUNDLE_TABLE_COMMAND::None);
  }
  static ASSETBUNDLE_LOAD_TYPE ConvertString2AssetbundleLoadType(std::string_view command) {
    // The word may be the last on its line and still carry the line end, which would keep it from
    // matching a name.
    return Global::parseEnum(withoutLineEnds(command), ASSETBUNDLE_LOAD_TYPE::None);
  }
  static SCENE_TABLE_COMMAND ConvertString2SceneTableCommand(std::string_view command) {
    return Global::parseEnum(withoutLineEnds(command), SCENE_TABLE_COMMAND::None);
  }
  static SCENE_END_RELEASE ConvertString2SceneEndRelease(std::string_view command) {
    // An unknown word means Remain, so a scene's assets are marked for release only when the table
    // says so.
    return Global::parseEnum(withoutLineEnds(command), SCENE_END_RELEASE::Remain);
  }
  static DIVIDE_TYPE ConvertString2DivideType(std::string_view command) {
    // The fallback here is the second value, DIV_ON, and not the first; an empty or misspelt field
    // therefore reads as divided.
    return Global::parseEnum(command, DIVIDE_TYPE::DIV_ON);
  }
  static PACK_TYPE ConvertString2PackType(std::string_view command) {
    // Unlike the division setting, this falls back to the first value.
    return Global::parseEnum(command, PACK_TYPE::PACK_BIN);
  }
  static HEADER_TYPE ConvertString2HeaderType(std::string_view command) {
    // Without a readable word a header is taken to exist.
    return Global::parseEnum(command, HEADER_TYPE::EXIST);
  }

 private:
  static std::string withoutLineEnds(std::string_view text) {
    // Removes both characters wherever they stand, so "Retain\r\n" becomes "Retain". The result is
    // a new string that lives until the parseEnum call it is passed to has finished.
    return replaceAll(replaceAll(text, "\r", ""), "\n", "");
  }
};
