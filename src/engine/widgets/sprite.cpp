/*
 * Turns a sprite name into quads. lookup finds the name in an atlas and remembers the place until
 * the name, the atlas or the atlas's version changes; the size getters and build read from it.
 * Before a draw, prepare compares the atlas version and the size with those of the last build and
 * marks the widget changed if they differ. build then makes one stretched quad or up to nine
 * slices.
 */
#include "engine/widgets/sprite.h"

#include "engine/core/log.h"
#include "engine/widgets/texture_widget.h"
#include "engine/widgets/widget_mesh.h"

namespace engine {
namespace {

using Cuts = std::array<float, 4>;

// The edges of the three slices across a unit length. Borders that do not fit share the room.
Cuts sliceCuts(float start, float firstBorder, float lastBorder, float size) {
  // With borders of 20 and 30 on a size of 100, the cuts lie 0, 0.2, 0.7 and 1 from the start. On
  // a size of 40 the room is 50, and both inner cuts fall on 0.4, which leaves no middle. The tiny
  // minimum keeps the division from being by zero.
  const float room = std::max({std::abs(size), firstBorder + lastBorder, 1e-6f});
  return {start, start + firstBorder / room, start + 1 - lastBorder / room, start + 1};
}

Rect cellOf(const Cuts& across, const Cuts& up, size_t column, size_t row) {
  return {across[column], up[row], across[column + 1] - across[column], up[row + 1] - up[row]};
}

// One whose atlas comes later is not asked about.
void reportMissingSprite(std::string_view name, const std::string& where) {
  logMissingName("no sprite \"{}\" for {}", name, where);
}

}  // namespace

REGISTER_COMPONENT(Sprite);
REGISTER_COMPONENT(TextureWidget);

void Sprite::set_spriteName(std::string_view name) {
  if (m_sprite == name) return;
  m_sprite = name;
  // The atlas found for the old name stays in m_lookup, and without a given atlas it is the first
  // to be searched for the new one.
  m_lookup.isDone = false;
  markChanged();
  if (m_sprite.empty() || m_lateAtlas) return;
  const bool known =
      m_atlas ? m_atlas->indexOf(m_sprite) >= 0 : Atlas::builtInWith(m_sprite) != nullptr;
  if (!known) reportMissingSprite(m_sprite, object()->path());
}

Ptr<Atlas> Sprite::atlas() const { return lookup().atlas; }

void Sprite::set_atlas(Ptr<Atlas> atlas) {
  m_atlas = std::move(atlas);
  // A full reset, since lookup would otherwise go on searching the former atlas when the new one
  // is null.
  m_lookup = {};
  markChanged();
}

const Sprite::Lookup& Sprite::lookup() const {
  Lookup& found = m_lookup;
  if (found.isDone && (!found.atlas || found.atlasVersion == found.atlas->version())) return found;
  if (m_atlas) found.atlas = m_atlas;
  found.index = found.atlas ? found.atlas->indexOf(m_sprite) : -1;
  // The built-in atlases are searched only when no atlas was given and the remembered one lacks
  // the name.
  if (found.index < 0 && !m_atlas && !m_sprite.empty()) {
    if (Ptr<Atlas> builtIn = Atlas::builtInWith(m_sprite)) {
      found.index = builtIn->indexOf(m_sprite);
      found.atlas = std::move(builtIn);
    }
  }
  found.atlasVersion = found.atlas ? found.atlas->version() : 0;
  found.isDone = true;
  return found;
}

const AtlasSprite* Sprite::atlasSprite() const {
  const Lookup& found = lookup();
  return found.index < 0 ? nullptr : &found.atlas->sprites()[found.index];
}

bool Sprite::isSliced() const {
  const AtlasSprite* picture = atlasSprite();
  return m_sliced && picture && picture->inner != picture->outer;
}

void Sprite::set_sliced(bool sliced) {
  if (std::exchange(m_sliced, sliced) != sliced) markChanged();
}

Vec2 Sprite::nativeSize() const {
  const AtlasSprite* picture = atlasSprite();
  return picture ? picture->outer.size() * atlas()->pixelSize() : Vec2();
}

Vec2 Sprite::borderSize() const {
  const AtlasSprite* picture = atlasSprite();
  return picture ? (picture->outer.size() - picture->inner.size()) * atlas()->pixelSize() : Vec2();
}

void Sprite::onTemplateLoaded() {
  if (m_sprite.empty() || m_lateAtlas) return;
  if (!atlasSprite()) fail("there is no sprite \"{}\"", m_sprite);
  // A size of exactly one by one counts as not set and gives way to the picture's own.
  if (size() == Vec2(1)) resizeToNative();
}

void Sprite::onCloned(const Component& original) {
  Widget::onCloned(original);
  // Without an atlas of its own, the clone searches first where the original found its picture.
  m_lookup = static_cast<const Sprite&>(original).m_lookup;
  // An including template may yet give the clone another sprite.
  m_lookup.isDone = false;
}

void Sprite::prepare(const Camera*, Mat4&) {
  // An unsliced mesh has no m_builtSize, so a new size does not cause it to be built again.
  const bool isResized = m_builtSize && *m_builtSize != size();
  if (isResized || lookup().atlasVersion != m_builtVersion) markChanged();
}

void Sprite::build(WidgetMesh& mesh) {
  const Lookup& found = lookup();
  // Noted even when nothing can be drawn; otherwise prepare could mark the widget changed at every
  // draw.
  m_builtVersion = found.atlasVersion;
  m_builtSize.reset();
  const AtlasSprite* picture = atlasSprite();
  if (!picture || !found.atlas->texture()) return;

  const Ptr<Texture>& texture = found.atlas->texture();
  const Rect bounds = localBounds();
  const Rect outer = texture->uvRect(picture->outer);
  if (!isSliced()) return mesh.add(texture, bounds, outer);

  m_builtSize = size();
  const Rect inner = texture->uvRect(picture->inner);
  // A border of 0.0625 in uv on a texture 1024 wide is 64 pixels, or 128 units at a pixelSize of
  // 2.
  const Vec2 unitsPerUv = texture->size() * found.atlas->pixelSize();
  const Vec2 before = (inner.min() - outer.min()) * unitsPerUv;
  const Vec2 after = (outer.max() - inner.max()) * unitsPerUv;
  const Cuts xs = sliceCuts(bounds.x, before.x, after.x, m_builtSize->x);
  const Cuts ys = sliceCuts(bounds.y, before.y, after.y, m_builtSize->y);
  const Cuts us{outer.x, inner.x, inner.max().x, outer.max().x};
  const Cuts vs{outer.y, inner.y, inner.max().y, outer.max().y};
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      const Rect cell = cellOf(xs, ys, column, row);
      // A side without a border, or borders that use up the room, give cells with no area.
      if (cell.width > 0 && cell.height > 0) mesh.add(texture, cell, cellOf(us, vs, column, row));
    }
  }
}

void TextureWidget::set_texture(Ptr<Texture> texture) {
  if (std::exchange(m_texture, texture) != texture) markChanged();
}

void TextureWidget::set_uvRect(Rect uv) {
  if (std::exchange(m_uv, uv) != uv) markChanged();
}

void TextureWidget::setShader(std::string_view name) { set_material(makePtr<Material>(name)); }

void TextureWidget::build(WidgetMesh& mesh) { mesh.add(m_texture, localBounds(), m_uv); }

}  // namespace engine
