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
  // The back key is the pause button: the pause window, or in a battle against other players the
  // retire window.
  void notifyBack() override;
  // Says that the battle could not be set up, and goes back to where it was started from.
  void leaveUnstarted();

 protected:
  void registAddScenes() override;

 private:
  bool m_is_unstarted = false;
  Ref<SceneObject> m_cam_2d;
  Ref<SceneObject> m_cam_3d;
  int32_t m_old_target_framerate = 60;
  COMPONENT(Battle, SceneBaseBehaviour, BIND(m_cam_2d, m_cam_3d));
};
