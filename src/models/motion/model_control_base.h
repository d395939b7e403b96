#pragma once

#include "models/motion/model_animation.h"
#include "models/motion/model_data.h"
#include "rules/result_cmd.h"
#include "shared/masterdata/game_enums.h"
#include "shared/masterdata/skill_enums.h"

class AnimationExploreEventCall;
class AttachControl;
namespace battle {
class AnimationBattleEventCall;
}

// A character's state of motion: what plays, what may interrupt it, and what follows its end.
// Whoever wants a character to move asks this; nobody plays clips on the model directly.
class ModelControlBase : public Component {
 public:
  using ANIMATION_TYPE = ModelCmnAnimData::ANIMATION_TYPE;
  NAMED_ENUM(TYPE, int32_t, NONE, PLAYER, ENEMY);
  NAMED_ENUM(STATUS, int32_t, STEP_BACK, DAMAGE, CANCEL, DOWN, REVIVE, GAMEOVER, FREE, WIN, NONE);
  // Hears whether the motion has really started, which waits for its clip to load.
  using StartCallback = Callback<void(bool started)>;

  // One result command to stage on this model.
  struct DirectionData {
    BATTLE5_MEMBER_TYPE owner_member_type = BATTLE5_MEMBER_TYPE::NONE;  // who acts
    BATTLE5_MEMBER_TYPE member_type = BATTLE5_MEMBER_TYPE::NONE;        // whose model this is
    std::optional<battle::ResultCmd> res_cmd_parent;
    battle::ResultCmd res_cmd;
    int32_t role_id = -1;  // negative for a hit without a skill, such as a damage over time
    int32_t motion_no = -1;
    bool is_play_hit_fx = true;
    bool is_dummy = false;  // for show only: no commander falls for it

    bool isPlayHitFx() const { return role_id >= 0 && is_play_hit_fx; }
    bool isTargetSelf() const;
  };

  // Takes the place of the common wait motion.
  struct WaitAnimData {
    std::string anim_name;
    std::string event_anim_name;
    float fade_time = 0;
  };

  // `model_name` is the child that is the model object.
  bool initialize(std::string_view model_name);
  void SetExploreEvent();
  void SetBattleEvent(BATTLE5_MEMBER_TYPE member_type, const std::string& action_tag);

  void setType(TYPE type) { m_type = type; }
  void setEnemyID(int32_t id) { m_enemy_id = id; }
  void setStatus(STATUS status) { m_status = status; }
  void clearStatus() { m_status = STATUS::NONE; }
  bool isDamageState() const { return m_status == STATUS::DAMAGE; }
  bool isDownState() const { return m_status == STATUS::DOWN || isGameOverState(); }
  bool isGameOverState() const { return m_status == STATUS::GAMEOVER; }
  bool isReviveState() const { return m_status == STATUS::REVIVE; }

  Ref<ModelAnimation> modelAnimation() const { return m_modelAnimation; }
  Ref<AttachControl> attach_control() const { return m_attach_control; }
  Ref<AnimationExploreEventCall> explore_event_call() const { return m_explore_event_call; }
  // The receiver of the battle events of its clips, which the battle puts on it when the model
  // enters one.
  Ref<battle::AnimationBattleEventCall> battle_event_call() const { return m_battle_event_call; }
  void set_battle_event_call(Ref<battle::AnimationBattleEventCall> receiver) {
    m_battle_event_call = std::move(receiver);
  }
  ANIMATION_TYPE now_anim() const { return m_now_anim_type; }
  void set_end2wait_callback(Action callback) { m_end2wait_callback = std::move(callback); }
  void set_down_end_callback(Action callback) { m_down_end_callback = std::move(callback); }
  const Action& get_down_end_callback() const { return m_down_end_callback; }

  // `def_name` plays when the clip cannot be loaded. A request that is refused, which a forced one
  // never is, drops its end callback.
  void playAnimation(std::string name, std::string def_name = {}, StartCallback start_callback = {},
                     Action end_callback = {}, float fade_time = 0, bool is_force = false,
                     ANIMATION_TYPE anim_type = ANIMATION_TYPE::none);
  void playBaseAnimation(ANIMATION_TYPE anim_type, StartCallback start_callback = {},
                         Action end_callback = {}, float fade_time = 0, bool is_force = false);
  void playWaitAnimation(bool is_force = false, bool is_wait_matching = false);
  void ChangeWaitAnimation(std::optional<WaitAnimData> data) { m_wait_anim_data = std::move(data); }

  // These are forced, lead into their loop or back to waiting, and call `end` even when they fail.
  bool playCastAnimation(SKILL_CAST_TYPE cast_type, float fade_time, StartCallback start = {},
                         Action end = {});
  bool playDamageAnimation(int32_t motion_no, bool is_dot, StartCallback start = {},
                           Action end = {});
  // False, with no callback called, for a kind that does no harm.
  bool playBuffAnimation(BATTLE_BUFF_KIND buff_kind, int32_t motion_no, StartCallback start = {},
                         Action end = {});
  bool playDownAnimation(StartCallback start = {}, Action end = {});
  bool playRevivalAnimation(StartCallback start = {}, Action end = {});
  bool playWinAnimation(StartCallback start = {}, Action end = {});
  bool playChargeAnimation(StartCallback start = {}, Action end = {});
  bool playTranceEffectAnimation(StartCallback start = {}, Action end = {});
  bool playTranceEntryAnimation(StartCallback start = {}, Action end = {});
  bool playTranceBreakAnimation(StartCallback start = {}, Action end = {});
  bool playSummonEntryAnimation(StartCallback start = {}, Action end = {});
  bool playDeathAnimation(StartCallback start = {});
  // Flinches, falls, rises or charges for the command, and shows its effects. A started motion
  // gets the callbacks; otherwise `start` hears true and `end` runs, before this returns.
  void playDirection(const DirectionData& direction_data, StartCallback start_callback,
                     Action end_callback);
  // A 3D effect for the member at this model, or at the member's target node.
  bool playFx(const std::string& fx_name, BATTLE5_MEMBER_TYPE member_type, BUFF_EFFECT_POS eff_pos);

  void notifyDown(bool is_force);
  void notifyGameOver(bool is_gameover);
  void notifyRevive();
  void ChangeStepBack(StartCallback res_callback);
  void ChangeStepIn(StartCallback res_callback);
  void ReflectPlacement(BATTLE5_MEMBER_TYPE member_type);
  // While cancelled, only forced requests play.
  void CancelAction(bool cancel);
  void SetActive(bool is_active);

  // Whether an event clip plays.
  bool IsPlayAnimation() const;
  bool ChangeEventAnimation(const std::string& name, bool skip);
  void StopEventAnimation();
  // Ends the motion early: now, or by chance on one of the next frames.
  void OnEventAnimationOmitEnd();
  void OnEventAnimationOmitRandomEnd();

  // Has the idle variation played once, after this round of the wait loop. False when the model is
  // not waiting, or the round is more than half over.
  bool SettingWait2Free(Action callback);
  void CancelWaitFree();

  void SetCurrentTimeRandom() { m_modelAnimation->SetCurrentTimeRandom(); }
  void StopAnimation() { m_modelAnimation->StopAnimation(); }
  bool SetAnimation(const std::string& name, const Ptr<AnimationClip>& clip) {
    return m_modelAnimation->SetAnimation(name, clip);
  }
  void ClearAnimeClip() { m_modelAnimation->ClearAnimeClip(); }
  // The event clips are those of the model's event-animation table; one handed in is not taken.
  bool SetEventAnimation(const std::string& /*name*/, const Ptr<AnimationClip>& /*clip*/) {
    return true;
  }
  // A motion's voice is an event of its clip; asked for apart, it plays nothing.
  void playVoice(int32_t /*motion_no*/, bool /*is_dot*/) {}

  // The follow-ups that the motions install as their end callbacks. Each runs the callback that
  // its motion kept, then goes on: back to waiting, into the down, death or win loop.
  void End2WaitCallback();
  void End2DownLoopCallback();
  void End2DeathLoopCallback() { playForced(ANIMATION_TYPE::death_loop); }
  void End2StepBackWaitCallback();
  void End2WinWaitCallback();
  void RevivalEndCallback();
  // The wait loop's round is over: the idle variation plays, and then the model waits again.
  void ChangeWaitFree();

  void onCreate() override;
  void onFrame() override;

 private:
  struct Request {
    std::string name;
    std::string def_name;
    StartCallback start_callback;
    Action end_callback;
    float fade_time;
    bool is_force;
    ANIMATION_TYPE anim_type;
    bool is_cmn_evmot_play;
  };

  // A forced motion, and how it hands over.
  struct Sequence {
    ANIMATION_TYPE anim_type;
    std::optional<STATUS> status;
    Action ModelControlBase::*keeps_end = &ModelControlBase::m_end2wait_callback;
    void (ModelControlBase::*follow_up)() = &ModelControlBase::End2WaitCallback;
  };

  std::string motionName(ANIMATION_TYPE anim_type) const;
  bool passesGate(ANIMATION_TYPE anim_type);
  bool isLoopingAlready(const Request& request) const;
  void loadClip(const Request& request);
  void onPlayAnimation(const Request& request);

  bool playSequence(const Sequence& sequence, StartCallback start, Action end);
  StartCallback startHandler(const Sequence& sequence, StartCallback start, Action end);
  void playForced(ANIMATION_TYPE anim_type) { playBaseAnimation(anim_type, {}, {}, 0, true); }

  void drawOmitEnd();
  Ref<AnimationState> waitState() const;

  TYPE m_type = TYPE::NONE;
  int32_t m_enemy_id = -1;
  Ref<ModelCmnAnimData> m_cmn_anim_data;
  Ref<ModelEvAnimData> m_ev_anim_data;
  Ref<ModelAnimation> m_modelAnimation;
  Ref<AttachControl> m_attach_control;
  Ref<AnimationExploreEventCall> m_explore_event_call;
  Ref<battle::AnimationBattleEventCall> m_battle_event_call;

  ANIMATION_TYPE m_now_anim_type = ANIMATION_TYPE::none;
  STATUS m_status = STATUS::NONE;
  bool m_omit_random_end = false;
  Action m_end2wait_callback;
  Action m_win_end_callback;
  Action m_down_end_callback;
  Action m_revival_end_callback;
  std::optional<WaitAnimData> m_wait_anim_data;
  COMPONENT(ModelControlBase, Component);
};
