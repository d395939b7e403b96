#pragma once

#include "engine/core/math.h"
#include "engine/core/ptr.h"

namespace engine {

class Texture;

// The name of a shader property, such as "_Color", as a number. Make a constant of one that is set
// every frame.
class PropertyId {
 public:
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

  const std::string& name() const;
  bool operator==(const PropertyId&) const = default;

 private:
  uint32_t m_index;
};

inline const PropertyId kColorProperty = "_Color";
inline const PropertyId kMainTextureProperty = "_MainTex";

// Values for a shader by name: a material's, or those that a renderer puts over its materials'.
// What was never set reads as zero or as no texture.
class PropertyBlock {
 public:
  struct Entry {
    PropertyId id;
    // A float is in x. For a texture: the scale in x and y, the offset in z and w.
    Vec4 value;
    Ptr<Texture> texture;
  };

  bool hasProperty(PropertyId id) const { return find(id) != nullptr; }
  const Entry* find(PropertyId id) const;

  float getFloat(PropertyId id) const { return getColor(id).x; }
  void setFloat(PropertyId id, float value) { setColor(id, {value, 0, 0, 0}); }
  Color getColor(PropertyId id) const;
  void setColor(PropertyId id, Color color);

  Ptr<Texture> getTexture(PropertyId id) const;
  void setTexture(PropertyId id, Ptr<Texture> texture);
  Vec2 getTextureOffset(PropertyId id) const;
  void setTextureOffset(PropertyId id, Vec2 offset);
  Vec2 getTextureScale(PropertyId id) const;
  void setTextureScale(PropertyId id, Vec2 scale);

  std::span<const Entry> entries() const { return m_entries; }
  bool empty() const { return m_entries.empty(); }
  void clear() { m_entries.clear(); }

 private:
  Entry& entry(PropertyId id);

  std::vector<Entry> m_entries;
};

}  // namespace engine
