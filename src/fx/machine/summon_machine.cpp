/*
 * Loads the units, backgrounds, camera rig and materials of the summon machine into a cache, shows
 * one unit before one background, and plays matching clips on unit and rig. The load fills the
 * cache, show picks from it, and the unit's clips run on what was picked, so they do nothing
 * before show. The rig is taken straight from the cache and has its own visibility. A single
 * counter of outstanding requests decides when the callers of load are answered.
 */
#include "fx/machine/summon_machine.h"

#include "assets/file_loader.h"
#include "engine/render/renderer.h"
#include "shared/log/dbg.h"
#include "ui/factory/scene_object_mgr.h"

REGISTER_COMPONENT(SummonMachine);

namespace {

void destroyIfAlive(Ref<SceneObject>& obj) {
  if (obj) destroy(obj);
  // An empty slot is what makes create ask for the object again.
  obj = nullptr;
}

// The rig's clips play on the camera below its root.
Ref<Animation> animationBelow(Ref<SceneObject> rig) {
  if (!rig) return nullptr;
  const auto found = rig->getComponentsInChildren<Animation>(Search::All);
  return found.empty() ? nullptr : found.front();
}

// Plays it from its start; an inactive object's clip counts as playing until it is shown.
void playFromStart(Ref<Animation> animation, std::string_view clip) {
  if (!animation) return;
  animation->stop();
  if (!animation->replay(clip))
    Dbg::LogWarning("the summon machine has no clip " + std::string(clip));
}

void endClips(Ref<Animation> animation) {
  if (!animation) return;
  for (const Ref<AnimationState>& state : animation->states()) {
    // Moves the clip to its end instead of stopping it, so that the sample below leaves the object
    // in the last pose.
    if (state->isPlaying()) state->time = state->length();
  }
  animation->sample();
}

}  // namespace

void SummonMachine::DirectionCacheObject::release() {
  for (Ref<SceneObject>& unit : gacha_unit_objs) destroyIfAlive(unit);
  for (Ref<SceneObject>& bg : gacha_bg_objs) destroyIfAlive(bg);
  destroyIfAlive(gacha_cam_obj);
  gacha_unit_mats.clear();
}

Pending<> SummonMachine::load(std::vector<std::string> material_names) {
  Pending<> done;
  m_waiting.push_back(done);
  // Counts the load itself while it makes its requests, so that one answered at once cannot bring
  // the counter to zero too early. When nothing is missing it goes from 0 to 1 and back, and the
  // load is answered before it returns.
  ++m_loading;
  for (size_t i = 0; i < GACHA_UNIT_TEMPLATE_NAMES.size(); ++i) {
    create(GACHA_UNIT_TEMPLATE_PATH, GACHA_UNIT_TEMPLATE_NAMES.at(i),
           m_direction_cache_obj.gacha_unit_objs.at(i));
  }
  for (size_t i = 0; i < GACHA_BG_TEMPLATE_NAMES.size(); ++i) {
    create(GACHA_BG_TEMPLATE_PATH, GACHA_BG_TEMPLATE_NAMES.at(i),
           m_direction_cache_obj.gacha_bg_objs.at(i));
  }
  create(GACHA_UNIT_TEMPLATE_PATH, GACHA_UNIT_CAMERA_NAME, m_direction_cache_obj.gacha_cam_obj);
  for (const std::string& name : material_names) {
    // A name whose material failed to arrive keeps its empty entry, so it is not asked for again
    // until the cache is freed.
    if (name.empty() || m_direction_cache_obj.gacha_unit_mats.contains(name)) continue;
    // Asked for once even when two callers name it.
    m_direction_cache_obj.gacha_unit_mats.emplace(name, nullptr);
    ++m_loading;
    const auto arrived = bind(this, [this, name](const std::string&, const Ptr<Asset>& asset) {
      m_direction_cache_obj.gacha_unit_mats[name] = asset.as<Material>();
      if (!asset) Dbg::LogWarning("the summon machine has no material " + name);
      // A failure counts down as well. The answer therefore means that every request has come
      // back, not that every piece is there.
      --m_loading;
      answerWhenLoaded();
    });
    fileLoader().loadAsync(std::string(GACHA_UNIT_MATERIAL_PATH) + name, arrived, this, 0, false);
  }
  --m_loading;
  answerWhenLoaded();
  return done;
}

void SummonMachine::create(std::string_view path, std::string_view name, Ref<SceneObject>& slot) {
  if (slot) return;
  ++m_loading;
  // The slot is found again on arrival: the cache's arrays do not move.
  Ref<SceneObject>* const at = &slot;
  const auto made = bind(this, [this, at](Ref<SceneObject> obj) {
    if (obj) {
      // Stays hidden until show chooses it, or for the rig until it is made visible.
      obj->setActive(false);
      *at = obj;
    }
    --m_loading;
    answerWhenLoaded();
  });
  SceneObjectMgr::create3DAsync(name, std::string(path) + std::string(name),
                                Placement(Ref<SceneObject>()), made, this);
}

void SummonMachine::answerWhenLoaded() {
  // The counter is shared by all loads, so overlapping ones are answered together when the last
  // request of any of them is back.
  if (m_loading != 0) return;
  // The list is emptied before the answers go out; a caller that loads again from its answer joins
  // a new list.
  for (const Pending<>& waiting : std::exchange(m_waiting, {})) waiting.resolve();
}

Ref<SceneObject> SummonMachine::unitObject(UNIT unit) const {
  // The unit's number is the index at which load stored its template, so its order has to match
  // GACHA_UNIT_TEMPLATE_NAMES.
  return m_direction_cache_obj.gacha_unit_objs.at(static_cast<size_t>(toInt(unit)));
}

void SummonMachine::applyMaterial(Ref<SceneObject> unit, std::string_view material_name) {
  if (!unit || material_name.empty()) return;
  const auto found = m_direction_cache_obj.gacha_unit_mats.find(material_name);
  // A material that is unknown, still loading or failed leaves the unit with the ones it has.
  if (found == m_direction_cache_obj.gacha_unit_mats.end() || !found->second) return;
  for (const Ref<Renderer>& renderer : unit->getComponentsInChildren<Renderer>(Search::All)) {
    // Every slot gets the same material: a renderer with three slots gets it three times, one with
    // none gets it once.
    std::vector<Ptr<Material>> materials(std::max<size_t>(1, renderer->sharedMaterials().size()),
                                         found->second);
    renderer->set_sharedMaterials(std::move(materials));
  }
}

void SummonMachine::show(UNIT unit, BG bg, std::string_view material_name) {
  const Ref<SceneObject> chosen = unitObject(unit);
  applyMaterial(chosen, material_name);
  for (const Ref<SceneObject>& each : m_direction_cache_obj.gacha_unit_objs) {
    // If the chosen unit is not loaded, the others are hidden all the same and no unit shows.
    if (each) each->setActive(each == chosen);
  }
  const Ref<SceneObject> backdrop =
      m_direction_cache_obj.gacha_bg_objs.at(static_cast<size_t>(toInt(bg)));
  for (const Ref<SceneObject>& each : m_direction_cache_obj.gacha_bg_objs) {
    if (each) each->setActive(each == backdrop);
  }
  m_direction_ref_obj.gacha_unit_obj = chosen;
  m_direction_ref_obj.gacha_bg_obj = backdrop;
  m_direction_ref_obj.gacha_cam_obj = m_direction_cache_obj.gacha_cam_obj;
  m_direction_ref_obj.is_after = false;
}

void SummonMachine::change(UNIT unit, BG bg, std::string_view material_name) {
  // The first clip, in their order, that plays, and how far it has come.
  std::optional<std::pair<std::string_view, float>> running;
  // Has to be read before show, which replaces the unit that unitAnimation looks at.
  if (const Ref<Animation> animation = unitAnimation()) {
    for (const std::string_view name : GACHA_UNIT_ANIM_NAMES) {
      if (!animation->isPlaying(name)) continue;
      running.emplace(name, animation->state(name)->time);
      break;
    }
    // Only a unit that is being replaced is stopped. The same unit plays on, and the check after
    // show then leaves its clip alone.
    if (unitObject(unit) != m_direction_ref_obj.gacha_unit_obj) animation->stop();
  }
  show(unit, bg, material_name);
  // Set after show, which clears it.
  m_direction_ref_obj.is_after = true;
  const Ref<Animation> animation = unitAnimation();
  if (!running || !animation || animation->isPlaying(running->first)) return;
  // The new unit takes up the clip where the old one was: a clip at 1.5 seconds goes on from 1.5.
  // The rig's clip is not touched here, so the two stay in step.
  if (animation->replay(running->first)) animation->state(running->first)->time = running->second;
}

Ref<Animation> SummonMachine::unitAnimation() const {
  const Ref<SceneObject> unit = m_direction_ref_obj.gacha_unit_obj;
  return unit ? unit->getComponent<Animation>() : nullptr;
}

Ref<Animation> SummonMachine::cameraAnimation() const {
  return animationBelow(m_direction_cache_obj.gacha_cam_obj);
}

void SummonMachine::play(CLIP clip) {
  playUnit(clip);
  playCamera(clip);
  // Only the rig is made visible here; the unit is made active by show.
  setCameraVisible(true);
}

void SummonMachine::playUnit(CLIP clip) {
  // The clip's number is the index into the names, so the order of CLIP and of both name lists
  // must agree.
  playFromStart(unitAnimation(), GACHA_UNIT_ANIM_NAMES.at(static_cast<size_t>(toInt(clip))));
}

void SummonMachine::playCamera(CLIP clip) {
  playFromStart(cameraAnimation(),
                GACHA_UNIT_CAMERA_ANIM_NAMES.at(static_cast<size_t>(toInt(clip))));
}

bool SummonMachine::isUnitPlaying() const {
  const Ref<Animation> animation = unitAnimation();
  return animation && animation->isPlaying();
}

bool SummonMachine::isCameraPlaying() const {
  const Ref<Animation> animation = cameraAnimation();
  return animation && animation->isPlaying();
}

void SummonMachine::skip() {
  // Unlike stop, this carries the running clips to their final pose; clips that are not playing
  // are left as they are.
  endClips(unitAnimation());
  endClips(cameraAnimation());
}

void SummonMachine::stop() {
  if (const Ref<Animation> animation = unitAnimation()) animation->stop();
  if (const Ref<Animation> animation = cameraAnimation()) animation->stop();
}

void SummonMachine::setCameraVisible(bool visible) {
  if (const Ref<SceneObject> rig = m_direction_cache_obj.gacha_cam_obj) rig->setActive(visible);
}

bool SummonMachine::isCameraVisible() const {
  const Ref<SceneObject> rig = m_direction_cache_obj.gacha_cam_obj;
  return rig && rig->activeSelf();
}

void SummonMachine::free() {
  // Empties the picked references along with the cache, after which show is needed again before a
  // unit can play. A load under way is not cancelled, and its pieces still fill their slots on
  // arrival.
  m_direction_ref_obj.release();
  m_direction_cache_obj.release();
}

int32_t SummonMachine::liveObjects() const {
  // Counts the rig, units and backgrounds that exist, hidden ones included, but no materials: six
  // when all are loaded, none after free.
  int32_t count = m_direction_cache_obj.gacha_cam_obj ? 1 : 0;
  for (const Ref<SceneObject>& unit : m_direction_cache_obj.gacha_unit_objs) count += unit ? 1 : 0;
  for (const Ref<SceneObject>& bg : m_direction_cache_obj.gacha_bg_objs) count += bg ? 1 : 0;
  return count;
}

void SummonMachine::onDestroyed() {
  // The cached objects are destroyed here explicitly, before the base class ends the component.
  free();
  Component::onDestroyed();
}
