#pragma once

#include "shared/singleton/ozm_component.h"

namespace engine {
class ParticleSystem;
}

// Destroys its effect after `time` seconds, or without one when its particle systems are done.
class AutoDestroyInspector : public OZMComponent {
 public:
  float time = 0;

  void update(float t);
  // While paused it moves only by `update`.
  void pause(bool b) { m_is_paused = b; }
  bool isPause() const { return m_is_paused; }

  void onCreate() override;
  void onFrame() override;

 private:
  bool isDue() const;

  float m_current_time = 0;
  std::vector<Ref<ParticleSystem>> m_pss;
  bool m_is_paused = false;
  COMPONENT(AutoDestroyInspector, OZMComponent, BIND(time));
};

// Hides its object's children for a time after it is enabled.
class DelayInspector : public OZMComponent {
 public:
  void onEnabled() override;
  void onFrame() override;

 private:
  void showChildren(bool shown);

  float m_time = 0;
  float m_elapsed_time = 0;
  COMPONENT(DelayInspector, OZMComponent, BIND(m_time));
};
