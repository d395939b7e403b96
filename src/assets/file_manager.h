#pragma once

#include "assets/file_loader.h"

// Loads for the puppet code, in nobody's name.
struct FileManager {
  static void openAsync(std::string_view path, const FileLoader::AssetCallback& on_comp_func) {
    fileLoader().loadAsync(path, on_comp_func);
  }
  static void loadTextAssetAsync(std::string_view load_path,
                                 const Callback<void(Ptr<TextAsset>)>& on_comp_func) {
    fileLoader().loadAsync<TextAsset>(load_path, on_comp_func);
  }
  // TODO(PuppetMotion): loadAssetsMotionAsync and loadAssetsSoundAsync, over these two.
};
