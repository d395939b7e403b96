#pragma once

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

class Texture;

// One picture of an atlas. Rectangles are in texture pixels, with y counted from the top.
struct AtlasSprite {
  std::string name;
  Rect outer;
  // The part that stretches when the sprite is sliced; `outer` when it has no border.
  Rect inner;
};

// Named pictures on one texture.
class Atlas : public Asset {
 public:
  // The built-in atlas that has a sprite of this name, or nothing.
  static Ptr<Atlas> builtInWith(std::string_view spriteName);

  Atlas() = default;
  Atlas(Ptr<Texture> texture, std::vector<AtlasSprite> sprites, float pixelSize = 1);

  const Ptr<Texture>& texture() const { return m_texture; }
  void set_texture(Ptr<Texture> texture);
  // UI units to one texture pixel: 0.5 for art that is packed at twice its size.
  float pixelSize() const { return m_pixelSize; }
  // How many of the page's pixels on a side the screen shows as one, where sprites show at their
  // own size: 2 for art packed at twice the size of a screen that shows a UI unit as a pixel.
  // Only as far as every sprite's edges stay whole pixels of the smaller copy.
  int32_t reductionOnScreen() const;
  // Lets the page keep on the GPU only the pixels that the screen shows. A page from a file does
  // so by itself, and again when the screen's size changes.
  void fitToScreen();

  const std::vector<AtlasSprite>& sprites() const { return m_sprites; }
  // -1 when there is none.
  int32_t indexOf(std::string_view name) const;
  // Valid until the next `add`.
  const AtlasSprite* find(std::string_view name) const;
  // Replaces a sprite of the same name.
  void add(AtlasSprite sprite);
  void setRects(int32_t index, Rect outer, Rect inner);

  // A table of its own over the same texture, with `name_suffix` after its name and
  // `sprite_suffix` after every sprite's.
  Ptr<Atlas> copy(std::string_view name_suffix = {}, std::string_view sprite_suffix = {}) const;

  // Differs after every change.
  uint32_t version() const { return m_version; }

 private:
  Ptr<Texture> m_texture;
  float m_pixelSize = 1;
  std::vector<AtlasSprite> m_sprites;
  std::map<std::string, int32_t, std::less<>> m_indexes;
  uint32_t m_version = 0;
};

}  // namespace engine
