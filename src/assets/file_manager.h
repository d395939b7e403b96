/*
 * Forwards load requests from the puppet code to the shared file loader and hands back the asset
 * as the type that was asked for. A motion takes one step more than the others: it is loaded as
 * text first and then built from that text. Each wrapper passes its result on from inside the
 * loader's callback.
 */
#pragma once

#include "assets/file_loader.h"
#include "engine/media/sound_clip.h"
#include "engine/puppet/puppet_motion.h"
#include "shared/log/dbg.h"

// Loads for the puppet code, in nobody's name.
struct FileManager {
  static void openAsync(std::string_view path, const FileLoader::AssetCallback& on_comp_func) {
    fileLoader().loadAsync(path, on_comp_func);
  }
  static void loadTextAssetAsync(std::string_view load_path,
                                 const Callback<void(Ptr<TextAsset>)>& on_comp_func) {
    // The callback is captured by copy, because the caller's reference may be gone by the time the
    // asset arrives.
    openAsync(load_path, [on_comp_func](const std::string&, const Ptr<Asset>& asset) {
      on_comp_func(asset.as<TextAsset>());
    });
  }
  // A damaged motion is logged, and arrives as nothing.
  static void loadAssetsMotionAsync(std::string_view load_path,
                                    const Callback<void(Ptr<PuppetMotion>)>& on_comp_func) {
    if (engine::kPuppetDebugLog) Dbg::Log("load motion : " + std::string(load_path));
    loadTextAssetAsync(load_path,
                       [path = std::string(load_path), on_comp_func](Ptr<TextAsset> file) {
                         // Stays null when the text is absent or does not parse, so the caller is
                         // still called back and must test for null.
                         Ptr<PuppetMotion> motion;
                         try {
                           if (file) motion = makePtr<PuppetMotion>(file->text(), path);
                         } catch (const Error& error) {
                           logError("{}", error.what());
                         }
                         // Called outside the `try`, so that an `Error` thrown by the caller's own
                         // code is not logged as a damaged motion.
                         on_comp_func(motion);
                       });
  }
  // Anything but a wave file arrives as nothing.
  static void loadAssetsSoundAsync(std::string_view load_path,
                                   const Callback<void(Ptr<SoundClip>)>& on_comp_func) {
    if (engine::kPuppetDebugLog) Dbg::Log("Load voice : " + std::string(load_path));
    openAsync(load_path, [on_comp_func](const std::string&, const Ptr<Asset>& asset) {
      on_comp_func(asset.as<SoundClip>());
    });
  }
};
