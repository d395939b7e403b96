#pragma once

#include "engine/render/texture.h"
#include "shared/singleton/ozm_component.h"

// Covers the screen with a colour, over all cameras. It needs no UI root.
class GUIFade : public OZMComponent {
 public:
  Color currentColor() const { return m_currentColor; }
  float currentRatio() const {
    return m_fadeTime <= 0 || m_currentTime > m_fadeTime ? 1 : m_currentTime / m_fadeTime;
  }

  // A running blend overwrites it at its next step.
  void SetColor(Color color) { m_currentColor = color; }
  // Blends from the present colour. The callback replaces an earlier one.
  void SetEndColor(Color color, float sec, Action callback = {});
  void SetEndAlpha(float alpha, float sec, Action callback = {});

  void onCreate() override;
  void onFrame() override;
  void onOverlayGui() override { onImmediateGui(); }
  void onImmediateGui();
  void onDestroyed() override;

 private:
  // One pixel, painted the colour and stretched over the screen.
  Ptr<Texture> texture;
  Color m_startColor;
  Color m_endColor;
  Color m_currentColor;
  float m_fadeTime = 0;
  float m_currentTime = 0;
  // A blend of no time still has its one step, which ends it and calls back.
  bool m_is_blending = false;
  Action end_callback;
  COMPONENT(GUIFade, OZMComponent);
};
