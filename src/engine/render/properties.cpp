/*
 * Turns property names into numbers and keeps a block's values in a list that is searched from the
 * front. Getters use find() and leave the block as it is; setters use entry(), which adds what is
 * missing. A colour, a float and a texture's tiling share one Vec4, so setting one overwrites the
 * others.
 */
#include "engine/render/properties.h"

namespace engine {
namespace {

constexpr Vec4 kUntiled{1, 1, 0, 0};

// A few dozen in all. A deque, so that references to them last.
std::deque<std::string>& names() {
  static std::deque<std::string> all;
  return all;
}

}  // namespace

PropertyId::PropertyId(std::string_view name)
    : m_index(static_cast<uint32_t>(std::ranges::find(names(), name) - names().begin())) {
  // For a new name the search ends at the end, so the index equals the size: the very place that
  // the name now takes.
  if (m_index == names().size()) names().emplace_back(name);
}

const std::string& PropertyId::name() const { return names()[m_index]; }

const PropertyBlock::Entry* PropertyBlock::find(PropertyId id) const {
  const auto found = std::ranges::find(m_entries, id, &Entry::id);
  return found == m_entries.end() ? nullptr : &*found;
}

// The reference holds until the next entry is added, which may move them all.
PropertyBlock::Entry& PropertyBlock::entry(PropertyId id) {
  const auto found = std::ranges::find(m_entries, id, &Entry::id);
  return found == m_entries.end() ? m_entries.emplace_back(Entry{id, kUntiled}) : *found;
}

Color PropertyBlock::getColor(PropertyId id) const {
  const Entry* found = find(id);
  return found ? found->value : kClear;
}

void PropertyBlock::setColor(PropertyId id, Color color) { entry(id).value = color; }

Ptr<Texture> PropertyBlock::getTexture(PropertyId id) const {
  const Entry* found = find(id);
  return found ? found->texture : nullptr;
}

void PropertyBlock::setTexture(PropertyId id, Ptr<Texture> texture) {
  entry(id).texture = std::move(texture);
}

Vec2 PropertyBlock::getTextureOffset(PropertyId id) const {
  const Vec4 tiling = getColor(id);
  return {tiling.z, tiling.w};
}

void PropertyBlock::setTextureOffset(PropertyId id, Vec2 offset) {
  // On an empty block an offset of (0.5, 0) stores (1, 1, 0.5, 0), as a missing scale reads as 1.
  entry(id).value = Vec4(getTextureScale(id), offset);
}

Vec2 PropertyBlock::getTextureScale(PropertyId id) const {
  const Entry* found = find(id);
  return found ? found->value : kUntiled;
}

void PropertyBlock::setTextureScale(PropertyId id, Vec2 scale) {
  entry(id).value = Vec4(scale, getTextureOffset(id));
}

}  // namespace engine
