#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "shared/global/global.h"
#include "shared/singleton/ozm_component.h"

class CardUIData;
namespace engine {
class TextureWidget;
}

// Passes the drags on a card to its view.
class CardMagnifyCallback : public OZMComponent {
 public:
  // In screen pixels.
  Callback<void(Vec2 delta)> drag_callback;

  void onCardDrag(Vec2 delta) { drag_callback(delta); }

 private:
  void OnDrag(Vec2 delta) { onCardDrag(delta); }

  COMPONENT(CardMagnifyCallback, OZMComponent, HANDLERS(OnDrag));
};

// Shows a card's face as large as the screen allows, on its side when the screen is wide. Enlarged
// further, it can be dragged about. It starts with a sample card.
class CardMagnifyView : public OZMComponent {
 public:
  static constexpr float card_scale_min = 1;
  static constexpr float card_scale_max = 2;
  // Shorter drags, in UI units, add up until they are this long.
  static constexpr float card_move_margin = 3;

  bool CreateCard(Ptr<proto::CardInfo> cinfo, Global::ANCHOR base_anchor);

  float card_scale() const { return m_card_scale; }
  void set_card_scale(float scale) {
    m_card_scale = std::clamp(scale, card_scale_min, card_scale_max);
  }
  Ref<TextureWidget> card_object() const;

  void DragCallback(Vec2 delta);
  // Follows the screen, the scale and the drags.
  void UpdateAll();

  // In UI units; in pixels without a UI root.
  static Vec2 GetUIScreenSize();
  // What fits the whole card into a screen of that size.
  float GetCardScaleRatio(Vec2 ui_screen_size) const;
  static Quat GetUIScreenRotate(Vec2 ui_screen_size);

  void onFirstFrame() override;
  void onFrame() override { UpdateAll(); }
  void onDestroyed() override;

 private:
  void adoptCard(Ref<SceneObject> card, const Ptr<proto::CardInfo>& cinfo);
  void UpdateCardPosition(Vec2 ui_screen_size, Vec2 card_size);

  float m_card_scale = 1;
  // Where the card stands in its range, from -1 to 1: along its width, and down its height. So the
  // same part stays in view when the screen turns.
  Vec2 move_ratio;
  Vec2 move_delta;
  Ref<SceneObject> card_root;
  Ref<CardUIData> card_ui_data;

  COMPONENT(CardMagnifyView, OZMComponent);
};
