/*
 * Plays named clips on a model and tells a callback when they end, with a second player on the
 * component's own object for event clips. ChangeAnimation reports the end of the running clip,
 * starts the new one and stores its callback; onFrame then watches for the player to stop. The
 * current clip and state are cached by name, so the name has to change through set_now_anim, which
 * drops both. Initialize comes first, since it finds the model, its player and its node list, and
 * connects the event receiver.
 */
#include "models/motion/model_animation.h"

#include "engine/core/text.h"
#include "models/body/chr_model.h"
#include "models/model_node_list.h"
#include "models/motion/animation_event_call.h"
#include "shared/log/dbg.h"

REGISTER_COMPONENT(ModelDraw);
REGISTER_COMPONENT(ModelAnimation);

bool ModelDraw::Initialize(std::string_view child_name) {
  const Ref<SceneObject> child = object()->findChild(child_name);
  if (!child) return false;
  m_model = child;
  return SettingModel();
}

bool ModelDraw::SettingModel() {
  m_model_root = findActiveNode(
      m_model, [](const std::string& name) { return containsText(name, ROOT_NAME); });
  m_model_center = findActiveNode(m_model, [](const std::string& name) {
    return containsText(name, CENTER_NAME_BASE) || containsText(name, toLower(CENTER_NAME_BASE));
  });
  m_model_nodelist = m_model->getOrAddComponent<ModelNodeList>();
  m_model_animation = m_model->getComponentInChildren<Animation>();
  if (!m_model_animation) m_model_animation = m_model->addComponent<Animation>();
  return true;
}

bool ModelDraw::SetAnimation(const std::string& name, const Ptr<AnimationClip>& clip) {
  if (!clip || name.empty() || !m_model_animation) return false;
  m_model_animation->addClip(clip, name);
  m_add_anime_name.push_back(name);
  return true;
}

void ModelDraw::ClearAnimeClip() {
  std::erase_if(m_add_anime_name, [this](const std::string& name) {
    // The current clip stays registered and listed, so a later call can still remove it once
    // another one plays.
    if (name != m_now_anim && m_model_animation) m_model_animation->removeClip(name);
    return name != m_now_anim;
  });
}

bool ModelDraw::IsAnimation(std::string_view name) const {
  return !name.empty() && m_model_animation && m_model_animation->state(name);
}

Ptr<AnimationClip> ModelDraw::now_clip() const {
  if (!m_now_clip && m_model_animation) m_now_clip = m_model_animation->clip(m_now_anim);
  return m_now_clip;
}

Ref<AnimationState> ModelDraw::now_state() const {
  // A failed lookup is tried again on the next call, since null also stands for "not looked up
  // yet".
  if (!m_now_state && m_model_animation) m_now_state = m_model_animation->state(m_now_anim);
  return m_now_state;
}

bool ModelDraw::ChangeAnimation(std::string name, Action callback, float fade_time) {
  const auto refuse = [&](std::string_view why) {
    if (m_model)
      Dbg::Log(fmt::format("{} {} animation ({} animation)", why, name, m_model->name()));
    callback();
    return false;
  };
  if (!m_model_animation || name.empty()) {
    callback();
    return false;
  }
  if (!IsAnimation(name)) return refuse("No entry");
  // The old callback has to run before the new one is stored, or the new one would be taken and
  // run in its place.
  CalcEndCallback(true);
  // That callback may have unregistered the clip.
  if (!startClip(name, fade_time)) return refuse("Can't play");

  if (const auto body = m_model->getComponent<chr::ChrModel>()) body->PlayPartsAnimation(name);
  end_callback = std::move(callback);
  set_now_anim(std::move(name));
  // startClip sets Hold on a clip that is being faded out. When that clip is played again it must
  // go back to Once, or it would hold its last pose instead of ending.
  if (now_state()->wrap == Wrap::Hold) now_state()->wrap = Wrap::Once;
  m_animation_end = false;
  update_start_position = true;
  return true;
}

bool ModelDraw::startClip(const std::string& name, float fade_time) {
  constexpr float kLastMoment = 0.01f;
  if (!IsAnimation(name)) return false;
  const Ref<AnimationState> old = now_state();
  // A state cannot fade into itself here: the clip that is asked for again starts over.
  if (!old || fade_time <= 0 || old->name() == name) {
    m_model_animation->stop();
    return m_model_animation->play(name);
  }

  // The old clip keeps its last pose for as long as the fade takes.
  if (old->wrap == Wrap::Once) old->wrap = Wrap::Hold;
  if (!m_model_animation->isPlaying()) {
    m_model_animation->play(old->name());
    // The player had already stopped, so the old clip is put back just before its end: one of 2
    // seconds resumes at 1.99.
    old->time = old->length() - kLastMoment;
  }
  return m_model_animation->crossFade(name, fade_time);
}

void ModelDraw::StopAnimation() {
  if (!m_model_animation || m_now_anim.empty()) return;
  m_model_animation->stop(m_now_anim);
  CalcEndCallback(true);
}

void ModelDraw::CalcEndCallback(bool is_end) {
  m_animation_end = is_end;
  // The member is emptied before the call: onFrame comes here on each frame in which nothing
  // plays, and a callback may start a clip that stores a callback of its own.
  end_callback.take()();
}

bool ModelDraw::SetCurrentTime(float time) {
  if (!now_state() || time >= GetAnimationTime()) return false;
  now_state()->time = time;
  return true;
}

void ModelDraw::onFrame() {
  if (std::exchange(update_start_position, false)) start_position = model_root()->position();
  if (m_model_animation && !m_model_animation->isPlaying()) CalcEndCallback(true);
}

bool ModelAnimation::Initialize(std::string_view child_name) {
  if (!ModelDraw::Initialize(child_name)) return false;
  if (!event_call()) m_event_call = object()->addComponent<AnimationEventCall>();
  const Ref<AnimationEventCall> receiver = m_event_call;
  receiver->model_animation = this;
  // The bridge goes on the object that holds the clip player, which can lie below the model object
  // itself.
  model_animation()->object()->getOrAddComponent<AnimationEventCallBridge>()->setAnimationEventCall(
      receiver);
  return true;
}

bool ModelAnimation::ChangeAnimation(std::string name, Action callback, float fade_time) {
  if (!ModelDraw::ChangeAnimation(std::move(name), std::move(callback), fade_time)) return false;
  if (std::exchange(m_time_change_random, false)) ChangeCurrentTimeRandom();
  // Without a receiver the effects wait for the next change.
  const Ref<AnimationEventCall> receiver = event_call();
  if (!receiver) return true;
  for (const std::string& effect : std::exchange(m_follow_effect_auto_del_list, {})) {
    receiver->DeleteFollowEffect(effect);
  }
  return true;
}

void ModelAnimation::StopAnimation() {
  // The event clip goes first: the end callback that the base runs may start a motion with an
  // event clip of its own, which must not be stopped.
  StopEventAnimation();
  ModelDraw::StopAnimation();
}

bool ModelAnimation::SetCurrentTime(float time) {
  return ModelDraw::SetCurrentTime(std::min(time, GetAnimationTime()));
}

bool ModelAnimation::ChangeCurrentTimeRandom() {
  return SetCurrentTime(Random::range(0.0f, GetAnimationTime()));
}

void ModelAnimation::SetCurrentTimeRandom() {
  // With no current clip the length is 0, SetCurrentTime refuses, and the wish waits for
  // ChangeAnimation.
  if (!ChangeCurrentTimeRandom()) m_time_change_random = true;
}

bool ModelAnimation::SetEventAnimation(std::string_view name, const Ptr<AnimationClip>& clip) {
  if (name.empty() || !clip) return false;
  event_animation()->addClip(clip, name);
  return true;
}

bool ModelAnimation::ChangeEventAnimation(const std::string& name) {
  const Ref<Animation> events = event_animation();
  if (!events) return false;
  events->stop();
  m_event_anim_name.clear();
  event_anim_state = nullptr;
  // Name and state are already cleared, so a clip that is missing or fails to play leaves nothing
  // of the one before.
  if (!events->state(name) || !events->play(name)) return false;
  m_event_anim_name = name;
  event_anim_state = events->state(name);
  return true;
}

void ModelAnimation::StopEventAnimation() {
  if (m_event_anim_name.empty()) return;
  event_animation()->stop(std::exchange(m_event_anim_name, {}));
  event_anim_state = nullptr;
}

Ref<Animation> ModelAnimation::event_animation() const {
  if (!m_event_animation) m_event_animation = object()->getOrAddComponent<Animation>();
  return m_event_animation;
}

Ref<AnimationEventCall> ModelAnimation::event_call() const {
  if (!m_event_call) m_event_call = getComponentInChildren<AnimationEventCall>();
  return m_event_call;
}

Ref<SceneObject> ModelAnimation::GetNodeTransform(std::string_view node_name) const {
  const Ref<SceneObject> node =
      model_nodelist() ? model_nodelist()->GetNodeTransform(node_name) : nullptr;
  return node ? node : object();
}

void ModelAnimation::UpdateNodeList() {
  if (model_nodelist()) model_nodelist()->SetNodeList();
}

void ModelAnimation::AddFollowEffectAutoDel(const std::string& name) {
  if (std::ranges::count(m_follow_effect_auto_del_list, name) == 0)
    m_follow_effect_auto_del_list.push_back(name);
}
