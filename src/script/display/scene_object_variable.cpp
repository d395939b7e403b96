/*
 * Binds a script variable to a scene object and lets the script find, load, move, attach and
 * animate it. Local position, rotation and scale each go through a track that is filled by
 * setSceneObject and written back by update. Every change of object passes through setSceneObject
 * or the Destroy command, and m_independence records whether release must destroy the object. Code
 * that changes the parent first calls update(0) and then setSceneObject, so that the tracks and
 * the object agree.
 */
#include "script/display/scene_object_variable.h"

#include "engine/anim/animation.h"
#include "script/script_declaration.h"
#include "script/scriptor_base.h"
#include "ui/factory/ui_mgr.h"

namespace {

const ScriptDeclaration kSceneObject("SceneObject",
                                     &ScriptDeclaration::make<ScriptorVariableSceneObject>);

// The object of a variable, or the active one that a text names.
Ref<SceneObject> popObject(ScriptorBase& scriptor) {
  const Ptr<ScriptorVariableBase> value = scriptor.popScriptValue();
  if (const auto held = value.as<ScriptorVariableSceneObject>()) return held->getSceneObject();
  return value.as<ScriptorVariableString>() ? SceneObject::find(value->getString()) : nullptr;
}

void seekPlayingClip(const Animation& animation, float time) {
  for (const Ref<AnimationState>& state : animation.states()) {
    // Skipping clips without length also keeps fmod from dividing by zero.
    if (!state->isPlaying() || state->length() <= 0) continue;
    // A time at or past the end wraps round: in a clip of 2 seconds, 5 becomes 1 and 2 becomes 0.
    // Only the first playing clip is moved.
    state->time = time < state->length() ? time : std::fmod(time, state->length());
    return;
  }
}

}  // namespace

ScriptorVariableSceneObject::ScriptorVariableSceneObject(Ref<SceneObject> val, bool independence) {
  ScriptorVariableSceneObject::setSceneObject(val);
  // Set last, because release, which the line above can call, clears the flag.
  m_independence = independence;
}

void ScriptorVariableSceneObject::setSceneObject(Ref<SceneObject> obj) {
  // Taking the same object again skips release, so ownership and running loads survive and only
  // the tracks are refilled. Attach and Detach depend on this.
  if (obj != m_val) release();
  m_val = obj;
  m_has_been_filled |= bool(obj);
  m_pos.take(obj ? obj->localPosition() : Vec3(0));
  m_rot.take(obj ? obj->localEulerAngles() : Vec3(0));
  m_scale.take(obj ? obj->localScale() : Vec3(0));
}

void ScriptorVariableSceneObject::own(Ref<SceneObject> obj) {
  setSceneObject(obj);
  m_independence = true;
}

// The object must not be null, since it is used without a check.
void ScriptorVariableSceneObject::ownHidden(Ref<SceneObject> obj) {
  own(obj);
  obj->setActive(false);
}

void ScriptorVariableSceneObject::release() {
  removeLoadRequest();
  // The flag is cleared along with the test, so a second release cannot destroy again. An object
  // that is not owned is merely let go.
  if (std::exchange(m_independence, false)) destroy(m_val);
  m_val = nullptr;
}

void ScriptorVariableSceneObject::removeLoadRequest() {
  // Replaces the object that loads are tied to, and the count of awaited loads starts over with
  // it.
  m_requests.emplace();
  m_wait_async_count = 0;
}

bool ScriptorVariableSceneObject::create2DObject(std::string_view asset_name,
                                                 Ref<SceneObject> parent, Action adopted) {
  if (!parent) return false;
  const auto adopt = [this, adopted](Ref<SceneObject> obj) {
    // Ownership comes before the `adopted` callback, so the callback already finds the object in
    // the variable, hidden.
    ownHidden(obj);
    if (adopted) adopted();
  };
  UIMgr::create2DAsync(asset_name, parent, awaitLoad<Ref<SceneObject>>(adopt), &*m_requests);
  return true;
}

void ScriptorVariableSceneObject::update(float time) {
  if (!isValid()) return;
  // A track returns a value only when there is something to write; otherwise the object's own
  // transform is left alone.
  if (const auto pos = m_pos.update(m_val->localPosition(), time)) m_val->set_localPosition(*pos);
  if (const auto rot = m_rot.update(m_val->localEulerAngles(), time)) {
    m_val->set_localEulerAngles(*rot);
  }
  if (const auto scale = m_scale.update(m_val->localScale(), time)) m_val->set_localScale(*scale);
}

bool ScriptorVariableSceneObject::isAnim() const {
  return isValid() && (m_pos->isAnim() || m_rot->isAnim() || m_scale->isAnim());
}

bool ScriptorVariableSceneObject::isWait() {
  return isValid() && (m_pos->isWait() || m_rot->isWait() || m_scale->isWait());
}

Ptr<ScriptorVariableBase> ScriptorVariableSceneObject::getValue(std::string_view name) {
  if (!isValid()) return nullptr;
  if (name == "pos") return m_pos.variable();
  if (name == "rot") return m_rot.variable();
  if (name == "scale") return m_scale.variable();
  // World values are new copies, so changing one moves nothing, while pos, rot and scale come from
  // the tracks that update writes to the object.
  if (name == "wpos") return makePtr<ScriptorVariableVector3>(m_val->position());
  if (name == "wrot") return makePtr<ScriptorVariableVector3>(m_val->eulerAngles());
  if (name == "active") return makePtr<ScriptorVariableInt>(m_val->activeSelf());
  return nullptr;
}

std::optional<bool> ScriptorVariableSceneObject::compare(OPERATOR op,
                                                         const ScriptorVariableBase& right) const {
  // The type is checked before the cast below. Derived variables such as images and labels report
  // types of their own and so count as a different kind.
  if (right.getType() != TYPE::SCENEOBJECT) return compareByEquality(op, std::nullopt);
  return compareByEquality(op,
                           m_val == static_cast<const ScriptorVariableSceneObject&>(right).m_val);
}

bool ScriptorVariableSceneObject::setActive(bool active) {
  if (!isValid()) return false;
  m_val->setActive(active);
  return true;
}

bool ScriptorVariableSceneObject::attach(Ref<SceneObject> parent, bool is_offset, bool is_scale) {
  // A parent that lies below the object itself would close a loop in the hierarchy.
  if (!parent || !m_val || parent->isChildOf(m_val)) return false;
  // Writes what the tracks still hold before the move, since they are refilled from the object
  // afterwards and a pending change would be lost.
  update(0);
  SceneObjectMgr::setTransform(m_val, parent, is_offset, is_scale);
  // Local values are relative to the parent, so they are read again under the new one.
  setSceneObject(m_val);
  return true;
}

bool ScriptorVariableSceneObject::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "=") return execAssign(scriptor);
  if (cmd == "Load") return execLoad(scriptor);
  if (cmd == "Find") return execFind(scriptor);
  if (cmd == "Destroy") {
    // Destroys the object whether or not the variable owns it. Clearing m_val and the flag keeps
    // release from doing it a second time.
    destroy(std::exchange(m_val, nullptr));
    m_independence = false;
    return true;
  }
  if (cmd == "Active") {
    const std::optional<bool> active = scriptor.popFlag();
    return active && setActive(*active);
  }
  // The commands above also work without an object; those below use m_val directly and need one.
  if (!isValid()) return false;
  return cmd.ends_with("Anim") ? execAnimation(scriptor, cmd) : execPlacement(scriptor, cmd);
}

bool ScriptorVariableSceneObject::execAssign(ScriptorBase& scriptor) {
  const auto other = scriptor.popScriptValue<ScriptorVariableSceneObject>();
  if (!other || !scriptor.script().isParamEnd()) return false;
  // The object is shared and not owned here, so the other variable keeps its duty to destroy it.
  // Assigning a variable to itself changes no object.
  setSceneObject(other->m_val);
  return true;
}

bool ScriptorVariableSceneObject::execLoad(ScriptorBase& scriptor) {
  const std::optional<std::string> path = scriptor.popText();
  if (!path) return false;
  // A loaded object is owned but, unlike one from create2DObject, not hidden.
  const auto adopt = [this](Ref<SceneObject> obj) { own(obj); };
  SceneObjectMgr::create2DAsync(*path, *path, Ref<SceneObject>(),
                                awaitLoad<Ref<SceneObject>>(adopt), &*m_requests);
  return true;
}

bool ScriptorVariableSceneObject::execFind(ScriptorBase& scriptor) {
  // Takes either one text, searched for in the whole scene, or a variable and a path below its
  // object.
  const Ptr<ScriptorVariableBase> first = scriptor.popScriptValue();
  if (first.as<ScriptorVariableString>()) {
    setSceneObject(SceneObject::find(first->getString()));
  } else {
    const auto root = first.as<ScriptorVariableSceneObject>();
    const std::optional<std::string> path = scriptor.popText();
    if (!root || !root->m_val || !path) return false;
    setSceneObject(root->m_val->findChild(*path));
  }
  // Finding nothing still succeeds and marks the variable as filled, though setSceneObject alone
  // does so only for a real object.
  m_has_been_filled = true;
  return true;
}

bool ScriptorVariableSceneObject::execPlacement(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "Attach_UIRoot") return execAttach(scriptor, Global::getUIRoot());
  if (cmd == "Attach") return execAttach(scriptor, popObject(scriptor));
  if (cmd == "Attach_Anchor") {
    const std::optional<std::string> name = scriptor.popText();
    return name &&
           execAttach(scriptor, Global::getAnchor(Global::parseEnum(*name, Global::ANCHOR::C)));
  }
  if (cmd == "RotToWorldPos") return execTurnTo(scriptor, true);
  if (cmd == "RotToPos") return execTurnTo(scriptor, false);
  if (cmd != "Detach") return false;
  update(0);
  m_val->setParent(nullptr);
  setSceneObject(m_val);
  return true;
}

bool ScriptorVariableSceneObject::execAttach(ScriptorBase& scriptor, Ref<SceneObject> parent) {
  // Popped on its own so that the offset flag is read before the scale flag. Left out, they are
  // false and true.
  const bool is_offset = scriptor.popFlag().value_or(false);
  return attach(parent, is_offset, scriptor.popFlag().value_or(true));
}

bool ScriptorVariableSceneObject::execTurnTo(ScriptorBase& scriptor, bool in_world) {
  const std::optional<Vec3> target = scriptor.popVector<3>();
  if (!target) return false;
  // Brings the object to the position last set by the script, so that the direction starts there.
  // A target of (3, 0, 4) seen from (1, 0, 4) gives (2, 0, 0).
  update(0);
  const Vec3 direction = *target - (in_world ? m_val->position() : m_val->localPosition());
  m_rot->to(toEuler(lookRotation(direction)), scriptor.popFloat().value_or(0), Lerp::MODE::ONCE);
  // Applies the turn's starting state at once and does not wait for the next update; a missing
  // duration counts as 0.
  update(0);
  return true;
}

bool ScriptorVariableSceneObject::execAnimation(ScriptorBase& scriptor, std::string_view cmd) {
  const Ref<Animation> animation = m_val->getComponentInChildren<Animation>();
  // An inactive object refuses all animation commands, even stopping.
  if (!animation || !m_val->activeSelf()) return false;
  if (cmd == "PlayAnim") {
    const std::optional<std::string> clip = scriptor.popText();
    // The running clip is stopped only once a name has been read, so a call without one leaves it
    // playing.
    if (clip) animation->stop();
    return clip && animation->play(*clip);
  }
  if (cmd == "SetCurrentTimeAnim") {
    const std::optional<float> time = scriptor.popFloat();
    if (!time || !animation->isPlaying()) return false;
    seekPlayingClip(*animation, *time);
    return true;
  }
  if (cmd == "SetEnabledAnim") {
    const std::optional<int32_t> flag = scriptor.popStrictInt();
    if (flag) animation->set_enabled(*flag != 0);
    return flag.has_value();
  }
  if (cmd == "StopAnim") animation->stop();
  // Any other name that ends in "Anim" arrives here and fails.
  return cmd == "StopAnim";
}
