/*
 * Loads a card's face asynchronously, fills it from a card record, then fits, turns and places it
 * for the UI screen on each frame. adoptCard() takes over a loaded face and routes its drags to
 * DragCallback(), which only gathers them in move_delta until UpdateCardPosition() spends them.
 * The place is kept between frames as move_ratio, a share of the free range, not as a position.
 * Until a face has arrived, card_root is null and UpdateAll() does nothing.
 */
#include "cards/face/card_magnify_view.h"

#include "cards/face/card_ui_data.h"
#include "engine/render/screen.h"
#include "engine/widgets/texture_widget.h"
#include "engine/widgets/ui_root.h"
#include "ui/factory/ui_mgr.h"

namespace {

constexpr std::string_view kFaceName = "00_000_01z_Card10";
constexpr std::string_view kFacePath = "03_UI_Assets/Card/00_000_01z_Card10";

bool isWide(Vec2 screen) { return screen.x > screen.y; }

Vec2 swapped(Vec2 vector) { return {vector.y, vector.x}; }

}  // namespace

REGISTER_COMPONENT(CardMagnifyCallback);
REGISTER_COMPONENT(CardMagnifyView);

// Returns before the face has loaded, so true says only that it was asked for.
bool CardMagnifyView::CreateCard(Ptr<proto::CardInfo> cinfo, Global::ANCHOR base_anchor) {
  const auto adopt = [this, cinfo](Ref<SceneObject> card) {
    if (card) adoptCard(card, cinfo);
  };
  SceneObjectMgr::create2DAsync(kFaceName, kFacePath, Global::getAnchor(base_anchor),
                                bind(this, adopt), this);
  return true;
}

Ref<TextureWidget> CardMagnifyView::card_object() const {
  return card_ui_data ? card_ui_data->picture() : nullptr;
}

// Pixels become UI units by the ratio of heights: with 960 units on 1920 pixels, a drag of 10
// pixels adds 5.
void CardMagnifyView::DragCallback(Vec2 delta) {
  move_delta += delta * (GetUIScreenSize().y / Screen::size().y);
}

void CardMagnifyView::UpdateAll() {
  if (!card_root) return;
  const Vec2 screen = GetUIScreenSize();
  const float scale = GetCardScaleRatio(screen) * m_card_scale;
  if (scale != card_root->localScale().x)
    logInfo("magnified card: scale {} on a screen of {} by {}", scale, screen.x, screen.y);
  card_root->set_localScale({scale, scale, card_root->localScale().z});
  card_root->set_localRotation(GetUIScreenRotate(screen));
  UpdateCardPosition(screen, card_object() ? card_object()->size() * scale : Vec2());
}

Vec2 CardMagnifyView::GetUIScreenSize() {
  const Ref<UIRoot> ui_root = SceneObject::findComponent<UIRoot>();
  return ui_root ? ui_root->screenSize() : Vec2(Screen::size());
}

float CardMagnifyView::GetCardScaleRatio(Vec2 ui_screen_size) const {
  if (!card_object()) return 1;
  // For a 640 by 960 card on a 1136 by 640 screen the sides are swapped to 640 by 1136, and the
  // smaller of 1 and 1.18 wins.
  const Vec2 fit =
      (isWide(ui_screen_size) ? swapped(ui_screen_size) : ui_screen_size) / card_object()->size();
  return std::min(fit.x, fit.y);
}

Quat CardMagnifyView::GetUIScreenRotate(Vec2 ui_screen_size) {
  return fromEuler({0, 0, isWide(ui_screen_size) ? 90 : 0});
}

void CardMagnifyView::onFirstFrame() {
  if (card_root) return;
  const proto::CardInfo sample{.cardid = 10020050, .lv = 1, .hp = 30000, .atkp = 1000};
  CreateCard(makePtr<proto::CardInfo>(sample), Global::ANCHOR::C);
}

void CardMagnifyView::onDestroyed() {
  destroy(card_root);
  OZMComponent::onDestroyed();
}

void CardMagnifyView::adoptCard(Ref<SceneObject> card, const Ptr<proto::CardInfo>& cinfo) {
  using enum CardUIData::ViewSetting;
  destroy(std::exchange(card_root, card));
  card_ui_data = card->getComponent<CardUIData>();
  if (card_ui_data) {
    if (cinfo) card_ui_data->SetParam(cinfo);
    // SetParam() hides these only when it succeeds, so a face without a known card needs it done
    // here.
    for (const auto mark : {MODE, LEADER, NEW_UP, NEW_DW})
      card_ui_data->SetViewSetting(mark, false);
  }
  card->addComponent<CardMagnifyCallback>()->drag_callback =
      bind(this, &CardMagnifyView::DragCallback);
  UpdateAll();
}

void CardMagnifyView::UpdateCardPosition(Vec2 ui_screen_size, Vec2 card_size) {
  const bool is_turned = isWide(ui_screen_size);
  // Between the card's axes and the screen's, either way.
  const auto convert = [is_turned](Vec2 ratio) {
    return is_turned ? swapped(ratio) : ratio * Vec2(1, -1);
  };

  // Half of what sticks out on each axis, never negative: 1920 of card on 1136 of screen can move
  // 392 either way.
  const Vec2 move_size =
      glm::max(((is_turned ? swapped(card_size) : card_size) - ui_screen_size) / 2.0f, Vec2());
  const Vec2 drag =
      glm::length(move_delta) >= card_move_margin ? std::exchange(move_delta, {}) : Vec2();
  const Vec2 position = glm::clamp(move_size * convert(move_ratio) + drag, -move_size, move_size);

  // An axis without range gets ratio 0, which avoids dividing by zero and brings the card back to
  // the middle there.
  const auto ratioOf = [](float offset, float range) { return range > 0 ? offset / range : 0; };
  move_ratio = convert({ratioOf(position.x, move_size.x), ratioOf(position.y, move_size.y)});
  card_root->set_localPosition({position, card_root->localPosition().z});
}
