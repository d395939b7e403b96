#include "engine/puppet/puppet_life.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/puppet/puppet_file.h"
#include "engine/puppet/puppet_model.h"

namespace engine {
namespace {

using puppet_file::number;

constexpr float kShortestBlinkPause = 1.5f;
constexpr float kLongestBlinkPause = 5;
constexpr float kClosingSeconds = 0.1f;
constexpr float kClosedSeconds = 0.05f;
constexpr float kOpeningSeconds = 0.15f;

// Steps this short keep the stiffest spring stable, however long the frame.
constexpr float kSpringStep = 1.0f / 120;
constexpr float kShortestPeriod = 0.2f;

constexpr float kPoseFadeSeconds = 0.25f;

}  // namespace

void PuppetEyeBlink::update(PuppetModel& model) {
  const double now = Time::realNow();
  if (!m_nextBlink || now > *m_nextBlink + kClosingSeconds + kClosedSeconds + kOpeningSeconds) {
    m_nextBlink = now + Random::range(kShortestBlinkPause, kLongestBlinkPause);
  }
  const auto time = static_cast<float>(now - *m_nextBlink);
  const float closing = 1 - time / kClosingSeconds;
  const float opening = (time - kClosingSeconds - kClosedSeconds) / kOpeningSeconds;
  model.setParameter(kParameter, clamp01(std::max(closing, opening)));
}

PuppetPhysics::PuppetPhysics(std::string_view text, std::string_view path) {
  const Element root = puppet_file::parse(text, path, "physics");
  for (const Element& element : root.children) {
    element.blame([&] {
      Spring spring{.parameter = element.require("id"),
                    .period = std::max(number(element, "period", 1), kShortestPeriod),
                    .damping = clamp01(number(element, "damping", 0.3f))};
      for (const Element& pull : element.children) {
        spring.pulls.emplace_back(pull.require("by"), number(pull, "weight", 1));
      }
      m_springs.push_back(std::move(spring));
    });
  }
}

void PuppetPhysics::update(PuppetModel& model) {
  for (Spring& spring : m_springs) {
    float target = 0;
    for (const auto& [parameter, weight] : spring.pulls)
      target += model.parameter(parameter) * weight;

    const float rate = glm::radians(360.0f) / spring.period;
    for (float left = std::min(Time::realDelta(), Time::kMaxDelta); left > 0;) {
      const float step = std::min(left, kSpringStep);
      const float pull = rate * rate * (target - spring.position);
      spring.speed += (pull - 2 * spring.damping * rate * spring.speed) * step;
      spring.position += spring.speed * step;
      left -= step;
    }
    model.addToParameter(spring.parameter, spring.position);
  }
}

PuppetPose::PuppetPose(std::string_view text, std::string_view path) {
  const Element root = puppet_file::parse(text, path, "pose");
  for (const Element& element : root.children) {
    element.blame([&] {
      m_choices.push_back({element.require("by"), wordsOf(element.require("parts"))});
    });
  }
}

void PuppetPose::update(PuppetModel& model) {
  const float step = std::exchange(m_hasStarted, true) ? Time::realDelta() / kPoseFadeSeconds : 1;
  for (const auto& [parameter, parts] : m_choices) {
    const int32_t chosen = roundToInt(model.parameter(parameter));
    for (int32_t i = 0; i < std::ssize(parts); ++i) {
      model.setPartOpacity(parts[i], model.partOpacity(parts[i]) + (i == chosen ? step : -step));
    }
  }
}

}  // namespace engine
