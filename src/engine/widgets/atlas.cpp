/*
 * Loads pages of named sprites from text files and looks the sprites up by name. Decoding reads
 * the sprite table, resolves the picture beside it and fits the page's GPU copy to the screen; a
 * layout step fits the listed pages again when the screen's scale changes. Sprites lie in a vector
 * with a map from name to index, and both are filled through `add`, which keeps them in agreement.
 * Changes to the table or texture raise the version, so that users can tell when to read again.
 */
#include "engine/widgets/atlas.h"

#include <sstream>

#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::string_view kExtension = ".atlas";
constexpr std::string_view kBuiltInFolder = "atlases/";

// The most pixels of the screen that a UI unit covers, under a root of the usual size.
float screenPixelsPerUnit() {
  // The tighter side decides: a screen twice the usual width but 1.5 times the usual height gives
  // 1.5.
  return std::min(static_cast<float>(Screen::width()) / Screen::kDefaultWidth,
                  static_cast<float>(Screen::height()) / Screen::kDefaultHeight);
}

bool isWhole(float value, int32_t reduction) {
  return std::fmod(value, static_cast<float>(reduction)) == 0;
}

bool isWhole(Rect rect, int32_t reduction) {
  return isWhole(rect.x, reduction) && isWhole(rect.y, reduction) &&
         isWhole(rect.width, reduction) && isWhole(rect.height, reduction);
}

// The pages that came from files, which follow the screen's size.
std::vector<std::weak_ptr<Atlas>> fittedAtlases;
// Zero differs from the scale of a real screen, so the first layout, also after a reset, refits
// the listed pages.
float fittedPixelsPerUnit = 0;

void refitWhenTheScreenChanges() {
  const float pixelsPerUnit = screenPixelsPerUnit();
  if (std::exchange(fittedPixelsPerUnit, pixelsPerUnit) == pixelsPerUnit) return;
  // The list holds pages weakly, so it keeps none of them loaded; those that are gone drop out in
  // the same pass.
  std::erase_if(fittedAtlases, [](const std::weak_ptr<Atlas>& each) {
    const std::shared_ptr<Atlas> atlas = each.lock();
    if (atlas) atlas->fitToScreen();
    return !atlas;
  });
}

const FrameSystem kRefit(Phase::Layout, &refitWhenTheScreenChanges);

// See "Atlases" in docs/content.md.
Ptr<Asset> decodeAtlas(AssetFile& file) {
  std::istringstream words(file.bytes);
  std::string magic;
  Vec2 pageSize;
  float scale = 0;
  words >> magic >> pageSize.x >> pageSize.y >> scale;
  if (!words || magic != "atlas" || scale <= 0) fail("this is no atlas");

  std::vector<AtlasSprite> sprites;
  // The loop ends when no further name can be read. A name that lacks one of its eight numbers is
  // an error instead.
  for (std::string name; words >> name;) {
    Rect outer;
    Vec2 before;
    Vec2 after;
    words >> outer.x >> outer.y >> outer.width >> outer.height;
    words >> before.x >> before.y >> after.x >> after.y;
    if (!words) fail("the sprite \"{}\" is damaged", name);
    // The file gives borders, not the inner rectangle. An outer of 10, 20, 40, 30 with 4, 5 before
    // and 6, 7 after has a middle of 30 by 18, which starts at 14, 25.
    const Vec2 middle = outer.size() - before - after;
    sprites.push_back({name, outer, {outer.x + before.x, outer.y + before.y, middle.x, middle.y}});
  }

  const std::string picture = file.path.substr(0, file.path.size() - kExtension.size()) + ".png";
  const Ptr<Texture> texture = file.store.resolve<Texture>(picture);
  if (!texture) fail("its picture \"{}\" is missing", picture);
  // Packed at twice the UI's scale, a page is drawn at about half its size: its copy on the GPU
  // keeps only what the screen shows, and filtering alone does as well as a chain of smaller
  // copies would, which would hold a third more memory.
  texture->set_filter(Texture::Filter::Bilinear);
  const auto atlas = makePtr<Atlas>(texture, std::move(sprites), 1 / scale);
  // The layout step returns early while the screen's scale is unchanged, so a page that loads
  // later must be fitted here.
  atlas->fitToScreen();
  fittedAtlases.push_back(atlas.shared());
  return atlas;
}

std::optional<std::vector<Ptr<Atlas>>> builtInAtlases;

const AssetDecoder kDecoder(kExtension, &decodeAtlas);
const FrameSystem kForget(Phase::Reset, [] {
  builtInAtlases.reset();
  fittedPixelsPerUnit = 0;
});

}  // namespace

// The first call loads the whole built-in folder and keeps the list until a reset. If several
// atlases have the sprite, the first in the list wins.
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

int32_t Atlas::reductionOnScreen() const {
  if (!m_texture) return 1;
  // The page's pixels to one of the screen's, where a sprite shows at its own size.
  const float spare = 1 / (m_pixelSize * screenPixelsPerUnit());
  int32_t reduction = 1;
  // Halves the page as long as the screen cannot show the finer pixels: a spare of 5 allows 2,
  // then 4, but not 8. A spare below 2 keeps the full size.
  while (2.0f * reduction <= spare) {
    const int32_t next = 2 * reduction;
    // An edge inside a pixel of the smaller copy would mix a sprite with its neighbour. A single
    // sprite at x = 6 therefore holds the whole page at 2, since 6 is no multiple of 4.
    const bool isDivided = m_texture->width() % next == 0 && m_texture->height() % next == 0 &&
                           std::ranges::all_of(m_sprites, [&](const AtlasSprite& sprite) {
                             return isWhole(sprite.outer, next) && isWhole(sprite.inner, next);
                           });
    if (!isDivided) break;
    reduction = next;
  }
  return reduction;
}

void Atlas::fitToScreen() {
  if (m_texture) m_texture->set_gpuReduction(reductionOnScreen());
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
  // A known name keeps its index and gets the new contents; a new one takes the next index. Adding
  // "a", "b", "a" leaves two sprites, with the last "a" at 0. The map copies the name before the
  // sprite is moved from.
  const auto [entry, isNew] = m_indexes.try_emplace(sprite.name, m_sprites.size());
  if (isNew) m_sprites.emplace_back();
  m_sprites[entry->second] = std::move(sprite);
  ++m_version;
}

void Atlas::setRects(int32_t index, Rect outer, Rect inner) {
  AtlasSprite& sprite = m_sprites.at(index);
  // Unchanged rectangles leave the version alone, so setting them repeatedly causes no needless
  // rereading. An index out of range throws from `at`.
  if (sprite.outer == outer && sprite.inner == inner) return;
  sprite.outer = outer;
  sprite.inner = inner;
  ++m_version;
}

Ptr<Atlas> Atlas::copy(std::string_view name_suffix, std::string_view sprite_suffix) const {
  std::vector<AtlasSprite> sprites = m_sprites;
  for (AtlasSprite& sprite : sprites) sprite.name += sprite_suffix;
  // The names changed above, so the constructor builds a fresh index for them.
  const Ptr<Atlas> copied = makePtr<Atlas>(m_texture, std::move(sprites), m_pixelSize);
  copied->set_name(name() + std::string(name_suffix));
  return copied;
}

}  // namespace engine
