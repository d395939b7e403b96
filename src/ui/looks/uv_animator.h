#pragma once

#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "shared/singleton/ozm_component.h"
#include "ui/tween/tween_base.h"

// Animates which part of a texture its object shows. A renderer takes an animation for each
// material, a texture widget the first, and a sprite that of its own index in the atlas.
class UVAnimator : public OZMComponent {
 public:
  // After the names of a sprite's private atlas and of all the sprites in it.
  static constexpr std::string_view UVANIM_COPY_SPRITE_ADD_NAME = "_uv_anim";

  // Rectangles are in texture pixels, with y counted from the top.
  struct Anim : Object {
    // The material's texture that it moves; empty for the main one.
    std::string tex_propname;
    TweenBase Tween;
    Rect From;
    Rect To;
    EasingCurve animCurve;
    Rect uv;

    void init();
    void update(float t);
    bool isValid() const { return Tween.isValid(); }
    void swapFromTo() { std::swap(From, To); }
    FIELDS(tex_propname, Tween, From, To, animCurve);
  };

  std::vector<Anim>& anims() { return m_anims; }
  void set_anims(std::vector<Anim> anims);
  // Takes over the other's animations and texture mode.
  void Copy(const UVAnimator& copy_obj);

  bool initialize();

  void onFirstFrame() override { initialize(); }
  void onFixedStep() override;

 private:
  void copyAtlasFromUISprite(Ref<Sprite> sprite);
  void repeatTextures();
  void moveMaterials();
  void moveSprite();

  std::vector<Anim> m_anims;
  // Leaves the textures' wrap mode as it is.
  bool m_now_tex_mode = false;
  bool m_initialized = false;
  Ref<TextureWidget> m_tex;
  Ref<Sprite> m_sprite;
  // The source atlas's pictures, whose borders a sliced sprite keeps.
  std::vector<AtlasSprite> m_org_sprite_list;
  COMPONENT(UVAnimator, OZMComponent, BIND(m_anims, m_now_tex_mode));
};

// The same, under the name that templates use when their animations name a texture property.
class UVAnimator2 : public UVAnimator {
 public:
  using Anim2 = Anim;
  COMPONENT(UVAnimator2, UVAnimator);
};
