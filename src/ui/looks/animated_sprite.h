#pragma once

#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"

// What the animators of texture rectangles draw on besides a renderer, as found on their object:
// a texture widget; else a sliced sprite; else a sprite that is not sliced.
struct AnimatedWidget {
  Ref<TextureWidget> tex;
  Ref<Sprite> slicedsprite;
  Ref<Sprite> sprite;

  static AnimatedWidget find(const Component& owner);
};

// The suffix of a private atlas copy's name and of each of its pictures' names.
inline constexpr std::string_view kAnimatedCopySuffix = "_uv_anim";

// The index of the sprite's picture in its private atlas copy, or -1 once it draws from a shared
// atlas again, which the animator must then leave alone.
int32_t privateEntryOf(const Sprite& sprite);

// Moves a picture of a sprite's private atlas copy to `outer`. A sliced sprite draws the moved
// rectangle whole, as it has no border left; one that is not sliced never draws the middle, which
// stays `kept_inner`.
void moveAnimatedEntry(const Sprite& sprite, int32_t entry, Rect outer, Rect kept_inner,
                       bool sliced);
