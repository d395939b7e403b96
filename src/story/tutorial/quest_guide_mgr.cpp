/*
 * Points finger effects at the scene objects that the guide table names for the quest, progress,
 * step and scene of the moment, with at most one finger shown at a time. SetupGuide turns the
 * matching rows into pointers and flags. update then drops the pointers whose objects are gone and
 * gives the finger to the first entry, in order of priority, that wants it. A target is looked up
 * just once, in SetupGuide, so an object that does not exist by then gets no pointer until the
 * next call.
 */
#include "story/tutorial/quest_guide_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "engine/render/camera.h"
#include "fx/game/effect_mgr.h"
#include "shared/types/element_or.h"

namespace {

void addEffect(std::string_view name, Vec2 offset, Ref<SceneObject> parent) {
  const Vec3 position(offset, Global::getLayerZ(Global::LAYER::N_FX_TUTORIAL));
  if (const auto effect = EffectMgr::Instance()->create2D(name, parent)) {
    effect->set_localPosition(position);
  }
}

}  // namespace

bool QuestGuideMgr::initialize() {
  ClearGuide();
  camera = nullptr;
  return true;
}

proto::QuestProgress QuestGuideMgr::questProgress() {
  const Ptr<proto::HomeNotificationInfo>& info = gameMgr().notification_info();
  return info ? elementOr(info->quest_progress, 0) : proto::QuestProgress();
}

void QuestGuideMgr::eachCurrentGuide(int32_t step,
                                     const std::function<void(const QuestGuide&)>& visit) {
  const Ref<QuestGuideContainer> guides = QuestGuideContainer::getInstance();
  if (!guides) return;
  guides->EachQuestGuide(questId(), progress(), step, scene::nameOf(sceneMgr().now_scene_id()),
                         visit);
}

void QuestGuideMgr::SetupGuide(int32_t step) {
  // Without the table the guide that stands is kept.
  if (!QuestGuideContainer::getInstance()) return;
  ClearGuide();
  eachCurrentGuide(step, [&](const QuestGuide& guide) {
    if (!guide.target.empty()) addPointer(guide);
    if (guide.flag) flags.push_back(*guide.flag);
  });
  // Rows of equal priority keep the table's order: 1, 5, 5 puts both fives first, the earlier row
  // ahead. update relies on this order.
  std::ranges::stable_sort(pointers, std::greater(),
                           [](const GUideObject& entry) { return entry.guide.priority; });
}

// Uses the same matching as SetupGuide but leaves the pointers alone. It is false while the table
// is not there.
bool QuestGuideMgr::HasGuide(int32_t step) const {
  bool found = false;
  eachCurrentGuide(step, [&](const QuestGuide&) { found = true; });
  return found;
}

void QuestGuideMgr::ClearGuide() {
  for (const GUideObject& entry : std::exchange(pointers, {})) destroy(entry.pointer);
  flags.clear();
}

void QuestGuideMgr::addPointer(const QuestGuide& guide) {
  const Ref<SceneObject> target = SceneObject::find(guide.target);
  if (!target) return;
  const Ref<SceneObject> pointer = SceneObject::create(guide.target + "_pointer", target);
  addEffect("ef_Cmn_TutorialTap00", guide.fingerOffset, pointer);
  addEffect("ef_Cmn_TutorialTap01", guide.touchOffset, pointer);
  pointers.push_back({pointer, guide});
}

void QuestGuideMgr::update() {
  // This has to come first, as the loop below and wantsFinger dereference the pointer unchecked.
  std::erase_if(pointers, [](const GUideObject& entry) { return !entry.pointer; });
  if (!camera && !pointers.empty()) camera = Global::getUICamera();

  bool is_taken = false;
  for (GUideObject& entry : pointers) {
    // wantsFinger stands on the left so that it runs for every entry, even once the finger is
    // taken, as it also keeps IsActive and feverTime up to date. If two entries want it, the first
    // finds is_taken false and is shown, the second finds it true and is hidden.
    const bool is_shown = wantsFinger(entry) && !std::exchange(is_taken, true);
    for (const Ref<SceneObject>& effect : entry.pointer->children()) effect->setActive(is_shown);
  }
}

bool QuestGuideMgr::wantsFinger(GUideObject& entry) const {
  const SceneObject& target = *entry.pointer->parent();
  const bool was_active = std::exchange(entry.IsActive, target.activeInHierarchy());
  // Set only on the change from inactive to active: a target that appears at 10.0 has the finger
  // until 11.0. A new entry starts as inactive, so a target already active at setup gets this time
  // too.
  if (entry.IsActive && !was_active) entry.feverTime = Time::realNow() + FeverTime;
  if (Time::realNow() < entry.feverTime) return true;
  if (!entry.IsActive || !camera) return false;
  const Vec2 point(camera->worldToViewport(target.position()));
  // Clamping leaves a point unchanged only inside the screen, edges included: (0.5, 1.2) becomes
  // (0.5, 1) and no longer matches.
  return point == glm::clamp(point, Vec2(0), Vec2(1));
}
