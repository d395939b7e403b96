#pragma once

#include "app/scene/scene_base_behaviour.h"

// The root of the battle scene. It turns the scene's request (the battle mode as the page, and 0
// for a 3D battle as the page data) into a running battle session, and tears every battle
// manager down when the scene goes.
class Battle : public TSceneBaseBehaviourSingleton<Battle> {
 public:
  static constexpr int32_t TARGET_FRAMERATE_3D = 30;

  // Explore, story and PvP battles, whose speed the player keeps.
  static bool IsSoloBattleMode();

  void onCreate() override;
  void notifyBeginScene() override;
  void notifyUpdateDisplay() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;

 private:
  // The session could not be set up: the player is told, and taken back to where it began.
  void leaveUnstarted();

  Ref<SceneObject> m_cam_2d;
  Ref<SceneObject> m_cam_3d;
  int32_t m_old_target_framerate = 60;
  bool m_is_start_failed = false;
  COMPONENT(Battle, SceneBaseBehaviour, BIND(m_cam_2d, m_cam_3d));
};
