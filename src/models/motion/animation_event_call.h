#pragma once

#include "shared/masterdata/game_enums.h"
#include "shared/singleton/ozm_component.h"

class ChangeFaceUV;
class MapRGBControl;
class MotionBlurControl;
class ModelAnimation;

// Carries out the events of a model's clips: effects, faces, fades, sounds and tints. An event's
// text holds its parameters between slashes; each answers false when they do not suffice.
class AnimationEventCall : public OZMComponent {
 public:
  Ref<ModelAnimation> model_animation;
  void set_member_type(BATTLE5_MEMBER_TYPE member_type) { m_member_type = member_type; }
  void set_dravel_type(DRAVEL_TYPE dravel_type);
  void set_costume_id(int32_t costume_id) { m_costume_id = costume_id; }
  // Found or added on this object on first use.
  Ref<ChangeFaceUV> change_face_uv();
  // Looked for in the scene on first use.
  Ref<MapRGBControl> map_rgb_control();
  Ref<MotionBlurControl> blur_control();

  // "[node/]effect". The first stays where it was made; the others move with the node. A follow
  // effect replaces its namesake, and the last kind ends when the clip next changes.
  bool CreateEffect(std::string_view params);
  bool CreateNodeEffect(std::string_view params);
  bool CreateFollowEffect(std::string_view params);
  bool CreateFollowEffectAutoDel(std::string_view params);
  void DeleteFollowEffect(std::string_view params);
  // "[node/]effect/id". Only one effect of an id exists at a time.
  bool CreateLoopEffect(std::string_view params) { return createLoopEffect(params, false); }
  bool CreateNodeLoopEffect(std::string_view params) { return createLoopEffect(params, true); }
  void DeleteLoopEffect(std::string_view params);
  // "[anchor/]effect"
  bool CreateEffect2D(std::string_view params);
  // "name/name/...", or nothing for all the effects of all models.
  void DeleteEffect(std::string_view params);
  // "[node/]effect/flag" and "node/effect[/flag]". The flag 1 shows it only during a burst.
  bool CreateBuddyEffect(std::string_view params);
  bool CreateNodeBuddyEffect(std::string_view params);
  // All of them, without a name.
  void DeleteBuddyEffect(std::string_view params = {});

  bool ChangeFace(int32_t no);
  void WhiteOut(float sec);
  void WhiteIn(float sec);
  void BlackOut(float sec);
  void BlackIn(float sec);

  // "id[/fade]"
  bool PlayBGM(std::string_view params);
  bool PlaySE(int32_t id);
  bool PlayVoice(int32_t id);
  // By its event id in the battle voice table.
  bool PlayDravelVoice(int32_t id);
  bool DeleteSound();
  bool DeleteSE(int32_t id);
  bool DeleteVoice(int32_t id);
  bool DeleteDravelVoice(int32_t id);

  // Lets a looping motion hand over to its follow-up.
  bool StopLoopAnimation();
  // Older clips still carry these; the camera's blur is driven elsewhere, so they do nothing.
  bool StartBlur(std::string_view params);
  bool EndBlur(float sec);
  bool HideMap(std::string_view params);
  // "r/g/b/a[/sec]", from 0 to 255.
  bool ChangeMapRGB(std::string_view params);
  // "node/value/sec"
  bool ChangeRimAlphaFactor(std::string_view params);
  bool ChangeRimPower(std::string_view params);
  // "node/r/g/b/a[/sec]"
  bool ChangeRimLightColor(std::string_view params);
  bool ChangeMaterialColor(std::string_view params);
  // "node/index"
  bool SwitchMaterial(std::string_view params);

  void onDestroyed() override;

 private:
  Ref<SceneObject> nodeNamed(std::string_view name) const;
  Ref<SceneObject> makeEffect(std::string_view node_name, std::string_view effect,
                              bool follows) const;
  using EffectArrived = Callback<void(Ref<SceneObject>)>;
  // `arrived` hears of the effect when it comes, or of nothing.
  void requestEffect(std::string_view node_name, std::string_view effect, bool follows,
                     EffectArrived arrived);
  void settleEffect(const Ref<SceneObject>& made, const Ref<SceneObject>& node, bool follows) const;
  bool createLoopEffect(std::string_view params, bool follows);
  bool isBuddyEffectWithheld(int32_t flag) const;
  bool isDamageMotion() const;
  bool _isPlayDamageVoice() const;

  BATTLE5_MEMBER_TYPE m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  int32_t m_costume_id = 0;
  Ref<ChangeFaceUV> m_change_face_uv;
  Ref<MapRGBControl> m_map_rgb_control;
  Ref<MotionBlurControl> m_blur_control;
  std::map<int32_t, Ref<SceneObject>> m_loop_effect_list;
  std::map<std::string, Ref<SceneObject>> followEffectList;
  std::map<int32_t, std::string> dravel_voice_list;
  // Voices that only the player's own commander says.
  std::vector<int32_t> member_check_list;
  std::map<std::string, Ref<SceneObject>> buddyEffectList;
  COMPONENT(AnimationEventCall, OZMComponent,
            HANDLERS(CreateEffect, CreateNodeEffect, CreateFollowEffect, CreateFollowEffectAutoDel,
                     DeleteFollowEffect, CreateLoopEffect, CreateNodeLoopEffect, DeleteLoopEffect,
                     CreateEffect2D, DeleteEffect, CreateBuddyEffect, CreateNodeBuddyEffect,
                     DeleteBuddyEffect, ChangeFace, WhiteOut, WhiteIn, BlackOut, BlackIn, PlayBGM,
                     PlaySE, PlayVoice, PlayDravelVoice, DeleteSound, DeleteSE, DeleteVoice,
                     DeleteDravelVoice, StopLoopAnimation, StartBlur, EndBlur, HideMap,
                     ChangeMapRGB, ChangeRimAlphaFactor, ChangeRimPower, ChangeRimLightColor,
                     ChangeMaterialColor, SwitchMaterial));
};

// Sits where the body's clips play, and passes their effects and faces on to the receiver above.
// While the receiver is missing or disabled nothing happens, and an event with a result is false.
class AnimationEventCallBridge : public Component {
 public:
  void setAnimationEventCall(Ref<AnimationEventCall> receiver) {
    m_animation_event_call = receiver;
  }

  bool CreateEffect(std::string_view params) {
    return forward(&AnimationEventCall::CreateEffect, params);
  }
  bool CreateNodeEffect(std::string_view params) {
    return forward(&AnimationEventCall::CreateNodeEffect, params);
  }
  bool CreateFollowEffect(std::string_view params) {
    return forward(&AnimationEventCall::CreateFollowEffect, params);
  }
  bool CreateFollowEffectAutoDel(std::string_view params) {
    return forward(&AnimationEventCall::CreateFollowEffectAutoDel, params);
  }
  void DeleteFollowEffect(std::string_view params) {
    forward(&AnimationEventCall::DeleteFollowEffect, params);
  }
  bool CreateLoopEffect(std::string_view params) {
    return forward(&AnimationEventCall::CreateLoopEffect, params);
  }
  bool CreateNodeLoopEffect(std::string_view params) {
    return forward(&AnimationEventCall::CreateNodeLoopEffect, params);
  }
  void DeleteLoopEffect(std::string_view params) {
    forward(&AnimationEventCall::DeleteLoopEffect, params);
  }
  bool CreateEffect2D(std::string_view params) {
    return forward(&AnimationEventCall::CreateEffect2D, params);
  }
  void DeleteEffect(std::string_view params) { forward(&AnimationEventCall::DeleteEffect, params); }
  bool ChangeFace(int32_t no) { return forward(&AnimationEventCall::ChangeFace, no); }

 private:
  template <class Result, class Argument>
  Result forward(Result (AnimationEventCall::*event)(Argument), Argument argument) {
    AnimationEventCall* const receiver = m_animation_event_call.get();
    if (!receiver || !receiver->enabled()) return Result();
    return (receiver->*event)(argument);
  }

  Ref<AnimationEventCall> m_animation_event_call;
  COMPONENT(AnimationEventCallBridge, Component,
            HANDLERS(CreateEffect, CreateNodeEffect, CreateFollowEffect, CreateFollowEffectAutoDel,
                     DeleteFollowEffect, CreateLoopEffect, CreateNodeLoopEffect, DeleteLoopEffect,
                     CreateEffect2D, DeleteEffect, ChangeFace));
};

// Lets an explore clip change the player's motion.
class AnimationExploreEventCall : public Component {
 public:
  void ExploreChangeAnimation();

 private:
  COMPONENT(AnimationExploreEventCall, Component, HANDLERS(ExploreChangeAnimation));
};
