/*
 * Loads stage maps, puts them into the scene and holds them in one list, m_map_models, until they
 * are released. A load finds the asset by path, lets a MapModel or FieldMapModel instantiate it,
 * and adds the model to the list before telling the caller. A field map takes a second load for
 * its filter, which may be missing without failing the map. ModelHost can show or hide the held
 * maps through a hook set in the constructor.
 */
#include "battle/staging/map_loader.h"

#include "assets/file_loader.h"
#include "engine/templates/template.h"
#include "models/model_host.h"
#include "models/motion/motion_controls.h"

namespace battle {
namespace {

constexpr std::string_view kFilterSuffix = "_filter";

}  // namespace

// The id is stored before the asset is checked, so it is set even on failure; the loaders list a
// model only after true.
bool MapModel::Initialize(int32_t map_id, const Ptr<Asset>& obj) {
  m_map_id = map_id;
  const Ptr<Template> map = obj.as<Template>();
  if (!map) return false;
  m_model = map->instantiate();
  anim_rate_control = m_model->getComponent<AnimationRateControl>();
  return true;
}

void MapModel::Release() { destroy(std::exchange(m_model, nullptr)); }

bool FieldMapModel::Initialize(int32_t map_id, const Ptr<Asset>& obj,
                               const Ptr<Asset>& filter_obj) {
  if (!MapModel::Initialize(map_id, obj)) return false;
  const Ptr<Template> filter = filter_obj.as<Template>();
  if (!filter) return true;
  // A camera without the filter's mount shows the map without its filter.
  const Ref<SceneObject> camera = SceneObject::findWithTag("MainCamera");
  const Ref<SceneObject> link = camera ? camera->tryFindChild("link_filter") : nullptr;
  if (!link) return true;
  m_filter = filter->instantiate();
  m_filter->setParent(link, Keep::Local);
  // Comes after setParent, because a local position counts from the parent: zero puts the filter
  // right on the mount.
  m_filter->set_localPosition(Vec3(0));
  m_filter->set_rotation(link->rotation());
  return true;
}

void FieldMapModel::Release() {
  MapModel::Release();
  destroy(std::exchange(m_filter, nullptr));
}

MapLoader::MapLoader() {
  // Reaches only the maps held at the time of the call; one loaded later is not hidden by an
  // earlier call.
  ModelHost::show_map = bind(this, [this](bool shown) {
    for (const Ptr<MapModel>& map : m_map_models) {
      if (map->model()) map->model()->setActive(shown);
    }
    return true;
  });
}

void MapLoader::Release() {
  ReleaseAllMapModels();
  delete_();
}

void MapLoader::ReleaseAllMapModels() {
  // The list is emptied before the first Release, so code that runs during a release already finds
  // no maps here.
  for (const Ptr<MapModel>& model : std::exchange(m_map_models, {})) model->Release();
}

void MapLoader::ReleaseMapModel(const Ptr<MapModel>& model) {
  if (!model) return;
  const auto removed = std::ranges::remove(m_map_models, model);
  for (const Ptr<MapModel>& each : removed) each->Release();
  m_map_models.erase(removed.begin(), removed.end());
}

// Loading doesn't look for an existing entry, so one id can be listed twice; the earliest loaded
// is returned.
Ptr<MapModel> MapLoader::GetMapModel(int32_t map_id) const {
  const auto found = std::ranges::find(m_map_models, map_id, &MapModel::map_id);
  return found == m_map_models.end() ? nullptr : *found;
}

Ptr<MapModel> MapLoader::GetMapModelFromIndex(int32_t idx) const {
  return idx >= 0 && idx < std::ssize(m_map_models) ? m_map_models[idx] : nullptr;
}

void MapLoader::LoadMapModelObjAsync(const std::string& path, Callback<void(Ptr<Asset>)> callback) {
  const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance();
  if (path.empty() || !loader) return callback(nullptr);
  const auto on_loaded = [callback](const std::string&, const Ptr<Asset>& asset) {
    callback(asset);
  };
  if (!loader->loadAsync(path, bind(this, on_loaded))) callback(nullptr);
}

void MapLoader::LoadMapModelAsync(int32_t map_id, OnMap callback) {
  const auto on_loaded = [this, map_id, callback](Ptr<Asset> asset) {
    auto model = makePtr<MapModel>();
    if (!asset || !model->Initialize(map_id, asset)) {
      if (callback) callback(nullptr);
      return;
    }
    // Listed before the callback, which can therefore already find the map through GetMapModel.
    m_map_models.push_back(model);
    if (callback) callback(model);
  };
  LoadMapModelObjAsync(GetMapModelPath(map_id, false), bind(this, on_loaded));
}

void MapLoader::LoadFieldMapModelAsync(int32_t map_id, OnFieldMap callback) {
  const std::string path = GetMapModelPath(map_id, true);
  // Every outcome of the two loads ends here, so the caller is answered in one place. A missing
  // map comes as two nulls, a missing filter as a null filter.
  const auto on_filter = [this, map_id, callback](const Ptr<Asset>& map, const Ptr<Asset>& filter) {
    auto model = makePtr<FieldMapModel>();
    if (!model->Initialize(map_id, map, filter)) {
      if (callback) callback(nullptr);
      return;
    }
    m_map_models.push_back(model);
    if (callback) callback(model);
  };
  const auto on_map = [this, path, on_filter](Ptr<Asset> map) {
    if (!map) return on_filter(nullptr, nullptr);
    const auto with_filter = [map, on_filter](const std::string&, const Ptr<Asset>& filter) {
      on_filter(map, filter);
    };
    if (!fileLoader().loadAsync(path + std::string(kFilterSuffix), bind(this, with_filter))) {
      on_filter(map, nullptr);
    }
  };
  LoadMapModelObjAsync(path, bind(this, on_map));
}

std::string MapLoader::GetMapModelPath(int32_t map_id, bool is_field) {
  // Map 12 gives "02_Map_Assets/Stage/Stage_00012/sf_00012" for the field and "sb_00012" for
  // battle.
  return fmt::format("02_Map_Assets/Stage/Stage_{0:05d}/{1}_{0:05d}", map_id,
                     is_field ? "sf" : "sb");
}

}  // namespace battle
