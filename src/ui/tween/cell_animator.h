#pragma once

#include "shared/singleton/ozm_component.h"
#include "ui/looks/animated_sprite.h"
#include "ui/tween/tween_base.h"

// A flip-book. The first animation shows on the widget of its object; each also shows on the
// material with its index.
class CellAnimator : public OZMComponent {
 public:
  class Anim {
   public:
    TweenBase Tween;
    // In texture pixels, from the top left.
    std::vector<Rect> Cell{Rect()};

    void init();
    void update(float t);
    void swapFromTo() { std::swap(m_from, m_to); }

    bool isValid() const { return Tween.isValid() && !Cell.empty(); }
    Rect cell() const { return Cell.at(m_index); }
    bool isChangeIndex() const { return m_index != m_last_index; }

    FIELDS(Tween, Cell);

   private:
    int32_t m_index = 0;
    int32_t m_last_index = -1;
    int32_t m_from = 0;
    int32_t m_to = 0;
  };

  std::vector<Anim> anim{Anim()};

  // Gives the sprite, sliced or not, an atlas of its own, so that other sprites stay as they are.
  void copyAtlasFromUISprite(Ref<Sprite> sprite);

  void onFirstFrame() override;
  void onFixedStep() override;

 private:
  void showOnMaterials();
  void showOnWidget(Rect cell);
  void showOnSprite(Rect cell);
  // The sprite found on the first frame, sliced or not.
  Ref<Sprite> sprite() const { return m_slicedsprite ? m_slicedsprite : m_sprite; }

  Ref<TextureWidget> m_tex;
  // A sliced sprite, when the object has one and no texture widget.
  Ref<Sprite> m_slicedsprite;
  // A sprite that is not sliced, when the object has neither of the above.
  Ref<Sprite> m_sprite;
  // The atlas that the sprite had before it took its own copy, which was made from it.
  Ptr<Atlas> m_org_atlas;
  COMPONENT(CellAnimator, OZMComponent, BIND(anim));
};
