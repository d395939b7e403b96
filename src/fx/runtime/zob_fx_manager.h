#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "fx/runtime/zob_fx.h"

namespace zorbe {

// Materials shared by name, each for as long as something uses it.
class zobFXMaterialCache {
 public:
  Ptr<Material> Find(const std::string& name) const;
  void Add(const std::string& name, const Ptr<Material>& material);
  void Clear() { m_list.clear(); }

 private:
  std::map<std::string, std::weak_ptr<Material>> m_list;
};

// The settings of all effects, and the hooks through which they reach the game. A hook that is not
// set, or gives nothing, leaves the matter to the built-in resources.
class zobFXManager {
 public:
  using FxList = std::vector<Ref<zobFX>>;
  using FxCallback = Callback<void(Ref<zobFX>)>;
  using SoundFunc = Callback<void(Ref<zobFX>, zobFXSoundInfo&)>;

  static zobFXManager& get();

  float MasterPlayRate = 1;
  int32_t MasterStopFlags = 0;
  int32_t MasterInvisibleFlags = 0;
  // For effects without cameras of their own; then for those that are below no camera.
  std::vector<Ref<Camera>> MasterCameras;
  Ref<Camera> TargetCamera;
  Color MasterColor = kWhite;
  Bounds MeshBounds{{}, Vec3(5)};
  Ptr<FxList> DefaultFxList = makePtr<FxList>();
  // The effects that have started and still exist.
  int32_t FxNum = 0;
  zobFXMaterialCache MaterialCache;
  bool EnableMaterialCache = true;
  bool EnableCheckTimestamp = true;
  bool EnableLog = true;

  // Once the effect's names are known; `binary` is false for built-in data.
  Callback<void(Ref<zobFX>, bool binary)> InitFxDelegate;
  FxCallback DestroyFxDelegate;
  FxCallback OnEnableDelegate;
  FxCallback OnDisableDelegate;
  // False keeps the effect, for the game to destroy.
  Callback<bool(Ref<zobFX>)> QueryDestroyFxDelegate;
  Callback<Ptr<TextAsset>(const std::string&)> GetBinaryDataDelegate;
  Callback<Ptr<Shader>(const std::string&)> GetShaderDelegate;
  Callback<Ptr<Texture>(const std::string&)> GetTextureDelegate;
  Callback<Ptr<Material>(const std::string& shader, const std::string& texture, int32_t queue)>
      GetMaterialDelegate;
  Callback<std::optional<int32_t>(const std::string&)> GetAudioClipDelegate;
  // Plays the sound in the runtime's place.
  SoundFunc PlaySoundDelegate;
  SoundFunc InitSoundDelegate;
  // Fills in the textures, and then or later calls `ResourceLoadComplete`.
  Callback<void(const Ptr<zobFX::ResourceLoadWork>&)> ResourceLoadDelegate;

  Ptr<TextAsset> GetBinaryData(const std::string& name) const;
  Ptr<Shader> GetShader(const std::string& name) const;
  Ptr<Texture> GetTexture(const std::string& name) const;
  // The id of a sound cue. A clip's name is that id in decimal, unless the hook knows better.
  std::optional<int32_t> GetAudioClip(const std::string& clip_name) const;
  // A shared material, and one that is the caller's alone.
  Ptr<Material> GetMaterial(const std::string& shader_name, const std::string& texture_name,
                            Ptr<Texture> texture, int32_t render_queue);
  Ptr<Material> MakeMaterial(const std::string& shader_name, const std::string& texture_name,
                             Ptr<Texture> texture, int32_t render_queue) const;

  void Log(std::string_view text) const;
  void LogError(std::string_view text) const;
  void DeleteAll(Ptr<FxList> fx_list = {});
  void Clear();
};

}  // namespace zorbe
