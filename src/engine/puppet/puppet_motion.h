#pragma once

#include "engine/core/ptr.h"

namespace engine {

// Whether the puppet code and its loads write what they do to the debug log; off in every build.
inline constexpr bool kPuppetDebugLog = false;

// The clock that motions and the puppets' own movement run on, in milliseconds: the real one.
int64_t puppetClockMSec();

class PuppetModel;

// What a `PuppetMotionManager` plays. The constructors throw an error that names `path` when the
// text is damaged.
class PuppetAction {
 public:
  virtual ~PuppetAction() = default;
  virtual double seconds() const = 0;
  virtual void apply(PuppetModel& model, double time, float weight) const = 0;

  int32_t fadeInMilliseconds = 1000;
  int32_t fadeOutMilliseconds = 1000;
};

// Keyed values for parameters, played once.
class PuppetMotion : public PuppetAction {
 public:
  PuppetMotion(std::string_view text, std::string_view path);
  double seconds() const override { return m_seconds; }
  void apply(PuppetModel& model, double time, float weight) const override;

 private:
  struct Track {
    std::string parameter;
    std::vector<float> times;
    std::vector<float> values;
  };
  static Track readTrack(std::string parameter, std::string_view keys);

  std::vector<Track> m_tracks;
  float m_seconds = 0;
};

// Offsets and factors for parameters, held until the next expression.
class PuppetExpression : public PuppetAction {
 public:
  PuppetExpression(std::string_view text, std::string_view path);
  double seconds() const override { return std::numeric_limits<double>::infinity(); }
  void apply(PuppetModel& model, double time, float weight) const override;

 private:
  struct Change {
    std::string parameter;
    bool multiplies;
    float amount;
  };
  std::vector<Change> m_changes;
};

// Plays one action at a time on the real clock; a new one fades in while the others fade out. A
// caller that must load its motion first reserves a priority for it.
class PuppetMotionManager {
 public:
  // Refused when that priority, or a higher one, is reserved or playing.
  bool reserve(int32_t priority);
  void clearReservation() { m_reservedPriority = 0; }
  void start(Ptr<const PuppetAction> action, int32_t priority = 0);
  void stopAll() { *this = {}; }

  // False when nothing was playing.
  bool update(PuppetModel& model);

  bool isFinished() const { return m_queue.empty(); }
  int32_t currentPriority() const { return m_currentPriority; }
  int32_t reservedPriority() const { return m_reservedPriority; }

 private:
  struct Playing {
    Ptr<const PuppetAction> action;
    double start;
    double end;
  };

  std::vector<Playing> m_queue;
  int32_t m_currentPriority = 0;
  int32_t m_reservedPriority = 0;
};

}  // namespace engine
