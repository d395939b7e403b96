#include "app/scene/scene_base_behaviour.h"
#include "app/sound/sound_mgr.h"
#include "battle/hud/enemies/enemy.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/widgets/texture_widget.h"
#include "engine/widgets/ui_root.h"
#include "models/puppet/lapp_model.h"
#include "rules/tables/enemy_tables.h"
#include "shared/global/global.h"

// Shows the first navigator, the second, and then twice neither.
class LAppPuppetManager : public OZMComponent {
 public:
  void changeModel() try {
    for (const Ref<SceneObject>& canvas : canvases) canvas->setActive(false);
    const int32_t no = ++modelCount % kCycle;
    const Ref<LAppModel> model = getLAppModel(no);
    if (!model) return;
    model->object()->setActive(true);
    if (!model->modelJson) model->load(kPuppets.at(no).setting);
  } catch (const std::exception& error) {
    logError("{}\nFailed to load model. Exit the application.", error.what());
    World::requestQuit();
  }

  Ref<LAppModel> getLAppModel(int32_t no) const {
    return no < std::ssize(canvases) ? canvases.at(no)->getComponent<LAppModel>() : nullptr;
  }
  int32_t getModelNum() const {
    return static_cast<int32_t>(
        std::ranges::count_if(canvases, [](auto& canvas) { return canvas->activeSelf(); }));
  }

  void onCreate() override {
    for (const Puppet& puppet : kPuppets) {
      canvases.push_back(object()->root()->findDescendant(puppet.canvas));
      canvases.back()->setActive(false);
    }
    const Ref<SceneObject> eye = SceneObject::find("Main Camera");
    const Ref<Camera> camera = eye ? eye->getComponent<Camera>() : nullptr;
    if (camera && !camera->orthographic) logInfo("The main camera uses a perspective projection.");
  }
  void onFirstFrame() override { changeModel(); }

 private:
  struct Puppet {
    std::string_view canvas;
    std::string_view setting;
  };
  static constexpr int32_t kCycle = 4;
  static constexpr std::array<Puppet, 2> kPuppets{
      {{"Puppet_Canvas_Selvi", "Puppet/selvi/selvi.model.json"},
       {"Puppet_Canvas_Orrel", "Puppet/orrel/orrel.model.json"}}};

  std::vector<Ref<SceneObject>> canvases;
  int32_t modelCount = -1;
  COMPONENT(LAppPuppetManager, OZMComponent);
};
REGISTER_COMPONENT(LAppPuppetManager);

// Goes on to the next puppet at every touch, and at a press on its own picture, a square in the
// bottom left corner.
class ButtonChangeModel : public OZMComponent {
 public:
  void onCreate() override {
    const Ref<TextureWidget> picture = object()->getComponent<TextureWidget>();
    const Ref<UIRoot> ui = object()->getComponentInParents<UIRoot>();
    const int32_t side = Screen::height() / kSidesInScreen;
    const float units_per_pixel = ui ? float(ui->activeHeight()) / float(Screen::height()) : 1;
    picture->set_size(Vec2(float(side) * units_per_pixel));
    picture->set_pivot(Pivot::BottomLeft);
    // Its press comes through its box, which follows the picture.
    if (const Ref<BoxCollider> box = getComponent<BoxCollider>())
      box->center = Vec3((0.5f - pivotFraction(Pivot::BottomLeft)) * Vec2(box->size), 0);
    if (ui) placeInCorner(*ui);
  }

  void onFirstFrame() override {
    m_manager = Global::getMainCamera()->getComponent<LAppPuppetManager>();
  }

  void onFrame() override {
    for (const Touch& touch : Input::touches()) {
      if (touch.phase == TouchPhase::Began && !landsOnPicture(touch)) m_manager->changeModel();
    }
  }

 private:
  static constexpr int32_t kSidesInScreen = 14;

  // Directly below the UI camera, which stands in the middle of the window in UI units.
  void placeInCorner(const UIRoot& ui) {
    const Vec2 half = ui.screenSize() / 2.0f;
    object()->set_localPosition({-half.x, -half.y, object()->localPosition().z});
  }

  // A press on the picture is also a touch that begins: it switches once, here.
  void OnPress(bool is_down) {
    if (is_down && m_manager) m_manager->changeModel();
  }

  bool landsOnPicture(const Touch& touch) const {
    const Ref<BoxCollider> hit = Pointer::raycast(touch.position);
    return hit && hit->object() == object();
  }

  Ref<LAppPuppetManager> m_manager;
  COMPONENT(ButtonChangeModel, OZMComponent, HANDLERS(OnPress));
};
REGISTER_COMPONENT(ButtonChangeModel);

// For checking an enemy's panel against a backdrop, with the tables loaded.
class PuppetEnemyScene : public SceneBaseBehaviour {
 public:
  void onCreate() override {
    SceneBaseBehaviour::onCreate();
    BgSprite = SceneObject::find("BgSprite");
    ServiceLocator<SoundMgr>::Instance()->initialize();
    EnemyTargetDataContainer::Instance()->initialize();
    EnemyDataContainer::Instance()->initialize(bind(this, &PuppetEnemyScene::createEnemy));
  }

  void createEnemy(bool result) {
    if (!result) return;
    destroy(SceneObject::find("fade_LAYER_FADE"));
    if (!enemy) return;
    BgSprite->setParent(object(), Keep::Local);
    destroy(enemy->object());
  }

 private:
  Ref<SceneObject> BgSprite;
  Ref<ui::battle::Enemy2D> enemy;
  // The size of enemy that the scene's panel is laid out for.
  EnemyCsvData::SIZE size = EnemyCsvData::SIZE::L;
  COMPONENT(PuppetEnemyScene, SceneBaseBehaviour, BIND_OPTIONAL(enemy));
};
REGISTER_COMPONENT(PuppetEnemyScene);
