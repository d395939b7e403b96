/*
 * Steps rectangle animations in `onFixedStep` and writes the results to the materials, the texture
 * widget or the sprite of the object. Nothing moves until `initialize` has found these widgets. A
 * sprite is moved by rewriting its picture's entry in the atlas, so it first gets an atlas copy of
 * its own; in a shared one, other sprites with that picture would move too.
 */
#include "ui/looks/uv_animator.h"

#include "engine/render/renderer.h"

namespace {

// Calls `visit(material, anim)` for each material that has a running animation.
template <class AnimT, class Visit>
void forEachAnimatedMaterial(Ref<Renderer> renderer, std::span<const AnimT> anims, Visit visit) {
  if (!renderer) return;
  const std::vector<Ptr<Material>>& materials = renderer->materials();
  // Materials and animations pair up by index, and the shorter list sets the end: three materials
  // with two animations leave the third alone.
  for (size_t i = 0; i < std::min(materials.size(), anims.size()); ++i) {
    if (materials[i] && anims[i].isValid()) visit(*materials[i], anims[i]);
  }
}

void repeat(const Ptr<Texture>& texture) {
  if (texture) texture->set_wrap(Texture::Wrap::Repeat);
}

}  // namespace

REGISTER_COMPONENT(UVAnimator);
REGISTER_COMPONENT(UVAnimator2);

template <class Self>
void UVAnimationSteps<Self>::init() {
  // The function is bound to this very object, so a copied animation needs an `init` of its own.
  self().Tween.setSwapFromToFunc(bind(this, &UVAnimationSteps::swapFromTo));
}

template <class Self>
void UVAnimationSteps<Self>::update(float t) {
  Self& anim = self();
  anim.Tween.update(t);
  const float progress = anim.animCurve.apply(anim.Tween.getPer());
  // Corner and size move separately. From x 0 and width 50 to x 100 and width 100, a progress of
  // 0.25 gives x 25 and width 62.5.
  const Vec2 corner = anim.From.min() + (anim.To.min() - anim.From.min()) * progress;
  const Vec2 size = anim.From.size() + (anim.To.size() - anim.From.size()) * progress;
  anim.uv = {corner.x, corner.y, size.x, size.y};
}

template <class Derived, class AnimT>
void UVAnimatorBase<Derived, AnimT>::set_anims(std::vector<AnimT> anims) {
  list() = std::move(anims);
  for (AnimT& anim : list()) anim.init();
}

template <class Derived, class AnimT>
void UVAnimatorBase<Derived, AnimT>::Copy(const Derived& copy_obj) {
  set_anims(copy_obj.anims());
  self().m_now_tex_mode = copy_obj.m_now_tex_mode;
}

template <class Derived, class AnimT>
std::unique_ptr<Derived> UVAnimatorBase<Derived, AnimT>::Clone() const {
  auto clone = std::make_unique<Derived>();
  clone->Copy(static_cast<const Derived&>(*this));
  return clone;
}

template <class Derived, class AnimT>
bool UVAnimatorBase<Derived, AnimT>::initialize() {
  Derived& state = self();
  // A second run would copy the private atlas again and take it for the original one.
  if (std::exchange(state.m_initialized, true)) return true;
  // Animations filled in from a template have not passed through `set_anims`.
  for (AnimT& anim : list()) anim.init();
  const AnimatedWidget found = AnimatedWidget::find(*this);
  state.m_tex = found.tex;
  state.m_slicedsprite = found.slicedsprite;
  state.m_sprite = found.sprite;
  if (sprite() && sprite()->atlas()) copyAtlasFromUISprite(sprite());
  if (!state.m_now_tex_mode) repeatTextures();
  return true;
}

template <class Derived, class AnimT>
void UVAnimatorBase<Derived, AnimT>::copyAtlasFromUISprite(Ref<Sprite> sprite) {
  Derived& state = self();
  state.m_org_atlas = sprite->atlas();
  state.m_org_sprite_list = state.m_org_atlas->sprites();
  // A copy, because the sprite's name is changed in the next line and still needed after it.
  const std::string name = sprite->spriteName();
  sprite->set_spriteName("");
  sprite->set_atlas(
      state.m_org_atlas->copy(UVANIM_COPY_ATLAS_ADD_NAME, UVANIM_COPY_SPRITE_ADD_NAME));
  // The pictures in the copy bear the suffix, so "icon" is now found as "icon_uv_anim".
  sprite->set_spriteName(name + std::string(UVANIM_COPY_SPRITE_ADD_NAME));
}

// Whatever texture an animation moves, it is the main one whose wrap mode is set.
template <class Derived, class AnimT>
void UVAnimatorBase<Derived, AnimT>::repeatTextures() {
  forEachAnimatedMaterial<AnimT>(
      getComponent<Renderer>(), list(),
      [](Material& material, const AnimT&) { repeat(material.mainTexture()); });
  if (const Ref<TextureWidget> tex = self().m_tex) repeat(tex->texture());
  if (sprite() && sprite()->atlas()) repeat(sprite()->atlas()->texture());
}

template <class Derived, class AnimT>
void UVAnimatorBase<Derived, AnimT>::onFixedStep() {
  const Derived& state = self();
  if (!state.m_initialized) return;
  // Each animation advances here and nowhere else, so that all that draws from it below shows the
  // same step.
  for (AnimT& anim : list()) anim.update(Time::delta());
  moveMaterials();
  if (list().empty() || !list().front().isValid()) return;
  if (const Ref<TextureWidget> tex = state.m_tex; tex && tex->texture())
    tex->set_uvRect(tex->texture()->uvRect(list().front().uv));
  if (sprite()) moveSprite();
}

template <class Derived, class AnimT>
void UVAnimatorBase<Derived, AnimT>::moveMaterials() {
  forEachAnimatedMaterial<AnimT>(getComponent<Renderer>(), list(),
                                 [](Material& material, const AnimT& anim) {
                                   const PropertyId property = anim.property();
                                   const Ptr<Texture> texture = material.getTexture(property);
                                   // The texture is what turns the pixel rectangle into offset and
                                   // scale, so without one there is nothing to set.
                                   if (!texture) return;
                                   const Rect uv = texture->uvRect(anim.uv);
                                   material.setTextureOffset(property, uv.min());
                                   material.setTextureScale(property, uv.size());
                                 });
}

template <class Derived, class AnimT>
void UVAnimatorBase<Derived, AnimT>::moveSprite() {
  const Ref<Sprite> widget = sprite();
  const int32_t entry = privateEntryOf(*widget);
  if (entry < 0) return;
  const std::string& name = widget->spriteName();
  // Cuts "icon_uv_anim" back to "icon", the name in the original atlas. `privateEntryOf` has
  // already checked that the suffix is there, so the length cannot go below zero.
  const std::string_view source =
      std::string_view(name).substr(0, name.size() - UVANIM_COPY_SPRITE_ADD_NAME.size());
  const std::vector<AtlasSprite>& sources = self().m_org_sprite_list;
  const auto found = std::ranges::find(sources, source, &AtlasSprite::name);
  const auto index = std::distance(sources.begin(), found);
  // The picture's place in the original atlas picks the animation: the one at index 2 takes
  // `list()[2]` and stays still when there are just two. A name that is not found is stopped here
  // too, before `found` is read.
  if (found == sources.end() || index >= std::ssize(list())) return;
  moveAnimatedEntry(*widget, entry, list()[index].uv, found->inner, bool(self().m_slicedsprite));
}

// The template bodies are in this source file and the header declares these instances `extern`, so
// a further animator type needs its lines in both places.
template class UVAnimatorBase<UVAnimator, UVAnimation>;
template class UVAnimatorBase<UVAnimator2, UVAnimation2>;
template struct UVAnimationSteps<UVAnimation>;
template struct UVAnimationSteps<UVAnimation2>;
