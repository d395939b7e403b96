#include "collection/cardinfo/card_enlarged_image.h"

#include "cards/face/card_magnify_view.h"
#include "engine/render/texture.h"
#include "engine/widgets/texture_widget.h"
#include "net/http_mgr.h"
#include "shared/masterdata/card_tables.h"
#include "shared/settings/settings_mgr.h"

REGISTER_COMPONENT(ui::cardinfo::CardEnlargedImage);

namespace ui::cardinfo {

void CardEnlargedImage::set(int32_t card_id) {
  if (const Ref<CardDataContainer> cards = CardDataContainer::Instance()) {
    m_card_csvdata = cards->getCardCsvData(card_id);
  }
}

std::string CardEnlargedImage::pictureUrl() const {
  const std::string& server = SettingsMgr::Instance()->settings()->res_img_url;
  if (!m_card_csvdata || server.empty()) return {};
  return fmt::format("{}{}chr51_{:08}{}", server, ENLARGED_URL, m_card_csvdata->pict_id.normal,
                     ENLARGED_EXTENSION);
}

bool CardEnlargedImage::open() {
  if (m_state != STATE::CLOSE || !m_card_csvdata) return false;
  m_is_enabled = false;
  const float ratio = ENLARGED_SCALES.at(
      std::clamp(toInt(m_card_csvdata->enlarged_size), 0, int32_t(ENLARGED_SCALES.size() - 1)));
  const Vec2 screen = CardMagnifyView::GetUIScreenSize();
  m_image_size = ratio >= ENLARGED_SCALES.back() ? Vec2(screen.x, screen.x / ratio)
                                                 : Vec2(ratio * screen.y, screen.y);
  m_tex->set_enabled(true);
  // TODO(CardImageRenderer): a moving picture's puppet goes before its own camera instead.

  m_state = STATE::LOAD;
  const std::string url = pictureUrl();
  if (url.empty()) {
    onloadImage(nullptr, url);
    return false;
  }
  if (url != m_req_url) {
    m_req_url = url;
    m_req_tex = nullptr;
    HttpMgr::Instance()->send(url, bind(this, &CardEnlargedImage::onloadImage));
  } else if (m_req_tex) {
    onloadImage(m_req_tex, url);
  }
  return true;
}

void CardEnlargedImage::onloadImage(const Ptr<Texture>& texture, const std::string& url) {
  if (m_state != STATE::LOAD || url != m_req_url) return;
  m_req_tex = texture;
  m_tex->set_texture(texture);
  m_state = STATE::IN;
  m_tex->object()->set_localScale({m_image_size.x, m_image_size.y, 1});
  if (!ChangeInOut(ANIMATION::In, bind(this, &CardEnlargedImage::inEnd))) {
    ShowObject();
    inEnd();
  }
}

void CardEnlargedImage::inEnd() {
  m_state = STATE::OPEN;
  m_is_enabled = true;
  // TODO(CardEnlargedImage): pinch to zoom and drag within bounds.
}

void CardEnlargedImage::close() {
  if (m_state == STATE::CLOSE || m_state == STATE::OUT) return;
  m_is_enabled = false;
  if (m_state == STATE::LOAD) {
    m_state = STATE::CLOSE;
    return HideObject();
  }
  m_state = STATE::OUT;
  const auto ended = [this] {
    m_state = STATE::CLOSE;
    HideObject();
  };
  if (!ChangeInOut(ANIMATION::Out, bind(this, ended))) ended();
}

void CardEnlargedImage::onReleaseEnlarged() {
  if (m_is_enabled && m_state == STATE::OPEN) close();
}

}  // namespace ui::cardinfo
