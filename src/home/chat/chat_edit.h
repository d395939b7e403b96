#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "app/scene/simple_scene_mgr.h"
#include "home/chat/chat_stamp_mgr.h"

// The scene of the palette editor, whose screen is the sub-scene "ChatSelect". It asks for the
// stamps, binds the voices that previews play, stores a confirmed palette on the way out and routes
// the way back.
class ChatEdit : public TSceneBaseBehaviourSingleton<ChatEdit> {
 public:
  using RENDITION = scene::SimpleSceneMgr::RENDITION;

  // What the player confirmed; nothing until then.
  std::vector<ChatStampMgr::Stamp> m_stamp_deck;

  void notifyBack() override;
  bool onBeforeSceneChange(SCENE_ID next_scene_id, int32_t next_page_id,
                           scene::SimpleSceneMgr::PageData next_page_data, RENDITION rendition);
  void notifyEditEnd(std::vector<ChatStampMgr::Stamp> deck);
  void close();

  void onCreate() override;
  void onDestroyed() override;

 private:
  struct LeaveRequest {
    SCENE_ID scene_id = SCENE_NULL;
    int32_t page_id = 0;
    scene::SimpleSceneMgr::PageData page_data{};
  };

  Routine PostStart() override;
  void registAddScenes() override;
  void onStampShow();
  void onStored(bool success);
  void hold();
  static std::vector<std::string> voiceArchives();

  std::optional<LeaveRequest> m_leave;
  COMPONENT(ChatEdit, SceneBaseBehaviour);
};
