#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/raid/boss_details.h"
#include "shared/global/date_time.h"
#include "shared/singleton/singleton.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

// What the challenge list needs of the screens that it is opened from.
struct ChallengeHost {
  // The challenges of the boss that was last asked about, while the team battle manager lives.
  static inline Callback<Ptr<proto::ChallengeShowReceiveData>()> show_data;
  // Set for as long as the stage select scene lives; without it the list is shown over a battle.
  static inline Callback<void(const proto::RewardInfo&)> open_reward_window;
  // Bound by the pause window while it lives: opens it again over the battle.
  static inline Action reopen_pause_window;

  static bool isInStageSelect() { return static_cast<bool>(open_reward_window); }
  // Nothing outside the list.
  static std::optional<proto::ChallengeInfo> challengeAt(int32_t index);
};

namespace ui::cmn {

// Lists the challenges of a boss: "Cmn_ChallengeConfirmWindow". It does not open without them.
class CmnChallengeConfirmWindow
    : public TPlacedSingleton<CmnChallengeConfirmWindow, CmnWindowBase> {
 public:
  static constexpr float BATTLE_CONF_WINDOW_POS_Z = -350;

  // Its handlers run once, at the next close.
  Event<> onCloseCallback;

  void OnClickClose() { Close(); }

 private:
  std::string_view InAnimationName() const override;
  std::string_view OutAnimationName() const override;
  bool DoInitialize() override;
  bool IsCanOpen() override { return static_cast<bool>(ChallengeHost::show_data()); }
  void DoOpen() override;
  void DoClose() override;
  void DoNotifyBack() override { Close(); }

  Ref<SceneObject> windowObject;
  Ref<common::DynamicList> challengeList;
  Vec3 defaultPos;
  COMPONENT(CmnChallengeConfirmWindow, CmnWindowBase, BIND(windowObject, challengeList),
            HANDLERS(OnClickClose));
};

}  // namespace ui::cmn

// A reward of a challenge. Holding it opens its details, in the stage select scene.
class CmnChallengeConfirmRewardIcon : public ui::common::RewardIcon {
 public:
  void onFrame() override;
  void onDisabled() override { m_pressed_at.reset(); }

 private:
  void OnPress(bool is_down);
  // The list scrolls instead.
  void OnDrag() { m_pressed_at.reset(); }

  std::optional<double> m_pressed_at;
  COMPONENT(CmnChallengeConfirmRewardIcon, RewardIcon, HANDLERS(OnPress, OnDrag));
};

// One challenge, with its rewards and the time that is left for it.
class CmnChallengeConfirmListItem : public ui::common::DynamicListItem {
 public:
  // The challenge's number, then 0 when it is cleared and 1 when not.
  static constexpr std::string_view CHALLENGE_NUMBER_SPRITE_FMT = "Cmn_ChallengeStar_{0:d2}_{1:d2}";

  void setChallengeData(const proto::ChallengeInfo& info);
  void updateLimitTimeText();

  bool updateItem() override;
  void onFrame() override;

 private:
  void showRewards(std::span<const proto::RewardInfo> rewards);

  Ref<Label> challengeNameLbl;
  Ref<Sprite> challengeNumberIcon;
  Ref<SceneObject> clearIcon;
  Ref<Label> progressLbl;
  Ref<Label> limitTimeLbl;
  std::vector<Ref<CmnChallengeConfirmRewardIcon>> rewardIcons;
  std::vector<Ref<Sprite>> rewardIconBaseSprites;
  bool m_is_timeout = false;
  DateTime m_next_update_time;
  COMPONENT(CmnChallengeConfirmListItem, DynamicListItem,
            BIND(challengeNameLbl, challengeNumberIcon, clearIcon, progressLbl, limitTimeLbl,
                 rewardIcons, rewardIconBaseSprites));
};
