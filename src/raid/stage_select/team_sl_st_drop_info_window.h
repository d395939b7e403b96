#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "gacha/long_press_list_item.h"
#include "net/api/records/boss.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

// The boss's drops in a row; its arrows move it by one entry.
class TeamSlStDropList : public ui::common::DynamicList {
 public:
  float item_w() const { return m_item_w; }
  void set_item_w(float width) { m_item_w = width; }
  void OnLeftButton();
  void OnRightButton();

 private:
  float m_item_w = 96;
  COMPONENT(TeamSlStDropList, DynamicList, BIND(m_item_w));
};

// A boss before the player commits to it: its hint, what it drops, its rankings, cleared decks and
// challenges, and the entry button, which hands back the boss's place in its group.
class TeamSlStDropInfoWindow : public ui::cmn::CmnWindowBase {
 public:
  enum class CONFIRM_TYPE { NONE, CHALLENGE, DECK_LIMIT };

  Event<int32_t> onEntryCallBack;

  // Where the buttons lead on another screen than the raids' stage select, which needs none.
  struct Host {
    Action open_ranking;
    // The decks that cleared the boss have arrived.
    Action open_clear_decks;
    // The challenges have arrived; the host opens this window again after them.
    Action open_challenges;
  };
  void setHost(Host host) { m_host = std::move(host); }

  void SetBossInfo(const proto::TeamBattleBossInfo& boss_info,
                   const std::optional<proto::TeamBattleBossGroupInfo>& boss_group_info);
  void SetNaviCommentText(const std::string& text);
  // The drops that every entry of the list reads; an empty array shows none.
  static void SetRewardCard(const std::vector<proto::TeamBattleBossRewardCardIdInfo>& cards);
  static void SetRewardSphere(const std::vector<proto::TeamBattleBossRewardSphrIdInfo>& spheres);
  void OnCloseButton() { Close(); }
  void OnLeftButton();
  void OnRightButton();
  void OnEntryButton();
  void OnRankingButton();
  void OnClearDeckButton();
  void OnRewardConfButton();
  void OnChallengeRankingButton();
  void OnConfirmButton();

  // The shown drops, which every entry of the list reads.
  static inline std::vector<proto::TeamBattleBossRewardCardIdInfo> reward_list;
  static inline std::vector<proto::TeamBattleBossRewardSphrIdInfo> reward_sphere_list;

 private:
  void DoOpen() override;
  void DoClose() override;
  void DoNotifyBack() override { Close(); }
  void SetStageType(const std::optional<proto::TeamBattleBossGroupInfo>& group);
  void SetConfirmBtn(const proto::TeamBattleBossInfo& boss);
  void OnChallengeConfirmButton();
  void OnDeckLimitCardListConfirmButton();
  Routine setupCardList();
  int32_t diffIndex() const;

  Ref<Label> m_navi_comment;
  Ref<SceneObject> m_rightBtn;
  Ref<SceneObject> m_leftBtn;
  Ref<TeamSlStDropList> m_card_list;
  Ref<SceneObject> m_dropInfoListObj;
  Ref<SceneObject> m_defeatRankingBtn;
  Ref<SceneObject> m_clearDeckBtn;
  Ref<SceneObject> m_rewardConfBtn;
  // Shown for a boss whose challenges are ranked.
  Ref<SceneObject> m_challengeRankingBtn;
  Ref<SceneObject> m_confirmBtn;
  Ref<Label> m_confirmLabel;
  Ref<Sprite> m_confirmBtnSprite;
  std::string m_challengeBtnSpriteName;
  std::string m_deckLimitBtnSpriteName;
  Ref<Sprite> m_scoreRankSprite;
  Ref<Label> m_scoreLabel;
  Ref<SceneObject> m_scoreObj;
  Ref<Label> m_title_label;
  CONFIRM_TYPE m_confirmType = CONFIRM_TYPE::NONE;
  // One set-up at a time: an opening replaces the one that still waits for its list.
  RoutineHandle m_setup_routine;
  Host m_host;
  COMPONENT(TeamSlStDropInfoWindow, CmnWindowBase,
            BIND(m_navi_comment, m_rightBtn, m_leftBtn, m_card_list, m_dropInfoListObj,
                 m_defeatRankingBtn, m_clearDeckBtn, m_rewardConfBtn, m_challengeRankingBtn,
                 m_confirmBtn, m_confirmLabel, m_confirmBtnSprite, m_challengeBtnSpriteName,
                 m_deckLimitBtnSpriteName, m_scoreRankSprite, m_scoreLabel, m_scoreObj,
                 m_title_label),
            HANDLERS(OnCloseButton, OnLeftButton, OnRightButton, OnEntryButton, OnRankingButton,
                     OnClearDeckButton, OnRewardConfButton, OnChallengeRankingButton,
                     OnConfirmButton));
};

// One card or sphere that the boss drops. Holding it opens its details.
class TeamSlStDropItem : public ui::gacha::LongPressListItem {
 public:
  bool updateItem() override;

 private:
  void onLongPress() override;
  void SetRewardCardID(int32_t cardid, bool is_get);
  void SetRewardSphereID(int32_t sphrid, bool is_get);
  void showReward(const proto::RewardInfo& reward, bool is_get);

  Ref<SceneObject> m_card_base;
  Ref<ui::common::RewardIcon> m_card_icon;
  COMPONENT(TeamSlStDropItem, LongPressListItem, BIND(m_card_base, m_card_icon));
};
