#pragma once

#include "engine/widgets/label.h"
#include "shared/singleton/ozm_component.h"

// The intro's progress panel. Its bar shows only while the patch updater runs a larger batch.
class DownloadFirst : public OZMComponent {
 public:
  float getProgress() const;
  bool isDownloadComplete() const { return getProgress() >= 1; }

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  void setDesc();
  void onInfomationWeb();

  Ref<SceneObject> dl_info;
  Ref<SceneObject> progress_bar;
  Ref<Label> progress_text;
  COMPONENT(DownloadFirst, OZMComponent, BIND(dl_info, progress_bar, progress_text),
            HANDLERS(onInfomationWeb));
};
