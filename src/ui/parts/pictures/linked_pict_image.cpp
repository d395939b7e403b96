/*
 * Shows a picture by its id, with a spinner while it loads. Both objects are made asynchronously,
 * so the wanted id and the spinner's state are kept in members and applied when the objects
 * arrive. `SetImage` may therefore be called before either exists.
 */
#include "ui/parts/pictures/linked_pict_image.h"

#include "assets/file_loader.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(ui::common::LinkedPictImage);

namespace ui::common {

void LinkedPictImage::onCreate() {
  UI_InOutObject::onCreate();
  const auto adopt_picture = [this](Ref<SceneObject> made) {
    m_image = made ? made->getComponentInChildren<PictImage>() : nullptr;
    if (!m_image) return;
    // The handlers are attached before the waiting id is applied, so that the load it starts can
    // already switch the spinner.
    m_image->notifyLoadStart += bind(this, &LinkedPictImage::OnLoad);
    m_image->notifyLoadEnd += bind(this, &LinkedPictImage::OnLoadEnd);
    SetImageImpl(m_image_pict_id);
  };
  UIMgr::create2DAsync("Card/Card60_00", m_imagelink, bind(this, adopt_picture), this);
  const auto adopt_spinner = [this](Ref<SceneObject> made) {
    m_load = made;
    if (m_load) m_load->setActive(m_load_active);
  };
  UIMgr::create2DAsync("Loading_Load02", m_loadlink, bind(this, adopt_spinner), this);
}

void LinkedPictImage::onDestroyed() {
  if (m_image) destroy(m_image->object());
  if (m_load) destroy(m_load);
  UI_InOutObject::onDestroyed();
}

void LinkedPictImage::SetImage(int32_t pict_id) {
  m_image_pict_id = pict_id;
  SetImageImpl(pict_id);
}

void LinkedPictImage::SetImageImpl(int32_t pict_id) {
  if (pict_id == -1 || !m_image) return;
  // If the large file is missing, the small size is used under the other parent,
  // `m_imagelink_chr10`. Without a file loader to ask, the large one is assumed.
  const bool has_large = !ServiceLocator<FileLoader>::getInstance() ||
                         fileLoader().isExistFile(PictImage::getLoadIconPath(pict_id, LARGE_SIZE));
  m_image->object()->setParent(has_large ? m_imagelink : m_imagelink_chr10, Keep::Local);
  m_image->setImage(pict_id, has_large ? LARGE_SIZE : SMALL_SIZE, false);
}

void LinkedPictImage::OnLoad() {
  m_load_active = true;
  if (m_load) m_load->setActive(true);
}

void LinkedPictImage::OnLoadEnd() {
  m_load_active = false;
  if (m_load) m_load->setActive(false);
}

}  // namespace ui::common
