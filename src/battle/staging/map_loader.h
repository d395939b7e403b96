#pragma once

#include "shared/singleton/singleton.h"

class AnimationRateControl;

namespace battle {

// One stage map in the scene.
class MapModel : public Object {
 public:
  virtual ~MapModel() = default;
  // The asset must be a template of a scene object; false for anything else.
  bool Initialize(int32_t map_id, const Ptr<Asset>& obj);
  virtual void Release();

  int32_t map_id() const { return m_map_id; }
  Ref<SceneObject> model() const { return m_model; }
  Ref<AnimationRateControl> anim_rate_control;

 protected:
  int32_t m_map_id = 0;
  Ref<SceneObject> m_model;
};

// The explore field's form of a map, with the screen filter that hangs before the camera.
class FieldMapModel : public MapModel {
 public:
  bool Initialize(int32_t map_id, const Ptr<Asset>& obj, const Ptr<Asset>& filter_obj);
  void Release() override;

 private:
  Ref<SceneObject> m_filter;
};

// Loads the stage maps behind battles and the explore field, and keeps them until released, so
// that a scene can see whether a map is already there. Loading never releases a map.
class MapLoader : public TSingleton<MapLoader> {
 public:
  using OnMap = Callback<void(Ptr<MapModel>)>;
  using OnFieldMap = Callback<void(Ptr<FieldMapModel>)>;

  MapLoader();

  // Also ends this instance.
  void Release();
  void ReleaseAllMapModels();
  void ReleaseMapModel(const Ptr<MapModel>& model);
  Ptr<MapModel> GetMapModel(int32_t map_id) const;
  Ptr<MapModel> GetMapModelFromIndex(int32_t idx) const;
  size_t count() const { return m_map_models.size(); }

  void LoadMapModelAsync(int32_t map_id, OnMap callback = {});
  void LoadFieldMapModelAsync(int32_t map_id, OnFieldMap callback = {});
  void LoadMapModelObjAsync(const std::string& path, Callback<void(Ptr<Asset>)> callback);

  static std::string GetMapModelPath(int32_t map_id, bool is_field);

 private:
  std::vector<Ptr<MapModel>> m_map_models;
};

}  // namespace battle
