#pragma once

#include "engine/widgets/atlas.h"
#include "engine/widgets/widget.h"

namespace engine {

// Draws one picture of an atlas. One with a border is sliced: only its middle stretches.
class Sprite : public Widget {
 public:
  // Reads back as it was set. A name that the atlas lacks draws nothing.
  const std::string& spriteName() const { return m_sprite; }
  void set_spriteName(std::string_view name);

  // The atlas that it was given; without one, the built-in atlas that has its sprite.
  Ptr<Atlas> atlas() const;
  void set_atlas(Ptr<Atlas> atlas);
  // Null when its name is unknown. Valid until the atlas changes.
  const AtlasSprite* atlasSprite() const;

  // Whether it draws sliced now: it may, and its picture has a border.
  bool isSliced() const;
  // False stretches the whole picture even when it has a border.
  bool sliced() const { return m_sliced; }
  void set_sliced(bool sliced);

  // The picture's own size and its two borders together, in UI units.
  Vec2 nativeSize() const;
  Vec2 borderSize() const;
  void resizeToNative() { set_size(nativeSize()); }

  void onTemplateLoaded() override;
  void onCloned(const Component& original) override;

 protected:
  void prepare(const Camera* camera, Mat4& toWorld) override;
  void build(WidgetMesh& mesh) override;

 private:
  // Where the name was found.
  struct Lookup {
    Ptr<Atlas> atlas;
    int32_t index = -1;
    uint32_t atlasVersion = 0;
    bool isDone = false;
  };
  const Lookup& lookup() const;

  std::string m_sprite;
  Ptr<Atlas> m_atlas;
  bool m_sliced = true;
  // Its atlas arrives at run time, so the template's sprite name cannot be checked.
  bool m_lateAtlas = false;

  mutable Lookup m_lookup;
  uint32_t m_builtVersion = 0;
  // Set when the mesh holds for this size only.
  std::optional<Vec2> m_builtSize;
  COMPONENT(Sprite, Widget, BIND(m_sprite, m_atlas, m_sliced, m_lateAtlas));
};

}  // namespace engine
