#include "app/scene/scene_base_behaviour.h"
#include "assets/file_loader.h"
#include "models/chr_loader.h"
#include "models/motion/model_control_base.h"
#include "shared/masterdata/avatar_tables.h"

// For checking attachments: a commander stands under the scene's object "Commander", which waits
// inactive until the model is there, so that the attachment aid on it starts with the model's nodes
// to hang its list on.
class test_attach : public SceneBaseBehaviour {
 public:
  void onCreate() override {
    SceneBaseBehaviour::onCreate();
    fileLoader().initialize();
  }

  void onDestroyed() override {
    if (const auto loader = chr::ChrLoader::getInstance()) {
      loader->ReleaseAllChrModels();
      chr::ChrLoader::delete_();
    }
    if (AvatarPartsContainer::getInstance()) AvatarPartsContainer::delete_();
    if (AvatarSeriesContainer::getInstance()) AvatarSeriesContainer::delete_();
    SceneBaseBehaviour::onDestroyed();
  }

 private:
  // A view of its own: no menu comes with it.
  void registAddScenes() override {}

  Routine PostStart() override {
    AvatarSeriesContainer::Instance()->initialize();
    AvatarPartsContainer::Instance()->initialize();
    chr::ChrLoader::Instance()->LoadPlayerModelAsync(kCommander, 0, std::nullopt, true,
                                                     bind(this, &test_attach::standModel));
    co_await nextFrame();
  }

  void standModel(Ptr<battle::CharaModel> model) {
    if (!model || !model->model()) return logError("test_attach: the commander did not load");
    const Ref<SceneObject> root = model->model();
    root->setParent(m_commander, Keep::Local);
    root->set_localPosition({});
    root->set_localRotation({});
    if (const Ref<ModelControlBase> control = model->control())
      control->playAnimation(std::string(kWait));
    m_commander->setActive(true);
  }

  static constexpr DRAVEL_TYPE kCommander = DRAVEL_TYPE::MERCENARY;
  static constexpr std::string_view kWait = "mot_0100_wait";

  Ref<SceneObject> m_commander;
  COMPONENT(test_attach, SceneBaseBehaviour, BIND(m_commander));
};
REGISTER_COMPONENT(test_attach);
