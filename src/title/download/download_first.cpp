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

void DownloadFirst::onFirstFrame() { Screen::set_keepsAwake(true); }

float DownloadFirst::getProgress() const {
  const DownloadMgr& queue = *DownloadMgr::Instance();
  if (isLargeBatchRunning(queue)) return queue.getProgress();
  return queue.is_busy() && queue.complete_request_count() >= queue.total_request_count() ? 1 : 0;
}

void DownloadFirst::onFrame() {
  const DownloadMgr& queue = *DownloadMgr::Instance();
  const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::getInstance();
  const bool is_running = patch && patch->isUpdating() && isLargeBatchRunning(queue);
  dl_info->setActive(is_running || !FS::IsAllComplete());
  if (!is_running) return;

  progress_bar->set_localScale({getProgress(), 1, 1});
  progress_text->set_text(fmt::format("{}  {}/{}", downloadProgressText(getProgress()),
                                      queue.complete_request_count() + 1,
                                      queue.total_request_count()));
}

void DownloadFirst::onInfomationWeb() { webMgr().openWebInfo(true, false); }

void DownloadFirst::onDestroyed() {
  Screen::set_keepsAwake(false);
  OZMComponent::onDestroyed();
}
