#pragma once

#include "assets/asset_bundle_def.h"
#include "assets/file_loader.h"
#include "shared/global/scene_id.h"

// Loads and retains, during a scene change, what the next scene's table says that it needs.
class PreloadAssetsMgr : public TSingleton<PreloadAssetsMgr> {
 public:
  static constexpr std::string_view SCENEPRELOADASSETS_FILE_HEAD_PATH = "scene_asset_table/";

  // Raised before each scene's preload.
  Event<SCENE_ID> notify_preload;

  // Reads the tables that the catalog lists, unless they are loading already.
  bool initialize();
  void release();
  void clear();

  // These two are about the tables.
  bool is_initialized() const { return m_load_cnt != kUnread; }
  bool is_loading() const { return m_load_cnt > 0; }

  // False when the tables are not ready, or none is for that scene.
  bool preloadSceneAssets(SCENE_ID scene_id);

  // Queues one asset, in place of an earlier request for it; `preload` loads what is queued.
  void request(AssetBundleDef::RESOURCE_TYPE res_type, std::string path,
               FileLoader::AssetCallback comp_func);
  bool preload();

 private:
  // The count while the tables are unread.
  static constexpr int32_t kUnread = -1;

  struct PreLoadAssetsData {
    SCENE_ID scene_id = SCENE_NULL;
    std::vector<std::string> path_list;
  };
  struct PreLoadData {
    AssetBundleDef::RESOURCE_TYPE res_type;
    std::string path;
    FileLoader::AssetCallback comp_func;
  };

  void loadData();
  void onTableLoaded(Ptr<TextAsset> file);

  std::vector<PreLoadAssetsData> m_data_list;
  std::vector<PreLoadData> m_preload_list;
  // The tables still loading, or `kUnread`.
  int32_t m_load_cnt = kUnread;
};
