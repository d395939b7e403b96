/*
 * Declares the ranking, reward and deck limit windows of the raid stage select along with their
 * rows, and so fixes what a caller has to supply. The ranking fetches its own data when asked to
 * open, whereas the reward window needs SetData and the deck limit window setCardInfoList
 * beforehand. Rows get at the data through their window and keep only what a later press needs.
 * The widgets named in BIND are set from outside these classes' own code, and HANDLERS lists the
 * methods that can be called by name.
 */
#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "gacha/long_press_list_item.h"
#include "net/api/cards/decks.h"
#include "net/api/raid/boss_details.h"
#include "raid/partner_select/team_sl_pl_list_item_parts.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

// Those who felled the boss today, one ranking per commander type.
class TeamSlStDefeatRankingWindow : public ui::cmn::CmnWindowBase {
 public:
  // Shows a ranked player's decks on another screen than the raids' stage select: the decks, the
  // player and the number of decks to show.
  Callback<void(const std::vector<Ptr<proto::PartnerDeckInfo>>&, int32_t, int32_t)> open_deck_view;

  void OnOpenAndSetData();
  void OnClickMercenary() { choose(JOB_TYPE::MERCENARY); }
  void OnClickGoldwarden() { choose(JOB_TYPE::GOLDWARDEN); }
  void OnClickThief() { choose(JOB_TYPE::THIEF); }
  void OnClickSinger() { choose(JOB_TYPE::SINGER); }
  void OnClickClose() { Close(); }
  void UpdateDravelTypeButton(JOB_TYPE type);
  void OnSetListData();
  // A solo boss has one ranking for all types, list 0. Otherwise the type's number less one is the
  // list, so type 3 reads list 2. A type of 0 would give -1, which is why the users of this index
  // check its range.
  int32_t GetSelectDeckIndex() const { return isSolo ? 0 : toInt(selectJobType) - 1; }
  std::vector<proto::PartnerDeckInfo> GetDailyClearRankDeckList(int32_t index) const;
  void SetForrowUser(int32_t userid);
  const proto::DailyClearRank* rankAt(int32_t index) const;
  const Ptr<proto::DailyClearRankShowReceiveData>& GetDailyClearRankShowReceiveData() const {
    return rankData;
  }
  bool isSoloQuest() const { return isSolo; }

 private:
  bool DoInitialize() override;
  void DoClose() override;
  void DoNotifyBack() override { Close(); }
  // Marking the button also stores the type, which OnSetListData reads, so the order matters.
  void choose(JOB_TYPE type) {
    UpdateDravelTypeButton(type);
    OnSetListData();
  }

  Ref<SceneObject> scaleObj;
  Ref<ui::common::DynamicPicker> rankingList;
  Ref<SceneObject> typeButtonSetObj;
  std::vector<Ref<Sprite>> typeButtonSprite;
  Ref<Label> enemyName;
  Ref<Label> enemyDifficulty;
  Ref<Sprite> enemyTypeSprite;
  Ref<Label> emptyLabel;
  JOB_TYPE selectJobType = JOB_TYPE::MERCENARY;
  // Taken from the chosen boss on opening. It hides the type buttons and ties the ranking to list
  // 0.
  bool isSolo = false;
  // Null until the window gets its data; it also holds the friend states that SetForrowUser
  // changes.
  Ptr<proto::DailyClearRankShowReceiveData> rankData;
  COMPONENT(TeamSlStDefeatRankingWindow, CmnWindowBase,
            BIND(scaleObj, rankingList, typeButtonSetObj, typeButtonSprite, enemyName,
                 enemyDifficulty, enemyTypeSprite, emptyLabel),
            HANDLERS(OnClickMercenary, OnClickGoldwarden, OnClickThief, OnClickSinger,
                     OnClickClose));
};

// One ranked player: rank, name, deck, leader card, honor and friend state.
class TeamSlStDefeatRankingListItem : public ui::common::DynamicPickerItem {
 public:
  static constexpr std::string_view FRIEND_ICON_SPRITE_NAME = "FriendMark";
  static constexpr std::string_view FOLLOW_ICON_SPRITE_NAME = "FollowMark";

  bool updateItem() override;
  void OnClickFollow();
  void OnClickViewDeck();

 private:
  Ref<TeamSlStDefeatRankingWindow> window() const;
  void InitBasePos();
  void SetRank(int32_t rank);
  void SetFriendState(FRIEND_STATE state);
  // The deck's card at `leader`; none hides the icon.
  void SetCard(const std::vector<proto::PartnerCardInfo>& cards, int32_t leader);
  // Works at any time: without an icon it notes the card and has the icon made.
  void SetCard(int32_t cardid);
  // Needs cardIcon to be there already, so go through SetCard instead.
  void OnSetCard(int32_t cardid);
  // Hiding also forgets the card; passing false only shows the icon again and brings no card back.
  void SetCardHide(bool is_hide);
  void onCardIconCreated(Ref<ui::common::CardIcon20_00> icon);
  void SetHonor(const std::string& text);
  void onDestroyed() override;

  Ref<Sprite> friendMark;
  Ref<TeamSlPlListItemDeckRank> deckRank;
  Ref<Sprite> followBtn;
  Ref<Label> playerName;
  Ref<Label> deckName;
  Ref<ui::common::NumberTipSpriteLong> rankNum;
  Ref<Sprite> rankOrd;
  // The honor title: its plate, and its text.
  struct HONOR_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
    FIELDS(obj, lbl);
  };
  HONOR_GROUP honor_grp;
  Ref<Sprite> playerHead;
  Ref<Sprite> rankFrame;
  Ref<SceneObject> cardLink;
  // Made under `cardLink` at the first card shown.
  Ref<ui::common::CardIcon20_00> cardIcon;
  // Set by the first request and not reset, so a row asks for its icon at most once.
  bool m_is_card_icon_asked = false;
  // The card that the icon shows once it is made, -1 for none.
  int32_t m_card_id = -1;
  // The places of the rank parts as the layout has them. SetRank starts from these each time and
  // shifts them for rank 10 alone.
  Vec3 positionAdjustmentNum{};
  Vec3 positionAdjustmentFrame{};
  Vec3 positionAdjustmentOrd{};
  // A copy of the shown deck, which OnClickViewDeck passes on for bosses that are not solo.
  proto::PartnerDeckInfo m_partner_deck_info;
  int32_t m_userid = 0;
  bool isInit = false;
  // Worked out by SetFriendState; while it is false a press on the follow button does nothing.
  bool canFollow = false;
  COMPONENT(TeamSlStDefeatRankingListItem, DynamicPickerItem,
            BIND(friendMark, deckRank, followBtn, playerName, deckName, rankNum, rankOrd, honor_grp,
                 playerHead, rankFrame, cardLink),
            HANDLERS(OnClickFollow, OnClickViewDeck));
};

// The nine grades of a score boss, the score each needs and the rewards of the chosen one.
class TeamSlStPetitRaidRewardWindow : public ui::cmn::CmnWindowBase {
 public:
  void SetData(Ptr<proto::TeamBattleScoreRewardLineupReceiveData> lineup,
               proto::TeamBattleBossInfo boss, proto::TeamBattleBossGroupInfo group);
  // Takes the row of the rank list, 0 being the highest grade, not an index of the lineup.
  void OnSelectScoreRank(int32_t idx);
  void OnClickClose() { Close(); }
  const proto::TeamBattleScoreReward* rewardAt(int32_t index) const;

  // An index into the rewards of linupData, so 8 for the top row; -1 forces the next choice to be
  // drawn.
  int32_t showLinupIdx = -1;
  Ptr<proto::TeamBattleScoreRewardLineupReceiveData> linupData;
  // Empty until SetData; with either of these missing the lists are not filled on opening and
  // closing does not lead back to the stage info.
  std::optional<proto::TeamBattleBossInfo> bossInfo;
  std::optional<proto::TeamBattleBossGroupInfo> bossGroupInfo;

 private:
  bool DoInitialize() override;
  void DoOpen() override;
  void DoClose() override;
  void DoNotifyBack() override;
  Routine setupRewardList();

  Ref<ui::common::DynamicList> m_reward_list;
  Ref<ui::common::DynamicPicker> m_rank_list;
  Ref<Label> m_cond_point_label;
  COMPONENT(TeamSlStPetitRaidRewardWindow, CmnWindowBase,
            BIND(m_reward_list, m_rank_list, m_cond_point_label), HANDLERS(OnClickClose));
};

// One reward of the chosen grade. It holds no reward itself but asks the window each time, so a
// long press follows a change of grade.
class TeamSlStPetitRaidRewardWindowListItem : public ui::gacha::LongPressListItem {
 public:
  bool updateItem() override;

 private:
  void onLongPress() override;

  // Looked up among the parents at the first update and kept; a long press before that finds no
  // window and does nothing.
  Ref<TeamSlStPetitRaidRewardWindow> m_owner_window;
  Ref<ui::common::RewardIcon> m_reward_icon;
  Ref<SceneObject> m_fix_icon;
  Ref<SceneObject> m_acquired_icon;
  Ref<Sprite> m_bg_sprite;
  COMPONENT(TeamSlStPetitRaidRewardWindowListItem, LongPressListItem,
            BIND(m_reward_icon, m_fix_icon, m_acquired_icon, m_bg_sprite));
};

// One grade in the rank list. Being selected there is what switches the rewards and the score
// condition.
class TeamSlStPetitRaidRewardWindowScoreListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void notifySelect(bool selected) override;

 private:
  Ref<TeamSlStPetitRaidRewardWindow> m_owner_window;
  Ref<Sprite> m_score_rank_sprite;
  COMPONENT(TeamSlStPetitRaidRewardWindowScoreListItem, DynamicPickerItem,
            BIND(m_score_rank_sprite));
};

// The cards that a boss's deck limit concerns, by commander type.
class TeamSlStDeckLimitCardInfoWindow : public ui::cmn::CmnWindowBase {
 public:
  // The order matters: the toggles reach a type by adding 1 to their place, and the types from
  // MERCENARY to SINGER are compared by number with the card table. MIX stands for no filter.
  enum class DRAVEL_SELECT_TYPE { NULL_, MERCENARY, GOLDWARDEN, THIEF, SINGER, MIX };

  // Copies the cards and does not redraw, so call it before Open, which builds the list from them.
  void setCardInfoList(const std::vector<proto::DeckLimitCardInfo>& infos) {
    m_cardInfoList = infos;
  }
  void Open(Action close_callback);
  // Keeps the order of the given cards, so a row's index means the same in the count and in
  // cardAt.
  std::vector<proto::DeckLimitCardInfo> getSelectDravelCardInfoList(DRAVEL_SELECT_TYPE type) const;
  // Toggle i chooses the commander type i + 1; the last one, all of them.
  void onToggleChangeFunc(int32_t idx);
  void onChangeDravelSelectType(DRAVEL_SELECT_TYPE type);
  void OnOpenRewardInfoWindow(const proto::RewardInfo& reward);
  void OnClickClose() { Close(); }
  void OnClickMercenary() { onToggleChangeFunc(0); }
  void OnClickGoldwarden() { onToggleChangeFunc(1); }
  void OnClickThief() { onToggleChangeFunc(2); }
  void OnClickSinger() { onToggleChangeFunc(3); }
  void OnClickMix() { onToggleChangeFunc(4); }
  std::optional<proto::DeckLimitCardInfo> cardAt(int32_t index) const;

 private:
  using CmnWindowBase::Open;
  void onCreate() override;
  void DoOpen() override;
  void DoClose() override;
  void DoNotifyBack() override { Close(); }

  Ref<ui::common::DynamicList> m_lineupList;
  Ref<Label> m_infoLabel;
  std::vector<Ref<Sprite>> m_toggles;
  std::vector<proto::DeckLimitCardInfo> m_cardInfoList;
  // The type that cardAt filters by; the item count of the list must be taken with the same one.
  DRAVEL_SELECT_TYPE m_type = DRAVEL_SELECT_TYPE::MIX;
  // Run once by DoClose and then dropped, so the next opening has to pass its callback again.
  Event<> m_closeCallback;
  COMPONENT(TeamSlStDeckLimitCardInfoWindow, CmnWindowBase,
            BIND(m_lineupList, m_infoLabel, m_toggles),
            HANDLERS(OnClickClose, OnClickMix, OnClickMercenary, OnClickGoldwarden, OnClickThief,
                     OnClickSinger));
};

// One card of the deck limit. Unlike the reward rows it does not know its window and works only
// through the two shared callbacks.
class TeamSlStDeckLimitCardInfoListItem : public ui::gacha::LongPressListItem {
 public:
  // Shared by every row: the entry of a row, and what a held row opens. The window that is made
  // sets them while those of a window gone before are dead.
  static inline Callback<std::optional<proto::DeckLimitCardInfo>(int32_t)> OnGetCardInfoFunc;
  static inline Callback<void(const proto::RewardInfo&)> OnOpenRewardInfoFunc;

  bool updateItem() override;

 private:
  void onLongPress() override;

  Ref<ui::common::RewardIcon> m_rewardIcon;
  // The reward of the last fill, empty before it. A long press uses this copy without asking the
  // window again.
  std::optional<proto::RewardInfo> m_rewardInfo;
  COMPONENT(TeamSlStDeckLimitCardInfoListItem, LongPressListItem, BIND(m_rewardIcon));
};
