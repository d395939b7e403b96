#pragma once

#include "engine/anim/animation.h"
#include "shared/singleton/ozm_component.h"

namespace engine {
struct FrameSystem;
}

// The loading mark in the bottom right corner. Requests are counted: it stays until the last
// `hide`.
class LoadingUIMgr {
 public:
  static constexpr std::string_view LOADING_ANIM_NAME = "Loading_Load01_Loop_00";

  static void show();
  static void hide();
  // Whatever requests are open.
  static void delete_();

  static bool isShow();
  // The mark has arrived.
  static bool isValidUI();

 private:
  static void adoptIndicator(Ref<SceneObject> obj);

  static inline Ref<SceneObject> m_loading_obj;
  // Never below 0.
  static inline int32_t m_show_count = 0;
  static const FrameSystem kForgetRequests;
};

// The small loading mark of pictures and the battle screen, whose owner may drive its clip.
class Loading_Load02 : public OZMComponent {
 public:
  Ref<AnimationState> mp_anim_state() const { return m_loading_anim_state; }

  void onCreate() override {
    m_loading_anim_state = m_loading_anim->state("Loading_Load02_Loop_00");
  }

 private:
  Ref<Animation> m_loading_anim;
  Ref<AnimationState> m_loading_anim_state;
  COMPONENT(Loading_Load02, OZMComponent, BIND(m_loading_anim));
};
