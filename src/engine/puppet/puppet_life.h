#pragma once

#include "engine/core/standard.h"

// What moves a puppet beside its motions. Each is updated once a frame, on the real clock. The
// constructors throw an error that names `path` when the text is damaged.
namespace engine {

class PuppetModel;

// Shuts and opens the eyes every few seconds.
class PuppetEyeBlink {
 public:
  static constexpr std::string_view kParameter = "PARAM_EYE_OPEN";
  void update(PuppetModel& model);

 private:
  std::optional<double> m_nextBlink;
};

// Springs that make parameters trail behind others, and swing past them: hair, ribbons.
class PuppetPhysics {
 public:
  PuppetPhysics(std::string_view text, std::string_view path);
  void update(PuppetModel& model);

 private:
  struct Spring {
    std::string parameter;
    float period = 1;
    float damping = 0;
    // Parameters, and how strongly each pulls.
    std::vector<std::pair<std::string, float>> pulls;
    float position = 0;
    float speed = 0;
  };
  std::vector<Spring> m_springs;
};

// Sets of parts of which a parameter picks one to show. A change cross-fades.
class PuppetPose {
 public:
  PuppetPose(std::string_view text, std::string_view path);
  void update(PuppetModel& model);

 private:
  struct Choice {
    std::string parameter;
    std::vector<std::string> parts;
  };
  std::vector<Choice> m_choices;
  bool m_hasStarted = false;
};

}  // namespace engine
