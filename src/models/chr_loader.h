#pragma once

#include "models/chara_model.h"
#include "shared/singleton/singleton.h"

namespace chr {

// Makes every 3D character from its bundles, and keeps it until it is released. A callback comes
// exactly once, with nothing on failure. The model stands at the origin and plays nothing yet.
class ChrLoader : public TSingleton<ChrLoader> {
 public:
  using OnLoaded = Callback<void(Ptr<battle::CharaModel>)>;
  static constexpr int32_t SUMMON_KNIGHT_COSTUME_ID = 36;
  // The bundles of a model, by its key: its clips, its model and its texts, asked for together.
  static constexpr std::string_view FormatAnm = "main_n/chr/chr_{0}_anm.dat";
  static constexpr std::string_view FormatMdl = "main_c/chr/chr_{0}_mdl.dat";
  static constexpr std::string_view FormatTxt = "main_c/chr/chr_{0}_txt.dat";

  ChrLoader();

  void LoadChrModelAsync(const std::string& model_id, OnLoaded callback);
  // The costume -1 is the base body in its default parts, and 0 the same in `partsIDs`. With
  // `waitComplete` the callback waits until the parts are on.
  void LoadPlayerModelAsync(DRAVEL_TYPE dravelType, int32_t costumeID,
                            std::optional<std::vector<int32_t>> partsIDs, bool waitComplete,
                            OnLoaded callback);
  void LoadPlayerModelAsync(DRAVEL_TYPE dravelType, int32_t costume_id, OnLoaded callback) {
    LoadPlayerModelAsync(dravelType, costume_id, std::nullopt, false, std::move(callback));
  }

  static int32_t GetBaseModelType(DRAVEL_TYPE dravelType);
  static std::string GetChrModelPath(std::string_view model_id);
  // Those of its clips, its model and its texts.
  static std::array<std::string, 3> GetChrBundles(std::string_view model_id);

  void ReleaseChrModel(const Ptr<battle::CharaModel>& model);
  void ReleaseAllChrModels();
  void ReleaseAnimClips();
  // Also ends this instance.
  void Release();
  // The commanders' bodies are not kept loaded ahead of use, so there is nothing to ask for.
  void LoadRequestResidentPlayerAll() {}

 private:
  struct PlayerRequest {
    DRAVEL_TYPE type;
    int32_t costume_id;
    std::optional<std::vector<int32_t>> parts;
    bool waits;
    OnLoaded callback;
    int32_t model_type;
  };

  void finishCharacter(const std::string& name, const Ptr<Asset>& asset, const OnLoaded& callback);
  void finishPlayer(const PlayerRequest& request, Ref<SceneObject> body);
  static bool dress(battle::CharaModel& model, const PlayerRequest& request);

  std::vector<Ptr<battle::CharaModel>> m_chr_models;
};

}  // namespace chr
