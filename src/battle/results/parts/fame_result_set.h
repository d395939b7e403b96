#pragma once

#include "battle/results/result_data.h"
#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/singleton.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class CardIcon20_00;
class NumberTipSpriteLong;
class RewardIcon;
}  // namespace ui::common

namespace ui::result {

class AutoFusionInfoLabel;
class NewBuddyAnimSet;
class NewCardAnimSet;

// What one row of the fame bonus shows: a member of the party, its leader card and its rewards.
struct FameBonusInfo {
  std::string playerName;
  DRAVEL_TYPE dravelType = DRAVEL_TYPE::NULL_;
  int32_t leaderCardId = 0;
  int32_t leaderCardFame = 0;
  int32_t bonusFameNum = 0;
  // In the reply's order; empty when there are none.
  std::vector<proto::ExResultRewardInfo> fame_reward_infos;
  bool is_npc = false;
  bool is_rookie = false;

  // The leader card's fame with the bonus.
  int32_t getTotalFame() const { return leaderCardFame + bonusFameNum; }
};

// One commander's row: who played it, its leader card with its fame, and its fame rewards, which
// open one after another; a new card or buddy among them is revealed and then shown.
class FameBonusSingleDisp : public OZMComponent {
 public:
  // The commander's part of the row: name, face, leader card with its fame, the bonus and marks.
  struct DravelObject {
    Ref<Label> nameLabel;
    Ref<Sprite> faceSprite;
    Ref<SceneObject> npcIconSprite;
    Ref<SceneObject> rookieSprite;
    Ref<SceneObject> bonusFameRoot;
    Ref<common::NumberTipSpriteLong> bonusFameNum;
    // Where the leader card's icon is made, and the icon once it has arrived.
    Ref<SceneObject> leaderCardLink;
    Ref<common::CardIcon20_00> leaderCardIcon;

    void hideFace() { faceSprite->object()->setActive(false); }
    void setInfo(results::RESULT_KIND kind, const FameBonusInfo& info);
    // Nothing before the icon has arrived: it shows the card when it does.
    void showLeaderCard(const FameBonusInfo& info);
  };

  static constexpr std::string_view LEADER_CARD_TEMPLATE = "Card/Card20_00";

  // One reward slot of the row.
  struct RewardObject {
    Ref<SceneObject> gameObj;
    Ref<SceneObject> iconRoot;
    Ref<Sprite> itemSlotSprite;
    Ref<Sprite> typeSprite;
    Ref<Animation> animation;
    Ref<common::RewardIcon> rewardIcon;
    std::optional<proto::ResultRewardInfo> reward_info;
    bool isOpend = false;

    bool isValid() const { return animation && iconRoot; }
    void initRewardDisplay(const FameBonusInfo& info, int32_t idx);
    void initNoRewardDisplay(const FameBonusInfo& info, int32_t idx);
    bool playAnimation();
    bool isPlayAnimation() const { return isValid() && animation->isPlaying(); }
    void endAnimation();
  };

  bool Initialize();
  bool IsInitialized() const { return isLoadEnd; }
  Ref<common::CardIcon20_00> leaderCardIcon() const { return m_dravel.leaderCardIcon; }
  void SetBonusInfo(results::RESULT_KIND kind, const FameBonusInfo& bonus_info);
  // Each slot shows its fame reward, or the empty or full-fame base of a row without one.
  void InitRewardDisplay();
  void InitNoRewardDisplay();
  void PlayEffect();
  void cbOpenNewCardInfo() { m_is_cutin_play_animation = false; }
  // Opens the slots before the next new card or buddy that is not open yet; false when there is
  // none, and then every slot is open.
  bool SkipNextNewCard();
  bool isEffectPlaying() const { return m_is_effect_playing; }
  bool isCutinPlayAnimation() const { return m_is_cutin_play_animation; }
  const std::vector<RewardObject>& rewardObjects() const { return m_reward_objects; }
  const FameBonusInfo& fameBonusInfo() const { return m_fameBonusInfo; }

  void onCreate() override;

 private:
  Routine effect();
  void onLeaderCardMade(Ref<SceneObject> obj);
  void adoptLeaderCard(Ref<SceneObject> obj);
  void onLoadEnd();
  Routine revealCard(proto::ResultRewardInfo reward_info);
  Routine revealBuddy(proto::ResultRewardInfo reward_info);

  // The commander's part.
  Ref<Label> nameLabel;
  Ref<Sprite> faceSprite;
  Ref<SceneObject> leaderCardLink;
  Ref<SceneObject> npcIconSprite;
  Ref<SceneObject> rookieSprite;
  Ref<SceneObject> bonusFameRoot;
  Ref<common::NumberTipSpriteLong> bonusFameNum;
  // The reward slots, one entry each.
  std::vector<Ref<SceneObject>> slotObjs;
  std::vector<Ref<SceneObject>> slotIconRoots;
  std::vector<Ref<Sprite>> slotBaseSprites;
  std::vector<Ref<Sprite>> slotTypeSprites;
  std::vector<Ref<Animation>> slotAnimations;
  std::vector<Ref<common::RewardIcon>> slotRewardIcons;
  Ref<SceneObject> npcFilter;
  Ref<NewCardAnimSet> newCardAnimSet;
  Ref<NewBuddyAnimSet> newBuddyAnimSet;

  DravelObject m_dravel;
  std::vector<RewardObject> m_reward_objects;
  FameBonusInfo m_fameBonusInfo;
  bool isLoadEnd = false;
  bool m_is_effect_playing = false;
  bool m_is_cutin_play_animation = false;
  bool m_is_waiting_info = false;
  bool m_has_info = false;
  bool m_is_leader_card_loading = false;
  int32_t m_load_count = 0;  // the icons still to report
  RoutineHandle m_effect;
  COMPONENT(FameBonusSingleDisp, OZMComponent,
            BIND(nameLabel, faceSprite, leaderCardLink, npcIconSprite, rookieSprite, bonusFameRoot,
                 bonusFameNum, slotObjs, slotIconRoots, slotBaseSprites, slotTypeSprites,
                 slotAnimations, slotRewardIcons, npcFilter, newCardAnimSet, newBuddyAnimSet));
};

// The fame bonus of a team battle: a row for each commander type of the party, played one after
// the other.
class FameBonusWindow : public cmn::CmnWindowBase {
 public:
  // Once in the window's life.
  void SetRewards(results::RESULT_KIND kind, const results::TeamBattleResultData::FAME& fame_info,
                  const std::vector<proto::FriendUserInfo>& member_infos);
  bool IsInitialized() const;
  bool isDirectionEnd() const { return m_is_effect_end; }
  void PlayBonusEffect();
  void SkipNextNewCard();
  bool IsNewPlayingNewEffect() const;
  const std::vector<FameBonusInfo>& bonusInfos() const { return m_bonus_infos; }

 protected:
  std::string_view InAnimationName() const override { return "Cmn_Std_In02_00"; }
  std::string_view OutAnimationName() const override { return "Cmn_Std_Out02_00"; }
  bool DoInitialize() override;
  void DoOpen() override;
  void DoClose() override;

 private:
  Routine effect();

  std::vector<Ref<FameBonusSingleDisp>> fameBonusDisps;
  std::vector<FameBonusInfo> m_bonus_infos;
  bool m_is_effect_end = false;
  RoutineHandle m_effect;
  COMPONENT(FameBonusWindow, CmnWindowBase, BIND(fameBonusDisps));
};

// The fame bonus part of the result screen, which the team battle's result flow drives.
class FameResultSet : public TComponentSingleton<FameResultSet> {
 public:
  bool initialize(Ptr<results::TeamBattleResultData> res_data);
  void open();
  void close();
  bool isInitialized() const { return bonusWindow && bonusWindow->IsInitialized(); }
  // Its window could not be made: there is no fame bonus to show.
  bool isWindowMissing() const { return m_is_window_missing; }
  // The reply holds no empty list: one without rewards is absent.
  bool isExistsBonus() const { return m_res_data && !m_res_data->fame.rewards.empty(); }
  bool isDirectionEnd() const {
    return !bonusWindow || bonusWindow->isDirectionEnd() || !bonusWindow->isOpen();
  }

  void onFrame() override;
  void onDestroyed() override;

 private:
  Ref<FameBonusWindow> bonusWindow;  // made with the result
  Ref<AutoFusionInfoLabel> autoFusionInfoLabel;
  Ptr<results::TeamBattleResultData> m_res_data;
  bool m_is_window_missing = false;
  COMPONENT(FameResultSet, OZMComponent, BIND(autoFusionInfoLabel));
};

}  // namespace ui::result
