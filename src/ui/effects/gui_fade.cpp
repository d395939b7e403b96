/*
 * Covers the whole screen with one colour that blends over time. SetEndColor() sets the goal,
 * onFrame() moves the current colour towards it, and onImmediateGui() draws that colour by
 * stretching a one-pixel texture.
 */
#include "ui/effects/gui_fade.h"

#include "engine/render/graphics.h"
#include "engine/render/screen.h"

REGISTER_COMPONENT(GUIFade);

void GUIFade::onCreate() {
  texture = makePtr<Texture>(1, 1);
  m_startColor = m_endColor = m_currentColor = kClear;
  m_fadeTime = m_currentTime = 0;
  m_is_blending = false;
  end_callback = {};
}

void GUIFade::SetEndColor(Color color, float sec, Action callback) {
  // Starts from the colour now on screen, so a fade begun during another does not jump. The
  // earlier fade's callback is replaced without having run.
  m_startColor = m_currentColor;
  m_endColor = color;
  m_fadeTime = sec;
  m_currentTime = 0;
  m_is_blending = true;
  end_callback = std::move(callback);
}

void GUIFade::SetEndAlpha(float alpha, float sec, Action callback) {
  // Only the opacity changes, as the red, green and blue are those of the current colour.
  SetEndColor(Color(Vec3(m_currentColor), alpha), sec, std::move(callback));
}

void GUIFade::onFrame() {
  if (!m_is_blending) return;
  m_currentTime += Time::delta();
  if (m_currentTime >= m_fadeTime) {
    m_currentTime = m_fadeTime;
    m_is_blending = false;
    // With start and end equal, the blend below gives exactly the end colour, unless the callback
    // has begun another fade.
    m_startColor = m_endColor;
    end_callback.take()();
  }
  m_currentColor = m_startColor + (m_endColor - m_startColor) * currentRatio();
}

void GUIFade::onImmediateGui() {
  // A fully transparent colour costs no drawing.
  if (!texture || m_currentColor.a <= 0) return;
  texture->setPixel(0, 0, m_currentColor);
  const Vec2 screen = Screen::size();
  Graphics::drawTexture({0, 0, screen.x, screen.y}, texture);
}

void GUIFade::onDestroyed() {
  texture = nullptr;
  OZMComponent::onDestroyed();
}
