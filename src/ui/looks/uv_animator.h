#pragma once

#include "engine/render/properties.h"
#include "shared/singleton/ozm_component.h"
#include "ui/looks/animated_sprite.h"
#include "ui/tween/tween_base.h"

// The steps of an animation, which `Self` holds: `Tween` moves its rectangle `uv` from `From` to
// `To`. Rectangles are in texture pixels, with y counted from the top.
template <class Self>
struct UVAnimationSteps : Object {
  void init();
  void update(float t);
  bool isValid() const { return self().Tween.isValid(); }
  void swapFromTo() { std::swap(self().From, self().To); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  const Self& self() const { return static_cast<const Self&>(*this); }
};

// One rectangle of a texture, moving from `From` to `To`.
struct UVAnimation : UVAnimationSteps<UVAnimation> {
  TweenBase Tween;
  Rect From;
  Rect To;
  EasingCurve animCurve;
  Rect uv;

  // The material's texture that it moves.
  PropertyId property() const { return kMainTextureProperty; }
  FIELDS(Tween, From, To, animCurve);
};

// One that names the material's texture that it moves.
struct UVAnimation2 : UVAnimationSteps<UVAnimation2> {
  // Empty for the main one.
  std::string tex_propname;
  TweenBase Tween;
  Rect From;
  Rect To;
  EasingCurve animCurve;
  Rect uv;

  PropertyId property() const {
    return tex_propname.empty() ? kMainTextureProperty : PropertyId(tex_propname);
  }
  FIELDS(tex_propname, Tween, From, To, animCurve);
};

// Animates which part of a texture its object shows. A renderer takes an animation for each
// material, a texture widget the first, and a sprite that of its own index in the atlas. `Derived`
// holds the animations, each an `AnimT`, and the state that this works on.
template <class Derived, class AnimT>
class UVAnimatorBase : public OZMComponent {
 public:
  // After the names of a sprite's private atlas and of all the sprites in it.
  static constexpr std::string_view UVANIM_COPY_ATLAS_ADD_NAME = kAnimatedCopySuffix;
  static constexpr std::string_view UVANIM_COPY_SPRITE_ADD_NAME = kAnimatedCopySuffix;

  void set_anims(std::vector<AnimT> anims);
  // Takes over the other's texture mode and a copy of its animations: shared ones would be stepped
  // by both animators.
  void Copy(const Derived& copy_obj);
  // A new animator on no object, with this one's texture mode and a copy of its animations. It
  // animates nothing until `Copy` hands them to an animator on an object.
  std::unique_ptr<Derived> Clone() const;

  bool initialize();

  void onFirstFrame() override { initialize(); }
  void onFixedStep() override;

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  const Derived& self() const { return static_cast<const Derived&>(*this); }
  std::vector<AnimT>& list() { return self().anims(); }
  void copyAtlasFromUISprite(Ref<Sprite> sprite);
  void repeatTextures();
  void moveMaterials();
  void moveSprite();
  // The sprite widget found at initialisation, sliced or not.
  Ref<Sprite> sprite() const {
    return self().m_slicedsprite ? self().m_slicedsprite : self().m_sprite;
  }

  COMPONENT(UVAnimatorBase, OZMComponent);
};

// Moves the main texture of each material.
class UVAnimator : public UVAnimatorBase<UVAnimator, UVAnimation> {
 public:
  using Anim = UVAnimation;

  std::vector<Anim>& anims() { return anim; }
  const std::vector<Anim>& anims() const { return anim; }

 private:
  using Base = UVAnimatorBase<UVAnimator, UVAnimation>;
  friend Base;

  std::vector<Anim> anim;
  // Leaves the textures' wrap mode as it is.
  bool m_now_tex_mode = false;
  bool m_initialized = false;
  Ref<TextureWidget> m_tex;
  // A sliced sprite, when the object has one and no texture widget.
  Ref<Sprite> m_slicedsprite;
  // A sprite that is not sliced, when the object has neither of the above.
  Ref<Sprite> m_sprite;
  // The atlas that the sprite had before it took its own copy, and that atlas's pictures, whose
  // middles a sprite that is not sliced keeps.
  Ptr<Atlas> m_org_atlas;
  std::vector<AtlasSprite> m_org_sprite_list;
  COMPONENT(UVAnimator, Base, BIND(anim, m_now_tex_mode));
};

// Moves the texture that each animation names.
class UVAnimator2 : public UVAnimatorBase<UVAnimator2, UVAnimation2> {
 public:
  using Anim2 = UVAnimation2;

  std::vector<Anim2>& anims() { return m_anims; }
  const std::vector<Anim2>& anims() const { return m_anims; }

 private:
  using Base = UVAnimatorBase<UVAnimator2, UVAnimation2>;
  friend Base;

  std::vector<Anim2> m_anims;
  // The same state as a `UVAnimator`'s.
  bool m_now_tex_mode = false;
  bool m_initialized = false;
  Ref<TextureWidget> m_tex;
  Ref<Sprite> m_slicedsprite;
  Ref<Sprite> m_sprite;
  Ptr<Atlas> m_org_atlas;
  std::vector<AtlasSprite> m_org_sprite_list;
  COMPONENT(UVAnimator2, Base, BIND(m_anims, m_now_tex_mode));
};

extern template class UVAnimatorBase<UVAnimator, UVAnimation>;
extern template class UVAnimatorBase<UVAnimator2, UVAnimation2>;
extern template struct UVAnimationSteps<UVAnimation>;
extern template struct UVAnimationSteps<UVAnimation2>;
