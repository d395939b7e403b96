#include "ui/tween/cell_animator.h"

#include "engine/render/renderer.h"

REGISTER_COMPONENT(CellAnimator);

namespace {

constexpr std::string_view kCopySuffix = "_uv_anim";

Rect toUv(Rect pixels, const Texture& texture) {
  const Vec2 size(texture.width(), texture.height());
  return {pixels.x / size.x, 1 - pixels.max().y / size.y, pixels.width / size.x,
          pixels.height / size.y};
}

}  // namespace

void CellAnimator::Anim::init() {
  m_from = 0;
  m_to = std::ssize(Cell);
}

void CellAnimator::Anim::update(float t) {
  Tween.update(t);
  const int32_t swept = truncateToInt(Tween.getPer() * static_cast<float>(m_to - m_from));
  m_last_index = std::exchange(m_index, clampTo(m_from + swept, 0, std::ssize(Cell) - 1));
}

void CellAnimator::copyAtlasFromUISprite(Ref<Sprite> sprite) {
  if (!sprite->atlasSprite()) return;
  const Ptr<Atlas> shared = sprite->atlas();
  AtlasSprite entry = *sprite->atlasSprite();
  entry.name += kCopySuffix;
  const auto own = makePtr<Atlas>(shared->texture(), std::vector{entry}, shared->pixelSize());
  own->set_name(shared->name() + std::string(kCopySuffix));
  sprite->set_atlas(own);
  sprite->set_spriteName(entry.name);
  m_sprite = sprite;
}

void CellAnimator::onFirstFrame() {
  for (size_t i = 0; i < anim.size(); ++i) {
    anim[i].init();
    anim[i].Tween.setSwapFromToFunc(bind(this, [this, i] { anim.at(i).swapFromTo(); }));
  }
  m_tex = getComponent<TextureWidget>();
  if (const Ref<Sprite> sprite = getComponent<Sprite>(); sprite && !m_tex)
    copyAtlasFromUISprite(sprite);
}

void CellAnimator::onFixedStep() {
  for (Anim& each : anim) each.update(Time::delta());
  showOnMaterials();
  if (!anim.empty() && anim.front().isValid()) showOnWidget(anim.front().cell());
}

void CellAnimator::showOnMaterials() {
  const Ref<Renderer> renderer = getComponent<Renderer>();
  if (!renderer) return;
  const std::vector<Ptr<Material>>& materials = renderer->materials();
  for (size_t i = 0; i < std::min(materials.size(), anim.size()); ++i) {
    if (!materials[i] || !materials[i]->mainTexture() || !anim[i].isValid()) continue;
    const Rect uv = toUv(anim[i].cell(), *materials[i]->mainTexture());
    materials[i]->set_mainTextureOffset(uv.min());
    materials[i]->set_mainTextureScale(uv.size());
  }
}

void CellAnimator::showOnWidget(Rect cell) {
  if (m_tex && m_tex->texture()) m_tex->set_uvRect(toUv(cell, *m_tex->texture()));
  if (m_sprite) m_sprite->atlas()->setRects(0, cell, cell);
}
