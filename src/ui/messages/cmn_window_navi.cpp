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

void CmnWindowNavi::setTalkData(int32_t chr_id, int32_t face_id, std::string msg) {
  setChr(chr_id, face_id, bind(this, [this, msg = std::move(msg)] { setMsg(msg); }));
}

void CmnWindowNavi::setChr(int32_t chr_id, int32_t face_id, Action cb) {
  m_chr_obj->setActive(chr_id >= 0);
  if (chr_id < 0 || (chr_id == m_chr_id && face_id == m_face_id)) return cb();
  const bool has_body = std::exchange(m_chr_id, chr_id) == chr_id;
  m_face_id = face_id;

  // Body and face change in the same frame, and not at all when a later call has overtaken them.
  const auto withBody = [=, this](Ptr<Texture> body) {
    const auto withFace = [=, this](Ptr<Texture> face) {
      if (chr_id == m_chr_id && !has_body) show(m_chr_img, body);
      if (chr_id == m_chr_id && face_id == m_face_id) show(m_face_img, face);
      cb();
    };
    face_id > 0 ? load(chr_id, face_id, withFace) : withFace(nullptr);
  };
  has_body ? withBody(nullptr) : load(chr_id, kBodyKind, withBody);
}

void CmnWindowNavi::_init() {
  MessageWindowBase::_init();
  m_is_autoclose = false;
}

void CmnWindowNavi::load(int32_t chr_id, int32_t pict_kind, OnPicture on_loaded) {
  ++m_pending_loads;
  const auto arrived = [this, on_loaded](Ptr<Texture> picture) {
    --m_pending_loads;
    on_loaded(picture);
  };
  TextureMgr::loadCharIconAsync(kPictureSize, kPictureTopic, chr_id, kPose, pict_kind,
                                bind(this, arrived));
}

}  // namespace ui::cmn
