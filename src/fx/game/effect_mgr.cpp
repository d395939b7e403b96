/*
 * Creates effects from templates and looks after them until they end. Start-up reads a table of
 * key events by effect name and hooks the asset loaders into the effect runtime. Each creation
 * places the template, attaches a lifetime inspector and a key-event inspector where they are
 * needed, and then calls the caller back. Effects registered for proxy update are paused and
 * stepped from update by real time, while a separate list holds effects marked for later
 * destruction.
 */
#include "fx/game/effect_mgr.h"

#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/anim/particle_system.h"
#include "engine/templates/template.h"
#include "fx/game/effect_path.h"
#include "fx/game/key_event_inspector.h"
#include "fx/game/lifetime_inspectors.h"
#include "fx/runtime/zob_fx_manager.h"
#include "shared/csv/csv.h"
#include "shared/log/dbg.h"
#include "ui/factory/scene_object_mgr.h"

using zorbe::zobFX;
using zorbe::zobFXManager;

namespace {

// Effects are culled by their own spheres, so their meshes claim to be everywhere.
constexpr float kMeshReach = 5000;

Ptr<TextAsset> onGetBinaryData(const std::string& binary_name) {
  return fileLoader().load<TextAsset>(binary_name);
}

void OnEndedEffectResourcesLoad(const Ptr<zobFX::ResourceLoadWork>& fx_work) {
  if (!fx_work->fx) return Dbg::Log("エフェクトリソース読み込み中に、エフェクトが削除されている");
  fx_work->fx->ResourceLoadComplete();
}

void onResourceLoad(const Ptr<zobFX::ResourceLoadWork>& work) {
  if (!work->fx) return;
  const std::vector<std::string>& names = work->fx->GetTextureNames();
  // Names and textures run in parallel, so the shorter one sets the limit. An empty name keeps its
  // place with a null texture, so that later textures stay at their own index.
  for (size_t i = 0; i < names.size() && i < work->textures.size(); ++i) {
    work->textures[i] = names[i].empty() ? nullptr : TextureMgr::load_EffectImage(names[i]);
  }
  OnEndedEffectResourcesLoad(work);
}

void installHooks() {
  zobFXManager& runtime = zobFXManager::get();
  runtime.Clear();
  runtime.GetBinaryDataDelegate = &onGetBinaryData;
  runtime.ResourceLoadDelegate = &onResourceLoad;
  runtime.MeshBounds = {{}, Vec3(kMeshReach)};
  runtime.EnableLog = false;
}

Ref<SceneObject> place(std::string_view assetName, const Placement& placement) {
  return SceneObjectMgr::Create2DFX(EffectMgr::getAssetPath(assetName), placement);
}

}  // namespace

void EffectMgr::initialize(Callback<void(bool)> end_callback) {
  // Stays false until the table has arrived, so is_initialize tells nobody to go ahead during the
  // load.
  m_is_initialize = false;
  release();
  const auto onLoaded = [this, end_callback](const Ptr<TextAsset>& table) {
    if (table) {
      readKeyEvents(table);
      installHooks();
      m_is_initialize = true;
    } else {
      Dbg::LogError(
          fmt::format("EffectMgr::initialize: not found effect keyevent csv data!! file_name={}",
                      EFFECT_KEYEVENT_CSV_FILE_PATH));
    }
    // Runs on failure too, with false, so the caller is not left waiting.
    end_callback(m_is_initialize);
  };
  fileLoader().loadAsync<TextAsset>(EFFECT_KEYEVENT_CSV_FILE_PATH, bind(this, onLoaded));
}

void EffectMgr::readKeyEvents(const Ptr<TextAsset>& table) {
  CSV line;
  if (!line.setData(table, ',')) return;
  for (; !line.isLineEnd(); line.nextLine()) {
    // Blank rows and rows that start with # hold no effect.
    if (line.isParamEmpty() || line.getParam().starts_with('#')) continue;
    const std::string name = line.popString();
    KeyEventData row;
    line.read(row.loop_time, row.degress_vol_ratio_overlay);
    while (!line.isParamEnd() && !line.isParamEmpty()) {
      // Each event takes three cells: time, type and number. Braces evaluate from left to right,
      // which keeps the pops in cell order; a plain function call would not promise that. Six
      // cells after the two head values give two events.
      row.keyevent_list.push_back(
          KeyEvent{line.popFloat(), convKeyEventType(line.popParam()), line.popInt()});
    }
    // emplace keeps the first row when a name occurs twice.
    m_keyeventdata_list.emplace(name, std::move(row));
  }
}

KeyEvent::TYPE EffectMgr::convKeyEventType(std::string_view key_name) {
  return Global::parseEnum(key_name, KeyEvent::TYPE::SE_PLAY);
}

void EffectMgr::release() {
  m_keyeventdata_list.clear();
  // The member list is emptied before the first effect is destroyed, so nothing that destruction
  // sets off can change the list being walked. Effects marked for destruction are only forgotten
  // below, not destroyed.
  for (const ProxyUpdate& entry : std::exchange(m_proxyupdate_list, {})) destroy(entry.obj);
  m_destroy_list.clear();
}

void EffectMgr::update(float, float real_elapsed_time) {
  // Entries whose effect has been destroyed elsewhere are dropped before the stepping.
  std::erase_if(m_proxyupdate_list, [](const ProxyUpdate& entry) { return !entry.obj; });
  for (ProxyUpdate& entry : m_proxyupdate_list) {
    updateFx(entry.obj, entry.current_time, real_elapsed_time);
    // Advanced after the step, because updateFx takes the time before it and adds the step itself.
    // With steps of 0.5 the first call gets 0 and 0.5, the second 0.5 and 0.5.
    entry.current_time += real_elapsed_time;
  }
  std::erase_if(m_destroy_list, [](const Ref<SceneObject>& marked) { return !marked; });
}

std::string EffectMgr::getAssetPath(std::string_view asset_name) {
  return effectTemplatePath(asset_name);
}

Ref<SceneObject> EffectMgr::create2D(std::string_view assetName, Global::ANCHOR baseAnchor,
                                     Global::LAYER layer, float time, OnLoaded onLoadedFX) {
  return finishCreation(place(assetName, {baseAnchor, layer}), time, assetName, onLoadedFX);
}

Ref<SceneObject> EffectMgr::create2D(const Ptr<Template>& resource, Global::ANCHOR baseAnchor,
                                     Global::LAYER layer, float time, OnLoaded onLoadedFX) {
  return finishCreation(SceneObjectMgr::Create2DFX(Ptr<Asset>(resource), {baseAnchor, layer}), time,
                        resource ? resource->name() : "", onLoadedFX);
}

Ref<SceneObject> EffectMgr::create2D(std::string_view assetName, Vec3 pos, Quat rot,
                                     Global::ANCHOR baseAnchor, Global::LAYER layer, float time,
                                     OnLoaded onLoadedFX) {
  return finishCreation(place(assetName, {pos, rot, baseAnchor, layer}), time, assetName,
                        onLoadedFX);
}

Ref<SceneObject> EffectMgr::create2D(std::string_view assetName, Ref<SceneObject> parent,
                                     float time, OnLoaded onLoadedFX) {
  return finishCreation(place(assetName, parent), time, assetName, onLoadedFX);
}

Ref<SceneObject> EffectMgr::create2D(std::string_view assetName, Vec3 pos, Quat rot,
                                     Ref<SceneObject> parent, float time, OnLoaded onLoadedFX) {
  return finishCreation(place(assetName, {pos, rot, parent}), time, assetName, onLoadedFX);
}

Ref<SceneObject> EffectMgr::create3D(std::string_view assetName, Ref<SceneObject> parent,
                                     float time, OnLoaded onLoadedFX) {
  return create2D(assetName, parent, time, std::move(onLoadedFX));
}

Ref<SceneObject> EffectMgr::create3D(std::string_view assetName, Vec3 pos, Quat rot,
                                     Ref<SceneObject> parent, float time, OnLoaded onLoadedFX) {
  return create2D(assetName, pos, rot, parent, time, std::move(onLoadedFX));
}

Ref<SceneObject> EffectMgr::finishCreation(Ref<SceneObject> effect, float time,
                                           std::string_view name, const OnLoaded& onLoadedFX) {
  // The inspectors come before the callback, so the caller can already find them on the effect. A
  // missing template passes through as null.
  creationAfterProcess(effect, time, name);
  onLoadedFX(effect);
  return effect;
}

void EffectMgr::creationAfterProcess(Ref<SceneObject> effect, float time,
                                     std::string_view asset_name) {
  addAutoDestroyInspector(effect, time);
  addKeyEventInspector(effect, asset_name);
}

void EffectMgr::addAutoDestroyInspector(Ref<SceneObject> obj, float time) {
  // An inspector already in the template, even on a child, wins over the time given here.
  if (!obj || obj->getComponentInChildren<AutoDestroyInspector>()) return;
  // Without a positive time, only an effect with a particle system gets an inspector, with time 0.
  // Any other effect stays until something else destroys it.
  if (time > 0 || obj->getComponentInChildren<ParticleSystem>()) {
    obj->addComponent<AutoDestroyInspector>()->time = std::max(time, 0.0f);
  }
}

void EffectMgr::addKeyEventInspector(Ref<SceneObject> obj, std::string_view asset_name) {
  const auto found = m_keyeventdata_list.find(asset_name);
  // The name must match the table exactly. An effect without events gets no inspector at all.
  if (!obj || found == m_keyeventdata_list.end() || found->second.keyevent_list.empty()) return;
  const KeyEventData& row = found->second;
  const Ref<KeyEventInspector> inspector = obj->addComponent<KeyEventInspector>();
  inspector->setLoopTime(row.loop_time);
  inspector->setDegressVolumeRatioOverlay(row.degress_vol_ratio_overlay);
  for (const KeyEvent& event : row.keyevent_list) inspector->addKeyEvent(event);
}

void EffectMgr::registProxyUpdate(Ref<SceneObject> eff) {
  // A null effect fails the pause and is not listed. Register an effect once, since each entry
  // steps it separately.
  if (pauseFx(eff, true)) m_proxyupdate_list.push_back({eff});
}

void EffectMgr::removeProxyUpdate(Ref<SceneObject> eff) {
  const auto found = std::ranges::find(m_proxyupdate_list, eff, &ProxyUpdate::obj);
  // An effect that was never registered is left as it is, neither resumed nor restarted.
  if (found != m_proxyupdate_list.end() && pauseFx(eff, false)) m_proxyupdate_list.erase(found);
}

bool EffectMgr::pauseFx(Ref<SceneObject> eff, bool b) {
  if (!eff) return false;
  // Children go first and each handles its own, so one call on the root reaches the whole tree.
  for (const Ref<SceneObject>& child : eff->children()) pauseFx(child, b);
  if (const auto system = eff->getComponent<ParticleSystem>()) b ? system->pause() : system->play();
  // This runtime can follow real time by itself, so it is switched over rather than paused, and
  // updateFx has no step for it.
  if (const auto fx = eff->getComponent<zobFX>()) fx->UseRealTime = b;
  if (const auto sounds = eff->getComponent<KeyEventInspector>()) sounds->pause(b);
  if (const auto lifetime = eff->getComponent<AutoDestroyInspector>()) lifetime->pause(b);
  return true;
}

bool EffectMgr::updateFx(Ref<SceneObject> eff, float ct, float t) {
  if (!eff) return false;
  for (int32_t i = 0; i < eff->childCount(); ++i) updateFx(eff->child(i), ct, t);
  if (const auto system = eff->getComponent<ParticleSystem>()) {
    // simulate gets the total time since registration, not the step.
    system->simulate(ct + t);
    // A system that does not loop is stopped once its duration is reached: with duration 2, a step
    // of 0.5 from 1.5 ends it.
    if (!system->loop && system->duration <= ct + t) system->stop();
  }
  if (const auto sounds = eff->getComponent<KeyEventInspector>()) sounds->update(t);
  if (const auto lifetime = eff->getComponent<AutoDestroyInspector>()) lifetime->update(t);
  return true;
}

void EffectMgr::registDestory(Ref<SceneObject> eff) {
  if (eff) m_destroy_list.push_back(eff);
}

void EffectMgr::execDestroy() {
  // The list is swapped out first, so marks added during the destruction wait for the next call.
  for (const Ref<SceneObject>& marked : std::exchange(m_destroy_list, {})) destroy(marked);
}

void EffectMgr::execDestroy(std::string_view name, bool clone_check) {
  // An instance may carry the template's name with this suffix. With clone_check, "hit" also takes
  // "hit(Clone)"; without it, only the exact name goes.
  const std::string clone_name = fmt::format("{}(Clone)", name);
  std::erase_if(m_destroy_list, [&](const Ref<SceneObject>& marked) {
    const bool goes =
        !marked || marked->name() == name || (clone_check && marked->name() == clone_name);
    if (goes) destroy(marked);
    return goes;
  });
}
