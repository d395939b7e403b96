/*
 * Plays flip-books by moving the visible part of a texture from cell to cell. Each fixed step
 * first advances the animations, then writes their cells to the materials of the same index and
 * the first one to the widget.
 */
#include "ui/tween/cell_animator.h"

#include "engine/render/renderer.h"

REGISTER_COMPONENT(CellAnimator);

void CellAnimator::Anim::init() {
  m_from = 0;
  // One past the last cell, so that the last one gets a share of the time too.
  m_to = std::ssize(Cell);
}

void CellAnimator::Anim::update(float t) {
  Tween.update(t);
  const int32_t swept = truncateToInt(Tween.getPer() * static_cast<float>(m_to - m_from));
  // With four cells, progress 0.5 gives index 2, and progress 1 gives 4, which is clamped to 3.
  // After a swap the range runs from 4 to 0, so it starts at 3 and ends at 0.
  m_last_index = std::exchange(m_index, clampTo(m_from + swept, 0, std::ssize(Cell) - 1));
}

void CellAnimator::copyAtlasFromUISprite(Ref<Sprite> sprite) {
  if (!sprite->atlasSprite()) return;
  m_org_atlas = sprite->atlas();
  AtlasSprite entry = *sprite->atlasSprite();
  entry.name += kAnimatedCopySuffix;
  const auto own =
      makePtr<Atlas>(m_org_atlas->texture(), std::vector{entry}, m_org_atlas->pixelSize());
  own->set_name(m_org_atlas->name() + std::string(kAnimatedCopySuffix));
  // The atlas goes first, since the new entry name exists only in the copy.
  sprite->set_atlas(own);
  sprite->set_spriteName(entry.name);
}

void CellAnimator::onFirstFrame() {
  for (size_t i = 0; i < anim.size(); ++i) {
    anim[i].init();
    // Looks the animation up by index, which stays good when the vector moves its elements.
    anim[i].Tween.setSwapFromToFunc(bind(this, [this, i] { anim.at(i).swapFromTo(); }));
  }
  const AnimatedWidget found = AnimatedWidget::find(*this);
  m_tex = found.tex;
  m_slicedsprite = found.slicedsprite;
  m_sprite = found.sprite;
  if (sprite()) copyAtlasFromUISprite(sprite());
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
    // isValid() also rules out an empty cell list, on which cell() would throw.
    if (!materials[i] || !materials[i]->mainTexture() || !anim[i].isValid()) continue;
    const Rect uv = materials[i]->mainTexture()->uvRect(anim[i].cell());
    materials[i]->set_mainTextureOffset(uv.min());
    materials[i]->set_mainTextureScale(uv.size());
  }
}

void CellAnimator::showOnWidget(Rect cell) {
  if (m_tex) {
    if (m_tex->texture()) m_tex->set_uvRect(m_tex->texture()->uvRect(cell));
  } else if (sprite()) {
    showOnSprite(cell);
  }
}

void CellAnimator::showOnSprite(Rect cell) {
  const int32_t entry = privateEntryOf(*sprite());
  if (entry < 0) return;
  // Copied by value before the entry is moved.
  const Rect kept_inner = sprite()->atlas()->sprites().at(entry).inner;
  moveAnimatedEntry(*sprite(), entry, cell, kept_inner, bool(m_slicedsprite));
}
