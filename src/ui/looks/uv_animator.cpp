#include "ui/looks/uv_animator.h"

#include "engine/render/renderer.h"

namespace {

// Calls `visit(material, property, anim)` for each material that has a running animation.
template <class Visit>
void forEachAnimatedMaterial(Ref<Renderer> renderer, std::span<const UVAnimator::Anim> anims,
                             Visit visit) {
  if (!renderer) return;
  const std::vector<Ptr<Material>>& materials = renderer->materials();
  for (size_t i = 0; i < std::min(materials.size(), anims.size()); ++i) {
    if (!materials[i] || !anims[i].isValid()) continue;
    const std::string& name = anims[i].tex_propname;
    visit(*materials[i], name.empty() ? kMainTextureProperty : PropertyId(name), anims[i]);
  }
}

// `outer` with the edges that the source picture has around its middle.
Rect withBorders(Rect outer, const AtlasSprite& source) {
  const Vec2 near = source.inner.min() - source.outer.min();
  const Vec2 far = source.outer.max() - source.inner.max();
  const Vec2 size = glm::max(outer.size() - near - far, Vec2(0));
  return {outer.x + near.x, outer.y + near.y, size.x, size.y};
}

void repeat(const Ptr<Texture>& texture) {
  if (texture) texture->set_wrap(Texture::Wrap::Repeat);
}

}  // namespace

REGISTER_COMPONENT(UVAnimator);
REGISTER_COMPONENT(UVAnimator2);

void UVAnimator::Anim::init() { Tween.setSwapFromToFunc(bind(this, &Anim::swapFromTo)); }

void UVAnimator::Anim::update(float t) {
  Tween.update(t);
  const float progress = animCurve.apply(Tween.getPer());
  const Vec2 corner = From.min() + (To.min() - From.min()) * progress;
  const Vec2 size = From.size() + (To.size() - From.size()) * progress;
  uv = {corner.x, corner.y, size.x, size.y};
}

void UVAnimator::set_anims(std::vector<Anim> anims) {
  m_anims = std::move(anims);
  for (Anim& anim : m_anims) anim.init();
}

void UVAnimator::Copy(const UVAnimator& copy_obj) {
  set_anims(copy_obj.m_anims);
  m_now_tex_mode = copy_obj.m_now_tex_mode;
}

bool UVAnimator::initialize() {
  if (std::exchange(m_initialized, true)) return true;
  for (Anim& anim : m_anims) anim.init();
  m_tex = getComponent<TextureWidget>();
  m_sprite = m_tex ? nullptr : getComponent<Sprite>();
  if (m_sprite && m_sprite->atlas()) copyAtlasFromUISprite(m_sprite);
  if (!m_now_tex_mode) repeatTextures();
  return true;
}

void UVAnimator::copyAtlasFromUISprite(Ref<Sprite> sprite) {
  // The clone of an animated sprite arrives with a copy, which it must not share.
  const bool is_copy = sprite->spriteName().ends_with(UVANIM_COPY_SPRITE_ADD_NAME);
  const std::string suffix(is_copy ? "" : UVANIM_COPY_SPRITE_ADD_NAME);
  m_org_sprite_list = sprite->atlas()->sprites();
  sprite->set_atlas(sprite->atlas()->copy(suffix));
  sprite->set_spriteName(sprite->spriteName() + suffix);
}

void UVAnimator::repeatTextures() {
  forEachAnimatedMaterial(getComponent<Renderer>(), m_anims,
                          [](Material& material, PropertyId property, const Anim&) {
                            repeat(material.getTexture(property));
                          });
  if (m_tex) repeat(m_tex->texture());
  if (m_sprite && m_sprite->atlas()) repeat(m_sprite->atlas()->texture());
}

void UVAnimator::onFixedStep() {
  if (!m_initialized) return;
  for (Anim& anim : m_anims) anim.update(Time::delta());
  moveMaterials();
  if (m_anims.empty() || !m_anims.front().isValid()) return;
  if (m_tex && m_tex->texture()) m_tex->set_uvRect(m_tex->texture()->uvRect(m_anims.front().uv));
  if (m_sprite) moveSprite();
}

void UVAnimator::moveMaterials() {
  forEachAnimatedMaterial(getComponent<Renderer>(), m_anims,
                          [](Material& material, PropertyId property, const Anim& anim) {
                            const Ptr<Texture> texture = material.getTexture(property);
                            if (!texture) return;
                            const Rect uv = texture->uvRect(anim.uv);
                            material.setTextureOffset(property, uv.min());
                            material.setTextureScale(property, uv.size());
                          });
}

void UVAnimator::moveSprite() {
  // Given a shared atlas again, it must leave that alone.
  if (!m_sprite->spriteName().ends_with(UVANIM_COPY_SPRITE_ADD_NAME) || !m_sprite->atlas()) return;
  const int32_t index = m_sprite->atlas()->indexOf(m_sprite->spriteName());
  if (index < 0 || index >= std::ssize(m_anims)) return;
  const Rect outer = m_anims[index].uv;
  // A plain picture has no border; a sliced one keeps the edges of its source picture.
  const bool is_sliced = m_sprite->isSliced() && index < std::ssize(m_org_sprite_list);
  m_sprite->atlas()->setRects(index, outer,
                              is_sliced ? withBorders(outer, m_org_sprite_list[index]) : outer);
}
