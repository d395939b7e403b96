/*
 * Puts a stage character or enemy on screen from pictures loaded in the background. setChr stores
 * the request and picks a path by size: a character loads its body and then its face, an enemy one
 * picture. Every path that completes ends in show, which sets both widgets, records whose body is
 * up and clears the loading flag.
 */
#include "story/stage/character_image.h"

#include "assets/pictures/texture_mgr.h"
#include "story/playback/story_tables.h"
#include "story/stage/sprite_number.h"

namespace ui::story {

REGISTER_COMPONENT(CharacterImage);

namespace {

enum Size { kLargeEnemy = 10, kSmallEnemy = 60, kFigure = 70, kBust = 71 };
// Goes in the place of the face id to ask for the body; real faces start at 1.
constexpr int32_t kBodyKind = 0;

void put(TextureWidget& widget, const Ptr<Texture>& picture) {
  widget.set_texture(picture);
  widget.set_enabled(static_cast<bool>(picture));
}

}  // namespace

void CharacterImage::setChr(int32_t size, int32_t topic, int32_t kind1, int32_t kind2,
                            int32_t face_id) {
  // The forced size goes in before the comparison, so two requests that differ only in a replaced
  // size count as the same.
  const Body body{m_force_size >= 1 ? m_force_size : size, topic, kind1, kind2};
  if (body == m_body && face_id == m_face_id) return;
  m_body = body;
  m_face_id = face_id;
  m_is_chr_loading = true;
  // Replacing the owner drops the callbacks of the previous request, so this must come before any
  // load binds to it.
  m_requests.emplace();

  switch (body.size) {
    case kFigure:
    case kBust: return loadCharacter();
    case kLargeEnemy:
    case kSmallEnemy: return loadEnemy();
    default: return show(nullptr, nullptr);
  }
}

void CharacterImage::loadCharacter() {
  // Changing only the face, say from 3 to 4, keeps the body texture on the widget and loads just
  // the new face.
  if (m_body == m_shown_body) return loadFace(m_chr_img->texture());
  TextureMgr::loadCharIconAsync(m_body.size, m_body.topic, m_body.kind1, m_body.kind2, kBodyKind,
                                bind(&*m_requests, [this](Ptr<Texture> body) { loadFace(body); }));
}

// Body and face change in the same frame.
void CharacterImage::loadFace(const Ptr<Texture>& body) {
  if (m_face_id < 1) return show(body, nullptr);
  TextureMgr::loadCharIconAsync(
      m_body.size, m_body.topic, m_body.kind1, m_body.kind2, m_face_id,
      bind(&*m_requests, [this, body](Ptr<Texture> face) { show(body, face); }));
}

void CharacterImage::loadEnemy() {
  if (m_body == m_shown_body) return show(m_chr_img->texture(), nullptr);
  if (m_body.size == kLargeEnemy && m_offset_chr_obj) placeEnemy();
  TextureMgr::loadEnemyIconAsync(
      m_body.size, m_body.topic, m_body.kind1, m_body.kind2,
      bind(&*m_requests, [this](Ptr<Texture> body) { show(body, nullptr); }));
}

void CharacterImage::placeEnemy() {
  // Topic 1, kind1 23 and kind2 4 give the text 01023004, which is parsed into the table's key.
  const int32_t pict_id =
      Global::parseInt(fmt::format("{:02}{:03}{:03}", m_body.topic, m_body.kind1, m_body.kind2));
  const auto row = StoryChr10OffsetDataContainer::Instance()->getData(pict_id);
  // Without a row the scale must still be 1, as a zero scale would make the picture vanish.
  const StoryChr10OffsetCsvData place = row ? *row : StoryChr10OffsetCsvData{.scale = 1};
  m_offset_chr_obj->set_localPosition({place.offset_x, place.offset_y, 0});
  m_offset_chr_obj->set_localScale({place.scale, place.scale, 1});
}

void CharacterImage::show(Ptr<Texture> body, Ptr<Texture> face) {
  put(*m_chr_img, body);
  put(*m_face_img, face);
  m_shown_body = m_body;
  m_is_chr_loading = false;
}

void CharacterImage::setEm(int32_t em_id) {
  // The stored id starts at -2, so a first call with -1 still gets past this test and hides the
  // icon.
  if (std::exchange(m_em_id, em_id) == em_id) return;
  m_em_icon->object()->setActive(em_id >= 0);
  if (em_id >= 0) setSpriteNumber(*m_em_icon, em_id);
}

void CharacterImage::setColor(Color color) {
  const Ref<Widget> widgets[] = {m_chr_img, m_face_img, m_winbase_img, m_winframe_img, m_em_icon};
  for (const Ref<Widget>& widget : widgets) {
    if (widget) widget->set_color(color);
  }
}

}  // namespace ui::story
