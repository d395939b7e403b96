#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "net/api/cards/buddies.h"
#include "net/api/cards/spheres.h"
#include "shared/singleton/ozm_component.h"

namespace fusion {

// A sphere's or a buddy's level before and after an experience fusion, on one page; a touch
// moves on. A skill that the new level released, and materials that came back, are told last.
class GearFusionResult : public OZMComponent {
 public:
  void initialize(Action callback = {});
  bool isPlaying() const { return m_is_playing; }
  void onCreate() override;

 protected:
  struct Page {
    std::string name;
    int32_t level_before = 0;
    int32_t level_after = 0;
    int32_t growth = 0;
    std::string release_text;
    std::string return_text;
  };
  void start(Page page, Action on_effect_end);

 private:
  void OnTouch();
  void finish();
  void tellReturned();

  Page m_page;
  bool m_is_playing = false;
  Action m_on_effect_end_callback;
  Ref<SceneObject> m_background, m_status_page;
  Ref<Animation> m_status_anim;
  Ref<Label> m_name_lbl, m_level_before, m_level_after, m_growth_lbl;
  COMPONENT(GearFusionResult, OZMComponent,
            BIND(m_background, m_status_page, m_status_anim, m_name_lbl, m_level_before,
                 m_level_after, m_growth_lbl),
            HANDLERS(OnTouch));
};

class SphereFusionResult : public GearFusionResult {
 public:
  void startEffect(const proto::SphrInfo& before, const proto::SphrInfo& after, bool is_return,
                   Action on_effect_end);
  COMPONENT(SphereFusionResult, GearFusionResult);
};

class BuddyFusionResult : public GearFusionResult {
 public:
  void startEffect(const proto::BuddyInfo& before, const proto::BuddyInfo& after, bool is_return,
                   Action on_effect_end);
  // A skill slot whose release level the buddy passed.
  static bool releasesSkill(const proto::BuddyInfo& before, const proto::BuddyInfo& after);
  COMPONENT(BuddyFusionResult, GearFusionResult);
};

}  // namespace fusion
