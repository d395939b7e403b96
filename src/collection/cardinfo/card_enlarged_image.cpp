#include "collection/cardinfo/card_enlarged_image.h"

#include "app/input/input_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/face/card_image_renderer.h"
#include "cards/face/card_magnify_view.h"
#include "collection/info/card_enlarged_camera.h"
#include "engine/input/box_collider.h"
#include "engine/render/texture.h"
#include "engine/widgets/texture_widget.h"
#include "net/http_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"
#include "shared/settings/settings_mgr.h"

REGISTER_COMPONENT(ui::cardinfo::CardEnlargedImage);

namespace ui::cardinfo {

namespace {

// The size of a buddy's largest picture.
constexpr int32_t kBuddyPictSize = 10;

}  // namespace

void CardEnlargedImage::set(int32_t card_id) {
  if (const Ref<CardDataContainer> cards = CardDataContainer::Instance()) {
    m_card_csvdata = cards->getCardCsvData(card_id);
    m_buddy_csvdata = nullptr;
  }
}

void CardEnlargedImage::setBuddy(int32_t buddy_id) {
  if (const Ref<BuddyDataContainer> buddies = BuddyDataContainer::Instance()) {
    m_buddy_csvdata = buddies->getBuddyCsvData(buddy_id);
    m_card_csvdata = nullptr;
  }
}

std::string CardEnlargedImage::pictureUrl() const {
  if (!m_card_csvdata) return {};
  return fmt::format("{}{}chr51_{:08}{}", SettingsMgr::Instance()->settings()->res_img_url,
                     ENLARGED_URL, m_card_csvdata->pict_id.normal, ENLARGED_EXTENSION);
}

bool CardEnlargedImage::open() {
  if (m_state != STATE::CLOSE || (!m_card_csvdata && !m_buddy_csvdata)) return false;
  m_is_enabled = false;
  // Every buddy picture is a wide one.
  const int32_t size_index =
      m_card_csvdata ? m_card_csvdata->enlarged_size : int32_t(ENLARGED_SCALES.size() - 1);
  const float ratio =
      ENLARGED_SCALES.at(std::clamp(size_index, 0, int32_t(ENLARGED_SCALES.size() - 1)));
  const Vec2 screen = CardMagnifyView::GetUIScreenSize();
  m_image_size = ratio >= ENLARGED_SCALES.back() ? Vec2(screen.x, screen.x / ratio)
                                                 : Vec2(ratio * screen.y, screen.y);
  m_tex->set_enabled(true);
  if (m_buddy_csvdata) return setBuddyImage();
  if (openPuppet()) return true;
  return downloadImage();
}

// The picture of the same address comes from the one received, or from the download still on its
// way. The transport reports a failure without the address, so each answer is told the one it was
// asked for.
bool CardEnlargedImage::downloadImage() {
  m_state = STATE::LOAD;
  const std::string url = pictureUrl();
  if (url.empty()) {
    showImage(nullptr, pinch_scale_min);
    return false;
  }
  if (url != m_req_url) {
    m_req_url = url;
    m_req_tex = nullptr;
    HttpMgr::Instance()->send(
        url, bind(this, [this, url](const Ptr<Texture>& texture, const std::string&) {
          onloadImage(texture, url);
        }));
  } else if (m_req_tex) {
    showImage(m_req_tex, pinch_scale_min);
  }
  return true;
}

bool CardEnlargedImage::openPuppet() {
  const int32_t rarity = m_card_csvdata->rarity;
  if (rarity < toInt(RARITY::EXRARE) || rarity == toInt(RARITY::LEGEND)) return false;
  const Ref<CardImageRenderer> renderer = CardImageRenderer::Instance();
  const Ref<CardEnlargedCamera> camera = renderer ? renderer->beginEnlargedCard() : nullptr;
  if (!camera) return false;
  cardImageRenderer = renderer;
  puppetCam = camera;
  puppetCam->SetActive(true);
  m_image_size = puppetCam->texSize();
  m_tex->set_enabled(false);
  m_tex->set_texture(nullptr);
  // The zoom whose eased value is the camera's present one.
  const float range = pinch_scale_max - pinch_scale_min;
  const float eased = (puppetCam->getScale() - pinch_scale_min) / range - 1;
  m_pinch_scale = pinch_scale_start = pinch_scale_min + range * (std::cbrt(eased) + 1);
  m_tex->object()->set_localPosition(enlarged_center);
  m_tex->object()->set_localScale(
      {m_image_size.x * m_pinch_scale, m_image_size.y * m_pinch_scale, 0});
  m_state = STATE::IN;
  playIn();
  return true;
}

// A picture that arrives after the view has closed is kept for its next opening; after a failure
// that opening asks again, and this one shows an empty picture rather than wait.
void CardEnlargedImage::onloadImage(const Ptr<Texture>& texture, const std::string& url) {
  if (url != m_req_url) return;
  m_req_tex = texture;
  if (!texture) m_req_url.clear();
  if (m_state == STATE::LOAD) showImage(texture, pinch_scale_min);
}

bool CardEnlargedImage::setBuddyImage() {
  m_state = STATE::LOAD;
  if (!m_buddy_csvdata) {
    showImage(nullptr, pinch_scale_min);
    return false;
  }
  const std::string name = TextureMgr::getBuddyIconName(m_buddy_csvdata, kBuddyPictSize);
  TextureMgr::loadAsync(name, bind(this, [this, name](Ptr<Texture> texture) {
                          // A picture that comes after the view has closed is dropped, and so is
                          // one of a buddy no longer shown.
                          if (m_state != STATE::LOAD || !m_buddy_csvdata ||
                              TextureMgr::getBuddyIconName(m_buddy_csvdata, kBuddyPictSize) != name)
                            return;
                          if (!texture) {
                            Dbg::LogError("texture_read_err");
                            Dbg::LogError(fmt::format("err_path : {}", name));
                          }
                          // The wide picture fills the height of the screen.
                          const float height = m_image_size.y > 0 ? m_image_size.y : 1;
                          showImage(texture, CardMagnifyView::GetUIScreenSize().y / height);
                        }));
  return true;
}

void CardEnlargedImage::showImage(const Ptr<Texture>& texture, float pinch_scale) {
  m_req_tex = texture;
  m_tex->set_texture(texture);
  m_state = STATE::IN;
  m_tex->object()->set_localPosition(enlarged_center);
  m_pinch_scale = pinch_scale;
  m_tex->object()->set_localScale(
      {m_image_size.x * m_pinch_scale, m_image_size.y * m_pinch_scale, 1});
  playIn();
}

void CardEnlargedImage::playIn() {
  // Shown first, so that the backdrop is stepped from its first frame.
  ShowObject();
  if (m_filter_inout) m_filter_inout->ChangeInOut(ANIMATION::In);
  if (!ChangeInOut(ANIMATION::In, bind(this, &CardEnlargedImage::inEnd))) inEnd();
}

void CardEnlargedImage::inEnd() {
  m_state = STATE::OPEN;
  const Vec2 screen = CardMagnifyView::GetUIScreenSize();
  enlarged_scale = screen / m_image_size;
  enlarged_surplus = glm::abs(screen - m_image_size);
  enlarged_move_max =
      glm::abs(m_image_size * (pinch_scale_max - pinch_scale_min) - enlarged_surplus) * 0.5f;
  enlarged_move_pos = m_tex->object()->localPosition();
  m_is_enabled = true;
}

void CardEnlargedImage::onCreate() {
  UI_InOut::onCreate();
  enlarged_center = m_tex->object()->localPosition();
  // The touch area behind the picture covers the screen, whatever its size in the template.
  if (const Ref<BoxCollider> box = object()->getComponentInChildren<BoxCollider>(Search::All)) {
    const Vec2 screen = CardMagnifyView::GetUIScreenSize();
    box->size = {screen.x, screen.y, box->size.z};
  }
}

// The view waits hidden until it is opened, unless it is opened before its first frame.
void CardEnlargedImage::onFirstFrame() {
  UI_InOut::onFirstFrame();
  if (m_state != STATE::CLOSE) return;
  object()->setActive(false);
  if (m_filter_inout) m_filter_inout->object()->setActive(false);
}

void CardEnlargedImage::onFrame() {
  UI_InOut::onFrame();
  if (m_state != STATE::OPEN) return;
  updatePinch();
  updateDrag();
}

Vec2 CardEnlargedImage::offset() const {
  return Vec2(m_tex->object()->localPosition() - enlarged_center);
}

void CardEnlargedImage::updatePinch() {
  const bool was_pinch = std::exchange(m_is_pinch, inputMgr().isPinch());
  if (!m_is_pinch) return;
  if (!was_pinch) pinch_scale_start = m_pinch_scale;
  m_pinch_scale = std::clamp(pinch_scale_start * inputMgr().getPinchPerDistance(), pinch_scale_min,
                             pinch_scale_max);
  if (std::abs(m_pinch_scale - pinch_scale_start) > pinch_fix_max) m_pinch_fix = false;
  if (isUsePuppet()) {
    const float range = pinch_scale_max - pinch_scale_min;
    const float t = (m_pinch_scale - pinch_scale_min) / range - 1;
    puppetCam->setScale(pinch_scale_min + range * (t * t * t + 1));
  } else {
    const Ref<SceneObject> tex = m_tex->object();
    tex->set_localScale(
        {m_image_size.x * m_pinch_scale, m_image_size.y * m_pinch_scale, tex->localScale().z});
  }
  convertPos();
}

void CardEnlargedImage::updateDrag() {
  if (!m_is_press) return;
  const float held = pressSeconds();
  if (held >= click_sec) m_is_click = false;
  if (held >= drag_sec) m_is_drag = true;
  if (!m_is_drag) return;
  const Vec3 move = inputMgr().getMove(0);
  for (int axis = 0; axis < 2; ++axis) {
    const float step = isUsePuppet() ? move[axis]
                       : m_pinch_scale < threshold(axis)
                           ? 0
                           : move[axis] * pinch_scale_max / m_pinch_scale;
    enlarged_move_pos[axis] =
        enlarged_center[axis] + std::clamp(enlarged_move_pos[axis] + step - enlarged_center[axis],
                                           -enlarged_move_max[axis], enlarged_move_max[axis]);
  }
  convertPos();
}

void CardEnlargedImage::convertPos() {
  Vec3 pos = enlarged_center;
  for (int axis = 0; axis < 2; ++axis) {
    const float limit = threshold(axis);
    float offset = enlarged_move_pos[axis] - enlarged_center[axis];
    if (!isUsePuppet()) {
      offset =
          m_pinch_scale <= limit ? 0 : offset * (m_pinch_scale - limit) / (pinch_scale_max - limit);
    }
    pos[axis] += std::clamp(offset, -enlarged_move_max[axis], enlarged_move_max[axis]);
  }
  const Ref<SceneObject> tex = m_tex->object();
  drag_dist += glm::distance(pos, tex->localPosition());
  if (isUsePuppet()) {
    puppetCam->move(pos);
  } else {
    tex->set_localPosition(pos);
  }
}

void CardEnlargedImage::onPressEnlarged() {
  if (m_is_press) return;
  m_is_press = true;
  m_press_time = Time::realNow();
  m_is_click = true;
  m_is_drag = false;
  m_pinch_fix = true;
  drag_dist = 0;
}

void CardEnlargedImage::close() {
  if (m_state == STATE::CLOSE || m_state == STATE::OUT) return;
  if (cardImageRenderer) {
    cardImageRenderer->endEnlargedCard();
    cardImageRenderer = nullptr;
    puppetCam = nullptr;
  }
  m_is_enabled = false;
  if (m_state == STATE::LOAD) return outEnd();
  m_state = STATE::OUT;
  if (m_filter_inout) m_filter_inout->ChangeInOut(ANIMATION::Out);
  if (!ChangeInOut(ANIMATION::Out, bind(this, &CardEnlargedImage::outEnd))) outEnd();
}

// The picture received stays for the next opening of the same address.
void CardEnlargedImage::outEnd() {
  m_state = STATE::CLOSE;
  // A finger still down as the view goes is forgotten with it, not carried into the next opening.
  m_is_press = false;
  m_tex->set_texture(nullptr);
  HideObject();
}

void CardEnlargedImage::onReleaseEnlarged() {
  // A press that ends while input is off is no tap, and does not hold up the next one.
  if (!m_is_enabled) m_is_press = false;
  if (!m_is_press || m_is_pinch) return;
  m_is_press = false;
  m_is_drag = false;
  const bool is_tap =
      m_is_click && m_pinch_fix && drag_dist <= drag_move && pressSeconds() < click_sec;
  if (is_tap) close();
}

}  // namespace ui::cardinfo
