#pragma once

#include "story/explore/explore_stage_action.h"

class ScriptorBase;

namespace Explore {

class Explore_ConcertLine;

// One of the stage's actions. It reaches the stage, the camera, the manager and the sound through
// these, each of which answers a fixed default when its target does not exist, so that the flow
// goes on instead of waiting.
class Explore_ActionBase : public Object {
 public:
  using ANIMATION_TYPE = Explore_StageAction::ANIMATION_TYPE;
  using StartCallback = Explore_StageAction::StartCallback;

  static constexpr float break_change_sec = 0.3f;
  static constexpr std::string_view SCRIPT_LEADER_ID = "leader_id";
  static constexpr std::string_view SCRIPT_LEADER_COMMENT = "leader_comment";
  static constexpr std::string_view SCRIPT_EVENT_VOICE = "event_voice";

  ~Explore_ActionBase() override = default;

  // Asks the stage for the next action: a run towards the next event, or the end.
  virtual bool ChangeActionEventEnd();
  // The creation step, which the stage runs right after construction.
  virtual void onCreate() {}
  virtual void Init() {}
  virtual void Exec() {}
  virtual void Exit() {}
  // The end of the dash-in camera move, or an animation event of the commander.
  virtual void EventChangeAnimation() {}

  EXPLORE_STAGE_ACTION old_action_type() const;
  Ref<AnimationRateControl> animationRate() const;
  int32_t eventCount() const;
  void set_eventCount(int32_t count) const;
  const proto::ExploreEventInfo* eventInfo() const;
  EXPLORE_EVENT_TYPE eventType() const;
  EXPLORE_EVENT_TYPE nextEventType() const;
  Ref<Explore_NPCMsgWindow> npc_msgwindow() const;
  Ref<Explore_EventMark> event_mark() const;

  bool ChangeRate(float rate, float sec, Action callback = {}) const;
  bool stopRandAnim(bool is_break) const { return ChangeRate(0, is_break ? break_change_sec : 0); }
  bool ChangeAction(EXPLORE_STAGE_ACTION action) const;
  ANIMATION_TYPE GetPlayerAnimation() const;
  void ChangePlayerAnimation(ANIMATION_TYPE anim, StartCallback start_callback = {},
                             Action end_callback = {}, float fade_time = 0) const;
  void StopPlayerAnimation() const;
  EXPLORE_CAMERA_ANIM GetCameraAnimation() const;
  bool ChangeCameraAnimation(EXPLORE_CAMERA_ANIM anim, Action callback = {}) const;
  bool SetActiveCameraFade(bool is_active) const;
  bool AddReward(const proto::RewardInfo& reward) const;
  void SetInOutActive(IN_OUT_TYPE type, bool is_active) const;
  void ChangeInOut(IN_OUT_TYPE type, IN_OUT_ANIMATION anim) const;
  bool SetInputCallback(Action callback) const;
  bool SetTouchCallback(Action callback) const;
  bool PlaySE(int32_t id) const;
  bool PlayVoice(int32_t id) const;

 protected:
  static void changeRateOf(AnimationRateControl& control, float rate, float sec, Action callback);
  // Loads and starts an event script. One whose file cannot be read ends at once, so that the
  // stage goes on.
  static void startEventScript(ScriptorBase& script, const std::string& path,
                               Callback<void(ScriptorBase&)> on_end);
};

// The opening run; the base of the tutorial and leader-start actions.
class Explore_ActionStart : public Explore_ActionBase {
 public:
  bool ChangeActionEventEnd() override;
  void Init() override;
  virtual void EndCallback();
};

// Runs until it is time to dash.
class Explore_ActionRun : public Explore_ActionBase {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, Change, Loop, None);
  static constexpr float change_dash_delay_sec = 0.8f;
  static constexpr float change_rate = 1.0f;
  static constexpr float change_sec = 0.1f;

  bool ChangeActionEventEnd() override;
  void onCreate() override { updateType = UPDATE_TYPE::None; }
  void Init() override;
  void Exec() override;
  void Exit() override;
  void ChangeUpdate(UPDATE_TYPE type) { updateType = type; }
  UPDATE_TYPE update_type() const { return updateType; }

 private:
  void EndCallback();

  UPDATE_TYPE updateType = UPDATE_TYPE::None;
  Callback<bool()> update_callback;
  float update_delay = 0;
};

// Dashes from event to event. A symbol's script runs alongside the next dash, and a treasure or
// the end waits until every symbol script has ended.
class Explore_ActionDash : public Explore_ActionBase {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, Wait, Change, Loop, ScriptWait, None);
  static constexpr float c_change_rate = 2.0f;
  static constexpr float c_change_sec = 0.25f;
  static constexpr float c_dash_sec = 1.0f;
  static constexpr float c_perception_sec = 0.8f;
  static constexpr std::string_view SCRIPT_REWARD_ID = "reward_id";
  static constexpr std::string_view SCRIPT_ITEMNUM = "item_num";
  static constexpr std::string_view SCRIPT_REWARD_TYPE = "reward_type";
  static constexpr std::string_view SYMBOL_GOLD_EFF = "ef_Exp_EventSymbolGold";
  static constexpr std::string_view SYMBOL_COIN_EFF = "ef_Exp_EventSymbolCrystal00";
  static constexpr std::string_view SYMBOL_BP_EFF = "ef_Exp_EventSymbolBp";
  static constexpr std::string_view SYMBOL_EXP_EFF = "ef_Exp_EventSymbolExp";
  static constexpr std::string_view SYMBOL_CARD_EFF_01 = "ef_Exp_EventSymbolCard00";
  static constexpr std::string_view SYMBOL_CARD_EFF_02 = "ef_Exp_EventSymbolCard01";
  static constexpr std::string_view SYMBOL_CARD_EFF_03 = "ef_Exp_EventSymbolCard02";

  void onCreate() override;
  void Init() override;
  void Exec() override;
  void Exit() override;
  void EventChangeAnimation() override;
  void ChangeUpdate(UPDATE_TYPE type) { m_updateType = type; }
  UPDATE_TYPE update_type() const { return m_updateType; }
  int32_t symbol_count() const { return m_symbol_count; }
  const std::vector<proto::RewardInfo>& reward_list() const { return m_reward_list; }

  const proto::ExploreEventSymbolInfo* symbol() const;
  const proto::RewardInfo* reward() const;
  // The symbol script of a reward, and the effect that shows it.
  static std::string symbolScriptPath(REWARD_TYPE type);
  static std::string_view symbolEffectName(const proto::RewardInfo& reward);

 private:
  void EndCallback();
  void NextEvent();
  bool ScriptSymbolGet();
  void ScriptEndCallback(ScriptorBase& scriptor);
  void notifySignalPlayEffect(ScriptorBase& scriptor);
  void notifySignalAddReward(ScriptorBase& scriptor);
  // Nothing when the script hands back an index that names no reward of this dash.
  const proto::RewardInfo* scriptReward(ScriptorBase& scriptor) const;

  float m_update_time = 0;
  UPDATE_TYPE m_updateType = UPDATE_TYPE::None;
  Ref<Explore_ConcertLine> m_concert_line;
  Action m_perception_callback;
  std::vector<proto::RewardInfo> m_reward_list;
  int32_t m_symbol_count = 0;
};

// Stops the commander.
class Explore_ActionEnd : public Explore_ActionBase {
 public:
  void Init() override;
  void EndCallback() { ChangeAction(EXPLORE_STAGE_ACTION::Result); }
};

// Sends the end request; its reply changes the scene.
class Explore_ActionResult : public Explore_ActionBase {
 public:
  void Init() override;
};

}  // namespace Explore
