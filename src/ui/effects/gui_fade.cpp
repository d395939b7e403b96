#include "ui/effects/gui_fade.h"

#include "engine/render/graphics.h"
#include "engine/render/screen.h"

REGISTER_COMPONENT(GUIFade);

void GUIFade::SetEndColor(Color color, float sec, Action callback) {
  m_startColor = m_currentColor;
  m_endColor = color;
  m_fadeTime = sec;
  m_currentTime = 0;
  m_is_blending = true;
  end_callback = std::move(callback);
}

void GUIFade::SetEndAlpha(float alpha, float sec, Action callback) {
  SetEndColor(Color(Vec3(m_currentColor), alpha), sec, std::move(callback));
}

void GUIFade::onFrame() {
  if (!m_is_blending) return;
  m_currentTime += Time::delta();
  if (m_currentTime >= m_fadeTime) {
    m_is_blending = false;
    m_startColor = m_endColor;
    end_callback.take()();
  }
  m_currentColor = lerpClamped(m_startColor, m_endColor, currentRatio());
}

void GUIFade::onGui() {
  const Vec2 screen = Screen::size();
  if (m_currentColor.a > 0)
    Graphics::drawTexture({0, 0, screen.x, screen.y}, nullptr, m_currentColor);
}
