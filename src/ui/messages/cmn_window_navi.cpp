/*
 * Swaps the speaker's body and face pictures, then hands control back through the callback.
 * `setChr` decides which pictures differ, and `load` fetches them one after another while
 * `m_is_chr_loading` counts the loads under way.
 */
#include "ui/messages/cmn_window_navi.h"

#include "assets/pictures/texture_mgr.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindowNavi);

namespace {

constexpr int32_t kPictureSize = 71;
constexpr int32_t kPictureTopic = 40;
constexpr int32_t kPose = 0;
constexpr int32_t kBodyKind = 0;

void show(Ref<TextureWidget> widget, const Ptr<Texture>& picture) {
  widget->set_texture(picture);
  widget->set_enabled(static_cast<bool>(picture));
}

}  // namespace

void CmnWindowNavi::setChr(int32_t chr_id, int32_t face_id, Action cb) {
  m_chr_obj->setActive(chr_id >= 0);
  const bool new_body = chr_id >= 0 && chr_id != m_chr_id;
  const bool new_face = chr_id == m_chr_id && face_id != m_face_id;
  // A negative id only hides the object and leaves `m_chr_id`, so the same speaker and face come
  // back without a load.
  if (!new_body && !new_face) return cb();
  m_chr_id = chr_id;
  m_face_id = face_id;

  // Body and face change in the same frame, and not at all when a later call has overtaken them.
  const auto withBody = [=, this](Ptr<Texture> body) {
    const auto withFace = [=, this](Ptr<Texture> face) {
      // If face 5 of the same character is asked for while face 2 loads, the first call still
      // shows the body but skips face 2.
      if (chr_id == m_chr_id && new_body) show(m_chr_img, body);
      if (chr_id == m_chr_id && face_id == m_face_id) show(m_face_img, face);
      cb();
    };
    face_id > 0 ? load(chr_id, face_id, withFace) : withFace(nullptr);
  };
  new_body ? load(chr_id, kBodyKind, withBody) : withBody(nullptr);
}

void CmnWindowNavi::_init() {
  MessageWindowBase::_init();
  m_is_autoclose = false;
}

void CmnWindowNavi::load(int32_t chr_id, int32_t pict_kind, OnPicture on_loaded) {
  ++m_is_chr_loading;
  const auto arrived = [this, on_loaded](Ptr<Texture> picture) {
    // Counted down first, so that the last callback already finds the window done loading.
    --m_is_chr_loading;
    on_loaded(picture);
  };
  TextureMgr::loadCharIconAsync(kPictureSize, kPictureTopic, chr_id, kPose, pict_kind,
                                bind(this, arrived));
}

}  // namespace ui::cmn
