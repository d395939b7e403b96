#include "app/scene/scene_base_behaviour.h"
#include "app/scene/simple_scene_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/core/text.h"
#include "engine/widgets/texture_widget.h"
#include "shared/log/dbg.h"

// The scene behind the intro's downloads and movies.
class Intro : public SceneBaseBehaviour {
 public:
  // Transfers do not outlast a pause: the next connect resumes at the stored step.
  void onAppPause(bool paused) override {
    Dbg::Log(formatText("OnApplication_Pasuse:{0}", paused));
    if (!paused) sceneMgr().setNextSceneID(SCENE_TITLE);
  }

 private:
  Routine PostStart() override {
    TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Intro00", m_background, this);
    co_await nextFrame();
  }

  Ref<TextureWidget> m_background;
  COMPONENT(Intro, SceneBaseBehaviour, BIND(m_background));
};

REGISTER_COMPONENT(Intro);
