#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/records/boss.h"
#include "quest/stage/stage_reward_window.h"
#include "raid/stage_select/team_sl_st_drop_info_window.h"
#include "raid/stage_select/team_sl_st_items.h"
#include "raid/stage_select/team_sl_st_windows.h"
#include "shop/windows/cmn_window_item_use.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

class Scriptor;

// The difficulties of the chosen stage's boss, and the stories of its group.
class StageInfoDifficulty : public UI_InOutObject {
 public:
  void SetData();
  bool IsStory(int32_t idx) const;
  int32_t GetID(int32_t idx) const { return m_sort_list.at(idx); }
  int32_t count() const { return static_cast<int32_t>(m_sort_list.size()); }
  void updateListItem() { m_difficulty_list->updateItems(); }

 private:
  Ref<ui::common::DynamicPicker> m_difficulty_list;
  // Boss ids and story ids, the largest first.
  std::vector<int32_t> m_sort_list;
  COMPONENT(StageInfoDifficulty, UI_InOutObject, BIND(m_difficulty_list));
};

class StageInfoDifficultyListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void notifyClick(bool b) override;
  void notifySelect(bool b) override;
  static const proto::TeamBattleBossGroupInfo* GetBossGroupInfo();

 private:
  void UpdateStoryInfo(const proto::StoryTeamBattleInfo& story_info);
  void UpdateBossInfo(const proto::TeamBattleBossInfo& boss_info);
  void SelectStory();
  static void startStory(int32_t story_teambattleid);
  void OnClickStageInfo();
  void notifyScroll() override;
  // The background follows the selection: its sprite name ends in the selection's digit.
  void SetBaseSprite();
  Ref<StageInfoDifficulty> parentList() const;

  Ref<Label> m_difficulty_label;
  Ref<Label> m_cost_label;
  Ref<SceneObject> m_new_obj;
  Ref<SceneObject> m_clear_obj;
  Ref<SceneObject> m_key_obj;
  Ref<SceneObject> m_boss_obj;
  Ref<SceneObject> m_story_obj;
  Ref<Sprite> m_bg_sprite;
  Ref<Sprite> m_story_bg_sprite;
  int32_t m_bg_sprite_idx = -1;
  std::vector<Ref<SceneObject>> rouleObj;
  Ref<Label> turnLabel;
  Ref<TeamSlStChallengeProgressIcon> m_challengeProgressIcon;
  std::vector<Vec3> defaultPos;
  bool m_is_story = false;
  COMPONENT(StageInfoDifficultyListItem, DynamicPickerItem,
            BIND(m_difficulty_label, m_cost_label, m_new_obj, m_clear_obj, m_key_obj, m_boss_obj,
                 m_story_obj, m_bg_sprite, m_story_bg_sprite, rouleObj, turnLabel,
                 m_challengeProgressIcon),
            HANDLERS(OnClickStageInfo));
};

// The boss of the chosen stage, its felling reward and its point rewards, and the bonuses that its
// group brings now: a block for each.
class StageInfoInfo : public UI_InOutObject {
 public:
  // The boss: its group's name and picture, the stage's mark, what is left of its HP, and the
  // points gained against it.
  class StageInfo : public OZMComponent {
   public:
    void SetData();

   private:
    Ref<Label> m_name_label;
    Ref<TextureWidget> m_stage_tex;
    Ref<ui::common::NumberTipSpriteLong> m_stage_num;
    Ref<SceneObject> m_stage_obj;
    Ref<SceneObject> m_boss_obj;
    Ref<SceneObject> m_extra_obj;
    Ref<ui::common::BarBase> m_hp_bar;
    Ref<Label> m_hp_par_label;
    Ref<Label> m_point_label;
    Ref<SceneObject> m_fall_sprite;
    COMPONENT(StageInfoInfo::StageInfo, OZMComponent,
              BIND(m_name_label, m_stage_tex, m_stage_num, m_stage_obj, m_boss_obj, m_extra_obj,
                   m_hp_bar, m_point_label, m_fall_sprite),
              BIND_OPTIONAL(m_hp_par_label));
  };

  // What felling the boss brings, and whether its points have earned it.
  class FallRewardInfo : public OZMComponent {
   public:
    void SetData();

   private:
    Ref<Label> m_desc_label;
    Ref<Label> m_conditions_label;
    Ref<SceneObject> m_achievement_sprite;
    COMPONENT(StageInfoInfo::FallRewardInfo, OZMComponent,
              BIND(m_desc_label, m_conditions_label, m_achievement_sprite));
  };

  // The next point goal, or that every one is reached.
  class OrbitingRewardInfo : public OZMComponent {
   public:
    void SetData();

   private:
    Ref<Label> m_conditions_label;
    Ref<Label> m_point_label;
    Ref<SceneObject> m_achievement_sprite;
    COMPONENT(StageInfoInfo::OrbitingRewardInfo, OZMComponent,
              BIND(m_conditions_label, m_point_label, m_achievement_sprite));
  };

  // A mark for each bonus that the boss's group brings now.
  class BonusTimeInfos : public OZMComponent {
   public:
    void SetData();

   private:
    std::vector<Ref<Sprite>> bonusIcons;
    std::vector<Ref<Label>> bonusLabels;
    COMPONENT(StageInfoInfo::BonusTimeInfos, OZMComponent, BIND(bonusIcons, bonusLabels));
  };

  void SetData();
  void OpenWindow(int32_t reward_type);

 private:
  void OnClickFallReward() { OpenWindow(0); }
  void OnClickOrbitingReward() { OpenWindow(1); }

  Ref<StageInfo> m_stage_info;
  Ref<FallRewardInfo> m_fall_reward_info;
  Ref<OrbitingRewardInfo> m_orbitin_reward_info;
  Ref<BonusTimeInfos> bonusTimeInfo;
  LazyWindow<StageInfoRewardWindow> m_reward_window{"Stage_RewardWindow"};
  COMPONENT(StageInfoInfo, UI_InOutObject,
            BIND(m_stage_info, m_fall_reward_info, m_orbitin_reward_info, bonusTimeInfo),
            HANDLERS(OnClickFallReward, OnClickOrbitingReward));
};

// Names the stages to clear before a locked one opens.
class StageInfoLockInfo : public OZMComponent {
 public:
  void SetData();

 private:
  Ref<Label> m_conditions_label;
  COMPONENT(StageInfoLockInfo, OZMComponent, BIND(m_conditions_label));
};

// The page of the chosen stage: its boss and rewards, and its difficulties to choose from.
class StageInfo : public TSceneBaseBehaviourSingleton<StageInfo> {
 public:
  void Initialize();
  void SetData();
  void Open();
  void Close();
  bool _is_open() const { return m_is_open; }
  void SelectDifficulty(int32_t id, bool is_click);
  void OpenStageInfoWindow(const proto::TeamBattleBossInfo& boss_info);
  void OpenDefeatRankingWindow();
  void OpenChallengeConfirmWindow(Action close_callback);
  // The boss's challenges have been seen: they are no longer marked new. Returns the boss as now
  // shown.
  proto::TeamBattleBossInfo SeenChallenges(proto::TeamBattleBossInfo boss_info);

  void onDestroyed() override;

 private:
  void OnBack();

  Ref<UI_InOutBtn> m_back_btn;
  Ref<StageInfoDifficulty> m_difficulty;
  Ref<StageInfoInfo> m_info;
  Ref<StageInfoLockInfo> m_lock_info;
  LazyWindow<ui::cmn::CmnWindowItemUse> m_item_use_window{"Cmn_WindowItemUse"};
  LazyWindow<TeamSlStDropInfoWindow> m_stage_info_window{"TeamSlSt_StageInfo"};
  LazyWindow<TeamSlStDefeatRankingWindow> m_defeat_ranking_window{"TeamSlSt_DefeatRanking"};
  Ptr<Scriptor> tutorialScript;
  bool m_is_open = false;
  COMPONENT(StageInfo, SceneBaseBehaviour, BIND(m_back_btn, m_difficulty, m_info, m_lock_info));
};
