#include "ui/parts/icons/icon_image.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/render/material.h"
#include "ui/factory/ui_mgr.h"

namespace ui::common {
namespace {

// A widget without a texture would draw as a plain box.
void put(Ref<TextureWidget> widget, const Ptr<Texture>& texture) {
  if (!widget) return;
  widget->set_texture(texture);
  widget->set_enabled(static_cast<bool>(texture));
}

}  // namespace

bool IconImage::initialize() {
  release();
  return true;
}

void IconImage::updateImage() {
  hidePictures();
  m_is_load_end = false;
  m_last_load_icon_path = isValid() ? getLoadIconPath() : "";
  if (m_last_load_icon_path.empty()) {
    onLoadIcon(nullptr);
    onLoadBG(nullptr);
    return;
  }

  // Read first: whoever hears of a cached picture may give the icon something else at once.
  const std::string background = m_bg_img ? getLoadIconBGPath() : "";
  const OnPicture on_background = whileCurrent(bind(this, &IconImage::onLoadBG));

  requestPicture(std::string(m_last_load_icon_path),
                 whileCurrent(bind(this, &IconImage::onLoadIcon)));
  if (!m_is_load_end) setLoadingDisplay();
  TextureMgr::loadAsync(background, on_background);
}

void IconImage::setEnableBoxCol(bool enable) {
  if (m_img_boxcol) m_img_boxcol->set_enabled(enable);
}

void IconImage::independentMaterial() {
  for (const Ref<TextureWidget>& widget : {m_img, m_bg_img}) {
    if (widget && widget->material()) widget->set_material(makePtr<Material>(*widget->material()));
  }
}

void IconImage::onDestroyed() {
  release();
  OZMComponent::onDestroyed();
}

void IconImage::requestPicture(const std::string& path, const OnPicture& on_loaded) {
  TextureMgr::loadAsync(path, on_loaded);
}

void IconImage::setLoadingDisplay() { notifyLoadStart(); }

void IconImage::_onLoadIcon(const Ptr<Texture>& texture) { showPicture(texture); }

void IconImage::_onLoadBG(const Ptr<Texture>& texture) { put(m_bg_img, texture); }

IconImage::OnPicture IconImage::whileCurrent(OnPicture take) {
  return bind(this, [this, take, request = m_request](const Ptr<Texture>& texture) {
    if (request == m_request) take(texture);
  });
}

void IconImage::hidePictures() {
  ++m_request;
  put(m_img, nullptr);
  put(m_bg_img, nullptr);
}

void IconImage::showPicture(const Ptr<Texture>& texture) {
  if (m_tex_cutoff) m_tex_cutoff->SetTexture(texture);
  put(m_img, texture);
}

void IconImage::startOwnLoad() {
  hidePictures();
  m_is_load_end = false;
}

void IconImage::endLoad() {
  m_is_load_end = true;
  postLoadIcon();
  notifyLoadEnd();
}

void IconImage::onLoadIcon(const Ptr<Texture>& texture) {
  _onLoadIcon(texture);
  endLoad();
}

void IconImage::onLoadBG(const Ptr<Texture>& texture) {
  if (m_bg_img) _onLoadBG(texture);
}

void IconAsyncImage::overwriteLoadingLink(Ref<SceneObject> link) {
  showPart(m_loading_obj_link, false);
  m_loading_obj_link = link;
  if (m_loading_obj && link) m_loading_obj->setParent(link, Keep::Local);
}

void IconAsyncImage::onDestroyed() {
  destroy(m_loading_obj);
  IconImage::onDestroyed();
}

void IconAsyncImage::setLoadingDisplay() {
  IconImage::setLoadingDisplay();
  if (!m_loading_obj_link) return;
  m_loading_obj_link->setActive(true);
  if (m_loading_obj) return;
  UIMgr::create2DAsync("Loading_Load02", m_loading_obj_link,
                       bind(this, &IconAsyncImage::adoptSpinner), this);
}

void IconAsyncImage::adoptSpinner(Ref<SceneObject> spinner) {
  if (m_loading_obj) return destroy(spinner);
  m_loading_obj = spinner;
}

}  // namespace ui::common
