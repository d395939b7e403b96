/*
 * Finds the widget that an animator draws on, and looks up and moves a sprite's picture in a
 * private atlas copy, which is told from a shared atlas by the suffix of the picture's name.
 */
#include "ui/looks/animated_sprite.h"

AnimatedWidget AnimatedWidget::find(const Component& owner) {
  AnimatedWidget found{.tex = owner.getComponent<TextureWidget>()};
  if (found.tex) return found;
  // Without a sprite the null lands in `sprite`, so all three stay empty.
  const Ref<Sprite> sprite = owner.getComponent<Sprite>();
  (sprite && sprite->sliced() ? found.slicedsprite : found.sprite) = sprite;
  return found;
}

int32_t privateEntryOf(const Sprite& sprite) {
  const std::string& name = sprite.spriteName();
  if (!name.ends_with(kAnimatedCopySuffix) || !sprite.atlas()) return -1;
  return sprite.atlas()->indexOf(name);
}

void moveAnimatedEntry(const Sprite& sprite, int32_t entry, Rect outer, Rect kept_inner,
                       bool sliced) {
  sprite.atlas()->setRects(entry, outer, sliced ? outer : kept_inner);
}
