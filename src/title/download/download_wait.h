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

  void notifyUpdateDisplay() override;
  void onAppPause(bool pauseStatus) override;
  void onDestroyed() override;

 private:
  // What the scene waits on in its mode.
  class DownloadFunctionBase {
   public:
    virtual ~DownloadFunctionBase() = default;
    virtual void start() = 0;
    virtual void update() = 0;
    virtual bool isDownloadComplete() const = 0;
  };

  // Starts the mode's downloads and shows their progress.
  class DownloadFunction : public DownloadFunctionBase {
   public:
    DownloadFunction(Ref<SceneObject> panel, MODE mode, Ref<Component> owner);
    void start() override;
    void update() override;
    bool isDownloadComplete() const override;

   private:
    void startDownload() const;
    void awaitQueue();
    bool hasQueueEnded() const;

    Ref<SceneObject> obj;
    Ref<SceneObject> dl_bar;
    Ref<Label> dl_text;
    MODE m_mode;
    Ref<Component> m_owner;
    // A queue that has given up is idle too, but never reports the end of its batch.
    Ptr<bool> m_has_queue_ended = makePtr<bool>(false);
  };

  // Only tells that the server is closed.
  class DownloadMaintenanceFunction : public DownloadFunctionBase {
   public:
    explicit DownloadMaintenanceFunction(Ref<SceneObject> panel) : obj(std::move(panel)) {}
    void start() override;
    void update() override {}
    bool isDownloadComplete() const override { return true; }

   private:
    Ref<SceneObject> obj;
    Ref<Label> mainte_text;
  };

  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

  bool isMaintenance() const { return m_mode == MODE::MAINTENANCE; }
  void createDownloadFunc();
  void onBackground(const Ptr<Texture>& texture);
  void setMessageBelt();
  // Once the belt's atlases and fonts are in place.
  void prepareBelt();
  void onDownloadComplete();
  void dispFinBand();

  void onInfomationWeb();
  void onCloseButton();
  Routine clearCacheObject();

  Ref<SceneObject> m_dl_info;
  Ref<SceneObject> m_mainte_info;
  Ref<SceneObject> m_close_button;
  Ref<SceneObject> m_chr_info;
  Ref<SceneObject> m_swipe_button;

  MODE m_mode = MODE::DEFAULT;
  Ref<ui::cmn::CmnBeltWindow> m_msg_belt;
  std::unique_ptr<DownloadFunctionBase> m_function;
  Ptr<Operation> m_async_operation;

 public:
  // Raised once.
  Event<> OnDownloadCompleteFunc;

 private:
  COMPONENT(Download_Wait, SceneBaseBehaviour,
            BIND(m_dl_info, m_mainte_info, m_close_button, m_chr_info, m_swipe_button),
            HANDLERS(onInfomationWeb, onCloseButton));
};
