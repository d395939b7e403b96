#pragma once

#include "app/scene/download_scene.h"
#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "ui/dialogs/belt_windows.h"

// The scene in which the player waits for a larger download, or reads that the server is under
// maintenance. Its page data says which.
class Download_Wait : public SceneBaseBehaviour {
 public:
  using MODE = DownloadSceneMode;

  // Raised once.
  Event<> OnDownloadCompleteFunc;

  void notifyUpdateDisplay() override;
  void onAppPause(bool pauseStatus) override;
  void onDestroyed() override;

 private:
  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

  bool isMaintenance() const { return m_mode == MODE::MAINTENANCE; }
  void onBackground(const Ptr<Texture>& texture);
  void startDownload() const;
  void awaitQueue();
  bool isDownloadComplete() const;
  void showProgress();
  void setMessageBelt();
  void onDownloadComplete();
  void dispFinBand();

  void onInfomationWeb();
  void onCloseButton();
  Routine clearCacheObject();

  Ref<TextureWidget> m_background;
  Ref<SceneObject> m_dl_info;
  Ref<SceneObject> dl_bar;
  Ref<Label> dl_text;
  Ref<SceneObject> m_mainte_info;
  Ref<SceneObject> m_close_button;
  Ref<SceneObject> m_chr_info;
  Ref<SceneObject> m_swipe_button;

  MODE m_mode = MODE::DEFAULT;
  bool m_has_queue_ended = false;
  Ref<ui::cmn::CmnBeltWindow> m_msg_belt;
  Ptr<Operation> m_async_operation;
  COMPONENT(Download_Wait, SceneBaseBehaviour,
            BIND(m_background, m_dl_info, dl_bar, dl_text, m_mainte_info, m_close_button,
                 m_chr_info, m_swipe_button),
            HANDLERS(onInfomationWeb, onCloseButton));
};
