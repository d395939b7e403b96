#pragma once

#include "engine/core/text.h"
#include "shared/global/global.h"

// The kinds of asset that requests carry, and the vocabulary of the bundle-building tables.
struct AssetBundleDef {
  NAMED_ENUM(RESOURCE_TYPE, int32_t, Font, ResidentModel, Model, Script, Material, TextAsset,
             Texture, SceneObject, Other);
  NAMED_ENUM(ASSETBUNDLE_TABLE_COMMAND, int32_t, FileInfo, None);
  NAMED_ENUM(ENCODE_TYPE, int32_t, Normal, Encode);
  NAMED_ENUM(DIVIDE_TYPE, int32_t, DIV_OFF, DIV_ON);
  NAMED_ENUM(PACK_TYPE, int32_t, PACK_BIN, PACK_BUNDLE);
  NAMED_ENUM(HEADER_TYPE, int32_t, NON, EXIST);
  NAMED_ENUM(ASSETBUNDLE_LOAD_TYPE, int32_t, Immediate, Retain, None);
  NAMED_ENUM(SCENE_TABLE_COMMAND, int32_t, Scene, LoadInfo, None);
  NAMED_ENUM(SCENE_END_RELEASE, int32_t, Release, Remain);

  static constexpr std::string_view ASSETBUNDLE_EXTENSION = ".bytes";
  static constexpr std::string_view FILETABLE_EXTENSION = ".txt";

  static std::string ConvertAssetBundleFileName(std::string name) {
    return name.empty() ? name : name.append(ASSETBUNDLE_EXTENSION);
  }
  static std::string ConvertTableFileName(std::string name) {
    return name.empty() ? name : name.append(FILETABLE_EXTENSION);
  }
  static bool CheckFileTable(std::string_view name) {
    return containsText(name, FILETABLE_EXTENSION);
  }

  static RESOURCE_TYPE ConvertString2ResourceType(std::string_view command) {
    return Global::parseEnum(command, RESOURCE_TYPE::Other);
  }
  static ASSETBUNDLE_TABLE_COMMAND ConvertString2AssetBundleTableCommand(std::string_view command) {
    return Global::parseEnum(command, ASSETBUNDLE_TABLE_COMMAND::None);
  }
  static ASSETBUNDLE_LOAD_TYPE ConvertString2AssetbundleLoadType(std::string_view command) {
    return Global::parseEnum(withoutLineEnds(command), ASSETBUNDLE_LOAD_TYPE::None);
  }
  static SCENE_TABLE_COMMAND ConvertString2SceneTableCommand(std::string_view command) {
    return Global::parseEnum(withoutLineEnds(command), SCENE_TABLE_COMMAND::None);
  }
  static SCENE_END_RELEASE ConvertString2SceneEndRelease(std::string_view command) {
    return Global::parseEnum(withoutLineEnds(command), SCENE_END_RELEASE::Remain);
  }
  static DIVIDE_TYPE ConvertString2DivideType(std::string_view command) {
    return Global::parseEnum(command, DIVIDE_TYPE::DIV_ON);
  }
  static PACK_TYPE ConvertString2PackType(std::string_view command) {
    return Global::parseEnum(command, PACK_TYPE::PACK_BIN);
  }
  static HEADER_TYPE ConvertString2HeaderType(std::string_view command) {
    return Global::parseEnum(command, HEADER_TYPE::EXIST);
  }

 private:
  static std::string withoutLineEnds(std::string_view text) {
    return replaceAll(replaceAll(text, "\r", ""), "\n", "");
  }
};
