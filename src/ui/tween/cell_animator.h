#pragma once

#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "shared/singleton/ozm_component.h"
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

  // Gives the sprite an atlas of its own, so that other sprites stay as they are.
  void copyAtlasFromUISprite(Ref<Sprite> sprite);

  void onFirstFrame() override;
  void onFixedStep() override;

 private:
  void showOnMaterials();
  void showOnWidget(Rect cell);

  Ref<TextureWidget> m_tex;
  Ref<Sprite> m_sprite;
  COMPONENT(CellAnimator, OZMComponent, BIND(anim));
};
