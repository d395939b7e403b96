#pragma once

#include "engine/anim/animation.h"
#include "fusion/result/exp_fusion_result_gear_disp.h"
#include "net/api/cards/buddies.h"
#include "net/api/cards/spheres.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {
class Sphere10_00;
class BuddyIcon10_00;
}  // namespace ui::common

namespace fusion {

// What a sphere's and a buddy's status windows share: a run of pages that a touch moves through,
// then a notice of the materials that came back, then the caller's end.
class GearFusionResult : public OZMComponent {
 public:
  NAMED_ENUM(PlayType, int32_t, NONE, FAME, FUSION, SPHERE_FUSION, ALL);
  NAMED_ENUM(StateType, int32_t, NONE, FAME, FUSION, SPHERE_FUSION);
  using StateEnd = Callback<void(StateType)>;

  void initialize(Action init_end_callback = {});
  bool isPlaying() const { return m_is_playing; }
  void onDestroyed() override;

 protected:
  void begin(const Ref<SceneObject>& background, bool is_return, std::string return_text,
             StateEnd on_state_end, Action on_effect_end);
  // The touch that the current step waits for; false once the pages are through.
  virtual bool onClick() = 0;
  void endEffect();
  static void show(const Ref<SceneObject>& object, bool is_shown);
  static void play(const Ref<Animation>& animation, std::string_view clip);

 private:
  void OnTouch();
  void _endEffect();

  bool m_is_playing = false;
  bool m_is_return = false;
  std::string m_return_text;
  Ref<SceneObject> m_shown_background;
  StateEnd m_on_state_end_callback;
  Action m_on_effect_end_callback;
  COMPONENT(GearFusionResult, OZMComponent, HANDLERS(OnTouch));
};

// A sphere's level and skills after an experience fusion, on one page.
class SphereFusionResult : public GearFusionResult {
 public:
  NAMED_ENUM(Step, int32_t, SKILL_UI_IN, SKILL, UI_OUT, END);

  void startEffect(const proto::SphrInfo& before_sphr_info, const proto::SphrInfo& after_sphr_info,
                   bool is_return, StateEnd on_state_end, Action on_effect_end);
  Step currentStep() const { return m_current_step; }

 private:
  bool onClick() override;

  Step m_current_step = Step::END;
  Ref<ExpFusionResultSphereStatusDisp> m_sphere_skill_disp;
  Ref<SceneObject> m_sphere_icon_link, m_skill_obj, m_background;
  Ref<Animation> m_chara_image_anim, m_skill_anim;
  Ref<ui::common::Sphere10_00> m_sphere_icon;
  COMPONENT(SphereFusionResult, GearFusionResult,
            BIND(m_sphere_skill_disp, m_sphere_icon_link, m_skill_obj, m_background,
                 m_chara_image_anim, m_skill_anim, m_sphere_icon));
};

// A buddy's level and passive skill, then its skill slots, with a notice when the new level
// released a skill.
class BuddyFusionResult : public GearFusionResult {
 public:
  NAMED_ENUM(Step, int32_t, STATUS_UI_IN, STATUS, SKILL_RELEASE_START, SKILL_RELEASE_OPEN,
             SKILL_UI_IN, SKILL, UI_OUT, END);

  void startEffect(const proto::BuddyInfo& before_buddy_info,
                   const proto::BuddyInfo& after_buddy_info, bool is_return, StateEnd on_state_end,
                   Action on_effect_end);
  Step currentStep() const { return currentStep_; }
  bool skillReleased() const { return isSkillRelease; }

 private:
  bool onClick() override;
  void toSkillPage();
  Routine ReleaseNotice();
  void markReleasedSkills(const proto::BuddyInfo& before, const proto::BuddyInfo& after);

  Step currentStep_ = Step::END;
  bool isSkillRelease = false;
  Ref<ExpFusionResultBuddyStatusDisp> buddyStatusDisp;
  Ref<ExpFusionResultBuddySkillDisp> buddySkillDisp;
  Ref<SceneObject> buddyIconLink, skillObj, skillPage, backGround;
  Ref<Animation> charaImageAnim, statusAnim, skillAnim;
  Ref<ui::common::BuddyIcon10_00> buddyIcon;
  std::vector<Ref<SceneObject>> newImage;
  COMPONENT(BuddyFusionResult, GearFusionResult,
            BIND(buddyStatusDisp, buddySkillDisp, buddyIconLink, skillObj, skillPage, backGround,
                 charaImageAnim, statusAnim, skillAnim, buddyIcon, newImage));
};

}  // namespace fusion
