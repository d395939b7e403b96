#include "engine/widgets/atlas.h"

#include <sstream>

#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::string_view kExtension = ".atlas";
constexpr std::string_view kBuiltInFolder = "atlases/";

// See "Atlases" in docs/content.md.
Ptr<Asset> decodeAtlas(AssetFile& file) {
  std::istringstream words(file.bytes);
  std::string magic;
  Vec2 pageSize;
  float scale = 0;
  words >> magic >> pageSize.x >> pageSize.y >> scale;
  if (!words || magic != "atlas" || scale <= 0) fail("this is no atlas");

  std::vector<AtlasSprite> sprites;
  for (std::string name; words >> name;) {
    Rect outer;
    Vec2 before;
    Vec2 after;
    words >> outer.x >> outer.y >> outer.width >> outer.height;
    words >> before.x >> before.y >> after.x >> after.y;
    if (!words) fail("the sprite \"{}\" is damaged", name);
    const Vec2 middle = outer.size() - before - after;
    sprites.push_back({name, outer, {outer.x + before.x, outer.y + before.y, middle.x, middle.y}});
  }

  const std::string picture = file.path.substr(0, file.path.size() - kExtension.size()) + ".png";
  const Ptr<Texture> texture = file.store.resolve<Texture>(picture);
  if (!texture) fail("its picture \"{}\" is missing", picture);
  // Packed at twice the UI's scale, a page is drawn at about half its size, which filtering alone
  // does as well as a chain of smaller copies would; the copies would hold a third more memory.
  texture->set_filter(Texture::Filter::Bilinear);
  return makePtr<Atlas>(texture, std::move(sprites), 1 / scale);
}

std::optional<std::vector<Ptr<Atlas>>> builtInAtlases;

const AssetDecoder kDecoder(kExtension, &decodeAtlas);
const FrameSystem kForget(Phase::Reset, [] { builtInAtlases.reset(); });

}  // namespace

Ptr<Atlas> Atlas::builtInWith(std::string_view spriteName) {
  if (!builtInAtlases) {
    std::vector<Ptr<Atlas>> atlases;
    for (const std::string& path : Resources::list(kBuiltInFolder)) {
      if (path.ends_with(kExtension)) atlases.push_back(Resources::require<Atlas>(path));
    }
    builtInAtlases = std::move(atlases);
  }
  for (const Ptr<Atlas>& atlas : *builtInAtlases) {
    if (atlas->find(spriteName)) return atlas;
  }
  return nullptr;
}

Atlas::Atlas(Ptr<Texture> texture, std::vector<AtlasSprite> sprites, float pixelSize)
    : m_texture(std::move(texture)), m_pixelSize(pixelSize) {
  for (AtlasSprite& sprite : sprites) add(std::move(sprite));
}

void Atlas::set_texture(Ptr<Texture> texture) {
  m_texture = std::move(texture);
  ++m_version;
}

int32_t Atlas::indexOf(std::string_view name) const {
  const auto found = m_indexes.find(name);
  return found == m_indexes.end() ? -1 : found->second;
}

const AtlasSprite* Atlas::find(std::string_view name) const {
  const int32_t index = indexOf(name);
  return index < 0 ? nullptr : &m_sprites[index];
}

void Atlas::add(AtlasSprite sprite) {
  const auto [entry, isNew] = m_indexes.try_emplace(sprite.name, m_sprites.size());
  if (isNew) m_sprites.emplace_back();
  m_sprites[entry->second] = std::move(sprite);
  ++m_version;
}

void Atlas::setRects(int32_t index, Rect outer, Rect inner) {
  AtlasSprite& sprite = m_sprites.at(index);
  if (sprite.outer == outer && sprite.inner == inner) return;
  sprite.outer = outer;
  sprite.inner = inner;
  ++m_version;
}

Ptr<Atlas> Atlas::copy(std::string_view suffix) const {
  std::vector<AtlasSprite> sprites = m_sprites;
  for (AtlasSprite& sprite : sprites) sprite.name += suffix;
  const Ptr<Atlas> copied = makePtr<Atlas>(m_texture, std::move(sprites), m_pixelSize);
  copied->set_name(name() + std::string(suffix));
  return copied;
}

}  // namespace engine
