/*
 * Shows an enemy either as a still icon or as a puppet drawn into a texture by a separate renderer
 * object. A row that names a puppet gets a renderer made from a template, or reuses the present
 * one; a row without a puppet drops the renderer. Both ways meet in `updateImage`, which hides the
 * mesh and lets `show` reveal it once a texture is there. The renderers share a set of used slots,
 * from which each takes its place in the scene.
 */
#include "ui/parts/pictures/enemy_image.h"

#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/core/text.h"
#include "engine/render/material.h"
#include "engine/templates/template.h"
#include "models/motion/motion_controls.h"
#include "models/puppet/lapp_model.h"
#include "rules/tables/enemy_tables.h"
#include "ui/factory/scene_object_mgr.h"

REGISTER_COMPONENT(EnemyImageRenderer);

void EnemyImageRenderer::SetupImage(std::string_view model_name, std::string_view json_name,
                                    Action completion) {
  Reset();
  // The path is stored again only when the set-up answers, so until then `SetActive` just switches
  // the camera and cannot bring back the previous puppet.
  modelName.clear();
  const std::string path = formatText(PUPPET_PATH_FORMAT, model_name, json_name);
  const OnPuppet finish = untilReset([this, path, completion](bool is_loaded) {
    if (is_loaded) SetupRenderTexture();
    modelName = path;
    completion();
  });
  // When the set-up cannot start, the answer is given here by hand, so that `completion` still
  // runs.
  if (!SetupPuppet(path, finish)) finish(false);
}

void EnemyImageRenderer::SetActive(bool activate) {
  if (!modelName.empty()) {
    if (activate) {
      SetupPuppet(modelName, untilReset([this] { SetupRenderTexture(); }));
    } else {
      // `modelName` is kept, which lets a later activation load the same puppet again.
      releasePuppet();
    }
  }
  showCamera(activate);
}

void EnemyImageRenderer::Reset() {
  PuppetRenderer::Reset();
  renderTexture->release();
}

void EnemyImageRenderer::onCreate() {
  // Takes the lowest free slot, as `insert` reports false for a taken one. With 0 and 2 in use it
  // gets 1 and stands at 1.0; with none free it stays -1 and stands at 0.
  for (int32_t slot = 0; slot < NumSlotLimits && slotNumber < 0; ++slot) {
    if (usedSlot.insert(slot).second) slotNumber = slot;
  }
  standAt(slotNumber, static_cast<float>(slotNumber + 1) * 0.5f);
}

void EnemyImageRenderer::onDestroyed() {
  if (slotNumber >= 0) usedSlot.erase(std::exchange(slotNumber, -1));
  PuppetRenderer::onDestroyed();
}

namespace ui::common {

REGISTER_COMPONENT(EnemyImage);
REGISTER_COMPONENT(EnemyIcon50_00);

namespace {

constexpr std::string_view kRendererTemplate = "03_UI_Assets/Battle/EnemyImageRenderer";

}  // namespace

bool EnemyImage::initialize(int32_t size) {
  m_size = size;
  m_data = nullptr;
  puppet_path.clear();
  puppet_size.clear();
  return true;
}

void EnemyImage::release() {
  m_data = nullptr;
  DestroyRenderer();
}

void EnemyImage::_setData(Ptr<const EnemyCsvData> data) {
  if (data && m_data && data->id == m_data->id) return;
  m_data = std::move(data);
  // The empty row is already stored here, so `isValid` turns false, and the same enemy set
  // afterwards counts as new.
  if (!m_data) return;

  if (m_data->puppet_fname.empty()) {
    // The renderer must go first, because `updateImage` chooses the still icon by its absence.
    DestroyRenderer();
    return updateImage();
  }
  // A renderer that is kept takes the new puppet.
  if (rendererObj) return showPuppetOfRow();
  CreateRenderer(bind(this, &EnemyImage::showPuppetOfRow));
}

// Reads the row held now, not the one that asked for the renderer. If the row changes from one
// puppet to another during the load, the second request is ignored by `CreateRenderer` and the
// first one's callback shows the newer puppet.
void EnemyImage::showPuppetOfRow() {
  if (m_data && !m_data->puppet_fname.empty()) {
    setPuppet(m_data->puppet_fname, std::string(enumName(m_data->size)));
  }
}

bool EnemyImage::_setDataFromID(int32_t id) {
  setData(EnemyDataContainer::Instance()->getEnemyCsvData(id));
  return isValid();
}

void EnemyImage::setImage(int32_t size) {
  m_size = size;
  updateImage();
}

void EnemyImage::setPuppet(std::string path, std::string size) {
  puppet_path = std::move(path);
  puppet_size = std::move(size);
  updateImage();
}

void EnemyImage::CreateRenderer(Action completion) {
  if (rendererObj || m_renderer_load) return;
  m_renderer_load.emplace();
  const auto arrived = [this, completion](const Ptr<Template>& stage) {
    m_renderer_load.reset();
    rendererObj = stage ? SceneObjectMgr::CreateFX(stage) : nullptr;
    rendererImpl = rendererObj ? rendererObj->getComponent<EnemyImageRenderer>() : nullptr;
    completion();
  };
  if (!fileLoader().loadAsync<Template>(kRendererTemplate, bind(&*m_renderer_load, arrived))) {
    // Without this reset the check at the top would refuse every later attempt. `completion` does
    // not run in this case.
    m_renderer_load.reset();
  }
}

void EnemyImage::DestroyRenderer() {
  m_renderer_load.reset();
  rendererImpl = nullptr;
  if (rendererObj) destroy(std::exchange(rendererObj, nullptr));
}

void EnemyImage::ResetRenderer() {
  if (rendererImpl) rendererImpl->Reset();
}

void EnemyImage::SetRendererActive(bool active) {
  if (rendererImpl) rendererImpl->SetActive(active);
}

void EnemyImage::onDestroyed() {
  release();
  OZMComponent::onDestroyed();
}

void EnemyImage::updateImage() {
  m_img->set_enabled(false);
  if (animCtrl) animCtrl->isIdlePlay = !rendererImpl;
  // This also covers a puppet's row whose template gave no renderer: it falls back to the still
  // icon.
  if (!rendererImpl)
    return TextureMgr::loadEnemyIconAsync(m_data, m_size, bind(this, &EnemyImage::show));
  // A renderer dropped meanwhile answers no more.
  rendererImpl->SetupImage(puppet_path, puppet_size, bind(this, [this, renderer = rendererImpl] {
                             if (renderer == rendererImpl) show(renderer->GetImageTexture());
                           }));
}

void EnemyImage::show(const Ptr<Texture>& texture) {
  m_img->material()->setTexture("_Texture", texture);
  m_img->set_enabled(static_cast<bool>(texture));
}

}  // namespace ui::common
