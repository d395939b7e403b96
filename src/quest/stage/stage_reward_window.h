#pragma once

#include "decks/select/deck_list.h"
#include "engine/widgets/label.h"
#include "gacha/windows/reward_info_opener.h"
#include "net/api/quest/stage_quest.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

// The reward goals of the chosen stage's boss: for felling it, or for the points gained against it.
class StageInfoRewardWindow : public ui::cmn::CmnWindowBase {
 public:
  enum class TYPE { CLEAR, ATTACK };

  using CmnWindowBase::Open;
  void OpenAndSetInfo(TYPE reward_type);
  TYPE _reward_type() const { return m_reward_type; }
  Ref<ui::decksl::DeckList> _list() const { return m_reward_list; }
  // The details of one reward, which a long press on it asks for.
  void OnOpenInfoWindow(const proto::RewardInfo& reward_info) { m_info.open(reward_info); }
  bool NotifyBack() override { return m_info.notifyBack() || CmnWindowBase::NotifyBack(); }

 private:
  void OnClickClose() { Close(); }

  Ref<SceneObject> m_scale_obj;
  Ref<Label> m_title_label;
  Ref<Label> m_comment_label;
  Ref<Label> m_required_pt_label;
  Ref<ui::decksl::DeckList> m_reward_list;
  TYPE m_reward_type = TYPE::CLEAR;
  RewardInfoOpener m_info{ui::cardinfo::CardInfoWindow::DECIDEBTN_TYPE::NONE};
  COMPONENT(StageInfoRewardWindow, CmnWindowBase,
            BIND(m_scale_obj, m_title_label, m_comment_label, m_required_pt_label, m_reward_list),
            HANDLERS(OnClickClose));
};

// One goal: its points, whether it is reached, and up to four rewards.
// A tap on a reward does nothing; holding it shows its details.
class StageInfoRewardWindowListItem : public ui::common::DynamicListItem {
 public:
  bool updateItem() override;
  void SetAchievementPt(int32_t pt, bool is_achieved);
  void SetReward(const std::vector<proto::RewardInfo>& rewards);
  void notifyScroll() override;
  void onFirstFrame() override;
  // The reward that slot `idx` shows, if any.
  const std::optional<proto::RewardInfo>& _reward_info(int32_t idx) const {
    return m_rewards.at(idx);
  }

 private:
  void OnClick(int32_t) {}
  void OnLongPress(int32_t idx);

  Ref<Label> m_achievement_pt_label;
  Ref<SceneObject> m_get_sprite;
  std::vector<Ref<ui::common::RewardIcon>> m_reward_icons;
  std::vector<Ref<SceneObject>> m_reward_frames;
  std::vector<Ref<ui::decksl::DeckListItemTouchControl>> m_touch_controls;
  std::vector<std::optional<proto::RewardInfo>> m_rewards;
  COMPONENT(StageInfoRewardWindowListItem, DynamicListItem,
            BIND(m_achievement_pt_label, m_get_sprite, m_reward_icons, m_reward_frames,
                 m_touch_controls));
};

// After a battle of the stage quest: the point goals that it reached, with their rewards. Closing
// it says first when the rewards went to the present box.
class StageRewardWindow : public ui::cmn::CmnWindowBase {
 public:
  // From the result of the last battle.
  void OpenAndSetInfo();
  const std::vector<proto::StageQuestAttackResultRewardInfo>& attack_rewards() const {
    return m_attack_rewards;
  }

 private:
  void OnClickClose();

  Ref<SceneObject> m_scale_obj;
  Ref<Label> m_title_label;
  Ref<Label> m_comment_label;
  Ref<ui::common::DynamicList> m_reward_list;
  std::vector<proto::StageQuestAttackResultRewardInfo> m_attack_rewards;
  bool m_is_send_present = false;
  bool m_is_closing = false;
  COMPONENT(StageRewardWindow, CmnWindowBase,
            BIND(m_scale_obj, m_title_label, m_comment_label, m_reward_list),
            HANDLERS(OnClickClose));
};

// One goal that the battle reached: its points and up to four rewards.
class StageRewardWindowListItem : public ui::common::DynamicListItem {
 public:
  bool updateItem() override;
  void SetAchievementPt(int32_t pt);
  void SetReward(const std::vector<proto::ResultRewardInfo>& rewards);

 private:
  Ref<Label> m_achievement_pt_label;
  std::vector<Ref<ui::common::RewardIcon>> m_reward_icons;
  std::vector<Ref<SceneObject>> m_reward_frames;
  std::vector<Ref<Label>> m_num_labels;
  COMPONENT(StageRewardWindowListItem, DynamicListItem,
            BIND(m_achievement_pt_label, m_reward_icons, m_reward_frames, m_num_labels));
};
