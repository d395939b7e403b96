#pragma once

#include "shared/masterdata/card_csv_data.h"
#include "ui/sliding/ui_in_out.h"

namespace engine {
class Texture;
class TextureWidget;
}  // namespace engine

namespace ui::cardinfo {

// A card's picture over the whole screen, fetched from the picture server. A tap closes it.
class CardEnlargedImage : public UI_InOut {
 public:
  NAMED_ENUM(STATE, int32_t, CLOSE, LOAD, IN, OPEN, OUT);
  static constexpr std::string_view ENLARGED_URL = "chr51/";
  static constexpr std::string_view ENLARGED_EXTENSION = ".png";
  // Width over height, by the card's `enlarged_size`.
  static constexpr std::array<float, 4> ENLARGED_SCALES = {0.6f, 1.0f, 1.25f, 1.77f};

  void set(int32_t card_id);
  bool open();
  void close();
  bool isOpen() const {
    return m_state == STATE::LOAD || m_state == STATE::IN || m_state == STATE::OPEN;
  }
  bool isClose() const { return m_state == STATE::CLOSE; }
  STATE state() const { return m_state; }
  // The address of the shown card's picture; empty without a card or a picture server.
  std::string pictureUrl() const;

  void onReleaseEnlarged();

 private:
  void onloadImage(const Ptr<Texture>& texture, const std::string& url);
  void inEnd();

  Ref<TextureWidget> m_tex;
  STATE m_state = STATE::CLOSE;
  Ptr<const CardCsvData> m_card_csvdata;
  bool m_is_enabled = false;
  Vec2 m_image_size;
  std::string m_req_url;
  Ptr<Texture> m_req_tex;

  COMPONENT(CardEnlargedImage, UI_InOut, BIND(m_tex), HANDLERS(onReleaseEnlarged));
};

}  // namespace ui::cardinfo
