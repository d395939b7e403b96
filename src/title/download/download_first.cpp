#include "title/download/download_first.h"

#include "assets/patch_system.h"
#include "engine/render/screen.h"
#include "platform/browser/fs.h"
#include "platform/web/web_mgr.h"
#include "title/download/download_text.h"
#include "ui/looks/atlas_settings.h"

REGISTER_COMPONENT(DownloadFirst);

namespace {

// Up to this many are lists, or over before a bar could be read.
constexpr int32_t kSmallBatch = 2;

}  // namespace

void DownloadFirst::onCreate() {
  if (dl_info) dl_info->setActive(false);
}

void DownloadFirst::onFirstFrame() {
  Screen::set_keepsAwake(true);
  setup();
}

// The parts are found by name. The bar starts empty: a storage sync may show the panel before
// any batch.
void DownloadFirst::setup() {
  download_first = object();
  if (const Ref<SceneObject> info = object()->tryFindChild("DlInfo")) {
    dl_info = info;
    dl_info->setActive(false);
    if (!progress_bar) {
      const Ref<ui::common::AtlasSettings> atlases = getComponent<ui::common::AtlasSettings>();
      atlases ? atlases->setAtlas(bind(this, &DownloadFirst::takeProgressBar)) : takeProgressBar();
    }
    if (!progress_text) {
      const Ref<ui::common::LabelSettings> labels = getComponent<ui::common::LabelSettings>();
      labels ? labels->setLabel(bind(this, &DownloadFirst::takeProgressText)) : takeProgressText();
    }
  }
  if (!web_btnmsg) takeButtonMessage();
  setDesc();
}

void DownloadFirst::takeProgressBar() {
  progress_bar = dl_info->findDescendant("Anm_Bar");
  progress_bar->set_localScale({0, 1, 1});
}

void DownloadFirst::takeProgressText() {
  progress_text = dl_info->findDescendant("Label_Text")->getComponent<Label>();
}

void DownloadFirst::takeButtonMessage() {
  const Ref<SceneObject> button = object()->tryFindChild("Btn");
  if (!button) return;
  web_btnmsg = button->getComponent<ButtonMessage>();
  if (!web_btnmsg) return;
  web_btnmsg->target = object();
  web_btnmsg->trigger = ButtonMessage::Trigger::OnClick;
  web_btnmsg->functionName = "onInfomationWeb";
}

void DownloadFirst::setDesc() {
  const Ref<SceneObject> desc = object()->tryFindChild("Label_Text2");
  if (const Ref<Label> label = desc ? desc->getComponent<Label>() : Ref<Label>()) {
    label->set_text(StaticStrTable::format(StaticStrTable::DOWNLOAD, 2, 0));
  }
}

// Shows the panel while a batch of more than two requests runs, and hides it otherwise.
float DownloadFirst::getProgress() {
  if (!dl_info) return 0;
  const DownloadMgr& queue = *DownloadMgr::Instance();
  if (!queue.is_busy()) return 0;
  const int32_t total = queue.total_request_count();
  if (queue.complete_request_count() >= total) {
    dl_info->setActive(false);
    return 1;
  }
  const bool is_large = total > kSmallBatch;
  dl_info->setActive(is_large);
  return is_large ? queue.getProgress() : 0;
}

// Between two of the updater's batches the panel stays as it was, with its last figures.
void DownloadFirst::onFrame() {
  if (!progress_bar || !progress_text) return;
  const DownloadMgr& queue = *DownloadMgr::Instance();
  const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::getInstance();
  if (queue.total_request_count() == 0 || !patch || !patch->isUpdating()) {
    dl_info->setActive(!FS::IsAllComplete());
    return;
  }
  const float progress = getProgress();
  if (progress >= 1 || !queue.is_busy()) return;

  progress_bar->set_localScale({progress, 1, 1});
  progress_text->set_text(fmt::format("{}  {}/{}", downloadProgressText(progress),
                                      queue.complete_request_count() + 1,
                                      queue.total_request_count()));
}

void DownloadFirst::onInfomationWeb() { webMgr().openWebInfo(true, false); }

void DownloadFirst::onDestroyed() {
  OZMComponent::onDestroyed();
  Screen::set_keepsAwake(false);
}
