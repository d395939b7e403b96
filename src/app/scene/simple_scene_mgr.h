#pragma once

#include "shared/global/scene_id.h"
#include "shared/singleton/singleton.h"
#include "ui/ui_host.h"

class SceneBaseBehaviour;

namespace scene {

// Owns the current scene and every change of it: fades out, frees the old scene, waits for the new
// one's data, loads it, switches the music and fades in. It also keeps a stack of return points.
class SimpleSceneMgr : public TSingleton<SimpleSceneMgr> {
 public:
  // `INIT` starts from black. After `ONEWAY` the new scene brings the picture back itself.
  NAMED_ENUM(RENDITION, int32_t, NONE, INIT, DEFAULT, ONEWAY);
  NAMED_ENUM(STEP, int32_t, NONE, RENDITIONOUT_WAIT, LOADING_UI_WAIT, MEMORY_RELEASE_WAIT,
             PRELOAD_LIST_WAIT, CLEAR_CACHE, CLEAR_CACHE_WAIT, ASSETBUNDLE_WAIT,
             PRECREATESCENE_CALLBACK_WAIT, NEXT_SCENE, WAIT_BEGIN_SCENE, BEGIN_SCENE, WAIT,
             ASSETBUNDLE2_WAIT, RENDITIONIN_WAIT, ERROR);

  // Asked once a frame, after the old scene is gone; the new one loads when it answers true. One
  // whose owner has died counts as ready.
  using ReadyCheck = Callback<bool()>;
  using PageData = std::array<int64_t, 2>;

  static constexpr int32_t kCurrentPage = -1;

  struct StackData {
    SCENE_ID scene_id = SCENE_NULL;
    int32_t page_id = 0;
    int64_t page_data = 0;
    ReadyCheck preCreateSceneCB;
  };

  bool initialize();
  void update();

  // How a scene is entered: `sceneMgr().setNextSceneID(SCENE_HOME, {.page_data = id})`.
  struct ChangeOptions {
    int32_t page_id = 0;
    // What the next scene reads as `page_data()` and `page_data2()`.
    int64_t page_data = 0;
    RENDITION rendition = RENDITION::DEFAULT;
    // Off: a change to the scene that is showing is refused.
    bool is_force_change = true;
    ReadyCheck preCreateSceneCB;
    bool is_clear_stack = true;
    int64_t page_data2 = 0;
  };

  // True when the change has started. For the current scene, only the page changes.
  bool setNextSceneID(SCENE_ID scene_id, ChangeOptions options);
  bool setNextSceneID(SCENE_ID scene_id);
  bool setNextPageID(int32_t page_id, int64_t page_data = 0, ReadyCheck preCreateSceneCB = {},
                     bool is_clear_stack = true);

  // The title is never a return point: its id stands for the current scene.
  void push(SCENE_ID scene_id, int32_t page_id, int64_t page_data = 0,
            ReadyCheck preCreateSceneCB = {});
  void pushNow(int64_t page_data = 0) { push(m_now_scene_id, kCurrentPage, page_data); }
  void pop(bool change = true) { popStack(change, RENDITION::DEFAULT); }
  // Goes there, and makes this place the return point. A change through the stack always fades, so
  // `rendition` is not used.
  void pushNowAndChange(SCENE_ID next_scene_id, int32_t next_page_id = 0,
                        int64_t push_page_data = 0, int64_t next_page_data = 0,
                        RENDITION rendition = RENDITION::DEFAULT, ReadyCheck preCreateSceneCB = {});
  bool isStack() const { return !m_stack.empty(); }
  // `SCENE_TITLE` when the stack is empty.
  SCENE_ID peekStack() const { return isStack() ? m_stack.back().scene_id : SCENE_TITLE; }
  StackData callStackEnd() const { return isStack() ? m_stack.back() : StackData(); }
  void clearStack();

  // Stops everything behind a dialog that leads to the title. Once, until a scene has started.
  void openErrorDialog(std::string text);
  // Has the next change clear the caches, however little memory is in use.
  void OnClearCache() { m_is_clear_cache = true; }

  Ref<SceneBaseBehaviour> now_scene();
  SCENE_ID now_scene_id() const { return m_now_scene_id; }
  SCENE_ID next_scene_id() const { return m_next_scene_id; }
  bool isNowSceneID(SCENE_ID scene_id) const { return scene_id == m_now_scene_id; }
  // For an id read from data or the wire.
  bool isNowSceneID(int32_t scene_id) const { return scene_id == toInt(m_now_scene_id); }
  int32_t now_page_id() const { return m_now_page_id; }
  int64_t page_data() const { return m_page_data; }
  int64_t page_data2() const { return m_page_data2; }
  STEP step() const { return m_step; }
  bool step_none() const { return m_step == STEP::NONE; }

 private:
  static constexpr int32_t kNoPage = -2;

  void popStack(bool change, RENDITION rendition);
  bool fadesOut() const;
  bool isWaiting();
  void finishStep();

  void startRenditionStart();
  void leaveScene();
  void notifyChangeScene();
  void clearCacheIfDue();
  void enterNextScene();
  void loadNextScene();
  static void createScene(std::string_view scene_name);
  void showScene();
  void endRenditionStart();

  STEP m_step = STEP::NONE;
  RENDITION m_rendition = RENDITION::NONE;
  Ref<SceneBaseBehaviour> m_now_scene;
  SCENE_ID m_now_scene_id = SCENE_NULL;
  SCENE_ID m_next_scene_id = SCENE_NULL;
  int32_t m_now_page_id = 0;
  int32_t m_next_page_id = kNoPage;
  int64_t m_page_data = 0;
  int64_t m_page_data2 = 0;
  ReadyCheck m_preCreateSceneCB;
  std::vector<StackData> m_stack;
  // The return point that a pop is applying.
  StackData m_change_stack_data;
  Ptr<Operation> m_async_operation;
  bool m_is_clear_cache = false;

 public:
  // In the order of a change: it starts; the screen is black; the fade-in starts; it is complete.
  static inline Event<>& rendition_s_start_callback = UiHost::scene_change_started;
  Event<> rendition_s_end_callback;
  Event<> rendition_e_start_callback;
  Event<> rendition_end_callback;
  // Each may refuse a change. They are dropped once all have accepted one.
  Multicast<bool(SCENE_ID, int32_t page_id, PageData, RENDITION)> before_change_scene_callback;
};

}  // namespace scene

inline scene::SimpleSceneMgr& sceneMgr() { return *scene::SimpleSceneMgr::Instance(); }
