#pragma once

#include "engine/render/screen.h"
#include "engine/widgets/label.h"
#include "shared/singleton/ozm_component.h"

// The intro's progress panel. Its bar shows only while the patch updater runs a larger batch.
class DownloadFirst : public OZMComponent {
 public:
  float getProgress() const;
  bool isDownloadComplete() const { return getProgress() >= 1; }

  void onCreate() override;
  void onFirstFrame() override { Screen::set_keepsAwake(true); }
  void onFrame() override;
  void onDestroyed() override;

 private:
  void setup();
  // Once the fonts of its label settings, when it has any, are in place.
  void takeProgressText();
  void setDesc();
  void onInfomationWeb();

  Ref<SceneObject> dl_info;
  Ref<SceneObject> progress_bar;
  Ref<Label> progress_text;
  COMPONENT(DownloadFirst, OZMComponent, HANDLERS(onInfomationWeb));
};
