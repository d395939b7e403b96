/*
 * Loads a puppet into its model and points a camera at a render texture, so that the UI can show
 * the result. `SetupPuppet` starts a routine that loads on the next frame, and `Reset` stops it,
 * releases the puppet and takes the camera off the texture.
 */
#include "ui/parts/pictures/puppet_renderer.h"

#include "assets/file_loader.h"
#include "models/puppet/lapp_model.h"

void PuppetRenderer::Reset() {
  // Replacing the object ends the callbacks that `untilReset` has tied to the old one.
  m_set_up.emplace();
  releasePuppet();
  renderCamera->targetTexture = nullptr;
  renderCamera->backgroundColor = kClear;
  renderCamera->object()->setActive(false);
}

bool PuppetRenderer::SetupPuppet(const std::string& assetPath, OnPuppet done) {
  if (!fileLoader().isExistFile(assetPath)) return false;
  // A load still waiting for its frame is dropped, and its `done` is never called.
  stopAllRoutines();
  startRoutine(InitializePuppetModel(assetPath, std::move(done)));
  return true;
}

void PuppetRenderer::SetupRenderTexture() {
  renderTexture->create();
  renderCamera->targetTexture = renderTexture;
  renderCamera->object()->setActive(true);
}

void PuppetRenderer::onDestroyed() {
  renderTexture->release();
  OZMComponent::onDestroyed();
}

int32_t PuppetRenderer::takeSlot(Slots& slots) {
  const auto free = std::ranges::find_if(slots, [](const auto& holder) { return !holder; });
  if (free == slots.end()) return -1;
  *free = this;
  return static_cast<int32_t>(free - slots.begin());
}

// With `steps` at 2, slot 0 stands at x = 100 and slot 1 at x = -100.
void PuppetRenderer::standAt(int32_t slot, float steps) {
  const float side = slot % 2 == 0 ? 1 : -1;
  object()->set_position({side * steps * OffsetX, BaseY, 0});
}

void PuppetRenderer::releasePuppet() {
  stopAllRoutines();
  puppetModel->Release();
  puppetModel->object()->setActive(false);
}

// Only once it draws into its texture: before that it has no target and would draw over the screen.
void PuppetRenderer::showCamera(bool is_shown) {
  if (isDrawing() && renderCamera) renderCamera->object()->setActive(is_shown);
}

Routine PuppetRenderer::InitializePuppetModel(std::string assetPath, OnPuppet done) {
  co_await nextFrame();
  puppetModel->object()->setActive(true);
  puppetModel->Initialize(done);
  puppetModel->load(assetPath);
}
