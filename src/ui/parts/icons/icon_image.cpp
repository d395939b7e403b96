/*
 * Loads an icon's picture and background by name and keeps late answers from overwriting newer
 * ones. `updateImage` hides the widgets, takes a new request number and asks for both textures;
 * each answer comes back through `whileCurrent`, which compares numbers. The picture's answer then
 * runs through `_onLoadIcon`, `postLoadIcon` and `notifyLoadEnd`, in that order. The asynchronous
 * variant adds a spinner that is created at the first real wait and reused after that.
 */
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

// The name a picture is known by: the text after the last path separator.
std::string_view fileNamePart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IconImage::initialize() {
  // Virtual, so a derived icon drops its own record here. Nothing is redrawn.
  release();
  return true;
}

void IconImage::updateImage() {
  hidePictures();
  m_is_load_end = false;
  const std::string path = isValid() ? getLoadIconPath() : "";
  m_requested_icon_path = path;
  if (path.empty()) {
    // With nothing to load the end is still reported, at once, so a listener to `notifyLoadEnd`
    // hears of an empty icon too.
    onLoadIcon(nullptr);
    onLoadBG(nullptr);
    return;
  }
  m_last_load_icon_path = path;

  // Taken first: whoever hears of a cached picture may give the icon something else at once, and
  // the answer for this request is then dropped.
  const OnPicture on_background = whileCurrent(bind(this, &IconImage::onLoadBG));

  requestPicture(path, whileCurrent(bind(this, &IconImage::onLoadIcon)));
  // A cached picture has answered by now and set the flag, so its texture is not cleared again and
  // no spinner shows.
  if (!m_is_load_end) setLoadingDisplay();
  if (m_bg_img) requestBackground(on_background);
}

void IconImage::requestBackground(const OnPicture& on_loaded) {
  const std::string background = getLoadIconBGPath();
  if (!background.empty()) TextureMgr::loadAsync(background, on_loaded);
}

void IconImage::setEnableBoxCol(bool enable) {
  if (m_img_boxcol) m_img_boxcol->set_enabled(enable);
}

void IconImage::independentMaterial() {
  for (const Ref<TextureWidget>& widget : {m_img, m_bg_img}) {
    // The copy keeps later changes to this icon's material away from other widgets that share the
    // old one.
    if (widget && widget->material()) widget->set_material(makePtr<Material>(*widget->material()));
  }
}

void IconImage::onDestroyed() {
  release();
  m_img = {};
  m_bg_img = {};
  OZMComponent::onDestroyed();
}

void IconImage::requestPicture(const std::string& path, const OnPicture& on_loaded) {
  TextureMgr::loadAsync(path, on_loaded);
}

void IconImage::setLoadingDisplay() {
  for (const Ref<TextureWidget>& widget : {m_img, m_bg_img}) {
    if (widget) widget->set_texture(nullptr);
  }
  notifyLoadStart();
}

void IconImage::_onLoadIcon(const Ptr<Texture>& texture) { showPicture(texture); }

void IconImage::_onLoadBG(const Ptr<Texture>& texture) { put(m_bg_img, texture); }

IconImage::OnPicture IconImage::whileCurrent(OnPicture take) {
  // Holds the number current at the time of asking. If picture A is asked for as request 4 and B
  // as 5, A's answer finds 4 against 5 and is dropped, even when it arrives last.
  return bind(this, [this, take, request = m_request](const Ptr<Texture>& texture) {
    if (request == m_request) take(texture);
  });
}

// The pictures stay in place, so that one that comes again from the cache does not flicker.
void IconImage::hidePictures() {
  ++m_request;
  for (const Ref<TextureWidget>& widget : {m_img, m_bg_img}) {
    if (widget) widget->set_enabled(false);
  }
}

void IconImage::showPicture(const Ptr<Texture>& texture) {
  if (const Ref<TextureCutOff> mask = pictureMask()) mask->SetTexture(texture);
  put(m_img, texture);
}

void IconImage::startOwnLoad() {
  hidePictures();
  m_is_load_end = false;
}

void IconImage::endLoad() {
  m_is_load_end = true;
  // The spinner goes before the event, since a listener may start another load, whose spinner must
  // stay.
  postLoadIcon();
  notifyLoadEnd();
}

void IconImage::onLoadIcon(const Ptr<Texture>& texture) {
  m_is_load_end = true;
  _onLoadIcon(texture);
  endLoad();
  // A listener in `endLoad` may already have asked for another picture. The names then differ, and
  // the newer path is kept.
  if (texture && texture->name() == fileNamePart(m_last_load_icon_path)) {
    m_last_load_icon_path.clear();
  }
}

void IconImage::onLoadBG(const Ptr<Texture>& texture) {
  if (m_bg_img) _onLoadBG(texture);
}

void IconAsyncImage::overwriteLoadingLink(Ref<SceneObject> link) {
  // Hides the old place; a spinner that exists already moves to the new one.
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
  // Two loads can both ask for a spinner before the first is created. The first to arrive is kept
  // and the other destroyed.
  if (m_loading_obj) return destroy(spinner);
  m_loading_obj = spinner;
}

}  // namespace ui::common
