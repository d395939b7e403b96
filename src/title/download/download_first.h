#pragma once

#include "engine/input/relays.h"
#include "engine/render/screen.h"
#include "engine/widgets/label.h"
#include "shared/singleton/ozm_component.h"

// The intro's progress panel. Its bar shows only while the patch updater runs a larger batch.
class DownloadFirst : public OZMComponent {
 public:
  float getProgress();
  bool isDownloadComplete() { return getProgress() >= 1; }

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  void setup();
  // Once the atlases of its atlas settings, when it has any, are in place.
  void takeProgressBar();
  // Once the fonts of its label settings, when it has any, are in place.
  void takeProgressText();
  void takeButtonMessage();
  void setDesc();
  void onInfomationWeb();

  Ref<SceneObject> download_first;
  Ref<SceneObject> dl_info;
  Ref<SceneObject> progress_bar;
  Ref<Label> progress_text;
  Ref<ButtonMessage> web_btnmsg;
  COMPONENT(DownloadFirst, OZMComponent,
            BIND_OPTIONAL(dl_info, progress_bar, progress_text, web_btnmsg),
            HANDLERS(onInfomationWeb));
};
