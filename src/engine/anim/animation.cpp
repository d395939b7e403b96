/*
 * Moves clips forward in time and poses objects with them. Starting a clip binds it and puts its
 * player on a shared list. Once a frame, each active player there advances its clips, mixes the
 * playing ones into one pose, stops those that ended, starts a queued one if nothing plays, and
 * sends the events passed. Idle or inactive players then leave the list, and enabling one that
 * plays puts it back.
 */
#include "engine/anim/animation.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A clip that a cross-fade has just started still poses what no other clip does.
constexpr float kLeastWeight = 1e-4f;
// Frame times do not add up exactly, and must not cost a clip one more frame.
constexpr float kTimeTolerance = 1e-4f;

// Floor keeps negative times in range: -0.25 with period 1 gives 0.75. The period must not be 0.
float repeated(float time, float period) { return time - std::floor(time / period) * period; }

void reportMissingClip(std::string_view name, const std::string& where) {
  logMissingName("no clip \"{}\" to play on {}", name, where);
}

}  // namespace

REGISTER_COMPONENT(Animation);

// Advances the players that have something to play; the others cost nothing.
class AnimationSystem {
 public:
  static void enlist(Animation& player) {
    if (!std::exchange(player.m_isScheduled, true)) s_players.push_back(&player);
  }

  static void run() {
    // By index: an event or an activation may start another player.
    for (size_t i = 0; i < s_players.size(); ++i) {
      // A copy, since starting another player may grow the list and move its elements.
      const Ref<Animation> player = s_players[i];
      if (player && player->isActiveAndEnabled()) guarded([&] { player->advance(); });
    }
    // Entries go only after the loop, so its indices hold. The flag is cleared along with the
    // entry, or the player could not enlist again.
    std::erase_if(s_players, [](Ref<Animation> player) {
      if (player) player->m_isScheduled = player->isActiveAndEnabled() && player->isPlaying();
      return !player || !player->m_isScheduled;
    });
  }

 private:
  static inline std::vector<Ref<Animation>> s_players;
};

static const FrameSystem kAnimate(Phase::Animate, AnimationSystem::run);

float AnimationState::poseTime() const {
  if (length() <= 0) return 0;
  switch (wrap) {
    case Wrap::Loop: return repeated(time, length());
    // With length 2, time 3 gives 2 - |3 - 2| = 1, halfway back.
    case Wrap::PingPong: return length() - std::abs(repeated(time, 2 * length()) - length());
    default: return isPastEnd() && speed >= 0 ? length() : clampTo(time, 0, length());
  }
}

bool AnimationState::isPastEnd() const {
  // Wrap is not looked at: a loop is past its end from the first lap on, so callers sort out the
  // wrap themselves. A clip run backwards from time 0 has ended at once.
  return speed < 0 ? time <= 0 : time >= length() - kTimeTolerance;
}

// Those from `from` up to the present time. None fires while a clip runs backwards.
void AnimationState::collectEvents(float from, std::vector<ClipEvent>& due) const {
  if (m_clip->events.empty() || m_fadeRate < 0 || speed < 0) return;
  const auto collect = [&](float low, float high) {
    for (const ClipEvent& event : m_clip->events) {
      if (event.time >= low && event.time < high) due.push_back(event);
    }
  };
  // The clip stops in the frame that reaches its end, so the bound is raised to let an event at
  // the very end fire.
  if (wrap == Wrap::Once) return collect(from, isPastEnd() ? length() + 1 : time);
  if (wrap == Wrap::Hold || length() <= 0) return collect(from, time);

  const float period = wrap == Wrap::Loop ? length() : 2 * length();
  // One lap early, for events at the very end of a lap. With a loop of length 1 and `from` at 1,
  // the window of lap 0 starts at 1 and catches an event at 1; that of lap 1 starts at 0.
  const int32_t first = std::max(truncateToInt(from / period) - 1, 0);
  for (int32_t lap = first; lap <= truncateToInt(time / period); ++lap) {
    collect(from - lap * period, time - lap * period);
  }
}

void AnimationState::stop() {
  // An idle clip keeps a time set beforehand, from which `play` then starts.
  if (m_isPlaying) time = 0;
  m_isPlaying = false;
  m_fadeRate = 0;
}

bool Animation::play(std::string_view name) {
  const Ref<AnimationState> wanted = state(name);
  if (!wanted) {
    if (!name.empty()) reportMissingClip(name, object()->path());
    return false;
  }
  m_queue.clear();
  for (const auto& other : m_states) {
    // The wanted clip goes on unless it was fading out; then it is stopped too and starts over
    // from 0.
    if (wanted != other.get() || other->m_fadeRate < 0) other->stop();
  }
  start(*wanted, 1);
  return true;
}

bool Animation::play() { return play(defaultClip()); }

bool Animation::replay(std::string_view name) {
  stop(name);
  return play(name);
}

bool Animation::playQueued(std::string_view name) {
  if (!isPlaying()) return play(name);
  if (!state(name)) {
    reportMissingClip(name, object()->path());
    return false;
  }
  m_queue.emplace_back(name);
  return true;
}

bool Animation::crossFade(std::string_view name, float seconds) {
  const Ref<AnimationState> wanted = state(name);
  // An unknown name goes to `play` as well, which reports it. Past this line `seconds` is above 0
  // and can divide.
  if (!wanted || seconds <= 0 || !isPlaying()) return play(name);
  m_queue.clear();
  // One that was on its way out starts over.
  if (wanted->m_fadeRate < 0) wanted->time = 0;
  start(*wanted, wanted->m_isPlaying ? wanted->m_weight : 0);
  for (const auto& each : m_states) {
    // A fade of 0.25 seconds gives 4 a second up or down. Set after `start`, which clears the
    // rate.
    if (each->m_isPlaying) each->m_fadeRate = (wanted == each.get() ? 1 : -1) / seconds;
  }
  return true;
}

void Animation::stop() {
  m_queue.clear();
  for (const auto& each : m_states) each->stop();
  rewind();
}

void Animation::stop(std::string_view name) {
  std::erase(m_queue, name);
  if (const Ref<AnimationState> found = state(name)) {
    found->stop();
    // `AnimationState::stop` leaves an idle clip's time alone, so it is reset here.
    found->time = 0;
  }
}

void Animation::rewind() {
  for (const auto& each : m_states) each->time = 0;
}

void Animation::sample() {
  for (const auto& each : m_states) {
    if (!each->m_isPlaying) continue;
    const float weight = std::max(each->m_weight, kLeastWeight);
    m_mixer.add(*each->m_clip, each->m_binding, each->poseTime(), weight);
  }
  m_mixer.apply();
}

bool Animation::isPlaying() const {
  return std::ranges::any_of(m_states, &AnimationState::isPlaying);
}

bool Animation::isPlaying(std::string_view name) const {
  const Ref<AnimationState> found = state(name);
  return found && found->m_isPlaying;
}

Ref<AnimationState> Animation::state(std::string_view name) const {
  const auto found = std::ranges::find(m_states, name, &AnimationState::name);
  return found == m_states.end() ? nullptr : found->get();
}

Ptr<AnimationClip> Animation::clip(std::string_view name) const {
  const Ref<AnimationState> found = state(name);
  return found ? found->m_clip : nullptr;
}

std::vector<Ref<AnimationState>> Animation::states() const {
  std::vector<Ref<AnimationState>> all;
  for (const auto& each : m_states) all.push_back(each.get());
  return all;
}

void Animation::addClip(Ptr<AnimationClip> clip, std::string_view name) {
  if (name.empty()) name = clip->name();
  // The same clip again changes nothing, even while it plays. A different one overwrites the state
  // in place: it no longer plays, and time, speed and wrap start afresh.
  const Ref<AnimationState> existing = state(name);
  if (!existing) {
    m_states.push_back(std::make_unique<AnimationState>(std::string(name), clip));
  } else if (existing->m_clip != clip) {
    *existing = AnimationState(std::string(name), clip);
  }
}

void Animation::removeClip(std::string_view name) {
  const auto found = std::ranges::find(m_states, name, &AnimationState::name);
  if (found == m_states.end()) return;
  // `startQueued` uses the state without a test: names are checked when queued and must leave with
  // their clip.
  std::erase(m_queue, name);
  m_states.erase(found);
}

std::string Animation::defaultClip() const {
  return m_default.empty() && !m_states.empty() ? m_states.front()->name() : m_default;
}

void Animation::onEnabled() {
  if (autoplay && !isPlaying()) play();
  if (isPlaying()) AnimationSystem::enlist(*this);
}

void Animation::onDisabled() { stop(); }

void Animation::onTemplateLoaded() {
  for (const auto& [name, clip] : std::exchange(m_clips.entries, {})) {
    for (const ClipTrack& track : clip->tracks) {
      if (!track.isOptional && !track.findObject(*object())) {
        fail("the clip \"{}\" moves \"{}\", which is not there", name, track.path);
      }
    }
    addClip(clip, name);
  }
  if (!m_default.empty() && !state(m_default)) fail("\"{}\" is none of its clips", m_default);
}

void Animation::onCloned(const Component& original) {
  const auto& source = static_cast<const Animation&>(original);
  for (const auto& each : source.m_states) {
    // Only names and clips are taken over; the clone binds to its own objects when it starts.
    m_states.push_back(std::make_unique<AnimationState>(each->m_name, each->m_clip));
  }
  m_mixer.inheritRestPose(source.m_mixer);
}

void Animation::start(AnimationState& state, float weight) {
  if (!state.m_isPlaying) m_mixer.bind(*state.m_clip, *object(), state.m_binding);
  state.m_isPlaying = true;
  state.m_weight = weight;
  state.m_fadeRate = 0;
  AnimationSystem::enlist(*this);
}

void Animation::advance() {
  std::vector<ClipEvent> due;
  for (const auto& each : m_states) {
    if (!each->m_isPlaying) continue;
    const float delta = deltaOf(*each);
    const float from = std::exchange(each->time, each->time + delta * each->speed);
    each->m_weight = clamp01(each->m_weight + each->m_fadeRate * delta);
    each->collectEvents(from, due);
    if (each->m_fadeRate < 0 && each->m_weight <= 0) each->stop();
  }

  // Before ended clips stop, since stopping returns their time to 0 and the last pose would be
  // lost.
  sample();
  for (const auto& each : m_states) {
    // Loops, ping-pongs and holds stay playing here, so clips queued behind them wait until they
    // are stopped.
    if (each->wrap == Wrap::Once && each->isPastEnd()) each->stop();
  }
  startQueued();

  // Last, since a handler may do anything to this player.
  const Ref<SceneObject> receiver = object();
  // `due` holds copies and the receiver is tested each time, as a handler may destroy the object.
  for (const ClipEvent& event : due) {
    if (receiver) receiver->sendMessage(event.handler, event.argument);
  }
}

float Animation::deltaOf(const AnimationState& state) const {
  const bool isReal = realTime || state.m_clip->usesRealTime;
  return isReal ? std::min(Time::realDelta(), Time::kMaxDelta) : Time::delta();
}

void Animation::startQueued() {
  if (m_queue.empty() || isPlaying()) return;
  const Ref<AnimationState> next = state(m_queue.front());
  m_queue.erase(m_queue.begin());
  // Not `play`, which would clear the rest of the queue.
  start(*next, 1);
}

}  // namespace engine
