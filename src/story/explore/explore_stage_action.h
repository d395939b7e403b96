#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "models/motion/model_data.h"
#include "story/explore/explore_mgr.h"
#include "story/explore/explore_types.h"

class AnimationRateControl;
class ModelControlBase;

namespace ui::common {
class TouchScreen;
}

namespace Explore {

class Explore_ActionBase;
class Explore_GetItemSet;
class Explore_EventMark;
class Explore_InOut;
class Explore_NPCMsgWindow;

// The explore stage: the field, the commander and the camera, and the actions that take turns
// running the explore, one at a time. Each action decides where to go next; the stage carries it
// out. While the manager waits for a reply, the views of the run answer their defaults.
class Explore_StageAction : public TSceneBaseBehaviourSingleton<Explore_StageAction> {
 public:
  using ANIMATION_TYPE = ModelCmnAnimData::ANIMATION_TYPE;
  using StartCallback = Callback<void(bool started)>;

  static constexpr Vec3 PLAYER_POS{-2.5f, 0.2f, 6.3f};
  static constexpr Vec3 PLAYER_SCALE{1, 1, 1};
  // A turn about the world's up axis, in degrees.
  static constexpr Vec3 PLAYER_ROT{0, 270, 0};
  static constexpr int32_t DEFAULT_MAP_ID = 1000;

  Explore_StageAction();
  ~Explore_StageAction() override;

  // The run, through the manager.
  const proto::ExploreStartReceiveData* enter_data() const;
  DRAVEL_TYPE draval_type() const;
  int32_t costume_id() const;
  int32_t eventCount() const;
  void set_eventCount(int32_t count);
  int32_t eventCountMax() const;
  const proto::ExploreEventInfo* eventInfo() const;
  const proto::ExploreEventInfo* nextEventInfo() const;
  EXPLORE_EVENT_TYPE eventType() const { return ExploreMgr::GetEventType(eventInfo()); }
  EXPLORE_EVENT_TYPE nextEventType() const { return ExploreMgr::GetEventType(nextEventInfo()); }

  Ref<Explore_NPCMsgWindow> npc_msgwindow() const { return m_npc_msgwindow; }
  Ref<Explore_EventMark> event_mark() const { return m_event_mark; }
  Ref<Explore_GetItemSet> get_item() const { return m_get_item; }
  EXPLORE_STAGE_ACTION action_type() const { return m_action_type; }
  EXPLORE_STAGE_ACTION old_action_type() const { return m_old_action_type; }
  std::vector<std::unique_ptr<Explore_ActionBase>>& actionList();
  Ref<AnimationRateControl> animationRate();
  const std::vector<Ref<Explore_InOut>>& inoutList();
  Ref<ui::common::TouchScreen> touch_screen();
  const Action& touch_callback() const { return m_touch_callback; }
  void set_touch_callback(Action callback);
  const Action& input_callback() const { return m_input_callback; }
  void set_input_callback(Action callback) { m_input_callback = std::move(callback); }
  const std::vector<std::string>& bind_list() const { return m_bind_list; }

  void ChangeAction(EXPLORE_STAGE_ACTION type);
  ANIMATION_TYPE GetPlayerAnimation() const;
  void ChangePlayerAnimation(ANIMATION_TYPE anim, StartCallback start_callback = {},
                             Action end_callback = {}, float fade_time = 0);
  void StopPlayerAnimation();
  void LinkPlayerEffect(Ref<SceneObject> effect) const;
  void SetInOutActive(IN_OUT_TYPE type, bool is_active);
  void ChangeInOut(IN_OUT_TYPE type, IN_OUT_ANIMATION anim);
  void TouchNext();
  void InputNext();
  void EventChangeAnimation();

  // The commander's voice archive of a run.
  static std::string dravelVoiceArchive(int32_t costume_id, DRAVEL_TYPE type);
  // The field map of a start record, by the stage's map row.
  static int32_t fieldMapId(const ExploreStageMapCsvData* row, int32_t floor_rarity);

  void onCreate() override;
  void onDestroyed() override;
  void notifyChangeScene() override;

 protected:
  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

 private:
  void SettingStart(Action end_callback);
  void CreateMap(Action next);
  void CreatePlayer(Callback<void(bool)> next);
  void SettingVoice(Action callback);
  void SettingCamera();
  template <class T>
  void makeAction(EXPLORE_STAGE_ACTION slot);
  Ref<ExploreMgr> exploreMgr() const;

  Ref<Explore_NPCMsgWindow> m_npc_msgwindow;
  Ref<Explore_EventMark> m_event_mark;
  Ref<Explore_GetItemSet> m_get_item;
  Ref<ModelControlBase> m_player;
  EXPLORE_STAGE_ACTION m_action_type = EXPLORE_STAGE_ACTION::None;
  EXPLORE_STAGE_ACTION m_old_action_type = EXPLORE_STAGE_ACTION::None;
  std::optional<std::vector<std::unique_ptr<Explore_ActionBase>>> m_actionList;
  Ref<AnimationRateControl> m_animationRate;
  std::optional<std::vector<Ref<Explore_InOut>>> m_inoutList;
  Ref<ui::common::TouchScreen> m_touch_screen;
  Action m_touch_callback;
  Action m_input_callback;
  std::vector<std::string> m_bind_list;
  COMPONENT(Explore_StageAction, SceneBaseBehaviour,
            BIND_OPTIONAL(m_npc_msgwindow, m_event_mark, m_get_item));
};

}  // namespace Explore
