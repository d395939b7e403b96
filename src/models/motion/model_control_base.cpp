/*
 * Decides which motion a model may play, loads missing clips and chains battle motions to their
 * follow-ups. A request enters through playAnimation, which checks it against m_status unless it
 * is forced; onPlayAnimation then starts it, directly or after an asynchronous load, and the
 * outcome goes to start_callback. Motions played through startHandler set the status on starting
 * and keep the caller's end callback for the follow-up to run. ModelAnimation on the same object
 * does the playing and reports the end. onCreate must have collected the components before
 * initialize sets up the model.
 */
#include "models/motion/model_control_base.h"

#include "assets/file_loader.h"
#include "engine/core/text.h"
#include "models/looks/outline_controls.h"
#include "models/model_host.h"
#include "models/motion/animation_event_call.h"
#include "models/motion/attach_control.h"

REGISTER_COMPONENT(ModelControlBase);

namespace {

using Motion = ModelCmnAnimData::ANIMATION_TYPE;
using Status = ModelControlBase::STATUS;

constexpr const char* kMatchingWait = "mot_0101_matching";
// A death loop starts this long before its end: a 2-second clip begins at 1.9.
constexpr float kDeathLoopLead = 0.1f;
constexpr float kStepBackDistance = 3;
constexpr float kOmitChance = 0.3f;
constexpr int32_t kDamageMotions = 4;

// The name lacks its prefix: playCastAnimation adds "mot_" for the body and "event_" for the event
// clip, so READY plays "mot_1000_pvp_Ready00" with "event_1000_pvp_Ready00".
std::string_view castName(SKILL_CAST_TYPE cast_type) {
  switch (cast_type) {
    case SKILL_CAST_TYPE::BUFF: return "1000_pvp_buff00";
    case SKILL_CAST_TYPE::READY: return "1000_pvp_Ready00";
    default: return "1000_pvp_Attack00";
  }
}

// A motion number from a battle names one of the damage motions, or none at all.
Motion damageMotion(int32_t motion_no) {
  // Numbers 0 to 3 count up from damage1, so the four damage motions must stay consecutive in
  // ANIMATION_TYPE. Both -1 and 4 give none.
  if (motion_no < 0 || motion_no >= kDamageMotions) return Motion::none;
  return static_cast<Motion>(toInt(Motion::damage1) + motion_no);
}

}  // namespace

void ModelControlBase::onCreate() {
  m_modelAnimation = object()->getOrAddComponent<ModelAnimation>();
  m_attach_control = object()->getOrAddComponent<AttachControl>();
  m_cmn_anim_data = getComponent<ModelCmnAnimData>();
  m_ev_anim_data = getComponent<ModelEvAnimData>();
}

void ModelControlBase::onFrame() {
  if (m_omit_random_end) drawOmitEnd();
}

bool ModelControlBase::initialize(std::string_view model_name) {
  if (!m_modelAnimation || !m_attach_control || !m_modelAnimation->Initialize(model_name))
    return false;
  m_modelAnimation->model()->getOrAddComponent<ToonOutlineControl>();
  m_type = TYPE::NONE;
  m_enemy_id = -1;
  return true;
}

void ModelControlBase::SetExploreEvent() {
  if (m_explore_event_call) return;
  m_explore_event_call = object()->getOrAddComponent<AnimationExploreEventCall>();
}

void ModelControlBase::SetBattleEvent(BATTLE5_MEMBER_TYPE member_type,
                                      const std::string& action_tag) {
  ModelHost::enters_battle(this, member_type, action_tag);
  if (const auto receiver = m_modelAnimation->event_call()) receiver->set_member_type(member_type);
  ModelHost::registers_action_tag(member_type, action_tag);
}

// The request.

void ModelControlBase::playAnimation(std::string name, std::string def_name,
                                     StartCallback start_callback, Action end_callback,
                                     float fade_time, bool is_force, Motion anim_type) {
  // This also ends the fallback of loadClip, which passes on an empty default name: a default that
  // cannot be loaded either is refused here.
  if (name.empty()) return start_callback(false);
  // Taken from the type as asked, before FindType can change it. A clip asked for by name may thus
  // count as common in the status check without bringing in that motion's event clip.
  const bool is_cmn_evmot_play = ModelCmnAnimData::IsCommon(anim_type);
  if (!is_cmn_evmot_play && m_cmn_anim_data) {
    // A clip that no common motion shares a number with keeps the type it was asked with.
    if (const Motion found = m_cmn_anim_data->FindType(name); found != Motion::none)
      anim_type = found;
  }
  if (!is_force && !passesGate(anim_type)) return start_callback(false);

  const Request request{name,      def_name, start_callback, end_callback,
                        fade_time, is_force, anim_type,      is_cmn_evmot_play};
  if (!is_force && isLoopingAlready(request)) {
    // CalcEndCallback runs and empties the old callback, and would do so to the new one if that
    // were set first. False keeps the running loop from counting as ended.
    m_modelAnimation->CalcEndCallback(false);
    m_modelAnimation->set_end_callback(end_callback);
    start_callback(true);
  } else if (m_modelAnimation->IsAnimation(name)) {
    onPlayAnimation(request);
  } else {
    loadClip(request);
  }
}

// Judges requests that are not forced. A status without a case, such as DOWN or CANCEL, refuses
// them all. FREE gives way to whatever is not a wait and is cancelled on the spot, so asking has a
// side effect.
bool ModelControlBase::passesGate(Motion anim_type) {
  const bool is_wait = anim_type == Motion::wait;
  switch (m_status) {
    case Status::NONE: return true;
    case Status::STEP_BACK: return !is_wait && !ModelCmnAnimData::IsDamage(anim_type);
    case Status::DAMAGE: return !is_wait;
    case Status::WIN: return anim_type == Motion::win_loop;
    case Status::FREE:
      if (!is_wait) CancelWaitFree();
      return !is_wait;
    default: return false;
  }
}

bool ModelControlBase::isLoopingAlready(const Request& request) const {
  if (!m_modelAnimation->animation_loop() || m_modelAnimation->animation_end()) return false;
  if (ModelCmnAnimData::IsCommon(request.anim_type)) return request.anim_type == m_now_anim_type;
  return request.name == m_modelAnimation->now_anim();
}

void ModelControlBase::loadClip(const Request& request) {
  if (!m_cmn_anim_data) return request.start_callback(false);
  const auto on_loaded = [this, request](const std::string&, const Ptr<Asset>& asset) {
    if (asset) {
      SetAnimation(request.name, asset.as<AnimationClip>());
      return onPlayAnimation(request);
    }
    // The default goes through the whole request again, status check included, because m_status
    // may have changed during the load.
    playAnimation(request.def_name, {}, request.start_callback, request.end_callback,
                  request.fade_time, request.is_force, request.anim_type);
  };
  fileLoader().loadAsync(m_cmn_anim_data->GetMotionPath(request.name), bind(this, on_loaded));
}

void ModelControlBase::onPlayAnimation(const Request& request) {
  if (!m_modelAnimation->ChangeAnimation(request.name, request.end_callback, request.fade_time)) {
    return request.start_callback(false);
  }
  if (isDamageState() && !ModelCmnAnimData::IsDamage(request.anim_type)) clearStatus();
  if (containsText(request.name, "death_loop")) {
    m_modelAnimation->now_state()->time = m_modelAnimation->GetAnimationTime() - kDeathLoopLead;
  }
  if (request.is_cmn_evmot_play && m_cmn_anim_data) {
    const std::string event_clip = m_cmn_anim_data->GetEventMotionName(request.anim_type);
    // A common motion without an event clip stops the one left over from the motion before.
    event_clip.empty() ? StopEventAnimation() : void(ChangeEventAnimation(event_clip, false));
  }
  m_now_anim_type = request.anim_type;
  request.start_callback(true);
}

std::string ModelControlBase::motionName(Motion anim_type) const {
  return m_cmn_anim_data ? m_cmn_anim_data->GetMotionName(anim_type) : "";
}

void ModelControlBase::playBaseAnimation(Motion anim_type, StartCallback start_callback,
                                         Action end_callback, float fade_time, bool is_force) {
  playAnimation(motionName(anim_type), {}, start_callback, end_callback, fade_time, is_force,
                anim_type);
}

void ModelControlBase::playWaitAnimation(bool is_force, bool is_wait_matching) {
  if (m_wait_anim_data) {
    const auto on_start = [this, event_clip = m_wait_anim_data->event_anim_name](bool started) {
      if (started && !event_clip.empty()) ChangeEventAnimation(event_clip, false);
    };
    playAnimation(m_wait_anim_data->anim_name, {}, bind(this, on_start), {},
                  m_wait_anim_data->fade_time, is_force);
  } else if (is_wait_matching) {
    playAnimation(kMatchingWait, motionName(Motion::wait), {}, {}, 0, is_force);
  } else {
    playAnimation(motionName(Motion::wait), {}, {}, {}, 0, is_force);
  }
}

// The forced motions and what follows them.

ModelControlBase::StartCallback ModelControlBase::startHandler(const Sequence& sequence,
                                                               StartCallback start, Action end) {
  return bind(this, [this, sequence, start, end](bool started) {
    // notifyGameOver can raise DOWN to GAMEOVER while the down clip is still loading. The late
    // start must not undo that, since End2DownLoopCallback reads the status to go on to the death
    // motion.
    if (started) {
      // The end of the motion before may have reset a status that was set ahead.
      if (sequence.status && !(*sequence.status == Status::DOWN && isGameOverState()))
        m_status = *sequence.status;
      // Kept only now: starting this motion has run the end callback of the one before, which may
      // use the same member and would have taken this one.
      this->*sequence.keeps_end = end;
    }
    start(started);
    // A motion that did not start has kept no end for its follow-up, so it is run here and the
    // caller still hears it.
    if (!started) end();
  });
}

bool ModelControlBase::playSequence(const Sequence& sequence, StartCallback start, Action end) {
  playBaseAnimation(sequence.anim_type, startHandler(sequence, start, end),
                    bind(this, sequence.follow_up), 0, true);
  return true;
}

bool ModelControlBase::playCastAnimation(SKILL_CAST_TYPE cast_type, float fade_time,
                                         StartCallback start, Action end) {
  const std::string name(castName(cast_type));
  const StartCallback with_event_clip = bind(this, [this, name, start](bool started) {
    if (started) ChangeEventAnimation("event_" + name, false);
    start(started);
  });
  playAnimation("mot_" + name, {}, startHandler({Motion::none, Status::NONE}, with_event_clip, end),
                bind(this, &ModelControlBase::End2WaitCallback), fade_time, true);
  return true;
}

bool ModelControlBase::playDamageAnimation(int32_t motion_no, bool /*is_dot*/, StartCallback start,
                                           Action end) {
  return playSequence({damageMotion(motion_no), Status::DAMAGE}, start, end);
}

bool ModelControlBase::playBuffAnimation(BATTLE_BUFF_KIND buff_kind, int32_t motion_no,
                                         StartCallback start, Action end) {
  const bool harms =
      buff_kind == BATTLE_BUFF_KIND::DEBUFF || buff_kind == BATTLE_BUFF_KIND::BAD_STATUS;
  // Other kinds return false without running start or end, so the caller has to go on by itself.
  return harms && playDamageAnimation(motion_no, false, start, end);
}

bool ModelControlBase::playDownAnimation(StartCallback start, Action end) {
  // Set at once and not just on start, so that requests that are not forced are refused while the
  // clip loads.
  m_status = Status::DOWN;
  return playSequence({Motion::down, m_status, &ModelControlBase::m_down_end_callback,
                       &ModelControlBase::End2DownLoopCallback},
                      start, end);
}

bool ModelControlBase::playRevivalAnimation(StartCallback start, Action end) {
  m_status = Status::REVIVE;
  return playSequence({Motion::revival, m_status, &ModelControlBase::m_revival_end_callback,
                       &ModelControlBase::RevivalEndCallback},
                      start, end);
}

bool ModelControlBase::playWinAnimation(StartCallback start, Action end) {
  m_status = Status::WIN;
  return playSequence({Motion::win, m_status, &ModelControlBase::m_win_end_callback,
                       &ModelControlBase::End2WinWaitCallback},
                      start, end);
}

bool ModelControlBase::playChargeAnimation(StartCallback start, Action end) {
  return playSequence({Motion::charge}, start, end);
}

bool ModelControlBase::playTranceEffectAnimation(StartCallback start, Action end) {
  return playSequence({Motion::trance_effect}, start, end);
}

bool ModelControlBase::playTranceEntryAnimation(StartCallback start, Action end) {
  return playSequence({Motion::trance_entry}, start, end);
}

bool ModelControlBase::playTranceBreakAnimation(StartCallback start, Action end) {
  return playSequence({Motion::trance_break}, start, end);
}

bool ModelControlBase::playSummonEntryAnimation(StartCallback start, Action end) {
  return playSequence({Motion::summons_entry}, start, end);
}

bool ModelControlBase::playDeathAnimation(StartCallback start) {
  m_status = Status::GAMEOVER;
  playBaseAnimation(Motion::death, start, bind(this, &ModelControlBase::End2DeathLoopCallback), 0,
                    true);
  return true;
}

void ModelControlBase::End2WaitCallback() {
  m_end2wait_callback.take()();
  // These three statuses end with their motion. Others, such as CANCEL, outlast it, and the wait
  // is forced because they would refuse it.
  if (m_status == Status::STEP_BACK || m_status == Status::DAMAGE || m_status == Status::FREE)
    clearStatus();
  playWaitAnimation(true);
}

void ModelControlBase::End2DownLoopCallback() {
  m_down_end_callback.take()();
  // A revival sets its status before its clip starts, and starting that clip runs this callback.
  // Neither branch applies then, so the down loop does not cut in.
  if (m_status == Status::DOWN) {
    playForced(Motion::down_loop);
  } else if (isGameOverState()) {
    playDeathAnimation();
  }
}

void ModelControlBase::End2WinWaitCallback() {
  m_win_end_callback.take()();
  playForced(Motion::win_loop);
}

void ModelControlBase::RevivalEndCallback() {
  m_revival_end_callback.take()();
  clearStatus();
  playWaitAnimation(true);
}

void ModelControlBase::End2StepBackWaitCallback() {
  playWaitAnimation(true);
  // The object moves by 3 against its forward direction: facing +z at z = 5, it ends at z = 2. A
  // status changed in the meantime, as by a down, leaves it in place.
  if (m_status != Status::STEP_BACK) return;
  object()->set_position(object()->position() - object()->forward() * kStepBackDistance);
}

// What the battle tells it.

void ModelControlBase::notifyDown(bool is_force) {
  if (is_force || !isDownState()) playDownAnimation();
}

void ModelControlBase::notifyGameOver(bool is_gameover) {
  if (!isDownState()) {
    // startHandler sets DOWN before it runs this callback, so GAMEOVER set here stays, and the
    // death motion follows once the down motion ends.
    playDownAnimation(bind(this, [this, is_gameover](bool started) {
      if (started && is_gameover) m_status = Status::GAMEOVER;
    }));
    return;
  }
  m_status = Status::GAMEOVER;
  // A model still falling gets there through End2DownLoopCallback; one already in the loop is past
  // that callback.
  if (m_now_anim_type == Motion::down_loop) playDeathAnimation();
}

void ModelControlBase::notifyRevive() {
  if (isDownState()) {
    playRevivalAnimation();
  } else if (!isReviveState()) {
    clearStatus();
    playWaitAnimation(true);
  }
}

void ModelControlBase::ChangeStepBack(StartCallback res_callback) {
  if (m_status != Status::NONE) return res_callback(false);
  const auto on_start = [this, res_callback](bool started) {
    m_status = Status::STEP_BACK;
    res_callback(started);
  };
  playBaseAnimation(Motion::step_back, bind(this, on_start),
                    bind(this, &ModelControlBase::End2StepBackWaitCallback));
}

void ModelControlBase::ChangeStepIn(StartCallback res_callback) {
  if (m_status != Status::STEP_BACK) return res_callback(false);
  playBaseAnimation(Motion::step_in, res_callback, bind(this, &ModelControlBase::End2WaitCallback));
}

void ModelControlBase::ReflectPlacement(BATTLE5_MEMBER_TYPE member_type) {
  if (member_type < BATTLE5_MEMBER_TYPE::USER1 || member_type > BATTLE5_MEMBER_TYPE::ENEMY1) return;
  if (const std::optional<Vec3> place = ModelHost::placement_of(member_type))
    object()->set_position(*place);
}

void ModelControlBase::CancelAction(bool cancel) {
  // CANCEL does not overwrite these statuses: End2DownLoopCallback, for one, reads the status to
  // choose what comes next.
  if (isDownState() || isReviveState() || m_status == Status::WIN) return;
  if (cancel) {
    m_status = Status::CANCEL;
  } else if (m_status == Status::CANCEL) {
    clearStatus();
  }
}

void ModelControlBase::SetActive(bool is_active) {
  if (object()->activeSelf() == is_active) return;
  if (!is_active) {
    StopAnimation();
    object()->setActive(false);
    // The stopped motion's follow-up has just been cut off, and must not count as still looping.
    if (m_modelAnimation->animation_loop()) m_modelAnimation->CalcEndCallback(true);
    return;
  }
  object()->setActive(true);
  // A winner resumes with win_loop, the one motion that its status admits unforced.
  if (!isDownState() && !isReviveState())
    playBaseAnimation(m_status == Status::WIN ? Motion::win_loop : Motion::wait);
}

// The event clip.

bool ModelControlBase::IsPlayAnimation() const {
  // This asks the player on this object, which has the event clip; the body's clip runs on the
  // model's own player and is not counted.
  const Ref<Animation> player = getComponent<Animation>();
  return player && player->isPlaying();
}

bool ModelControlBase::ChangeEventAnimation(const std::string& name, bool skip) {
  const auto info = m_ev_anim_data ? m_ev_anim_data->GetInfo(name) : std::nullopt;
  if (!info) return false;
  if (!m_modelAnimation->ChangeEventAnimation(name)) {
    StopEventAnimation();
    return false;
  }
  for (const Ref<AnimationState> state :
       {m_modelAnimation->event_anim_state, m_modelAnimation->now_state()}) {
    // Body and event clip jump to the same time, so they stay in step.
    if (skip && state) state->time = info->skip_start_frame;
  }
  if (m_omit_random_end) OnEventAnimationOmitEnd();
  return true;
}

void ModelControlBase::StopEventAnimation() {
  m_modelAnimation->StopEventAnimation();
  if (m_omit_random_end) OnEventAnimationOmitEnd();
}

void ModelControlBase::OnEventAnimationOmitEnd() {
  // Cleared first, because StopEventAnimation calls back here while the flag is set, and the two
  // would recurse without end.
  m_omit_random_end = false;
  ModelHost::omit_action();
  StopEventAnimation();
  m_modelAnimation->CalcEndCallback(true);
}

void ModelControlBase::OnEventAnimationOmitRandomEnd() {
  m_omit_random_end = true;
  // The first draw is made at once, and onFrame repeats it each frame until one succeeds. With
  // values spread evenly from 0 to 1, three draws succeed with a chance of 1 - 0.7^3, about 66%.
  drawOmitEnd();
}

void ModelControlBase::drawOmitEnd() {
  if (Random::value() < kOmitChance) OnEventAnimationOmitEnd();
}

// The idle variation.

Ref<AnimationState> ModelControlBase::waitState() const {
  const Ref<Animation> player = m_modelAnimation->model_animation();
  return player ? player->state(motionName(Motion::wait)) : nullptr;
}

bool ModelControlBase::SettingWait2Free(Action callback) {
  const Ref<AnimationState> wait = waitState();
  if (m_now_anim_type != Motion::wait || !wait) return false;
  // A looping clip's time can run past its length, so it is reduced to the current round. In a
  // 3-second clip, 7 becomes 1 and is accepted; 8 becomes 2, past the middle at 1.5, and is
  // refused. The check keeps a length of 0 out of the division.
  const float time = wait->length() > 0 ? std::fmod(wait->time, wait->length()) : 0;
  if (time > wait->length() / 2) return false;

  // The round in progress has to end for ChangeWaitFree to be called, and a loop would not.
  wait->wrap = Wrap::Once;
  if (m_modelAnimation->ChangeAnimation(wait->name(), bind(this, &ModelControlBase::ChangeWaitFree),
                                        0)) {
    // Status and callback are set after the change, which first runs the previous end callback;
    // that one could clear the status or take the new callback.
    m_status = Status::FREE;
    m_end2wait_callback = std::move(callback);
    // Changing to the same clip starts it over, so the time is put back and the round goes on
    // where it was.
    wait->time = time;
  }
  return true;
}

void ModelControlBase::ChangeWaitFree() {
  // Later waits use the same state, so the looping that SettingWait2Free turned off is restored.
  if (const Ref<AnimationState> wait = waitState()) wait->wrap = Wrap::Loop;
  // A model without the idle variation goes back to waiting at once, and its caller still hears
  // that the round is over.
  const auto on_start = [this](bool started) {
    if (!started) End2WaitCallback();
  };
  // Forced, since the status is still FREE: an unforced request would go through CancelWaitFree
  // and drop the caller's callback.
  playBaseAnimation(Motion::free, bind(this, on_start),
                    bind(this, &ModelControlBase::End2WaitCallback), 0, true);
}

void ModelControlBase::CancelWaitFree() {
  if (m_status != Status::FREE) return;
  if (const Ref<AnimationState> wait = waitState()) wait->wrap = Wrap::Loop;
  // Without this, starting the next motion would run ChangeWaitFree as the old end callback. The
  // caller's own callback is dropped without being run.
  m_modelAnimation->set_end_callback({});
  m_end2wait_callback = {};
  clearStatus();
}
