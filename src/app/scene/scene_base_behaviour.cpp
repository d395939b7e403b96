#include "app/scene/scene_base_behaviour.h"

#include "app/core/app.h"
#include "app/core/app_host.h"
#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/ui_root.h"
#include "shared/global/global.h"

REGISTER_COMPONENT(SceneBaseBehaviour);

namespace {

// Side belts cover the rest of a wider screen.
constexpr float kWidestAspect = 16.0f / 9;

// One of the kept root's own anchors, which stay from scene to scene. An anchor that a scene
// brought with it, or a part that carries an anchor of its own, leaves with that scene: kept, it
// would outlive what its parts refer to.
bool isKeptAnchor(const Ref<SceneObject>& object) {
  return object->getComponent<Anchor>() &&
         std::ranges::any_of(enumValues<Global::ANCHOR>(), [&](Global::ANCHOR anchor) {
           return object->name() == Global::getAnchorName(anchor);
         });
}

// Takes the first scene's UI root out of its scene. The managers measure it as they start, which is
// before its own hooks have run, so it is laid out here.
Ref<SceneObject> layoutFirstUIRoot() {
  const Ref<SceneObject> root = Global::getUIRoot();
  if (!root) fail("The first scene has no \"{}\"", Global::UI_ROOT_NAME);
  root->setParent(nullptr, Keep::Local);
  const Ref<UIRoot> scaler = root->getComponent<UIRoot>();
  scaler->maxAspect = kWidestAspect;
  scaler->set_manualHeight(scaler->manualHeight());
  for (const auto& anchor : root->getComponentsInChildren<Anchor>())
    anchor->set_side(anchor->side());
  Global::calcScreen();
  return root;
}

// Gives the root the kept root's scale, hands each child of its camera to `adopt`, and destroys
// what is left.
void dissolve(Ref<UIRoot> root, const std::function<void(Ref<SceneObject>)>& adopt) {
  const Ref<SceneObject> object = root->object();
  const Ref<SceneObject> camera = object->findChild(Global::UI_CAMERA_NAME);
  object->set_localScale(Global::getUIRoot()->localScale());
  if (camera) std::ranges::for_each(camera->children(), adopt);
  object->setActive(false);
  destroy(object);
}

}  // namespace

void SceneBaseBehaviour::onCreate() {
  if (App::Instance()) {
    App::Instance()->initialize();
  } else {
    const Ref<SceneObject> root = layoutFirstUIRoot();
    App::createInstance()->initialize();
    root->surviveLoads();
  }
  integrationUIRoot();
  Global::getMainCamera();
  Global::getUICamera();
  registAddScenes();
}

void SceneBaseBehaviour::onFrame() {
  if (initialized) OnUpdate();
}

void SceneBaseBehaviour::onDestroyed() {
  for (const AddScene& scene : std::exchange(m_addscene_list, {})) destroy(scene.connect_obj);
  if (const Ref<SceneObject> root = Global::getUIRoot()) {
    if (const Ref<Panel> panel = root->getComponent<Panel>()) destroy(panel);
  }
  OZMComponent::onDestroyed();
}

bool SceneBaseBehaviour::isNowScene() const {
  const auto manager = scene::SimpleSceneMgr::getInstance();
  return manager && manager->now_scene() == this;
}

void SceneBaseBehaviour::notifyChangeScene() {
  const Ref<Camera> camera = Global::getUICamera();
  if (!camera) return;
  for (const Ref<SceneObject>& child : camera->object()->children()) {
    if (!isKeptAnchor(child)) {
      destroy(child);
      continue;
    }
    for (const Ref<SceneObject>& part : child->children()) destroy(part);
  }
}

void SceneBaseBehaviour::registAddScenes() {
  if (AppHost::menu_created()) m_addscene_list.emplace_back(Global::SCENE_MENU_NAME);
}

Routine SceneBaseBehaviour::PreStart() { co_await nextFrame(); }

Routine SceneBaseBehaviour::PostStart() { co_await nextFrame(); }

Routine SceneBaseBehaviour::Start() {
  co_await PreStart();
  co_await addScenes();
  if (const Ref<App> app = App::Instance()) app->lateinitialize();
  integrationAddSceneUIRoot();
  setupAddScenes();
  co_await PostStart();
  initialized = true;
}

void SceneBaseBehaviour::integrationUIRoot() {
  if (!isNowScene()) return;
  const Ref<SceneObject> camera = Global::getUICamera()->object();
  for (const Ref<UIRoot>& root : SceneObject::findComponents<UIRoot>()) {
    if (root->object() == Global::getUIRoot()) continue;
    dissolve(root, [&](Ref<SceneObject> child) {
      const Ref<SceneObject> kept_anchor =
          child->getComponent<Anchor>() ? camera->tryFindChild(child->name()) : nullptr;
      // An anchor that the kept root lacks joins it whole, rather than dropping its parts out of
      // the UI. Its counterpart is one of the kept root's own, never an anchor of the same name
      // that joined just before.
      if (!kept_anchor || !isKeptAnchor(kept_anchor)) return child->setParent(camera, Keep::Local);
      for (const auto& part : child->children()) part->setParent(kept_anchor, Keep::Local);
    });
  }
}

bool SceneBaseBehaviour::LoadAdditionalScene(const std::string& sceneName,
                                             Callback<void(Ref<SceneObject>)> callback) {
  const auto on_loaded = [sceneName, callback](Ptr<Template> scene) {
    const Ref<SceneObject> instance = scene ? scene->instantiate() : nullptr;
    if (instance) instance->set_name(sceneName);
    callback(instance);
  };
  return fileLoader().loadAsync<Template>("scenes/" + sceneName, bind(this, on_loaded));
}

Routine SceneBaseBehaviour::WaitSceneLoadComplete(std::string name) {
  const Ref<Scene> scene = Scenes::find(name);
  if (!scene) co_return;
  for (const Ref<SceneObject>& object : scene->roots()) {
    const Ref<SceneBaseBehaviour> root =
        object ? object->getComponent<SceneBaseBehaviour>() : nullptr;
    if (root) co_await until([&] { return !root || root->initialized; });
  }
}

Routine SceneBaseBehaviour::WaitSceneLoadComplete(Ref<SceneObject> sceneRoot) {
  for (const auto& root : sceneRoot->getComponentsInChildren<SceneBaseBehaviour>()) {
    co_await until([&] { return !root || root->initialized; });
  }
}

Routine SceneBaseBehaviour::addScenes() {
  if (m_addscene_list.empty()) co_return;
  const Ref<SceneObject> camera = Global::getUICamera()->object();
  for (size_t i = 0; i < m_addscene_list.size();) {
    const std::string name = m_addscene_list[i].name;
    if (name == Scenes::active()->name() || SceneObject::find(name)) {
      m_addscene_list.erase(m_addscene_list.begin() + i);
      continue;
    }

    const auto answer = makePtr<std::optional<Ref<SceneObject>>>();
    if (LoadAdditionalScene(name, [answer](Ref<SceneObject> loaded) { *answer = loaded; })) {
      co_await until([&] { return answer->has_value(); });
    }
    const Ref<SceneObject> loaded = answer->value_or(nullptr);
    if (loaded) {
      co_await WaitSceneLoadComplete(loaded);
    } else {
      // The scene of that name, when there is one; without it the holder stays empty.
      co_await Scenes::loadAdditive(name);
      co_await WaitSceneLoadComplete(name);
    }

    AddScene& scene = m_addscene_list[i++];
    scene.connect_obj = SceneObject::create(name, camera);
    if (loaded) scene.uiRoot = loaded->getComponentInChildren<UIRoot>();
  }
}

// The sub-scene's UI root: the one found as it was made, or the first in the scene of its name.
Ref<UIRoot> SceneBaseBehaviour::findAddSceneUIRoot(const AddScene& scene) {
  if (scene.uiRoot) return scene.uiRoot;
  const Ref<Scene> loaded = Scenes::find(scene.name);
  if (!loaded) return nullptr;
  for (const Ref<SceneObject>& object : loaded->roots()) {
    if (const Ref<UIRoot> root = object->getComponentInChildren<UIRoot>()) return root;
  }
  return nullptr;
}

void SceneBaseBehaviour::integrationAddSceneUIRoot() {
  for (const AddScene& scene : m_addscene_list) {
    const Ref<UIRoot> root = findAddSceneUIRoot(scene);
    if (!root) continue;
    dissolve(root, [&](Ref<SceneObject> child) {
      child->setParent(scene.connect_obj, Keep::Local);
      if (const auto anchor = child->getComponent<Anchor>())
        anchor->set_camera(Global::getUICamera());
    });
  }
}

void SceneBaseBehaviour::setupAddScenes() {
  for (const AddScene& scene : m_addscene_list) scene.connect_obj->setActive(scene.active);
}

void SceneBaseBehaviour::placeAddScene(std::string_view name, Vec3 position) {
  for (const AddScene& scene : m_addscene_list) {
    if (scene.name == name && scene.connect_obj) scene.connect_obj->set_localPosition(position);
  }
}
