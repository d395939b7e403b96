/*
 * Drives an exploration as a chain of actions, in which each one starts animations in Init and
 * hands over to the next through ChangeAction. Start leads to Run and Run to Dash; Dash repeats
 * for events that follow each other, then leaves for Treasure or for End, which leads to Result.
 * The base class passes requests on to the stage, the camera and the managers, and gives neutral
 * answers when they are absent. Callbacks may come late, so Run and Dash keep a phase and ignore
 * those that do not fit it. Symbol scripts run beside the dash and are counted, so that it can
 * wait for them before it moves to another kind of event.
 */
#include "story/explore/explore_actions.h"

#include "app/sound/sound_mgr.h"
#include "cards/box/card_mgr.h"
#include "fx/game/effect_mgr.h"
#include "models/motion/motion_controls.h"
#include "script/scriptor_mgr.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/sound/sound.h"
#include "story/explore/explore_camera.h"
#include "story/explore/explore_parts.h"
#include "story/explore/explore_scriptor.h"

namespace Explore {

namespace {

// Looked up at each use and possibly null, which is why the helpers below test it before they use
// it.
Ref<Explore_StageAction> stage() { return Explore_StageAction::getInstance(); }

constexpr float kDefaultChangeSec = 1;

}  // namespace

// Explore_ActionBase

bool Explore_ActionBase::ChangeActionEventEnd() {
  // The usual way out of an event. Start and Run override it, since their next action does not
  // depend on the events left.
  return ChangeAction(nextEventType() != EXPLORE_EVENT_TYPE::NONE ? EXPLORE_STAGE_ACTION::Run
                                                                  : EXPLORE_STAGE_ACTION::End);
}

EXPLORE_STAGE_ACTION Explore_ActionBase::old_action_type() const {
  return stage() ? stage()->old_action_type() : EXPLORE_STAGE_ACTION::None;
}

Ref<AnimationRateControl> Explore_ActionBase::animationRate() const {
  return stage() ? stage()->animationRate() : nullptr;
}

int32_t Explore_ActionBase::eventCount() const { return stage() ? stage()->eventCount() : 0; }

void Explore_ActionBase::set_eventCount(int32_t count) const {
  if (stage()) stage()->set_eventCount(count);
}

const proto::ExploreEventInfo* Explore_ActionBase::eventInfo() const {
  return stage() ? stage()->eventInfo() : nullptr;
}

EXPLORE_EVENT_TYPE Explore_ActionBase::eventType() const {
  return stage() ? stage()->eventType() : EXPLORE_EVENT_TYPE::NONE;
}

EXPLORE_EVENT_TYPE Explore_ActionBase::nextEventType() const {
  // NONE stands both for no further event and for no stage, so a caller treats a missing stage as
  // the end of the events.
  return stage() ? stage()->nextEventType() : EXPLORE_EVENT_TYPE::NONE;
}

Ref<Explore_NPCMsgWindow> Explore_ActionBase::npc_msgwindow() const {
  return stage() ? stage()->npc_msgwindow() : nullptr;
}

Ref<Explore_EventMark> Explore_ActionBase::event_mark() const {
  return stage() ? stage()->event_mark() : nullptr;
}

// On false the callback has been dropped, not run, so a caller whose flow hangs on it must go on
// by itself, as Explore_ActionDash::EventChangeAnimation does.
bool Explore_ActionBase::ChangeRate(float rate, float sec, Action callback) const {
  const Ref<AnimationRateControl> control = animationRate();
  if (!control) return false;
  changeRateOf(*control, rate, sec, std::move(callback));
  return true;
}

// The control drops the callback of a change that it does not make, when the rate is there already
// or the field has not started: then it runs at once, so that the flow does not wait for good.
void Explore_ActionBase::changeRateOf(AnimationRateControl& control, float rate, float sec,
                                      Action callback) {
  if (control.changesTo(rate)) {
    // A time of 0 or less becomes the default here: the ChangeRate(1, 0) of Explore_ActionStart
    // takes one second when the rate really changes.
    return control.ChangeRate(rate, sec > 0 ? sec : kDefaultChangeSec, std::move(callback));
  }
  // The callback is left out of this call and run below, so it cannot run twice.
  control.ChangeRate(rate, sec);
  if (callback) callback();
}

bool Explore_ActionBase::ChangeAction(EXPLORE_STAGE_ACTION action) const {
  if (!stage()) return false;
  stage()->ChangeAction(action);
  return true;
}

Explore_ActionBase::ANIMATION_TYPE Explore_ActionBase::GetPlayerAnimation() const {
  return stage() ? stage()->GetPlayerAnimation() : ANIMATION_TYPE::none;
}

// Without a stage the start callback gets false and the end callback is dropped. A caller that
// needs the end callback has to check that flag.
void Explore_ActionBase::ChangePlayerAnimation(ANIMATION_TYPE anim, StartCallback start_callback,
                                               Action end_callback, float fade_time) const {
  if (!stage()) {
    if (start_callback) start_callback(false);
    return;
  }
  stage()->ChangePlayerAnimation(anim, std::move(start_callback), std::move(end_callback),
                                 fade_time);
}

void Explore_ActionBase::StopPlayerAnimation() const {
  if (stage()) stage()->StopPlayerAnimation();
}

EXPLORE_CAMERA_ANIM Explore_ActionBase::GetCameraAnimation() const {
  const Ref<Explore_Camera> camera = Explore_Camera::instance();
  return camera ? camera->now_anim() : EXPLORE_CAMERA_ANIM::none;
}

// False means that there is no camera or that it did not take the animation; a caller that waits
// for the callback must then go on without it.
bool Explore_ActionBase::ChangeCameraAnimation(EXPLORE_CAMERA_ANIM anim, Action callback) const {
  const Ref<Explore_Camera> camera = Explore_Camera::instance();
  return camera && camera->ChangeAnimation(anim, std::move(callback));
}

bool Explore_ActionBase::SetActiveCameraFade(bool is_active) const {
  const Ref<Explore_Camera> camera = Explore_Camera::instance();
  return camera && camera->SetActiveFade(is_active);
}

bool Explore_ActionBase::AddReward(const proto::RewardInfo& reward) const {
  const Ref<ExploreMgr> explores = exploreMgrIfAny();
  if (!explores) return false;
  explores->AddReward(reward);
  return true;
}

void Explore_ActionBase::SetInOutActive(IN_OUT_TYPE type, bool is_active) const {
  if (stage()) stage()->SetInOutActive(type, is_active);
}

void Explore_ActionBase::ChangeInOut(IN_OUT_TYPE type, IN_OUT_ANIMATION anim) const {
  if (stage()) stage()->ChangeInOut(type, anim);
}

bool Explore_ActionBase::SetInputCallback(Action callback) const {
  if (!stage()) return false;
  stage()->set_input_callback(std::move(callback));
  return true;
}

bool Explore_ActionBase::SetTouchCallback(Action callback) const {
  if (!stage()) return false;
  stage()->set_touch_callback(std::move(callback));
  return true;
}

bool Explore_ActionBase::PlaySE(int32_t id) const {
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance();
  return sound && sound->playSE(id, 1, 0);
}

bool Explore_ActionBase::PlayVoice(int32_t id) const { return bool(Sound::onShotVoice(id, 1)); }

void Explore_ActionBase::startEventScript(ScriptorBase& script, const std::string& path,
                                          Callback<void(ScriptorBase&)> on_end) {
  // A script that fails to load is dropped without its end, which would hold the stage for good.
  script.loadCSV(path, [on_end](ScriptorBase& loaded, bool is_loaded) {
    if (!is_loaded) on_end(loaded);
  });
  // The handler is given both to the load and to the start, so a failed load and a normal end
  // reach the caller by the same function.
  script.start(true, on_end);
}

// Explore_ActionStart

bool Explore_ActionStart::ChangeActionEventEnd() { return ChangeAction(EXPLORE_STAGE_ACTION::Run); }

void Explore_ActionStart::Init() {
  // The flag of the start callback is ignored on purpose of flow: the rate, the camera and the
  // next action follow even if the animation did not start.
  ChangePlayerAnimation(ANIMATION_TYPE::run, bind(this, [this](bool) {
                          ChangeRate(1, 0);
                          ChangeCameraAnimation(EXPLORE_CAMERA_ANIM::fld);
                          EndCallback();
                        }));
}

void Explore_ActionStart::EndCallback() {
  SetInOutActive(IN_OUT_TYPE::Explore, true);
  ChangeInOut(IN_OUT_TYPE::Explore, IN_OUT_ANIMATION::In);
  ChangeActionEventEnd();
}

// Explore_ActionRun

bool Explore_ActionRun::ChangeActionEventEnd() { return ChangeAction(EXPLORE_STAGE_ACTION::Dash); }

void Explore_ActionRun::Init() {
  ChangeInOut(IN_OUT_TYPE::Button, IN_OUT_ANIMATION::In);
  // Set before either way on, because EndCallback returns at once in any other phase.
  updateType = UPDATE_TYPE::Change;
  if (GetPlayerAnimation() == ANIMATION_TYPE::run) return EndCallback();
  const auto on_start = [this](bool started) {
    // An animation that did not start gives no end to wait for, so the flow goes on from here.
    if (!started) return EndCallback();
    ChangeRate(change_rate, change_sec);
  };
  ChangePlayerAnimation(ANIMATION_TYPE::start_run, bind(this, on_start),
                        bind(this, &Explore_ActionRun::EndCallback), change_sec);
}

void Explore_ActionRun::EndCallback() {
  // Lets the end of start_run through only while the change is under way; after Exit, or once the
  // loop has begun, it does nothing.
  if (updateType != UPDATE_TYPE::Change) return;
  ChangePlayerAnimation(ANIMATION_TYPE::run, bind(this, [this](bool) {
                          // Armed when the run animation reports its start. Returning true tells
                          // Exec that the trigger is finished and need not be tried again.
                          update_callback = bind(this, [this] {
                            update_callback = {};
                            ChangeActionEventEnd();
                            return true;
                          });
                          update_delay = change_dash_delay_sec;
                          updateType = UPDATE_TYPE::Loop;
                        }));
}

void Explore_ActionRun::Exec() {
  if (!update_callback) return;
  // The call that uses up the delay still returns: with 0.1 left and a frame of 0.1 the delay
  // reaches 0 now, and the trigger runs at the next call.
  if (update_delay > 0) {
    update_delay -= Time::delta();
    return;
  }
  // Taken out of the member before it runs, so that a callback armed by the trigger itself is not
  // overwritten.
  Callback<bool()> trigger = std::exchange(update_callback, {});
  // One that is not done yet is tried again, unless it armed another.
  if (!trigger() && !update_callback) update_callback = std::move(trigger);
}

void Explore_ActionRun::Exit() {
  ChangeInOut(IN_OUT_TYPE::Button, IN_OUT_ANIMATION::Out);
  // With the phase at None, an end callback that arrives after the action has been left is
  // ignored.
  updateType = UPDATE_TYPE::None;
}

// Explore_ActionDash

void Explore_ActionDash::onCreate() {
  m_updateType = UPDATE_TYPE::None;
  m_concert_line = nullptr;
  m_perception_callback = {};
}

// The phases go from Wait for the camera, through Change for the rate, to Loop for the timed dash.
// ScriptWait holds the dash after the loop while symbol scripts are still running.
void Explore_ActionDash::Init() {
  // Must come before the camera call, since EventChangeAnimation accepts only this phase.
  m_updateType = UPDATE_TYPE::Wait;
  // A camera that cannot play the dash-in would never end it: then the dash sets off at once.
  if (!ChangeCameraAnimation(EXPLORE_CAMERA_ANIM::dashin,
                             bind(this, &Explore_ActionDash::EventChangeAnimation))) {
    EventChangeAnimation();
  }
  // The effect is created asynchronously, so the line is kept when it arrives, and Exit ends it.
  const auto keep_line = [this](Ref<SceneObject> line) {
    if (line) m_concert_line = line->getOrAddComponent<Explore_ConcertLine>();
  };
  EffectMgr::Instance()->create2DAsync("ef_Exp_DashLine", Global::ANCHOR::C, Global::LAYER::N, 0,
                                       bind(this, keep_line));
  m_reward_list.clear();
}

void Explore_ActionDash::EventChangeAnimation() {
  // Only the first call gets through, whether it comes from the camera or directly from Init.
  if (m_updateType != UPDATE_TYPE::Wait) return;
  m_updateType = UPDATE_TYPE::Change;
  // Without a rate control nobody would call EndCallback, so the timed part begins at once and the
  // dash animation is skipped.
  if (!ChangeRate(c_change_rate, c_change_sec, bind(this, &Explore_ActionDash::EndCallback))) {
    return EndCallback();
  }
  // Needs no callbacks, because the end of the rate change is what moves the dash on.
  ChangePlayerAnimation(ANIMATION_TYPE::dash, {}, {}, c_change_sec);
}

// Starts one timed dash. It is reached from the rate change for the first event and from NextEvent
// for the following ones, and both must have set the phase to Change.
void Explore_ActionDash::EndCallback() {
  if (m_updateType != UPDATE_TYPE::Change) return;
  // The event type is read when this fires, not when it is armed; for a following event NextEvent
  // raises the event count in between.
  m_perception_callback = bind(this, [this] {
    if (eventType() == EXPLORE_EVENT_TYPE::TREASUREBOX && event_mark())
      event_mark()->CallAnimation();
  });
  m_update_time = c_dash_sec;
  m_updateType = UPDATE_TYPE::Loop;
}

void Explore_ActionDash::Exec() {
  if (m_updateType != UPDATE_TYPE::Loop) return;
  if (m_update_time > 0) {
    m_update_time -= Time::delta();
    // The timer counts down, so the elapsed time is c_dash_sec minus what is left. With a dash of
    // 3 seconds and a perception of 1, the callback fires once 2 seconds or less remain.
    if (m_perception_callback && m_update_time <= c_dash_sec - c_perception_sec) {
      // Emptied as it is called, so it fires once for each dash.
      std::exchange(m_perception_callback, {})();
    }
    return;
  }
  switch (eventType()) {
    case EXPLORE_EVENT_TYPE::TREASUREBOX:
      ChangeAction(EXPLORE_STAGE_ACTION::Treasure);
      ChangeCameraAnimation(EXPLORE_CAMERA_ANIM::dashout);
      return;
    // The script has to be started first: NextEvent looks at the count of running scripts and then
    // moves on from the event whose reward the script takes.
    case EXPLORE_EVENT_TYPE::SYMBOL: ScriptSymbolGet(); return NextEvent();
    default: return NextEvent();
  }
}

// Another symbol is dashed to at once, even while scripts run; any other event, or the end, waits
// until they are over. With two symbols and then a treasure box, the dash goes on after the first
// symbol, and after the second it stays in ScriptWait until both scripts have ended.
// ScriptEndCallback then calls this again.
void Explore_ActionDash::NextEvent() {
  const EXPLORE_EVENT_TYPE next = nextEventType();
  if (next != EXPLORE_EVENT_TYPE::NONE) {
    if (next != EXPLORE_EVENT_TYPE::SYMBOL && m_symbol_count > 0) {
      m_updateType = UPDATE_TYPE::ScriptWait;
      return;
    }
    // EndCallback returns in any phase but Change, and the dash comes here from Loop or
    // ScriptWait.
    m_updateType = UPDATE_TYPE::Change;
    EndCallback();
    set_eventCount(eventCount() + 1);
    return;
  }
  if (m_symbol_count > 0) {
    m_updateType = UPDATE_TYPE::ScriptWait;
    return;
  }
  // Read before the change of action and written after it, so the result is the old count plus one
  // whatever the change does to it.
  const int32_t count = eventCount();
  ChangeAction(EXPLORE_STAGE_ACTION::End);
  set_eventCount(count + 1);
}

void Explore_ActionDash::Exit() {
  m_reward_list.clear();
  // Late callbacks of the camera and the rate change fail their phase checks from here on, and a
  // script that ends later only lowers its count.
  m_updateType = UPDATE_TYPE::None;
  if (const Ref<Explore_ConcertLine> line = std::exchange(m_concert_line, nullptr)) line->CallEnd();
}

// Only the first symbol of an event is used; null when there is no event information or no symbol
// in it.
const proto::ExploreEventSymbolInfo* Explore_ActionDash::symbol() const {
  const proto::ExploreEventInfo* info = eventInfo();
  return info && !info->symbols.empty() ? &info->symbols.front() : nullptr;
}

const proto::RewardInfo* Explore_ActionDash::reward() const {
  const proto::ExploreEventSymbolInfo* found = symbol();
  return found && !found->reward.empty() ? &found->reward.front() : nullptr;
}

std::string Explore_ActionDash::symbolScriptPath(REWARD_TYPE type) {
  switch (type) {
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK: return "script/explore/symbol_card";
    case REWARD_TYPE::COIN: return "script/explore/symbol_crystal";
    case REWARD_TYPE::SPHR: return "script/explore/symbol_sphr";
    default: return "script/explore/symbol_item";
  }
}

// Cards and spheres choose by the rank of their rarity: GOLD gives SYMBOL_CARD_EFF_03, SILVER
// SYMBOL_CARD_EFF_02 and every other rank SYMBOL_CARD_EFF_01. A reward missing from its table is
// ranked as RARITY::NULL_. Types without a case get the gold effect.
std::string_view Explore_ActionDash::symbolEffectName(const proto::RewardInfo& reward) {
  const auto byRank = [](CARD_RARITYRANK rank) {
    if (rank == CARD_RARITYRANK::GOLD) return SYMBOL_CARD_EFF_03;
    if (rank == CARD_RARITYRANK::SILVER) return SYMBOL_CARD_EFF_02;
    return SYMBOL_CARD_EFF_01;
  };
  switch (reward.type) {
    case REWARD_TYPE::EXP: return SYMBOL_EXP_EFF;
    case REWARD_TYPE::COIN: return SYMBOL_COIN_EFF;
    case REWARD_TYPE::BP: return SYMBOL_BP_EFF;
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK: {
      const auto row = CardDataContainer::Instance()->getCardCsvData(reward.reward_typeid);
      return byRank(CardMgr::convRarity2RarityRank(row ? RARITY(row->rarity) : RARITY::NULL_));
    }
    case REWARD_TYPE::SPHR: {
      const auto row = SphrContainer::Instance()->getData(reward.reward_typeid);
      return byRank(CardMgr::convRarity2RarityRank(row ? RARITY(row->rarity) : RARITY::NULL_));
    }
    default: return SYMBOL_GOLD_EFF;
  }
}

bool Explore_ActionDash::ScriptSymbolGet() {
  const proto::RewardInfo* found = reward();
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  // Returns before the count is raised, so an event without a reward leaves nothing to wait for.
  if (!found || !scripts) return false;
  const Ptr<ExploreScriptor> script =
      scripts->createScriptor<ExploreScriptor>("Explore_ScriptSymbol");
  // The script carries the index its reward is about to get, so this must precede the push_back.
  // For the third symbol the list holds 2 entries, the id is 2, and the reward then lands at index
  // 2.
  script->setValue(SCRIPT_REWARD_ID,
                   makePtr<ScriptorVariableInt>(static_cast<int32_t>(m_reward_list.size())));
  script->setValue(SCRIPT_ITEMNUM, makePtr<ScriptorVariableInt>(found->num));
  script->setValue(SCRIPT_REWARD_TYPE, makePtr<ScriptorVariableInt>(toInt(found->type)));
  // The list keeps its own copy, which the signals can still find after the dash has gone on to
  // another event.
  m_reward_list.push_back(*found);
  script->AddSignalFunc("PlayEffect", bind(this, &Explore_ActionDash::notifySignalPlayEffect));
  script->AddSignalFunc("AddReward", bind(this, &Explore_ActionDash::notifySignalAddReward));
  // Raised before the start, because a failed load may call ScriptEndCallback straight away.
  // Raised afterwards, the count would be held at 0 by that call and then go to 1, and the dash
  // would wait for a script that is already over.
  ++m_symbol_count;
  startEventScript(*script, symbolScriptPath(found->type),
                   bind(this, &Explore_ActionDash::ScriptEndCallback));
  return true;
}

void Explore_ActionDash::ScriptEndCallback(ScriptorBase&) {
  m_symbol_count = std::max(m_symbol_count - 1, 0);
  // Moves on only if the dash is held for scripts and this was the last one; during a timed dash
  // the end is merely counted.
  if (m_updateType == UPDATE_TYPE::ScriptWait && m_symbol_count == 0) NextEvent();
}

// Finds the reward by the id that ScriptSymbolGet stored. A script without the value, or an index
// outside the list, gives null. The pointer lasts only until the list is next added to or cleared,
// so it is for immediate use.
const proto::RewardInfo* Explore_ActionDash::scriptReward(ScriptorBase& scriptor) const {
  const auto value = scriptor.getValue<ScriptorVariableNumber>(SCRIPT_REWARD_ID);
  const int32_t index = value ? value->getInt() : -1;
  if (index < 0 || index >= std::ssize(m_reward_list)) return nullptr;
  return &m_reward_list.at(index);
}

void Explore_ActionDash::notifySignalPlayEffect(ScriptorBase& scriptor) {
  const proto::RewardInfo* found = scriptReward(scriptor);
  if (!found) return;
  const auto link = [](Ref<SceneObject> effect) {
    // The effect arrives later, so the stage is looked up then and may be gone.
    if (const Ref<Explore_StageAction> explore = stage()) explore->LinkPlayerEffect(effect);
  };
  EffectMgr::Instance()->create3DAsync(symbolEffectName(*found), Ref<SceneObject>(), 0,
                                       bind(this, link));
}

// The reward is handed over when the script signals it, not when the symbol is reached.
void Explore_ActionDash::notifySignalAddReward(ScriptorBase& scriptor) {
  if (const proto::RewardInfo* found = scriptReward(scriptor)) AddReward(*found);
}

// Explore_ActionEnd

void Explore_ActionEnd::Init() {
  // The result follows whether or not the standing animation started, since the flag is ignored.
  ChangePlayerAnimation(ANIMATION_TYPE::stand, bind(this, [this](bool) {
                          stopRandAnim(false);
                          ChangeAction(EXPLORE_STAGE_ACTION::Result);
                        }));
}

// Explore_ActionResult

void Explore_ActionResult::Init() {
  // Without the manager nothing is sent, and the action does nothing further by itself.
  if (const Ref<ExploreMgr> explores = exploreMgrIfAny()) explores->ExploreEndSend();
}

}  // namespace Explore
