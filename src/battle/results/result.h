#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "battle/results/result_function_base.h"

namespace engine {
class TextureWidget;
}

namespace ui::cmn {
class CmnWindowItemUse;
}

// The result screen. It knows no kind of result: it picks the flow of the result data's kind,
// prepares it, starts it at the end of the fade-in and hands it the player's buttons.
class Result : public TSceneBaseBehaviourSingleton<Result> {
 public:
  NAMED_ENUM(STEP, int32_t, INIT, RUN);

  void onNext();
  void onRetry();
  void onReplay();
  void startAnim();
  void notifyBack() override {}
  void onDestroyed() override;

  // The flow of the shown result; none for an unknown kind.
  ResultFunctionBase* function() const { return m_function.get(); }

  // The flow of a kind, or none for a value outside the kinds.
  static std::unique_ptr<ResultFunctionBase> makeFunction(ResultMgr::RESULT_KIND kind);

 protected:
  void registAddScenes() override;
  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

 private:
  std::vector<Ref<TextureWidget>> m_bg_img;
  std::unique_ptr<ResultFunctionBase> m_function;
  STEP m_step = STEP::INIT;
  bool m_is_battleplugin_init = false;
  Ref<ui::cmn::CmnWindowItemUse> m_item_use_window;
  COMPONENT(Result, SceneBaseBehaviour, BIND(m_bg_img), BIND_OPTIONAL(m_item_use_window));
};
