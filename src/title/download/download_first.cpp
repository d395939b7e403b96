#include "title/download/download_first.h"

#include "assets/patch_system.h"
#include "engine/render/screen.h"
#include "platform/browser/fs.h"
#include "platform/web/web_mgr.h"
#include "title/download/download_text.h"

REGISTER_COMPONENT(DownloadFirst);

namespace {

// Up to this many are lists, or over before a bar could be read.
constexpr int32_t kSmallBatch = 2;

bool isLargeBatchRunning(const DownloadMgr& queue) {
  const int32_t total = queue.total_request_count();
  return queue.is_busy() && total > kSmallBatch && queue.complete_request_count() < total;
}

}  // namespace

void DownloadFirst::onCreate() {
  dl_info->setActive(false);
  setDesc();
}

void DownloadFirst::setDesc() {
  const Ref<SceneObject> desc = object()->tryFindChild("Label_Text2");
  if (const Ref<Label> label = desc ? desc->getComponent<Label>() : Ref<Label>()) {
    label->set_text(StaticStrTable::format(StaticStrTable::DOWNLOAD, 2, 0));
  }
}

// The bar starts empty: a storage sync may show the panel before any batch.
void DownloadFirst::onFirstFrame() {
  Screen::set_keepsAwake(true);
  progress_bar->set_localScale({0, 1, 1});
}

float DownloadFirst::getProgress() const {
  const DownloadMgr& queue = *DownloadMgr::Instance();
  if (isLargeBatchRunning(queue)) return queue.getProgress();
  return queue.is_busy() && queue.complete_request_count() >= queue.total_request_count() ? 1 : 0;
}

// Between two of the updater's batches the panel stays as it was, with its last figures.
void DownloadFirst::onFrame() {
  const DownloadMgr& queue = *DownloadMgr::Instance();
  const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::getInstance();
  if (queue.total_request_count() == 0 || !patch || !patch->isUpdating()) {
    dl_info->setActive(!FS::IsAllComplete());
    return;
  }
  if (!queue.is_busy()) return;
  dl_info->setActive(isLargeBatchRunning(queue));
  const float progress = getProgress();
  if (progress >= 1) return;

  progress_bar->set_localScale({progress, 1, 1});
  progress_text->set_text(fmt::format("{}  {}/{}", downloadProgressText(progress),
                                      queue.complete_request_count() + 1,
                                      queue.total_request_count()));
}

void DownloadFirst::onInfomationWeb() { webMgr().openWebInfo(true, false); }

void DownloadFirst::onDestroyed() {
  Screen::set_keepsAwake(false);
  OZMComponent::onDestroyed();
}
