#include "engine/puppet/puppet_motion.h"

#include "engine/core/time.h"
#include "engine/puppet/puppet_file.h"
#include "engine/puppet/puppet_model.h"

namespace engine {
namespace {

using puppet_file::toNumber;

constexpr int32_t kExpressionFadeMilliseconds = 250;

float eased(float share) { return glm::smoothstep(0.0f, 1.0f, share); }

float fadeWeight(double seconds, int32_t fadeMilliseconds) {
  if (fadeMilliseconds <= 0) return 1;
  return eased(static_cast<float>(std::min(seconds * 1000 / fadeMilliseconds, 1.0)));
}

}  // namespace

int64_t puppetClockMSec() {
  constexpr double kMillisecondsPerSecond = 1000;
  return static_cast<int64_t>(Time::realNow() * kMillisecondsPerSecond);
}

PuppetMotion::PuppetMotion(std::string_view text, std::string_view path) {
  const Element root = puppet_file::parse(text, path, "motion");
  root.blame([&] {
    for (const auto& [parameter, keys] : root.attributes) {
      m_tracks.push_back(readTrack(parameter, keys));
      m_seconds = std::max(m_seconds, m_tracks.back().times.back());
    }
  });
}

PuppetMotion::Track PuppetMotion::readTrack(std::string parameter, std::string_view keys) {
  Track track{.parameter = std::move(parameter)};
  for (const std::string& key : wordsOf(keys)) {
    const size_t colon = key.find(':');
    if (colon == std::string::npos) fail("\"{}\" is not time:value", key);
    track.times.push_back(toNumber(key.substr(0, colon)));
    track.values.push_back(toNumber(key.substr(colon + 1)));
  }
  puppet_file::requireRising(track.times);
  return track;
}

void PuppetMotion::apply(PuppetModel& model, double time, float weight) const {
  for (const Track& track : m_tracks) {
    const auto [from, to, share] = puppet_file::locate(track.times, static_cast<float>(time));
    const float value = glm::mix(track.values[from], track.values[to], eased(share));
    model.setParameter(track.parameter, value, weight);
  }
}

PuppetExpression::PuppetExpression(std::string_view text, std::string_view path) {
  fadeInMilliseconds = fadeOutMilliseconds = kExpressionFadeMilliseconds;
  const Element root = puppet_file::parse(text, path, "expression");
  root.blame([&] {
    for (const auto& [parameter, change] : root.attributes) {
      const bool multiplies = change.starts_with('*');
      m_changes.push_back({parameter, multiplies, toNumber(change.substr(multiplies ? 1 : 0))});
    }
  });
}

void PuppetExpression::apply(PuppetModel& model, double /*time*/, float weight) const {
  for (const auto& [parameter, multiplies, amount] : m_changes) {
    const float value = model.parameter(parameter);
    model.setParameter(parameter, multiplies ? value * amount : value + amount, weight);
  }
}

bool PuppetMotionManager::reserve(int32_t priority) {
  if (m_reservedPriority >= priority || m_currentPriority >= priority) return false;
  m_reservedPriority = priority;
  return true;
}

void PuppetMotionManager::start(Ptr<const PuppetAction> action, int32_t priority) {
  if (m_reservedPriority == priority) clearReservation();
  m_currentPriority = priority;

  const double now = Time::realNow();
  for (Playing& earlier : m_queue) {
    earlier.end = std::min(earlier.end, now + earlier.action->fadeOutMilliseconds / 1000.0);
  }
  const double end = now + action->seconds();
  m_queue.push_back({std::move(action), now, end});
}

bool PuppetMotionManager::update(PuppetModel& model) {
  const double now = Time::realNow();
  std::erase_if(m_queue, [&](const Playing& playing) { return playing.end <= now; });
  for (const auto& [action, start, end] : m_queue) {
    const float weight = fadeWeight(now - start, action->fadeInMilliseconds) *
                         fadeWeight(end - now, action->fadeOutMilliseconds);
    action->apply(model, now - start, weight);
  }
  if (isFinished()) m_currentPriority = 0;
  return !isFinished();
}

}  // namespace engine
