#pragma once

#include "shared/singleton/singleton.h"

namespace engine {
class UIRoot;
}

// The root of a scene. It starts the application if need be, moves the scene's UI into the one UI
// root that outlasts scenes, loads the scene's sub-scenes, and hears the scene manager's notices.
//
//   <Scene><Object component="Shop"><UiRoot> ... </UiRoot></Object></Scene>
class SceneBaseBehaviour : public OZMComponent {
 public:
  // The start routine has ended.
  bool isInitialized() const { return initialized; }
  // False for the root of a sub-scene.
  bool isNowScene() const;

  // The callback gets the instance, or nothing. False, without it, when the loader refuses.
  bool LoadAdditionalScene(const std::string& sceneName, Callback<void(Ref<SceneObject>)> callback);
  // Waits for every scene root in that loaded scene, or below that object.
  static Routine WaitSceneLoadComplete(std::string name);
  static Routine WaitSceneLoadComplete(Ref<SceneObject> sceneRoot);

  void onDestroyed() override;
  void onCreate() override;
  void onFirstFrame() override { startRoutine(Start()); }
  void onFrame() override;

 protected:
  // Before and after the sub-scenes are loaded.
  virtual Routine PreStart();
  virtual Routine PostStart();
  // Every frame, once initialized.
  virtual void OnUpdate() {}

 public:
  // From the scene manager: the start routine has ended; a change stays in this scene with
  // another page; everything has loaded and the fade-in is about to start.
  virtual void notifyBeginScene() {}
  virtual void notifyUpdatePage() {}
  virtual void notifyUpdateDisplay() {}
  // The scene is being left. An override ends by calling this, which clears the kept UI.
  virtual void notifyChangeScene();
  // The back key, when no window or menu has taken it.
  virtual void notifyBack() {}

 protected:
  struct AddScene {
    AddScene(std::string_view name, bool active = true) : name(name), active(active) {}

    // Holds its UI, below the UI camera.
    Ref<SceneObject> connect_obj;
    Ref<UIRoot> uiRoot;
    std::string name;
    bool active;
  };

  // An override calls this first, and then appends its own.
  virtual void registAddScenes();

  std::vector<AddScene> m_addscene_list;

  // Moves the holder of a loaded sub-scene, to put its UI before or behind this scene's own.
  void placeAddScene(std::string_view name, Vec3 position);

 private:
  Routine Start();
  void integrationUIRoot();
  Routine addScenes();
  static Ref<UIRoot> findAddSceneUIRoot(const AddScene& scene);
  void integrationAddSceneUIRoot();
  void setupAddScenes();

  bool initialized = false;
};

// A scene root that others reach by its type while its scene is loaded.
template <class T>
using TSceneBaseBehaviourSingleton = TPlacedSingleton<T, SceneBaseBehaviour>;
