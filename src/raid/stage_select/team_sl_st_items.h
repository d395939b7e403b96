/*
 * Declares the rows of the boss selection: a banner for a boss group, a row for a boss or story,
 * and the star display that a boss's row carries. Both row types are picker items that know their
 * place by m_index and fetch the record behind it when needed, so what they store is mainly bound
 * widgets and the last drawn state. A boss's row passes its first challenge record to the star
 * display.
 */
#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/boss.h"
#include "raid/manager/team_bt_boss_data.h"
#include "shared/singleton/ozm_component.h"
#include "ui/lists/dynamic_picker.h"

// Forward declarations are enough for the Ref members below; the lists' header is included where
// their methods are called.
class TeamSlStLItemList;
class TeamSlStMItemList;

// A boss's challenges: a "new" mark while they are unseen, else a star for each, lit once cleared.
class TeamSlStChallengeProgressIcon : public OZMComponent {
 public:
  static constexpr std::string_view PROGRESS_ICON_SPRITE_NAME_FMT = "TeamSlSt_Star_{:02d}";

  void onCreate() override;
  void updateIcon(const proto::ChallengeProgress& progress);
  void adjustPos();

 private:
  float starWidth() const;

  Ref<SceneObject> newIcon;
  Ref<SceneObject> progressIcon;
  // One star, whose width sets the row's; the first of the row where the template names none.
  Ref<Sprite> TargetSprite;
  // Sprite i pairs with bit i of the progress's state_bit, so the bound order matters.
  std::vector<Ref<Sprite>> spriteNum;
  // The step from the start of one star to the start of the next, not the gap between two.
  float spaceWidth = 24;
  // The row's width with all its stars, set once in onCreate and left at 0 if no sprites are
  // bound.
  float maxWitdh = 0;
  int32_t challengeCnt = 0;
  Vec3 basePos{};
  COMPONENT(TeamSlStChallengeProgressIcon, OZMComponent,
            BIND(newIcon, progressIcon, spriteNum, spaceWidth), BIND_OPTIONAL(TargetSprite));
};

// A boss group of the current tab, as a banner.
class TeamSlStLItemPickerItem : public ui::common::DynamicPickerItem {
 public:
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;
  void notifyClick(bool b) override;
  void notifyScroll() override;
  bool updateItem() override;
  void SetRemainingTimeMsg();

 private:
  const TeamBtBossData* data() const;
  void updateNormalItem(const TeamBtBossData& data);
  void updateScheduleItem(const TeamBtBossData& data);
  void SetBaseSprite();
  void SetBeginingTimeMsg();
  // Points at the main event's groups while the beginner's quest asks for them.
  void SetQuestGuide(const TeamBtBossData& entry);
  const std::vector<Ref<Sprite>>& tutorialSprites();

  Ref<SceneObject> m_new_sprite;
  Ref<Sprite> m_base_sprite;
  Ref<SceneObject> m_clear_sprite;
  Ref<Sprite> m_stage_type_icon_sprite;
  Ref<Label> m_name_label;
  Ref<Label> m_time_label;
  Ref<Sprite> m_lock_sprite;
  Ref<SceneObject> m_reserved_icon;
  Ref<Label> m_recommend_label;
  Ref<Sprite> m_dravel_limit_sprite;
  // Found among the parents in onFirstFrame, so it is null before that and is checked before use.
  Ref<TeamSlStLItemList> m_admin;
  Ref<SceneObject> m_tutorial;
  std::vector<Ref<Sprite>> m_tutorialSprites;
  std::vector<Ref<Sprite>> m_bonusIcons;
  std::vector<Ref<Sprite>> decoration;
  // The state and kind last written into the frame's name; -1 makes the next SetBaseSprite write
  // it again.
  int32_t m_base_sprite_idx = -1;
  int32_t m_base_sprite_type_idx = -1;
  COMPONENT(TeamSlStLItemPickerItem, DynamicPickerItem,
            BIND(m_new_sprite, m_base_sprite, m_clear_sprite, m_stage_type_icon_sprite,
                 m_name_label, m_time_label, m_lock_sprite, m_reserved_icon, m_bonusIcons,
                 decoration),
            BIND_OPTIONAL(m_recommend_label, m_dravel_limit_sprite, m_tutorial));
};

// A boss or a team battle story of the selected group.
class TeamSlStMItemPickerItem : public ui::common::DynamicPickerItem {
 public:
  // The values are positions in rouleObj. A new rule has to take the same place there and in the
  // flags built by UpdateBossInfo, and sizeof_RULE_TYPE has to grow with it.
  enum class RULE_TYPE { MY_DECK, TURN, CONTINUE };
  static constexpr int32_t sizeof_RULE_TYPE = 3;

  void onCreate() override;
  void onFrame() override;
  void notifyClick(bool b) override;
  void notifyScroll() override;
  bool updateItem() override;
  void notifySelect(bool b) override;
  void OnClickStageInfo();
  void onEdit();

 private:
  int32_t id() const;
  const proto::TeamBattleBossInfo* boss() const;
  const proto::StoryTeamBattleInfo* story() const;
  void UpdateBossInfo(const proto::TeamBattleBossInfo& boss);
  void UpdateStoryInfo(const proto::StoryTeamBattleInfo& story);
  void SetBaseSprite();
  void SetRemainingTimeText();
  void SetLockInfo(const proto::StoryTeamBattleInfo* story);
  void SetLockInfo(const proto::TeamBattleBossInfo* boss);
  void SelectStory();

  Ref<SceneObject> m_new_sprite;
  Ref<Sprite> m_base_sprite;
  Ref<Sprite> m_story_base_sprite;
  Ref<SceneObject> m_clear_sprite;
  Ref<Label> m_use_bp_label;
  Ref<Label> m_difficlty_label;
  Ref<Sprite> m_lock_sprite;
  Ref<SceneObject> m_remaining_time_obj;
  Ref<Label> m_remaining_time_label;
  Ref<SceneObject> m_boss_obj;
  // What a story's row shows where a boss's row has its cost and badges.
  Ref<SceneObject> m_story_obj;
  Ref<TeamSlStChallengeProgressIcon> m_challengeProgressIcon;
  std::vector<Ref<SceneObject>> rouleObj;
  Ref<Label> turnLabel;
  Ref<SceneObject> btnLockInfoBtn;
  Ref<Sprite> m_unopened_sprite;
  Ref<TeamSlStMItemList> m_parent_list;
  // The badges' starting positions, used as slots that the visible badges fill from the front.
  std::array<Vec3, sizeof_RULE_TYPE> defaultPos{};
  int32_t m_base_sprite_idx = -1;
  // Refreshed by updateItem through the parent list; it tells whether id() names a story or a
  // boss.
  bool m_is_story = false;
  // Set by SetLockInfo from is_lock and read by notifyClick to refuse the tap.
  bool isLock = false;
  COMPONENT(TeamSlStMItemPickerItem, DynamicPickerItem,
            BIND(m_new_sprite, m_base_sprite, m_story_base_sprite, m_clear_sprite, m_use_bp_label,
                 m_difficlty_label, m_lock_sprite, m_remaining_time_obj, m_remaining_time_label,
                 m_boss_obj, m_challengeProgressIcon, rouleObj, turnLabel, btnLockInfoBtn),
            BIND_OPTIONAL(m_unopened_sprite, m_story_obj), HANDLERS(OnClickStageInfo, onEdit));
};
