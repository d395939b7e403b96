#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/texture_widget.h"

// The scene in which story scripts play: a stage that it lends them, and nothing more.
class Story : public TSceneBaseBehaviourSingleton<Story> {
 public:
  Ref<TextureWidget> bg_img() const { return m_bg_img; }
  Ref<TextureWidget> buddy_img() const { return m_buddy_img; }
  Ref<SceneObject> buddy() const { return m_buddy; }

  void notifyBeginScene() override { OnUpdate(); }

 private:
  void OnUpdate() override;

  Ref<TextureWidget> m_bg_img;
  Ref<TextureWidget> m_buddy_img;
  Ref<SceneObject> m_buddy;
  COMPONENT(Story, SceneBaseBehaviour, BIND(m_bg_img, m_buddy_img, m_buddy));
};
