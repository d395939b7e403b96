/*
 * Reads one table per scene, listing the assets to load ahead for it, and keeps a separate queue
 * of single requests. `initialize` only starts the reading; `preloadSceneAssets` refuses until the
 * count of awaited tables has run out. `request` fills the queue and `preload` sends it off.
 */
#include "assets/preload_assets_mgr.h"

#include "engine/io/resources.h"
#include "shared/csv/csv.h"

bool PreloadAssetsMgr::initialize() {
  if (!is_loading()) loadData();
  return true;
}

void PreloadAssetsMgr::release() {
  clear();
  delete_();
}

void PreloadAssetsMgr::clear() {
  m_data_list.clear();
  m_preload_list.clear();
  m_load_cnt = kUnread;
}

void PreloadAssetsMgr::loadData() {
  clear();
  const auto& names = enumTable<SCENE_ID>().members();
  // The full count comes first, so that a table that arrives at once does not end the count.
  m_load_cnt = static_cast<int32_t>(std::size(names));
  for (const auto& member : names) {
    const std::string path = fmt::format("{}{}", SCENEPRELOADASSETS_FILE_HEAD_PATH, member.name);
    if (fileLoader().isExistFile(path) || Resources::contains(path + ".txt")) {
      fileLoader().loadAsync<TextAsset>(path, bind(this, &PreloadAssetsMgr::onTableLoaded));
    } else {
      // A scene without a table will never call back, so it leaves the count here. Of three scenes
      // with one table missing, 3 drops to 2, and two arrivals end it.
      --m_load_cnt;
    }
  }
}

void PreloadAssetsMgr::onTableLoaded(Ptr<TextAsset> file) {
  if (!is_loading()) return;
  // Counted before the null check, so that a failed load cannot keep the count open.
  --m_load_cnt;
  if (!file) return;

  using Command = AssetBundleDef::SCENE_TABLE_COMMAND;
  PreLoadAssetsData& table = m_data_list.emplace_back();
  CSV::forEachRow(file, [&](CSV& row) {
    const Command command = AssetBundleDef::ConvertString2SceneTableCommand(row.popParam());
    if (command == Command::Scene) table.scene_id = row.popEnum(SCENE_NULL);
    if (command == Command::LoadInfo) table.path_list.push_back(row.popString());
  });
}

bool PreloadAssetsMgr::preloadSceneAssets(SCENE_ID scene_id) {
  // Runs before the checks, so it happens for refused scenes too.
  notify_preload(scene_id);
  if (scene_id == SCENE_NULL || !is_initialized() || is_loading()) return false;
  const auto table = std::ranges::find(m_data_list, scene_id, &PreLoadAssetsData::scene_id);
  if (table == m_data_list.end()) return false;
  const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance();
  if (loader && !table->path_list.empty()) loader->loadAsync(table->path_list, {}, {}, 0, true);
  return true;
}

void PreloadAssetsMgr::request(AssetBundleDef::RESOURCE_TYPE res_type, std::string path,
                               FileLoader::AssetCallback comp_func) {
  // The latest request for a path wins and moves to the end: A, B, then A again leaves B, A, and
  // the first callback for A is dropped.
  std::erase_if(m_preload_list, [&](const PreLoadData& queued) { return queued.path == path; });
  m_preload_list.push_back({res_type, std::move(path), std::move(comp_func)});
}

bool PreloadAssetsMgr::preload() {
  if (!is_initialized()) return false;
  if (const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance()) {
    // The queue is emptied before the first load, so a callback that comes at once may call
    // `request` without disturbing this loop.
    for (const PreLoadData& queued : std::exchange(m_preload_list, {})) {
      loader->loadAsync(queued.path, queued.comp_func);
    }
  }
  // Also true without a loader; the queue then stays for a later call.
  return true;
}
