/*
 * Finds the shaders, textures, sound cues, materials and binary data that effects ask for, first
 * through the game's hooks and then by name in the built-in resources. `GetMaterial` takes what
 * the hook lacks from `MaterialCache` or builds it with `MakeMaterial`, which in turn asks
 * `GetShader` and `GetTexture`. Settings, hooks and cache live in the one instance behind `get`.
 */
#include "fx/runtime/zob_fx_manager.h"

#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"

namespace zorbe {
namespace {

// Puts a fresh value into the same object, so references from `get` stay valid while hooks,
// settings and cache entries are gone. It does not call `DestroyImmediate` on effects, as `Clear`
// does.
const FrameSystem kReset(Phase::Reset, [] { zobFXManager::get() = zobFXManager(); });

}  // namespace

Ptr<Material> zobFXMaterialCache::Find(const std::string& name) const {
  const auto found = m_list.find(name);
  return found == m_list.end() ? nullptr : found->second.lock();
}

void zobFXMaterialCache::Add(const std::string& name, const Ptr<Material>& material) {
  // Entries do not keep materials alive, so dead ones pile up until this sweep.
  std::erase_if(m_list, [](const auto& entry) { return entry.second.expired(); });
  m_list[name] = material.shared();
}

zobFXManager& zobFXManager::get() {
  static zobFXManager instance;
  return instance;
}

Ptr<TextAsset> zobFXManager::GetBinaryData(const std::string& name) const {
  const Ptr<TextAsset> supplied = GetBinaryDataDelegate(name);
  return supplied ? supplied : Resources::load<TextAsset>(name);
}

Ptr<Shader> zobFXManager::GetShader(const std::string& name) const {
  Ptr<Shader> shader = GetShaderDelegate(name);
  if (!shader) shader = Shader::find(name);
  if (!shader) LogError("zobFX: no shader " + name);
  return shader;
}

Ptr<Texture> zobFXManager::GetTexture(const std::string& name) const {
  if (name.empty()) return nullptr;
  Ptr<Texture> texture = GetTextureDelegate(name);
  if (!texture) texture = Resources::load<Texture>(name);
  if (!texture) LogError("zobFX: no texture " + name);
  return texture;
}

std::optional<int32_t> zobFXManager::GetAudioClip(const std::string& clip_name) const {
  std::optional<int32_t> cue = GetAudioClipDelegate(clip_name);
  if (!cue) cue = Global::tryParse<int32_t>(clip_name);
  if (!cue) LogError("zobFX: no audio clip " + clip_name);
  return cue;
}

Ptr<Material> zobFXManager::GetMaterial(const std::string& shader_name,
                                        const std::string& texture_name, Ptr<Texture> texture,
                                        int32_t render_queue) {
  if (const auto supplied = GetMaterialDelegate(shader_name, texture_name, render_queue)) {
    return supplied;
  }
  // The passed `texture` is not in the key, so one `texture_name` must stand for one texture: a
  // second caller with the same three values gets the first caller's material while that is in
  // use.
  const std::string key = fmt::format("{}:{}:{}", shader_name, texture_name, render_queue);
  if (const Ptr<Material> cached = EnableMaterialCache ? MaterialCache.Find(key) : nullptr) {
    return cached;
  }
  const Ptr<Material> material = MakeMaterial(shader_name, texture_name, texture, render_queue);
  if (EnableMaterialCache) MaterialCache.Add(key, material);
  return material;
}

Ptr<Material> zobFXManager::MakeMaterial(const std::string& shader_name,
                                         const std::string& texture_name, Ptr<Texture> texture,
                                         int32_t render_queue) const {
  const auto material = makePtr<Material>(GetShader(shader_name));
  material->set_mainTexture(texture ? texture : GetTexture(texture_name));
  material->set_renderQueue(render_queue);
  return material;
}

void zobFXManager::Log(std::string_view text) const {
  if (EnableLog) Dbg::Log(text);
}

void zobFXManager::LogError(std::string_view text) const {
  if (EnableLog) Dbg::LogError(text);
}

void zobFXManager::DeleteAll(Ptr<FxList> fx_list) {
  // The list is emptied before any effect is destroyed, so an effect that changes the list as it
  // goes cannot upset this loop.
  for (const Ref<zobFX>& fx : std::exchange(fx_list ? *fx_list : *DefaultFxList, {})) {
    if (fx) fx->DestroyImmediate();
  }
}

void zobFXManager::Clear() {
  MaterialCache.Clear();
  DeleteAll();
}

}  // namespace zorbe
