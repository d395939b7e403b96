#pragma once

#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_csv_data.h"
#include "ui/sliding/ui_in_out.h"

class CardImageRenderer;

namespace engine {
class Texture;
class TextureWidget;
}  // namespace engine

namespace ui::cardinfo {

class CardEnlargedCamera;

// A card's picture over the whole screen, fetched from the picture server. Two fingers zoom it,
// one drags it within its edges, and a tap closes it.
class CardEnlargedImage : public UI_InOut {
 public:
  NAMED_ENUM(STATE, int32_t, CLOSE, LOAD, IN, OPEN, OUT);
  static constexpr std::string_view ENLARGED_URL = "chr51/";
  static constexpr std::string_view ENLARGED_EXTENSION = ".png";
  // Width over height, by the card's `enlarged_size`.
  static constexpr std::array<float, 4> ENLARGED_SCALES = {0.6f, 1.0f, 1.25f, 1.77f};

  void set(int32_t card_id);
  // A buddy's wide picture instead of a card's.
  void setBuddy(int32_t buddy_id);
  bool open();
  void close();
  bool isOpen() const {
    return m_state == STATE::LOAD || m_state == STATE::IN || m_state == STATE::OPEN;
  }
  bool isClose() const { return m_state == STATE::CLOSE; }
  void setEnabled(bool is_enabled) { m_is_enabled = is_enabled; }
  STATE state() const { return m_state; }
  // The address of the shown card's picture; empty without a card or a picture server.
  std::string pictureUrl() const;

  float click_sec = 0.5f;
  float drag_sec = 0.1f;
  float drag_move = 0.2f;
  float pinch_fix_max = 0.01f;
  float pinch_scale_min = 1;
  float pinch_scale_max = 3;

  void onPressEnlarged();
  void onReleaseEnlarged();
  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

  float pinchScale() const { return m_pinch_scale; }
  // A moving picture's puppet is zoomed and panned by its own camera instead of the texture.
  bool isUsePuppet() const { return static_cast<bool>(puppetCam); }
  Ref<CardEnlargedCamera> puppet() const { return puppetCam; }
  // Where the picture stands, relative to where it rests.
  Vec2 offset() const;

 private:
  float pressSeconds() const { return static_cast<float>(Time::realNow() - m_press_time); }
  void updatePinch();
  void updateDrag();
  // Turns `enlarged_move_pos` into the picture's place at the present zoom.
  void convertPos();
  float threshold(int axis) const { return enlarged_scale[axis] / enlarged_scale_min(); }
  float enlarged_scale_min() const { return std::min(enlarged_scale.x, enlarged_scale.y); }
  bool openPuppet();
  // The card's still picture; false without an address to fetch it from.
  bool downloadImage();
  void onloadImage(const Ptr<Texture>& texture, const std::string& url);
  bool setBuddyImage();
  void showImage(const Ptr<Texture>& texture, float pinch_scale);
  // The backdrop's slide, then the picture's.
  void playIn();
  void inEnd();
  void outEnd();

  Ref<TextureWidget> m_tex;
  // The layer behind the picture, which slides in and out on its own.
  Ref<UI_InOut> m_filter_inout;
  STATE m_state = STATE::CLOSE;
  Ptr<const CardCsvData> m_card_csvdata;
  Ptr<const BuddyCsvData> m_buddy_csvdata;
  bool m_is_enabled = false;
  Vec2 m_image_size;
  std::string m_req_url;
  Ptr<Texture> m_req_tex;

  Ref<CardImageRenderer> cardImageRenderer;
  Ref<CardEnlargedCamera> puppetCam;
  Vec3 enlarged_center;
  Vec3 enlarged_move_pos;
  Vec2 enlarged_move_max;
  Vec2 enlarged_surplus;
  Vec2 enlarged_scale{1, 1};
  float drag_dist = 0;
  float m_pinch_scale = 1;
  float pinch_scale_start = 1;
  bool m_is_click = true;
  bool m_pinch_fix = true;
  bool m_is_press = false;
  bool m_is_drag = false;
  bool m_is_pinch = false;
  double m_press_time = 0;

  COMPONENT(CardEnlargedImage, UI_InOut, BIND(m_tex), BIND_OPTIONAL(m_filter_inout),
            HANDLERS(onPressEnlarged, onReleaseEnlarged));
};

}  // namespace ui::cardinfo
